#pragma once
#include <QList>
#include <QString>
#include <optional>

// One run of a message template: text sharing one set of styles.
// Line breaks are "\n"; in a numbered run every item line starts with
// its number, a period and a blank ("1. ").
struct TemplateSegment
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool numbered = false;
    std::optional<QString> link;

    // The run in template HTML (strong, em, u, a href, br, ol, li).
    QString toHtml() const;

    bool operator==(const TemplateSegment &) const = default;
};

// Reading and writing the HTML subset that templates, signatures and notes
// are stored in. The reader accepts any input: tags it does not know are
// dropped (their content stays as text), attributes other than a link's
// href are ignored and script links are dropped. The writer escapes text
// and link so that what was typed reads back as typed.
class TemplateHtml
{
public:
    static QList<TemplateSegment> parse(const QString &html);
    static QString write(const QList<TemplateSegment> &segments);

    // False for addresses that would run code when opened
    // ("javascript:", "vbscript:", "data:"), whatever their case or the
    // blanks and control characters a browser would skip.
    static bool isSafeLink(const QString &address);

    // The link as a run keeps it: trimmed, absent when empty or unsafe.
    static std::optional<QString> cleanLink(const std::optional<QString> &address);

    static QString escapeText(const QString &text);
    static QString escapeAttribute(const QString &text);
    // Replaces the character references the editor writes or meets in
    // stored templates (&amp; &lt; &gt; &nbsp; &#39; &quot;), each once.
    static QString decodeReferences(const QString &text);
};
