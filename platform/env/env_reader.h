#pragma once

// The environment asset: one KEY=VALUE setting a line.
//
// - blank lines and lines whose first visible character is "#" are skipped;
// - an optional leading "export " is dropped;
// - the line splits at its first "=", so a value may hold "=" itself;
//   a line without "=" or with an empty key is skipped;
// - key and value are trimmed; a value wrapped in a matching pair of single
//   or double quotes loses that pair (nothing inside is unescaped);
// - "#" after a value is part of the value (addresses may carry one);
// - a later line for the same key wins; CRLF line ends and a UTF-8 byte
//   order mark are tolerated.

#include <QByteArrayView>
#include <QMap>
#include <QString>

#include <optional>

namespace platform {

class EnvFile
{
public:
    // None when the file is missing or cannot be read.
    static std::optional<QMap<QString, QString>> load(const QString &path);
    static QMap<QString, QString> parse(QByteArrayView content);
};

} // namespace platform
