/*
 * Asks the player for a file, adds a .txt extension when the chosen name has none, and writes the
 * text to it as UTF-8 in one piece, telling the player in a message box when the write fails. The
 * name last written to is offered as the suggestion next time, and the file dialog opens in the
 * folder given at construction.
 */
#include "ui/main/export_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace zorvane::ui {

ExportDialog::ExportDialog(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

QString ExportDialog::withDefaultExtension(const QString& fileName) {
    const QFileInfo info(fileName);
    // A name ending in a dot is kept as typed: "a" becomes "a.txt", "a." stays "a.", "a.csv" stays
    // "a.csv".
    return info.suffix().isEmpty() && !fileName.endsWith('.') ? fileName + ".txt" : fileName;
}

bool ExportDialog::writeWhole(const QString& fileName, const QByteArray& bytes, QString& reason) {
    // The bytes go to a temporary file beside the target, which replaces the target only once
    // everything is written: a failed write leaves neither a partial file nor a damaged old one.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        reason = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        reason = file.errorString();
        // A short write is discarded here, so nothing of it reaches the target.
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        reason = file.errorString();
        return false;
    }
    return true;
}

bool ExportDialog::exportText(QWidget* parent, const QString& text) {
    const QString chosen = chooseFile(parent, lastFileName_);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString fileName = withDefaultExtension(chosen);
    // Remembered before writing, so a name whose write failed is still offered the next time.
    lastFileName_ = fileName;
    QString reason;
    if (!writeWhole(fileName, text.toUtf8(), reason)) {
        QMessageBox::warning(
            parent, "导出",
            QString("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    return true;
}

QString ExportDialog::chooseFile(QWidget* parent, const QString& suggested) {
    QFileDialog dialog(parent, "导出");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("txt");
    dialog.setDirectory(startDirectory_);
    if (!suggested.isEmpty()) {
        dialog.selectFile(suggested);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        // Cancelling, or accepting with no file, returns an empty string, which exportText takes
        // as no export.
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace zorvane::ui
