#pragma once

#include <QString>

class QWidget;

namespace platform::forms {

// User-facing errors, notes and yes/no questions. Code that asks takes a MessageHelper& so that
// tests can answer in place of the user; Default() shows modal message boxes.
class MessageHelper {
public:
    virtual ~MessageHelper() = default;

    virtual void Error(const QString& text, const QString& caption = {}, QWidget* owner = nullptr) = 0;
    virtual void Info(const QString& text, const QString& caption = {}, QWidget* owner = nullptr) = 0;
    // True for yes.
    [[nodiscard]] virtual bool Confirm(const QString& question, const QString& caption = {},
                                       QWidget* owner = nullptr) = 0;

    static MessageHelper& Default();
};

} // namespace platform::forms
