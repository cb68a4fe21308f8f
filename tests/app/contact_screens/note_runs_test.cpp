// The note composer's runs and the HTML a note is stored as.

#include "app/contact_screens/profile/note_runs.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Types `text` at the end of the field, as the field would report it.
void type(NoteRuns &runs, const QString &text)
{
    // The model is handed the whole field each time, not the added characters, so the text so far
    // is sent again with the addition.
    runs.setText(runs.text() + text);
}

// A fresh NoteRuns goes through the steps of its case, then its HTML is compared. The failing case
// is named, and the rest still run.
TEST(NoteRuns, RunsTurnIntoHtml)
{
    struct Case {
        const char *name;
        std::function<void(NoteRuns &)> steps;
        QString html;
    };
    const QList<Case> cases{
        {"plain then bold", [](NoteRuns &r) { type(r, u"Call "_s); r.toggleBold(); type(r, u"Friday"_s); },
         u"Call <strong>Friday</strong>"_s},
        {"two lines", [](NoteRuns &r) { type(r, u"one\ntwo"_s); }, u"one<br>two"_s},
        {"numbered list", [](NoteRuns &r) {
             r.setText(r.toggleNumberedList());
             EXPECT_EQ(r.text(), u"1. "_s);
             // The newline ending "alpha" makes setText return the next marker "2. " for the
             // field. The markers are text in the field but become li tags in the HTML.
             EXPECT_EQ(r.setText(r.text() + u"alpha\n"_s), u"1. alpha\n2. "_s);
             type(r, u"beta"_s);
         }, u"<ol><li>alpha</li><li>beta</li></ol>"_s},
        {"list after plain text", [](NoteRuns &r) {
             type(r, u"Agenda"_s);
             r.toggleNumberedList();
             EXPECT_EQ(r.text(), u"Agenda\n1. "_s);
             type(r, u"demo"_s);
         }, u"Agenda<ol><li>demo</li></ol>"_s},
        {"list off again", [](NoteRuns &r) {
             r.toggleNumberedList();
             type(r, u"a"_s);
             r.toggleNumberedList();
             // With the list switched off, the newline after "1. a" closes it and is stored as a
             // br instead of opening item 2.
             EXPECT_EQ(r.setText(r.text() + u"\nb\n"_s), u"1. a\nb\n"_s); // no marker after the list
         }, u"<ol><li>a</li></ol><br>b<br>"_s},
        {"link", [](NoteRuns &r) { r.setLink(u" https://example.com/deck "_s); type(r, u"deck"_s); },
         u"<a href=\"https://example.com/deck\">deck</a>"_s},
        {"unsafe link dropped", [](NoteRuns &r) { r.setLink(u"javascript:alert(1)"_s); type(r, u"x"_s); }, u"x"_s},
        {"strong > em > u", [](NoteRuns &r) { r.toggleBold(); r.toggleItalic(); r.toggleUnderline(); type(r, u"all"_s); },
         u"<strong><em><u>all</u></em></strong>"_s},
        {"escaped", [](NoteRuns &r) { type(r, u"<b>1 & 2</b>"_s); }, u"&lt;b&gt;1 &amp; 2&lt;/b&gt;"_s},
        {"deleting into a run", [](NoteRuns &r) {
             type(r, u"abc"_s);
             r.toggleBold();
             type(r, u"def"_s);
             r.toggleItalic(); // commits "def"
             // Six committed characters, three plain and three bold, are cut to four. The bold run
             // shrinks to "d" and the committed length follows the text down.
             r.setText(u"abcd"_s);
             EXPECT_EQ(r.committedLength(), 4);
         }, u"abc<strong>d</strong>"_s},
    };
    for (const Case &c : cases) {
        NoteRuns runs;
        c.steps(runs);
        EXPECT_EQ(runs.buildHtml(), c.html) << c.name;
    }
}

TEST(NoteRuns, DeletingEverythingEmptiesTheRuns)
{
    NoteRuns runs;
    type(runs, u"abc"_s);
    runs.toggleBold();
    // A null string counts as a cleared field, so the committed "abc" has to go as well, not just
    // what followed it.
    runs.setText(QString());
    EXPECT_TRUE(runs.runs().isEmpty());
    EXPECT_EQ(runs.committedLength(), 0);
}

} // namespace
