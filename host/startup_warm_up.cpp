#include "host/startup_warm_up.h"

#include "host/session_bus.h"

#include "platform/app_entry.h"
#include "platform/text/font_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>

#include <algorithm>

#ifdef RIVEVAD_HOST_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace host {

namespace {

#ifdef RIVEVAD_HOST_HAS_FONTCONFIG
// Reads the font configuration and adds the fonts of `folder` to its
// application set, as Qt would add them one by one; the families they hold.
QStringList readConfigurationWithFolder(const QString &folder)
{
    FcInit();
    QStringList families;
    const QByteArray path = QFile::encodeName(folder);
    if (folder.isEmpty() || !FcConfigAppFontAddDir(nullptr, reinterpret_cast<const FcChar8 *>(path.constData())))
        return families;
    if (FcFontSet *added = FcConfigGetFonts(nullptr, FcSetApplication)) {
        for (int i = 0; i < added->nfont; ++i) {
            FcChar8 *family = nullptr;
            if (FcPatternGetString(added->fonts[i], FC_FAMILY, 0, &family) == FcResultMatch && family)
                families.append(QString::fromUtf8(reinterpret_cast<const char *>(family)));
        }
    }
    families.removeDuplicates();
    return families;
}
#endif

bool allKnown(const QStringList &families)
{
    if (families.isEmpty())
        return false;
    const QStringList known = QFontDatabase::families();
    return std::all_of(families.cbegin(), families.cend(),
                       [&known](const QString &family) { return known.contains(family, Qt::CaseInsensitive); });
}

} // namespace

QString bundledFontFolderBeforeTheApplication()
{
#ifdef Q_OS_LINUX
    // Where QCoreApplication::applicationDirPath will point: the program's
    // own file, through the link the system keeps to it.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty())
        return QDir(QFileInfo(program).absolutePath())
            .filePath(QStringLiteral("data/") + QString::fromLatin1(platform::kBundledFontsFolder));
#endif
    return {};
}

std::shared_future<QStringList> readFontConfigurationAside(const QString &fontFolder)
{
#ifdef RIVEVAD_HOST_HAS_FONTCONFIG
    return std::async(std::launch::async, [fontFolder] { return readConfigurationWithFolder(fontFolder); }).share();
#else
    Q_UNUSED(fontFolder);
    std::promise<QStringList> none;
    none.set_value({});
    return none.get_future().share();
#endif
}

StartupWarmUp::StartupWarmUp(const QString &fontFolder, std::shared_future<QStringList> fontConfiguration)
    : m_fontConfiguration(std::move(fontConfiguration))
{
    // The system's font list, once the configuration is read; the bundled
    // fonts the configuration took are in it. Otherwise (no fontconfig, or
    // the list was read before they were in) they are added one by one.
    m_fonts = std::async(std::launch::async, [fontFolder, configuration = m_fontConfiguration] {
                  if (!allKnown(configuration.get()))
                      platform::registerFontFolder(fontFolder);
              }).share();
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
