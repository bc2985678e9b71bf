#include "ui/main/result_area.h"

#include "ui/main/placed_controls.h"
#include "ui/message_box.h"
#include "ui/widgets/export_dialog.h"
#include "ui/widgets/result_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace zorvane::ui {

namespace {

const QRect kBoxPlace{0, 315, 588, 100};
constexpr int kNoteHeight = 20;
const char* const kOutdatedText = "条件已改变，请重新组号";
// The grey of an out-of-date result; a sheet of the widget's own, so that it wins over a skin.
const char* const kOutdatedBoxSheet =
    "QPlainTextEdit { color: rgb(130, 130, 130); background: rgb(236, 236, 236); }";
const char* const kOutdatedCountSheet = "QLabel { color: rgb(130, 130, 130); }";

} // namespace

ResultArea::ResultArea(QWidget* parent, QWidget* countHolder, ExportDialog& exporter)
    : QWidget(parent), exporter_(exporter) {
    setObjectName("结果区");
    setGeometry(0, 0, parent->width(), 415);
    box_ = new ResultBox(this);
    box_->setObjectName("超级编辑框1");
    box_->setAccessibleName("组号结果");
    box_->setGeometry(kBoxPlace);
    box_->setPlaceholderText(QString());
    outdatedNote_ = placedCaption(this, "标签_结果过时", kOutdatedText,
                                  {kBoxPlace.x(), kBoxPlace.y(), kBoxPlace.width(), kNoteHeight},
                                  Qt::AlignCenter);
    outdatedNote_->setStyleSheet("QLabel { color: rgb(160, 40, 0); background: rgb(255, 240, 200);"
                                 " border: 1px solid rgb(220, 180, 110); }");
    outdatedNote_->hide();
    generateButton_ = placedButton(this, "按钮_算号", "组号", {591, 315, 66, 35});
    QPushButton* copy = placedButton(this, "按钮_复制", "复制", {591, 353, 66, 28});
    QPushButton* save = placedButton(this, "按钮_出图", "导出", {591, 384, 66, 28});
    count_ = placedCaption(countHolder, "标签_注数", "0注", {267, 9, 84, 18});
    count_->setAccessibleName("注数");

    connect(generateButton_, &QPushButton::clicked, this, &ResultArea::generateRequested);
    connect(copy, &QPushButton::clicked, this, &ResultArea::copyResult);
    connect(save, &QPushButton::clicked, this, &ResultArea::exportResult);
}

void ResultArea::setShown(Shown shown) {
    shown_ = shown;
    const bool outdated = shown == Shown::Outdated;
    // The note takes the top of the box's place, so that no line of the result hides under it.
    box_->setGeometry(outdated ? kBoxPlace.adjusted(0, kNoteHeight, 0, 0) : kBoxPlace);
    outdatedNote_->setVisible(outdated);
    box_->setStyleSheet(outdated ? kOutdatedBoxSheet : "");
    box_->setAccessibleDescription(outdated ? kOutdatedText : "");
    count_->setStyleSheet(outdated ? kOutdatedCountSheet : "");
    count_->setToolTip(outdated ? kOutdatedText : "");
}

void ResultArea::clear() {
    if (running_) {
        runResult_ = Shown::Nothing;
        beforeRun_ = {};
        beforeRunShown_ = Shown::Nothing;
    }
    box_->setText(QString());
    count_->setText("0注");
    setShown(Shown::Nothing);
}

void ResultArea::markOutdated() {
    if (running_) {
        if (runResult_ == Shown::Result) {
            runResult_ = Shown::Outdated; // the run read the conditions as they were
        }
        if (beforeRunShown_ == Shown::Result) {
            beforeRunShown_ = Shown::Outdated;
        }
        return;
    }
    if (shown_ == Shown::Result) {
        setShown(Shown::Outdated);
    }
}

void ResultArea::showRunStarted() {
    running_ = true;
    runResult_ = Shown::Result;
    beforeRun_ = box_->content();
    beforeRunShown_ = shown_;
    box_->setText(QString());
    setShown(Shown::Nothing);
    box_->setPlaceholderText("正在组号…");
    generateButton_->setEnabled(false);
}

void ResultArea::showResult(const StarSet& numbers, const QString& count) {
    const Shown result = runResult_;
    showRunEnded();
    if (result == Shown::Nothing) {
        clear(); // the conditions it was made for are gone
        return;
    }
    box_->setNumbers(numbers);
    count_->setText(count);
    setShown(result);
}

void ResultArea::showRunFailed() {
    showRunEnded();
    box_->setContent(beforeRun_); // and the count stays as it was
    setShown(beforeRunShown_);
}

void ResultArea::showRunEnded() {
    running_ = false;
    box_->setPlaceholderText(QString());
    generateButton_->setEnabled(true);
}

void ResultArea::copyResult() {
    if (box_->isEmpty()) {
        showWarning(this, "复制", "结果框是空的，没有可复制的号码。");
        return;
    }
    QGuiApplication::clipboard()->setText(box_->text());
}

void ResultArea::exportResult() {
    if (box_->isEmpty()) {
        showWarning(this, "导出", "结果框是空的，没有可导出的号码。");
        return;
    }
    // The run's own numbers go out straight from their set; an edited box as it reads.
    const ResultBox::Content shown = box_->content();
    if (shown.numbers.stars() != 0) {
        exporter_.exportNumbers(this, shown.numbers);
    } else {
        exporter_.exportText(this, shown.text);
    }
}

} // namespace zorvane::ui
