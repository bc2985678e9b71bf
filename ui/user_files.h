#pragma once
// The user's files as the windows read and write them: always through files/, so that a FIFO or
// a device never holds a window up, a read is bounded, and a write replaces a file whole or
// leaves it as it was. Reasons are told in Chinese.

#include "files/file_io.h"
#include "ui/outcome.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>

namespace zorvane::ui {

// The name as the file system takes it.
std::string localFileName(const QString& fileName);

// The name as written: a name without an extension gets ".txt".
QString withDefaultExtension(const QString& fileName);

// The bytes of the regular file `fileName`, at most `limit` + 1 of them: a file longer than
// `limit` is recognised by its length and refused by the caller in its own words.
Outcome<std::string> readUserFile(const QString& fileName, std::size_t limit);

// Writes what `produce` hands over to `fileName`, whole or not at all; on failure `reason` says
// why (磁盘已满, 没有写入权限, 文件夹不存在, 文件名无效, or the system's own text).
bool writeUserFile(const QString& fileName, const files::ContentsProducer& produce,
                   QString& reason);
// The same for bytes already whole in memory.
bool writeUserFile(const QString& fileName, const QByteArray& bytes, QString& reason);

} // namespace zorvane::ui
