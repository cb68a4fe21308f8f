/*
 * Keeps a note's text as formatted runs and turns them into HTML. Each format switch first commits
 * the text typed so far under the flags that were on, so a run carries one format, and the flag
 * changes only for what follows. When the field gets shorter than the committed part, setText cuts
 * runs from the end. buildHtml commits the open tail and joins the runs' HTML.
 */
#include "app/contact_screens/profile/note_runs.h"

#include <QRegularExpression>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

bool noteRunsSafeLink(const QString &address)
{
    // A bare host name has an empty scheme and fails the check, so toHtml then keeps the text and
    // adds no link.
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"mailto";
}

} // namespace

QString NoteSegment::toHtml() const
{
    if (text.isEmpty())
        return {};
    QString html;
    if (numberedList) {
        static const QRegularExpression number(u"^\\d+\\.\\s*"_s);
        for (const QString &piece : text.split(u'\n')) {
            if (piece.trimmed().isEmpty())
                continue;
            QString item = piece;
            // "2. Milk" becomes the item "Milk", because the ordered list supplies the numbers
            // itself.
            item.remove(number);
            html += u"<li>"_s + item.toHtmlEscaped() + u"</li>"_s;
        }
        html = u"<ol>"_s + html + u"</ol>"_s;
    } else {
        // Escaping has to come first: done afterwards it would turn the inserted breaks into
        // visible text.
        html = text.toHtmlEscaped().replace(u'\n', u"<br>"_s);
    }
    if (underline)
        html = u"<u>"_s + html + u"</u>"_s;
    if (italic)
        html = u"<em>"_s + html + u"</em>"_s;
    if (bold)
        html = u"<strong>"_s + html + u"</strong>"_s;
    if (link && !link->isEmpty() && noteRunsSafeLink(*link))
        html = u"<a href=\""_s + link->trimmed().toHtmlEscaped() + u"\">"_s + html + u"</a>"_s;
    return html;
}

void NoteRuns::commit()
{
    if (m_committed >= m_text.size())
        return;
    m_runs.append({m_text.mid(m_committed), m_bold, m_italic, m_underline, m_numbered, m_link});
    m_committed = int(m_text.size());
}

QString NoteRuns::setText(const QString &text)
{
    m_text = text;
    const int length = int(text.size());
    if (length < m_committed) {
        // Deleted back into the runs: cut them from the end until they fit.
        while (!m_runs.isEmpty()) {
            int total = 0;
            for (const NoteSegment &run : m_runs)
                total += int(run.text.size());
            if (total <= length) {
                m_committed = total;
                break;
            }
            // With runs of 5 and 6 characters and a new length of 8, `before` is 5 and the last
            // run is cut to 3. With a new length of 5 the last run goes whole, and the next pass
            // finds that the rest fits.
            const int before = total - int(m_runs.last().text.size());
            if (before < length) {
                m_runs.last().text.truncate(length - before);
                m_committed = length;
                break;
            }
            m_runs.removeLast();
        }
        if (m_runs.isEmpty())
            m_committed = 0;
        return m_text;
    }
    if (m_numbered && text.endsWith(u'\n')) {
        int items = 0;
        for (const QString &piece : text.mid(m_committed).split(u'\n'))
            if (!piece.isEmpty())
                ++items;
        m_text += QString::number(items + 1) + u". "_s;
    }
    return m_text;
}

void NoteRuns::toggleBold()
{
    commit();
    m_bold = !m_bold;
}

void NoteRuns::toggleItalic()
{
    commit();
    m_italic = !m_italic;
}

void NoteRuns::toggleUnderline()
{
    commit();
    m_underline = !m_underline;
}

QString NoteRuns::toggleNumberedList()
{
    commit();
    if (m_numbered) {
        m_numbered = false;
        return m_text;
    }
    m_numbered = true;
    // Set before the marker is added, so "1. " falls into the list's own run and not into the one
    // before it.
    m_committed = int(m_text.size());
    m_text += (m_text.isEmpty() || m_text.endsWith(u'\n')) ? u"1. "_s : u"\n1. "_s;
    return m_text;
}

void NoteRuns::setLink(const QString &address)
{
    commit();
    const QString trimmed = address.trimmed();
    m_link = trimmed.isEmpty() ? std::nullopt : std::optional(trimmed);
}

QString NoteRuns::buildHtml()
{
    commit();
    QString html;
    int total = 0;
    for (const NoteSegment &run : m_runs) {
        html += run.toHtml();
        total += int(run.text.size());
    }
    m_committed = total;
    return html;
}

void NoteRuns::clear()
{
    *this = NoteRuns();
}
