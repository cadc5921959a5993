#include "Fakes.h"

#include "platform/forms/MenuEntry.h"
#include "platform/mvvm/CommandManager.h"
#include "platform/mvvm/UICommand.h"
#include "shortcuts/ShortcutFile.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
using platform::forms::MenuEntry;

namespace {
constexpr Keys Print = 0x2C, CtrlPrint = 0x2002C, P = 0x30050, F5 = 0x74;

QAction* Entry(QMenu& menu, const QString& name, const QString& text) {
    QAction* a = menu.addAction(text);
    a->setObjectName(name);
    return a;
}

Category* Child(Category& parent, const QString& name) {
    for (const auto& c : parent.Children)
        if (c->Name() == name)
            return c.get();
    return nullptr;
}

std::vector<QString> Ids(const std::vector<ShortcutItem*>& items) {
    std::vector<QString> ids;
    for (const ShortcutItem* i : items)
        ids.push_back(i->Id);
    return ids;
}
} // namespace

TEST(ShortcutManager, RegisterMenuItemWithSubmenusAndSeparators) {
    ManagerFixture f;
    auto m = f.Make();
    QMenu tray;
    QAction* region = Entry(tray, "region", "&Region");
    region->setToolTip("Cut out a region");
    QAction* delayed = Entry(tray, "delayed", "&Delayed");
    QMenu delays;
    delayed->setMenu(&delays);
    QAction* d5 = Entry(delays, "d5", "5 s");
    MenuEntry::SetShortcutKeys(d5, F5);
    delays.addSeparator();
    QMenu more("More");
    delays.addMenu(&more);
    QAction* d10 = Entry(more, "d10", "10 s");
    tray.addSeparator();
    QAction* exit = Entry(tray, "exit", "E&xit");

    m->RegisterMenuItem(region, Print, "Tools", true, false);
    m->RegisterMenuItem(delayed, Keys(0), QString(), true, false);
    m->RegisterMenuItem(exit, std::nullopt, "Program", true, false);

    // Depth first: Tools, then &Delayed with More below it, then Program.
    EXPECT_EQ(Ids(m->Items()), (std::vector<QString>{"region", "d5", "d10", "exit"}));
    EXPECT_EQ(m->FindItem("delayed"), nullptr); // an entry with a submenu is no command itself

    ShortcutItem* r = m->FindItem("region");
    EXPECT_EQ(r->Title, "Region"); // the mnemonic marker goes from the title
    EXPECT_EQ(r->Description, "Cut out a region");
    EXPECT_EQ(r->DefaultShortcut, Print);
    EXPECT_EQ(region->text(), "&Region\tPrintScreen");
    EXPECT_TRUE(region->shortcut().isEmpty()); // no live Qt shortcut

    ShortcutItem* e = m->FindItem("exit");
    ASSERT_TRUE(e->DefaultShortcut.has_value()); // absent keys take the entry's own: a present None
    EXPECT_EQ(*e->DefaultShortcut, 0u);
    EXPECT_TRUE(e->Description.isEmpty());
    EXPECT_EQ(exit->text(), "E&xit");

    // Delay entries: their own keys as default, filed under the texts of the entries above them.
    Category& root = m->Categories();
    Category* delayedCategory = Child(root, "&Delayed");
    ASSERT_NE(delayedCategory, nullptr);
    EXPECT_EQ(Ids(delayedCategory->Items), (std::vector<QString>{"d5"}));
    Category* moreCategory = Child(*delayedCategory, "More");
    ASSERT_NE(moreCategory, nullptr);
    EXPECT_EQ(Ids(moreCategory->Items), (std::vector<QString>{"d10"}));
    EXPECT_EQ(m->FindItem("d5")->DefaultShortcut, F5);
    EXPECT_EQ(f.hotKeys.held["d5"], F5);
    EXPECT_EQ(d5->text(), "5 s\tF5");
    EXPECT_EQ(d10->text(), "10 s");
    EXPECT_EQ(m->AllCategories().size(), 5u); // root, Tools, Program, &Delayed, More

    // The hotkey performs the entry's click.
    int clicks = 0;
    QObject::connect(region, &QAction::triggered, region, [&] { ++clicks; });
    f.hotKeys.actions["region"]();
    EXPECT_EQ(clicks, 1);
}

TEST(ShortcutManager, CategoryTextsCompareExactly) {
    ManagerFixture f;
    auto m = f.Make();
    m->Register("1", std::nullopt, {}, "one", {}, {}, QString("A"), true);
    m->Register("2", std::nullopt, {}, "two", {}, {}, QString("A"), true);
    m->Register("3", std::nullopt, {}, "three", {}, {}, QString("a"), true);
    m->Register("4", std::nullopt, {}, "four", {}, {}, QStringList{}, true);
    Category& root = m->Categories();
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(Ids(Child(root, "A")->Items), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(Ids(Child(root, "a")->Items), (std::vector<QString>{"3"}));
    EXPECT_EQ(Ids(root.Items), (std::vector<QString>{"4"}));
}

TEST(ShortcutManager, MenuTextAndShortcutTextFollowTheItem) {
    ManagerFixture f;
    f.hotKeys.refused = {CtrlPrint};
    auto m = f.Make();
    QMenu tray;
    QAction* region = Entry(tray, "region", "Region");
    QAction* full = Entry(tray, "full", "Full screen");
    m->RegisterMenuItem(region, Print, "Tools", true, false);
    m->RegisterMenuItem(full, CtrlPrint, "Tools", true, false);
    ShortcutItem* r = m->FindItem("region");

    struct Step {
        const char* name;
        std::function<void()> act;
        QString regionText, regionShortcutText;
    } steps[] = {
        {"registered", [] {}, "Region\tPrintScreen", "PrintScreen"},
        {"disabled", [&] { r->SetEnabled(false); }, "Region", ""},
        {"enabled again", [&] { r->SetEnabled(true); }, "Region\tPrintScreen", "PrintScreen"},
        {"new keys", [&] { r->SetShortcut(P); }, "Region\tCtrl+Shift+P", "Ctrl+Shift+P"},
        {"cleared", [&] { r->ClearShortcut(); }, "Region", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(region->text(), s.regionText);
        EXPECT_EQ(m->GetShortcutText("region"), s.regionShortcutText);
    }
    // A refused hotkey: nothing in the menu, but the shell's text still names it.
    EXPECT_EQ(full->text(), "Full screen");
    EXPECT_EQ(m->GetShortcutText("full"), "Ctrl+PrintScreen");
    EXPECT_EQ(m->GetShortcutText("nobody"), "");

    // An entry that is gone is dropped quietly.
    delete region;
    r->SetShortcut(Print);
    EXPECT_EQ(f.hotKeys.held["region"], Print);
}

TEST(ShortcutManager, FailedHotKeyReport) {
    struct Case {
        const char* name;
        bool refuse;
        bool answer;
        int questions;
        QStringList editor;
    } cases[] = {
        {"none failed", false, true, 0, {}},
        {"answered no", true, false, 1, {}},
        {"answered yes", true, true, 1, {"modal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        if (c.refuse)
            f.hotKeys.refused = {P, Print};
        f.messages.answer = c.answer;
        auto m = f.Make();
        m->Register("protractor", P, {}, "Protractor", {}, {}, QString("Tools"), true);
        m->Register("region", Print, {}, "Region", {}, {}, QString("Tools"), true);
        m->Register("ok", F5, {}, "Fine", {}, {}, QString("Tools"), true);
        m->Register("off", P, {}, "Off", {}, {}, QString("Tools"), false); // disabled: never failed
        const auto records = m->Records();
        m->ReportFailedHotKeys();
        ASSERT_EQ(f.messages.questions.size(), c.questions);
        EXPECT_EQ(f.editorOpened, c.editor);
        EXPECT_EQ(m->Records(), records);
        if (c.questions) {
            const QString q = f.messages.questions.front();
            EXPECT_TRUE(q.contains("Protractor: Ctrl+Shift+P\nRegion: PrintScreen")) << q.toStdString();
            EXPECT_FALSE(q.contains("Fine"));
            EXPECT_FALSE(q.contains("Off"));
        }
    }
}

TEST(ShortcutManager, CopyToClipboard) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = m->Register("x", P, {}, "Protractor", QString(), {}, QString("Tools"), true);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const auto& columns = m->Columns();
    ASSERT_EQ(columns.size(), 3u);

    m->CopyToClipboard(item, &columns[2]);
    EXPECT_EQ(clipboard->text(), "Ctrl+Shift+P");
    m->CopyToClipboard(item, &columns[1]); // empty description
    EXPECT_EQ(clipboard->text(), " ");
    m->CopyToClipboard(item, nullptr);
    EXPECT_EQ(clipboard->text(), "Command: Protractor\nDescription: \nShortcut: Ctrl+Shift+P\n");
    m->CopyToClipboard(nullptr, nullptr);
    EXPECT_EQ(clipboard->text(), "Command: Protractor\nDescription: \nShortcut: Ctrl+Shift+P\n");
}

TEST(ShortcutManager, CommandShortcutProvider) {
    ManagerFixture f;
    auto m = f.Make();
    m->SetSavedShortcut("saved", P);
    m->SetSavedShortcut("off", P);
    m->SetSavedEnabled("off", false, true);
    using platform::mvvm::UICommand;
    struct Case {
        const char* name;
        platform::forms::OptionalKeys expected;
    } cases[] = {{"", std::nullopt}, {"unknown", std::nullopt}, {"saved", P}, {"off", Keys(0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UICommand command(c.name, F5);
        EXPECT_EQ(m->GetCommandShortcut(command), c.expected);
        EXPECT_EQ(command.UserShortcut(), c.expected); // installed process-wide
    }
    m.reset();
    EXPECT_FALSE(UICommand::HasShortcutResolver());
}

TEST(ShortcutManager, ResetAllReturnsToDefaultsAndSavesNoRecords) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* a = m->Register("a", P, {}, "A", {}, {}, QString("T"), true);
    ShortcutItem* b = m->Register("b", Print, {}, "B", {}, {}, QString("T"), false);
    a->SetShortcut(F5);
    b->SetEnabled(true);
    m->SetSavedShortcut("stranger", P); // a record of an id no item has
    m->ResetAll();
    EXPECT_TRUE(m->Records().empty());
    EXPECT_EQ(a->Shortcut(), P);
    EXPECT_TRUE(a->Enabled());
    EXPECT_FALSE(b->Enabled());
    EXPECT_EQ(f.hotKeys.held, (std::map<QString, Keys>{{"a", P}}));
    ASSERT_TRUE(m->Save().ok());
    QFile file(f.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray::fromHex("0100000000000000"));
}

TEST(ShortcutManager, ResetAllAfterSwappedDefaultsRegistersEveryDefault) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* a = m->Register("a", P, {}, "A", {}, {}, QString("T"), true);
    ShortcutItem* b = m->Register("b", Print, {}, "B", {}, {}, QString("T"), true);
    b->SetShortcut(F5); // frees Print
    a->SetShortcut(Print);
    b->SetShortcut(P);
    ASSERT_TRUE(a->IsHotKeyOk());
    ASSERT_TRUE(b->IsHotKeyOk());

    m->ResetAll();
    EXPECT_EQ(f.hotKeys.held, (std::map<QString, Keys>{{"a", P}, {"b", Print}}));
    EXPECT_TRUE(a->IsHotKeyOk());
    EXPECT_TRUE(b->IsHotKeyOk());

    // A combination another program holds still shows as refused after the reset.
    f.hotKeys.refused.insert(Print);
    m->ResetAll();
    EXPECT_TRUE(a->IsHotKeyOk());
    EXPECT_FALSE(b->IsHotKeyOk());
}

TEST(ShortcutManager, SavedEnabledRules) {
    ManagerFixture f;
    auto m = f.Make();
    m->SetSavedEnabled("x", true, true); // at its default: no record made
    EXPECT_EQ(m->FindRecord("x"), nullptr);
    m->SetSavedEnabled("x", false, true);
    EXPECT_EQ(*m->FindRecord("x"), (ShortcutRecord{false, "x", std::nullopt}));
    m->SetSavedEnabled("x", true, true); // back to default, nothing saved: removed
    EXPECT_EQ(m->FindRecord("x"), nullptr);
    m->SetSavedShortcut("y", P);
    m->SetSavedEnabled("y", false, true);
    m->SetSavedEnabled("y", true, true); // back to default with a saved shortcut: kept
    EXPECT_EQ(*m->FindRecord("y"), (ShortcutRecord{true, "y", P}));
    EXPECT_EQ(m->GetSavedShortcut("y", false), P);
    EXPECT_EQ(m->GetSavedEnabled("none", false), false);
}

TEST(ShortcutManager, LoadFailureIsReportedOnceAfterConstruction) {
    struct Case {
        const char* name;
        QByteArray bytes; // null: no file
        int errors;
        std::size_t records;
    } cases[] = {
        {"no file", QByteArray(), 0, 0},
        {"other version", QByteArray::fromHex("02000000"), 0, 0},
        {"count says 3, one record there", QByteArray::fromHex("0100000003000000016101ffffffff"), 1, 1},
        {"directory in place of the file", QByteArray("dir"), 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f.Path()).absolutePath()));
        if (c.bytes == "dir") {
            ASSERT_TRUE(QDir().mkpath(f.Path()));
        } else if (!c.bytes.isNull()) {
            QFile file(f.Path());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        auto m = f.Make();
        EXPECT_EQ(m->Records().size(), c.records);
        EXPECT_TRUE(f.messages.errors.isEmpty()); // never from inside the construction
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.messages.errors.size(), c.errors);
    }
}

TEST(ShortcutManager, AFileThatIsNotARegularFileOrIsHugeIsALoadFailureNotAHang) {
    const QByteArray valid = QByteArray::fromHex("0100000001000000016101ffffffff");
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
    } cases[] = {
        {"FIFO",
         [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"link to /dev/zero", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
        {"valid records and then 16 MiB of anything",
         [&](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(valid);
             ASSERT_TRUE(file.resize(ShortcutFile::MaxFileBytes + 1));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        ASSERT_TRUE(QDir().mkpath(QFileInfo(f.Path()).absolutePath()));
        c.make(f.Path());
        // Should a reader wait on the FIFO, a writer comes by and gives it a valid file, so that
        // the test ends and shows the records read from it.
        std::atomic<bool> done = false;
        std::thread writer([&] {
            // The reader may have let go of the FIFO by the time this writes: EPIPE then, not a
            // SIGPIPE that ends the test program.
            sigset_t pipe;
            sigemptyset(&pipe);
            sigaddset(&pipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
            const QByteArray path = QFile::encodeName(f.Path());
            for (int i = 0; i < 200 && !done; ++i) {
                struct stat st {};
                const int fd = ::lstat(path.constData(), &st) == 0 && S_ISFIFO(st.st_mode)
                                   ? ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)
                                   : -1;
                if (fd >= 0) {
                    [[maybe_unused]] const auto written =
                        ::write(fd, valid.constData(), std::size_t(valid.size()));
                    ::close(fd);
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        });
        auto m = f.Make();
        done = true;
        writer.join();
        EXPECT_TRUE(m->Records().empty());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(f.messages.errors.size(), 1);
    }
}

TEST(ShortcutManager, ImportCommandsMakesItemsThatAreNotStarted) {
    ManagerFixture f;
    f.hotKeys.refused = {P};
    auto m = f.Make();
    platform::mvvm::UICommand edit("CommandEdit", P), other("CommandOther");
    platform::mvvm::CommandBase notUi;
    QAction editButton("&Edit");
    editButton.setToolTip("Edit the shortcut");
    QObject notAnEntry;
    platform::mvvm::CommandManager commands;
    commands.SetCommand(&editButton, &edit);
    commands.SetCommand(&editButton, &notUi);
    commands.SetCommand(&notAnEntry, &other);
    m->ImportCommands(commands, "Editor");
    const std::vector<ShortcutItem*> items = m->Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Id, "CommandEdit");
    EXPECT_EQ(items[0]->Title, "Edit");
    EXPECT_EQ(items[0]->Description, "Edit the shortcut");
    EXPECT_FALSE(items[0]->isStarted);
    EXPECT_TRUE(items[0]->IsHotKeyOk());
    EXPECT_EQ(f.hotKeys.enableCalls, 0);
}
