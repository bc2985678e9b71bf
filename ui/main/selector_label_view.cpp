/*
 * Draws one selector label as a flat toggle: a filled background, a one-pixel raised or sunken
 * shade, a centred caption or a caption over a smaller share line, and a dotted frame while it has
 * focus. render() copies a SelectorLabel into the cached fields and schedules a repaint only when
 * something drawn has changed, and paintEvent reads only those fields and the enabled state. The
 * mouse and key handlers turn a left click released inside the label, or Space, Return or Enter,
 * into clicked(tag).
 */
#include "ui/main/selector_label_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace zorvane::ui {

SelectorLabelView::SelectorLabelView(int tag, QWidget* parent) : QWidget(parent), tag_(tag) {
    // paintEvent fills the whole rectangle itself, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus); // a click leaves no focus mark; Tab does
    hide();                       // created hidden; the model decides what is shown
}

QColor SelectorLabelView::background() const {
    const QColor& colour = selected_ ? selectedColour_ : otherColour_;
    // A selected label falls back to the window colour when selectedColour_ is invalid, and an
    // unselected one does the same when otherColour_ is, as with the default QColor() that render
    // takes.
    return colour.isValid() ? colour : palette().color(QPalette::Window);
}

void SelectorLabelView::render(const SelectorLabel& label, const QColor& selectedColour,
                               const QColor& otherColour) {
    const QString caption = QString::fromStdString(label.caption);
    const QString share = QString::fromStdString(label.share);
    // A repaint is scheduled only when a drawn field differs, so calling render on every model
    // refresh queues nothing for labels that stayed the same.
    if (caption != caption_ || share != share_ || label.selected != selected_ ||
        selectedColour != selectedColour_ || otherColour != otherColour_) {
        caption_ = caption;
        share_ = share;
        selected_ = label.selected;
        selectedColour_ = selectedColour;
        otherColour_ = otherColour;
        // Spaces are dropped from the caption for screen readers, and the share follows after one
        // space: caption "A B" with share "3" gives "AB 3".
        setAccessibleName(share_.isEmpty() ? QString(caption_).remove(' ')
                                           : QString(caption_).remove(' ') + ' ' + share_);
        setAccessibleDescription(selected_ ? "已选" : "未选");
        update();
    }
    // These are applied on every call, outside the change test; Qt itself repaints a widget whose
    // enabled state changes, and that repaint picks the grey text pen below.
    setEnabled(label.enabled);
    setVisible(label.shown);
}

void SelectorLabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, background());
    // Raised when unselected, shallow-sunken when selected: a one-pixel shade either way.
    const QColor light(255, 255, 255);
    const QColor dark(120, 120, 120);
    QPalette shades = palette();
    shades.setColor(QPalette::Light, light);
    shades.setColor(QPalette::Dark, dark);
    shades.setColor(QPalette::Mid, dark);
    // The copied palette forces white highlights and grey shadows whatever the style, and the
    // sunken argument is selected_, so a selected label looks pressed.
    qDrawShadePanel(&painter, area, shades, selected_, 1);
    painter.setPen(isEnabled() ? QColor(0, 0, 0) : QColor(150, 150, 150));
    if (share_.isEmpty()) {
        painter.drawText(area.adjusted(1, 1, -1, -1), Qt::AlignCenter, caption_);
    } else {
        // Caption above, its share below in a smaller type: both fit a label's height.
        const QRect inner = area.adjusted(1, 1, -1, -1);
        // The caption takes the top 55% of the inner rectangle. For a 25-pixel label the inner
        // height is 23, so middle = 1 + 23*11/20 = 13: the caption gets 12 rows and the share gets
        // rows 13 to 23.
        const int middle = inner.top() + inner.height() * 11 / 20;
        painter.drawText(QRect(inner.left(), inner.top(), inner.width(), middle - inner.top()),
                         Qt::AlignHCenter | Qt::AlignBottom, caption_);
        // Narrow labels shrink the share's type until it fits.
        QFont small = font();
        // Sizes 8, 7 and 6 are tried in turn, and if none fits, 6 stays set.
        for (int size = 8; size >= 6; --size) {
            small.setPixelSize(size);
            if (QFontMetrics(small).horizontalAdvance(share_) <= inner.width()) {
                break;
            }
        }
        painter.setFont(small);
        painter.drawText(QRect(inner.left(), middle, inner.width(), inner.bottom() - middle + 1),
                         Qt::AlignHCenter | Qt::AlignTop, share_);
        painter.setFont(font());
    }
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The dotted frame sits two pixels inside the edge, clear of the one-pixel shade. Its
        // right and bottom come in one pixel more because a drawn outline reaches one pixel past
        // the rectangle's width and height.
        painter.drawRect(area.adjusted(2, 2, -3, -3));
    }
}

void SelectorLabelView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit clicked(tag_);
        break;
    default:
        // Other keys go to QWidget, which lets them pass on to the parent.
        QWidget::keyPressEvent(event);
    }
}

void SelectorLabelView::mousePressEvent(QMouseEvent* event) {
    // Only a left press arms a click; a press of any other button disarms it.
    pressed_ = event->button() == Qt::LeftButton;
}

void SelectorLabelView::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a left press followed by a left release inside the label. Releasing after
    // dragging off the label emits nothing, and pressed_ is reset either way.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit clicked(tag_);
    }
}

} // namespace zorvane::ui
