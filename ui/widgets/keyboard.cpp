#include "ui/widgets/keyboard.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace zorvane::ui {

namespace {

// A line edit's Return is its own (开奖核对's draw checks on it), though Qt passes the key on;
// the text part of a spin box is no such edit.
bool endsOwnEntry(const QWidget* focused) {
    return qobject_cast<const QLineEdit*>(focused) != nullptr &&
           qobject_cast<const QAbstractSpinBox*>(focused->parentWidget()) == nullptr;
}

// Sees the Return and Enter keys that the focused control left unhandled on their way up to
// the window.
class EnterPressesButton : public QObject {
public:
    EnterPressesButton(QWidget* window, QAbstractButton* defaultButton)
        : QObject(window), window_(window), defaultButton_(defaultButton) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) {
            return false;
        }
        QWidget* focused = QApplication::focusWidget();
        if (focused != nullptr && focused->window() != window_) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(focused);
        if (button != nullptr && !button->isCheckable()) {
            if (!button->isEnabled()) {
                return defaultButton_ != nullptr; // a focused button never hands on to the default
            }
            button->click();
            return true;
        }
        if (defaultButton_ == nullptr || endsOwnEntry(focused)) {
            return false;
        }
        if (defaultButton_->isEnabled() && defaultButton_->isVisible()) {
            defaultButton_->click();
        }
        return true;
    }

private:
    QWidget* window_;
    QPointer<QAbstractButton> defaultButton_;
};

} // namespace

void pressFocusedButtonOnEnter(QWidget* window, QAbstractButton* defaultButton) {
    window->installEventFilter(new EnterPressesButton(window, defaultButton));
}

void setTabChain(const QList<QWidget*>& chain) {
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

} // namespace zorvane::ui
