#pragma once

// A text on its way to a view that draws markup (the kit's HTML view, a text
// document), with its kind: plain text as typed, or HTML. A record's field
// is one or the other, and the page says which when it reads the field, so
// that "Call <after 5pm>" typed into a plain field reads whole, with its line
// breaks, and a body written as HTML is shown as HTML. A field that may hold
// either (a note saved by a rich editor or typed as text) is read through
// `stored`, the one place the kind is taken from the text itself.

#include <QString>

namespace platform {

class ViewText
{
public:
    enum class Kind { Plain, Html };

    ViewText() = default; // an empty plain text

    // A text as typed: escaped, its line breaks kept, when it joins markup.
    static ViewText plain(const QString &text);
    // A text that is HTML: stored as such by its record, or markup a page
    // builds from fixed parts and escaped values (ViewText::plain(x).markup()).
    static ViewText html(const QString &html);
    // A stored text that may be HTML or plain: HTML when its first line holds
    // a known tag (Qt::mightBeRichText), so "<p>Hi</p>" reads "Hi" while
    // "Call <after 5pm>" and "a & b" stay plain text, line breaks kept.
    static ViewText stored(const QString &text);

    Kind kind() const { return m_kind; }
    bool isHtml() const { return m_kind == Kind::Html; }
    bool isEmpty() const { return m_text.isEmpty(); }
    // The text as written (the markup itself for HTML).
    const QString &text() const { return m_text; }
    // The text as markup.
    QString markup() const;
    // The words a reader sees: a plain text as it is, HTML with its tags
    // dropped and its entities decoded.
    QString plainText() const;

    friend bool operator==(const ViewText &, const ViewText &) = default;

private:
    ViewText(Kind kind, QString text) : m_kind(kind), m_text(std::move(text)) {}

    Kind m_kind = Kind::Plain;
    QString m_text;
};

} // namespace platform
