// The main window's schemes, kept state, undo and 容错 boxes.

#include "ui/main/main_menu.h"
#include "ui/main/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUndoCommand>

namespace zorvane::ui {

namespace {

// Caps the recent list both when it is read back in keepStateIn and when rememberScheme adds a
// file.
constexpr int kRecentSchemes = 5;
// With this limit, the undo stack drops its oldest steps once it holds 100.
constexpr int kUndoSteps = 100;
// The state file is placed in the application data folder (see stateFileLocation), and the recent
// list sits beside it.
const char* const kStateFileName = "current-scheme.txt";
const char* const kRecentFileName = "recent-schemes.txt";

// The part of the state an undo step restores: the star count, the list and 并集出号.
bool sameList(const Scheme& a, const Scheme& b) {
    // Only the star count, the rows and 并集出号 are compared. A load that changes only the check
    // boxes or 容错 therefore makes no undo step.
    return a.options.stars == b.options.stars && a.rows == b.rows &&
           a.options.unionOfRetained == b.options.unionOfRetained;
}

// Takes the folder of the state file, so ".../current-scheme.txt" gives ".../recent-schemes.txt".
QString recentListFile(const QString& stateFile) {
    return QFileInfo(stateFile).dir().filePath(kRecentFileName);
}

QLabel* caption(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    return label;
}

// The range starts at 0 to 0, so nothing can be entered until refreshTolerance raises both maxima
// to the row count.
QSpinBox* toleranceBox(QWidget* parent, const char* name, QRect place) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setRange(0, 0);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

// One change of the list: undo shows the state before it, redo the state after it.
class MainWindow::ListChange : public QUndoCommand {
public:
    // The window is not owned here. Both snapshots are taken by value, so later edits cannot
    // change what undo restores.
    ListChange(MainWindow* window, Scheme before, Scheme after, const QString& text)
        : QUndoCommand(text), window_(window), before_(std::move(before)),
          after_(std::move(after)) {}
    // settingsToo is false, so undo restores only stars, rows and 并集出号, and leaves the check boxes
    // and 容错 as they are.
    void undo() override { window_->showScheme(before_, false); }
    // QUndoStack::push calls redo at once. done_ makes that first call a no-op, because the change
    // is already on screen; every later redo re-shows after_.
    void redo() override {
        if (done_) {
            window_->showScheme(after_, false);
        }
        done_ = true; // the first redo is the change itself, already made
    }

private:
    MainWindow* window_;
    Scheme before_;
    Scheme after_;
    bool done_ = false;
};

void MainWindow::buildToleranceBoxes() {
    caption(upper_, "标签_容错", "容错", {373, 8, 26, 16});
    toleranceLow_ = toleranceBox(upper_, "数字框_容错下限", {400, 6, 30, 20});
    caption(upper_, "标签_容错至", "至", {433, 8, 13, 16});
    toleranceHigh_ = toleranceBox(upper_, "数字框_容错上限", {447, 6, 30, 20});
    toleranceLow_->setToolTip("容错下限：保留不符合的条件数不少于此数的号码");
    toleranceHigh_->setToolTip("容错上限：保留不符合的条件数不多于此数的号码；0 为不容错");
    // The low end never passes the high end: moving one pushes the other.
    connect(toleranceLow_, &QSpinBox::valueChanged, this, [this](int low) {
        // Raising the high box fires its own valueChanged, so noteChange also runs there. Either
        // way low ≤ high holds after each edit.
        if (toleranceHigh_->value() < low) {
            toleranceHigh_->setValue(low);
        }
        // The empty text records the change and writes the state, but pushes no undo step.
        noteChange(QString());
    });
    connect(toleranceHigh_, &QSpinBox::valueChanged, this, [this](int high) {
        if (toleranceLow_->value() > high) {
            toleranceLow_->setValue(high);
        }
        noteChange(QString());
    });
    connect(groupBox_, &QCheckBox::toggled, this, [this] { noteChange(QString()); });
    connect(complementBox_, &QCheckBox::toggled, this, [this] { noteChange(QString()); });
}

void MainWindow::buildMenus() {
    // QUndoStack accepts a new limit only while it is empty, so this must run before any step is
    // pushed.
    undo_.setUndoLimit(kUndoSteps);
    menuBar_ = addMenuBar(this);
    // The last callback reads recentSchemes_ each time it is called, so the menu shows the list as
    // it is now.
    addSchemeMenu(menuBar_, {[this] { saveScheme(); }, [this] { loadScheme(); },
                             [this](const QString& file) { loadSchemeFile(file); },
                             [this] { return recentSchemes_; }});
    addEditMenu(menuBar_, &undo_);
    placeMenuBarAbove(this, menuBar_, width(), height());
    setAcceptDrops(true);
    // The default dialog starts in the home folder; setSchemeDialog can replace it before use.
    schemeDialog_ = std::make_unique<SchemeDialog>(QDir::homePath());
}

void MainWindow::setSchemeDialog(std::unique_ptr<SchemeDialog> dialog) {
    schemeDialog_ = std::move(dialog);
}

void MainWindow::refreshTolerance() {
    // The blockers keep the clamping below from firing noteChange. For example, with 3 rows and a
    // high of 5, setMaximum pulls high to 3 silently.
    const QSignalBlocker quietLow(toleranceLow_);
    const QSignalBlocker quietHigh(toleranceHigh_);
    const int rows = conditions_.size();
    toleranceHigh_->setMaximum(rows);
    toleranceLow_->setMaximum(rows);
    if (toleranceLow_->value() > toleranceHigh_->value()) {
        toleranceLow_->setValue(toleranceHigh_->value());
    }
    // 容错 cannot be edited while 并集出号 is checked or while a run is going.
    const bool enabled = !conditions_.unionChecked() && !generationRunning();
    toleranceLow_->setEnabled(enabled);
    toleranceHigh_->setEnabled(enabled);
}

ToleranceRange MainWindow::tolerance() const {
    if (conditions_.unionChecked()) {
        return {}; // 并集出号 switches 容错 off
    }
    return {toleranceLow_->value(), toleranceHigh_->value()};
}

// The row must exist in the list. The failure count is added only when the last run recorded one
// for this row; rowFailures_ is cleared whenever the list changes, so the indices still match.
QString MainWindow::rowToolTip(std::size_t row) const {
    QString tip = QString::number(conditions_.rows()[row].kindCode);
    if (row < rowFailures_.size()) {
        tip += QString("\n容错结果中有 %1 注不符合此条件").arg(rowFailures_[row]);
    }
    return tip;
}

Scheme MainWindow::currentScheme() const {
    Scheme scheme;
    scheme.options.stars = panel_.stars;
    scheme.options.unionOfRetained = conditions_.unionChecked();
    scheme.options.complement = complementBox_->isChecked();
    scheme.options.groupSelection = groupBox_->isChecked();
    scheme.options.tolerance = tolerance();
    scheme.rows = conditions_.rows();
    return scheme;
}

// showing_ makes noteChange ignore the signals fired while the widgets are being set. The baseline
// is taken once, at the end, instead.
void MainWindow::showScheme(const Scheme& scheme, bool settingsToo) {
    showing_ = true;
    // The panel is redrawn only when the count differs and setStars accepts it. If the count is
    // refused, the old count stays.
    if (scheme.options.stars != panel_.stars && panel_.setStars(scheme.options.stars)) {
        refreshPanel();
    }
    conditions_.clear();
    for (const ConditionRecord& row : scheme.rows) {
        conditions_.append(row);
    }
    conditions_.setUnionChecked(scheme.options.unionOfRetained);
    rowFailures_.clear();
    refreshConditionList();
    if (settingsToo) {
        complementBox_->setChecked(scheme.options.complement);
        groupBox_->setChecked(scheme.options.groupSelection);
        toleranceHigh_->setValue(scheme.options.tolerance.high);
        toleranceLow_->setValue(scheme.options.tolerance.low);
    }
    // This runs after the rows are replaced, so both 容错 maxima follow the new row count.
    refreshTolerance();
    showing_ = false;
    drawCheck_->reset(panel_.stars);
    // The shown state becomes the baseline that noteChange compares against, and writeState keeps
    // it.
    recorded_ = currentScheme();
    writeState();
}

void MainWindow::noteChange(const QString& undoText) {
    if (showing_) {
        return;
    }
    Scheme now = currentScheme();
    // With an empty list, a change of stars or 并集出号 alone does not count as a list change. With
    // rows present, it does.
    const bool listChanged =
        recorded_.rows != now.rows || (!recorded_.rows.empty() && !sameList(recorded_, now));
    if (listChanged && !rowFailures_.empty()) {
        rowFailures_.clear(); // the tooltips belong to the run, not to the new list
        refreshConditionList();
    }
    // An undo step needs both a caller's text and a list change. Check boxes and 容错 are never
    // undone.
    if (!undoText.isEmpty() && listChanged) {
        undo_.push(new ListChange(this, recorded_, now, undoText));
    }
    // Any difference, settings included, clears the draw marks and rewrites the state file.
    if (!(now == recorded_)) {
        // A draw's marks belong to the scheme they were checked against.
        if (drawCheck_ != nullptr) {
            drawCheck_->reset(now.options.stars);
        }
        recorded_ = std::move(now);
        writeState();
    }
}

QString MainWindow::stateFileLocation() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(kStateFileName);
}

void MainWindow::keepStateIn(const QString& file) {
    stateFile_ = file;
    QFile recent(recentListFile(file));
    // The file is read only if it opens and is under kMaxSchemeBytes. Blank lines are skipped, and
    // entries are appended until five are held.
    if (recent.open(QIODevice::ReadOnly) && recent.size() < static_cast<qint64>(kMaxSchemeBytes)) {
        for (const QString& line : QString::fromUtf8(recent.readAll()).split('\n')) {
            if (!line.trimmed().isEmpty() && recentSchemes_.size() < kRecentSchemes) {
                recentSchemes_.append(line.trimmed());
            }
        }
    }
    // With no state file the window starts empty, and nothing is written until the first change.
    if (!QFileInfo::exists(file)) {
        return;
    }
    const SchemeReading kept = readSchemeFile(file.toStdString(), kinds_);
    if (kept.ok()) {
        // This restores the settings too. Clearing undo afterwards means the restore itself cannot
        // be undone. showScheme also writes the file back.
        showScheme(*kept, true);
        undo_.clear();
        return;
    }
    // A damaged file never stops the start: it is moved aside once and the window starts empty.
    const QString bad = file + ".bad";
    // An older .bad file is removed first, because QFile::rename fails when the target exists.
    // Each start therefore keeps only the latest damaged copy.
    QFile::remove(bad);
    const bool keptAside = QFile::rename(file, bad);
    schemeDialog_->warn(
        this, "恢复上次的条件",
        QString("上次保存的条件无法读取（%1），已从空白开始。%2")
            .arg(QString::fromStdString(kept.reason()),
                 keptAside ? "原文件保留为 " + QDir::toNativeSeparators(bad)
                           : QString("原文件无法改名，仍在 ") + QDir::toNativeSeparators(file)));
}

void MainWindow::writeState() {
    if (stateFile_.isEmpty()) {
        return;
    }
    QDir().mkpath(QFileInfo(stateFile_).absolutePath());
    QString reason;
    // The warning appears only on the first failure. stateWriteFailed_ is not cleared by a later
    // success here, so further failures stay silent.
    if (!ExportDialog::writeWhole(stateFile_, QByteArray::fromStdString(writeScheme(recorded_)),
                                  reason) &&
        !stateWriteFailed_) {
        stateWriteFailed_ = true; // said once, not at every click
        schemeDialog_->warn(
            this, "保存当前条件",
            QString("无法保存当前条件到 %1：%2").arg(QDir::toNativeSeparators(stateFile_), reason));
    }
}

void MainWindow::rememberScheme(const QString& file) {
    // The absolute path is used, so the same file reached two ways stays one entry. It moves to
    // the front and the list is cut to five. A failed write of the list is ignored.
    const QString path = QFileInfo(file).absoluteFilePath();
    recentSchemes_.removeAll(path);
    recentSchemes_.prepend(path);
    while (recentSchemes_.size() > kRecentSchemes) {
        recentSchemes_.removeLast();
    }
    if (!stateFile_.isEmpty()) {
        QString reason;
        ExportDialog::writeWhole(recentListFile(stateFile_),
                                 (recentSchemes_.join('\n') + '\n').toUtf8(), reason);
    }
}

bool MainWindow::saveScheme() {
    // The dialog opens at the last saved or loaded file, if any.
    const QString chosen = schemeDialog_->chooseFileToSave(this, lastSchemeFile_);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString file = SchemeDialog::withDefaultExtension(chosen);
    // This is set before the write, so a failed save still moves where the next dialog starts.
    lastSchemeFile_ = file;
    QString reason;
    if (!ExportDialog::writeWhole(file, QByteArray::fromStdString(writeScheme(currentScheme())),
                                  reason)) {
        schemeDialog_->warn(
            this, "保存方案",
            QString("无法写入方案 %1：%2").arg(QDir::toNativeSeparators(file), reason));
        return false;
    }
    rememberScheme(file);
    return true;
}

bool MainWindow::loadScheme() {
    // An empty name means the dialog was cancelled; no warning is shown then.
    const QString file = schemeDialog_->chooseFileToOpen(this);
    return !file.isEmpty() && loadSchemeFile(file);
}

bool MainWindow::loadSchemeFile(const QString& file) {
    // Loading is refused during a run, because the window is about to show that run's result.
    if (generationRunning()) {
        schemeDialog_->warn(this, "载入方案", "正在组号，请等组号结束后再载入方案。");
        return false;
    }
    const SchemeReading reading = readSchemeFile(file.toStdString(), kinds_);
    if (!reading.ok()) {
        schemeDialog_->warn(
            this, "载入方案",
            QString("无法载入方案 %1：\n%2")
                .arg(QDir::toNativeSeparators(file), QString::fromStdString(reading.reason())));
        return false;
    }
    // The state before loading is captured, so one undo step can take the whole load back, but
    // only if the list part changed.
    const Scheme before = recorded_;
    showScheme(*reading, true);
    if (!sameList(before, recorded_)) {
        auto* step = new ListChange(this, before, recorded_, "载入方案");
        undo_.push(step);
    }
    lastSchemeFile_ = file;
    rememberScheme(file);
    return true;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only a single local file is offered while no run is going; any other drag is refused.
    if (urls.size() == 1 && urls.constFirst().isLocalFile() && !generationRunning()) {
        event->acceptProposedAction();
    }
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    // The run check is left to loadSchemeFile, which warns instead of refusing silently.
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return;
    }
    event->acceptProposedAction();
    loadSchemeFile(urls.constFirst().toLocalFile());
}

} // namespace zorvane::ui
