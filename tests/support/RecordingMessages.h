#pragma once

#include "platform/forms/MessageHelper.h"

#include <QStringList>

namespace testing_support {

// Records every message a window shows and answers its questions as told.
class RecordingMessages : public platform::forms::MessageHelper {
public:
    void Error(const QString& text, const QString& = {}, QWidget* = nullptr) override { errors << text; }
    void Info(const QString& text, const QString& = {}, QWidget* = nullptr) override { infos << text; }
    bool Confirm(const QString& question, const QString& = {}, QWidget* = nullptr) override {
        questions << question;
        return answer;
    }

    QStringList errors, infos, questions;
    bool answer = false;
};

} // namespace testing_support
