#pragma once
// Helpers shared by the window tests: find a control by its object name, click it, and kinds
// whose every row reads as a list the test chose.

#include "engine/condition_reader.h"
#include "engine/number_list.h"

#include <QTest>
#include <QTreeWidget>
#include <QWidget>

#include <chrono>
#include <string>
#include <thread>

namespace zorvane::test {

template <class T> T* child(QWidget& window, const QString& name) {
    T* found = window.findChild<T*>(name);
    if (found == nullptr) {
        qFatal("no control named %s", qPrintable(name));
    }
    return found;
}

inline void click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A user's double-click on a row's text (0-based): press, release, then the second press and
// release.
inline void doubleClickRow(QTreeWidget* list, int row) {
    const QPoint onText = list->visualItemRect(list->topLevelItem(row)).center() + QPoint(40, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, onText);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, onText);
}

// Reads every row, whatever its kind, as the same list (after an optional pause, to catch the
// window while a run is under way).
class FixedListKinds final : public ConditionReader {
public:
    explicit FixedListKinds(std::string list, std::chrono::milliseconds pause = {})
        : list_(std::move(list)), pause_(pause) {}

    ReadCondition read(const ConditionRecord&, int stars) const override {
        return {[list = list_, pause = pause_, stars] {
                    std::this_thread::sleep_for(pause);
                    return starSetOfList(list, stars);
                },
                {}};
    }

private:
    std::string list_;
    std::chrono::milliseconds pause_;
};

} // namespace zorvane::test
