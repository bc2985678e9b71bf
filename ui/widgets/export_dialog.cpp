#include "ui/widgets/export_dialog.h"

#include "files/file_io.h"
#include "ui/message_box.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cerrno>

namespace zorvane::ui {

ExportDialog::ExportDialog(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

QString ExportDialog::withDefaultExtension(const QString& fileName) {
    const QFileInfo info(fileName);
    return info.suffix().isEmpty() && !fileName.endsWith('.') ? fileName + ".txt" : fileName;
}

bool ExportDialog::writeWhole(const QString& fileName, const QByteArray& bytes, QString& reason) {
    // The bytes go to a temporary file beside the target, which replaces the target only once
    // everything is written: a failed write leaves neither a partial file nor a damaged old one.
    const QByteArray path = QFile::encodeName(fileName);
    const int error =
        fileName.isEmpty() || path.contains('\0')
            ? EINVAL
            : files::writeWholeFile(
                  std::string(path.constData(), static_cast<std::size_t>(path.size())),
                  std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (error != 0) {
        reason = QString::fromStdString(files::writeErrorReason(error));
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
    QString reason;
    if (!writeWhole(fileName, text.toUtf8(), reason)) {
        // The name is not remembered: the next dialog does not open where writing failed.
        showWarning(parent, "导出",
                    QString("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    lastFileName_ = fileName;
    return true;
}

std::unique_ptr<QFileDialog> ExportDialog::makeDialog(QWidget* parent,
                                                      const QString& suggested) const {
    auto dialog = std::make_unique<QFileDialog>(parent, "导出");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix("txt");
    dialog->setNameFilters({"文本文件 (*.txt)", "所有文件 (*)"});
    dialog->setDirectory(startDirectory_);
    if (!suggested.isEmpty()) {
        dialog->selectFile(suggested);
    }
    return dialog;
}

QString ExportDialog::chooseFile(QWidget* parent, const QString& suggested) {
    const std::unique_ptr<QFileDialog> dialog = makeDialog(parent, suggested);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

} // namespace zorvane::ui
