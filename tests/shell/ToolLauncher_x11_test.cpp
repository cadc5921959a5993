#include "capture/editor/ScreenClipForm.h"
#include "shell/ToolLauncher.h"
#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

TEST(ToolLauncherX11, CaptureWithShapeRunsAnOwnerlessEditorAndDisposesIt) {
    for (const capture::CaptureShapes shape :
         {capture::CaptureShapes::Ellipse, capture::CaptureShapes::Rectangle}) {
        SCOPED_TRACE(static_cast<int>(shape));
        QPointer<capture::ScreenClipForm> seen;
        bool ownerless = false;
        capture::CaptureShapes seenShape = capture::CaptureShapes::FreeForm;
        testing_support::WhenModalShown([&](QWidget* modal) {
            seen = qobject_cast<capture::ScreenClipForm*>(modal);
            if (!seen)
                return;
            ownerless = seen->parentWidget() == nullptr;
            seenShape = seen->CaptureShape;
            seen->CancelAndClose();
        });
        shell::ToolLauncher::CaptureWithShape(shape);
        EXPECT_TRUE(ownerless);
        EXPECT_EQ(seenShape, shape);
        EXPECT_TRUE(seen.isNull()) << "the editor is destroyed when the call returns";
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<capture::ScreenClipForm*>(w), nullptr);
    }
}
