/*
 * Converts window-side names to the local 8-bit form and sends reads and writes through files/.
 * Reads are limited to regular files, with the limit one byte above the caller's. Writes refuse an
 * empty name or one containing a NUL before files/ sees it, and any error code becomes a reason
 * text.
 */
#include "ui/user_files.h"

#include "files/file_io.h"

#include <QFileInfo>

#include <cerrno>

namespace zorvane::ui {

std::string localFileName(const QString& fileName) {
    const QByteArray name = fileName.toLocal8Bit();
    return std::string(name.constData(), static_cast<std::size_t>(name.size()));
}

QString withDefaultExtension(const QString& fileName) {
    const QFileInfo info(fileName);
    // A name ending in '.' stays as written: "a." has an empty suffix but keeps its name, while
    // "a" becomes "a.txt".
    return info.suffix().isEmpty() && !fileName.endsWith('.') ? fileName + ".txt" : fileName;
}

Outcome<std::string> readUserFile(const QString& fileName, std::size_t limit) {
    files::ReadResult read = files::readFile(
        localFileName(fileName), files::ReadOptions{.regularOnly = true, .limit = limit + 1});
    if (!read.ok()) {
        return Outcome<std::string>::failed(QString::fromStdString(read.reason()));
    }
    return {std::move(read).value(), {}};
}

bool writeUserFile(const QString& fileName, const files::ContentsProducer& produce,
                   QString& reason) {
    const std::string name = localFileName(fileName);
    // Both bad-name cases become EINVAL, so their reason comes from the same lookup as files/
    // errors.
    const int error = name.empty() || name.find('\0') != std::string::npos
                          ? EINVAL
                          : files::writeWholeFile(name, produce);
    if (error != 0) {
        reason = QString::fromStdString(files::writeErrorReason(error));
        return false;
    }
    return true;
}

bool writeUserFile(const QString& fileName, const QByteArray& bytes, QString& reason) {
    return writeUserFile(
        fileName,
        [&bytes](const files::ChunkSink& write) {
            return write(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        },
        reason);
}

} // namespace zorvane::ui
