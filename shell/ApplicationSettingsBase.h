#pragma once

#include "platform/system/ApplicationSettingsBaseCommon.h"

namespace shell {

// The settings base of this library; its store is the library's own file.
class ApplicationSettingsBase : public platform::system::ApplicationSettingsBaseCommon {
public:
    ApplicationSettingsBase();

protected:
    // Over the INI file at the path; for tests.
    explicit ApplicationSettingsBase(QString iniPath);
};

} // namespace shell
