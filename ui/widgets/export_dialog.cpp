/*
 * Both exports give a producer to exportContents. It asks chooseFile for a name, adds the default
 * extension and writes through writeUserFile. Only a successful write updates lastFileName_ and
 * the export folder. chooseFile runs the dialog built by makeDialog and is virtual, so tests can
 * replace the choice while the writing path stays the same.
 */
#include "ui/widgets/export_dialog.h"

#include "engine/list_writer.h"
#include "ui/message_box.h"
#include "ui/user_files.h"
#include "ui/widgets/file_folders.h"

#include <QDir>
#include <QFileDialog>

namespace zorvane::ui {

ExportDialog::ExportDialog(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

bool ExportDialog::exportText(QWidget* parent, const QString& text) {
    return exportContents(parent, [&text](const files::ChunkSink& write) {
        // The UTF-8 conversion runs inside the producer, so it happens only after a file has been
        // chosen.
        const QByteArray bytes = text.toUtf8();
        return write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

bool ExportDialog::exportNumbers(QWidget* parent, const StarSet& numbers) {
    return exportContents(parent, [&numbers](const files::ChunkSink& write) {
        ListWriter list(write);
        list.numbers(numbers);
        return list.flush();
    });
}

bool ExportDialog::exportContents(QWidget* parent, const files::ContentsProducer& produce) {
    // Offering lastFileName_ makes a dialog after a successful export open on the file last
    // written.
    const QString chosen = chooseFile(parent, lastFileName_);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString fileName = withDefaultExtension(chosen);
    QString reason;
    if (!writeUserFile(fileName, produce, reason)) {
        // The name is not remembered: the next dialog does not open where writing failed.
        showWarning(parent, "导出",
                    QString("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(fileName), reason));
        return false;
    }
    lastFileName_ = fileName;
    rememberFolderOf(FileKind::Export, fileName);
    return true;
}

std::unique_ptr<QFileDialog> ExportDialog::makeDialog(QWidget* parent,
                                                      const QString& suggested) const {
    auto dialog = std::make_unique<QFileDialog>(parent, "导出");
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setDefaultSuffix("txt");
    dialog->setNameFilters({"文本文件 (*.txt)", "所有文件 (*)"});
    // With no start directory given, the dialog opens in the folder last exported to during this
    // run, otherwise documents or home.
    dialog->setDirectory(startDirectory_.isEmpty() ? folderFor(FileKind::Export) : startDirectory_);
    if (!suggested.isEmpty()) {
        dialog->selectFile(suggested);
    }
    return dialog;
}

QString ExportDialog::chooseFile(QWidget* parent, const QString& suggested) {
    const std::unique_ptr<QFileDialog> dialog = makeDialog(parent, suggested);
    // An accepted dialog with no selection counts as a cancel, giving the empty text that
    // exportContents treats as cancelled.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return {};
    }
    return dialog->selectedFiles().constFirst();
}

} // namespace zorvane::ui
