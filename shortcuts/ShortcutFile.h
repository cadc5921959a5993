#pragma once

#include "shortcuts/ShortcutRecord.h"

#include <QByteArray>
#include <vector>

namespace shortcuts {

// The bytes of the shortcut file. Little-endian throughout:
//   int32 version (1), int32 count, then count records of
//   LEB128 byte length + UTF-8 id, one enabled byte, int32 shortcut (INT32_MIN when absent).
class ShortcutFile {
public:
    static constexpr std::int32_t FileVersion = 1;
    // A real file holds a few KB; anything past this is not ours and is not read.
    static constexpr qint64 MaxFileBytes = qint64(16) << 20;

    enum class Outcome {
        Complete,     // every counted record was read
        OtherVersion, // not version 1: nothing of the file is used, silently
        Broken,       // ended early or malformed: the records before the fault are kept
    };

    struct ReadResult {
        Outcome outcome = Outcome::Complete;
        // In file order; a later record of the same id replaces an earlier one in the table.
        std::vector<ShortcutRecord> records;
    };

    // Never trusts a count or length beyond the bytes present, and allocates nothing from them.
    static ReadResult Read(const QByteArray& bytes);
    static QByteArray Write(const std::vector<ShortcutRecord>& records);
};

} // namespace shortcuts
