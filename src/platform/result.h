#pragma once
// Errors as values: the core never shows a message, it hands the text the
// user should see to its caller.
#include <QString>
#include <optional>
#include <utility>

namespace plk {

struct Error {
    QString Message;
};

// Success, or an error with its message.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error e) : error_(std::move(e)) {} // NOLINT
    static Status Ok() { return Status(); }

    bool ok() const { return !error_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const {
        static const QString none;
        return error_ ? error_->Message : none;
    }

private:
    std::optional<Error> error_;
};

// A value, or an error with its message.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {} // NOLINT
    Result(Error e) : error_(std::move(e)) {}     // NOLINT

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    const T& operator*() const { return *value_; }
    T& operator*() { return *value_; }
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const QString& message() const {
        static const QString none;
        return error_ ? error_->Message : none;
    }
    Status status() const { return ok() ? Status() : Status(*error_); }

private:
    std::optional<T> value_;
    std::optional<Error> error_;
};

} // namespace plk
