#include "Fakes.h"

#include "shortcuts/ShortcutFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <random>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
using Outcome = ShortcutFile::Outcome;

namespace {

std::map<QString, ShortcutRecord> Table(const std::vector<ShortcutRecord>& records) {
    std::map<QString, ShortcutRecord> table;
    for (const ShortcutRecord& r : records)
        table[r.Id] = r; // a later record of an id replaces an earlier one
    return table;
}

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ShortcutFile, GoldenBytes) {
    struct Case {
        const char* name;
        std::vector<ShortcutRecord> records;
        QByteArray bytes;
    } cases[] = {
        {"empty table", {}, Hex("0100000000000000")},
        {"disabled, PrintScreen", {{false, "ab", Keys(0x2C)}}, Hex("01000000010000000261620" "02c000000")},
        {"enabled, no saved shortcut", {{true, "ab", std::nullopt}}, Hex("0100000001000000026162010000" "0080")},
        {"explicitly no key", {{true, "x", Keys(0)}}, Hex("0100000001000000017801" "00000000")},
        {"Ctrl+Shift+P", {{true, "x", Keys(0x30050)}}, Hex("0100000001000000017801" "50000300")},
        {"UTF-8 byte length", {{true, QString::fromUtf8("\xc3\xa9\xc3\xa9"), Keys(0x7B)}},
         Hex("010000000100000004c3a9c3a9017b000000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortcutFile::Write(c.records).toHex(), c.bytes.toHex());
        const ShortcutFile::ReadResult read = ShortcutFile::Read(c.bytes);
        EXPECT_EQ(read.outcome, Outcome::Complete);
        EXPECT_EQ(read.records, c.records);
    }
    // 200 bytes of id take a two-byte length prefix.
    const QByteArray long200 = ShortcutFile::Write({{true, QString(200, 'i'), std::nullopt}});
    EXPECT_EQ(long200.mid(8, 2).toHex(), "c801");
    EXPECT_EQ(long200.size(), 8 + 2 + 200 + 1 + 4);
}

TEST(ShortcutFile, ManagerSavesTheGoldenBytes) {
    ManagerFixture f;
    auto m = f.Make();
    m->SetSavedShortcut("ab", 0x2C);
    m->SetSavedEnabled("ab", false, true);
    ASSERT_TRUE(m->Save().ok()); // the data folder does not exist yet: Save makes it
    EXPECT_EQ(ReadFile(f.Path()).toHex(), "0100000001000000026162002c000000");
}

TEST(ShortcutFile, DecodeTable) {
    const QByteArray rec_a = Hex("016101" "ffffffff"); // a, enabled, 0xFFFFFFFF
    const QByteArray rec_b = Hex("016200" "00000080"); // b, disabled, absent
    struct Case {
        const char* name;
        QByteArray bytes;
        Outcome outcome;
        std::vector<ShortcutRecord> table; // by id
    } cases[] = {
        {"empty file", QByteArray(), Outcome::Broken, {}},
        {"version only", Hex("01000000"), Outcome::Broken, {}},
        {"version 2", Hex("0200000001000000") + rec_a, Outcome::OtherVersion, {}},
        {"version 0", Hex("00000000"), Outcome::OtherVersion, {}},
        {"three bytes", Hex("010000"), Outcome::Broken, {}},
        {"count 0", Hex("0100000000000000"), Outcome::Complete, {}},
        {"count below 0", Hex("01000000ffffffff") + rec_a, Outcome::Complete, {}},
        {"count 3, one record", Hex("0100000003000000") + rec_a, Outcome::Broken,
         {{true, "a", Keys(0xFFFFFFFF)}}},
        {"bytes after the counted records", Hex("0100000001000000") + rec_a + rec_b + Hex("ff"),
         Outcome::Complete, {{true, "a", Keys(0xFFFFFFFF)}}},
        {"later record of an id wins", Hex("0100000002000000") + rec_a + Hex("016100" "05000000"),
         Outcome::Complete, {{false, "a", Keys(5)}}},
        {"enabled byte 2 is true", Hex("0100000001000000" "016102" "2c000000"), Outcome::Complete,
         {{true, "a", Keys(0x2C)}}},
        {"shortcut 0 is present", Hex("0100000001000000" "016101" "00000000"), Outcome::Complete,
         {{true, "a", Keys(0)}}},
        {"INT32_MIN is absent", Hex("0100000001000000") + rec_b, Outcome::Complete,
         {{false, "b", std::nullopt}}},
        {"empty id", Hex("0100000001000000" "0001" "2c000000"), Outcome::Complete, {{true, "", Keys(0x2C)}}},
        {"ends inside the id", Hex("0100000002000000") + rec_a + Hex("05616263"), Outcome::Broken,
         {{true, "a", Keys(0xFFFFFFFF)}}},
        {"ends inside the shortcut", Hex("0100000001000000" "016101" "2c00"), Outcome::Broken, {}},
        {"ends before the enabled byte", Hex("0100000001000000" "0161"), Outcome::Broken, {}},
        {"length prefix of six bytes", Hex("0100000001000000" "ffffffffff01") + Hex("61012c000000"),
         Outcome::Broken, {}},
        {"length prefix ends", Hex("0100000001000000" "ff"), Outcome::Broken, {}},
        {"negative length", Hex("0100000001000000" "ffffffff0f61"), Outcome::Broken, {}},
        {"length far beyond the file", Hex("0100000001000000" "ffffffff07616263"), Outcome::Broken, {}},
        {"huge count", Hex("01000000ffffff7f") + rec_a + rec_b, Outcome::Broken,
         {{true, "a", Keys(0xFFFFFFFF)}, {false, "b", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShortcutFile::ReadResult read = ShortcutFile::Read(c.bytes);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(Table(read.records), Table(c.table));
    }
}

TEST(ShortcutFile, RandomTablesRoundTrip) {
    std::mt19937 random(20240611);
    auto below = [&](std::uint32_t n) { return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random); };
    for (int round = 0; round < 300; ++round) {
        std::map<QString, ShortcutRecord> table;
        const std::uint32_t count = below(12);
        for (std::uint32_t i = 0; i < count; ++i) {
            QString id;
            const std::uint32_t length = below(4) == 0 ? 100 + below(200) : below(12);
            for (std::uint32_t k = 0; k < length; ++k) {
                char32_t cp;
                switch (below(3)) {
                case 0: cp = 0x20 + below(0x5F); break;
                case 1: cp = 0xA0 + below(0xD7FF - 0xA0); break;     // below the surrogates
                default: cp = 0x10000 + below(0x10FFFF - 0x10000); break;
                }
                id += QString::fromUcs4(&cp, 1);
            }
            ShortcutRecord r{below(2) == 1, id, std::nullopt};
            if (below(3) != 0) {
                Keys keys = random();
                if (keys == 0x80000000u) // the one value that means "absent" in the file
                    keys = 0;
                r.Shortcut = keys;
            }
            table[id] = r;
        }
        std::vector<ShortcutRecord> records;
        for (const auto& e : table)
            records.push_back(e.second);
        const ShortcutFile::ReadResult read = ShortcutFile::Read(ShortcutFile::Write(records));
        ASSERT_EQ(read.outcome, Outcome::Complete) << "round " << round;
        ASSERT_EQ(read.records, records) << "round " << round;
    }
}

TEST(ShortcutFile, SavingFewerRecordsLeavesExactlyThem) {
    ManagerFixture f;
    {
        auto m = f.Make();
        m->SetSavedShortcut("a", 1);
        m->SetSavedShortcut("b", 2);
        ASSERT_TRUE(m->Save().ok());
    }
    auto m = f.Make();
    ASSERT_EQ(m->Records().size(), 2u);
    m->RemoveRecord("a");
    ASSERT_TRUE(m->Save().ok());
    EXPECT_EQ(ReadFile(f.Path()).toHex(), "01000000010000000162010200" "0000");
}

TEST(ShortcutFile, SaveFailureReachesTheCaller) {
    // The folder cannot be made: its parent is a regular file.
    QTemporaryDir dir;
    WriteFile(dir.filePath("blocker"), "x");
    FakeHotKeys hotKeys;
    testing_support::RecordingMessages messages;
    ShortcutServices s{&hotKeys, &messages, dir.filePath("blocker/sub/shortcuts.dat"), {}};
    ShortcutManager m(s);
    m.SetSavedShortcut("a", 1);
    const platform::Status status = m.Save();
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().isEmpty());
    EXPECT_EQ(ReadFile(dir.filePath("blocker")), "x");
    EXPECT_TRUE(messages.errors.isEmpty()); // the caller decides what the user sees
}

TEST(ShortcutFile, FailedSaveLeavesTheOldFileIntact) {
    ManagerFixture f;
    auto m = f.Make();
    m->SetSavedShortcut("old", 0x2C);
    ASSERT_TRUE(m->Save().ok());
    const QByteArray old = ReadFile(f.Path());
    for (int i = 0; i < 20; ++i)
        m->SetSavedShortcut(QStringLiteral("new%1").arg(i), 0x30050);

    platform::Status status = platform::Status::Ok();
    const QString folder = QFileInfo(f.Path()).absolutePath();
    if (geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        status = m->Save();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    } else {
        // Permission bits do not stop root; a file size limit does, for every user. The write
        // then fails with EFBIG instead of a signal ending the process.
        auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 16;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        status = m->Save();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(ReadFile(f.Path()), old);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"shortcuts.dat"}); // no leftovers
}
