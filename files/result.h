#pragma once
// The one shape of "a value, or why there is none" in the core: a read, a write, a scheme or a
// history either gives its value or a Failure that says why, in the user's words.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zorvane::files {

struct Failure {
    // The errno value of a failed file operation; 0 when the contents were refused (a damaged
    // scheme, a bad history line), not the file.
    int code = 0;
    std::string reason; // in the user's words
    // The size of a file refused as too large, when its size is known; -1 otherwise.
    std::int64_t size = -1;
};

template <class T> class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : failure_(std::move(failure)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // Why there is no value; empty when ok().
    const Failure& failure() const { return failure_; }
    const std::string& reason() const { return failure_.reason; }
    int error() const { return failure_.code; }

private:
    std::optional<T> value_;
    Failure failure_;
};

// An operation that gives nothing but success or its failure.
template <> class Result<void> {
public:
    Result() = default;
    Result(Failure failure) : failed_(true), failure_(std::move(failure)) {}

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const Failure& failure() const { return failure_; }
    const std::string& reason() const { return failure_.reason; }
    int error() const { return failure_.code; }

private:
    bool failed_ = false;
    Failure failure_;
};

} // namespace zorvane::files
