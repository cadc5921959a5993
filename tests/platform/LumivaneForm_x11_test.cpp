#include "platform/app/ApplicationHelper.h"
#include "platform/tools/LumivaneForm.h"
#include "tests/support/GammaClient.h"
#include "tests/support/PrivateXServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using platform::tools::LumivaneForm;
using testing_support::GammaClient;
using testing_support::PrivateXServer;

namespace {

using Ramp = GammaClient::Ramp;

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
            client.Set(i, GammaClient::FoundRamp(client.Size(i)));
    }
    void TearDown() override {
        for (std::size_t i = 0; i < client.Count(); ++i)
            client.Set(i, GammaClient::FoundRamp(client.Size(i)));
    }

    // Each channel of every CRTC, entry by entry, against found scaled to percent of full scale.
    void ExpectAt(int percent) { ExpectScaled(percent / 100.0 * 65535.0 / GammaClient::kFoundPeak); }
    // Each channel of every CRTC, entry by entry, against found scaled by factor.
    void ExpectScaled(double factor) {
        for (std::size_t c = 0; c < client.Count(); ++c) {
            const Ramp found = GammaClient::FoundRamp(client.Size(c));
            const auto now = client.Get(c);
            for (const Ramp& channel : now) {
                ASSERT_EQ(channel.size(), found.size());
                // The first entry off, not all of them.
                std::size_t i = 0;
                while (i < found.size() && std::abs(channel[i] - found[i] * factor) <= 1.0)
                    ++i;
                EXPECT_EQ(i, found.size())
                    << "entry " << i << " is " << channel[std::min(i, found.size() - 1)] << ", not "
                    << found[std::min(i, found.size() - 1)] * factor;
            }
        }
    }
    void ExpectFound() {
        for (std::size_t c = 0; c < client.Count(); ++c) {
            const Ramp found = GammaClient::FoundRamp(client.Size(c));
            for (const Ramp& channel : client.Get(c))
                EXPECT_TRUE(channel == found) << "peak " << channel.back() << ", found " << found.back();
        }
    }

    GammaClient client;
};

} // namespace

// The slider reads the brightness on the screens relative to full scale (the found ramp peaks at
// 61000 of 65535: 93 %), and a level is that share of full scale in the found ramp's shape.
TEST_F(LumivaneFormX11, HalfBrightnessIsHalfOfFullScaleThroughTheRunner) {
    LumivaneForm form;
    int runs = 0;
    form.RunLongOperation = [&](const LumivaneForm::Work& work) {
        ++runs;
        work();
    };
    ASSERT_TRUE(form.IsSupported()) << form.StatusText().toStdString();
    EXPECT_EQ(form.Brightness(), 93);
    form.SetBrightness(50);
    EXPECT_EQ(runs, 1);
    ExpectAt(50);
    EXPECT_TRUE(form.StatusText().isEmpty());
}

TEST_F(LumivaneFormX11, FloorHoldsAtZero) {
    LumivaneForm form;
    form.SetBrightness(0);
    ExpectAt(LumivaneForm::kFloorPercent);
    for (std::size_t c = 0; c < client.Count(); ++c)
        for (const Ramp& channel : client.Get(c))
            EXPECT_GE(*std::max_element(channel.begin(), channel.end()),
                      65535 * LumivaneForm::kFloorPercent / 100);
}

TEST_F(LumivaneFormX11, ResetAndCloseRestoreWhatWasFound) {
    QPointer<LumivaneForm> form = new LumivaneForm;
    form->show();
    form->SetBrightness(30);
    ExpectAt(30);
    form->Reset();
    ExpectFound();
    EXPECT_EQ(form->findChild<QSlider*>("brightnessSlider")->value(), 93);

    form->SetBrightness(40);
    ExpectAt(40);
    form->Close();
    ExpectFound();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "a closed brightness window is gone";
}

// Two windows show and change one brightness; whichever closes last, the screens get back what
// they showed before the first one opened, not what the second one found.
TEST_F(LumivaneFormX11, TwoWindowsClosedInEitherOrderPutBackWhatWasFoundBeforeTheFirst) {
    for (const bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst ? "first closed first" : "second closed first");
        QPointer<LumivaneForm> first = new LumivaneForm;
        first->show();
        first->SetBrightness(40);
        ExpectAt(40);

        QPointer<LumivaneForm> second = new LumivaneForm;
        second->show();
        EXPECT_EQ(second->Brightness(), 40) << "the second window shows what is on the screens";
        second->SetBrightness(70);
        ExpectAt(70);
        EXPECT_EQ(first->Brightness(), 70) << "the first window follows the second";

        (firstClosesFirst ? first : second)->Close();
        ExpectAt(70);
        QPointer<LumivaneForm> open = firstClosesFirst ? second : first;
        ASSERT_FALSE(open.isNull());
        open->SetBrightness(60);
        ExpectAt(60);
        open->Close();
        ExpectFound();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(first.isNull() && second.isNull());
    }
}

// A window opened while the last one's closing is still putting back the ramps (a runner keeps
// the event loop going) joins that state: it works, and what it puts back is what was found.
TEST_F(LumivaneFormX11, AWindowOpenedWhileTheLastOneClosesJoinsItsState) {
    QPointer<LumivaneForm> first = new LumivaneForm;
    QPointer<LumivaneForm> second;
    bool closing = false;
    first->RunLongOperation = [&](const LumivaneForm::Work& work) {
        if (closing && !second)
            second = new LumivaneForm;
        work();
    };
    first->show();
    first->SetBrightness(40);
    closing = true;
    first->Close();
    ExpectFound();
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->Brightness(), 93);
    second->SetBrightness(50);
    ExpectAt(50);
    delete second;
    ExpectFound();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A screen left dim (by a program that was killed) reads as dim, and the slider brings it to full
// scale; Reset gives back the dim ramp that was found.
TEST_F(LumivaneFormX11, ARampFoundDimCanBeBroughtToFullScale) {
    std::vector<Ramp> dim;
    for (std::size_t c = 0; c < client.Count(); ++c) {
        Ramp ramp(std::size_t(client.Size(c)));
        for (std::size_t i = 0; i < ramp.size(); ++i)
            ramp[i] = std::uint16_t(std::lround(0.48 * 65535.0 * double(i) / double(ramp.size() - 1)));
        client.Set(c, ramp);
        dim.push_back(ramp);
    }
    LumivaneForm form;
    EXPECT_EQ(form.Brightness(), 48);
    form.SetBrightness(100);
    for (std::size_t c = 0; c < client.Count(); ++c)
        for (const Ramp& channel : client.Get(c)) {
            ASSERT_EQ(channel.size(), dim[c].size());
            EXPECT_EQ(channel.back(), 65535) << "full scale";
            for (std::size_t i = 0; i < channel.size(); i += 5)
                EXPECT_NEAR(channel[i], 65535.0 * double(i) / double(channel.size() - 1), 2.0)
                    << "entry " << i;
        }
    form.Reset();
    EXPECT_EQ(form.Brightness(), 48);
    for (std::size_t c = 0; c < client.Count(); ++c)
        EXPECT_EQ(client.Get(c)[0], dim[c]);
}

// Quitting puts back what was found also while a window is open but hidden, which the shutdown
// does not close.
TEST_F(LumivaneFormX11, QuittingPutsBackWhatWasFoundWithAWindowStillOpen) {
    auto* form = new LumivaneForm;
    form->show();
    form->SetBrightness(30);
    form->hide();
    ExpectAt(30);
    QTimer::singleShot(0, [] { platform::app::ApplicationHelper::Shutdown(); });
    QCoreApplication::exec();
    ExpectFound();
    delete form;
    ExpectFound();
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
