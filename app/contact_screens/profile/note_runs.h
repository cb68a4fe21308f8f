#pragma once

// The note composer's text as runs of equal formatting: what the toolbar
// switches, how typing and deleting at the end move the runs, and the HTML
// fragment a note is stored as. The runs' texts, joined, are the first
// `committedLength()` characters of the field; what follows carries the
// current formatting until it changes or the note is sent.

#include <QList>
#include <QString>

#include <optional>

struct NoteSegment {
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool numberedList = false;
    std::optional<QString> link;

    // The run's HTML: its text escaped, line breaks as <br>, a numbered list
    // as <ol>; <u> inside <em> inside <strong>; a link only to an http(s) or
    // mailto address.
    QString toHtml() const;
};

class NoteRuns
{
public:
    const QString &text() const { return m_text; }
    const QList<NoteSegment> &runs() const { return m_runs; }
    int committedLength() const { return m_committed; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }
    bool underline() const { return m_underline; }
    bool numberedList() const { return m_numbered; }
    const std::optional<QString> &link() const { return m_link; }

    // The field's new text. Returns the text the field should hold after it
    // (a numbered list adds the next item's marker after a line break).
    QString setText(const QString &text);
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    // Switches the list on (appending "1. ") or off; returns the field's text.
    QString toggleNumberedList();
    // The link for the text typed next; empty or blank clears it.
    void setLink(const QString &address);

    QString buildHtml();
    void clear();

private:
    void commit();

    QString m_text;
    QList<NoteSegment> m_runs;
    int m_committed = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
    bool m_numbered = false;
    std::optional<QString> m_link;
};
