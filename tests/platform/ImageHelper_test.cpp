/*
 * Saves and loads images through ImageHelper in temporary folders and checks pixels, file
 * contents, error messages and what is left on disk. Most tests build an image in memory, save it,
 * then read the file back with Qt directly, so a fault in Load cannot hide one in Save. The
 * failure tests check that an error comes with a message, that an older file survives and that no
 * stray file remains. Some cases depend on the user: root skips the read-only folder, and the
 * planted link needs root.
 */
#include "platform/drawing/ImageHelper.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::drawing::ImageFormat;
using platform::drawing::ImageHelper;

namespace {
// Flat 16 x 16 blocks in a dozen colours: exact for lossless formats, and aligned with JPEG's
// blocks so that lossy decoding stays close inside every block.
QImage BlockImage() {
    const QRgb colours[] = {qRgb(255, 0, 0),   qRgb(0, 160, 0),     qRgb(0, 0, 255),    qRgb(255, 255, 255),
                            qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(250, 200, 30), qRgb(30, 200, 250),
                            qRgb(90, 20, 140), qRgb(200, 90, 90),   qRgb(10, 80, 40),   qRgb(240, 240, 200)};
    QImage image(64, 48, QImage::Format_RGB32);
    // The image is 4 by 3 blocks, so each of the 12 colours fills one. Pixel (40, 20) is in column
    // 2, row 1, which gives index 1 * 4 + 2 = 6.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, colours[(y / 16 * 4 + x / 16) % 12]);
    return image;
}

// With a margin, only pixels at least that far inside their 16 x 16 block count: JPEG decoders
// interpolate colour across block edges.
int MaxChannelDifference(const QImage& a, const QImage& b, int margin = 0) {
    // With margin 3 the offsets 3 to 12 of each block count, in both directions; with 0 all of
    // them do.
    const auto inside = [margin](int v) { return v % 16 >= margin && v % 16 < 16 - margin; };
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!inside(x) || !inside(y))
                continue;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return worst;
}

// Gives an empty array when the file cannot be opened and fewer bytes when it is shorter, so a
// comparison then fails without a separate check.
QByteArray Header(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}
} // namespace

TEST(ImageHelper, EachFormatDecodesBackToTheSamePixels) {
    struct Case {
        ImageFormat format;
        const char* fileName;
        QByteArray magic;
        int tolerance;
        int margin;
    };
    // The lossless formats must match exactly; GIF can, since 12 colours fit in its palette of
    // 256. JPEG may be off by 8 per channel, measured 3 pixels inside the blocks.
    const Case cases[] = {
        {ImageFormat::Bmp, "shot.bmp", "BM", 0, 0},
        {ImageFormat::Gif, "shot.gif", "GIF89a", 0, 0},
        {ImageFormat::Jpeg, "shot.jpg", "\xff\xd8\xff", 8, 3},
        {ImageFormat::Png, "shot.png", "\x89PNG", 0, 0},
    };
    const QImage image = BlockImage();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        for (bool byExtension : {false, true}) {
            SCOPED_TRACE(std::string(c.fileName) + (byExtension ? " by extension" : " by format"));
            // By format the name carries no extension: the format alone must decide the encoding.
            const QString path =
                dir.filePath(byExtension ? QString::fromLatin1(c.fileName) : QStringLiteral("plain"));
            const platform::Status status =
                byExtension ? ImageHelper::Save(image, path) : ImageHelper::Save(image, path, c.format);
            ASSERT_TRUE(status.ok()) << status.message().toStdString();
            // The leading bytes show which encoder really ran. The pixels alone would not, as Qt
            // can recognise a format by content whatever the name says.
            EXPECT_EQ(Header(path, int(c.magic.size())), c.magic);
            QImage decoded(path);
            ASSERT_FALSE(decoded.isNull());
            ASSERT_EQ(decoded.size(), image.size());
            EXPECT_LE(MaxChannelDifference(decoded, image, c.margin), c.tolerance);
            // Both passes without an extension and all four formats share the name plain, so each
            // starts with no file there. It also lets the folder be checked as empty at the end.
            QFile::remove(path);
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST(ImageHelper, JpegQualityReachesTheEncoder) {
    // Noise compresses badly, which makes the quality setting show clearly in the file size.
    QImage noisy(128, 128, QImage::Format_RGB32);
    for (int y = 0; y < noisy.height(); ++y)
        for (int x = 0; x < noisy.width(); ++x)
            noisy.setPixel(x, y, qRgb((x * 37 + y * 91) & 0xff, (x * x + y) & 0xff, (x ^ (y * 3)) & 0xff));
    QTemporaryDir dir;
    const QString low = dir.filePath("low.jpg"), high = dir.filePath("high.jpg"),
                  standard = dir.filePath("d.jpg");
    ASSERT_TRUE(ImageHelper::Save(noisy, low, 5).ok());
    ASSERT_TRUE(ImageHelper::Save(noisy, high, 100).ok());
    // -1 asks for the default quality, whose size must fall strictly between those of 5 and 100.
    // That shows the value is neither ignored nor taken as an extreme.
    ASSERT_TRUE(ImageHelper::Save(noisy, standard, -1).ok());
    const qint64 lowSize = QFileInfo(low).size(), highSize = QFileInfo(high).size();
    const qint64 defaultSize = QFileInfo(standard).size();
    EXPECT_LT(lowSize, defaultSize);
    EXPECT_LT(defaultSize, highSize);
    // 100 is the highest quality accepted; 101 must be refused and not clamped.
    EXPECT_FALSE(ImageHelper::Save(noisy, dir.filePath("x.jpg"), 101).ok());
}

TEST(ImageHelper, GifOfManyColoursIsQuantisedClosely) {
    // A smooth two-axis gradient has 16384 colours, far more than a GIF palette holds.
    QImage gradient(256, 64, QImage::Format_RGB32);
    // Red follows x from 0 to 255 and green follows y from 0 to 252 in steps of 4, so no two
    // pixels share a colour.
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x, y * 4, 96));
    QTemporaryDir dir;
    const QString path = dir.filePath("gradient.gif");
    ASSERT_TRUE(ImageHelper::Save(gradient, path).ok());
    const QImage decoded = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(decoded.size(), gradient.size());
    // Sums the error over all three channels. Divided by 3 * 256 * 64 = 49152 samples, the mean
    // must stay below 4, and the check after it limits the worst single channel to 16.
    double total = 0;
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            total += std::abs(qRed(decoded.pixel(x, y)) - x) + std::abs(qGreen(decoded.pixel(x, y)) - y * 4) +
                     std::abs(qBlue(decoded.pixel(x, y)) - 96);
    EXPECT_LT(total / (3.0 * gradient.width() * gradient.height()), 4.0);
    EXPECT_LE(MaxChannelDifference(decoded, gradient), 16);
}

TEST(ImageHelper, GifKeepsFullyTransparentPixelsTransparent) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // An opaque block of 10 by 6 pixels inside a transparent frame. Its 60 colours and one
    // transparent entry fit in a GIF palette, so exact colours can be expected.
    for (int x = 5; x < 15; ++x)
        for (int y = 2; y < 8; ++y)
            image.setPixel(x, y, qRgb(x * 10, y * 20, 200));
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.gif");
    ASSERT_TRUE(ImageHelper::Save(image, path).ok());
    const QImage decoded = QImage(path).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), image.size());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y), got = decoded.pixel(x, y);
            ASSERT_EQ(qAlpha(got), qAlpha(want)) << x << "," << y;
            // Colour is compared only where the pixel is opaque; under full transparency it has no
            // visible meaning.
            if (qAlpha(want)) {
                ASSERT_EQ(got, want) << x << "," << y;
            }
        }
    }
}

TEST(ImageHelper, FailuresReachTheCallerAndLeaveNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readOnly = dir.filePath("locked");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    // The folder can be listed and entered but not written to.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
    QFile notAFolder(dir.filePath("file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    const QImage image = BlockImage();

    struct Case {
        const char* name;
        QImage image;
        QString path;
        bool needsNonRoot;
    };
    // Each path fails for a different reason. The last one is wider than the 65535 pixels that
    // GIF's 16-bit size fields can express.
    const Case cases[] = {
        {"missing folder", image, dir.filePath("missing/shot.png"), false},
        {"parent is a file", image, dir.filePath("file/shot.png"), false},
        {"read-only folder", image, readOnly + "/shot.png", true},
        {"a folder that not even root may write", image, QStringLiteral("/proc/shot.png"), false},
        {"the path is a folder", image, dir.filePath("locked.png"), false},
        {"unknown extension", image, dir.filePath("shot.tiff"), false},
        {"no extension", image, dir.filePath("shot"), false},
        {"null image", QImage(), dir.filePath("empty.png"), false},
        {"too wide for GIF", QImage(70000, 1, QImage::Format_RGB32), dir.filePath("wide.gif"), false},
    };
    // The folder must exist before the loop, since it is what makes the case of that name fail;
    // the case itself holds only the path.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("locked.png")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0)
            continue; // permissions do not bind root; the /proc case covers an unwritable folder
        const platform::Status status = ImageHelper::Save(c.image, c.path);
        EXPECT_FALSE(status.ok());
        EXPECT_FALSE(status.message().isEmpty());
        // Asks for a regular file and not for mere existence, because in one case the path is a
        // folder that rightly stays.
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // No temporary file of a failed save remains beside the target.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList({"file", "locked", "locked.png"}));
    EXPECT_TRUE(QDir(readOnly).isEmpty());
}

TEST(ImageHelper, AFailedSaveKeepsTheOlderFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("old.gif");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older content");
    // Closing writes the buffered text to disk before Save meets the file.
    old.close();
    // Fails inside the encoder, after the file was opened for writing.
    EXPECT_FALSE(ImageHelper::Save(QImage(70000, 1, QImage::Format_RGB32), path).ok());
    EXPECT_EQ(Header(path, 100), QByteArray("older content"));
}

TEST(ImageHelper, LoadsOnlyRegularImageFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString png = dir.filePath("shot.png");
    ASSERT_TRUE(ImageHelper::Save(BlockImage(), png).ok());
    QString error;
    const QImage loaded = ImageHelper::Load(png, &error);
    ASSERT_FALSE(loaded.isNull()) << error.toStdString();
    // PNG is lossless, so Load must return exactly the pixels saved.
    EXPECT_EQ(MaxChannelDifference(loaded, BlockImage()), 0);

    const QString fifo = dir.filePath("fifo.png");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here. A Load
    // that simply opened the path would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One byte over the limit. resize only sets the length, so the file usually takes up
        // hardly any disk space.
        ASSERT_TRUE(file.resize(ImageHelper::MaxImageFileBytes + 1));
    }
    const QString garbage = dir.filePath("garbage.png");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not an image at all");
    }
    // The paths are a FIFO, an endless device, a file over the size limit, a file of the right
    // kind with wrong content, and nothing at all. Each must give a null image and an error that
    // names the path.
    for (const QString& path :
         {fifo, QStringLiteral("/dev/zero"), huge, garbage, dir.filePath("missing.png")}) {
        SCOPED_TRACE(path.toStdString());
        error.clear();
        EXPECT_TRUE(ImageHelper::Load(path, &error).isNull());
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
}

TEST(ImageHelper, ReplacesFilesWithNamesUpToWhatTheFileSystemTakes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage first(4, 4, QImage::Format_RGB32), second(4, 4, QImage::Format_RGB32);
    first.fill(qRgb(10, 20, 30));
    second.fill(qRgb(200, 100, 50));
    // Linux file systems commonly allow names of 255 bytes. At 253 or 255 there is little or no
    // room left for a suffix, so a temporary name made by lengthening the target's would fail
    // here.
    for (int length : {250, 253, 255}) {
        SCOPED_TRACE(length);
        const QString path = dir.filePath(QString(length - 4, QLatin1Char('n')) + QStringLiteral(".png"));
        ASSERT_TRUE(ImageHelper::Save(first, path).ok());
        // Sets a mode between the two saves, so the second one has permissions of its own to
        // preserve.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        const platform::Status again = ImageHelper::Save(second, path);
        ASSERT_TRUE(again.ok()) << again.message().toStdString();
        EXPECT_EQ(QImage(path).pixel(1, 1), second.pixel(1, 1));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask drops the file type bits, leaving the permissions and the set-id and sticky
        // bits.
        EXPECT_EQ(st.st_mode & 07777, mode_t(0640)) << "a replaced file keeps its permissions";
    }
    // 252 letters and .png make 256 bytes, one too many, and the system's own reason must reach
    // the message.
    const platform::Status tooLong =
        ImageHelper::Save(first, dir.filePath(QString(252, QLatin1Char('n')) + ".png"));
    EXPECT_FALSE(tooLong.ok());
    EXPECT_TRUE(tooLong.message().contains(QString::fromLocal8Bit(std::strerror(ENAMETOOLONG))))
        << tooLong.message().toStdString();
    // One file for each of the three lengths. Hidden files are listed too, so a temporary file
    // with a leading dot would be counted.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3) << "no temporary file stays";
}

TEST(ImageHelper, RefusesALinkAnotherUserPlantedInASharedFolder) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a link of another user needs root";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shared = dir.filePath("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // World-writable with the sticky bit, the mode /tmp usually has.
    ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
    const QString important = dir.filePath("important.txt");
    {
        QFile file(important);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString planted = shared + "/shot.png";
    const QString ours = shared + "/mine.png";
    ASSERT_TRUE(QFile::link(important, planted));
    // lchown changes the link itself, where chown would follow it and change the owner of
    // important.txt.
    ASSERT_EQ(::lchown(QFile::encodeName(planted).constData(), 65534, 65534), 0);
    // The target does not exist yet; the save through this link has to create it.
    ASSERT_TRUE(QFile::link(dir.filePath("target.png"), ours));

    const platform::Status refused = ImageHelper::Save(BlockImage(), planted);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().contains(planted)) << refused.message().toStdString();
    // Following the planted link would have replaced this text with image data, since root may
    // write there.
    EXPECT_EQ(Header(important, 100), QByteArray("keep me"));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());

    // A link of our own is followed as before: the file it leads to is written, the link stays.
    ASSERT_TRUE(ImageHelper::Save(BlockImage(), ours).ok());
    EXPECT_TRUE(QFileInfo(ours).isSymLink());
    EXPECT_EQ(Header(dir.filePath("target.png"), 4), QByteArray("\x89PNG"));
}

TEST(ImageHelper, ABmpTooLargeForTheFormatSaysSo) {
    // 4 GiB of pixels, never touched: refused before anything is encoded.
    const QImage huge(32768, 32768, QImage::Format_ARGB32);
    // If the memory could not be reserved the image would be null, and Save would refuse it for
    // another reason than the one tested.
    ASSERT_FALSE(huge.isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath("huge.bmp");
    const platform::Status status = ImageHelper::Save(huge, path);
    EXPECT_FALSE(status.ok());
    EXPECT_TRUE(status.message().contains("too large for the BMP format")) << status.message().toStdString();
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}
