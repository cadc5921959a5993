/*
 * Reads and writes the colour ramps of the screen's CRTCs over a private X connection that lives
 * as long as the object. The constructor can't return an error, so it stops at the first obstacle,
 * and Connected turns what was reached into a message before Read or Write sends anything. Read
 * leaves out CRTCs without usable ramps. Write sends its requests first and collects the answers
 * afterwards.
 */
#include "platform/x11/GammaRamps.h"

#include <QObject>
#include <cstdlib>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

// Frees an xcb reply, which is allocated with malloc, at the end of its scope.
template <typename T> struct Reply {
    T* data;
    explicit Reply(T* d) : data(d) {}
    ~Reply() { std::free(data); }
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;
    T* operator->() const { return data; }
    explicit operator bool() const { return data != nullptr; }
};

} // namespace

GammaRamps::GammaRamps() {
    int screenNumber = 0;
    connection_ = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // The iterator can only be stepped: for display :0.1 it moves once. rem reaches 0 if the list
    // is too short for the number.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return;
    root_ = screens.data->root;
    // Asking an extension the server lacks would end the connection: look first.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_randr_id);
    if (!extension || !extension->present)
        return;
    Reply version(
        xcb_randr_query_version_reply(connection_, xcb_randr_query_version(connection_, 1, 2), nullptr));
    // The gamma requests need RandR 1.2: a server at 1.1 is turned down, 1.2 and 2.0 pass.
    randr_ = version &&
             (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

GammaRamps::~GammaRamps() {
    if (connection_)
        xcb_disconnect(connection_);
}

platform::Status GammaRamps::Connected() const {
    if (!connection_ || xcb_connection_has_error(connection_) || !root_)
        return platform::Status::Error(QObject::tr("The X server cannot be reached."));
    if (!randr_)
        return platform::Status::Error(
            QObject::tr("This display cannot change its brightness: the X server has no RandR gamma ramps."));
    return platform::Status::Ok();
}

platform::Status GammaRamps::Read(std::vector<CrtcGamma>* ramps) {
    ramps->clear();
    if (platform::Status connected = Connected(); !connected)
        return connected;
    Reply resources(xcb_randr_get_screen_resources_current_reply(
        connection_, xcb_randr_get_screen_resources_current(connection_, root_), nullptr));
    if (!resources)
        return platform::Status::Error(QObject::tr("The X server did not list its screens."));
    // Points into the resources reply, which therefore has to outlive the loop.
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources.data);
    const int count = xcb_randr_get_screen_resources_current_crtcs_length(resources.data);
    for (int i = 0; i < count; ++i) {
        Reply size(xcb_randr_get_crtc_gamma_size_reply(
            connection_, xcb_randr_get_crtc_gamma_size(connection_, crtcs[i]), nullptr));
        // A CRTC that fails or has no ramp is skipped, so the others can still be read.
        if (!size || size->size == 0)
            continue;
        Reply gamma(xcb_randr_get_crtc_gamma_reply(connection_,
                                                   xcb_randr_get_crtc_gamma(connection_, crtcs[i]), nullptr));
        if (!gamma)
            continue;
        // Take only what the reply carries, whatever size it claims.
        const int n = gamma->size;
        if (n == 0 || xcb_randr_get_crtc_gamma_red_length(gamma.data) != n ||
            xcb_randr_get_crtc_gamma_green_length(gamma.data) != n ||
            xcb_randr_get_crtc_gamma_blue_length(gamma.data) != n)
            continue;
        CrtcGamma ramp;
        ramp.crtc = crtcs[i];
        const std::uint16_t* red = xcb_randr_get_crtc_gamma_red(gamma.data);
        const std::uint16_t* green = xcb_randr_get_crtc_gamma_green(gamma.data);
        const std::uint16_t* blue = xcb_randr_get_crtc_gamma_blue(gamma.data);
        // Copied, because the reply holding these arrays is freed at the end of this pass.
        ramp.red.assign(red, red + n);
        ramp.green.assign(green, green + n);
        ramp.blue.assign(blue, blue + n);
        ramps->push_back(std::move(ramp));
    }
    if (ramps->empty())
        return platform::Status::Error(
            QObject::tr("This display cannot change its brightness: its screens have no gamma ramps."));
    return platform::Status::Ok();
}

platform::Status GammaRamps::Write(const std::vector<CrtcGamma>& ramps) {
    if (platform::Status connected = Connected(); !connected)
        return connected;
    std::vector<xcb_void_cookie_t> cookies;
    for (const CrtcGamma& ramp : ramps) {
        const std::size_t n = ramp.red.size();
        // The request carries one 16-bit length for all three colours, so they must agree; 65536
        // entries would wrap to 0 in the cast below.
        if (n == 0 || n > 0xffff || ramp.green.size() != n || ramp.blue.size() != n)
            return platform::Status::Error(QObject::tr("A gamma ramp is malformed."));
        // Errors of checked requests are kept for xcb_request_check instead of going to the event
        // queue. Waiting for each answer here would cost a round trip per CRTC.
        cookies.push_back(xcb_randr_set_crtc_gamma_checked(
            connection_, ramp.crtc, std::uint16_t(n), ramp.red.data(), ramp.green.data(), ramp.blue.data()));
    }
    bool refused = false;
    for (xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            // The loop goes on after a refusal so that every error is collected and freed. CRTCs
            // that accepted their ramp keep it, so a failed Write can leave a partial change.
            refused = true;
            std::free(error);
        }
    // xcb_request_check also gives null when the connection has broken, so that is tested
    // separately.
    if (refused || xcb_connection_has_error(connection_))
        return platform::Status::Error(QObject::tr("The X server refused to change the brightness."));
    return platform::Status::Ok();
}

} // namespace platform::x11
