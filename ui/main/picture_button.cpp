/*
 * Draws small square picture buttons, either a cross or two circling arrows, into three pixmaps
 * when the button is built, one for each visual state. On each paint event it shows whichever
 * pixmap state() picks. drawPicture renders the rounded ground and the ink for one picture and
 * state, and drawArrow adds one arc with a triangular head. The pixmaps never change after
 * construction, so enter and leave events only ask for a repaint.
 */
#include "ui/main/picture_button.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace zorvane::ui {

namespace {

const QColor kGround(214, 232, 250);
const QColor kGroundPressed(188, 214, 242);
const QColor kEdge(150, 180, 212);
const QColor kIdleInk(128, 128, 128);
const QColor kCrossInk(214, 40, 40);
const QColor kArrowOne(238, 140, 20);
const QColor kArrowTwo(204, 40, 170);

void drawArrow(QPainter& p, QPointF centre, double radius, double fromDeg, double spanDeg,
               const QColor& ink, double width) {
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPen pen(ink, width, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // QPainter::drawArc takes angles in sixteenths of a degree, counter-clockwise from three
    // o'clock, so a 130-degree span is passed as 2080.
    p.drawArc(circle, static_cast<int>(fromDeg * 16), static_cast<int>(spanDeg * 16));
    // Arrow head at the arc's end, pointing along the direction of travel (counter-clockwise).
    const double end = (fromDeg + spanDeg) * std::numbers::pi / 180.0;
    // Screen y grows downward, so the sine term is subtracted: at an end angle of 90 degrees the
    // tip sits one radius straight above the centre and `along` is (-1, 0), pointing left.
    const QPointF tip(centre.x() + radius * std::cos(end), centre.y() - radius * std::sin(end));
    const QPointF along(-std::sin(end), -std::cos(end)); // tangent, screen coordinates
    const QPointF out(std::cos(end), -std::sin(end));    // away from the centre
    // For the 18-pixel invert picture the radius is 5.04, so the head is 3.78 long and its base
    // reaches 2.268 to each side of the arc's line.
    const double head = radius * 0.75;
    QPolygonF triangle;
    triangle << tip + along * head << tip + out * (head * 0.6) << tip - out * (head * 0.6);
    // The head is filled only, with the arc's own ink as brush.
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(triangle);
}

} // namespace

PictureButton::PictureButton(Picture picture, int tag, QWidget* parent)
    : QAbstractButton(parent), tag_(tag) {
    // The size is fixed, so the prebuilt pixmaps always match the widget exactly.
    const QSize size = picture == Picture::Clear ? QSize(20, 20) : QSize(18, 18);
    setFixedSize(size);
    idle_ = drawPicture(picture, State::Idle, size);
    hover_ = drawPicture(picture, State::Hover, size);
    pressed_ = drawPicture(picture, State::Pressed, size);
    setToolTip(picture == Picture::Clear ? "清除" : "反选");
    // The row tag is part of the accessible name, so each row's button reads differently.
    setAccessibleName(QString(picture == Picture::Clear ? "清除第%1行" : "反选第%1行").arg(tag));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus); // Tab reaches it, Space clicks it; a click leaves no mark
    setAttribute(Qt::WA_Hover);
    hide();
}

PictureButton::State PictureButton::state() const {
    // Pressed is checked first, and keyboard focus counts as hover, so a button reached by Tab is
    // lit like one under the pointer.
    if (isDown()) {
        return State::Pressed;
    }
    return underMouse() || hasFocus() ? State::Hover : State::Idle;
}

QPixmap PictureButton::drawPicture(Picture picture, State state, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel edge pen on whole pixels inside the pixmap instead
    // of clipping it at the border.
    const QRectF ground = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(kEdge);
    p.setBrush(state == State::Pressed ? kGroundPressed : kGround);
    p.drawRoundedRect(ground, 3, 3);
    const bool lit = state != State::Idle;
    // In the pressed picture the ink moves half a pixel down and to the right.
    const QPointF centre =
        ground.center() + (state == State::Pressed ? QPointF(0.5, 0.5) : QPointF(0, 0));
    const double w = size.width();
    if (picture == Picture::Clear) {
        // On the 20-pixel clear picture each arm is 4.8, so each stroke spans 9.6 pixels across
        // the centre.
        const double arm = w * 0.24;
        p.setPen(QPen(lit ? kCrossInk : kIdleInk, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        p.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
    } else {
        const double radius = w * 0.28;
        // The arcs start 180 degrees apart and each spans 130 degrees, which leaves two 50-degree
        // gaps between them.
        drawArrow(p, centre, radius, 20, 130, lit ? kArrowOne : kIdleInk, 1.8);
        drawArrow(p, centre, radius, 200, 130, lit ? kArrowTwo : kIdleInk, 1.8);
    }
    return pixmap;
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    switch (state()) {
    case State::Pressed:
        p.drawPixmap(0, 0, pressed_);
        break;
    case State::Hover:
        p.drawPixmap(0, 0, hover_);
        break;
    case State::Idle:
        p.drawPixmap(0, 0, idle_);
        break;
    }
}

// update() makes paintEvent run again and pick the picture for the new underMouse() value.
void PictureButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void PictureButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace zorvane::ui
