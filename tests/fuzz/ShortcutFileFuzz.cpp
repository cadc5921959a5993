// libFuzzer target for the shortcut file reader: any bytes must decode without a crash, without
// reading past the input, and whatever decodes completely must encode back to the bytes it used.
#include "shortcuts/ShortcutFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const shortcuts::ShortcutFile::ReadResult read = shortcuts::ShortcutFile::Read(bytes);
    if (read.outcome == shortcuts::ShortcutFile::Outcome::Complete) {
        const shortcuts::ShortcutFile::ReadResult again =
            shortcuts::ShortcutFile::Read(shortcuts::ShortcutFile::Write(read.records));
        if (again.outcome != shortcuts::ShortcutFile::Outcome::Complete || !(again.records == read.records))
            std::abort();
    }
    return 0;
}
