#pragma once
// A selector label on the window: a label used as a toggle button. It draws one SelectorLabel
// of the panel model (caption, raised or sunken border, background) and reports clicks with its
// 1-based tag; it holds no state of its own beyond what it was last told to draw. Tab reaches it,
// and Space, Return or Enter click it.

#include "panel/panel_model.h"

#include <QColor>
#include <QWidget>

namespace zorvane::ui {

class SelectorLabelView : public QWidget {
    Q_OBJECT
public:
    SelectorLabelView(int tag, QWidget* parent);

    int tag() const { return tag_; }
    QString caption() const { return caption_; }
    QString share() const { return share_; }
    bool isSelected() const { return selected_; }
    QColor background() const;

    // Draws `label`; `selectedColour` fills a selected label, `otherColour` an unselected one
    // (an invalid colour means the window's default ground).
    void render(const SelectorLabel& label, const QColor& selectedColour,
                const QColor& otherColour = QColor());

signals:
    void clicked(int tag);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int tag_;
    QString caption_;
    QString share_;
    bool selected_ = false;
    bool pressed_ = false;
    QColor selectedColour_;
    QColor otherColour_;
};

} // namespace zorvane::ui
