/*
 * Keeps a two-column QTreeWidget in step with the editor's snapshot and turns the player's
 * gestures on it into signals carrying row indexes. render reuses the existing items and only adds
 * or deletes at the end; the double click, the context menu, the key filter and the check-box
 * handler each emit a removal, move or retain request. The view never changes the list's contents
 * itself: the window answers each signal with an editor action and calls render again. A notice
 * label over the top of the list shows the snapshot's notice, and setExtraWidth widens every piece
 * by the window's growth.
 */
#include "ui/main/condition_list_view.h"

#include "conditions/kind_table.h"
#include "ui/main/placed_controls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <array>

namespace zorvane::ui {

namespace {

constexpr int kListRowHeight = 19;
constexpr int kListMaxHeight = 263;
// The list stops where the kind column begins, so that its scroll bar stays in sight.
constexpr int kListWidth = 221;
constexpr int kListTop = 31;
constexpr int kDrawMarkWidth = 18; // the ✓/✗ column while a draw check is shown

// The mark in front of a row: 保 on green for a retained condition, 排 on red for an excluded
// one. The same picture is used for the selected row, so the mark survives selection.
QIcon rowMark(bool retain) {
    // Both pictures are painted once, on the first call, and shared by every later call; index 1
    // holds the retained mark, index 0 the excluded one.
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

// The caption of the kind that writes `kindCode` ("和值"), or the bare code when none does.
QString kindName(int kindCode) {
    if (const KindDefinition* kind = kindOf(kindCode)) {
        // Spaces are taken out of the panel caption, so a caption written with a space between its
        // characters shows without it.
        return QString(kind->panel.caption).remove(' ');
    }
    // No kind for the code: code 99 would show as "类型 99".
    return QString("类型 %1").arg(kindCode);
}

// The kind and the whole row, which the list's column may cut off.
QString rowToolTip(const editing::RowShown& shown) {
    const ConditionRecord& row = shown.row;
    QString tip = QString("%1：%2").arg(kindName(row.kindCode), QString::fromStdString(row.text));
    // A count that is present adds the line even when it is 0; a row with no count from a 容错 run
    // gets none.
    if (shown.failures) {
        tip += QString("\n容错结果中有 %1 注不符合此条件").arg(*shown.failures);
    }
    return tip;
}

} // namespace

ConditionListView::ConditionListView(QWidget* parent) : QWidget(parent) {
    // As tall as the parent when built; the list's own height is set later by render.
    setGeometry(0, 0, kListWidth + 2, parent->height());
    header_ = placedPanel(this, "高级选择夹2", {1, 1, 222, 31});
    caption_ =
        placedCaption(header_, "标签_条件列表", "条件列表", {51, 8, 112, 15}, Qt::AlignCenter);

    rows_ = new QTreeWidget(this);
    rows_->setObjectName("条件列表");
    // Column 1 holds a draw check's ✓/✗; column 0's icon stays the keep/exclude mark.
    rows_->setColumnCount(2);
    rows_->setHeaderHidden(true);
    rows_->header()->setStretchLastSection(false);
    rows_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    rows_->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    // Column 1 starts at zero width, so it takes no room until render finds a mark to show.
    rows_->header()->resizeSection(1, 0);
    rows_->setRootIsDecorated(false);
    rows_->setIndentation(0);
    rows_->setUniformRowHeights(true);
    rows_->setFrameShape(QFrame::NoFrame);
    rows_->setStyleSheet("QTreeWidget { border: none; }");
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setFocusPolicy(Qt::StrongFocus);
    rows_->setAccessibleName("条件列表");
    // Key presses on the list pass through eventFilter before the tree sees them.
    rows_->installEventFilter(this);
    // Zero height until render knows how many rows there are.
    rows_->setGeometry(1, kListTop, kListWidth, 0);

    notice_ = new QLabel(this);
    notice_->setObjectName("标签_编辑提示");
    notice_->setWordWrap(true);
    notice_->setStyleSheet(
        "QLabel { background: rgb(255, 236, 170); color: rgb(120, 40, 0); padding: 4px; }");
    // The notice lies over the top of the list, inset by 4 pixels.
    notice_->setGeometry(4, kListTop + 4, kListWidth - 6, 48);
    notice_->hide();

    connect(rows_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // The top-level index is the row number the editor uses; -1 would mean an item not at top
        // level, and nothing is asked then.
        const int row = rows_->indexOfTopLevelItem(item);
        if (row >= 0) {
            emit rowRemovalAsked(row);
        }
    });
    connect(rows_, &QTreeWidget::itemChanged, this, &ConditionListView::itemChanged);
    rows_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(rows_, &QWidget::customContextMenuRequested, this, &ConditionListView::showRowMenu);
}

void ConditionListView::showRowMenu(const QPoint& at) {
    QTreeWidgetItem* item = rows_->itemAt(at);
    if (item == nullptr) {
        return;
    }
    const int row = rows_->indexOfTopLevelItem(item);
    const int last = rows_->topLevelItemCount() - 1;
    QMenu menu(this);
    QAction* up = menu.addAction("上移");
    QAction* down = menu.addAction("下移");
    menu.addSeparator();
    QAction* remove = menu.addAction("删除");
    up->setEnabled(row > 0);
    // Up is disabled on the first row and down on the last, so a move never asks for a row outside
    // the list.
    down->setEnabled(row < last);
    QAction* chosen = menu.exec(rows_->viewport()->mapToGlobal(at));
    if (chosen == up) {
        emit rowMoveAsked(row, row - 1);
    } else if (chosen == down) {
        emit rowMoveAsked(row, row + 1);
    } else if (chosen == remove) {
        emit rowRemovalAsked(row);
    }
}

void ConditionListView::render(const editing::Snapshot& shown) {
    // Blocked while items are set up, so the setCheckState calls below do not reach itemChanged
    // and come back as retain toggles.
    const QSignalBlocker quiet(rows_);
    const auto& rows = shown.rows;
    // Surplus items are removed from the end and the rest are overwritten in place: a list of 5
    // rendered as 3 keeps items 0 to 2 and deletes 3 and 4.
    while (rows_->topLevelItemCount() > static_cast<int>(rows.size())) {
        delete rows_->takeTopLevelItem(rows_->topLevelItemCount() - 1);
    }
    bool marked = false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        QTreeWidgetItem* item = rows_->topLevelItem(static_cast<int>(r));
        if (item == nullptr) {
            item = new QTreeWidgetItem(rows_);
            // Flags and the 19-pixel height are set only on new items; reused ones keep theirs.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setSizeHint(0, QSize(0, kListRowHeight));
        }
        const ConditionRecord& row = rows[r].row;
        item->setText(0, QString::fromStdString(row.text));
        item->setData(0, Qt::UserRole, row.kindCode);
        item->setToolTip(0, rowToolTip(rows[r]));
        item->setCheckState(0, row.retain ? Qt::Checked : Qt::Unchecked);
        item->setIcon(0, rowMark(row.retain));
        const editing::DrawMark mark = rows[r].mark;
        // Whether any row has a mark decides below whether column 1 gets its width.
        marked = marked || mark != editing::DrawMark::None;
        const QString text = mark == editing::DrawMark::Pass   ? "✓"
                             : mark == editing::DrawMark::Fail ? "✗"
                                                               : QString();
        item->setText(1, text);
        item->setForeground(1, mark == editing::DrawMark::Pass ? QColor(0, 140, 0)
                                                               : QColor(200, 0, 0));
        item->setTextAlignment(1, Qt::AlignCenter);
        // The mark is kept on column 0 under kDrawMarkRole as well, and cleared when there is
        // none, so it can be read off the item without column 1.
        item->setData(0, kDrawMarkRole, text.isEmpty() ? QVariant() : QVariant(text));
    }
    rows_->header()->resizeSection(1, marked ? kDrawMarkWidth : 0);
    // 19 pixels a row, at most 263: the rest scrolls.
    const int height = std::min(kListRowHeight * static_cast<int>(rows.size()), kListMaxHeight);
    rows_->resize(kListWidth + extraWidth_, height);
    // An empty list has height 0 and is hidden, leaving only the header.
    rows_->setVisible(height > 0);
    rows_->setEnabled(shown.editable);
    notice_->setText(QString::fromStdString(shown.notice));
    notice_->setVisible(!shown.notice.empty());
}

QWidget* ConditionListView::rows() const {
    return rows_;
}

// Each piece grows by extra from its base width: the view from 223, the header from 222, the list
// from 221, the notice from 215; the caption moves by half of it.
void ConditionListView::setExtraWidth(int extra) {
    extraWidth_ = extra;
    resize(kListWidth + 2 + extra, height());
    header_->resize(222 + extra, header_->height());
    caption_->move(51 + extra / 2, caption_->y()); // stays centred over the list
    rows_->resize(kListWidth + extra, rows_->height());
    notice_->resize(kListWidth - 6 + extra, notice_->height());
}

bool ConditionListView::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the list are handled here; everything else goes to QWidget's filter.
    if (watched != rows_ || event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    QTreeWidgetItem* item = rows_->currentItem();
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool alt = static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier;
    if (item == nullptr) {
        // With no current item no key is consumed and the tree handles it as usual.
        return false;
    }
    const int row = rows_->indexOfTopLevelItem(item);
    // Alt+Up on the first row or Alt+Down on the last emits nothing but still consumes the key, so
    // the tree does not move the current item either.
    if (alt && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const int to = key == Qt::Key_Up ? row - 1 : row + 1;
        if (to >= 0 && to < rows_->topLevelItemCount()) {
            emit rowMoveAsked(row, to);
            rows_->setCurrentItem(rows_->topLevelItem(to)); // the row keeps the keyboard
        }
        return true;
    }
    // Other keys go on to the tree, so plain arrows still move the selection.
    if (key != Qt::Key_Delete && key != Qt::Key_Space) {
        return false;
    }
    if (key == Qt::Key_Delete) {
        emit rowRemovalAsked(rows_->indexOfTopLevelItem(item));
    } else {
        // Through the check box, as a click on it goes.
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    // Delete and Space are consumed so the tree does not act on them too.
    return true;
}

// Runs for any item change while signals are not blocked; render blocks them, so this follows only
// the player's check box, by click or Space.
void ConditionListView::itemChanged(QTreeWidgetItem* item) {
    const int row = rows_->indexOfTopLevelItem(item);
    const bool retain = item->checkState(0) == Qt::Checked;
    {
        // Setting the icon is itself an item change; blocking keeps this handler from running a
        // second time.
        const QSignalBlocker quiet(rows_);
        item->setIcon(0, rowMark(retain));
    }
    // The mark is switched at once, before the editor's render confirms the new state.
    emit retainToggled(row, retain);
}

} // namespace zorvane::ui
