/*
 * Keeps a template's text as styled runs while it is edited as plain text. The text has two parts:
 * the first m_committedLength characters are exactly the texts of m_segments joined, and the rest
 * is pending and takes the current styles. Edits in the committed part change the runs, whereas a
 * style switch first commits the pending text up to the caret. Text the model adds itself is
 * returned as an Insertion, which the caller must put into its input, or the next comparison of
 * texts sees it as deleted.
 */
#include "app/ui_kit/widgets/template_rich_text_model.h"

#include <algorithm>

namespace {

struct Change
{
    int start = 0;   // first changed position
    int removed = 0; // characters of the old text replaced
    QString inserted;
};

// What an edit did, read off the two texts. The caret (which sits right
// after what was typed) settles where the change is when equal characters
// make it ambiguous; a replaced selection thus counts as what it really is.
Change diffTexts(const QString &before, const QString &after, int caret)
{
    const int oldLength = int(before.size());
    const int newLength = int(after.size());
    if (caret >= 0 && caret <= newLength) {
        // If the text behind the caret is unchanged, the edit ended at the caret. Typing "a" after
        // the first letter of "aa" gives "aaa" with caret 2: suffix 1, prefix 1, so the change
        // starts at 1. Comparing from the front alone would put it at 2.
        const int suffix = newLength - caret;
        if (suffix <= oldLength
            && QStringView(before).right(suffix) == QStringView(after).right(suffix)) {
            // The common start may reach neither past the caret nor into the suffix of the old
            // text, or the removed count would turn negative.
            const int limit = std::min(caret, oldLength - suffix);
            int prefix = 0;
            while (prefix < limit && before[prefix] == after[prefix])
                ++prefix;
            return {prefix, oldLength - suffix - prefix, after.mid(prefix, caret - prefix)};
        }
    }
    // The caret does not explain the change, so take the longest common start, then the longest
    // common end of what remains. The bound on the suffix keeps the two from overlapping.
    int prefix = 0;
    const int shorter = std::min(oldLength, newLength);
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix
           && before[oldLength - 1 - suffix] == after[newLength - 1 - suffix])
        ++suffix;
    return {prefix, oldLength - suffix - prefix, after.mid(prefix, newLength - suffix - prefix)};
}

// Calls `place(index, offset)` for the first run that reaches `position`
// (the run and the offset in it); nothing when no run does.
template <typename Place>
void atRunOf(const QList<TemplateSegment> &segments, int position, Place place)
{
    int end = 0;
    for (qsizetype i = 0; i < segments.size(); ++i) {
        const int start = end;
        end += int(segments[i].text.size());
        // A position on a border belongs to the run before it: with runs "ab" and "cd", position 2
        // is offset 2 in "ab".
        if (end >= position) {
            // The callback may change the very list being walked, so the walk ends right after it.
            place(i, position - start);
            return;
        }
    }
}

// Splits the run at `index` at `offset` and puts `middle` between its halves
// (an empty half is left out).
void splitRunAround(QList<TemplateSegment> &segments, qsizetype index, int offset, const TemplateSegment &middle)
{
    // A copy, because the run is removed below while its halves still need its styles. Splitting
    // "abcd" at 2 around "X" gives "ab", "X", "cd".
    const TemplateSegment run = segments[index];
    QList<TemplateSegment> parts;
    if (offset > 0) {
        TemplateSegment before = run;
        before.text = run.text.left(offset);
        parts.append(before);
    }
    parts.append(middle);
    if (offset < run.text.size()) {
        TemplateSegment after = run;
        after.text = run.text.mid(offset);
        parts.append(after);
    }
    segments.remove(index);
    for (qsizetype k = 0; k < parts.size(); ++k)
        segments.insert(index + k, parts[k]);
}

// Link and numbering do not count here, so text typed into a linked run of the same look joins
// that link.
bool sameLook(const TemplateSegment &a, bool bold, bool italic, bool underline)
{
    return a.bold == bold && a.italic == italic && a.underline == underline;
}

} // namespace

// Replaces all earlier state and returns the text to edit. Parsed runs count as committed in full;
// text that yields no runs is kept as it is and not marked as committed.
QString TemplateRichTextModel::load(const QString &initialHtml)
{
    *this = {};
    if (initialHtml.isEmpty())
        return m_text;
    m_segments = TemplateHtml::parse(initialHtml);
    if (m_segments.isEmpty()) {
        // Nothing readable as runs: the stored text itself is what to edit.
        m_text = initialHtml;
        return m_text;
    }
    for (const auto &segment : std::as_const(m_segments))
        m_text += segment.text;
    m_committedLength = int(m_text.size());
    return m_text;
}

TemplateSegment TemplateRichTextModel::currentStyle() const
{
    TemplateSegment style;
    style.bold = m_bold;
    style.italic = m_italic;
    style.underline = m_underline;
    style.numbered = m_numbered;
    style.link = m_link;
    return style;
}

// Turns the pending text up to position into a run of the current style. With "Hello world" all
// pending, position 5 makes the run "Hello" and leaves " world" pending. A position inside the
// committed part is clamped and adds nothing. Call it before changing a style, or the old text
// takes the new one.
void TemplateRichTextModel::commit(int position)
{
    position = std::clamp(position, m_committedLength, int(m_text.size()));
    const QString piece = m_text.mid(m_committedLength, position - m_committedLength);
    if (!piece.isEmpty()) {
        TemplateSegment run = currentStyle();
        run.text = piece;
        m_segments.append(run);
    }
    m_committedLength = position;
}

std::optional<TemplateRichTextModel::Insertion> TemplateRichTextModel::textChanged(const QString &newText,
                                                                                   int caret)
{
    const int growth = int(newText.size()) - int(m_text.size());
    const Change change = diffTexts(m_text, newText, caret);

    // Only the committed part of a removal touches runs. If "Hello" of "Hello you" is committed
    // and "lo y" is replaced by "p", 3 to 5 is cut from the runs, m_committedLength drops to 3,
    // and the "p" at 3 is pending.
    if (change.removed > 0 && change.start < m_committedLength) {
        const int end = std::min(change.start + change.removed, m_committedLength);
        applyDeletion(change.start, end);
        m_committedLength -= end - change.start;
    }
    // Strictly before the border: text typed right at the end of the committed part stays pending
    // and takes the current style.
    if (!change.inserted.isEmpty() && change.start < m_committedLength) {
        applyInsertion(change.start, change.inserted);
        m_committedLength += int(change.inserted.size());
    }
    m_text = newText;

    // Only growing text gets a number, so that deleting a number back to the line break does not
    // bring it up again. The pending "1. a\n" has one non-empty line, so "2. " follows.
    if (growth > 0 && m_numbered && m_text.endsWith(u'\n')) {
        const auto lines = m_text.mid(m_committedLength).split(u'\n');
        const auto items = std::count_if(lines.cbegin(), lines.cend(),
                                         [](const QString &line) { return !line.isEmpty(); });
        const QString number = QString::number(items + 1) + QStringLiteral(". ");
        const int position = int(m_text.size());
        m_text += number;
        return Insertion{position, number, int(m_text.size())};
    }
    return std::nullopt;
}

// Joins the run at position if the look matches, otherwise splits it around a new run in the
// current style.
void TemplateRichTextModel::applyInsertion(int position, const QString &inserted)
{
    atRunOf(m_segments, position, [&](qsizetype index, int offset) {
        TemplateSegment &run = m_segments[index];
        if (sameLook(run, m_bold, m_italic, m_underline)) {
            run.text.insert(offset, inserted);
            return;
        }
        TemplateSegment middle = currentStyle();
        middle.text = inserted;
        splitRunAround(m_segments, index, offset, middle);
    });
}

void TemplateRichTextModel::applyDeletion(int start, int end)
{
    int runStart = 0;
    for (auto &run : m_segments) {
        const int runLength = int(run.text.size());
        // Taken before the removal, so that the following runs are still measured in old
        // positions, as start and end are.
        const int runEnd = runStart + runLength;
        const int from = std::max(start, runStart);
        const int to = std::min(end, runEnd);
        if (from < to)
            run.text.remove(from - runStart, to - from);
        runStart = runEnd;
    }
    m_segments.removeIf([](const TemplateSegment &run) { return run.text.isEmpty(); });
}

void TemplateRichTextModel::toggle(Style style, int caret)
{
    // A negative caret stands for the end of the text. Pending text behind the caret takes the new
    // style.
    commit(caret >= 0 ? caret : int(m_text.size()));
    switch (style) {
    case Style::Bold:
        m_bold = !m_bold;
        break;
    case Style::Italic:
        m_italic = !m_italic;
        break;
    case Style::Underline:
        m_underline = !m_underline;
        break;
    }
}

void TemplateRichTextModel::setLink(const std::optional<QString> &link, int caret)
{
    commit(caret >= 0 ? caret : int(m_text.size()));
    m_link = TemplateHtml::cleanLink(link);
}

// Switching on ignores the caret: the whole text is committed unnumbered and the first number goes
// to its end, on a line of its own. "Hi" becomes "Hi\n1. ".
std::optional<TemplateRichTextModel::Insertion> TemplateRichTextModel::toggleNumberedList(int caret)
{
    if (m_numbered) {
        commit(caret >= 0 ? caret : int(m_text.size()));
        m_numbered = false;
        return std::nullopt;
    }
    commit(int(m_text.size()));
    m_numbered = true;
    QString appended = QStringLiteral("1. ");
    if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
        appended.prepend(u'\n');
    const int position = int(m_text.size());
    m_text += appended;
    // The number and its line break stay pending, so they become part of the numbered run.
    m_committedLength = int(m_text.size()) - int(appended.size());
    return Insertion{position, appended, int(m_text.size())};
}

std::optional<TemplateRichTextModel::Insertion> TemplateRichTextModel::insertText(const QString &text,
                                                                                  int position)
{
    if (text.isEmpty())
        return std::nullopt;
    position = std::clamp(position, 0, int(m_text.size()));
    TemplateSegment plain;
    plain.text = text;

    // Inside the committed part the run is split even if its look matches, since the inserted text
    // must stay unstyled.
    if (position < m_committedLength) {
        atRunOf(m_segments, position,
                [&](qsizetype index, int offset) { splitRunAround(m_segments, index, offset, plain); });
        m_committedLength += int(text.size());
    } else {
        // Pending text before the position is committed in its own style first; what follows stays
        // pending. This has to happen before m_text grows, as commit reads it by the old
        // positions.
        commit(position);
        m_segments.append(plain);
        m_committedLength = position + int(text.size());
    }
    m_text.insert(position, text);
    return Insertion{position, text, position + int(text.size())};
}

// Writes the pending text as a last run without committing it, so reading the HTML does not alter
// the state.
QString TemplateRichTextModel::htmlContent() const
{
    QString html = TemplateHtml::write(m_segments);
    const QString pending = m_text.mid(m_committedLength);
    if (!pending.isEmpty()) {
        TemplateSegment run = currentStyle();
        run.text = pending;
        html += run.toHtml();
    }
    return html;
}

// The pieces follow one another from position 0 without gaps, the pending text last in the current
// styles.
QList<TemplateRichTextModel::Piece> TemplateRichTextModel::pieces() const
{
    QList<Piece> result;
    int start = 0;
    for (const auto &run : m_segments) {
        const int length = int(run.text.size());
        result.append({start, length, run.bold, run.italic, run.underline});
        start += length;
    }
    const int pendingLength = int(m_text.size()) - m_committedLength;
    if (pendingLength > 0)
        result.append({m_committedLength, pendingLength, m_bold, m_italic, m_underline});
    return result;
}
