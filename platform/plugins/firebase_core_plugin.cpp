/*
 * Formats the base's message as "[code] message" before the code is moved into its member.
 */
#include "platform/plugins/firebase_core_plugin.h"

#include <utility>

namespace platform {

FirebaseError::FirebaseError(QString code, const QString &message)
    : PluginError(QStringLiteral("[%1] %2").arg(code, message))
    , m_code(std::move(code))
{
}

} // namespace platform
