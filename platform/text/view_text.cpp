/*
 * Holds a text with its kind and converts it only when asked, so each kind passes unchanged
 * through the form it already has.
 */
#include "platform/text/view_text.h"

#include <QTextDocument>
#include <QTextDocumentFragment>

namespace platform {

ViewText ViewText::plain(const QString &text)
{
    return {Kind::Plain, text};
}

ViewText ViewText::html(const QString &html)
{
    return {Kind::Html, html};
}

ViewText ViewText::stored(const QString &text)
{
    return Qt::mightBeRichText(text) ? html(text) : plain(text);
}

QString ViewText::markup() const
{
    if (m_kind == Kind::Html)
        return m_text;
    QString escaped = m_text.toHtmlEscaped();
    // "\r\n" goes first, or it would become two breaks. The break tags come after escaping, so
    // they stay markup.
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString ViewText::plainText() const
{
    if (m_kind == Kind::Plain)
        return m_text;
    return QTextDocumentFragment::fromHtml(m_text).toPlainText();
}

} // namespace platform
