/*
 * Puts synthetic cameras into the default device service for one test and keeps the settings in a
 * temporary folder. Tests follow the devices through counters shared with the backend, and the
 * destructor installs a backend with an empty camera list. StoredIndex opens the settings file
 * anew, so it sees what has been saved and not what the live settings object holds in memory.
 */
#pragma once

#include "platform/forms/MessageHelper.h"
#include "platform/video/Filters.h"
#include "platform/video/SyntheticVideoBackend.h"
#include "shell/Settings.h"
#include "shell/VideoDeviceService.h"
#include "tests/support/RecordingMessages.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// Synthetic cameras in the device service, settings in a private folder.
struct WebcamFixture {
    explicit WebcamFixture(int cameras, platform::video::SyntheticVideoBackend::Options options = {}) {
        options.names.clear();
        for (int i = 0; i < cameras; ++i)
            options.names << QStringLiteral("Camera %1").arg(QChar('A' + i));
        auto backend = std::make_unique<platform::video::SyntheticVideoBackend>(options);
        // Taken before the backend moves into Filters below; after that the fixture reaches the
        // counters through this shared pointer alone.
        counts = backend->Counts();
        shell::VideoDeviceService::Default().UseFilters(
            std::make_unique<platform::video::Filters>(std::move(backend)));
        settings = std::make_unique<shell::Settings>(dir.filePath(QStringLiteral("shell.ini")));
    }
    ~WebcamFixture() {
        // Leave no camera behind for the next test.
        shell::VideoDeviceService::Default().UseFilters(std::make_unique<platform::video::Filters>(
            std::make_unique<platform::video::SyntheticVideoBackend>(
                platform::video::SyntheticVideoBackend::Options{QStringList()})));
    }

    // The index as the next window would read it from the store.
    int StoredIndex() const {
        return shell::Settings(dir.filePath(QStringLiteral("shell.ini"))).VideoInputDeviceIndex();
    }

    QTemporaryDir dir;
    std::shared_ptr<platform::video::SyntheticVideoBackend::Counters> counts;
    std::unique_ptr<shell::Settings> settings;
    testing_support::RecordingMessages messages;
};
