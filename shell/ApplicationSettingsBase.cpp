#include "shell/ApplicationSettingsBase.h"

namespace shell {

ApplicationSettingsBase::ApplicationSettingsBase()
    : ApplicationSettingsBaseCommon(UserStorePath(QStringLiteral("shell"))) {}

ApplicationSettingsBase::ApplicationSettingsBase(QString iniPath)
    : ApplicationSettingsBaseCommon(std::move(iniPath)) {}

} // namespace shell
