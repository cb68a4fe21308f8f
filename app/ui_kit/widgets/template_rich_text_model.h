#pragma once
#include "app/ui_kit/widgets/template_html.h"

#include <QList>
#include <QString>
#include <optional>

// The editing state of the template editor, kept apart from any widget:
// the committed runs, how much of the text they cover, and the style that
// the rest (the pending text, typed but not yet a run) takes.
//
// The owner feeds it every change of the input's text; where the model
// rewrites the text itself (the next list number, an inserted placeholder)
// it answers with the insertion the input has to make.
class TemplateRichTextModel
{
public:
    enum class Style { Bold, Italic, Underline };

    // What the input must insert, and where its caret goes afterwards.
    struct Insertion
    {
        int position = 0;
        QString text;
        int caret = 0;
    };

    // A stretch of the text with the look it is drawn in.
    struct Piece
    {
        int start = 0;
        int length = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
    };

    // Reads the stored HTML; answers the text the input starts with.
    QString load(const QString &initialHtml);

    // The input's text changed to newText; caret is its cursor position
    // after the change (or -1 when it has none).
    std::optional<Insertion> textChanged(const QString &newText, int caret);

    // Toolbar actions. caret is the cursor position, or -1.
    void toggle(Style style, int caret);
    void setLink(const std::optional<QString> &link, int caret);
    std::optional<Insertion> toggleNumberedList(int caret);

    // Inserts text at position as an unstyled run of its own.
    std::optional<Insertion> insertText(const QString &text, int position);

    QString htmlContent() const;
    const QString &text() const { return m_text; }
    const QList<TemplateSegment> &segments() const { return m_segments; }
    int committedLength() const { return m_committedLength; }
    QList<Piece> pieces() const;

    bool isBold() const { return m_bold; }
    bool isItalic() const { return m_italic; }
    bool isUnderline() const { return m_underline; }
    bool isNumbered() const { return m_numbered; }
    const std::optional<QString> &link() const { return m_link; }

private:
    void commit(int position);
    void applyInsertion(int position, const QString &inserted);
    void applyDeletion(int start, int end);
    TemplateSegment currentStyle() const;

    QList<TemplateSegment> m_segments;
    QString m_text;
    int m_committedLength = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_numbered = false;
    std::optional<QString> m_link;
};
