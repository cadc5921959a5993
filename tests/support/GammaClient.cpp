/*
 * Reads and sets gamma ramps through RandR over an X connection of its own. The constructor lists
 * the CRTCs that have a ramp, and Set and Get take a position in that list, not an X id. If
 * connecting or asking fails the list stays empty, and no index is valid.
 */
#include "tests/support/GammaClient.h"

#include <cstdlib>
#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace testing_support {

// xcb_connect returns an object even when it fails, so the destructor can disconnect in either
// case.
GammaClient::GammaClient() : c_(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(c_))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    auto* resources = xcb_randr_get_screen_resources_current_reply(
        c_, xcb_randr_get_screen_resources_current(c_, root), nullptr);
    if (!resources)
        return;
    const xcb_randr_crtc_t* crtcs = xcb_randr_get_screen_resources_current_crtcs(resources);
    for (int i = 0; i < xcb_randr_get_screen_resources_current_crtcs_length(resources); ++i) {
        auto* size =
            xcb_randr_get_crtc_gamma_size_reply(c_, xcb_randr_get_crtc_gamma_size(c_, crtcs[i]), nullptr);
        // A CRTC with a gamma size of 0 is left out, so positions here can differ from the
        // server's.
        if (size && size->size > 0)
            crtcs_.push_back({crtcs[i], size->size});
        std::free(size);
    }
    std::free(resources);
}

GammaClient::~GammaClient() {
    xcb_disconnect(c_);
}

void GammaClient::Set(std::size_t crtc, const Ramp& ramp) {
    // One ramp serves red, green and blue; its length must equal the CRTC's gamma size.
    xcb_void_cookie_t cookie = xcb_randr_set_crtc_gamma_checked(
        c_, crtcs_[crtc].first, std::uint16_t(ramp.size()), ramp.data(), ramp.data(), ramp.data());
    // Waits until the server has handled the request, so a Get that follows sees its effect. An
    // error is freed, not reported.
    std::free(xcb_request_check(c_, cookie));
}

std::array<GammaClient::Ramp, 3> GammaClient::Get(std::size_t crtc) const {
    auto* reply =
        xcb_randr_get_crtc_gamma_reply(c_, xcb_randr_get_crtc_gamma(c_, crtcs_[crtc].first), nullptr);
    std::array<Ramp, 3> out;
    // Without a reply the caller gets three empty ramps.
    if (!reply)
        return out;
    const int n = reply->size;
    // Copied, since the channel pointers lead into the reply freed below.
    out[0].assign(xcb_randr_get_crtc_gamma_red(reply), xcb_randr_get_crtc_gamma_red(reply) + n);
    out[1].assign(xcb_randr_get_crtc_gamma_green(reply), xcb_randr_get_crtc_gamma_green(reply) + n);
    out[2].assign(xcb_randr_get_crtc_gamma_blue(reply), xcb_randr_get_crtc_gamma_blue(reply) + n);
    std::free(reply);
    return out;
}

GammaClient::Ramp GammaClient::FoundRamp(int size) {
    Ramp ramp(static_cast<std::size_t>(size));
    // Climbs evenly from 1000 to 61000: size 3 gives 1000, 31000, 61000. Size 1 gives just 1000,
    // which avoids dividing by zero.
    for (int i = 0; i < size; ++i)
        ramp[std::size_t(i)] = std::uint16_t(1000 + (size > 1 ? i * 60000 / (size - 1) : 0));
    return ramp;
}

} // namespace testing_support
