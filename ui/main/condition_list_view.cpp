#include "ui/main/condition_list_view.h"

#include "ui/main/placed_controls.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <array>

namespace zorvane::ui {

namespace {

constexpr int kListRowHeight = 19;
// The list stops where the kind column begins, so that its scroll bar stays in sight.
constexpr int kListWidth = 221;
constexpr int kListTop = 31;
constexpr int kDrawMarkWidth = 18; // the ✓/✗ column while a draw check is shown

// The mark in front of a row: 保 on green for a retained condition, 排 on red for an excluded
// one. The same picture is used for the selected row, so the mark survives selection.
QIcon rowMark(bool retain) {
    static const std::array<QIcon, 2> marks = [] {
        std::array<QIcon, 2> icons;
        for (bool keep : {false, true}) {
            QPixmap picture(14, 14);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(keep ? QColor(30, 150, 60) : QColor(205, 45, 45));
            painter.drawRoundedRect(QRectF(0, 0, 14, 14), 3, 3);
            QFont font;
            font.setFamilies({"Noto Sans CJK SC", "Microsoft YaHei", "WenQuanYi Micro Hei"});
            font.setPixelSize(11);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, keep ? "保" : "排");
            painter.end();
            QIcon& icon = icons[keep ? 1 : 0];
            icon.addPixmap(picture, QIcon::Normal);
            icon.addPixmap(picture, QIcon::Selected);
        }
        return icons;
    }();
    return marks[retain ? 1 : 0];
}

QString rowToolTip(const ConditionRecord& row, std::size_t index,
                   const std::vector<std::size_t>& rowFailures) {
    QString tip = QString::number(row.kindCode);
    if (index < rowFailures.size()) {
        tip += QString("\n容错结果中有 %1 注不符合此条件").arg(rowFailures[index]);
    }
    return tip;
}

} // namespace

ConditionListView::ConditionListView(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, kListWidth + 2, parent->height());
    QWidget* header = placedPanel(this, "高级选择夹2", {1, 1, 222, 31});
    placedCaption(header, "标签_条件列表", "条件列表", {51, 8, 112, 15}, Qt::AlignCenter);

    rows_ = new QTreeWidget(this);
    rows_->setObjectName("条件列表");
    // Column 1 holds a draw check's ✓/✗; column 0's icon stays the keep/exclude mark.
    rows_->setColumnCount(2);
    rows_->setHeaderHidden(true);
    rows_->header()->setStretchLastSection(false);
    rows_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    rows_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    rows_->header()->resizeSection(1, 0);
    rows_->setRootIsDecorated(false);
    rows_->setIndentation(0);
    rows_->setUniformRowHeights(true);
    rows_->setFrameShape(QFrame::NoFrame);
    rows_->setStyleSheet("QTreeWidget { border: none; }");
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setFocusPolicy(Qt::NoFocus);
    rows_->setGeometry(1, kListTop, kListWidth, 0);

    connect(rows_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const int row = rows_->indexOfTopLevelItem(item);
        if (row >= 0) {
            emit rowRemovalAsked(row);
        }
    });
    connect(rows_, &QTreeWidget::itemChanged, this, &ConditionListView::itemChanged);
}

void ConditionListView::render(const ConditionList& list,
                               const std::vector<std::size_t>& rowFailures) {
    {
        const QSignalBlocker quiet(rows_);
        const auto& rows = list.rows();
        while (rows_->topLevelItemCount() > static_cast<int>(rows.size())) {
            delete rows_->takeTopLevelItem(rows_->topLevelItemCount() - 1);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QTreeWidgetItem* item = rows_->topLevelItem(static_cast<int>(r));
            if (item == nullptr) {
                item = new QTreeWidgetItem(rows_);
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                item->setSizeHint(0, QSize(0, kListRowHeight));
            }
            item->setText(0, QString::fromStdString(rows[r].text));
            item->setData(0, Qt::UserRole, rows[r].kindCode);
            item->setToolTip(0, rowToolTip(rows[r], r, rowFailures));
            item->setCheckState(0, rows[r].retain ? Qt::Checked : Qt::Unchecked);
            item->setIcon(0, rowMark(rows[r].retain));
        }
    }
    rows_->resize(kListWidth, list.height());
    rows_->setVisible(list.height() > 0);
}

void ConditionListView::showDrawMarks(const std::vector<bool>& rowPasses) {
    const QSignalBlocker quiet(rows_);
    rows_->header()->resizeSection(1, rowPasses.empty() ? 0 : kDrawMarkWidth);
    for (int r = 0; r < rows_->topLevelItemCount(); ++r) {
        QTreeWidgetItem* item = rows_->topLevelItem(r);
        const auto row = static_cast<std::size_t>(r);
        if (row >= rowPasses.size()) {
            item->setText(1, QString());
            item->setData(0, kDrawMarkRole, QVariant());
            continue;
        }
        const QString mark = rowPasses[row] ? "✓" : "✗";
        item->setText(1, mark);
        item->setForeground(1, rowPasses[row] ? QColor(0, 140, 0) : QColor(200, 0, 0));
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setData(0, kDrawMarkRole, mark);
    }
}

void ConditionListView::setRowsEnabled(bool enabled) {
    rows_->setEnabled(enabled);
}

void ConditionListView::itemChanged(QTreeWidgetItem* item) {
    const int row = rows_->indexOfTopLevelItem(item);
    const bool retain = item->checkState(0) == Qt::Checked;
    {
        const QSignalBlocker quiet(rows_);
        item->setIcon(0, rowMark(retain));
    }
    emit retainToggled(row, retain);
}

} // namespace zorvane::ui
