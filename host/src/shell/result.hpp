#pragma once
// Errors at the boundary: a small error kind plus a message. Queries that
// can fail return std::optional; operations return Status or Result<T>.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace tallyra {

enum class ErrorCode {
    invalid_argument, // the caller passed a value the operation does not take
    not_granted,      // the page asked for an operation outside its granted list
    unknown,          // no operation or command of that name
    failed,           // the platform could not do it
};

struct Error {
    ErrorCode code;
    std::string message;
};

template <class T> class Result {
public:
    Result(T value) : state_(std::move(value)) {}     // NOLINT(google-explicit-constructor)
    Result(Error error) : state_(std::move(error)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
    [[nodiscard]] const T& value() const { return std::get<T>(state_); }
    [[nodiscard]] T& value() { return std::get<T>(state_); }
    [[nodiscard]] const Error& error() const { return std::get<Error>(state_); }

private:
    std::variant<T, Error> state_;
};

class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool ok() const { return !error_.has_value(); }
    [[nodiscard]] const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

} // namespace tallyra
