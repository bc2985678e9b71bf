/*
 * Builds the selector panel's controls once, sized by the model's kind count, and afterwards only
 * mirrors the model: refresh() reads panel_ and sets the geometry, visibility, text and selection
 * of every part without changing it. User input never edits panel_ directly. Each click, star pick
 * or weight toggle becomes an editing action passed to dispatch_, and the window is expected to
 * call refresh() afterwards. Controls sit in fixed slots indexed by their 1-based tags, and the
 * same tag goes back inside each action. extraWidth_ is shared by setExtraWidth and refresh, so
 * both place the areas at the same left edge.
 */
#include "ui/main/selector_panel_view.h"

#include "engine/number_list.h"
#include "ui/main/picture_button.h"
#include "ui/main/placed_controls.h"
#include "ui/main/selector_label_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>

#include <algorithm>
#include <utility>

namespace zorvane::ui {

namespace {

// This is the left edge and width of the position, value and option areas in the parent's
// coordinates before any extra width; buildAreas and refresh both start from it.
constexpr int kAreaLeft = 301;
constexpr int kAreaWidth = 359;

} // namespace

SelectorPanelView::SelectorPanelView(const PanelModel& panel, EditDispatch dispatch,
                                     QWidget* parent)
    : QWidget(parent), panel_(panel), dispatch_(std::move(dispatch)) {
    setGeometry(parent->rect());
    buildAreas();
    buildLabels();
    // currentIndexChanged fires on any change of the current item, including one made by
    // chooseStars. activated fires only on a user pick, even of the same item, and here it is used
    // just to drop the focus.
    connect(starBox_, &QComboBox::currentIndexChanged, this, &SelectorPanelView::starItemChosen);
    connect(starBox_, &QComboBox::activated, this, [this] { takeFocusAwayFrom(starBox_); });
    // QCheckBox::clicked comes only from the user, so the setChecked call in refresh does not
    // dispatch back.
    connect(weightBox_, &QCheckBox::clicked, this, [this](bool checked) {
        dispatch_(editing::SetWeight{checked});
        takeFocusAwayFrom(weightBox_);
    });
}

QString SelectorPanelView::starCaption(int stars) {
    const std::string_view name = starCountName(stars);
    // A string_view need not end in a null, so its length is passed explicitly.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

void SelectorPanelView::buildAreas() {
    kindCaption_ = placedCaption(this, "透明标签2", "类 型", {232, 8, 64, 16}, Qt::AlignCenter);
    // The column scrolls when more kinds come than its room holds at the closest pitch.
    const int kinds = panel_.kindCount();
    kindScroll_ = new QScrollArea(this);
    kindScroll_->setObjectName("类型列");
    // The viewport is as tall as the column, up to kKindColumnRoom; a taller column then needs the
    // vertical scroll bar.
    kindScroll_->setGeometry(222, 31, 80, std::min(kindColumnHeight(kinds), kKindColumnRoom));
    kindScroll_->setFrameShape(QFrame::NoFrame);
    kindScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kindScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    kindScroll_->setFocusPolicy(Qt::NoFocus);
    // The column is made without a parent; setWidget places it inside the scroll area.
    kindColumn_ = placedPanel(nullptr, "高级选择夹4", {0, 0, 80, kindColumnHeight(kinds)});
    kindScroll_->setWidget(kindColumn_);

    starBox_ = new QComboBox(this);
    starBox_->setObjectName("组合框_星");
    starBox_->setGeometry(558, 3, 100, 27); // within the window's 660
    starBox_->setFocusPolicy(Qt::TabFocus);
    starBox_->setAccessibleName("星数");
    for (int stars = kMinStars; stars <= kMaxStars; ++stars) {
        // Each item's data is its star count, which findData and itemData look up, so nothing
        // depends on an item's position.
        starBox_->addItem(starCaption(stars), stars);
    }
    starBox_->setCurrentIndex(0);

    // Height 1 is only a placeholder: refresh sets every area's top and height from panel_.layout.
    positionRow_ = placedPanel(this, "高级选择夹5", {kAreaLeft, 31, kAreaWidth, 1});
    positionCaption_ = placedCaption(positionRow_, "透明标签3", "位置", {5, 7, 35, 24});
    positionCaption_->setFocusPolicy(Qt::ClickFocus);

    valueArea_ = placedPanel(this, "高级选择夹6", {kAreaLeft, 31, kAreaWidth, 150});
    hitFrame_ = new QFrame(valueArea_);
    hitFrame_->setObjectName("外形框_出");
    hitFrame_->setFrameShape(QFrame::Box);
    hitFrame_->setFrameShadow(QFrame::Plain);
    hitFrame_->setStyleSheet("QFrame#外形框_出 { border: 1px solid rgb(150, 150, 150); }");
    // The width is zero until refresh gives the frame the model's hitFrame width.
    hitFrame_->setGeometry(2, 37, 0, 28);
    placedCaption(hitFrame_, "标签_中出位置数", "中出位置数", {2, 5, 81, 18}, Qt::AlignCenter);
    weightBox_ = placedCheckBox(valueArea_, "选择框_计重", "计重", {255, 64, 48, 24});

    optionArea_ = placedPanel(this, "高级选择夹7", {kAreaLeft, 180, kAreaWidth, 99});
    optionCaption_ = placedCaption(optionArea_, "标签3", "选项", {5, 6, 35, 24});
    // Over the first row of options when a panel shows none, else under it (see refresh).
    optionNote_ = placedCaption(optionArea_, "标签_选项说明", "", {5, 6, kAreaWidth - 10, 24});
    optionNote_->setStyleSheet("QLabel { color: rgb(120, 120, 120); }");
    optionNote_->hide();
}

void SelectorPanelView::buildLabels() {
    auto place = [](SelectorLabelView* label, const QString& name, QRect rect) {
        label->setObjectName(name);
        label->setGeometry(rect);
    };
    // Every click goes to the editor, which has the window draw the whole panel again.
    auto forward = [this](auto action) {
        // `action` only carries a type. Each click builds a fresh action of that type from the
        // label's tag, so the ClickValue{} passed here becomes ClickValue{7} for value label 7.
        return [this, action](int tag) { dispatch_(decltype(action){tag}); };
    };
    for (int i = 1; i <= kRowLabels; ++i) {
        // Rows are 28 pixels apart, matching the value label rows. The row buttons sit at x 310
        // and 334, past the tenth value label's right edge at 51 + 225 + 25 = 301.
        const int y = 28 * (i - 1);
        QLabel* row = placedCaption(valueArea_, "", "", {6, 6 + y, 35, 24}, Qt::AlignCenter);
        row->setObjectName(numberedName("rowLabel", i));
        row->hide();
        rowLabels_[i - 1] = row;
        auto* clear = new PictureButton(PictureButton::Picture::Clear, i, valueArea_);
        clear->setObjectName(numberedName("clearButton", i));
        clear->move(334, 8 + y);
        clearRowButtons_[i - 1] = clear;
        auto* invert = new PictureButton(PictureButton::Picture::Invert, i, valueArea_);
        invert->setObjectName(numberedName("invertButton", i));
        invert->move(310, 8 + y);
        invertRowButtons_[i - 1] = invert;
        // QAbstractButton::clicked carries a checked flag, not a tag, so the captured row number
        // is passed instead.
        connect(clear, &QAbstractButton::clicked, this,
                [click = forward(editing::ClearValueRow{}), i] { click(i); });
        connect(invert, &QAbstractButton::clicked, this,
                [click = forward(editing::InvertValueRow{}), i] { click(i); });
    }
    for (int i = 1; i <= kValueLabels; ++i) {
        auto* label = new SelectorLabelView(i, valueArea_);
        place(label, numberedName("valueLabel", i),
              {51 + 25 * ((i - 1) % 10), 5 + 28 * ((i - 1) / 10), 25, 25});
        valueLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, forward(editing::ClickValue{}));
    }
    // Each label is pitch - 1 high, leaving one pixel between neighbours: with a pitch of 20, kind
    // 3 sits at y 43 and is 19 high.
    const int pitch = kindLabelPitch(panel_.kindCount());
    for (int i = 1; i <= panel_.kindCount(); ++i) {
        auto* label = new SelectorLabelView(i, kindColumn_);
        place(label, numberedName("kindLabel", i), {5, 3 + pitch * (i - 1), 70, pitch - 1});
        kindLabels_.push_back(label);
        connect(label, &SelectorLabelView::clicked, this, &SelectorPanelView::chooseKind);
    }
    for (int i = 1; i <= kPositionLabels; ++i) {
        auto* label = new SelectorLabelView(i, positionRow_);
        // Labels are 45 wide and 51 apart, so position 2 starts at x 101.
        place(label, numberedName("positionLabel", i), {50 + 51 * (i - 1), 6, 45, 23});
        positionLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, forward(editing::ClickPosition{}));
    }
    for (int i = 1; i <= kOptionLabels; ++i) {
        auto* label = new SelectorLabelView(i, optionArea_);
        place(label, numberedName("optionLabel", i),
              {50 + 70 * ((i - 1) % 4), 6 + 27 * ((i - 1) / 4), 68, 25});
        optionLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, forward(editing::ClickOption{}));
    }
    for (int i = 1; i <= kHitCountLabels; ++i) {
        auto* label = new SelectorLabelView(i, hitFrame_);
        // These run along the hit frame from x 90, 27 apart. Labels past the frame's model width
        // fall outside it, are clipped from view, and lose Tab focus in refresh.
        place(label, numberedName("hitCountLabel", i), {90 + 27 * (i - 1), 1, 25, 25});
        hitCountLabels_[i - 1] = label;
        connect(label, &SelectorLabelView::clicked, this, forward(editing::ClickHitCount{}));
    }
}

void SelectorPanelView::refresh() {
    const PanelLayout& layout = panel_.layout;
    // The width set by setExtraWidth is added here, so a refresh after it keeps the areas where
    // that method moved them.
    const int left = kAreaLeft + extraWidth_;
    positionRow_->setGeometry(left, layout.positionTop, kAreaWidth, layout.positionHeight);
    valueArea_->setGeometry(left, layout.valueTop, kAreaWidth, layout.valueHeight);
    optionArea_->setGeometry(left, layout.optionTop, kAreaWidth, layout.optionHeight);
    valueArea_->setVisible(panel_.valueAreaShown);
    optionArea_->setVisible(panel_.optionAreaShown);
    optionCaption_->setVisible(panel_.optionCaptionShown);
    optionNote_->setText(QString::fromStdString(panel_.note));
    optionNote_->setVisible(!panel_.note.empty());
    // A panel with options keeps its first row for them: the note goes under it.
    const bool options = std::any_of(panel_.optionLabels.begin(), panel_.optionLabels.end(),
                                     [](const SelectorLabel& o) { return o.shown; });
    // Over the option area's second row when any option is shown; otherwise the note spans the
    // first row from x 5.
    optionNote_->setGeometry(options ? QRect(50, 33, kAreaWidth - 55, 24)
                                     : QRect(5, 6, kAreaWidth - 10, 24));

    for (std::size_t i = 0; i < kindLabels_.size(); ++i) {
        // Kind labels get a colour for the unselected state too, so an unselected kind keeps its
        // own ground rather than the window's.
        kindLabels_[i]->render(panel_.kindLabels[i], kChosenKindColour, kOtherKindColour);
    }
    for (int i = 0; i < kRowLabels; ++i) {
        rowLabels_[i]->setText(QString::fromStdString(panel_.rowLabels[i].caption));
        rowLabels_[i]->setVisible(panel_.rowLabels[i].shown);
        clearRowButtons_[i]->setVisible(panel_.rowButtons[i].shown);
        invertRowButtons_[i]->setVisible(panel_.rowButtons[i].shown);
    }
    // Wider values take `span` slots each, so a row holds 10 / span of them.
    const int span = std::clamp(panel_.valueLabelSpan, 1, 10);
    for (int i = 0; i < kValueLabels; ++i) {
        const int column = i % 10;
        // With span 2, column 4 covers x 251 to 301 and column 5 covers 301 to 351. Column 6
        // starts at 351 and would run to 401, past the area's 359-pixel width, so the Tab pass
        // below takes its focus away.
        valueLabels_[i]->setGeometry(51 + 25 * span * column, 5 + 28 * (i / 10), 25 * span, 25);
        // No colour is given for the unselected state, so unselected value labels use the window
        // colour.
        valueLabels_[i]->render(panel_.valueLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kPositionLabels; ++i) {
        positionLabels_[i]->render(panel_.positionLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kOptionLabels; ++i) {
        optionLabels_[i]->render(panel_.optionLabels[i], kSelectionColour);
    }
    for (int i = 0; i < kHitCountLabels; ++i) {
        hitCountLabels_[i]->render(panel_.hitCountLabels[i], kSelectionColour);
    }
    hitFrame_->setGeometry(2, panel_.hitFrame.top, panel_.hitFrame.width, 28);
    // A frame of width 0 stays hidden even when the model marks it shown.
    hitFrame_->setVisible(panel_.hitFrame.shown && panel_.hitFrame.width > 0);
    weightBox_->setVisible(panel_.weightBoxShown);
    // setChecked does not emit clicked, so this dispatches nothing.
    weightBox_->setChecked(panel_.weightChecked);
    // Tab skips what a collapsed area or a narrow frame cuts off: it exists but cannot be seen.
    for (QWidget* control : tabChain()) {
        // A control counts as in view only when its whole rectangle lies inside its parent's, so a
        // partly cut one also loses Tab. The policy is set again on every refresh, so a control
        // gets Tab back once it fits again.
        const bool inView = control->parentWidget()->rect().contains(control->geometry());
        control->setFocusPolicy(inView ? Qt::TabFocus : Qt::NoFocus);
    }
    if (starBox_->currentData().toInt() != panel_.stars) {
        // The blocker keeps this sync from reaching starItemChosen and dispatching SetStars for a
        // count the model already holds.
        const QSignalBlocker quiet(starBox_);
        starBox_->setCurrentIndex(starBox_->findData(panel_.stars));
    }
}

void SelectorPanelView::chooseStars(int stars) {
    const int item = starBox_->findData(stars);
    // An unknown count is ignored. A known one that differs from the current item changes it, and
    // currentIndexChanged then dispatches SetStars.
    if (item >= 0) {
        starBox_->setCurrentIndex(item);
    }
}

void SelectorPanelView::chooseKind(int index) {
    dispatch_(editing::ClickKind{index});
}

void SelectorPanelView::setStarChoiceEnabled(bool enabled) {
    starBox_->setEnabled(enabled);
}

void SelectorPanelView::setExtraWidth(int extra) {
    // std::exchange stores the new width and returns the old one, so `by` is the change: going
    // from 0 to 40 moves everything 40 pixels right, and from 40 to 30 moves it 10 back.
    const int by = extra - std::exchange(extraWidth_, extra);
    setGeometry(parentWidget()->rect());
    // The kind column moves with its scroll area, and the three areas end up at the same left edge
    // that refresh computes from extraWidth_.
    for (QWidget* part : {static_cast<QWidget*>(kindCaption_), static_cast<QWidget*>(kindScroll_),
                          static_cast<QWidget*>(starBox_), positionRow_, valueArea_, optionArea_}) {
        part->move(part->x() + by, part->y());
    }
}

void SelectorPanelView::takeFocusAway() {
    positionCaption_->setFocus();
}

void SelectorPanelView::takeFocusAwayFrom(QWidget* control) {
    // These controls take focus only through Tab, so holding the focus after a click means the
    // keyboard brought it there, and then it stays.
    if (!control->hasFocus()) {
        takeFocusAway();
    }
}

QWidget* SelectorPanelView::starBox() const {
    return starBox_;
}

QList<QWidget*> SelectorPanelView::tabChain() const {
    QList<QWidget*> chain;
    auto addAll = [&chain](const auto& group) {
        for (QWidget* control : group) {
            chain.append(control);
        }
    };
    addAll(kindLabels_);
    addAll(positionLabels_);
    for (std::size_t row = 0; row < kRowLabels; ++row) {
        // Value labels are taken ten per row, each row followed by its invert and clear buttons;
        // the kValueLabels bound stops a row from reading past the last value label.
        for (std::size_t i = row * 10; i < row * 10 + 10 && i < kValueLabels; ++i) {
            chain.append(valueLabels_[i]);
        }
        chain.append(invertRowButtons_[row]);
        chain.append(clearRowButtons_[row]);
    }
    chain.append(weightBox_);
    addAll(hitCountLabels_);
    addAll(optionLabels_);
    return chain;
}

void SelectorPanelView::starItemChosen(int item) {
    takeFocusAwayFrom(starBox_);
    // itemData holds the star count set in buildAreas, not the item's index.
    dispatch_(editing::SetStars{starBox_->itemData(item).toInt()});
}

} // namespace zorvane::ui
