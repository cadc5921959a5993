#include "capture/ApplicationSettingsBase.h"

namespace capture {

ApplicationSettingsBase::ApplicationSettingsBase()
    : ApplicationSettingsBaseCommon(UserStorePath(QStringLiteral("capture"))) {}

ApplicationSettingsBase::ApplicationSettingsBase(QString iniPath)
    : ApplicationSettingsBaseCommon(std::move(iniPath)) {}

} // namespace capture
