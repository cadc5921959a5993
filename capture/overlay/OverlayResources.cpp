/*
 * Decides whether an overlay may come on screen and handles a refusal. AdmitShow, called from the
 * overlay's setVisible, asks Shortage for a reason, and Shortage checks the picture before
 * counting descriptors. A refusal is reported and the overlay closed later, from the event loop.
 */
#include "capture/overlay/OverlayResources.h"

#include "capture/overlay/ScreenOverlayForm.h"
#include "platform/forms/MessageHelper.h"

#include <QCoreApplication>
#include <QImage>
#include <QMetaObject>
#include <QPointer>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace capture {

int OverlayResources::SpareDescriptors(int wanted) {
    std::vector<int> taken;
    // A memory file first: the backing store needs exactly that kind.
    int first = ::memfd_create("quorvel-overlay-probe", MFD_CLOEXEC);
    // Running out of descriptors is the answer being looked for, so the count stays 0. After
    // another failure, such as no memory file support, any open file will do for counting.
    if (first < 0 && errno != EMFILE && errno != ENFILE)
        first = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (first >= 0)
        taken.push_back(first);
    // The duplicates are held until the count ends; closing each at once would hand out the same
    // number again.
    while (first >= 0 && int(taken.size()) < wanted) {
        const int fd = ::fcntl(first, F_DUPFD_CLOEXEC, 0);
        if (fd < 0)
            break;
        taken.push_back(fd);
    }
    for (int fd : taken)
        ::close(fd);
    return int(taken.size());
}

QString OverlayResources::Shortage(const QImage& screenshot) {
    if (screenshot.isNull())
        return QCoreApplication::translate("capture::OverlayResources",
                                           "The screen cannot be shown: no picture of it could be taken. "
                                           "There may not be enough memory for one.");
    if (SpareDescriptors(kSpareDescriptors) < kSpareDescriptors)
        return QCoreApplication::translate("capture::OverlayResources",
                                           "The screen cannot be shown: the program has run out of file "
                                           "descriptors (too many files and connections are open). "
                                           "Close some of its windows or restart it, then try again.");
    return {};
}

bool OverlayResources::AdmitShow(ScreenOverlayForm& overlay) {
    const QString shortage = Shortage(overlay.screenImage);
    if (shortage.isEmpty())
        return true;
    // With 10 descriptors free the overlay is refused (10 < 16) but a message box is still
    // possible (10 >= 4); with 2 free only the log is written.
    const bool canTell = SpareDescriptors(kMessageDescriptors) >= kMessageDescriptors;
    QMetaObject::invokeMethod(
        &overlay,
        [form = QPointer<ScreenOverlayForm>(&overlay), shortage, canTell] {
            if (canTell)
                platform::forms::MessageHelper::Default().Error(shortage);
            else
                qWarning("%s", qPrintable(shortage));
            // The overlay may have been destroyed while the message was up, so the pointer is
            // checked only now.
            if (form)
                form->CancelAndClose();
        },
        Qt::QueuedConnection);
    return false;
}

} // namespace capture
