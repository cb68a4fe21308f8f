/*
 * Lowers text and searches it without regard to case, working on UTF-16 units directly while they
 * are ASCII and handing over to Qt otherwise. The ASCII search folds the row's text unit by unit,
 * so no lowered copy of it is built.
 */
#include "platform/text/case_fold.h"

namespace platform::text {
namespace {

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

char16_t lowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + (u'a' - u'A')) : c;
}

} // namespace

QString lowered(const QString &text)
{
    const qsizetype n = text.size();
    const QChar *in = text.constData();
    // Looks for the first capital, so that text without one needs no new buffer; "abC" stops at 2.
    qsizetype firstUpper = 0;
    for (; firstUpper < n; ++firstUpper) {
        const char16_t c = in[firstUpper].unicode();
        if (c >= 0x80)
            return text.toLower();
        if (c >= u'A' && c <= u'Z')
            break;
    }
    if (firstUpper == n)
        return text; // shared, nothing to change
    QString out(n, Qt::Uninitialized);
    QChar *o = out.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i].unicode();
        // The first scan ended at a capital, so other characters may still follow, as in "Aé"; the
        // half-filled buffer is then dropped.
        if (c >= 0x80)
            return text.toLower();
        o[i] = QChar(lowerAscii(c));
    }
    return out;
}

bool containsLowered(const QString &text, const QString &loweredNeedle)
{
    const qsizetype m = loweredNeedle.size();
    if (m == 0)
        return true;
    const qsizetype n = text.size();
    if (m > n)
        return false;
    // An ASCII needle is not enough: the Kelvin sign U+212A in the text folds to "k" under Unicode
    // rules.
    if (!isAscii(loweredNeedle) || !isAscii(text))
        return text.contains(loweredNeedle, Qt::CaseInsensitive);
    const QChar *hay = text.constData();
    const QChar *needle = loweredNeedle.constData();
    const char16_t first = needle[0].unicode();
    // The bound keeps hay[i + j] in range: with n = 5 and m = 3, i runs from 0 to 2.
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (lowerAscii(hay[i].unicode()) != first)
            continue;
        qsizetype j = 1;
        while (j < m && lowerAscii(hay[i + j].unicode()) == needle[j].unicode())
            ++j;
        if (j == m)
            return true;
    }
    return false;
}

} // namespace platform::text
