/*
 * Turns each kind of message into the text std::runtime_error stores; MissingPluginError also
 * copies the channel name, so channel() does not depend on the caller's string_view.
 */
#include "platform/plugins/plugin_error.h"

#include <QString>

namespace platform {

PluginError::PluginError(const char *message)
    : std::runtime_error(message)
{
}

PluginError::PluginError(const std::string &message)
    : std::runtime_error(message)
{
}

PluginError::PluginError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

MissingPluginError::MissingPluginError(std::string_view channel)
    : PluginError("No implementation found on channel " + std::string(channel))
    , m_channel(channel)
{
}

} // namespace platform
