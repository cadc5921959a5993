/*
 * Converts shortcut records to and from the bytes of the shortcut file. Reading goes through a
 * cursor that checks the remaining bytes before each step and reports a shortage as an empty
 * optional, so a damaged file ends the loop instead of reading past the end. Writing mirrors the
 * same field order; a change to one side needs the same change to the other and a new version
 * number.
 */
#include "shortcuts/ShortcutFile.h"

#include <cstdint>
#include <limits>
#include <optional>

namespace shortcuts {

namespace {

// Marks a record without a saved shortcut, which keeps it apart from a record that saves "no key".
constexpr std::int32_t NoShortcut = std::numeric_limits<std::int32_t>::min();

// Keeps a reference to the bytes, so the array must outlive the reader. A failed read may already
// have consumed bytes, as Length does, so reading should stop at the first failure.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : data_(bytes) {}

    std::optional<std::int32_t> Int32() {
        if (Remaining() < 4)
            return std::nullopt;
        std::uint32_t v = 0;
        // The cast to an unsigned byte comes first because char may be signed, and a byte such as
        // 0xFF would otherwise set all higher bits. The bytes 2C 01 00 00 give 0x2C + 0x0100 =
        // 300.
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(std::uint8_t(data_[pos_ + i])) << (8 * i);
        pos_ += 4;
        return std::int32_t(v);
    }

    std::optional<std::uint8_t> Byte() {
        if (Remaining() < 1)
            return std::nullopt;
        return std::uint8_t(data_[pos_++]);
    }

    // A non-negative int32 in at most five 7-bit groups, the lowest first.
    std::optional<std::int32_t> Length() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            const auto b = Byte();
            if (!b)
                return std::nullopt;
            // The high bit says that another group follows. AC 02 gives 0x2C, then 2 << 7,
            // together 44 + 256 = 300.
            value |= std::uint32_t(*b & 0x7F) << shift;
            if ((*b & 0x80) == 0) {
                // The fifth group may add only the top four bits; a value above INT32_MAX is
                // negative as a length.
                if (shift == 28 && (*b & 0x70) != 0)
                    return std::nullopt;
                if (value > std::uint32_t(std::numeric_limits<std::int32_t>::max()))
                    return std::nullopt;
                return std::int32_t(value);
            }
        }
        return std::nullopt; // a sixth byte would be needed
    }

    std::optional<QString> Utf8(std::int32_t length) {
        if (length < 0 || Remaining() < qsizetype(length))
            return std::nullopt;
        // The length counts bytes, not characters. Malformed UTF-8 does not fail here; Qt puts
        // replacement characters in its place.
        QString text = QString::fromUtf8(data_.constData() + pos_, length);
        pos_ += length;
        return text;
    }

private:
    qsizetype Remaining() const { return data_.size() - pos_; }

    const QByteArray& data_;
    qsizetype pos_ = 0;
};

void AppendInt32(QByteArray& out, std::int32_t value) {
    const auto v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

void AppendLength(QByteArray& out, std::uint32_t value) {
    while (value >= 0x80) {
        out.append(char((value & 0x7F) | 0x80));
        value >>= 7;
    }
    out.append(char(value));
}

} // namespace

ShortcutFile::ReadResult ShortcutFile::Read(const QByteArray& bytes) {
    ReadResult result;
    Reader in(bytes);
    const auto version = in.Int32();
    if (!version) {
        result.outcome = Outcome::Broken;
        return result;
    }
    if (*version != FileVersion) {
        result.outcome = Outcome::OtherVersion;
        return result;
    }
    const auto count = in.Int32();
    if (!count) {
        result.outcome = Outcome::Broken;
        return result;
    }
    // No reserve(count): the count is whatever the file says.
    for (std::int32_t i = 0; i < *count; ++i) {
        // Each field is read only if the one before it succeeded, so testing the last one covers
        // the whole record, and a half-read record is never added.
        const auto length = in.Length();
        const auto id = length ? in.Utf8(*length) : std::nullopt;
        const auto enabled = id ? in.Byte() : std::nullopt;
        const auto shortcut = enabled ? in.Int32() : std::nullopt;
        if (!shortcut) {
            result.outcome = Outcome::Broken;
            return result;
        }
        ShortcutRecord record;
        record.Id = *id;
        record.Enabled = *enabled != 0;
        if (*shortcut != NoShortcut)
            record.Shortcut = platform::forms::Keys(std::uint32_t(*shortcut));
        result.records.push_back(std::move(record));
    }
    // Reached with Complete also when the count is zero or negative, since the loop then does not
    // run. Bytes after the last counted record are ignored.
    return result;
}

QByteArray ShortcutFile::Write(const std::vector<ShortcutRecord>& records) {
    QByteArray out;
    AppendInt32(out, FileVersion);
    AppendInt32(out, std::int32_t(records.size()));
    for (const ShortcutRecord& r : records) {
        // Encoded first because the length written is that of the UTF-8 bytes: "é" is one
        // character but has length 2.
        const QByteArray id = r.Id.toUtf8();
        AppendLength(out, std::uint32_t(id.size()));
        out.append(id);
        out.append(char(r.Enabled ? 1 : 0));
        AppendInt32(out, r.Shortcut ? std::int32_t(*r.Shortcut) : NoShortcut);
    }
    return out;
}

} // namespace shortcuts
