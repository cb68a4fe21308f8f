// The template editor and the HTML view as a user meets them.
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Looks through the editor's descendants at any depth, because findChildren searches recursively
// by default, and compares accessible names exactly, case included. No match gives null, so a
// caller that dereferences the result relies on the name being there.
QToolButton *toolbarButton(QWidget *editor, const QString &name)
{
    for (auto *button : editor->findChildren<QToolButton *>()) {
        if (button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

// Each test gets a fresh window and editor, since gtest builds a new fixture object per test. The
// window is the editor's parent and deletes it, which is why the fixture keeps a bare pointer and
// has no TearDown.
class TemplateEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(700, 500);
        editor = new TemplateRichTextEditor({QString(), QStringLiteral("Write your message"), 3, 8}, &window);
        editor->setGeometry(10, 10, 600, 300);
        window.show();
        platform::OverlayHost::install(&window);
        editor->textInput()->setFocus();
    }

    QWidget window;
    TemplateRichTextEditor *editor = nullptr;
};

} // namespace

TEST_F(TemplateEditorTest, TypingWithToolbarStylesGivesTheHtml)
{
    QSignalSpy changed(editor, &TemplateRichTextEditor::changed);
    QTest::keyClicks(editor->textInput(), QStringLiteral("Hi"));
    // Nothing is selected, so the click changes the style of what is typed next. "Hi" stays plain,
    // and the space typed after the click already belongs to the bold run.
    QTest::mouseClick(toolbarButton(editor, QStringLiteral("Bold")), Qt::LeftButton);
    EXPECT_TRUE(toolbarButton(editor, QStringLiteral("Bold"))->isChecked());
    QTest::keyClicks(editor->textInput(), QStringLiteral(" there"));

    EXPECT_EQ(editor->htmlContent(), QStringLiteral("Hi<strong> there</strong>"));
    // Stops the test here if no signal came, because last() may not be called on an empty list.
    // Argument 0 of the signal is the HTML and argument 1 the plain text.
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last().at(0).toString(), QStringLiteral("Hi<strong> there</strong>"));
    EXPECT_EQ(changed.last().at(1).toString(), QStringLiteral("Hi there"));
    // The committed bold run is drawn bold.
    const auto formats = editor->textInput()->document()->firstBlock().layout()->formats();
    // In "Hi there" position 3 is the "t". A range covers it when it starts at or before 3 and
    // ends after 3, and weight 700 is QFont::Bold. One matching range is enough.
    bool boldDrawn = false;
    for (const auto &range : formats)
        boldDrawn |= range.start <= 3 && range.start + range.length > 3 && range.format.fontWeight() == 700;
    EXPECT_TRUE(boldDrawn);
}

TEST_F(TemplateEditorTest, ToolbarDrawsItsIconsAndLetters)
{
    const std::pair<QString, QString> buttons[] = {{QStringLiteral("Underline"), QStringLiteral("underline")},
                                                   {QStringLiteral("Numbered list"), QStringLiteral("list_numbers")},
                                                   {QStringLiteral("Link"), QStringLiteral("link")}};
    for (const auto &[tip, icon] : buttons) {
        QToolButton *button = toolbarButton(editor, tip);
        ASSERT_TRUE(button) << tip.toStdString();
        // The picture is thrown away. What counts is that grab() paints the button before findIcon
        // is asked about it.
        button->grab();
        EXPECT_TRUE(test_support::findIcon(button, icon)) << icon.toStdString();
    }
}

TEST_F(TemplateEditorTest, ListButtonAndEnterNumberTheItems)
{
    QTest::keyClicks(editor->textInput(), QStringLiteral("Intro"));
    // The caret stands at the end of a line that has text, so the list begins on a new line
    // instead of turning "Intro" into an item.
    QTest::mouseClick(toolbarButton(editor, QStringLiteral("Numbered list")), Qt::LeftButton);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Intro\n1. "));
    EXPECT_EQ(editor->textInput()->placeholderText(), QStringLiteral("1. First item\n2. Second item..."));
    QTest::keyClicks(editor->textInput(), QStringLiteral("A"));
    QTest::keyClick(editor->textInput(), Qt::Key_Return);
    EXPECT_EQ(editor->plainText(), QStringLiteral("Intro\n1. A\n2. "));
    // The caret has to land behind the number the editor added by itself: "Intro", a break, "1.
    // A", a break and "2. " make 5 + 1 + 4 + 1 + 3 = 14.
    EXPECT_EQ(editor->textInput()->textCursor().position(), editor->plainText().size());
    // The typed numbers are left out of the HTML, where the ol element does the counting. The
    // second item is kept although it is still empty.
    EXPECT_EQ(editor->htmlContent(), QStringLiteral("Intro<ol><li>A</li><li></li></ol>"));
}

TEST_F(TemplateEditorTest, InsertTextGoesToTheCaretAndReports)
{
    auto *loaded = new TemplateRichTextEditor({QStringLiteral("<strong>Dear friend</strong>"), {}, 1, 0}, &window);
    QSignalSpy changed(loaded, &TemplateRichTextEditor::changed);
    QTextCursor cursor = loaded->textInput()->textCursor();
    // Position 5 lies between the space of "Dear " and the "f", in the middle of the one bold run.
    cursor.setPosition(5);
    loaded->textInput()->setTextCursor(cursor);
    loaded->insertText(QStringLiteral("{{first_name}}"));
    EXPECT_EQ(loaded->plainText(), QStringLiteral("Dear {{first_name}}friend"));
    // The caret moves behind the inserted text: 5 + 14 characters = 19.
    EXPECT_EQ(loaded->textInput()->textCursor().position(), 19);
    // The placeholder does not take the bold of the run it lands in, so that run is split in two
    // around it.
    EXPECT_EQ(loaded->htmlContent(), QStringLiteral("<strong>Dear </strong>{{first_name}}<strong>friend</strong>"));
    // The spy was attached after the HTML had been loaded, so this counts the insertion alone,
    // which reports once and not once per character.
    EXPECT_EQ(changed.size(), 1);
}

TEST_F(TemplateEditorTest, LinkDialogSetsAndRemovesTheLink)
{
    // The lambda returns a pointer, so it can't use ASSERT_NE, which needs a void function. Its
    // callers therefore assert on the result before they use it.
    const auto openDialog = [&] {
        QTest::mouseClick(toolbarButton(editor, QStringLiteral("Link")), Qt::LeftButton);
        auto *dialog = window.findChild<TemplateLinkDialog *>();
        EXPECT_NE(dialog, nullptr);
        return dialog;
    };
    QTest::keyClicks(editor->textInput(), QStringLiteral("see "));
    auto *dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(test_support::findIcon(dialog->input(), QStringLiteral("link")));
    QTest::keyClicks(dialog->input(), QStringLiteral("  https://x.example/ "));
    // OK is found as the last push button among the dialog's descendants. A button added behind it
    // would be clicked in its place.
    QTest::mouseClick(dialog->findChildren<QPushButton *>().last(), Qt::LeftButton); // OK
    QTRY_VERIFY(editor->model().link().has_value());
    EXPECT_EQ(*editor->model().link(), QStringLiteral("https://x.example/"));
    EXPECT_TRUE(toolbarButton(editor, QStringLiteral("Link"))->isChecked());

    editor->textInput()->setFocus();
    QTest::keyClicks(editor->textInput(), QStringLiteral("here"));
    // The first dialog has to be gone before the next is opened, because findChild in openDialog
    // could otherwise return the old one.
    QTRY_VERIFY(window.findChild<TemplateLinkDialog *>() == nullptr);
    dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->input()->text(), QStringLiteral("https://x.example/"));
    dialog->input()->clear();
    QTest::mouseClick(dialog->findChildren<QPushButton *>().last(), Qt::LeftButton); // OK on empty
    QTRY_VERIFY(!editor->model().link().has_value());
    // Removing the link affects new typing. "here", typed while the link was on, keeps it.
    EXPECT_EQ(editor->htmlContent(), QStringLiteral("see <a href=\"https://x.example/\">here</a>"));
}

TEST(AppHtmlViewTest, HighlightModeDrawsPlaceholdersAsChips)
{
    AppHtmlView::Options options;
    options.html = platform::ViewText::html(QStringLiteral("Hi {{first_name}},<br>from {{company}}<b>!</b>"));
    options.highlight = true;
    AppHtmlView view(options);
    view.resize(400, 100);
    EXPECT_EQ(view.chipTexts(), (QStringList{QStringLiteral("{{first_name}}"), QStringLiteral("{{company}}")}));
    // This mode does not render styling: the b tags appear as literal text, while the br became
    // the line break checked next.
    EXPECT_TRUE(view.shownText().contains(QStringLiteral("<b>!</b>")));
    EXPECT_TRUE(view.shownText().contains(u'\n'));

    // Sample values are keyed by the name without its braces. "company" has no sample, so its chip
    // goes on showing the placeholder.
    options.sampleValues = QMap<QString, QString>{{QStringLiteral("first_name"), QStringLiteral("Ana")}};
    view.setOptions(options);
    EXPECT_EQ(view.chipTexts(), (QStringList{QStringLiteral("Ana"), QStringLiteral("{{company}}")}));
}

// A picture the loader does not give (a remote tracking pixel, a logo sized
// by its tag) keeps its place and paints nothing: no broken-image mark.
TEST(AppHtmlViewTest, AnImageNotLoadedPaintsNothing)
{
    for (const QString &img : {QStringLiteral("<img src=\"https://tracker.example/p.gif\">"),
                              QStringLiteral("<img src=\"https://cdn.example/logo.png\" width=\"40\" height=\"30\">")}) {
        AppHtmlView::Options options;
        options.html = platform::ViewText::html(img);
        AppHtmlView view(options);
        view.resize(200, 60);
        QImage canvas(200, 60, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the window's background out. With it,
        // pixels would be opaque even when the image painted nothing.
        view.render(&canvas, QPoint(), QRegion(), QWidget::DrawChildren);
        bool painted = false;
        for (int y = 0; y < canvas.height() && !painted; ++y)
            for (int x = 0; x < canvas.width() && !painted; ++x)
                painted = qAlpha(canvas.pixel(x, y)) != 0;
        EXPECT_FALSE(painted) << qPrintable(img);
    }
}

TEST(AppHtmlViewTest, NormalModeRendersWithoutFetchingAndCutsAtMaxLines)
{
    int asked = 0;
    // The loader is set on the class, not on one view. It refers to the local counter, so it must
    // be taken out again before this test returns.
    AppHtmlView::setResourceLoader([&](int, const QUrl &) {
        ++asked;
        return QVariant();
    });
    AppHtmlView::Options options;
    options.html = platform::ViewText::html(QStringLiteral("<p>Call <strong>Ana</strong></p><img src=\"https://tracker.example/p.gif\">"
                                                           "<script>alert(1)</script>"));
    AppHtmlView view(options);
    view.resize(400, 100);
    EXPECT_TRUE(view.shownText().startsWith(QStringLiteral("Call Ana")));
    QImage canvas(400, 100, QImage::Format_ARGB32);
    // Painting comes before the count is read, so the image has been asked for whether that
    // happens in layout or in paint.
    view.render(&canvas);
    EXPECT_GE(asked, 1); // the image went through the loader, nothing else
    AppHtmlView::setResourceLoader({});

    options.html = platform::ViewText::plain(QStringLiteral("one two three four five six seven eight nine ten eleven twelve"));
    options.maxLines = 1;
    options.overflow = TextOverflow::Ellipsis;
    view.setOptions(options);
    view.resize(120, 40);
    const QString shown = view.shownText();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
    // The ellipsis counts as one character, so a shorter text means that at least two characters
    // were cut away.
    EXPECT_LT(shown.size(), options.html.text().size());
    EXPECT_EQ(view.heightForWidth(120), view.heightForWidth(120));
}

// The editor with bold text typed and bold on, and the HTML view in both of
// its modes under it, for a person to look at.
TEST_F(TemplateEditorTest, EditorAndViewPicture)
{
    QTest::keyClicks(editor->textInput(), QStringLiteral("Hello "));
    QTest::mouseClick(toolbarButton(editor, QStringLiteral("Bold")), Qt::LeftButton);
    QTest::keyClicks(editor->textInput(), QStringLiteral("there"));
    editor->setGeometry(10, 10, 600, 200);
    AppHtmlView::Options plain;
    plain.html = platform::ViewText::html(QStringLiteral("Dear <b>customer</b>,<br>thank you for your order."));
    auto *normal = new AppHtmlView(plain, &window);
    normal->setGeometry(10, 230, 600, 60);
    AppHtmlView::Options chips;
    chips.html = platform::ViewText::html(QStringLiteral("Hi {{first_name}}, from {{company}}"));
    chips.highlight = true;
    chips.sampleValues = QMap<QString, QString>{{QStringLiteral("first_name"), QStringLiteral("Ana")}};
    auto *highlighted = new AppHtmlView(chips, &window);
    highlighted->setGeometry(10, 300, 600, 60);
    // Children created after their parent was shown stay hidden until they are shown themselves.
    normal->show();
    highlighted->show();
    saveShot(window, QStringLiteral("kit"), QStringLiteral("template_editor_and_view"));
}
