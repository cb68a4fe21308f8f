#include "app/core/net_transport.h"

#include "platform/plugins/lazy_module.h"


#include <atomic>

namespace {

std::atomic<NetTransport *> &netTransportSlot()
{
    static std::atomic<NetTransport *> slot{nullptr};
    return slot;
}

} // namespace

namespace NetTransports {

void install(NetTransport *transport)
{
    netTransportSlot().store(transport);
}

NetTransport *current(QString *failure)
{
    if (NetTransport *installed = netTransportSlot().load())
        return installed;
    // The library installs its transport as it loads; its entry gives it too.
    using Entry = NetTransport *(*)();
    QString reason;
    const auto entry = platform::LazyModule::resolve<Entry>(u"network", "rivevad_network_transport", &reason);
    NetTransport *loaded = entry ? entry() : nullptr;
    if (!loaded) {
        if (failure)
            *failure = reason.isEmpty() ? QStringLiteral("The network library gives no transport") : reason;
        return nullptr;
    }
    install(loaded);
    return loaded;
}

} // namespace NetTransports
