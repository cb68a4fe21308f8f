/*
 * Copies the text between matches and puts the callback's result in place of each match.
 */
#include "platform/text/literal_replace.h"

namespace platform {

QString replaceLiterally(const QString &text, const QRegularExpression &pattern,
                         const std::function<QString(const QRegularExpressionMatch &match)> &value)
{
    QString out;
    qsizetype from = 0;
    for (auto it = pattern.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(text).mid(from, match.capturedStart() - from);
        out += value(match);
        // In "a{x}b" with "{x}" matched, from becomes 4, so the tail is "b".
        from = match.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace platform
