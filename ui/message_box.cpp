#include "ui/message_box.h"

#include <QMessageBox>

namespace zorvane::ui {

namespace {
ScriptedMessages* scripted = nullptr;
} // namespace

void showWarning(QWidget* parent, const QString& title, const QString& text) {
    if (scripted != nullptr) {
        scripted->shown << text;
        return;
    }
    QMessageBox::warning(parent, title, text);
}

ScriptedMessages::ScriptedMessages() {
    Q_ASSERT(scripted == nullptr);
    scripted = this;
}

ScriptedMessages::~ScriptedMessages() {
    scripted = nullptr;
}

} // namespace zorvane::ui
