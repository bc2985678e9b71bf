#include "ui/backtest/draw_check_bar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zorvane::ui {

DrawCheckBar::DrawCheckBar(QWidget* parent, SchemeSource scheme, const ConditionReader& kinds)
    : QWidget(parent), scheme_(std::move(scheme)), kinds_(kinds) {
    setObjectName("开奖核对栏");
    auto* title = new QLabel("开奖核对", this);
    title->setGeometry(6, 7, 52, 18);
    drawEdit_ = new QLineEdit(this);
    drawEdit_->setObjectName("编辑框_开奖号码");
    drawEdit_->setPlaceholderText("开奖号码");
    drawEdit_->setMaxLength(40);
    drawEdit_->setGeometry(60, 4, 90, 24);
    drawEdit_->setAccessibleName("开奖号码");
    positionsBox_ = new QComboBox(this);
    positionsBox_->setObjectName("组合框_开奖位置");
    positionsBox_->setGeometry(154, 4, 50, 24);
    positionsBox_->setAccessibleName("开奖位置");
    checkButton_ = new QPushButton("核对", this);
    checkButton_->setObjectName("按钮_开奖核对");
    checkButton_->setGeometry(208, 3, 45, 26);
    caption_ = new QLabel(this);
    caption_->setObjectName("标签_核对结果");
    caption_->setGeometry(258, 7, 320, 18);
    auto* backtest = new QPushButton("历史回测", this);
    backtest->setObjectName("按钮_历史回测");
    backtest->setGeometry(591, 3, 66, 26);

    // The marks belong to the draw and the positions they were checked with.
    connect(positionsBox_, &QComboBox::currentIndexChanged, this, &DrawCheckBar::withdrawMarks);
    connect(drawEdit_, &QLineEdit::textEdited, this, &DrawCheckBar::withdrawMarks);
    connect(checkButton_, &QPushButton::clicked, this, &DrawCheckBar::runCheck);
    connect(drawEdit_, &QLineEdit::returnPressed, this, &DrawCheckBar::runCheck);
    connect(backtest, &QPushButton::clicked, this, &DrawCheckBar::backtestRequested);
    reset(2);
}

void DrawCheckBar::withdrawMarks() {
    check_.drop(); // a check under way answers for what was there
    checkButton_->setEnabled(true);
    caption_->clear();
    emit marksChanged({});
}

void DrawCheckBar::reset(int stars) {
    withdrawMarks();
    const QString chosen = positionsBox_->currentText();
    positionsBox_->clear();
    if (stars < 5) {
        positionsBox_->addItem("前");
        if (stars == 3) {
            positionsBox_->addItem("中");
        }
        positionsBox_->addItem("后");
        positionsBox_->setToolTip(QString("%1星号码对应开奖号码的前%2位、%3后%2位")
                                      .arg(stars)
                                      .arg(stars)
                                      .arg(stars == 3 ? "中间三位或" : ""));
    } else {
        // Five stars take the whole draw: nothing to choose, yet the box says why.
        positionsBox_->addItem("全");
        positionsBox_->setToolTip("五星号码对应开奖号码的全部五位，无需选择前、中、后");
    }
    const int keep = positionsBox_->findText(chosen);
    positionsBox_->setCurrentIndex(keep >= 0 ? keep : positionsBox_->count() - 1);
    positionsBox_->setEnabled(stars < 5);
}

void DrawCheckBar::runCheck() {
    if (check_.running()) {
        return;
    }
    const Scheme scheme = scheme_();
    const DrawPositions positions =
        positionsFromWord(positionsBox_->currentText().toStdString()).value_or(DrawPositions::Back);
    checkButton_->setEnabled(false);
    caption_->setText("核对中…");
    check_.start(
        [scheme, positions, digits = drawEdit_->text().trimmed().toStdString(), &kinds = kinds_] {
            return checkDraw(scheme.rows, scheme.options, kinds, digits, positions);
        });
}

void DrawCheckBar::finishCheck(Outcome<DrawCheck> outcome) {
    checkButton_->setEnabled(true);
    if (!outcome.value) {
        caption_->setStyleSheet("color: #b00000;");
        caption_->setText(outcome.failure);
        emit marksChanged({});
    } else {
        const bool hit = outcome.value->hit;
        caption_->setStyleSheet(hit ? "color: #007000;" : "color: #b00000;");
        caption_->setText(hit ? "命中" : "未中");
        emit marksChanged(outcome.value->rowPasses);
    }
    emit checkFinished();
}

} // namespace zorvane::ui
