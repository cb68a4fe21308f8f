#include "host/startup_warm_up.h"

#include "host/session_bus.h"

#include <QFontDatabase>


namespace host {

StartupWarmUp::StartupWarmUp()
{
    m_running.push_back(std::async(std::launch::async, [] { QFontDatabase::families(); }));
#ifdef RIVEVAD_HOST_HAS_DBUS
    if (sessionBusReachable())
        m_running.push_back(std::async(std::launch::async, [] { credentialStoreReachable(); }));
#endif
}

StartupWarmUp::~StartupWarmUp()
{
    for (std::future<void> &work : m_running)
        work.wait();
}

} // namespace host
