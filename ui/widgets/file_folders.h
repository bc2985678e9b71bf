#pragma once
// Where the file dialogs open: one folder per kind of file, the folder of the file last chosen
// for that kind while the program runs, and the user's documents folder (or home, when there is
// none) before that.

#include <QString>

namespace zorvane::ui {

enum class FileKind { Export, Scheme, Chart, History };

QString folderFor(FileKind kind);
// Takes the folder of `file` as the one to open next for `kind`.
void rememberFolderOf(FileKind kind, const QString& file);

} // namespace zorvane::ui
