#pragma once
// The dialogs of the 方案 menu: the open and save file dialogs and the message boxes that report
// a refused scheme or a damaged state file. Tests replace the virtual parts with set answers.

#include <QString>

class QWidget;

namespace zorvane::ui {

class SchemeDialog {
public:
    // The dialogs open in `startDirectory`, or in the scheme folder (file_folders.h) when it is
    // empty.
    explicit SchemeDialog(QString startDirectory);
    virtual ~SchemeDialog() = default;

    // The file the user chose, or an empty text when cancelled.
    virtual QString chooseFileToSave(QWidget* parent, const QString& suggested);
    virtual QString chooseFileToOpen(QWidget* parent);
    // A warning in a message box.
    virtual void warn(QWidget* parent, const QString& title, const QString& text);

protected:
    QString startFolder() const;
    QString startDirectory_;
};

} // namespace zorvane::ui
