#pragma once
// What the windows get back from work that may fail (a run on a worker thread, a file read):
// the value, or why there is none, in the user's words.

#include <QString>

#include <optional>

namespace zorvane::ui {

template <class T> struct Outcome {
    std::optional<T> value;
    QString failure; // empty when there is a value

    static Outcome failed(QString why) { return {std::nullopt, std::move(why)}; }
};

} // namespace zorvane::ui
