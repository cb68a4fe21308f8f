// Template HTML: the reader, the writer and the editing model behind the
// template editor.
#include "app/ui_kit/widgets/template_html.h"
#include "app/ui_kit/widgets/template_rich_text_model.h"

#include <gtest/gtest.h>

namespace {

// Builds an expected segment for comparison or writing. It sets the text and the three styles; the
// link and the numbered flag keep their defaults, so a test that needs a link sets it afterwards.
TemplateSegment run(const QString &text, bool bold = false, bool italic = false, bool underline = false)
{
    TemplateSegment segment;
    segment.text = text;
    segment.bold = bold;
    segment.italic = italic;
    segment.underline = underline;
    return segment;
}

// The result equals the input just for HTML that already has the writer's form. Tags the reader
// drops, such as b or p, do not return.
QString roundTrip(const QString &html)
{
    return TemplateHtml::write(TemplateHtml::parse(html));
}

} // namespace

TEST(TemplateHtml, WritesRunsOutsideInStrongEmULink)
{
    TemplateSegment styled = run(QStringLiteral("x"), true, true, true);
    styled.link = QStringLiteral("https://a.example/");
    EXPECT_EQ(styled.toHtml(), QStringLiteral("<a href=\"https://a.example/\"><strong><em><u>x</u></em></strong></a>"));

    TemplateSegment linked = run(QStringLiteral("here"));
    linked.link = QStringLiteral("https://b.example/");
    // The second run begins with a line break, which the writer turns into a br. Neighbouring runs
    // are joined with nothing between them.
    const QList<TemplateSegment> runs{run(QStringLiteral("Hi"), true), run(QStringLiteral("\nSee you")), linked};
    EXPECT_EQ(TemplateHtml::write(runs),
              QStringLiteral("<strong>Hi</strong><br>See you<a href=\"https://b.example/\">here</a>"));
    // A styled run without text writes nothing at all, so no empty strong pair is left behind.
    EXPECT_EQ(run(QString(), true).toHtml(), QString());
}

TEST(TemplateHtml, ReadsStylesAndKeepsTheHtmlOnRoundTrip)
{
    const auto runs = TemplateHtml::parse(QStringLiteral("<strong>Hi</strong> there"));
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0], run(QStringLiteral("Hi"), true));
    EXPECT_EQ(runs[1], run(QStringLiteral(" there")));

    // These inputs are in the writer's own form, so they must come back unchanged. In the link,
    // "&amp;" is decoded on reading and encoded again on writing; in the third case the empty item
    // survives.
    for (const QString &html : {QStringLiteral("<strong>Hi</strong> there"),
                               QStringLiteral("<ol><li>A</li><li>B</li></ol>"),
                               QStringLiteral("Intro<ol><li>A</li><li></li></ol>"),
                               QStringLiteral("<a href=\"https://x.example/?a=1&amp;b=2\"><em>go</em></a>"),
                               QStringLiteral("<strong><em><u>all</u></em></strong><br>next")})
        EXPECT_EQ(roundTrip(html), html) << qPrintable(html);
}

TEST(TemplateHtml, ReadsListsAsNumberedLines)
{
    const auto runs = TemplateHtml::parse(QStringLiteral("<ol><li>A</li><li>B</li></ol>"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_TRUE(runs[0].numbered);
    // The numbers are part of the run's text, not a property beside it, and each item ends in a
    // line break, the last one included.
    EXPECT_EQ(runs[0].text, QStringLiteral("1. A\n2. B\n"));
}

TEST(TemplateHtml, DropsUnknownTagsAndKeepsTheirText)
{
    struct Case
    {
        QString html;
        QString text;
    };
    // The dropped tag takes no neighbours with it: "a <b> c" keeps both spaces. Paragraphs leave
    // no break between them, and a "<" that opens no tag, as in "1 < 2", stays text.
    const Case cases[] = {
        {QStringLiteral("<b>x</b><i>y</i>"), QStringLiteral("xy")},
        {QStringLiteral("a <b> c"), QStringLiteral("a  c")},
        {QStringLiteral("<p>One</p><p>Two</p>"), QStringLiteral("OneTwo")},
        {QStringLiteral("1 < 2 and more"), QStringLiteral("1 < 2 and more")},
        {QStringLiteral("<script>alert(1)</script>x"), QStringLiteral("alert(1)x")},
        {QStringLiteral("<div onclick=\"steal()\" style=\"x\">t</div>"), QStringLiteral("t")},
    };
    for (const auto &c : cases) {
        const auto runs = TemplateHtml::parse(c.html);
        QString text;
        // The pieces are joined before comparing, so a case does not depend on how many runs the
        // reader made of it.
        for (const auto &r : runs) {
            text += r.text;
            EXPECT_FALSE(r.bold || r.italic || r.underline || r.numbered || r.link) << qPrintable(c.html);
        }
        EXPECT_EQ(text, c.text) << qPrintable(c.html);
    }
    // Markup without any text gives an empty list, not one empty run.
    EXPECT_TRUE(TemplateHtml::parse(QStringLiteral("<p></p>")).isEmpty());
}

TEST(TemplateHtml, HostileMarkupCannotComeBackOut)
{
    // Whatever was read, what is written back holds no tag but the subset's
    // and no attribute but a link's href.
    const QString hostile = QStringLiteral(
        "<img src=x onerror=alert(1)><a href=\"javascript:alert(1)\">a</a>"
        "<a href=\" JaVa\tScRiPt:alert(2)\">b</a><a href=\"data:text/html,<x>\">c</a>"
        "<a onmouseover=\"x()\" href=\"https://ok.example/\">d</a>"
        "&lt;script&gt;bad()&lt;/script&gt;<a data-href=\"https://no.example/\">e</a>");
    // The input mixes a plain script address, one with a leading space, a tab and mixed case, a
    // data address, an event attribute, escaped tags and an attribute whose name merely ends in
    // "href".
    const auto runs = TemplateHtml::parse(hostile);
    for (const auto &r : runs) {
        // This loop would also pass if no link had been read at all. The last check of the test
        // closes that gap by asking for the one good link in the output.
        if (r.link) {
            EXPECT_EQ(*r.link, QStringLiteral("https://ok.example/"));
        }
    }
    const QString written = TemplateHtml::write(runs);
    EXPECT_FALSE(written.contains(QStringLiteral("<script"), Qt::CaseInsensitive)) << qPrintable(written);
    EXPECT_FALSE(written.contains(QStringLiteral("javascript"), Qt::CaseInsensitive)) << qPrintable(written);
    EXPECT_FALSE(written.contains(QStringLiteral("onerror"))) << qPrintable(written);
    EXPECT_FALSE(written.contains(QStringLiteral("onmouseover"))) << qPrintable(written);
    EXPECT_FALSE(written.contains(QStringLiteral("<img"))) << qPrintable(written);
    // Writing escapes "<" but leaves ">" as it is. That is enough to keep the words as text, since
    // a tag can't begin without "<".
    EXPECT_TRUE(written.contains(QStringLiteral("&lt;script>bad()&lt;/script>"))) << qPrintable(written);
    EXPECT_TRUE(written.contains(QStringLiteral("<a href=\"https://ok.example/\">d</a>"))) << qPrintable(written);
}

TEST(TemplateHtml, TextAndLinksReadBackAsTyped)
{
    // A quote in a link cannot end its attribute; a "<" or "&" in text
    // cannot turn into markup on the next read.
    TemplateSegment linked = run(QStringLiteral("a < b & <strong>c</strong>"));
    linked.link = QStringLiteral("https://x.example/\" onclick=\"x()>");
    const QString html = linked.toHtml();
    EXPECT_FALSE(html.contains(QStringLiteral("\" onclick"))) << qPrintable(html);
    const auto back = TemplateHtml::parse(html);
    ASSERT_EQ(back.size(), 1);
    // Compares the whole segment, so both the text with its "<" and "&" and the address with its
    // quote must survive writing and reading.
    EXPECT_EQ(back[0], linked);
}

TEST(TemplateHtml, DecodesEachReferenceOnce)
{
    // "&amp;lt;" has to stop at "&lt;". Decoding the result a second time would turn it into "<".
    // A reference the reader does not know, here "&copy;", stays as written.
    const auto runs = TemplateHtml::parse(QStringLiteral("&amp;lt; &lt;b&gt; &quot;q&quot; &#39;s&nbsp;x &copy;"));
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].text, QStringLiteral("&lt; <b> \"q\" 's x &copy;"));
}

TEST(TemplateHtml, LinkNeedsADoubleQuotedHref)
{
    const auto single = TemplateHtml::parse(QStringLiteral("<a href='https://x.example/'>x</a>"));
    ASSERT_EQ(single.size(), 1);
    // A single-quoted address costs the link but not its text. Upper case in the tag and attribute
    // names, tried next, does no harm.
    EXPECT_FALSE(single[0].link);
    const auto upper = TemplateHtml::parse(QStringLiteral("<A HREF=\"https://x.example/\">x</A>"));
    ASSERT_EQ(upper.size(), 1);
    EXPECT_EQ(upper[0].link, QStringLiteral("https://x.example/"));
}

// The editing model, driven as the input drives it: the new text and the
// caret after each change.
class TemplateModelTest : public ::testing::Test
{
protected:
    // Feeds the characters one at a time, each as the full new text plus the caret behind it. When
    // the model adds text of its own it returns an insertion, whose caret replaces ours: after
    // "Intro\n1. A" and Enter the caret is 11, and the added "2. " moves it to 14.
    void type(const QString &characters)
    {
        for (const QChar c : characters) {
            const int caret = m_caret;
            // Read from the model anew for each character, because the model may have added a list
            // number since the last one.
            QString next = model.text();
            next.insert(caret, c);
            m_caret = caret + 1;
            if (const auto insertion = model.textChanged(next, m_caret))
                m_caret = insertion->caret;
        }
    }
    // Moves the test's caret alone. The model learns of the position with the next call that
    // passes it.
    void moveCaret(int position) { m_caret = position; }
    int caret() const { return m_caret; }

    TemplateRichTextModel model;
    int m_caret = 0;
};

TEST_F(TemplateModelTest, NewTypingTakesTheToggledStyle)
{
    type(QStringLiteral("Hi"));
    model.toggle(TemplateRichTextModel::Style::Bold, caret());
    type(QStringLiteral(" there"));
    EXPECT_EQ(model.htmlContent(), QStringLiteral("Hi<strong> there</strong>"));
}

TEST_F(TemplateModelTest, NumberedListContinuesOnEnter)
{
    type(QStringLiteral("Intro"));
    const auto insertion = model.toggleNumberedList(caret());
    ASSERT_TRUE(insertion);
    EXPECT_EQ(model.text(), QStringLiteral("Intro\n1. "));
    // toggleNumberedList is called directly, not through type(), so the caret it returns must be
    // taken over by hand. Otherwise "A" would go in at 5, before the "1. ".
    moveCaret(insertion->caret);
    type(QStringLiteral("A\n"));
    EXPECT_EQ(model.text(), QStringLiteral("Intro\n1. A\n2. "));
    EXPECT_EQ(model.htmlContent(), QStringLiteral("Intro<ol><li>A</li><li></li></ol>"));
}

TEST_F(TemplateModelTest, ListButtonMidPendingTextKeepsAllOfIt)
{
    type(QStringLiteral("Hello world"));
    // Puts the caret between "Hello" and " world", so text that was typed but lies behind the
    // caret is at stake when the list begins.
    moveCaret(5);
    model.toggleNumberedList(caret());
    EXPECT_TRUE(model.htmlContent().startsWith(QStringLiteral("Hello world"))) << qPrintable(model.htmlContent());
}

TEST_F(TemplateModelTest, InsertedPlaceholderSplitsABoldRun)
{
    model.load(QStringLiteral("<strong>Dear friend</strong>"));
    const auto insertion = model.insertText(QStringLiteral("{{first_name}}"), 5);
    ASSERT_TRUE(insertion);
    EXPECT_EQ(insertion->caret, 5 + 14);
    EXPECT_EQ(model.text(), QStringLiteral("Dear {{first_name}}friend"));
    EXPECT_EQ(model.htmlContent(), QStringLiteral("<strong>Dear </strong>{{first_name}}<strong>friend</strong>"));
}

TEST_F(TemplateModelTest, InsertAtPendingTextCommitsWhatCameBefore)
{
    // Toggled while the text is empty, so both letters typed next are italic. The insertion at 1
    // then falls between them and stays unstyled itself.
    model.toggle(TemplateRichTextModel::Style::Italic, 0);
    type(QStringLiteral("ab"));
    model.insertText(QStringLiteral("{{x}}"), 1);
    EXPECT_EQ(model.text(), QStringLiteral("a{{x}}b"));
    EXPECT_EQ(model.htmlContent(), QStringLiteral("<em>a</em>{{x}}<em>b</em>"));
}

TEST_F(TemplateModelTest, EditsInsideCommittedTextFollowTheRuns)
{
    model.load(QStringLiteral("<strong>Bold</strong> plain"));
    // Typing in the bold run with bold off splits it.
    model.textChanged(QStringLiteral("BoXld plain"), 3);
    // The caret passed is the one after the edit, 3, just behind the "X". The run "Bold" is cut at
    // 2 into "Bo" and "ld"; loading did not switch bold on for new typing.
    EXPECT_EQ(model.htmlContent(), QStringLiteral("<strong>Bo</strong>X<strong>ld</strong> plain"));
    // Deleting across two runs cuts both.
    model.textChanged(QStringLiteral("Bo plain"), 2);
    // "Xld" is gone, which is the whole plain run and the whole second bold run. Neither leaves an
    // empty tag pair.
    EXPECT_EQ(model.htmlContent(), QStringLiteral("<strong>Bo</strong> plain"));
}

TEST_F(TemplateModelTest, ReplacingASelectionKeepsWhatTheUserSees)
{
    model.load(QStringLiteral("<strong>Hello world</strong>"));
    // "world" selected and replaced by "X": the saved text is what is shown.
    model.textChanged(QStringLiteral("Hello X"), 7);
    EXPECT_EQ(model.text(), QStringLiteral("Hello X"));
    // The text is read back from the HTML and compared without its styles, so whether the "X" is
    // bold is left open.
    QString shown;
    for (const auto &r : TemplateHtml::parse(model.htmlContent()))
        shown += r.text;
    EXPECT_EQ(shown, QStringLiteral("Hello X"));
}

TEST_F(TemplateModelTest, LinkAppliesToNewTypingAndScriptLinksAreRefused)
{
    type(QStringLiteral("see "));
    model.setLink(QStringLiteral("  https://x.example/  "), caret());
    type(QStringLiteral("here"));
    // Ends the link at the caret. "here" keeps its address, which was stored without the spaces
    // around it.
    model.setLink(std::nullopt, caret());
    EXPECT_EQ(model.htmlContent(), QStringLiteral("see <a href=\"https://x.example/\">here</a>"));

    model.setLink(QStringLiteral("javascript:alert(1)"), caret());
    EXPECT_FALSE(model.link());
}

TEST_F(TemplateModelTest, UnreadableInitialHtmlIsEditedAsText)
{
    // This HTML parses to no runs, so load() hands back the source itself as the text to show, and
    // none of it counts as committed.
    EXPECT_EQ(model.load(QStringLiteral("<p></p>")), QStringLiteral("<p></p>"));
    EXPECT_EQ(model.committedLength(), 0);
    EXPECT_EQ(model.load(QString()), QString());
    // The second load, of an empty string, must leave no segments either.
    EXPECT_TRUE(model.segments().isEmpty());
}
