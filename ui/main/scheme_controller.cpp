/*
 * Links the window's scheme to files: the state file that is restored at start and rewritten after
 * changes, explicit save and load through SchemeDialog, and a list of recent scheme paths kept
 * beside the state file. keepStateIn must run first to set stateFile_ and readOnly_; until then
 * noteChange and writeState do nothing. noteChange compares current_() with recorded_ and calls
 * writeState, whose failures set stateSaveProblem_ and emit stateSaveChanged. Schemes read from
 * files are never applied here; they are dispatched to the editor as actions.
 */
#include "ui/main/scheme_controller.h"

#include "files/file_io.h"
#include "scheme/scheme_file.h"
#include "ui/user_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace zorvane::ui {

namespace {

const char* const kStateFileName = "current-scheme.txt";
const char* const kRecentFileName = "recent-schemes.txt";

// The recent list always sits in the same folder as the state file, under its own fixed name.
QString recentListFile(const QString& stateFile) {
    return QFileInfo(stateFile).dir().filePath(kRecentFileName);
}

// The path is converted with Qt's local file-name encoding, so the files functions receive the
// bytes the platform expects.
std::string localPath(const QString& file) {
    return QFile::encodeName(file).toStdString();
}

} // namespace

// The controller starts with a dialog that opens in the scheme folder; setDialog can replace it.
SchemeController::SchemeController(QWidget* window, const ConditionReader& kinds,
                                   CurrentScheme current, EditDispatch dispatch)
    : window_(window), kinds_(kinds), current_(std::move(current)), dispatch_(std::move(dispatch)),
      dialog_(std::make_unique<SchemeDialog>(QString())) {}

void SchemeController::setDialog(std::unique_ptr<SchemeDialog> dialog) {
    dialog_ = std::move(dialog);
}

void SchemeController::noteChange() {
    if (readOnly_ || stateFile_.isEmpty()) {
        return;
    }
    Scheme now = current_();
    // A pending failure forces a rewrite even with no change, so the next action retries the save
    // and can clear the problem.
    if (!(now == recorded_) || !stateSaveProblem_.isEmpty()) {
        recorded_ = std::move(now);
        writeState();
    }
}

bool SchemeController::changesKept() const {
    if (readOnly_) {
        // A read-only window never writes, so its changes count as kept only while the scheme
        // still equals what was read.
        return current_() == recorded_;
    }
    return stateSaveProblem_.isEmpty();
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
            // Blank lines are skipped and at most kRecentSchemes entries are kept, in file order,
            // which is newest first as rememberScheme writes them.
            if (!line.trimmed().isEmpty() && recentSchemes_.size() < kRecentSchemes) {
                recentSchemes_.append(line.trimmed());
            }
        }
    }
    const SchemeReading kept = readSchemeFile(path, kinds_);
    if (kept.ok()) {
        dispatch_(editing::RestoreScheme{*kept});
        // recorded_ is taken after the restore is dispatched, so the restored scheme itself is not
        // treated as a change and nothing is written until the next edit.
        recorded_ = current_();
        return;
    }
    // On failure recorded_ is whatever the window holds now, so only a later change writes the
    // file.
    recorded_ = current_();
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
    // A failure to create the folder is not checked here; it shows up as writeFile's error.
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
    // Removing the path first moves a reopened file to the front instead of listing it twice.
    // Making it absolute lets different relative spellings of one file compare equal.
    recentSchemes_.removeAll(path);
    recentSchemes_.prepend(path);
    while (recentSchemes_.size() > kRecentSchemes) {
        recentSchemes_.removeLast();
    }
    // A read-only window updates its list in memory only. The write's result is not checked.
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
    // The name is remembered before writing, so even a failed save suggests the same name next
    // time.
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
    // A cancelled dialog returns false without any warning.
    return !file.isEmpty() && loadFile(file);
}

bool SchemeController::loadFile(const QString& file) {
    const SchemeReading reading = readSchemeFile(localPath(file), kinds_);
    if (!reading.ok()) {
        dialog_->warn(
            window_, "载入方案",
            QString("无法载入方案 %1：\n%2")
                .arg(QDir::toNativeSeparators(file), QString::fromStdString(reading.reason())));
        return false;
    }
    // The editor may refuse the scheme with a warning; in that case neither lastSchemeFile_ nor
    // the recent list changes.
    if (const editing::Reply reply = dispatch_(editing::LoadScheme{*reading});
        !reply.warning.empty()) {
        dialog_->warn(window_, "载入方案", QString::fromStdString(reply.warning));
        return false;
    }
    lastSchemeFile_ = file;
    rememberScheme(file);
    return true;
}

} // namespace zorvane::ui
