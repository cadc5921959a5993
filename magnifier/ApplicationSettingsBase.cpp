#include "magnifier/ApplicationSettingsBase.h"

namespace magnifier {

ApplicationSettingsBase::ApplicationSettingsBase()
    : ApplicationSettingsBaseCommon(UserStorePath(QStringLiteral("magnifier"))) {}

ApplicationSettingsBase::ApplicationSettingsBase(QString iniPath)
    : ApplicationSettingsBaseCommon(std::move(iniPath)) {}

} // namespace magnifier
