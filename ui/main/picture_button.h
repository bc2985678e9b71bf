#pragma once
// The small picture buttons beside each value row: clear ("清除", a cross) and invert ("反选",
// two arrows chasing each other round a circle). Each has an idle, a hover and a pressed picture,
// drawn once at start-up.

#include <QAbstractButton>
#include <QPixmap>

namespace zorvane::ui {

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Picture { Clear, Invert };
    enum class State { Idle, Hover, Pressed };

    PictureButton(Picture picture, int tag, QWidget* parent);

    int tag() const { return tag_; }
    State state() const;
    static QPixmap drawPicture(Picture picture, State state, QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int tag_;
    QPixmap idle_;
    QPixmap hover_;
    QPixmap pressed_;
};

} // namespace zorvane::ui
