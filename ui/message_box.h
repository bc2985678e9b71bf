#pragma once
// The program's message boxes: a warning with the warning icon and one 确定 button, shown
// modally. Tests that lead to a box script its answer beforehand with ScriptedMessages, so that
// nothing waits for a click no test can give.

#include <QString>
#include <QStringList>

class QWidget;

namespace zorvane::ui {

// Shows `text` in a warning box titled `title` and returns when it has been answered.
void showWarning(QWidget* parent, const QString& title, const QString& text);

// While one of these lives, boxes are not shown: each is noted in `shown` and answered with
// 确定 at once. One at a time.
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    QStringList shown;
};

} // namespace zorvane::ui
