/*
 * Gives the form tests an editor that notes each repaint request, and a way to choose a drawing
 * tool by clicking its toolbar button. Tests clear the list, send pointer events and then read
 * which areas were asked for.
 */
#pragma once

#include "OverlayTestSupport.h"

#include "capture/editor/ScreenClipForm.h"
#include "capture/shapes/DrawStyle.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"

#include <QCoreApplication>
#include <QList>
#include <QMouseEvent>
#include <memory>

namespace capture::testing {

// The editor with its repaint requests recorded into a list that outlives it.
class RecordingClipForm : public ScreenClipForm {
public:
    RecordingClipForm() : repaints(std::make_shared<QList<QRect>>()) {}
    void RepaintArea(const QRect& area) override {
        repaints->append(area);
        // The request is passed on, so the editor paints as it would without the recording.
        ScreenClipForm::RepaintArea(area);
    }
    std::shared_ptr<QList<QRect>> repaints;
};

inline const char* ToolButtonName(DrawStyle tool) {
    // There is no default label, so a compiler can warn when a new DrawStyle is not handled here.
    switch (tool) {
    case DrawStyle::Rectangle:
        return "rectangleButton";
    case DrawStyle::Ellipse:
        return "ellipseButton";
    case DrawStyle::Arrow:
        return "arrowButton";
    case DrawStyle::Text:
        return "textButton";
    case DrawStyle::Line:
        return "lineButton";
    case DrawStyle::Blur:
        return "blurButton";
    case DrawStyle::Highlight:
        return "highlightButton";
    case DrawStyle::None:
        break;
    }
    return "";
}

// Clicks the tool's button on the editor's toolbar, as the user would.
inline void ChooseTool(ScreenClipForm& form, DrawStyle tool) {
    // Choosing the tool that is already chosen goes back to none.
    form.Toolbar()->Strip().Item(QString::fromLatin1(ToolButtonName(tool)))->PerformClick();
}

} // namespace capture::testing
