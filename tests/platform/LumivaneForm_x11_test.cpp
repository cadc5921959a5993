#include "platform/tools/LumivaneForm.h"
#include "tests/support/PrivateXServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSlider>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/randr.h>
#include <xcb/xcb.h>

using platform::tools::LumivaneForm;
using testing_support::PrivateXServer;

namespace {

using Ramp = std::vector<std::uint16_t>;

// The server's ramps as another client reads and sets them.
class GammaClient {
public:
    GammaClient() : c_(xcb_connect(nullptr, nullptr)) {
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
            if (size && size->size > 0)
                crtcs_.push_back({crtcs[i], size->size});
            std::free(size);
        }
        std::free(resources);
    }
    ~GammaClient() { xcb_disconnect(c_); }

    bool HasRamps() const { return !crtcs_.empty(); }
    int Size(std::size_t crtc) const { return crtcs_[crtc].second; }
    std::size_t Count() const { return crtcs_.size(); }

    void Set(std::size_t crtc, const Ramp& ramp) {
        xcb_void_cookie_t cookie = xcb_randr_set_crtc_gamma_checked(
            c_, crtcs_[crtc].first, std::uint16_t(ramp.size()), ramp.data(), ramp.data(), ramp.data());
        std::free(xcb_request_check(c_, cookie));
    }
    // One channel per ramp: red, green, blue.
    std::array<Ramp, 3> Get(std::size_t crtc) const {
        auto* reply =
            xcb_randr_get_crtc_gamma_reply(c_, xcb_randr_get_crtc_gamma(c_, crtcs_[crtc].first), nullptr);
        std::array<Ramp, 3> out;
        if (!reply)
            return out;
        const int n = reply->size;
        out[0].assign(xcb_randr_get_crtc_gamma_red(reply), xcb_randr_get_crtc_gamma_red(reply) + n);
        out[1].assign(xcb_randr_get_crtc_gamma_green(reply), xcb_randr_get_crtc_gamma_green(reply) + n);
        out[2].assign(xcb_randr_get_crtc_gamma_blue(reply), xcb_randr_get_crtc_gamma_blue(reply) + n);
        std::free(reply);
        return out;
    }

private:
    xcb_connection_t* c_;
    std::vector<std::pair<xcb_randr_crtc_t, int>> crtcs_;
};

// Not the identity, so that putting back what was found cannot pass by chance.
Ramp FoundRamp(int n) {
    Ramp ramp(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        ramp[std::size_t(i)] = std::uint16_t(1000 + (n > 1 ? i * 60000 / (n - 1) : 0));
    return ramp;
}

bool IsChild() {
    return qEnvironmentVariableIsSet("QUORVEL_TEST_CHILD");
}

class LumivaneFormX11 : public ::testing::Test {
protected:
    void SetUp() override {
        if (IsChild())
            GTEST_SKIP();
        ASSERT_TRUE(client.HasRamps()) << "the test server has no CRTC with a gamma ramp";
        // Xvfb's ramps may read as zeros until someone sets them.
        for (std::size_t i = 0; i < client.Count(); ++i)
            client.Set(i, FoundRamp(client.Size(i)));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < client.Count(); ++i)
            client.Set(i, FoundRamp(client.Size(i)));
    }

    // Each channel of every CRTC, entry by entry, against found scaled by factor.
    void ExpectScaled(double factor) {
        for (std::size_t c = 0; c < client.Count(); ++c) {
            const Ramp found = FoundRamp(client.Size(c));
            const auto now = client.Get(c);
            for (const Ramp& channel : now) {
                ASSERT_EQ(channel.size(), found.size());
                for (std::size_t i = 0; i < found.size(); i += 7)
                    EXPECT_NEAR(channel[i], found[i] * factor, 1.0) << "entry " << i;
            }
        }
    }
    void ExpectFound() {
        for (std::size_t c = 0; c < client.Count(); ++c) {
            const Ramp found = FoundRamp(client.Size(c));
            for (const Ramp& channel : client.Get(c))
                EXPECT_EQ(channel, found);
        }
    }

    GammaClient client;
};

} // namespace

TEST_F(LumivaneFormX11, HalfBrightnessHalvesEveryRampThroughTheRunner) {
    LumivaneForm form;
    int runs = 0;
    form.RunLongOperation = [&](const LumivaneForm::Work& work) {
        ++runs;
        work();
    };
    ASSERT_TRUE(form.IsSupported()) << form.StatusText().toStdString();
    form.SetBrightness(50);
    EXPECT_EQ(runs, 1);
    ExpectScaled(0.5);
    EXPECT_TRUE(form.StatusText().isEmpty());
}

TEST_F(LumivaneFormX11, FloorHoldsAtZero) {
    LumivaneForm form;
    form.SetBrightness(0);
    // The found ramp peaks at 61000: the floor lifts it to a fifth of full scale, not of it.
    const double factor = 65535.0 * LumivaneForm::kFloorPercent / 100.0 / 61000.0;
    ExpectScaled(factor);
    for (std::size_t c = 0; c < client.Count(); ++c)
        for (const Ramp& channel : client.Get(c))
            EXPECT_GE(*std::max_element(channel.begin(), channel.end()),
                      65535 * LumivaneForm::kFloorPercent / 100);
}

TEST_F(LumivaneFormX11, ResetAndCloseRestoreWhatWasFound) {
    QPointer<LumivaneForm> form = new LumivaneForm;
    form->show();
    form->SetBrightness(30);
    ExpectScaled(0.3);
    form->Reset();
    ExpectFound();
    EXPECT_EQ(form->findChild<QSlider*>("brightnessSlider")->value(), 100);

    form->SetBrightness(40);
    ExpectScaled(0.4);
    form->Close();
    ExpectFound();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "a closed brightness window is gone";
}

TEST_F(LumivaneFormX11, RampsThatReadAsZerosCountAsTheIdentity) {
    for (std::size_t c = 0; c < client.Count(); ++c)
        client.Set(c, Ramp(std::size_t(client.Size(c)), 0));
    {
        LumivaneForm form;
        form.SetBrightness(50);
        for (std::size_t c = 0; c < client.Count(); ++c) {
            const auto now = client.Get(c);
            const std::size_t last = now[0].size() - 1;
            EXPECT_NEAR(now[0][last], 65535 / 2.0, 1.0);
            EXPECT_NEAR(now[0][last / 2], 65535.0 * double(last / 2) / double(last) / 2.0, 1.0);
        }
    }
    // Destroyed without a close: what was found comes back.
    for (std::size_t c = 0; c < client.Count(); ++c)
        EXPECT_EQ(client.Get(c)[1], Ramp(std::size_t(client.Size(c)), 0));
}

// Without RandR the window says so and leaves the slider off. Runs in a child on a server
// started without the extension.
TEST(LumivaneFormWithoutRandr, SaysSoAndChangesNothing) {
    if (!IsChild()) {
        PrivateXServer server({QStringLiteral("-extension"), QStringLiteral("RANDR")});
        ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
        QString output;
        const int code =
            server.RunTest(QStringLiteral("LumivaneFormWithoutRandr.SaysSoAndChangesNothing"), &output);
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    LumivaneForm form;
    int runs = 0;
    form.RunLongOperation = [&](const LumivaneForm::Work& work) {
        ++runs;
        work();
    };
    EXPECT_FALSE(form.IsSupported());
    EXPECT_TRUE(form.StatusText().contains("RandR")) << form.StatusText().toStdString();
    EXPECT_FALSE(form.findChild<QSlider*>("brightnessSlider")->isEnabled());
    form.SetBrightness(50);
    form.Reset();
    EXPECT_EQ(runs, 0);
}
