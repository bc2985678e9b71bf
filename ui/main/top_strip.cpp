/*
 * Builds a fixed row of controls at window position kPlace: the merge button, two tolerance spin
 * boxes and the union check box. It keeps no settings of its own. Each user change becomes an
 * editing action sent through dispatch_, and render() copies a Snapshot back into the controls
 * under signal blockers, so drawing never sends an action. Child positions are written in window
 * coordinates minus kPlace's left edge.
 */
#include "ui/main/top_strip.h"

#include "ui/main/placed_controls.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QSpinBox>

namespace zorvane::ui {

namespace {

// It ends before the star box at its right (the panel's), which must take its own clicks.
const QRect kPlace{301, 0, 253, 31};
// This is the union box caption colour while the box is disabled, applied by the style sheet in
// render.
const QColor kDisabledCaptionColour{128, 128, 128};

QSpinBox* toleranceBox(QWidget* parent, const char* name, QRect place) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setGeometry(place);
    // The range stays 0..0 until render sets the maximum from the snapshot.
    box->setRange(0, 0);
    // Unlike the selector labels, these also take focus from a click, so their number can be
    // typed.
    box->setFocusPolicy(Qt::StrongFocus);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    box->setAlignment(Qt::AlignCenter);
    return box;
}

} // namespace

TopStrip::TopStrip(QWidget* parent, EditDispatch dispatch)
    : QWidget(parent), dispatch_(std::move(dispatch)) {
    setObjectName("顶部设置");
    setGeometry(kPlace);
    const int left = kPlace.x();
    auto* separator = new QFrame(this);
    separator->setObjectName("外形框1");
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Plain);
    separator->setStyleSheet("color: rgb(160, 160, 160);");
    // 301 - left is 0, so the separator is the strip's left edge.
    separator->setGeometry(301 - left, 1, 1, 31);

    mergeButton_ = placedButton(this, "按钮1", "合并工具", {306 - left, 2, 63, 27});
    unionBox_ = placedCheckBox(this, "选择框_并集算号", "并集出号", {481 - left, 8, 68, 16});
    placedCaption(this, "标签_容错", "容错", {373 - left, 8, 26, 16});
    toleranceLow_ = toleranceBox(this, "数字框_容错下限", {400 - left, 6, 30, 20});
    placedCaption(this, "标签_容错至", "至", {433 - left, 8, 13, 16});
    toleranceHigh_ = toleranceBox(this, "数字框_容错上限", {447 - left, 6, 30, 20});
    toleranceLow_->setToolTip("容错下限：保留不符合的条件数不少于此数的号码");
    toleranceHigh_->setToolTip("容错上限：保留不符合的条件数不多于此数的号码；0 为不容错");
    toleranceLow_->setAccessibleName("容错下限");
    toleranceHigh_->setAccessibleName("容错上限（至）");

    connect(mergeButton_, &QPushButton::clicked, this, &TopStrip::mergeToolAsked);
    connect(unionBox_, &QCheckBox::clicked, this, [this](bool checked) {
        dispatch_(editing::SetUnion{checked});
        // clicked comes only from the user; toggled lets the window move the focus away
        // afterwards.
        emit toggled(unionBox_);
    });
    // valueChanged fires on every step and typed digit, so each intermediate value is dispatched.
    connect(toleranceLow_, &QSpinBox::valueChanged, this,
            [this](int low) { dispatch_(editing::SetToleranceLow{low}); });
    connect(toleranceHigh_, &QSpinBox::valueChanged, this,
            [this](int high) { dispatch_(editing::SetToleranceHigh{high}); });
}

void TopStrip::render(const editing::Snapshot& shown) {
    const QSignalBlocker quietUnion(unionBox_);
    const QSignalBlocker quietLow(toleranceLow_);
    const QSignalBlocker quietHigh(toleranceHigh_);
    unionBox_->setChecked(shown.unionOfRetained.checked);
    unionBox_->setEnabled(shown.unionOfRetained.enabled);
    const QColor colour = shown.unionOfRetained.enabled ? QColor(0, 0, 0) : kDisabledCaptionColour;
    unionBox_->setStyleSheet(QString("QCheckBox { color: %1; }").arg(colour.name()));
    for (QSpinBox* box : {toleranceLow_, toleranceHigh_}) {
        // The maximums are set before the values: with an old maximum of 0, setValue(3) would be
        // clamped to 0.
        box->setMaximum(shown.toleranceMax);
        box->setEnabled(shown.toleranceEnabled);
    }
    toleranceLow_->setValue(shown.toleranceLow);
    toleranceHigh_->setValue(shown.toleranceHigh);
}

QList<QWidget*> TopStrip::tabChain() const {
    return {mergeButton_, toleranceLow_, toleranceHigh_, unionBox_};
}

} // namespace zorvane::ui
