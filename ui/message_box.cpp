/*
 * Shows warnings and questions as modal boxes, or, while a ScriptedMessages object lives, notes
 * each text in its shown list and answers at once with no box. The constructor sets the file's
 * single scripted pointer and the destructor clears it, so every call made between the two takes
 * the scripted path.
 */
#include "ui/message_box.h"

#include <QMessageBox>
#include <QPushButton>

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

int askChoice(QWidget* parent, const QString& title, const QString& text,
              const QStringList& choices, int preferred) {
    if (scripted != nullptr) {
        scripted->shown << text;
        // With no scripted answer left, the last choice's index is returned, the same index a box
        // closed without a click gives.
        return scripted->answers.isEmpty() ? static_cast<int>(choices.size()) - 1
                                           : scripted->answers.takeFirst();
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (qsizetype i = 0; i < choices.size(); ++i) {
        const bool last = i + 1 == choices.size();
        buttons << box.addButton(choices[i],
                                 last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    }
    // A preferred index outside the buttons falls back to the first button.
    box.setDefaultButton(static_cast<QPushButton*>(buttons.value(preferred, buttons.constFirst())));
    box.setEscapeButton(buttons.constLast());
    box.exec();
    const auto chosen = buttons.indexOf(box.clickedButton());
    // indexOf gives -1 when no listed button was clicked, and that case counts as the last choice.
    return chosen >= 0 ? static_cast<int>(chosen) : static_cast<int>(choices.size()) - 1;
}

ScriptedMessages::ScriptedMessages() {
    Q_ASSERT(scripted == nullptr);
    scripted = this;
}

ScriptedMessages::~ScriptedMessages() {
    scripted = nullptr;
}

} // namespace zorvane::ui
