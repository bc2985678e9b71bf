/*
 * Draws the 开奖核对 strip and passes the user's edits to the editor through `dispatch_`. Editing the
 * draw or changing the positions dispatches DropDrawMarks, and a check dispatches StartDrawCheck.
 * `render` then redraws the caption and the positions from each snapshot. `failure_` keeps a
 * failure caption on show until a verdict arrives or the marks are dropped. `checking_` mirrors
 * the snapshot's checking state, so `checkFinished` fires once per check, from `render` or from
 * `showFailure`.
 */
#include "ui/backtest/draw_check_bar.h"

#include "draws/draw_book.h"

#include <QAction>
#include <QFile>
#include <QStyle>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zorvane::ui {

namespace {

// `setExtraWidth` adds its extra to these base values; with extra 40 the caption is 360 wide and
// 历史回测 moves to x 631.
constexpr int kCaptionWidth = 320;
constexpr int kBacktestLeft = 591;

} // namespace

DrawCheckBar::DrawCheckBar(QWidget* parent, EditDispatch dispatch)
    : QWidget(parent), dispatch_(std::move(dispatch)) {
    setObjectName("开奖核对栏");
    auto* title = new QLabel("开奖核对", this);
    title->setGeometry(6, 7, 52, 18);
    drawEdit_ = new QLineEdit(this);
    drawEdit_->setObjectName("编辑框_开奖号码");
    drawEdit_->setPlaceholderText("开奖号码");
    drawEdit_->setMaxLength(40);
    drawEdit_->setGeometry(60, 4, 90, 24);
    drawEdit_->setAccessibleName("开奖号码");
    // The trailing arrow in the draw box fills in the book's latest draw.
    QAction* latest = drawEdit_->addAction(style()->standardIcon(QStyle::SP_ArrowDown),
                                           QLineEdit::TrailingPosition);
    latest->setObjectName("动作_最新开奖");
    latest->setText("填入开奖数据的最新一期");
    latest->setToolTip("填入开奖数据的最新一期");
    connect(latest, &QAction::triggered, this, &DrawCheckBar::fillLatestDraw);
    positionsBox_ = new QComboBox(this);
    positionsBox_->setObjectName("组合框_开奖位置");
    positionsBox_->setGeometry(154, 4, 50, 24);
    positionsBox_->setAccessibleName("开奖位置");
    checkButton_ = new QPushButton("核对", this);
    checkButton_->setObjectName("按钮_开奖核对");
    checkButton_->setGeometry(208, 3, 45, 26);
    caption_ = new QLabel(this);
    caption_->setObjectName("标签_核对结果");
    caption_->setGeometry(258, 7, kCaptionWidth, 18);
    backtestButton_ = new QPushButton("历史回测", this);
    backtestButton_->setObjectName("按钮_历史回测");
    backtestButton_->setGeometry(kBacktestLeft, 3, 66, 26);

    // The marks belong to the draw and the positions they were checked with.
    connect(positionsBox_, &QComboBox::currentIndexChanged, this, &DrawCheckBar::dropMarks);
    connect(drawEdit_, &QLineEdit::textEdited, this, &DrawCheckBar::dropMarks);
    connect(checkButton_, &QPushButton::clicked, this, &DrawCheckBar::runCheck);
    connect(drawEdit_, &QLineEdit::returnPressed, this, &DrawCheckBar::runCheck);
    connect(backtestButton_, &QPushButton::clicked, this, &DrawCheckBar::backtestRequested);
}

bool DrawCheckBar::fillLatestDraw() {
    // With no book set, an empty Book stands in, so `latest` is null and the caption says the book
    // has no draws yet; a failed read shows its reason instead.
    const files::Result<draws::Book> book =
        bookPath_.isEmpty() ? files::Result<draws::Book>(draws::Book{})
                            : draws::BookFile(QFile::encodeName(bookPath_).toStdString()).read();
    const draws::DrawEntry* latest = book ? book->latest() : nullptr;
    if (latest == nullptr) {
        showFailure(book ? QString("开奖数据里还没有开奖") : QString::fromStdString(book.reason()));
        return false;
    }
    drawEdit_->setText(QString::fromStdString(latest->number));
    // `setText` does not emit `textEdited`, so the old marks are dropped here explicitly; this
    // also clears any waiting failure.
    dropMarks();
    // Clears the red a previous failure left, so the issue caption shows in the normal colour.
    caption_->setStyleSheet("");
    caption_->setText(QString("第 %1 期").arg(QString::fromStdString(latest->issue)));
    return true;
}

void DrawCheckBar::setExtraWidth(int extra) {
    caption_->resize(kCaptionWidth + extra, caption_->height());
    backtestButton_->move(kBacktestLeft + extra, backtestButton_->y());
}

void DrawCheckBar::dropMarks() {
    failure_.clear();
    dispatch_(editing::DropDrawMarks{});
}

void DrawCheckBar::runCheck() {
    failure_.clear();
    dispatch_(editing::StartDrawCheck{drawEdit_->text().trimmed().toStdString(),
                                      positionsBox_->currentText().toStdString()});
}

void DrawCheckBar::showFailure(const QString& why) {
    failure_ = why;
    caption_->setStyleSheet("color: #b00000;");
    caption_->setText(why);
    // `exchange` clears the flag as it reads it, so `checkFinished` is emitted once: a later
    // render with checking off will not emit it again.
    if (std::exchange(checking_, false)) {
        emit checkFinished();
    }
}

void DrawCheckBar::render(const editing::Snapshot& shown) {
    // The list is rebuilt only when the star count changes, so the user's pick survives ordinary
    // renders.
    if (shown.stars != stars_) {
        // The positions the star count offers; the choice stays where it can.
        stars_ = shown.stars;
        // Without the blocker, clearing and refilling the box would emit `currentIndexChanged` and
        // drop the marks.
        const QSignalBlocker quiet(positionsBox_);
        const QString chosen = positionsBox_->currentText();
        positionsBox_->clear();
        for (const std::string& word : shown.drawPositions) {
            positionsBox_->addItem(QString::fromStdString(word));
        }
        const int keep = positionsBox_->findText(chosen);
        // The previous choice is kept when the new list offers it; otherwise the last entry is
        // chosen.
        positionsBox_->setCurrentIndex(keep >= 0 ? keep : positionsBox_->count() - 1);
        positionsBox_->setEnabled(shown.drawPositionsChoosable);
        positionsBox_->setToolTip(
            shown.drawPositionsChoosable
                ? QString("%1星号码对应开奖号码的前%2位、%3后%2位")
                      .arg(stars_)
                      .arg(stars_)
                      .arg(stars_ == 3 ? "中间三位或" : "")
                : QString("五星号码对应开奖号码的全部五位，无需选择前、中、后"));
    }
    checkButton_->setEnabled(!shown.drawChecking);
    if (shown.drawChecking) {
        caption_->setStyleSheet(QString());
        caption_->setText("核对中…");
    } else if (!shown.drawVerdict.empty()) {
        // A verdict replaces any failure caption: green for 命中, red for anything else.
        failure_.clear();
        const bool hit = shown.drawVerdict == "命中";
        caption_->setStyleSheet(hit ? "color: #007000;" : "color: #b00000;");
        caption_->setText(QString::fromStdString(shown.drawVerdict));
    } else if (failure_.isEmpty()) {
        caption_->clear();
    }
    // Emits only when the previous snapshot was checking and this one is not.
    if (std::exchange(checking_, shown.drawChecking) && !shown.drawChecking) {
        emit checkFinished();
    }
}

} // namespace zorvane::ui
