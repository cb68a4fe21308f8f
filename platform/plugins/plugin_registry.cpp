/*
 * Keeps one implementation per channel name in a vector that is searched linearly, which preserves
 * registration order. The typed templates in the header erase T to void on the way in and cast
 * back to the same T on the way out, so both sides must agree on the interface behind a channel.
 */
#include "platform/plugins/plugin_registry.h"

#include <QString>

#include <algorithm>

namespace platform {

namespace {
PluginRegistry *g_instance = nullptr;
}

PluginRegistry::PluginRegistry() = default;

PluginRegistry::~PluginRegistry()
{
    // Only the registry that is currently installed clears the pointer; destroying another one
    // leaves the installed one in place.
    if (g_instance == this)
        g_instance = nullptr;
}

void PluginRegistry::registerChannel(std::string_view channel, std::shared_ptr<void> implementation)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [channel](const Entry &entry) { return entry.channel == channel; });
    if (it != m_entries.end())
        it->implementation = std::move(implementation);
    else
        m_entries.push_back({std::string(channel), std::move(implementation)});
}

void *PluginRegistry::lookup(std::string_view channel) const
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [channel](const Entry &entry) { return entry.channel == channel; });
    // A channel registered with a null implementation also gives nullptr here, yet
    // registrationOrder() still lists it.
    return it != m_entries.end() ? it->implementation.get() : nullptr;
}

QStringList PluginRegistry::registrationOrder() const
{
    QStringList order;
    order.reserve(qsizetype(m_entries.size()));
    for (const Entry &entry : m_entries)
        order.append(QString::fromStdString(entry.channel));
    return order;
}

void PluginRegistry::setInstance(PluginRegistry *registry)
{
    g_instance = registry;
}

PluginRegistry *PluginRegistry::instance()
{
    return g_instance;
}

PluginRegistry &PluginRegistry::current()
{
    if (!g_instance)
        throw PluginError("no plug-in registry");
    return *g_instance;
}

} // namespace platform
