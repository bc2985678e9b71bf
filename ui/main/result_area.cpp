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

ResultArea::ResultArea(QWidget* parent, QWidget* countHolder, ExportDialog& exporter)
    : QWidget(parent), exporter_(exporter) {
    setGeometry(0, 0, parent->width(), 415);
    box_ = new ResultBox(this);
    box_->setObjectName("超级编辑框1");
    box_->setGeometry(0, 315, 588, 100);
    box_->setPlaceholderText(QString());
    generateButton_ = placedButton(this, "按钮_算号", "组号", {591, 315, 66, 35});
    QPushButton* copy = placedButton(this, "按钮_复制", "复制", {591, 353, 66, 28});
    QPushButton* save = placedButton(this, "按钮_出图", "导出", {591, 384, 66, 28});
    count_ = placedCaption(countHolder, "标签_注数", "0注", {267, 9, 84, 18});

    connect(generateButton_, &QPushButton::clicked, this, &ResultArea::generateRequested);
    connect(copy, &QPushButton::clicked, this, &ResultArea::copyResult);
    connect(save, &QPushButton::clicked, this, &ResultArea::exportResult);
}

void ResultArea::clear() {
    box_->setText(QString());
    count_->setText("0注");
}

void ResultArea::showRunStarted() {
    beforeRun_ = box_->content();
    box_->setText(QString());
    box_->setPlaceholderText("正在组号…");
    generateButton_->setEnabled(false);
}

void ResultArea::showResult(const StarSet& numbers, const QString& count) {
    showRunEnded();
    box_->setNumbers(numbers);
    count_->setText(count);
}

void ResultArea::showRunFailed() {
    showRunEnded();
    box_->setContent(beforeRun_); // and the count stays as it was
}

void ResultArea::showRunEnded() {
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
    exporter_.exportText(this, box_->text());
}

} // namespace zorvane::ui
