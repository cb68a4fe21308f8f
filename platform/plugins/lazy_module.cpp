/*
 * Loads shared libraries on first request and looks up entries in them by symbol name.
 * resolveAddress() turns a base name into a path under the set directory and words the failures,
 * while resolveFile() does the loading. The directory and the loaded libraries sit in one state
 * behind one mutex.
 */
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
    QHash<QString, std::shared_ptr<QLibrary>> loaded; // by path; never unloaded: code of theirs may still run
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
    const QString name = fileName(baseName);
    // directory() releases the mutex before resolveFile() takes it; the mutex is not recursive, so
    // holding it across both would deadlock.
    const FileEntry entry = resolveFile(QDir(directory()).filePath(name), symbol);
    if (!entry.address && failure) {
        *failure = entry.loaded
            ? QStringLiteral("The library %1 has no entry %2").arg(name, QString::fromLatin1(symbol))
            : QStringLiteral("The library %1 cannot be loaded: %2").arg(name, entry.loadError);
    }
    return entry.address;
}

LazyModule::FileEntry LazyModule::resolveFile(const QString &path, const char *symbol)
{
    LazyModuleState &state = lazyModuleState();
    const QMutexLocker lock(&state.mutex);
    FileEntry entry;
    // A reference into the hash, inserted as null for a new path; it stays valid because the lock
    // keeps other insertions out.
    std::shared_ptr<QLibrary> &library = state.loaded[path];
    if (!library || !library->isLoaded()) {
        library = std::make_shared<QLibrary>(path);
        if (!library->load()) {
            entry.loadError = library->errorString();
            // Leaves a null entry, so the next call for this path tries the load again.
            library.reset();
            return entry;
        }
    }
    entry.loaded = true;
    entry.address = reinterpret_cast<void *>(library->resolve(symbol));
    return entry;
}

} // namespace platform
