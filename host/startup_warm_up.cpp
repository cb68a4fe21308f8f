#include "host/startup_warm_up.h"

#include "host/session_bus.h"

#include "platform/text/font_folder.h"

#include <QFontDatabase>


namespace host {

StartupWarmUp::StartupWarmUp(const QString &fontFolder)
{
    m_running.push_back(std::async(std::launch::async, [] { QFontDatabase::families(); }));
    m_fonts = std::async(std::launch::async, [fontFolder] { platform::registerFontFolder(fontFolder); }).share();
#ifdef RIVEVAD_HOST_HAS_DBUS
    if (sessionBusReachable())
        m_running.push_back(std::async(std::launch::async, [] { credentialStoreReachable(); }));
#endif
}

std::function<void()> StartupWarmUp::fontsAdded() const
{
    return [fonts = m_fonts] { fonts.wait(); };
}

StartupWarmUp::~StartupWarmUp()
{
    m_fonts.wait();
    for (std::future<void> &work : m_running)
        work.wait();
}

} // namespace host
