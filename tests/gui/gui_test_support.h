#pragma once
// Helpers shared by the window tests: find a control by its object name, click it.

#include <QTest>
#include <QWidget>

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

} // namespace zorvane::test
