#pragma once
// The merge tool window (号码合并工具): merges two typed lists and converts short numbers into
// longer ones. Owned by the main window, not modal.

#include <QWidget>

namespace zorvane::ui {

class ExportDialog;

class MergeWindow : public QWidget {
    Q_OBJECT
public:
    MergeWindow(QWidget* owner, ExportDialog& exporter);

private:
    ExportDialog& exporter_;
};

} // namespace zorvane::ui
