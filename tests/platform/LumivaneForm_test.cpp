#include "platform/tools/LumivaneForm.h"
#include "platform/x11/GammaRamps.h"
#include "tests/support/LyingXServer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <memory>

using platform::tools::LumivaneForm;
using platform::x11::CrtcGamma;
using platform::x11::GammaRamps;
using testing_support::LyingXServer;

namespace {

// Both connect in their constructor to the server DISPLAY names: point it at the fake one for
// that long only.
template <typename T> T* MadeOn(const LyingXServer& server) {
    const QByteArray saved = qgetenv("DISPLAY");
    const bool wasSet = qEnvironmentVariableIsSet("DISPLAY");
    qputenv("DISPLAY", QByteArray::fromStdString(server.Display()));
    T* made = new T;
    if (wasSet)
        qputenv("DISPLAY", saved);
    else
        qunsetenv("DISPLAY");
    return made;
}

const QString kNoRamps = QStringLiteral("its screens have no gamma ramps");

} // namespace

// A CRTC whose gamma size is 0 has no ramp to scale: it is left out, and with none left the
// reader says why the window cannot work.
TEST(GammaRampsRead, CrtcsOfGammaSizeZeroAreLeftOut) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> sizes;
        std::vector<std::size_t> read; // indices of the CRTCs whose ramps come back
    };
    const Case cases[] = {
        {"every CRTC of size 0", {0, 0}, {}},
        {"size 0 before a normal one", {0, 256}, {1}},
        {"a normal one before size 0", {16, 0}, {0}},
        {"no CRTC at all", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LyingXServer server(c.sizes);
        ASSERT_FALSE(server.Display().empty());
        std::vector<CrtcGamma> ramps{{7, {1}, {1}, {1}}}; // stale content the read must clear
        platform::Status status = platform::Status::Ok();
        {
            const std::unique_ptr<GammaRamps> gamma(MadeOn<GammaRamps>(server));
            status = gamma->Read(&ramps);
        }
        EXPECT_EQ(status.ok(), !c.read.empty()) << status.message().toStdString();
        if (c.read.empty()) {
            EXPECT_TRUE(status.message().contains(kNoRamps)) << status.message().toStdString();
        }
        ASSERT_EQ(ramps.size(), c.read.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) {
            const std::uint16_t size = c.sizes[c.read[i]];
            EXPECT_EQ(ramps[i].crtc, LyingXServer::Crtc(c.read[i]));
            EXPECT_EQ(ramps[i].red, LyingXServer::FirstRamp(size, 0));
            EXPECT_EQ(ramps[i].green, LyingXServer::FirstRamp(size, 1));
            EXPECT_EQ(ramps[i].blue, LyingXServer::FirstRamp(size, 2));
        }
        EXPECT_TRUE(server.GammaWrites().empty()) << "reading writes nothing";
    }
}

// Every CRTC of gamma size 0: the window says so, keeps the slider and Reset off, and neither
// moving the slider, Reset nor closing sends the server a ramp.
TEST(LumivaneFormGammaSizeZero, SaysSoAndWritesNothing) {
    LyingXServer server({0, 0});
    ASSERT_FALSE(server.Display().empty());
    QPointer<LumivaneForm> form = MadeOn<LumivaneForm>(server);
    int runs = 0;
    form->RunLongOperation = [&](const LumivaneForm::Work& work) {
        ++runs;
        work();
    };
    form->show();
    EXPECT_FALSE(form->IsSupported());
    EXPECT_TRUE(form->StatusText().contains(kNoRamps)) << form->StatusText().toStdString();
    EXPECT_FALSE(form->findChild<QSlider*>("brightnessSlider")->isEnabled());
    EXPECT_FALSE(form->findChild<QPushButton*>("resetButton")->isEnabled());
    form->SetBrightness(50);
    form->Reset();
    EXPECT_TRUE(form->StatusText().contains(kNoRamps)) << "the reason stays in the window";
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull()) << "a closed brightness window is gone, its connection with it";
    EXPECT_EQ(runs, 0);
    // Each write waits for the server to answer, so whatever was sent has been seen by now.
    EXPECT_EQ(server.GammaWrites().size(), 0u);
}

// One CRTC of size 0 beside a normal one: only the normal one is scaled, and put back on close.
TEST(LumivaneFormGammaSizeZero, BesideANormalCrtcOnlyTheNormalOneChanges) {
    LyingXServer server({0, 256});
    ASSERT_FALSE(server.Display().empty());
    QPointer<LumivaneForm> form = MadeOn<LumivaneForm>(server);
    form->show();
    ASSERT_TRUE(form->IsSupported()) << form->StatusText().toStdString();
    EXPECT_TRUE(form->StatusText().isEmpty());
    form->SetBrightness(50);
    form->Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(form.isNull());

    const auto writes = server.GammaWrites();
    ASSERT_EQ(writes.size(), 2u) << "the half-bright ramp, then the found one on close";
    for (const auto& write : writes)
        EXPECT_EQ(write.crtc, LyingXServer::Crtc(1));
    const LyingXServer::Ramp* halved[] = {&writes[0].red, &writes[0].green, &writes[0].blue};
    const LyingXServer::Ramp* restored[] = {&writes[1].red, &writes[1].green, &writes[1].blue};
    // Half of full scale for the brightest channel (blue peaks at 63000), the others in step.
    const double factor = 0.5 * 65535.0 / LyingXServer::FirstRamp(256, 2).back();
    for (int channel = 0; channel < 3; ++channel) {
        SCOPED_TRACE(channel);
        const LyingXServer::Ramp found = LyingXServer::FirstRamp(256, channel);
        ASSERT_EQ(halved[channel]->size(), found.size());
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_NEAR((*halved[channel])[i], found[i] * factor, 1.0) << "entry " << i;
        EXPECT_EQ(*restored[channel], found);
    }
}
