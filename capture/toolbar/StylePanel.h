#pragma once

#include "capture/skin/ClipColorTable.h"

#include <QColor>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPainter;

namespace capture {

class ColorSwatch;

// The rounded glass panel beside the drawing toolbar: the colour of the next shape (a swatch of
// the current colour that opens the colour dialog, and sixteen fixed colours) and, in text mode,
// a list of font sizes.
class StylePanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLineModeWidth = 189;
    static constexpr int kTextModeWidth = 268;
    static constexpr int kHeight = 38;
    // The font list's default entry (the fifth).
    static constexpr int kDefaultFontSizeIndex = 4;

    explicit StylePanel(QWidget* parent = nullptr);
    ~StylePanel() override;

    [[nodiscard]] QColor SelectedColor() const;
    // Recolours the current-colour swatch only; raises no ColorChanged.
    void SetSelectedColor(const QColor& color);
    [[nodiscard]] int FontSize() const;

    // Line mode: red, default font size, no font list, 189 px wide.
    void Reset();
    // Text mode: red, default font size, font list shown, 268 px wide.
    void ResetForText();

    // Made with default colours on first read.
    [[nodiscard]] const ClipColorTable& ColorTable() const;
    void SetColorTable(std::shared_ptr<const ClipColorTable> table);

    // Paints the glass background over `client` as the panel does; shared with tests.
    static void PaintGlass(QPainter& g, const QRect& client, const ClipColorTable& table);

    // Children, for hosts and tests.
    [[nodiscard]] QWidget* FontSizePanel() const { return fontSizePanel; }
    [[nodiscard]] QComboBox* FontSizeComboBox() const { return fontSizeComboBox; }
    [[nodiscard]] QWidget* PalettePanel() const { return palettePanel; }
    [[nodiscard]] ColorSwatch* CurrentColorSwatch() const { return currentColorSwatch; }
    // The sixteen palette swatches, top row left to right, then the bottom row.
    [[nodiscard]] const std::array<ColorSwatch*, 16>& PaletteSwatches() const { return palette; }

signals:
    // A palette swatch was clicked; SelectedColor is already its colour.
    void ColorChanged(const QColor& color);
    // The font list's selected entry changed, by the user or by a reset.
    void FontSizeChanged(int fontSize);

protected:
    virtual void OnColorChanged(const QColor& color);
    virtual void OnFontSizeChanged(int fontSize);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitializeComponent();
    void ApplyMode(bool textMode);
    void LayoutChildren();
    void UpdateRegion();
    void OnSwatchClicked(ColorSwatch* swatch);
    void OnCurrentColorClicked();

    mutable std::shared_ptr<const ClipColorTable> colorTable;
    static const QColor innerBorderColor;

    QWidget* fontSizePanel = nullptr;
    QComboBox* fontSizeComboBox = nullptr;
    QLabel* fontSizeLabel = nullptr;
    QWidget* palettePanel = nullptr;
    ColorSwatch* cyanSwatch = nullptr;
    ColorSwatch* tealSwatch = nullptr;
    ColorSwatch* magentaSwatch = nullptr;
    ColorSwatch* purpleSwatch = nullptr;
    ColorSwatch* blueSwatch = nullptr;
    ColorSwatch* navySwatch = nullptr;
    ColorSwatch* limeSwatch = nullptr;
    ColorSwatch* greenSwatch = nullptr;
    ColorSwatch* yellowSwatch = nullptr;
    ColorSwatch* oliveSwatch = nullptr;
    ColorSwatch* redSwatch = nullptr;
    ColorSwatch* maroonSwatch = nullptr;
    ColorSwatch* silverSwatch = nullptr;
    ColorSwatch* graySwatch = nullptr;
    ColorSwatch* whiteSwatch = nullptr;
    ColorSwatch* currentColorSwatch = nullptr;
    ColorSwatch* blackSwatch = nullptr;
    std::array<ColorSwatch*, 16> palette{};
};

} // namespace capture
