/*
 * Holds the result box with its generate, copy and export buttons, and follows the editor's result
 * state to decide what the box, the stale note and the count label show. render() is called with
 * each snapshot. When a run starts it saves the box content, so a run that ends without new
 * numbers can put it back, and it replaces the numbers only when the snapshot's run id differs
 * from the one on show. Copy and export may be deferred in afterRun_ until render sees the run
 * end. boxPlace_ holds the box geometry; setExtraRoom grows it and placeBox applies it.
 */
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

// The box's place before any growth. Its bottom edge, 414, sets this widget's base height to 415.
const QRect kBoxPlace{0, 315, 588, 100};
constexpr int kButtonLeft = 591;
constexpr int kNoteHeight = 20;
const char* const kOutdatedCountSheet = "QLabel { color: rgb(130, 130, 130); }";

} // namespace

ResultArea::ResultArea(QWidget* parent, QWidget* countHolder, ExportDialog& exporter)
    : QWidget(parent), exporter_(exporter) {
    setObjectName("结果区");
    setGeometry(0, 0, parent->width(), kBoxPlace.bottom() + 1);
    boxPlace_ = kBoxPlace;
    box_ = new ResultBox(this);
    box_->setObjectName("超级编辑框1");
    box_->setAccessibleName("组号结果");
    box_->setGeometry(boxPlace_);
    box_->setPlaceholderText(QString());
    // The note takes the top 20 pixels of the box's place and stays hidden until the result is
    // stale.
    outdatedNote_ = placedCaption(this, "标签_结果过时", editing::kStaleResultText,
                                  {kBoxPlace.x(), kBoxPlace.y(), kBoxPlace.width(), kNoteHeight},
                                  Qt::AlignCenter);
    outdatedNote_->setStyleSheet("QLabel { color: rgb(160, 40, 0); background: rgb(255, 240, 200);"
                                 " border: 1px solid rgb(220, 180, 110); }");
    outdatedNote_->hide();
    generateButton_ = placedButton(this, "按钮_算号", "组号", {kButtonLeft, 315, 66, 35});
    copyButton_ = placedButton(this, "按钮_复制", "复制", {kButtonLeft, 353, 66, 28});
    exportButton_ = placedButton(this, "按钮_出图", "导出", {kButtonLeft, 384, 66, 28});
    // The count is a child of countHolder, so its geometry is in that holder's coordinates, not
    // this widget's.
    count_ = placedCaption(countHolder, "标签_注数", "0注", {267, 9, 84, 18});
    count_->setAccessibleName("注数");

    // The same button starts or cancels depending on state_ at click time, and render keeps its
    // label in step.
    connect(generateButton_, &QPushButton::clicked, this, [this] {
        if (state_ == editing::ResultState::Running) {
            emit cancelRequested();
        } else {
            emit generateRequested();
        }
    });
    connect(copyButton_, &QPushButton::clicked, this, &ResultArea::copyResult);
    connect(exportButton_, &QPushButton::clicked, this, &ResultArea::exportResult);
}

void ResultArea::setExtraRoom(QSize extra) {
    // For example, extra (100, 50) gives a 688 by 150 box, with the buttons moved to x 691.
    resize(parentWidget()->width(), kBoxPlace.bottom() + 1 + extra.height());
    boxPlace_ = kBoxPlace.adjusted(0, 0, extra.width(), extra.height());
    for (QPushButton* button : {generateButton_, copyButton_, exportButton_}) {
        button->move(kButtonLeft + extra.width(), button->y());
    }
    placeBox();
}

void ResultArea::placeBox() {
    // The note takes the top of the box's place, so that no line of the result hides under it.
    const bool stale = state_ == editing::ResultState::Stale;
    // At the base size a stale box starts at y 335 with a height of 80, leaving room for the note
    // above it.
    box_->setGeometry(stale ? boxPlace_.adjusted(0, kNoteHeight, 0, 0) : boxPlace_);
    outdatedNote_->setGeometry(boxPlace_.x(), boxPlace_.y(), boxPlace_.width(), kNoteHeight);
}

void ResultArea::render(const editing::Snapshot& shown, const GenerationResult* result) {
    using editing::ResultState;
    // was is compared with the new state to catch the steps into and out of Running.
    const ResultState was = state_;
    state_ = shown.result;
    if (state_ == ResultState::Running) {
        // The content is saved only when entering Running, so repeated Running snapshots do not
        // overwrite beforeRun_ with the already cleared box.
        if (was != ResultState::Running) {
            beforeRun_ = box_->content();
            box_->setText(QString());
            box_->setPlaceholderText("正在组号…");
        }
    } else {
        box_->setPlaceholderText(QString());
        if (result == nullptr) {
            box_->setText(QString());
        } else if (shown.resultRun != shownRun_) {
            box_->setNumbers(result->numbers);
        } else if (was == ResultState::Running) {
            box_->setContent(beforeRun_); // a failed run leaves what was on show
        }
        // 0 stands for nothing on show, so any later result with a nonzero run id is treated as
        // new.
        shownRun_ = result != nullptr ? shown.resultRun : 0;
        beforeRun_ = {};
    }
    const bool stale = state_ == ResultState::Stale;
    placeBox();
    outdatedNote_->setVisible(stale);
    box_->setGreyed(stale);
    const bool running = state_ == ResultState::Running;
    count_->setText(QString::fromStdString(running ? shown.runningText : shown.countText));
    count_->setStyleSheet(stale ? kOutdatedCountSheet : "");
    count_->setToolTip(stale ? QString::fromStdString(shown.staleText) : QString());
    generateButton_->setText(running ? "取消" : "组号");

    // std::exchange clears afterRun_ before the call, so a waiting action runs at most once, and
    // only on the step out of Running.
    if (afterRun_ && was == ResultState::Running && state_ != ResultState::Running) {
        // A copy or export that waited for 组号 goes on only with a current result.
        auto then = std::exchange(afterRun_, nullptr);
        // In any other state the waiting action is dropped.
        if (state_ == ResultState::Current) {
            then();
        }
    }
}

bool ResultArea::takeStaleResult(const QString& verb, std::function<void()> then) {
    // Only a stale box still showing a run's own numbers asks the question; every other case goes
    // straight on.
    if (state_ != editing::ResultState::Stale || !box_->showsNumbers()) {
        return true; // an edited box is the player's own text
    }
    const int choice = askChoice(
        this, verb, "结果框中的号码是按改动之前的条件组出的，与当前条件不符。",
        {verb + "旧结果", "先组号", "取消"}, 1); // Return runs first: old numbers only on purpose
    // Answer 0 goes on at once, and 1 stores `then` and starts a run. Any other answer returns
    // false with nothing pending.
    if (choice == 1) {
        // A later 先组号 replaces any action that was already waiting.
        afterRun_ = std::move(then);
        emit generateRequested();
    }
    return choice == 0;
}

void ResultArea::copyResult() {
    // Emptiness is checked before staleness, so an empty box never asks the question.
    if (box_->isEmpty()) {
        showWarning(this, "复制", "结果框是空的，没有可复制的号码。");
        return;
    }
    // The stored lambda redoes the whole copy after the run, checking emptiness and staleness
    // again against the new result.
    if (!takeStaleResult("复制", [this] { copyResult(); })) {
        return;
    }
    QGuiApplication::clipboard()->setText(box_->text());
}

void ResultArea::exportResult() {
    if (box_->isEmpty()) {
        showWarning(this, "导出", "结果框是空的，没有可导出的号码。");
        return;
    }
    if (!takeStaleResult("导出", [this] { exportResult(); })) {
        return;
    }
    // The run's own numbers go out straight from their set; an edited box as it reads.
    const ResultBox::Content shown = box_->content();
    // Content whose numbers report a nonzero stars() goes out as that number set; anything else is
    // exported as the box's text.
    if (shown.numbers.stars() != 0) {
        exporter_.exportNumbers(this, shown.numbers);
    } else {
        exporter_.exportText(this, shown.text);
    }
}

} // namespace zorvane::ui
