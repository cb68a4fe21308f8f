#pragma once

// Libraries that the application loads on first use instead of with itself:
// each holds code that needs a heavy library (Qt HTTP Server, QuaZip) that no
// first screen uses, so start-up maps none of it. A module lives in the data
// folder beside the application library and exports plain entry functions.
//
//   using Entry = void (*)(const QByteArray &, Result &);
//   QString failure;
//   if (auto entry = platform::LazyModule::resolve<Entry>(u"spreadsheet", "rivevad_read", &failure))
//       entry(bytes, result);
//   else … failure …
//
// A module is loaded once, from any thread, and never unloaded.

#include <QString>
#include <QStringView>

namespace platform {

class LazyModule
{
public:
    // The folder the modules are read from (the application's data folder).
    static void setDirectory(const QString &directory);
    static QString directory();

    // "name.so" ("name.dll" on Windows).
    static QString fileName(QStringView baseName);

    // The entry `symbol` of module `baseName`, or nullptr with the reason in
    // `failure` when the module cannot be loaded or lacks it.
    static void *resolveAddress(QStringView baseName, const char *symbol, QString *failure);

    template <class Function>
    static Function resolve(QStringView baseName, const char *symbol, QString *failure)
    {
        return reinterpret_cast<Function>(resolveAddress(baseName, symbol, failure));
    }

    // The entry `symbol` of the library file at `path`, loaded as the modules
    // are (once, never unloaded), for a caller that words its own failures.
    struct FileEntry
    {
        void *address = nullptr;
        bool loaded = false; // the file is loaded (a null address: it lacks the entry)
        QString loadError;   // the loader's reason when it is not
    };
    static FileEntry resolveFile(const QString &path, const char *symbol);
};

} // namespace platform
