#pragma once
// The main window's scheme files: 保存方案 and 载入方案, the five most recent scheme files, and
// the state kept between sessions (every change is written to the state file at once, and the
// next start shows it again). What a scheme read from a file does to the window is the editor's
// business: the controller hands it over as an action. It holds no control of its own.

#include "engine/condition_reader.h"
#include "scheme/scheme_file.h"
#include "ui/main/edit_dispatch.h"
#include "ui/main/scheme_dialog.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

namespace zorvane::ui {

// How a window keeps the state: written at every change, or only read (a second window on the
// same data folder, whose changes would overwrite the first's).
enum class StateAccess { Kept, ReadOnly };

class SchemeController : public QObject {
    Q_OBJECT
public:
    // What the window gives: its scheme as it is now, and the way to its editor.
    using CurrentScheme = std::function<Scheme()>;

    // `window` parents the dialogs.
    SchemeController(QWidget* window, const ConditionReader& kinds, CurrentScheme current,
                     EditDispatch dispatch);

    // Tests hand in dialogs with set answers.
    void setDialog(std::unique_ptr<SchemeDialog> dialog);
    // Newest first.
    QStringList recentSchemes() const { return recentSchemes_; }

    // 保存方案 / 载入方案; both report a failure in a warning box and change nothing then.
    bool save();
    bool load();
    bool loadFile(const QString& file);

    // Where the window keeps its state between sessions, in the user's data folder.
    static QString stateFileLocation();
    // Restores the state kept in `file` and, unless `access` is ReadOnly, keeps every later
    // change there. The state and the recent schemes list are read under the files' reading rule
    // (a FIFO or a device is refused at once). A state file that cannot be read is moved aside as
    // a dated ".bad" copy (the last ten are kept), the window starts empty and says so once.
    // Temporary files an interrupted save left beside the state file are removed.
    void keepStateIn(const QString& file, StateAccess access = StateAccess::Kept);
    // Why the window's state is not saved now (the last save failed), or empty when it is.
    QString stateNotSaved() const { return stateSaveProblem_; }

    // After every action: the kept state is written when the scheme changed since it was last.
    void noteChange();
    // Whether the scheme on screen is kept: false while the state cannot be saved, or in a
    // read-only window once it differs from what was read.
    bool changesKept() const;

signals:
    // Saving the state failed (`why` says why) or, with an empty `why`, succeeded again.
    void stateSaveChanged(const QString& why);

private:
    void writeState();
    void rememberScheme(const QString& file);

    QWidget* window_;
    const ConditionReader& kinds_;
    CurrentScheme current_;
    EditDispatch dispatch_;
    std::unique_ptr<SchemeDialog> dialog_;
    Scheme recorded_; // the state as last written (or read, in a read-only window)
    QString stateFile_;
    bool readOnly_ = false;
    QString stateSaveProblem_; // empty while the state is saved
    QStringList recentSchemes_;
    QString lastSchemeFile_;
};

} // namespace zorvane::ui
