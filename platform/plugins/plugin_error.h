#pragma once
// Failures of calls into platform services.

#include <stdexcept>
#include <string>
#include <string_view>

class QString;

namespace platform {

// A platform service was reached but could not do what was asked (the user's
// credential store did not answer, a file could not be written, ...). The
// message is meant for the log; it never carries a secret.
class PluginError : public std::runtime_error
{
public:
    explicit PluginError(const char *message);
    explicit PluginError(const std::string &message);
    explicit PluginError(const QString &message);
};

// No implementation is registered on the channel: the service does not exist
// on this platform. Callers that can live without the service catch it.
class MissingPluginError : public PluginError
{
public:
    explicit MissingPluginError(std::string_view channel);

    const std::string &channel() const noexcept { return m_channel; }

private:
    std::string m_channel;
};

} // namespace platform
