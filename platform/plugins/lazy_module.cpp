#include "platform/plugins/lazy_module.h"

#include <QDir>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace platform {

namespace {

struct LazyModuleState
{
    QMutex mutex;
    QString directory;
    QHash<QString, std::shared_ptr<QLibrary>> loaded; // never unloaded: code of theirs may still run
};

LazyModuleState &lazyModuleState()
{
    static LazyModuleState state;
    return state;
}

} // namespace

void LazyModule::setDirectory(const QString &directory)
{
    LazyModuleState &state = lazyModuleState();
    const QMutexLocker lock(&state.mutex);
    state.directory = directory;
}

QString LazyModule::directory()
{
    LazyModuleState &state = lazyModuleState();
    const QMutexLocker lock(&state.mutex);
    return state.directory;
}

QString LazyModule::fileName(QStringView baseName)
{
#ifdef Q_OS_WIN
    return baseName.toString() + QStringLiteral(".dll");
#else
    return baseName.toString() + QStringLiteral(".so");
#endif
}

void *LazyModule::resolveAddress(QStringView baseName, const char *symbol, QString *failure)
{
    LazyModuleState &state = lazyModuleState();
    const QMutexLocker lock(&state.mutex);
    const QString name = fileName(baseName);
    std::shared_ptr<QLibrary> &library = state.loaded[name];
    if (!library || !library->isLoaded()) {
        library = std::make_shared<QLibrary>(QDir(state.directory).filePath(name));
        if (!library->load()) {
            if (failure)
                *failure = QStringLiteral("The library %1 cannot be loaded: %2").arg(name, library->errorString());
            library.reset();
            return nullptr;
        }
    }
    QFunctionPointer entry = library->resolve(symbol);
    if (!entry && failure)
        *failure = QStringLiteral("The library %1 has no entry %2").arg(name, QString::fromLatin1(symbol));
    return reinterpret_cast<void *>(entry);
}

} // namespace platform
