/*
 * Reads KEY=VALUE settings text into a map, either straight from bytes or from a file, whose
 * content goes through the same parser.
 */
#include "platform/env/env_reader.h"

#include <QFile>
#include <QStringView>

namespace platform {

namespace {

QStringView unquoted(QStringView value)
{
    // The length check keeps a lone quote as it is: one character would otherwise match itself as
    // both ends.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

} // namespace

std::optional<QMap<QString, QString>> EnvFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray content = file.readAll();
    // readAll has no failure result of its own, so the error state is checked to keep a partly
    // read file from passing as complete settings.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parse(content);
}

QMap<QString, QString> EnvFile::parse(QByteArrayView content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);

    QMap<QString, QString> settings;
    // Lines, keys and values are views into `text`, so it must stay unchanged during the loop;
    // toString makes the copies the map keeps.
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed(); // also drops the "\r" of CRLF
        if (line.isEmpty() || line.front() == u'#')
            continue;
        if (line.startsWith(u"export ") || line.startsWith(u"export\t"))
            line = line.sliced(7).trimmed();
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringView key = line.first(equals).trimmed();
        if (key.isEmpty())
            continue;
        settings.insert(key.toString(), unquoted(line.sliced(equals + 1).trimmed()).toString());
    }
    return settings;
}

} // namespace platform
