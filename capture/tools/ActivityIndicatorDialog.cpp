/*
 * Builds the whole dialog in one pass from the constructor, placing the children by absolute
 * coordinates without a layout and making the dialog their parent, so that Qt deletes them with
 * it.
 */
#include "capture/tools/ActivityIndicatorDialog.h"

#include "platform/forms/ActivityIndicator.h"

#include <QPushButton>

namespace capture {

ActivityIndicatorDialog::ActivityIndicatorDialog(QWidget* parent) : RibbonStyledControl(parent) {
    InitializeComponent();
}

void ActivityIndicatorDialog::InitializeComponent() {
    activityIndicator = new platform::forms::ActivityIndicator(this);
    activityIndicator->setObjectName("activityIndicator");
    activityIndicator->setGeometry(14, 34, 160, 110);
    activityIndicator->SetActive(false);
    activityIndicator->SetColor(QColor(135, 206, 235, 255));
    activityIndicator->SetInnerRadius(30);
    activityIndicator->SetSpokeCount(12);
    activityIndicator->SetOuterRadius(40);
    activityIndicator->SetRotationInterval(100);
    activityIndicator->SetSpokeThickness(8);

    button1 = new QPushButton(tr("OK"), this);
    button1->setObjectName("button1");
    // The two buttons span the indicator's width: 14 + 160 = 174, and the second button ends at 99
    // + 75 = 174.
    button1->setGeometry(14, 150, 75, 23);
    button2 = new QPushButton(tr("Cancel"), this);
    button2->setObjectName("button2");
    button2->setGeometry(99, 150, 75, 23);

    resize(193, 192);
    setWindowTitle(tr("Working"));
}

} // namespace capture
