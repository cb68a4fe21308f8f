/*
 * Keeps a text edit's fixed height in step with its line count. Text, width, font and limit
 * changes all lead to fit(), which counts the laid-out lines, clamps them between the least and
 * most, and sets the height from that.
 */
#include "app/ui_kit/widgets/growing_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

GrowingTextField::GrowingTextField(int maxLines, QWidget *parent) : QTextEdit(parent), m_maxLines(std::max(1, maxLines))
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Past its most lines the field scrolls under the wheel and the caret;
    // a bar that came and went would change the width and so the wrapping.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Covers edits and rewrapping alike, and is tied to the layout of the document the field has
    // at construction.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { fit(); });
    fit();
}

void GrowingTextField::setMaxLines(int lines)
{
    m_maxLines = std::max(1, lines);
    // The least must not exceed the most, as shownLines() clamps between them: with a least of 4,
    // a most of 3 lowers both to 3.
    m_minLines = std::min(m_minLines, m_maxLines);
    fit();
}

void GrowingTextField::setMinLines(int lines)
{
    m_minLines = std::clamp(lines, 1, m_maxLines);
    fit();
}

int GrowingTextField::textLines() const
{
    (void)document()->documentLayout()->documentSize(); // lays the text out
    int lines = 0;
    // A block is one paragraph and counts its wrapped lines, or one when it is empty or not laid
    // out.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    return std::max(1, lines);
}

int GrowingTextField::shownLines() const
{
    return std::clamp(textLines(), m_minLines, m_maxLines);
}

int GrowingTextField::heightForLines(int lines) const
{
    // The font's height stands in until a first line is laid out; after that its real height is
    // used for every line.
    qreal line = fontMetrics().height();
    const QTextBlock first = document()->begin();
    if (first.isValid() && first.layout() && first.layout()->lineCount() > 0)
        line = first.layout()->lineAt(0).height();
    const QMargins margins = contentsMargins();
    // Three lines of 17 with a document margin of 4 give 51 + 8 = 59, plus the contents margins.
    // Rounded up so that a fraction of a pixel is not cut off.
    return int(std::ceil(lines * line + 2 * document()->documentMargin())) + margins.top() + margins.bottom();
}

QSize GrowingTextField::sizeHint() const
{
    return {QTextEdit::sizeHint().width(), heightForLines(shownLines())};
}

QSize GrowingTextField::minimumSizeHint() const
{
    return {QTextEdit::minimumSizeHint().width(), heightForLines(m_minLines)};
}

void GrowingTextField::fit()
{
    const int shown = shownLines();
    const int height = heightForLines(shown);
    // Setting the height can bring a resizeEvent(), which calls fit() again; the check ends that
    // loop once the height matches.
    if (height != this->height() || minimumHeight() != height)
        setFixedHeight(height);
    if (shown != m_shown) {
        // Stored before the signal, so a slot that leads back into fit() does not emit the same
        // count again.
        m_shown = shown;
        ensureCursorVisible();
        emit linesChanged(shown);
    }
}

void GrowingTextField::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    // A new width rewraps the text and may change the line count.
    fit();
}

void GrowingTextField::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}
