// The AI template pages: variables found once each, the editor inserting
// into the editor last focused and saving what the editors hold, and the
// preview sheet's sample values.

#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include "app/email_agent/mobile/email_template_screens.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "tests/support/test_clock.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

TEST(EmailTemplateVariables, DistinctInOrderOfFirstUse)
{
    // The result holds two entries from five placeholders: the second {{first_name}} is a repeat,
    // the hyphen in {{bad-name}} and the spaces in {{ two words }} keep those two from matching.
    // The braces stay part of each entry, which is the same form insertVariable() is given below.
    EXPECT_EQ(email_templates::extractVariables(u"Hi {{first_name}} {{first_name}} at {{company}}, {{bad-name}} {{ two words }}"_s),
              (QStringList{u"{{first_name}}"_s, u"{{company}}"_s}));
    EXPECT_TRUE(email_templates::extractVariables(u"no placeholders"_s).isEmpty());
}

// Gives each test a started controller that holds one known template, id 3, whose subject has no
// variable and whose body has one.
class EmailTemplateScreensTest : public EmailAgentWindowTest
{
protected:
    EmailMainController &loaded()
    {
        const QJsonArray templates{QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Intro"_s}, {u"subject"_s, u"Hello"_s},
                                               {u"body"_s, u"Hi {{first_name}}"_s}}};
        // The answer has to stand before started(), because the tests read aiTemplates().first()
        // as soon as loaded() returns.
        backend.answer("GET", u"/email-ai-templates/"_s, Answer::json(QJsonObject{{u"results"_s, templates}}));
        EmailMainController &c = started();
        window->resize(420, 860);
        window->show();
        return c;
    }
};

TEST_F(EmailTemplateScreensTest, EditorInsertsIntoTheLastFocusedEditorAndSaves)
{
    EmailMainController &c = loaded();
    // An ASSERT, since first() on an empty list is not allowed and would end the whole run instead
    // of this one test.
    ASSERT_EQ(c.aiTemplates.size(), 1);
    auto *editor = new EmailAiTemplateEditScreen(c.aiTemplates().first());
    email_templates::openOver(window.get(), editor);
    // Keyboard focus takes effect only in an active window, so the window has to be up before the
    // focus steps below mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    editor->insertVariable(u"{{company}}"_s);
    EXPECT_EQ(editor->subjectEditor()->plainText(), u"Hello"_s) << "nothing is inserted before an editor had the focus";
    editor->subjectEditor()->textInput()->setFocus();
    // A short turn of the event loop lets the focus change reach the editor before a chip is
    // pressed.
    QTest::qWait(5);
    // The insertion goes in at the cursor; at the end of "Hello" it gives "Hello{{company}}".
    editor->subjectEditor()->textInput()->moveCursor(QTextCursor::End);
    // The chip takes no focus, so the subject stays the target.
    editor->findChildren<QPushButton *>(u"emailVariableChip"_s).at(1)->click();
    EXPECT_EQ(editor->subjectEditor()->plainText(), u"Hello{{company}}"_s);
    // The body is checked too, so that an insertion into both editors would not pass.
    EXPECT_EQ(editor->bodyEditor()->plainText(), u"Hi {{first_name}}"_s);

    auto *name = editor->findChild<QLineEdit *>(u"emailTemplateName"_s);
    // Selecting the old name makes the typed text replace it. The spaces typed around "Intro two"
    // must be gone from what is sent further down.
    name->selectAll();
    QTest::keyClicks(name, u"  Intro two  "_s);
    editor->findChild<QCheckBox *>(u"emailTemplateDefault"_s)->click();
    const QJsonObject saved{{u"id"_s, 3}, {u"name"_s, u"Intro two"_s}, {u"is_default"_s, true}};
    backend.answer("PATCH", u"/email-ai-templates/3/"_s, Answer::json(saved));
    // Read before the save, so that the request is compared with what the editor held when it went
    // out. The subject was edited and therefore travels as the editor's HTML, not as plain text.
    const QString subjectHtml = editor->subjectEditor()->htmlContent();
    // The body nobody edited goes back as it came.
    const QString bodyHtml = c.aiTemplates().first().body;
    settleAnimations();
    saveShot(*window, u"f29"_s, u"email_template_editor"_s);
    runTask(editor->save());
    const QJsonObject sent = backend.requestsTo("PATCH", u"/email-ai-templates/3/"_s).last().jsonObject();
    EXPECT_EQ(sent.value(u"name"_s).toString(), u"Intro two"_s);
    EXPECT_EQ(sent.value(u"subject"_s).toString(), subjectHtml);
    // The stored body is the bare text "Hi {{first_name}}". Sending the editor's HTML for it would
    // rewrite a body the user did not touch.
    EXPECT_EQ(sent.value(u"body"_s).toString(), bodyHtml);
    EXPECT_TRUE(sent.value(u"is_default"_s).toBool());
    // The new name must also reach the controller's own list, from which the template pages are
    // built.
    EXPECT_EQ(c.aiTemplates().first().name, u"Intro two"_s);
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Template updated successfully"_s); }));
}

TEST_F(EmailTemplateScreensTest, AFailedSaveKeepsThePageOpen)
{
    EmailMainController &c = loaded();
    auto *editor = new EmailAiTemplateEditScreen(c.aiTemplates().first());
    // A QPointer turns null when its object is destroyed, so the check after the save can tell a
    // closed page without touching freed memory.
    const QPointer<EmailAiTemplateEditScreen> alive(editor);
    email_templates::openOver(window.get(), editor);
    backend.answer("PATCH", u"/email-ai-templates/3/"_s, Answer::detail(500, u"boom"_s));
    auto *saveButton = editor->findChild<QToolButton *>(u"emailTemplateSave"_s);
    // A QCoro task runs at once up to its first suspension, so the busy state can be checked here
    // while the request is still open. The task is kept in a variable to be finished by runTask()
    // below.
    QCoro::Task<void> saving = editor->save();
    // While the save runs, a small spinner stands in place of "SAVE" and the button takes no press.
    EXPECT_NE(buttonSpinner(saveButton), nullptr);
    EXPECT_FALSE(saveButton->isEnabled());
    runTask(std::move(saving));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to update template"_s); }));
    EXPECT_TRUE(alive);
    EXPECT_EQ(buttonSpinner(saveButton), nullptr);
    EXPECT_TRUE(saveButton->isEnabled());
    EXPECT_EQ(saveButton->text(), u"SAVE"_s);
}

// A refused save tells so and leaves the name as typed and the editor
// scrolled where the user had it.
TEST_F(EmailTemplateScreensTest, ARefusedSaveKeepsTheEditorsPlace)
{
    EmailMainController &c = loaded();
    // Lower than the 860 that loaded() sets, so that the page has something to scroll and a place
    // to lose.
    window->resize(420, 520);
    auto *editor = new EmailAiTemplateEditScreen(c.aiTemplates().first());
    email_templates::openOver(window.get(), editor);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settleAnimations();
    backend.answer("PATCH", u"/email-ai-templates/3/"_s, Answer::detail(500, u"boom"_s));
    // The helper types " two" into the name, runs the refused save as the reload and takes the
    // failure toast as the sign that the page has dealt with the answer.
    EXPECT_TRUE(keepsPlace({.page = editor,
                            .field = editor->findChild<QLineEdit *>(u"emailTemplateName"_s),
                            .typed = u" two"_s,
                            .reload = [&] { runTask(editor->save()); },
                            .at = 1,
                            .landed = [&] { return toastTexts().contains(u"Failed to update template"_s); }}));
}

TEST_F(EmailTemplateScreensTest, DetailsAndPreviewShowSampleValues)
{
    EmailMainController &c = loaded();
    auto *details = new EmailAiTemplatePreviewScreen(c.aiTemplates().first());
    email_templates::openOver(window.get(), details);
    // One label, because the body uses {{first_name}} once and the subject uses no variable.
    ASSERT_EQ(details->findChildren<QLabel *>(u"emailVariableUsed"_s).size(), 1);
    EXPECT_TRUE(test_support::findIcon(details->findChild<QPushButton *>(u"emailTemplateEdit"_s), u"edit"_s));
    // The bar's three-dots menu holds the one entry "Edit".
    auto *menuButton = details->findChild<MoreMenuButton *>(u"emailTemplateMenu"_s);
    ASSERT_TRUE(menuButton);
    EXPECT_EQ(moreMenuInk(*menuButton), QColor(0x21, 0x96, 0xF3)) << "the lists kit's blue dots";
    ASSERT_EQ(menuButton->items().size(), 1);
    EXPECT_EQ(menuButton->items().first().label, u"Edit"_s);
    settleAnimations();
    saveShot(*window, u"f29"_s, u"email_template_details"_s);
    details->findChild<QPushButton *>(u"emailTemplatePreview"_s)->click();
    AppHtmlView *body = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // More than one view may carry this object name, so the right one is picked by content:
        // the one where {{first_name}} has become the chip "Jordan".
        for (AppHtmlView *view : window->findChildren<AppHtmlView *>(u"emailPreviewText"_s))
            if (view->chipTexts().contains(u"Jordan"_s))
                body = view;
        return body != nullptr;
    }));
    // The pixels read below are only steady once the sheet has stopped moving.
    settleAnimations();
    saveShot(*window, u"f29"_s, u"email_template_preview_sheet"_s);
    // The sheet is white under its title, and its top corners are round: the
    // dimmed page shows in the corner.
    auto *sheet = window->findChild<EmailAiTemplatePreviewBottomSheet *>();
    ASSERT_TRUE(sheet);
    // The whole window is grabbed, not the sheet alone, because the corner pixels must show what
    // lies behind the sheet.
    const QImage drawn = window->grab().toImage();
    const QPoint origin = sheet->mapTo(window.get(), QPoint(0, 0));
    // The middle of the top edge, two pixels down, is sheet; the two outermost pixels of the same
    // edge, at x 0 and width - 1, fall outside the rounding and so must not be white.
    EXPECT_EQ(drawn.pixelColor(origin + QPoint(sheet->width() / 2, 2)), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(origin), QColor(Qt::white));
    EXPECT_NE(drawn.pixelColor(origin + QPoint(sheet->width() - 1, 0)), QColor(Qt::white));
}
