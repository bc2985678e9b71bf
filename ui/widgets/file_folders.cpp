/*
 * Keeps one remembered folder for each FileKind in a function-local static array indexed by the
 * enum value. There are four slots, one for each kind.
 */
#include "ui/widgets/file_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace zorvane::ui {

namespace {

std::array<QString, 4>& rememberedFolders() {
    static std::array<QString, 4> folders;
    return folders;
}

} // namespace

QString folderFor(FileKind kind) {
    const QString& remembered = rememberedFolders()[static_cast<std::size_t>(kind)];
    // A remembered folder that is no longer a directory is passed over for documents, then home.
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
        return remembered;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolderOf(FileKind kind, const QString& file) {
    if (!file.isEmpty()) {
        rememberedFolders()[static_cast<std::size_t>(kind)] = QFileInfo(file).absolutePath();
    }
}

} // namespace zorvane::ui
