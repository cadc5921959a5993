#include "platform/forms/ImageTile.h"
#include "platform/forms/MetroCloseButton.h"
#include "platform/forms/MetroForm.h"
#include "platform/forms/TilePanel.h"
#include "tests/support/WidgetImage.h"
#include "tests/support/WidgetInput.h"

#include <QCoreApplication>
#include <QPainter>
#include <gtest/gtest.h>

using namespace platform::forms;

namespace {

int CountNear(const QImage& image, const QRect& area, QColor colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && image.pixelColor(x, y).rgb() == colour.rgb())
                ++count;
    return count;
}

QPixmap Solid(QSize size, QColor colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

} // namespace

TEST(ImageTile, PaintsFaceImageAndTextsWhereItsOffsetsPutThem) {
    struct Case {
        const char* name;
        QColor face, highlight;
        QSize imageSize; // empty: the tile's default
        QPoint imageOffset, descriptionOffset, titleOffset;
        bool hovered;
    };
    const Case cases[] = {
        {"region", {131, 154, 66}, {155, 186, 57}, {}, {10, 10}, {10, 20}, {15, 5}, false},
        {"protractor", {64, 64, 64}, {92, 92, 92}, {48, 48}, {10, 20}, {5, 28}, {10, 5}, false},
        {"brightness, hovered", {77, 103, 170}, {82, 111, 178}, {48, 48}, {10, 20}, {5, 30}, {10, 5}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageTile tile;
        tile.SetBaseColor(c.face);
        tile.SetHighlightColor(c.highlight);
        tile.SetImage(Solid({128, 128}, Qt::red));
        if (!c.imageSize.isEmpty())
            tile.SetImageSize(c.imageSize);
        const QSize imageSize = c.imageSize.isEmpty() ? ImageTile::kDefaultImageSize : c.imageSize;
        tile.SetImageOffset(c.imageOffset);
        tile.SetDescriptionOffset(c.descriptionOffset);
        tile.SetTitleOffset(c.titleOffset);
        tile.SetDescription("Capture region");
        QFont big = tile.font();
        big.setPointSizeF(14.25);
        tile.SetTitleFont(big);
        tile.SetTitle("Ctrl+PrintScreen");
        tile.setAttribute(Qt::WA_UnderMouse, c.hovered);
        EXPECT_EQ(tile.size(), QSize(180, 90));

        const QImage image = testing_support::PaintedImage(tile);
        const QColor face = c.hovered ? c.highlight : c.face;
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // transparent around the face
        EXPECT_EQ(image.pixelColor(178, 40).rgb(), face.rgb());
        EXPECT_EQ(tile.ImageRect(), QRect(c.imageOffset, imageSize));
        EXPECT_EQ(image.pixelColor(tile.ImageRect().center()).rgb(), QColor(Qt::red).rgb());
        EXPECT_EQ(image.pixelColor(tile.ImageRect().topLeft() + QPoint(-1, 2)).rgb(), face.rgb());

        const QRect description = tile.DescriptionRect();
        EXPECT_EQ(description.left(), c.imageOffset.x() + imageSize.width() + c.descriptionOffset.x());
        EXPECT_EQ(description.top(), c.descriptionOffset.y());
        EXPECT_GT(CountNear(image, description, Qt::white), 0);
        const QRect title = tile.TitleRect();
        EXPECT_EQ(title.left(), c.titleOffset.x());
        EXPECT_EQ(title.bottom(), 90 - c.titleOffset.y() - 1);
        EXPECT_EQ(title.height(), QFontMetrics(big).height());
        EXPECT_GT(CountNear(image, title, Qt::white), 0);
    }
}

TEST(ImageTile, EmptyTitleAndHeaderDrawNothing) {
    ImageTile tile;
    tile.SetBaseColor(QColor(81, 155, 164));
    QImage image = testing_support::PaintedImage(tile);
    EXPECT_EQ(CountNear(image, tile.TitleRect(), Qt::white), 0);
    tile.SetHeaderText("Region");
    image = testing_support::PaintedImage(tile);
    EXPECT_GT(CountNear(image, tile.HeaderRect(), Qt::white), 0);
    EXPECT_LE(tile.HeaderRect().right(), 180);
}

TEST(TilePanel, KeepsPanelOrderPlacesAndHiddenTilesAndClicksCarryTags) {
    TilePanel panel;
    panel.resize(561, 300);
    const QPoint places[] = {{3, 3}, {189, 3}, {375, 3}, {3, 291}};
    QList<ImageTile*> tiles;
    for (const QPoint& at : places) {
        auto* tile = new ImageTile;
        tile->SetBaseColor(QColor(191, 60, 50));
        panel.AddTile(tile, at);
        tiles.append(tile);
    }
    tiles[0]->SetTag(QStringLiteral("captureRegionMenuItem"));
    tiles[3]->setVisible(false);
    panel.show();
    EXPECT_EQ(panel.Tiles(), tiles);
    EXPECT_EQ(tiles[1]->geometry(), QRect(189, 3, 180, 90));

    const QImage image = testing_support::PaintedImage(panel);
    EXPECT_EQ(image.pixelColor(189 + 178, 50).rgb(), QColor(191, 60, 50).rgb());
    EXPECT_EQ(qAlpha(image.pixel(3 + 100, 291 + 5)), 0); // the hidden tile is not drawn
    EXPECT_EQ(qAlpha(image.pixel(186, 50)), 0);          // the gap between tiles

    QVariant tag;
    QObject::connect(tiles[0], &QAbstractButton::clicked, [&] { tag = tiles[0]->property("Tag"); });
    testing_support::LeftClick(tiles[0]);
    EXPECT_EQ(tag.toString(), "captureRegionMenuItem");
}

TEST(MetroForm, DrawsItsCaptionInItsColoursAndItsCloseButtonCloses) {
    MetroForm form;
    form.resize(621, 430);
    form.SetAccentColor(QColor(250, 145, 75));
    form.SetCaptionColor(Qt::white);
    form.SetCaptionButtonColor(Qt::white);
    auto* close = new MetroCloseButton(&form);
    close->setGeometry(575, 12, 43, 23);
    form.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(close->FaceColor(), QColor(250, 145, 75));
    EXPECT_EQ(close->GlyphColor(), QColor(Qt::white));

    const QImage image = testing_support::PaintedImage(form);
    EXPECT_EQ(image.pixelColor(300, 1).rgb(), QColor(250, 145, 75).rgb());  // accent strip
    EXPECT_EQ(image.pixelColor(300, 20).rgb(), QColor(Qt::white).rgb());    // caption band
    EXPECT_EQ(image.pixelColor(0, 200).rgb(), QColor(250, 145, 75).rgb());  // frame
    EXPECT_EQ(image.pixelColor(578, 14).rgb(), QColor(250, 145, 75).rgb()); // close button face

    bool closed = false;
    QObject::connect(&form, &Form::Closed, [&] { closed = true; });
    testing_support::LeftClick(close);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form.isVisible());
}
