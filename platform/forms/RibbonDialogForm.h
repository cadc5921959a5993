#pragma once

#include "platform/forms/Form.h"

namespace platform::forms {

class DialogButtonBar;
class DialogHeader;
class RibbonContentPanel;

// A dialog with the ribbon look: a header at the top, the button bar at the bottom and the content
// panel between them. OK closes the dialog with OK once every handler of the OK button's click
// has run; Cancel and Escape close it with Cancel. Return presses the focused button, and OK,
// the default button, when no button has the focus.
class RibbonDialogForm : public Form {
    Q_OBJECT

public:
    explicit RibbonDialogForm(QWidget* parent = nullptr);
    ~RibbonDialogForm() override;

    DialogHeader* Header() const { return header_; }
    RibbonContentPanel* ContentPanel() const { return content_; }
    DialogButtonBar* ButtonBar() const { return buttonBar_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Finish(platform::forms::DialogResult result);

    DialogHeader* header_;
    RibbonContentPanel* content_;
    DialogButtonBar* buttonBar_;
};

} // namespace platform::forms
