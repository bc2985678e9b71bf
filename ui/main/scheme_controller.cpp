#include "ui/main/scheme_controller.h"

#include "files/file_io.h"
#include "ui/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoCommand>

#include <cerrno>

namespace zorvane::ui {

namespace {

constexpr int kRecentSchemes = 5;
constexpr int kUndoSteps = 100;
const char* const kStateFileName = "current-scheme.txt";
const char* const kRecentFileName = "recent-schemes.txt";

// The part of the state an undo step restores: the star count, the list and 并集出号.
bool sameList(const Scheme& a, const Scheme& b) {
    return a.options.stars == b.options.stars && a.rows == b.rows &&
           a.options.unionOfRetained == b.options.unionOfRetained;
}

// The scheme an undo or redo shows: the list of `to` and, of the settings, those the step
// itself changed (from `from` to `to`); a setting changed later, with no step of its own, stays.
Scheme stepTarget(const Scheme& now, const Scheme& from, const Scheme& to) {
    Scheme target = now;
    target.rows = to.rows;
    target.options.stars = to.options.stars;
    target.options.unionOfRetained = to.options.unionOfRetained;
    if (from.options.complement != to.options.complement) {
        target.options.complement = to.options.complement;
    }
    if (from.options.groupSelection != to.options.groupSelection) {
        target.options.groupSelection = to.options.groupSelection;
    }
    if (from.options.tolerance != to.options.tolerance) {
        target.options.tolerance = to.options.tolerance;
    }
    return target;
}

QString recentListFile(const QString& stateFile) {
    return QFileInfo(stateFile).dir().filePath(kRecentFileName);
}

std::string localPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

} // namespace

// One change of the list: undo shows the state before it, redo the state after it, each with
// the settings the change made.
class SchemeController::ListChange : public QUndoCommand {
public:
    ListChange(SchemeController* schemes, Scheme before, Scheme after, const QString& text,
               ResultFate fate)
        : QUndoCommand(text), schemes_(schemes), before_(std::move(before)),
          after_(std::move(after)), fate_(fate) {}
    void undo() override {
        schemes_->show(stepTarget(schemes_->current_(), after_, before_), fate_);
    }
    void redo() override {
        if (done_) {
            schemes_->show(stepTarget(schemes_->current_(), before_, after_), fate_);
        }
        done_ = true; // the first redo is the change itself, already made
    }

private:
    SchemeController* schemes_;
    Scheme before_;
    Scheme after_;
    ResultFate fate_;
    bool done_ = false;
};

SchemeController::SchemeController(QWidget* window, const ConditionReader& kinds,
                                   CurrentScheme current, ShowScheme show)
    : window_(window), kinds_(kinds), current_(std::move(current)), show_(std::move(show)),
      dialog_(std::make_unique<SchemeDialog>(QString())) {
    undo_.setUndoLimit(kUndoSteps);
}

void SchemeController::setDialog(std::unique_ptr<SchemeDialog> dialog) {
    dialog_ = std::move(dialog);
}

void SchemeController::show(const Scheme& scheme, ResultFate fate) {
    showing_ = true;
    show_(scheme, fate);
    showing_ = false;
    recorded_ = current_();
    writeState();
}

void SchemeController::noteChange(const QString& undoText, ResultFate fate) {
    if (showing_) {
        return;
    }
    Scheme now = current_();
    const bool changedList =
        recorded_.rows != now.rows || (!recorded_.rows.empty() && !sameList(recorded_, now));
    if (changedList) {
        emit listChanged();
    }
    if (!undoText.isEmpty() && changedList) {
        undo_.push(new ListChange(this, recorded_, now, undoText, fate));
    }
    if (!(now == recorded_)) {
        emit schemeChanged(now.options.stars);
        recorded_ = std::move(now);
        writeState();
    }
}

QString SchemeController::stateFileLocation() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(kStateFileName);
}

void SchemeController::keepStateIn(const QString& file, StateAccess access) {
    stateFile_ = file;
    readOnly_ = access == StateAccess::ReadOnly;
    const std::string path = localPath(file);
    if (!readOnly_) {
        files::removeLeftoverTemporaries(path); // no save of ours is under way yet
    }
    // The list is a convenience: one that cannot be read is passed over.
    if (const files::ReadResult recent =
            files::readFile(localPath(recentListFile(file)), files::kRecentListLimit)) {
        for (const QString& line : QString::fromUtf8(*recent).split('\n')) {
            if (!line.trimmed().isEmpty() && recentSchemes_.size() < kRecentSchemes) {
                recentSchemes_.append(line.trimmed());
            }
        }
    }
    const SchemeReading kept = readSchemeFile(path, kinds_);
    if (kept.ok()) {
        show(*kept, ResultFate::Cleared);
        undo_.clear();
        return;
    }
    if (kept.error() == ENOENT) {
        return; // a first start
    }
    const QString reason = QString::fromStdString(kept.reason());
    if (readOnly_) {
        // The file belongs to the window that keeps it; it is left as it is.
        dialog_->warn(window_, "恢复上次的条件",
                      QString("上次保存的条件无法读取（%1），已从空白开始。").arg(reason));
        return;
    }
    // A damaged file never stops the start: it is moved aside, beside the earlier copies, and the
    // window starts empty.
    const files::Result<std::string> aside = files::setAsideDamaged(path);
    dialog_->warn(
        window_, "恢复上次的条件",
        QString("上次保存的条件无法读取（%1），已从空白开始。%2")
            .arg(reason, aside ? "原文件保留为 " + QDir::toNativeSeparators(QFile::decodeName(
                                                       QByteArray::fromStdString(*aside)))
                               : QString("原文件无法移开（%1），仍在 %2")
                                     .arg(QString::fromStdString(aside.reason()),
                                          QDir::toNativeSeparators(file))));
}

void SchemeController::writeState() {
    if (stateFile_.isEmpty() || readOnly_) {
        return;
    }
    QDir().mkpath(QFileInfo(stateFile_).absolutePath());
    const files::Result<void> written =
        files::writeFile(localPath(stateFile_), writeScheme(recorded_), files::kStateFileLimit);
    if (written) {
        if (!stateSaveProblem_.isEmpty()) {
            stateSaveProblem_.clear();
            emit stateSaveChanged({});
        }
        return;
    }
    // Each failure after a save that worked is told in a box; while saves keep failing, the
    // window's note says so instead of a box at every click.
    const bool newlyFailing = stateSaveProblem_.isEmpty();
    stateSaveProblem_ = QString::fromStdString(written.reason());
    emit stateSaveChanged(stateSaveProblem_);
    if (newlyFailing) {
        dialog_->warn(
            window_, "保存当前条件",
            QString("无法保存当前条件到 %1：%2。\n屏幕上的列表保留不变，但当前条件没有保存："
                    "在下一次保存成功之前关闭程序，这些修改将不会恢复。")
                .arg(QDir::toNativeSeparators(stateFile_), stateSaveProblem_));
    }
}

void SchemeController::rememberScheme(const QString& file) {
    const QString path = QFileInfo(file).absoluteFilePath();
    recentSchemes_.removeAll(path);
    recentSchemes_.prepend(path);
    while (recentSchemes_.size() > kRecentSchemes) {
        recentSchemes_.removeLast();
    }
    if (!stateFile_.isEmpty() && !readOnly_) {
        files::writeFile(localPath(recentListFile(stateFile_)),
                         (recentSchemes_.join('\n') + '\n').toStdString(), files::kRecentListLimit);
    }
}

bool SchemeController::save() {
    const QString chosen = dialog_->chooseFileToSave(window_, lastSchemeFile_);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString file = withDefaultExtension(chosen);
    lastSchemeFile_ = file;
    // Refused past the limit a scheme is read under, so that what is saved can be loaded.
    const files::Result<void> written =
        files::writeFile(localPath(file), writeScheme(current_()), kMaxSchemeBytes);
    if (!written) {
        dialog_->warn(
            window_, "保存方案",
            QString("无法写入方案 %1：%2")
                .arg(QDir::toNativeSeparators(file), QString::fromStdString(written.reason())));
        return false;
    }
    rememberScheme(file);
    return true;
}

bool SchemeController::load() {
    const QString file = dialog_->chooseFileToOpen(window_);
    return !file.isEmpty() && loadFile(file);
}

bool SchemeController::loadFile(const QString& file) {
    if (loadingRefused_) {
        dialog_->warn(window_, "载入方案", "正在组号，请等组号结束后再载入方案。");
        return false;
    }
    const SchemeReading reading = readSchemeFile(localPath(file), kinds_);
    if (!reading.ok()) {
        dialog_->warn(
            window_, "载入方案",
            QString("无法载入方案 %1：\n%2")
                .arg(QDir::toNativeSeparators(file), QString::fromStdString(reading.reason())));
        return false;
    }
    const Scheme before = recorded_;
    show(*reading, ResultFate::Cleared);
    if (!(before == recorded_)) {
        undo_.push(new ListChange(this, before, recorded_, "载入方案", ResultFate::Cleared));
    }
    lastSchemeFile_ = file;
    rememberScheme(file);
    return true;
}

} // namespace zorvane::ui
