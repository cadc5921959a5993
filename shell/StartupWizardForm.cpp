#include "shell/StartupWizardForm.h"

#include "capture/FontFamilies.h"
#include "platform/forms/ImageTile.h"
#include "platform/forms/MetroCloseButton.h"
#include "platform/forms/TilePanel.h"
#include "platform/mvvm/ComponentTag.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/ShellAppContext.h"
#include "shortcuts/ShortcutManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace shell {

namespace {

using platform::forms::ImageTile;
using platform::forms::TileColorTheme;

QPointer<StartupWizardForm>& CurrentForm() {
    static QPointer<StartupWizardForm> current;
    return current;
}

// Fonts fixed in pixels at their size in points at 96 DPI: the window is laid out in pixels, and
// a font in points would outgrow its place on a desktop with a higher font DPI.
QFont Font(const QString& family, qreal points, bool bold = false) {
    return capture::FontFamilies::ScreenFont(family, points, bold);
}

struct TileSpec {
    const char* name;
    QPoint at;
    QColor face;
    QColor highlight;
    int theme;
    const char* image;
    qreal titlePoints;
    bool titleBold;
    QPoint descriptionOffset;
    QPoint imageOffset;
    QPoint titleOffset;
    const char* description;
    const char* tipHeader;
    bool visible;
};

// In panel order. Descriptions of the region, full-screen, webcam, protractor and colour-picker
// tiles are the captions of their tray entries (filled in below).
const TileSpec kTiles[] = {
    {"captureRegionTile",
     {3, 3},
     {131, 154, 66},
     {155, 186, 57},
     4,
     "1336882576_7-Image capture",
     14.25,
     false,
     {10, 20},
     {10, 10},
     {15, 5},
     nullptr,
     "Region",
     true},
    {"delayedCaptureTile",
     {189, 3},
     {191, 60, 50},
     {204, 82, 67},
     2,
     "Timer32",
     14.25,
     false,
     {10, 20},
     {10, 20},
     {10, 5},
     "Delayed capture",
     "Delayed capture",
     true},
    {"fullScreenTile",
     {375, 3},
     {96, 8, 84},
     {108, 19, 103},
     6,
     "1336882722_Monitor",
     14.25,
     false,
     {10, 20},
     {10, 20},
     {10, 5},
     nullptr,
     "Full screen",
     true},
    {"webcamTile",
     {3, 99},
     {81, 155, 164},
     {100, 180, 186},
     0,
     "Camera_128",
     14.25,
     false,
     {15, 20},
     {10, 20},
     {10, 5},
     nullptr,
     "Webcam",
     true},
    {"protractorTile",
     {189, 99},
     {64, 64, 64},
     {92, 92, 92},
     5,
     "applications-engineering-2",
     16.25,
     false,
     {5, 28},
     {10, 20},
     {10, 5},
     nullptr,
     "Protractor",
     true},
    {"colorPickerTile",
     {375, 99},
     {217, 127, 0},
     {230, 135, 0},
     9,
     "Color_Picker_128",
     18.25,
     false,
     {15, 15},
     {10, 20},
     {10, 5},
     nullptr,
     "Color picker",
     true},
    {"screenRulerTile",
     {3, 195},
     {113, 75, 41},
     {116, 77, 42},
     8,
     "kruler",
     18.25,
     false,
     {15, 28},
     {10, 20},
     {10, 5},
     "Screen ruler",
     "Screen ruler",
     true},
    {"magnifierTile",
     {189, 195},
     {80, 70, 166},
     {100, 87, 185},
     7,
     "Magnifying_48",
     18.25,
     false,
     {5, 28},
     {10, 20},
     {10, 5},
     "Magnifier",
     "Magnifier",
     true},
    {"brightnessTile",
     {375, 195},
     {77, 103, 170},
     {82, 111, 178},
     11,
     "1336132477_Gnome-Weather-Clear-48",
     15.75,
     true,
     {5, 30},
     {10, 20},
     {10, 5},
     "Brightness",
     "Screen brightness",
     true},
    {"whiteboardTile",
     {3, 291},
     {191, 60, 50},
     {204, 82, 67},
     2,
     "1336986320_windows_users",
     18.25,
     false,
     {15, 15},
     {10, 20},
     {10, 5},
     "Whiteboard",
     "Whiteboard",
     false},
    {"helpTile",
     {189, 291},
     {128, 0, 0},
     {178, 34, 34},
     3,
     "Help_Metro_66",
     24,
     true,
     {10, 23},
     {10, 20},
     {10, 5},
     "Help",
     "Help",
     false},
};

// The tray entries whose captions and names the first tiles share.
const char* const kEntryOfTile[] = {"captureRegionMenuItem",     nullptr,
                                    "captureFullScreenMenuItem", "webcamMenuItem",
                                    "protractorMenuItem",        "colorPickerMenuItem"};

QString Tip(const QString& header, const QString& body) {
    return QStringLiteral("<b>%1</b><br/>%2").arg(header.toHtmlEscaped(), body.toHtmlEscaped());
}

} // namespace

StartupWizardForm* StartupWizardForm::Current() {
    return CurrentForm();
}

void StartupWizardForm::ShowWizard() {
    QPointer<StartupWizardForm>& current = CurrentForm();
    if (current && current->isVisible()) {
        current->raise();
        current->activateWindow();
        return;
    }
    delete current.data();
    current = new StartupWizardForm;
    current->show();
}

StartupWizardForm::StartupWizardForm() : StartupWizardForm(Services{}) {}

StartupWizardForm::StartupWizardForm(Services services)
    : services_(std::move(services)), tools_(MainForm::WithSystemTools(services_.tools)) {
    InitializeComponent();
    setWindowIcon(ShellAppContext::Default().ApplicationIcon());
}

StartupWizardForm::~StartupWizardForm() = default;

ImageTile* StartupWizardForm::AddTile(int index) {
    const TileSpec& row = kTiles[index];
    auto* tile = new ImageTile;
    tile->setObjectName(QString::fromLatin1(row.name));
    tile->resize(kTileSize);
    tile->SetTextColor(Qt::white);
    tile->SetShowBorder(false);
    tile->SetTextOffset({0, 0});
    tile->SetTitle(QString());
    tile->SetBaseColor(row.face);
    tile->SetHighlightColor(row.highlight);
    tile->SetColorTheme(TileColorTheme(row.theme));
    tile->SetImage(QPixmap::fromImage(Resources::Image(QString::fromLatin1(row.image))));
    // The region tile keeps the tile's own image size.
    if (index != 0)
        tile->SetImageSize({48, 48});
    tile->SetTitleFont(Font(TileFontFamily(), row.titlePoints, row.titleBold));
    tile->SetDescriptionOffset(row.descriptionOffset);
    tile->SetImageOffset(row.imageOffset);
    tile->SetTitleOffset(row.titleOffset);
    const QString description = index < int(std::size(kEntryOfTile)) && kEntryOfTile[index]
                                    ? MainForm::CaptionOf(QString::fromLatin1(kEntryOfTile[index]))
                                    : QString::fromLatin1(row.description);
    tile->SetDescription(description);
    tile->setAccessibleName(description);
    QString body = description;
    if (tile->objectName() == QLatin1String("delayedCaptureTile"))
        body = QStringLiteral("Choose a delay, then get the screen ready: the capture starts when the "
                              "countdown ends.");
    else if (tile->objectName() == QLatin1String("whiteboardTile"))
        body = MainForm::CaptionOf(QStringLiteral("whiteboardMenuItem"));
    tile->setToolTip(Tip(QString::fromLatin1(row.tipHeader), body));
    tilePanel->AddTile(tile, row.at);
    tile->setVisible(row.visible);
    return tile;
}

void StartupWizardForm::InitializeComponent() {
    setObjectName(QStringLiteral("StartupWizardForm"));
    setWindowTitle(QStringLiteral("Quorvel"));
    setFixedSize(kClientSize);
    SetAccentColor(QColor(250, 145, 75));
    SetCaptionColor(Qt::white);
    SetCaptionButtonColor(Qt::white);
    SetCaptionTextColor(Qt::white);
    SetTitleColor(QColor(99, 99, 99));
    // Closing ends it; the next ShowWizard makes a fresh one.
    setAttribute(Qt::WA_DeleteOnClose, false);

    // Back to front, so the later ones sit below: the panel first.
    tilePanel = new platform::forms::TilePanel(this);
    tilePanel->setObjectName(QStringLiteral("tilePanel"));
    tilePanel->setGeometry(30, 71, 561, 300);
    captureRegionTile = AddTile(0);
    delayedCaptureTile = AddTile(1);
    fullScreenTile = AddTile(2);
    webcamTile = AddTile(3);
    protractorTile = AddTile(4);
    colorPickerTile = AddTile(5);
    screenRulerTile = AddTile(6);
    magnifierTile = AddTile(7);
    brightnessTile = AddTile(8);
    whiteboardTile = AddTile(9);
    helpTile = AddTile(10);
    // In points: the tile scales its header text from its own font's point size.
    QFont regionFont(TileFontFamily());
    regionFont.setPointSizeF(8.25);
    captureRegionTile->setFont(regionFont);
    captureRegionTile->SetHeaderText(QStringLiteral("Most used"));
    fullScreenTile->SetHeaderText(QStringLiteral("Whole desktop"));
    helpTile->SetHeaderText(helpTile->objectName());

    titleLabel = new QLabel(windowTitle(), this);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setFont(Font(HeadingFontFamily(), 27.75));
    QPalette titlePalette = titleLabel->palette();
    titlePalette.setColor(QPalette::WindowText, TitleColor());
    titleLabel->setPalette(titlePalette);
    titleLabel->move(28, 13);
    titleLabel->adjustSize();

    closeLabel = new platform::forms::MetroCloseButton(this);
    closeLabel->setObjectName(QStringLiteral("closeLabel"));
    closeLabel->setText(closeLabel->objectName());
    closeLabel->setGeometry(575, 12, 43, 23);

    dontShowCheckBox = new QCheckBox(QStringLiteral("Don't show this window at start"), this);
    dontShowCheckBox->setObjectName(QStringLiteral("dontShowCheckBox"));
    dontShowCheckBox->setFont(Font(TileFontFamily(), 9));
    dontShowCheckBox->move(20, 395);
    dontShowCheckBox->adjustSize();

    skipLabel = new QToolButton(this);
    skipLabel->setObjectName(QStringLiteral("skipLabel"));
    skipLabel->setText(QStringLiteral("Skip"));
    skipLabel->setIcon(QIcon(QPixmap::fromImage(Resources::Skip_32())));
    skipLabel->setIconSize({32, 32});
    skipLabel->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    skipLabel->setLayoutDirection(Qt::RightToLeft); // image at the right, text at the left
    skipLabel->setAutoRaise(true);
    skipLabel->setCursor(Qt::PointingHandCursor);
    skipLabel->setFont(Font(LinkFontFamily(), 9, true));
    skipLabel->setGeometry(465, 383, 144, 39);

    subtitleLabel = new QLabel(QStringLiteral("Capture the screen and measure what is on it"), this);
    subtitleLabel->setObjectName(QStringLiteral("subtitleLabel"));
    subtitleLabel->setFont(Font(HeadingFontFamily(), 12));
    QPalette subtitlePalette = subtitleLabel->palette();
    subtitlePalette.setColor(QPalette::WindowText, palette().color(QPalette::Shadow));
    subtitleLabel->setPalette(subtitlePalette);
    subtitleLabel->move(187, 38);
    subtitleLabel->adjustSize();

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    delayMenu = new QMenu(this);
    delayMenu->setObjectName(QStringLiteral("delayMenu"));

    Settings& settings = services_.settings ? *services_.settings : Settings::Default();
    dontShowCheckBox->setChecked(settings.DontShowStartupWizard());
    connect(dontShowCheckBox, &QCheckBox::toggled, this,
            [&settings](bool checked) { settings.SetDontShowStartupWizard(checked); });
    // And back: the box shows the setting however it changes. Setting the box to the value it
    // came from changes the setting no further.
    connect(&settings, &Settings::ValueChanged, dontShowCheckBox,
            [box = dontShowCheckBox, &settings] { box->setChecked(settings.DontShowStartupWizard()); });
    connect(skipLabel, &QToolButton::clicked, this, [this] { close(); });

    const auto onClick = [this](ImageTile* tile, std::function<void()> tool) {
        connect(tile, &ImageTile::clicked, this, [this, tool = std::move(tool)] { CloseThen(tool); });
    };
    onClick(captureRegionTile, [t = tools_] { t.captureWithShape(capture::CaptureShapes::Rectangle); });
    onClick(fullScreenTile, tools_.fullScreenClip);
    onClick(webcamTile, tools_.webcam);
    onClick(protractorTile, tools_.protractor);
    onClick(colorPickerTile, tools_.colorPicker);
    onClick(screenRulerTile, tools_.screenRuler);
    onClick(magnifierTile, tools_.magnifier);
    onClick(brightnessTile, tools_.brightness);
    connect(delayedCaptureTile, &ImageTile::clicked, this, [this] {
        if (!delayMenu->isEmpty())
            delayMenu->popup(delayedCaptureTile->mapToGlobal(QPoint(0, delayedCaptureTile->height())));
    });
}

QList<ImageTile*> StartupWizardForm::Tiles() const {
    return tilePanel->Tiles();
}

void StartupWizardForm::CloseThen(std::function<void()> tool) {
    close();
    QTimer::singleShot(0, qApp, std::move(tool));
}

void StartupWizardForm::OnDelayMenuItemClick(QAction* sender) {
    if (!sender)
        return;
    const int seconds = platform::mvvm::ComponentTag::Of(sender).toInt();
    CloseThen([t = tools_, seconds] { t.delayedScreenClip(seconds); });
}

void StartupWizardForm::OnShown() {
    MetroForm::OnShown();
    MainForm::AddDelayMenuItems(*delayMenu, [this](QAction* item) { OnDelayMenuItemClick(item); });
    captureRegionTile->SetTag(MainForm::CaptureRegionName());
    fullScreenTile->SetTag(MainForm::CaptureFullScreenName());
    webcamTile->SetTag(MainForm::WebcamName());
    protractorTile->SetTag(MainForm::ProtractorName());
    colorPickerTile->SetTag(MainForm::ColorPickerName());
    shortcuts::ShortcutManager& manager =
        services_.shortcuts ? *services_.shortcuts : shortcuts::ShortcutManager::Default();
    for (ImageTile* tile : tilePanel->Tiles()) {
        const QString tag = tile->Tag().toString();
        if (!tag.isEmpty())
            tile->SetTitle(manager.GetShortcutText(tag));
    }
}

} // namespace shell
