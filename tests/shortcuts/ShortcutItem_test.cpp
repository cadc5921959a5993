#include "Fakes.h"

#include "shortcuts/Category.h"
#include "shortcuts/ShortcutItem.h"

#include <gtest/gtest.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
using platform::forms::OptionalKeys;

namespace {
constexpr Keys P = 0x30050, Q = 0x30051, Print = 0x2C;

ShortcutItem* Add(ShortcutManager& m, const QString& id, OptionalKeys keys, bool defaultEnabled = true) {
    return m.Register(id, keys, [] {}, id, {}, {}, QString(), defaultEnabled);
}
} // namespace

TEST(ShortcutItem, WithoutDefaultOrRecord) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "plain", std::nullopt);
    EXPECT_EQ(item->Shortcut(), 0u);
    EXPECT_TRUE(item->ShortcutString().isEmpty());
    EXPECT_FALSE(item->HasShortcut());
    EXPECT_TRUE(item->isStarted);
    EXPECT_TRUE(item->IsHotKeyOk());
    EXPECT_TRUE(f.hotKeys.held.empty());
    EXPECT_EQ(f.hotKeys.enableCalls, 0);
}

// Each case: the item's defaults, what the user does, then the record the table holds, what is
// registered, and what a fresh manager reading the saved file gives the item.
TEST(ShortcutItem, RecordsAndEnabledStateThroughEveryBranch) {
    struct Case {
        const char* name;
        OptionalKeys defaultKeys;
        bool defaultEnabled;
        std::function<void(ShortcutItem&)> act;
        std::optional<ShortcutRecord> record;
        std::optional<Keys> held;
        Keys shortcut;
        bool enabled;
    } cases[] = {
        {"clear without default: record removed", std::nullopt, true,
         [](ShortcutItem& i) { i.SetShortcut(P); i.ClearShortcut(); }, std::nullopt, std::nullopt, 0, true},
        {"clear with default: a present 0 hides it", P, true, [](ShortcutItem& i) { i.ClearShortcut(); },
         ShortcutRecord{true, "x", Keys(0)}, std::nullopt, 0, true},
        {"new shortcut while enabled", P, true, [](ShortcutItem& i) { i.SetShortcut(Q); },
         ShortcutRecord{true, "x", Q}, Q, Q, true},
        {"back to the default: record removed", P, true,
         [](ShortcutItem& i) { i.SetShortcut(Q); i.SetShortcut(P); }, std::nullopt, P, P, true},
        {"back to the default while disabled keeps the disabled record", P, true,
         [](ShortcutItem& i) { i.SetShortcut(Q); i.SetEnabled(false); i.SetShortcut(P); },
         ShortcutRecord{false, "x", std::nullopt}, std::nullopt, P, false},
        {"new shortcut on an item disabled by default", P, false, [](ShortcutItem& i) { i.SetShortcut(Q); },
         ShortcutRecord{false, "x", Q}, std::nullopt, Q, false},
        {"enabling an item disabled by default", P, false, [](ShortcutItem& i) { i.SetEnabled(true); },
         ShortcutRecord{true, "x", std::nullopt}, P, P, true},
        {"disabling, then enabling again: no record", P, true,
         [](ShortcutItem& i) { i.SetEnabled(false); i.SetEnabled(true); }, std::nullopt, P, P, true},
        {"enabled back to default keeps a record with a saved shortcut", P, true,
         [](ShortcutItem& i) { i.SetShortcut(Q); i.SetEnabled(false); i.SetEnabled(true); },
         ShortcutRecord{true, "x", Q}, Q, Q, true},
        {"reset", P, false,
         [](ShortcutItem& i) { i.SetShortcut(Q); i.SetEnabled(true); i.Reset(); }, std::nullopt,
         std::nullopt, P, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManagerFixture f;
        {
            auto m = f.Make();
            ShortcutItem* item = Add(*m, "x", c.defaultKeys, c.defaultEnabled);
            c.act(*item);
            const ShortcutRecord* record = m->FindRecord("x");
            ASSERT_EQ(record != nullptr, c.record.has_value());
            if (record) {
                EXPECT_EQ(*record, *c.record);
            }
            if (c.held) {
                ASSERT_EQ(f.hotKeys.held.count("x"), 1u);
                EXPECT_EQ(f.hotKeys.held["x"], *c.held);
            } else {
                EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
            }
            EXPECT_EQ(item->Shortcut(), c.shortcut);
            EXPECT_EQ(item->Enabled(), c.enabled);
            ASSERT_TRUE(m->Save().ok());
        }
        auto again = f.Make();
        ShortcutItem* item = Add(*again, "x", c.defaultKeys, c.defaultEnabled);
        EXPECT_EQ(item->Shortcut(), c.shortcut);
        EXPECT_EQ(item->Enabled(), c.enabled);
        EXPECT_TRUE(f.messages.errors.isEmpty());
    }
}

TEST(ShortcutItem, SettingTheSameShortcutStillNotifiesAndRegisters) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "x", P);
    NoticeLog notices(item);
    const int before = f.hotKeys.enableCalls;
    item->SetShortcut(P);
    EXPECT_EQ(notices.names, QStringList{"Shortcut"});
    EXPECT_EQ(f.hotKeys.enableCalls, before + 1);
}

TEST(ShortcutItem, EnabledChangesOnlyWhenTheValueDiffers) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "x", P);
    NoticeLog notices(item);
    int changed = 0;
    QObject::connect(m.get(), &ShortcutManager::ItemChanged, m.get(), [&] { ++changed; });
    item->SetChecked(true);
    EXPECT_TRUE(notices.names.isEmpty());
    EXPECT_EQ(changed, 0);
    item->SetChecked(false);
    EXPECT_EQ(notices.names, QStringList{"Enabled"});
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(item->Enabled());
    // Quiet setting touches nothing else.
    item->SetEnabledQuietly(true);
    EXPECT_EQ(notices.names.size(), 1);
    EXPECT_FALSE(m->FindRecord("x")->Enabled);
    EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
}

TEST(ShortcutItem, RefusedHotKeyStates) {
    ManagerFixture f;
    f.hotKeys.refused = {Print};
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "x", Print);
    EXPECT_FALSE(item->IsHotKeyOk());
    item->SetEnabled(false); // idle: nothing registered, nothing wrong
    EXPECT_TRUE(item->IsHotKeyOk());
    f.hotKeys.refused.clear();
    item->SetEnabled(true); // enabling registers anew
    EXPECT_TRUE(item->IsHotKeyOk());
    EXPECT_EQ(f.hotKeys.held["x"], Print);
    // Not started: no hotkey rules apply.
    ShortcutItem loose(m.get());
    loose.DefaultShortcut = Print;
    f.hotKeys.refused = {Print};
    EXPECT_TRUE(loose.IsHotKeyOk());
}

TEST(ShortcutItem, SuspensionNestsAndDefersRegistration) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "x", P);
    item->SuspendHotKey();
    item->SuspendHotKey();
    EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
    item->SetShortcut(Q); // stored and shown, not registered
    EXPECT_EQ(item->Shortcut(), Q);
    EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
    item->ResumeHotKey();
    EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
    item->ResumeHotKey();
    EXPECT_EQ(f.hotKeys.held["x"], Q);
    item->ResumeHotKey(); // unpaired: nothing
    EXPECT_EQ(f.hotKeys.held["x"], Q);

    // A disabled or not started item is not suspended at all.
    ShortcutItem* off = Add(*m, "off", P, false);
    off->SuspendHotKey();
    EXPECT_FALSE(off->IsSuspended());
    ShortcutItem loose(m.get());
    loose.SuspendHotKey();
    EXPECT_FALSE(loose.IsSuspended());
}

TEST(ShortcutItem, DisabledWhileSuspendedStillComesBack) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem* item = Add(*m, "x", P);
    item->SuspendHotKey();
    item->SetEnabled(false);
    item->ResumeHotKey();
    EXPECT_FALSE(item->IsSuspended());
    EXPECT_EQ(f.hotKeys.held.count("x"), 0u);
    item->SetEnabled(true);
    EXPECT_EQ(f.hotKeys.held["x"], P);
}

TEST(Category, TreeOrderAndDescriptions) {
    ManagerFixture f;
    auto m = f.Make();
    ShortcutItem a(m.get()), b(m.get()), c(m.get()), d(m.get());
    Category root("root");
    root.Items = {&a};
    Category* top = root.Add(std::make_unique<Category>("Tools"));
    Category* deep = top->Add(std::make_unique<Category>("Delays", QIcon(), std::vector<std::unique_ptr<Category>>{},
                                                         std::vector<ShortcutItem*>{&c}));
    top->Items = {&b};
    root.Add(std::make_unique<Category>("Program"))->Items = {&d};

    EXPECT_EQ(root.AllItems(), (std::vector<ShortcutItem*>{&a, &b, &c, &d}));
    const std::vector<CategoryNode> view = top->ViewChildren();
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(std::get<Category*>(view[0]), deep);
    EXPECT_EQ(std::get<ShortcutItem*>(view[1]), &b);
    const std::vector<CategoryNode> leaf = deep->ViewChildren();
    ASSERT_EQ(leaf.size(), 1u);
    EXPECT_EQ(std::get<ShortcutItem*>(leaf[0]), &c);

    EXPECT_EQ(root.Description(), "root");
    EXPECT_EQ(top->Description(), "Tools");
    EXPECT_EQ(deep->Description(), "Tools / Delays");
    deep->SetDescription("own");
    EXPECT_EQ(deep->Description(), "own");
    EXPECT_EQ(deep->Parent(), top);
}
