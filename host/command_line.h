#pragma once
// The command line handed to the application: every argument after the
// program's own name, in order. An argument that is not valid Unicode text
// becomes an empty text and keeps its place.

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

namespace host {

// One argument given as UTF-8 bytes (Unix); invalid UTF-8 gives "".
QString argumentFromUtf8(QByteArrayView bytes);
// One argument given as UTF-16 (Windows); a lone surrogate gives "".
QString argumentFromUtf16(QStringView text);

// argv[1..argc) as UTF-8.
QStringList argumentsFromArgv(int argc, const char *const *argv);

// The process's arguments: on Windows from the wide command line, elsewhere
// from argv. Read before QApplication removes the options it consumes.
QStringList processArguments(int argc, const char *const *argv);

} // namespace host
