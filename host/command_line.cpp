/*
 * Turns the raw process arguments into Qt strings, skipping the program name. Both platform paths
 * check the encoding strictly and put an empty string where an argument is malformed, so later
 * positions do not shift.
 */
#include "host/command_line.h"

#include <QStringDecoder>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace host {

QString argumentFromUtf8(QByteArrayView bytes)
{
    // Keep a leading byte-order mark as the character it is.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decoding happens on conversion to QString, so hasError() means something only after this
    // line. Being stateless, the decoder counts a sequence cut off at the end as an error.
    const QString text = decoder.decode(bytes);
    return decoder.hasError() ? QString() : text;
}

QString argumentFromUtf16(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return QString();
            // Steps over the low half of a valid pair, which would otherwise be taken for a lone
            // surrogate.
            ++i;
        } else if (c.isLowSurrogate()) {
            return QString();
        }
    }
    return text.toString();
}

QStringList argumentsFromArgv(int argc, const char *const *argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(argv[i] ? argumentFromUtf8(QByteArrayView(argv[i])) : QString());
    return arguments;
}

QStringList processArguments(int argc, const char *const *argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    int count = 0;
    LPWSTR *wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return {};
    QStringList arguments;
    for (int i = 1; i < count; ++i)
        arguments.append(argumentFromUtf16(QStringView(reinterpret_cast<const char16_t *>(wide[i]))));
    // The array and its strings are one block from CommandLineToArgvW, freed once after the copies
    // are made.
    LocalFree(wide);
    return arguments;
#else
    return argumentsFromArgv(argc, argv);
#endif
}

} // namespace host
