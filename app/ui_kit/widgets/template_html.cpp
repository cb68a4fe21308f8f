/*
 * Converts between a small set of HTML tags and a flat list of styled text segments. Reading walks
 * the markup once and starts a new segment at style tags; writing wraps the escaped text of each
 * segment in its tags. Lists travel as plain lines with their numbers in the text, which reading
 * adds and writing takes off again. Links pass through the same check in both directions, and
 * references are decoded on reading and escaped on writing.
 */
#include "app/ui_kit/widgets/template_html.h"

#include <QRegularExpression>

namespace {

QString listItemText(const QString &line)
{
    static const QRegularExpression leadingNumber(QStringLiteral("^\\d+\\.\\s*"));
    QString item = line;
    item.remove(leadingNumber);
    return item;
}

// Stops at a space, a slash or `>`, so "br/" gives "br" and "/STRONG" with `closing` set gives
// "strong".
QString tagName(QStringView tag, bool closing)
{
    QStringView rest = closing ? tag.mid(1) : tag;
    qsizetype end = 0;
    while (end < rest.size() && !rest[end].isSpace() && rest[end] != u'>' && rest[end] != u'/')
        ++end;
    return rest.left(end).toString().toLower();
}

std::optional<QString> hrefOf(const QString &tag)
{
    // Only a double-quoted href attribute counts; "data-href" and the like
    // are other attributes.
    static const QRegularExpression href(QStringLiteral("(?:^|\\s)href\\s*=\\s*\"([^\"]*)\""),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto match = href.match(tag);
    if (!match.hasMatch())
        return std::nullopt;
    // Decoded only after the match, so a `&quot;` inside the value does not end it early.
    return TemplateHtml::decodeReferences(match.captured(1));
}

} // namespace

QString TemplateSegment::toHtml() const
{
    if (text.isEmpty())
        return {};

    QString body;
    if (numbered) {
        body = QStringLiteral("<ol>");
        const auto lines = text.split(u'\n');
        for (const QString &line : lines) {
            // The text after the last line break is empty and would otherwise become an empty list
            // item.
            if (line.trimmed().isEmpty())
                continue;
            body += QStringLiteral("<li>") + TemplateHtml::escapeText(listItemText(line))
                    + QStringLiteral("</li>");
        }
        body += QStringLiteral("</ol>");
    } else {
        // Escaping comes first; the other way round, the brackets of the inserted breaks would be
        // escaped as well.
        body = TemplateHtml::escapeText(text).replace(u'\n', QStringLiteral("<br>"));
    }

    if (underline)
        body = QStringLiteral("<u>") + body + QStringLiteral("</u>");
    if (italic)
        body = QStringLiteral("<em>") + body + QStringLiteral("</em>");
    if (bold)
        body = QStringLiteral("<strong>") + body + QStringLiteral("</strong>");

    // Checked here as well, since a segment need not come from parse(). A refused link drops only
    // the anchor; the text stays.
    const auto target = TemplateHtml::cleanLink(link);
    if (target)
        body = QStringLiteral("<a href=\"") + TemplateHtml::escapeAttribute(*target)
               + QStringLiteral("\">") + body + QStringLiteral("</a>");
    return body;
}

QString TemplateHtml::write(const QList<TemplateSegment> &segments)
{
    QString html;
    for (const auto &segment : segments)
        html += segment.toHtml();
    return html;
}

QList<TemplateSegment> TemplateHtml::parse(const QString &html)
{
    QList<TemplateSegment> segments;
    if (html.isEmpty())
        return segments;

    QString buffer;
    TemplateSegment style;
    int counter = 0;

    // Closes the run under the style in force so far, so each style tag has to flush before it
    // changes the style. Decoding waits until here, after the tags are split off, so `&lt;u&gt;`
    // stays text and never acts as a tag.
    const auto flush = [&] {
        if (buffer.isEmpty())
            return;
        TemplateSegment run = style;
        run.text = decodeReferences(buffer);
        segments.append(run);
        buffer.clear();
    };

    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c != u'<') {
            buffer += c;
            ++i;
            continue;
        }
        const qsizetype close = html.indexOf(u'>', i + 1);
        // With no `>` left in the input, the `<` is ordinary text, as in "a < b".
        if (close < 0) {
            buffer += c;
            ++i;
            continue;
        }
        const QString tag = html.mid(i + 1, close - i - 1);
        i = close + 1;

        const bool closing = tag.startsWith(u'/');
        const bool opening = !closing;
        // A tag that matches no branch below is dropped while the text around it stays. Styles are
        // plain switches without depth, so the first closing tag ends a style even when it was
        // opened twice.
        const QString name = tagName(tag, closing);
        if (name == u"strong") {
            flush();
            style.bold = opening;
        } else if (name == u"em") {
            flush();
            style.italic = opening;
        } else if (name == u"u") {
            flush();
            style.underline = opening;
        } else if (name == u"ol") {
            // Each list counts from 1 again. Two items A and B become "1. A", "2. B", each
            // followed by a line break, and toHtml() turns that back into the same list.
            counter = 0;
            flush();
            style.numbered = opening;
        } else if (name == u"li") {
            if (opening)
                buffer += QString::number(++counter) + QStringLiteral(". ");
            else
                buffer += u'\n';
        } else if (name == u"br") {
            if (opening)
                buffer += u'\n';
        } else if (name == u"a") {
            flush();
            // An anchor without a usable address sets no link, and its text is kept as plain text.
            if (opening)
                style.link = cleanLink(hrefOf(tag));
            else
                style.link.reset();
        }
    }
    flush();
    return segments;
}

bool TemplateHtml::isSafeLink(const QString &address)
{
    // Spaces and control characters are left out and letters lowered for the comparison, so "Java
    // Script:" is matched like "javascript:". Only the start is compared; an address with another
    // scheme or none passes.
    QString compact;
    compact.reserve(address.size());
    for (const QChar c : address) {
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        compact += c.toLower();
    }
    for (const auto scheme : {u"javascript:", u"vbscript:", u"data:"}) {
        if (compact.startsWith(QStringView(scheme)))
            return false;
    }
    return true;
}

std::optional<QString> TemplateHtml::cleanLink(const std::optional<QString> &address)
{
    if (!address)
        return std::nullopt;
    const QString trimmed = address->trimmed();
    if (trimmed.isEmpty() || !isSafeLink(trimmed))
        return std::nullopt;
    // Only the ends are trimmed; inner spaces and letter case stay as given.
    return trimmed;
}

// `text` with & and < written as references; in an attribute > and " too.
static QString escapedReferences(const QString &text, bool inAttribute)
{
    QString out;
    out.reserve(text.size());
    // Each character is looked at once, so the `&` of a reference just written is not escaped
    // again.
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (inAttribute && c == u'>')
            out += QStringLiteral("&gt;");
        else if (inAttribute && c == u'"')
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

QString TemplateHtml::escapeText(const QString &text)
{
    return escapedReferences(text, false);
}

QString TemplateHtml::escapeAttribute(const QString &text)
{
    return escapedReferences(text, true);
}

QString TemplateHtml::decodeReferences(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    struct Reference
    {
        QStringView name;
        QChar character;
    };
    static const Reference references[] = {
        {u"&amp;", u'&'},  {u"&lt;", u'<'},  {u"&gt;", u'>'},
        {u"&nbsp;", u' '}, {u"&#39;", u'\''}, {u"&quot;", u'"'},
    };
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const QStringView view(text);
    // One pass that does not reread its output: `&amp;lt;` becomes `&lt;` and not `<`, which
    // undoes exactly one escaping. An unlisted reference stays as written.
    while (i < view.size()) {
        bool replaced = false;
        if (view[i] == u'&') {
            for (const auto &reference : references) {
                if (view.mid(i).startsWith(reference.name)) {
                    out += reference.character;
                    i += reference.name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) {
            out += view[i];
            ++i;
        }
    }
    return out;
}
