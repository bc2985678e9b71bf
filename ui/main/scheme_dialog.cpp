/*
 * Wraps Qt's modal file dialogs and a warning box behind virtual calls. Both file dialogs start in
 * startFolder(), record the chosen file's folder for the scheme kind, and return an empty string
 * when cancelled or when nothing is selected.
 */
#include "ui/main/scheme_dialog.h"

#include "ui/widgets/file_folders.h"

#include <QFileDialog>
#include <QMessageBox>

namespace zorvane::ui {

namespace {
// Two filters separated by ";;": scheme .txt files first, then all files.
const char* const kSchemeFilter = "方案文件 (*.txt);;所有文件 (*)";
}

SchemeDialog::SchemeDialog(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

QString SchemeDialog::chooseFileToSave(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, "保存方案");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(kSchemeFilter);
    // "txt" is appended when the typed name has no suffix.
    dialog.setDefaultSuffix("txt");
    dialog.setDirectory(startFolder());
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    // An accepted dialog with no selected file is treated like a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    rememberFolderOf(FileKind::Scheme, dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

QString SchemeDialog::chooseFileToOpen(QWidget* parent) {
    QFileDialog dialog(parent, "载入方案");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Only a file that already exists can be accepted.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(kSchemeFilter);
    dialog.setDirectory(startFolder());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    rememberFolderOf(FileKind::Scheme, dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

QString SchemeDialog::startFolder() const {
    // An empty start directory falls back to the remembered scheme folder.
    return startDirectory_.isEmpty() ? folderFor(FileKind::Scheme) : startDirectory_;
}

void SchemeDialog::warn(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
}

} // namespace zorvane::ui
