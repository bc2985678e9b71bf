#include "ui/main/export_dialog.h"

#include <QFileDialog>

namespace zorvane::ui {

ExportDialog::ExportDialog(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

bool ExportDialog::exportText(QWidget* parent, const QString& text) {
    Q_UNUSED(text);
    const QString file = chooseFile(parent, lastFileName_);
    return !file.isEmpty() && false;
}

QString ExportDialog::chooseFile(QWidget* parent, const QString& suggested) {
    return QFileDialog::getSaveFileName(parent, QString(), suggested.isEmpty() ? startDirectory_
                                                                                : suggested);
}

} // namespace zorvane::ui
