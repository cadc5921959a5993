#pragma once

#include "platform/forms/MetroForm.h"
#include "shell/MainForm.h"

#include <QList>

class QCheckBox;
class QLabel;
class QMenu;
class QToolButton;

namespace platform::forms {
class ImageTile;
class MetroCloseButton;
class TilePanel;
} // namespace platform::forms

namespace shell {

// The start-up window: a launcher of coloured tiles, one per capture or tool, and a box that
// keeps it from opening by itself. Each tile closes the window, then starts its tool. Only one is
// open at a time (ShowWizard).
class StartupWizardForm : public platform::forms::MetroForm {
    Q_OBJECT

public:
    struct Services {
        shortcuts::ShortcutManager* shortcuts = nullptr; // null: ShortcutManager::Default()
        Settings* settings = nullptr;                    // null: Settings::Default()
        MainForm::Tools tools;                           // unset: the system's
    };

    static constexpr QSize kClientSize{621, 430};
    static constexpr QSize kTileSize{180, 90};

    StartupWizardForm();
    explicit StartupWizardForm(Services services);
    ~StartupWizardForm() override;

    // Brings the open start-up window to the front, or shows a new one.
    static void ShowWizard();
    // The window ShowWizard showed last, also after it closed; null before the first.
    static StartupWizardForm* Current();

    // The delay items' click: closes the window, then the delayed capture.
    void OnDelayMenuItemClick(QAction* sender);

    // The tiles in panel order.
    QList<platform::forms::ImageTile*> Tiles() const;
    QMenu* DelayMenu() const { return delayMenu; }
    QCheckBox* DontShowCheckBox() const { return dontShowCheckBox; }

    // The three font families.
    static QString TileFontFamily() { return QStringLiteral("DejaVu Sans"); }
    static QString HeadingFontFamily() { return QStringLiteral("DejaVu Serif"); }
    static QString LinkFontFamily() { return QStringLiteral("DejaVu Sans"); }

protected:
    void OnShown() override;

private:
    void InitializeComponent();
    platform::forms::ImageTile* AddTile(int index);
    // Closes this window; the tool starts once control is back in the event loop, so that it
    // never runs inside a handler of a window that may be gone by the time it returns.
    void CloseThen(std::function<void()> tool);

    Services services_;
    MainForm::Tools tools_;

    platform::forms::TilePanel* tilePanel = nullptr;
    platform::forms::ImageTile* captureRegionTile = nullptr;
    platform::forms::ImageTile* delayedCaptureTile = nullptr;
    platform::forms::ImageTile* fullScreenTile = nullptr;
    platform::forms::ImageTile* webcamTile = nullptr;
    platform::forms::ImageTile* protractorTile = nullptr;
    platform::forms::ImageTile* colorPickerTile = nullptr;
    platform::forms::ImageTile* screenRulerTile = nullptr;
    platform::forms::ImageTile* magnifierTile = nullptr;
    platform::forms::ImageTile* brightnessTile = nullptr;
    platform::forms::ImageTile* whiteboardTile = nullptr;
    platform::forms::ImageTile* helpTile = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* subtitleLabel = nullptr;
    QToolButton* skipLabel = nullptr;
    platform::forms::MetroCloseButton* closeLabel = nullptr;
    QCheckBox* dontShowCheckBox = nullptr;
    QMenu* delayMenu = nullptr;
};

} // namespace shell
