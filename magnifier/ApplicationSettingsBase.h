#pragma once

#include "platform/system/ApplicationSettingsBaseCommon.h"

namespace magnifier {

// The settings base of the magnifier; its store is the magnifier's own file.
class ApplicationSettingsBase : public platform::system::ApplicationSettingsBaseCommon {
public:
    ApplicationSettingsBase();

protected:
    // Over the INI file at the path; for tests.
    explicit ApplicationSettingsBase(QString iniPath);
};

} // namespace magnifier
