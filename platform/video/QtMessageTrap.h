#pragma once

#include <QString>
#include <QtGlobal>

namespace platform::video {

// While one lives on a thread, the toolkit's messages from that thread (a decoder's complaints
// about a broken picture) are kept here instead of being printed; fatal ones still go out.
// Other threads' messages are untouched. Traps nest; the innermost keeps the messages.
class QtMessageTrap {
public:
    QtMessageTrap();
    ~QtMessageTrap();
    QtMessageTrap(const QtMessageTrap&) = delete;
    QtMessageTrap& operator=(const QtMessageTrap&) = delete;

    [[nodiscard]] int Count() const { return count_; }
    [[nodiscard]] QString LastMessage() const { return last_; }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageTrap* outer_;
    QString last_;
    int count_ = 0;
};

} // namespace platform::video
