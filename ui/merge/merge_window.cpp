#include "ui/merge/merge_window.h"

namespace zorvane::ui {

MergeWindow::MergeWindow(QWidget* owner, ExportDialog& exporter)
    : QWidget(owner, Qt::Window), exporter_(exporter) {
    setObjectName("号码合并工具");
    setWindowTitle("号码合并工具");
}

} // namespace zorvane::ui
