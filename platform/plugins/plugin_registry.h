#pragma once
// The channel layer between the application and the platform services.
//
// Every plug-in interface names its channel in `kChannel`. The host registers
// one implementation per channel; the application looks services up by that
// name. Lookups never use RTTI: the host program and the application library
// each link their own copy of this code, so type identities differ between
// them while the channel names and the interface layouts agree.

#include "platform/plugins/plugin_error.h"

#include <QStringList>

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

template <class T>
concept PluginInterface = requires {
    { T::kChannel } -> std::convertible_to<const char *>;
};

class PluginRegistry
{
public:
    PluginRegistry();
    ~PluginRegistry();
    PluginRegistry(const PluginRegistry &) = delete;
    PluginRegistry &operator=(const PluginRegistry &) = delete;

    // Registers `plugin` on T's channel. T is named explicitly (it is not
    // deduced), so that what is stored is always the interface: an
    // implementation class may have other bases in front of it. A second
    // registration on the same channel replaces the implementation and keeps
    // the channel's place in the registration order.
    template <PluginInterface T>
    void registerPlugin(std::type_identity_t<std::shared_ptr<T>> plugin)
    {
        registerChannel(T::kChannel, std::shared_ptr<void>(std::move(plugin)));
    }

    // The implementation on T's channel, or nullptr when there is none.
    template <PluginInterface T>
    T *find() const
    {
        return static_cast<T *>(lookup(T::kChannel));
    }

    // The implementation on T's channel; throws MissingPluginError when the
    // platform has none.
    template <PluginInterface T>
    T &get() const
    {
        if (T *plugin = find<T>())
            return *plugin;
        throw MissingPluginError(T::kChannel);
    }

    bool contains(std::string_view channel) const { return lookup(channel) != nullptr; }

    // Channel names in the order of their first registration.
    QStringList registrationOrder() const;

    // The registry of this binary: set by the application at its entry point
    // (and by tests in their fixtures); nullptr until then.
    static void setInstance(PluginRegistry *registry);
    static PluginRegistry *instance();
    // The registry of this binary; throws PluginError when none is set.
    static PluginRegistry &current();

private:
    struct Entry
    {
        std::string channel;
        std::shared_ptr<void> implementation;
    };

    void registerChannel(std::string_view channel, std::shared_ptr<void> implementation);
    void *lookup(std::string_view channel) const;

    std::vector<Entry> m_entries;
};

} // namespace platform
