#include "platform/mvvm/ComponentTag.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

TEST(DelayItems, FiveItemsInOrderWithCaptionNameAndTag) {
    QMenu menu;
    menu.addAction(QStringLiteral("already there"));
    QList<QAction*> clicked;
    shell::MainForm::AddDelayMenuItems(menu, [&clicked](QAction* item) { clicked << item; });
    const QList<QAction*> items = menu.actions().mid(1);
    ASSERT_EQ(items.size(), 5);
    const int delays[] = {5, 10, 30, 45, 60};
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        const int seconds = delays[i];
        SCOPED_TRACE(seconds);
        QAction* item = items[i];
        const QString digits = QString::number(seconds);
        const QVariant tag = platform::mvvm::ComponentTag::Of(item);
        EXPECT_EQ(tag.typeId(), QMetaType::Int);
        EXPECT_EQ(tag.toInt(), seconds);
        EXPECT_TRUE(item->text().startsWith(digits));
        EXPECT_FALSE(item->text().at(digits.size()).isDigit()) << qPrintable(item->text());
        EXPECT_TRUE(item->objectName().endsWith(digits));
        EXPECT_FALSE(item->objectName().at(item->objectName().size() - digits.size() - 1).isDigit());
        EXPECT_EQ(item->parent(), &menu);
        names << item->objectName();
        item->trigger();
        ASSERT_EQ(clicked.size(), i + 1);
        EXPECT_EQ(clicked.last(), item);
    }
    EXPECT_EQ(names.removeDuplicates(), 0) << "each delay is its own command";
    EXPECT_EQ(names[3], shell::MainForm::DelayItemName(45));
}
