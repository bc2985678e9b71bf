#pragma once
// The program's message boxes: a warning with the warning icon and one 确定 button, or a question
// with a choice of buttons, shown modally. Tests that lead to a box script its answer beforehand
// with ScriptedMessages, so that nothing waits for a click no test can give.

#include <QString>
#include <QStringList>

class QWidget;

namespace zorvane::ui {

// Shows `text` in a warning box titled `title` and returns when it has been answered.
void showWarning(QWidget* parent, const QString& title, const QString& text);

// Asks `text` with one button per choice (the last one is Escape's, `preferred` Return's) and
// returns the index of the button clicked.
int askChoice(QWidget* parent, const QString& title, const QString& text,
              const QStringList& choices, int preferred = 0);

// While one of these lives, boxes are not shown: each is noted in `shown` and answered at once,
// a warning with 确定 and a question with the next of `answers` (the last choice, cancelling,
// when none is left). One at a time.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    QStringList shown;
    QList<int> answers;
};

} // namespace zorvane::ui
