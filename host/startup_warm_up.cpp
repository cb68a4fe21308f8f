#include "host/startup_warm_up.h"

#include "host/session_bus.h"

#include "platform/text/font_folder.h"

#include <QFontDatabase>

#ifdef RIVEVAD_HOST_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace host {

std::shared_future<void> readFontConfigurationAside()
{
#ifdef RIVEVAD_HOST_HAS_FONTCONFIG
    return std::async(std::launch::async, [] { FcInit(); }).share();
#else
    std::promise<void> none;
    none.set_value();
    return none.get_future().share();
#endif
}

StartupWarmUp::StartupWarmUp(const QString &fontFolder, std::shared_future<void> fontConfiguration)
    : m_fontConfiguration(std::move(fontConfiguration))
{
    m_running.push_back(std::async(std::launch::async, [configuration = m_fontConfiguration] {
        configuration.wait();
        QFontDatabase::families();
    }));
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
    m_fontConfiguration.wait();
    m_fonts.wait();
    for (std::future<void> &work : m_running)
        work.wait();
}

} // namespace host
