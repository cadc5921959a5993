/*
 * Turns registered key combinations into passive grabs on the root window and the key presses that
 * come back into queued actions. Enable asks map_ for the grabs of a combination, compares them
 * with registrations_ and then tries them on the server; a registration is stored after all of
 * them succeed. The native event filter matches presses against those stored grabs and lets
 * repeats_ drop auto-repeats. A keyboard mapping change queues one Regrab, which rereads map_ and
 * rebuilds the grabs of the registrations, so map_ and the stored grabs belong to the same
 * mapping.
 */
#include "platform/x11/HotkeyService.h"

#include "platform/x11/ServerKeyboard.h"
#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

// xcb hands out replies and errors from malloc, so they go back through std::free, not delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;

// XKB event codes (the second byte of an XKEYBOARD event), for layout switches that XKB-aware
// clients such as Qt's connection get in place of a core MappingNotify.
constexpr std::uint8_t XkbNewKeyboardNotify = 0;
constexpr std::uint8_t XkbMapNotify = 1;

} // namespace

// Without a connection the constructor stops before installing the filter, and the destructor
// stops at the same test.
HotkeyService::HotkeyService(QObject* parent) : QObject(parent) {
    connection_ = X11Connection::Ui();
    if (!connection_)
        return;
    root_ = X11Connection::UiRoot();
    const char name[] = "XKEYBOARD";
    Reply<xcb_query_extension_reply_t> xkb(xcb_query_extension_reply(
        connection_, xcb_query_extension(connection_, std::strlen(name), name), nullptr));
    // Stays 0 without the extension, which the event filter reads as "no XKB events to expect".
    if (xkb && xkb->present)
        xkbFirstEvent_ = xkb->first_event;
    ReadKeyboard();
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HotkeyService::~HotkeyService() {
    if (!connection_)
        return;
    // The application object may already be gone when the service is destroyed.
    if (auto* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
    for (const Registration& r : registrations_)
        UngrabAll(r.grabs);
    xcb_flush(connection_);
}

void HotkeyService::ReadKeyboard() {
    map_ = ServerKeyboard::Read(connection_);
}

// Sends all the grabs before checking the first, so the requests share a round trip instead of
// costing one each. The cookies are all checked even after a refusal, because xcb holds the error
// of a checked request until it is collected.
bool HotkeyService::GrabAll(const std::vector<KeyGrab>& grabs) {
    std::vector<xcb_void_cookie_t> cookies;
    cookies.reserve(grabs.size());
    // owner_events false: the press is always reported on the root window, also while one of
    // our own windows has the focus.
    for (const KeyGrab& g : grabs)
        cookies.push_back(xcb_grab_key_checked(connection_, 0, root_, g.modifiers, g.keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies) {
        // BadAccess: another client holds this keycode and mask.
        if (Reply<xcb_generic_error_t> error{xcb_request_check(connection_, cookie)})
            refused = true;
    }
    if (refused) {
        // Ungrabbing a variant we did not get leaves the other client's grab alone.
        UngrabAll(grabs);
        xcb_flush(connection_);
    }
    return !refused;
}

void HotkeyService::UngrabAll(const std::vector<KeyGrab>& grabs) {
    for (const KeyGrab& g : grabs)
        xcb_ungrab_key(connection_, g.keycode, root_, g.modifiers);
}

// Comparing keys as well as grabs catches a registration whose grabs are empty after a failed
// re-grab: its combination stays reserved. Comparing grabs catches two different combinations that
// end on the same keycode and mask.
bool HotkeyService::HeldByOther(const QString& id, forms::Keys keys,
                                const std::vector<KeyGrab>& grabs) const {
    for (const Registration& r : registrations_) {
        if (r.id == id)
            continue;
        if (r.keys == keys)
            return true;
        for (const KeyGrab& g : grabs)
            if (std::find(r.grabs.begin(), r.grabs.end(), g) != r.grabs.end())
                return true;
    }
    return false;
}

// The id's former registration goes first, so a failed Enable leaves the id with no hotkey, even
// if it had a working one before.
bool HotkeyService::Enable(const QString& id, forms::Keys keys, Action action) {
    Unregister(id);
    if (!connection_)
        return false;
    std::vector<KeyGrab> grabs = map_.GrabsFor(keys);
    // X does not refuse a second grab of one combination by the same client, so the check for
    // our own commands is ours to make.
    if (grabs.empty() || HeldByOther(id, keys, grabs))
        return false;
    if (!GrabAll(grabs))
        return false;
    registrations_.push_back({id, keys, std::move(action), std::move(grabs)});
    return true;
}

void HotkeyService::Unregister(const QString& id) {
    auto it = std::find_if(registrations_.begin(), registrations_.end(),
                           [&](const Registration& r) { return r.id == id; });
    if (it == registrations_.end())
        return;
    // Combinations are never shared between ids, so this id's grabs are nobody else's.
    UngrabAll(it->grabs);
    // Requests wait in xcb's buffer; the flush lets go of the combination now rather than at some
    // later request.
    xcb_flush(connection_);
    registrations_.erase(it);
}

// A layout switch can bring a burst of notifications; the flag folds them into one Regrab. It is
// cleared before Regrab runs, so a change reported from then on queues another.
void HotkeyService::QueueRegrab() {
    if (regrabQueued_)
        return;
    regrabQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            regrabQueued_ = false;
            Regrab();
        },
        Qt::QueuedConnection);
}

// All grabs are released and cleared before any is made again. If a new layout swaps the keycodes
// of two hotkeys, a stale grab of the second would otherwise make HeldByOther refuse the first. A
// registration that fails here keeps its keys and is tried again at the next mapping change.
void HotkeyService::Regrab() {
    for (Registration& r : registrations_) {
        UngrabAll(r.grabs);
        r.grabs.clear();
    }
    ReadKeyboard();
    for (Registration& r : registrations_) {
        std::vector<KeyGrab> grabs = map_.GrabsFor(r.keys);
        if (!grabs.empty() && !HeldByOther(r.id, r.keys, grabs) && GrabAll(grabs))
            r.grabs = std::move(grabs);
    }
    xcb_flush(connection_);
}

// Returning true consumes the event; that happens just for a press that matches a registration.
bool HotkeyService::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client with SendEvent; without it both kinds
    // compare alike.
    const std::uint8_t type = event->response_type & 0x7F;
    switch (type) {
    case XCB_KEY_PRESS: {
        auto* key = reinterpret_cast<xcb_key_press_event_t*>(event);
        if (key->event != root_)
            return false;
        const KeyGrab pressed{key->detail, map_.CleanState(key->state)};
        // Both masks are cleaned of locks before comparing. With NumLock on 0x10, a Control press
        // arrives as 0x14 and becomes 0x04, which is what the grab's lock variants become too.
        auto it = std::find_if(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
            return std::any_of(r.grabs.begin(), r.grabs.end(), [&](const KeyGrab& g) {
                return g.keycode == pressed.keycode && map_.CleanState(g.modifiers) == pressed.modifiers;
            });
        });
        if (it == registrations_.end())
            return false;
        // A repeat is still consumed, but starts no action.
        if (repeats_.Press(key->detail, key->time)) {
            // A copy, so the queued call stays valid if the hotkey is unregistered before it runs.
            Action action = it->action;
            if (action)
                QMetaObject::invokeMethod(this, std::move(action), Qt::QueuedConnection);
        }
        return true;
    }
    case XCB_KEY_RELEASE: {
        auto* key = reinterpret_cast<xcb_key_release_event_t*>(event);
        repeats_.Release(key->detail, key->time);
        return false;
    }
    case XCB_MAPPING_NOTIFY: {
        // A pointer mapping reorders mouse buttons and leaves keycodes alone.
        auto* mapping = reinterpret_cast<xcb_mapping_notify_event_t*>(event);
        if (mapping->request != XCB_MAPPING_POINTER)
            QueueRegrab();
        return false;
    }
    default:
        if (xkbFirstEvent_ != 0 && type == xkbFirstEvent_) {
            const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(event)[1];
            if (xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify)
                QueueRegrab();
        }
        return false;
    }
}

} // namespace platform::x11
