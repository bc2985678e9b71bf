#pragma once
// The main window's schemes: 保存方案 and 载入方案, the five most recent scheme files, undo and
// redo of list changes, and the state kept between sessions (every change is written to the
// state file at once, and the next start shows it again). The window tells it of every change
// and shows the schemes it hands back; it holds no control of its own.

#include "engine/condition_reader.h"
#include "scheme/scheme_file.h"
#include "ui/main/scheme_dialog.h"

#include <QObject>
#include <QStringList>
#include <QUndoStack>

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
    // What the window gives: its scheme as it is now, and a way to show a scheme (with
    // `settingsToo` also 反集, 组选 and 容错; else the star count, the rows and 并集出号 only).
    using CurrentScheme = std::function<Scheme()>;
    using ShowScheme = std::function<void(const Scheme& scheme, bool settingsToo)>;

    // `window` parents the dialogs.
    SchemeController(QWidget* window, const ConditionReader& kinds, CurrentScheme current,
                     ShowScheme show);

    // Tests hand in dialogs with set answers.
    void setDialog(std::unique_ptr<SchemeDialog> dialog);
    QUndoStack& undoStack() { return undo_; }
    // Newest first.
    QStringList recentSchemes() const { return recentSchemes_; }
    // While a run reads the list, loading is refused with a warning.
    void setLoadingRefused(bool refused) { loadingRefused_ = refused; }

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

    // After every change of the window: an undo step named `undoText` when the list changed
    // (none for an empty text), and the kept state written.
    void noteChange(const QString& undoText);
    // Shows `scheme` and takes it as the recorded state, with no undo step.
    void show(const Scheme& scheme, bool settingsToo);
    // Takes the window's scheme as it is now as the recorded state, once the window is built.
    void recordCurrent() { recorded_ = current_(); }

signals:
    // The rows, the star count or 并集出号 changed since the last record.
    void listChanged();
    // Anything of the scheme changed since the last record.
    void schemeChanged(int stars);
    // Saving the state failed (`why` says why) or, with an empty `why`, succeeded again.
    void stateSaveChanged(const QString& why);

private:
    class ListChange;
    void writeState();
    void rememberScheme(const QString& file);

    QWidget* window_;
    const ConditionReader& kinds_;
    CurrentScheme current_;
    ShowScheme show_;
    std::unique_ptr<SchemeDialog> dialog_;
    QUndoStack undo_;
    Scheme recorded_;      // the state as last recorded
    bool showing_ = false; // a scheme or an undo step is being shown
    bool loadingRefused_ = false;
    QString stateFile_;
    bool readOnly_ = false;
    QString stateSaveProblem_; // empty while the state is saved
    QStringList recentSchemes_;
    QString lastSchemeFile_;
};

} // namespace zorvane::ui
