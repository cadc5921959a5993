#pragma once

#include <QString>

namespace platform {

// Outcome of an operation that can fail for reasons the user must be told about.
class [[nodiscard]] Status {
public:
    static Status Ok() { return Status(); }
    static Status Error(QString message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    Status() = default;
    explicit Status(QString message) : message_(std::move(message)), failed_(true) {}

    QString message_;
    bool failed_ = false;
};

} // namespace platform
