#include "ui/main/scheme_controller.h"

#include "ui/widgets/export_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUndoCommand>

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

QString recentListFile(const QString& stateFile) {
    return QFileInfo(stateFile).dir().filePath(kRecentFileName);
}

} // namespace

// One change of the list: undo shows the state before it, redo the state after it.
class SchemeController::ListChange : public QUndoCommand {
public:
    ListChange(SchemeController* schemes, Scheme before, Scheme after, const QString& text)
        : QUndoCommand(text), schemes_(schemes), before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { schemes_->show(before_, false); }
    void redo() override {
        if (done_) {
            schemes_->show(after_, false);
        }
        done_ = true; // the first redo is the change itself, already made
    }

private:
    SchemeController* schemes_;
    Scheme before_;
    Scheme after_;
    bool done_ = false;
};

SchemeController::SchemeController(QWidget* window, const ConditionReader& kinds,
                                   CurrentScheme current, ShowScheme show)
    : window_(window), kinds_(kinds), current_(std::move(current)), show_(std::move(show)),
      dialog_(std::make_unique<SchemeDialog>(QDir::homePath())) {
    undo_.setUndoLimit(kUndoSteps);
}

void SchemeController::setDialog(std::unique_ptr<SchemeDialog> dialog) {
    dialog_ = std::move(dialog);
}

void SchemeController::show(const Scheme& scheme, bool settingsToo) {
    showing_ = true;
    show_(scheme, settingsToo);
    showing_ = false;
    recorded_ = current_();
    writeState();
}

void SchemeController::noteChange(const QString& undoText) {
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
        undo_.push(new ListChange(this, recorded_, now, undoText));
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

void SchemeController::keepStateIn(const QString& file) {
    stateFile_ = file;
    QFile recent(recentListFile(file));
    if (recent.open(QIODevice::ReadOnly) && recent.size() < static_cast<qint64>(kMaxSchemeBytes)) {
        for (const QString& line : QString::fromUtf8(recent.readAll()).split('\n')) {
            if (!line.trimmed().isEmpty() && recentSchemes_.size() < kRecentSchemes) {
                recentSchemes_.append(line.trimmed());
            }
        }
    }
    if (!QFileInfo::exists(file)) {
        return;
    }
    const SchemeReading kept = readSchemeFile(file.toStdString(), kinds_);
    if (kept.ok()) {
        show(*kept, true);
        undo_.clear();
        return;
    }
    // A damaged file never stops the start: it is moved aside once and the window starts empty.
    const QString bad = file + ".bad";
    QFile::remove(bad);
    const bool keptAside = QFile::rename(file, bad);
    dialog_->warn(
        window_, "恢复上次的条件",
        QString("上次保存的条件无法读取（%1），已从空白开始。%2")
            .arg(QString::fromStdString(kept.reason()),
                 keptAside ? "原文件保留为 " + QDir::toNativeSeparators(bad)
                           : QString("原文件无法改名，仍在 ") + QDir::toNativeSeparators(file)));
}

void SchemeController::writeState() {
    if (stateFile_.isEmpty()) {
        return;
    }
    QDir().mkpath(QFileInfo(stateFile_).absolutePath());
    QString reason;
    if (!ExportDialog::writeWhole(stateFile_, QByteArray::fromStdString(writeScheme(recorded_)),
                                  reason) &&
        !stateWriteFailed_) {
        stateWriteFailed_ = true; // said once, not at every click
        dialog_->warn(
            window_, "保存当前条件",
            QString("无法保存当前条件到 %1：%2").arg(QDir::toNativeSeparators(stateFile_), reason));
    }
}

void SchemeController::rememberScheme(const QString& file) {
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

bool SchemeController::save() {
    const QString chosen = dialog_->chooseFileToSave(window_, lastSchemeFile_);
    if (chosen.isEmpty()) {
        return false;
    }
    const QString file = SchemeDialog::withDefaultExtension(chosen);
    lastSchemeFile_ = file;
    QString reason;
    if (!ExportDialog::writeWhole(file, QByteArray::fromStdString(writeScheme(current_())),
                                  reason)) {
        dialog_->warn(window_, "保存方案",
                      QString("无法写入方案 %1：%2").arg(QDir::toNativeSeparators(file), reason));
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
    const SchemeReading reading = readSchemeFile(file.toStdString(), kinds_);
    if (!reading.ok()) {
        dialog_->warn(
            window_, "载入方案",
            QString("无法载入方案 %1：\n%2")
                .arg(QDir::toNativeSeparators(file), QString::fromStdString(reading.reason())));
        return false;
    }
    const Scheme before = recorded_;
    show(*reading, true);
    if (!sameList(before, recorded_)) {
        undo_.push(new ListChange(this, before, recorded_, "载入方案"));
    }
    lastSchemeFile_ = file;
    rememberScheme(file);
    return true;
}

} // namespace zorvane::ui
