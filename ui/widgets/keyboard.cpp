#include "ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zorvane::ui {

namespace {

// Sees the Return and Enter keys that the focused control left unhandled on their way up to
// the window.
class EnterPressesButton : public QObject {
public:
    explicit EnterPressesButton(QWidget* window) : QObject(window), window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (button == nullptr || button->isCheckable() || button->window() != window_ ||
            !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }

private:
    QWidget* window_;
};

} // namespace

void pressFocusedButtonOnEnter(QWidget* window) {
    window->installEventFilter(new EnterPressesButton(window));
}

void setTabChain(const QList<QWidget*>& chain) {
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

} // namespace zorvane::ui
