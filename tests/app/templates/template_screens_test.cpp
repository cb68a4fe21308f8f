// The template editors and small-screen pages on the loopback backend:
// where variables go, what an edit sends back, the list's states and
// selection, the details page's loading and sections, and the preview sheet.

#include "tests/app/templates/templates_fixture.h"
#include <QTextDocument>
#include <QTextBlock>
#include "tests/support/shown_icons.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/test_clock.h"
#include "tests/support/page_window.h"
#include "tests/support/keeps_place.h"

#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/templates/mobile/template_editor_screens.h"
#include "app/templates/mobile/template_list_screens.h"
#include "app/templates/mobile/template_sheets.h"
#include "app/templates/whatsapp_template_sheets.h"
#include "app/templates/desktop/template_drawers.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/template_rich_text_editor.h"
#include "platform/overlay/overlay_host.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;
using loopback::RecordedRequest;

namespace {

// Drives the template editors, list, details page and sheets as widgets, while a loopback backend
// gives the answers each test sets. A fixture test first answers the template list and in most
// cases calls started() for the controller. Editor tests then fill that controller with
// startNewTemplate or editTemplate before they build the screen, since screen and test share its
// state. After the user's action they check the widgets, the body the controller would save, or
// the requests the backend recorded. The plain tests further down build cards and sheets straight
// from a Template, without this window.
class TemplateScreensTest : public TemplatesTest, protected PageWindow
{
protected:
    void SetUp() override
    {
        TemplatesTest::SetUp();
        openPageWindow(QSize(420, 860));
    }

    // Undoes SetUp in reverse: the window closes while the controllers and the backend of the base
    // fixture are still there for its screens.
    void TearDown() override
    {
        closePageWindow();
        TemplatesTest::TearDown();
    }

    // Finds a variable chip by its exact visible label, such as "Receiver's Company", and not by
    // the placeholder it inserts. The result is null when no chip carries that label.
    QAbstractButton *chip(TemplateEditorScreenBase *screen, const QString &label)
    {
        for (QAbstractButton *b : screen->variableChips())
            if (b->text() == label)
                return b;
        return nullptr;
    }

    void shot(const QString &name)
    {
        saveSettledShot(*window, u"templates"_s, name);
    }

};

// A stored WhatsApp template with id 7 and every part filled. Each call builds a new object, so a
// test may change its copy and still compare with a fresh one.
QJsonObject whatsAppRow()
{
    QJsonObject row = templateRow(7, u"WHATSAPP"_s);
    row[u"template_header"_s] = u"Hello"_s;
    row[u"template_body"_s] = u"Hi {{name}}\nsee you"_s;
    row[u"template_footer"_s] = u"Bye"_s;
    row[u"template_status"_s] = u"APPROVED"_s;
    row[u"template_variables"_s] = QJsonObject{{u"name"_s, u""_s}};
    // The blanks around " Yes " are deliberate: a save that trimmed or rebuilt the buttons would
    // no longer match this object.
    row[u"template_buttons"_s] = QJsonObject{
        {u"type"_s, u"BUTTONS"_s},
        {u"buttons"_s, QJsonArray{QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, u" Yes "_s}},
                                   QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, u"No"_s}}}}};
    return row;
}

TEST_F(TemplateScreensTest, EmailChipsFollowTheFocusAndAnEditSavesItsId)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    TemplateController &c = started();
    c.startNewTemplate(u"Intro"_s, u"EMAIL"_s);
    auto *screen = show(new AddEmailTemplateScreen);
    EXPECT_EQ(screen->title(), u"Create Email Template"_s);
    // Before any focus the body takes the variable.
    chip(screen, u"Name"_s)->click();
    EXPECT_EQ(screen->bodyEditor()->plainText(), u"{{name}}"_s);
    // The chips follow the focus, so the subject must have it before the click; the events are
    // processed so that the focus change has arrived by then.
    screen->subjectEditor()->textInput()->setFocus();
    QCoreApplication::processEvents();
    chip(screen, u"Receiver's Company"_s)->click();
    // The label is not the variable's name: "Receiver's Company" goes in as receivers_company, in
    // lower case, without the apostrophe and with an underscore for the space.
    EXPECT_EQ(screen->subjectEditor()->plainText(), u"{{receivers_company}}"_s);
    shot(u"email_editor"_s);
    // The first editor goes before editTemplate refills the controller, so only the second one is
    // on screen with the new values.
    delete screen;

    Template existing = Template::fromJson(StoredRecord::fromAnswer(templateRow(9)));
    existing.templateSubject = u"Re: {{name}}"_s;
    c.editTemplate(existing);
    auto *edit = show(new AddEmailTemplateScreen);
    EXPECT_EQ(edit->title(), u"Edit Email Template"_s);
    EXPECT_EQ(edit->subjectEditor()->plainText(), u"Re: {{name}}"_s);
    backend.answer("PUT", u"/templates/9/"_s, Answer::json(QJsonObject{}, 200));
    edit->saveButton()->click();
    // The list is read again after a save, so a finished save shows as a GET in last place, behind
    // the PUT.
    ASSERT_TRUE(waitUntil([&] { return !c.isSaving() && backend.lastRequest().method == "GET"; }));
    bool put = false;
    // With that GET last, the PUT has to be looked for among all recorded requests; its path shows
    // that the edit kept id 9.
    for (const RecordedRequest &r : backend.requests())
        put = put || (r.method == "PUT" && r.path == u"/templates/9/"_s);
    EXPECT_TRUE(put);
}

// A body being typed keeps its caret, and the editor where it is read at
// its foot, across a save the server refuses (the SAVE action spins and
// comes back meanwhile).
TEST_F(TemplateScreensTest, TheEditorsKeepTheTypingAcrossARefusedSave)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    // The 400 makes each save in this test fail, so the editor stays open with the text still
    // unsaved.
    backend.answer("POST", u"/templates/"_s, Answer::json(QJsonObject{{u"template_name"_s, u"required"_s}}, 400));
    TemplateController &c = started();
    // The window is lower than the usual 860, so that the editor page has a scroll position to
    // lose.
    window->resize(420, 480);
    RecordingUserMessages messages;
    for (const QString type : {u"EMAIL"_s, u"WHATSAPP"_s}) {
        SCOPED_TRACE(type.toStdString());
        c.startNewTemplate(u"Intro"_s, type);
        // The two editors are different classes, so one branch is cast to the shared base to give
        // the conditional a single type. The same holds for the body's text input below, where the
        // screen is cast back to reach its own bodyEditor().
        TemplateEditorScreenBase *screen = type == u"EMAIL"_s ? static_cast<TemplateEditorScreenBase *>(new AddEmailTemplateScreen)
                                                             : new AddWhatsappTemplateScreen;
        show(screen);
        QWidget *body = type == u"EMAIL"_s ? static_cast<AddEmailTemplateScreen *>(screen)->bodyEditor()->textInput()
                                           : static_cast<AddWhatsappTemplateScreen *>(screen)->bodyEditor()->textInput();
        // Without this the first round's message would still be there, and the second round's wait
        // would end before its own save had failed.
        messages.clear();
        EXPECT_TRUE(keepsPlace({.page = screen, .field = body, .typed = u"Hello there"_s,
                                .reload = [&] {
                                    screen->saveButton()->click();
                                    // Both conditions count: the message shows that the refusal
                                    // has arrived, and the end of saving shows that the SAVE
                                    // action is back.
                                    ASSERT_TRUE(waitUntil([&] { return !messages.texts().isEmpty() && !c.isSaving(); }));
                                },
                                .at = 1, .landed = [&] { return messages.texts() == QStringList{u"Failed to save template"_s}; }}));
        delete screen;
    }
}

// A click on a chip, as the mouse gives it, leaves the focus in the editor
// with the caret after the variable: the next keys go on in the text.
TEST_F(TemplateScreensTest, AChipClickKeepsTheEditorFocusedAfterTheVariable)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    TemplateController &c = started();
    c.startNewTemplate(u"Intro"_s, u"EMAIL"_s);
    auto *screen = show(new AddEmailTemplateScreen);
    // Qt reports a focus widget only for an active window, and the typing below is sent to
    // whichever widget that is.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    struct Case
    {
        TemplateRichTextEditor *editor;
        QString chip;
        QString expected;
    };
    // Each expected text has three parts: "Hi " typed, the placeholder from the chip, then ",
    // welcome" typed. A caret left before the variable would put the last part in the wrong place.
    const Case cases[] = {{screen->subjectEditor(), u"Name"_s, u"Hi {{name}}, welcome"_s},
                          {screen->bodyEditor(), u"Date"_s, u"Hi {{date}}, welcome"_s}};
    for (const Case &k : cases) {
        // A text edit takes its mouse events on the viewport, so the click goes there to set focus
        // and caret as a user's would.
        QTest::mouseClick(k.editor->textInput()->viewport(), Qt::LeftButton);
        QTest::keyClicks(QApplication::focusWidget(), u"Hi "_s);
        QAbstractButton *button = chip(screen, k.chip);
        ASSERT_TRUE(button);
        // A simulated mouse press can move the focus to the button, which click() would not do, so
        // only this way is the kept focus put to the test.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), k.editor->textInput()) << k.chip.toStdString();
        // Sent to the focused widget and not to the editor by name: had the chip taken the focus,
        // these keys would miss the text.
        QTest::keyClicks(QApplication::focusWidget(), u", welcome"_s);
        EXPECT_EQ(k.editor->plainText(), k.expected);
    }
}

TEST_F(TemplateScreensTest, WhatsAppChipsGoToTheBodyAndAnEditKeepsItsButtons)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    TemplateController &c = started();
    c.editTemplate(Template::fromJson(StoredRecord::fromAnswer(whatsAppRow())));
    auto *screen = show(new AddWhatsappTemplateScreen);
    EXPECT_EQ(screen->title(), u"Edit WhatsApp Template"_s);
    EXPECT_EQ(screen->headerField()->text(), u"Hello"_s);
    // The stored line break opens as a line break.
    EXPECT_EQ(screen->bodyEditor()->plainText(), u"Hi {{name}}\nsee you"_s);
    // The header has the focus when the chip is clicked, yet the variable must land in the body.
    // This differs from the e-mail editor, where a focused subject takes it.
    screen->headerField()->setFocus();
    chip(screen, u"Date"_s)->click();
    EXPECT_EQ(screen->headerField()->text(), u"Hello"_s);
    EXPECT_TRUE(screen->bodyEditor()->plainText().contains(u"{{date}}"_s));

    // The header emptied, a placeholder typed into the footer.
    screen->headerField()->clear();
    // A header holding only a blank counts as empty, so the body below must carry null for it and
    // not " ".
    QTest::keyClicks(screen->headerField(), u" "_s);
    screen->footerField()->clear();
    QTest::keyClicks(screen->footerField(), u"{{phone}}"_s);
    // Asks the controller for the body a save would send, so the typed fields can be checked
    // without a request.
    const QJsonObject body = c.whatsAppSaveBody().body().toJsonObject();
    EXPECT_TRUE(body.value(u"template_header"_s).isNull());
    EXPECT_EQ(body.value(u"template_footer"_s).toString(), u"{{phone}}"_s);
    // Variables are gathered from the footer too: {{phone}} appears only there and still gets its
    // entry.
    EXPECT_TRUE(body.value(u"template_variables"_s).toObject().contains(u"phone"_s));
    // The buttons nobody touched go back as stored, blanks and all.
    EXPECT_EQ(body.value(u"template_buttons"_s), whatsAppRow().value(u"template_buttons"_s));
    shot(u"whatsapp_editor"_s);
}

// Stored plain text with angle brackets opens whole in the editors: a
// WhatsApp body is plain unless it reads as HTML, an e-mail subject always.
TEST_F(TemplateScreensTest, AngleBracketsInPlainTextOpenWhole)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    TemplateController &c = started();
    struct Case
    {
        QString body;
        QString shown;
    };
    // "<YES>" looks like a tag but does not make the text HTML, so it must stay. The second body
    // does read as HTML, so its tags become formatting and only "Hi {{name}}" is left as text.
    const Case bodies[] = {{u"Reply <YES> to stop"_s, u"Reply <YES> to stop"_s},
                           {u"<p>Hi <b>{{name}}</b></p>"_s, u"Hi {{name}}"_s}};
    for (const Case &w : bodies) {
        QJsonObject row = whatsAppRow();
        row[u"template_body"_s] = w.body;
        c.editTemplate(Template::fromJson(StoredRecord::fromAnswer(row)));
        auto *screen = show(new AddWhatsappTemplateScreen);
        EXPECT_EQ(screen->bodyEditor()->plainText(), w.shown) << w.body.toStdString();
        delete screen;
    }
    QJsonObject mail = templateRow(9);
    mail[u"template_subject"_s] = u"Offer <50% off> now"_s;
    c.editTemplate(Template::fromJson(StoredRecord::fromAnswer(mail)));
    auto *edit = show(new AddEmailTemplateScreen);
    EXPECT_EQ(edit->subjectEditor()->plainText(), u"Offer <50% off> now"_s);
    // A word added at the end saves the subject whole with it.
    edit->subjectEditor()->textInput()->setFocus();
    // Ctrl+End puts the caret behind the last character, so that the "!" lands after "now"
    // wherever the caret stood when the editor opened.
    QTest::keyClick(edit->subjectEditor()->textInput(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(edit->subjectEditor()->textInput(), u"!"_s);
    // Checks what would be saved and not only what is shown: the brackets must come back as typed,
    // neither dropped nor escaped.
    EXPECT_EQ(c.emailSaveBody().body().toJsonObject().value(u"template_subject"_s).toString(), u"Offer <50% off> now!"_s);
}

// An edit sends the template as stored with the one field touched: HTML
// the editor does not know (a <div>, an <img>, an unknown tag) goes back
// byte for byte unless the user edited that text.
TEST_F(TemplateScreensTest, AnEditSendsTheStoredTemplateButForTheFieldTouched)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    TemplateController &c = started();
    // The subject and the body below carry markup the editor would not write itself, so a value
    // that went through the editor on its way back would differ from the stored one.
    const QString subject = u"<div>Hi <x-merge data-k=\"1\">{{name}}</x-merge></div>"_s;
    const QString html = stored_fixture::htmlBody() + u"<x-sig>{{date}}</x-sig><img src=\"cid:logo\">"_s;
    // The "legacy" variable is used in neither text and has the value null. It must survive a
    // rename, but goes once the body is edited and the variables are worked out again.
    const QJsonObject email = stored_fixture::record({
        {u"id"_s, 31}, {u"template_name"_s, stored_fixture::padded()}, {u"template_type"_s, u"EMAIL"_s},
        {u"template_status"_s, stored_fixture::unknownStatus()}, {u"is_default"_s, false},
        {u"template_subject"_s, subject}, {u"template_body"_s, html},
        {u"template_variables"_s, QJsonObject{{u"name"_s, u""_s}, {u"date"_s, u""_s}, {u"legacy"_s, QJsonValue::Null}}},
        {u"created_by"_s, QJsonValue::Null}});
    QJsonObject whatsApp = stored_fixture::record();
    const QJsonObject row7 = whatsAppRow();
    // Lays the WhatsApp row over the general stored record. insert() replaces a key that is
    // already there, so the body and header set after this loop must come later to win.
    for (auto it = row7.constBegin(); it != row7.constEnd(); ++it)
        whatsApp.insert(it.key(), it.value());
    whatsApp.insert(u"template_body"_s, u"<p>Hi</p><x-unknown>{{name}}</x-unknown>"_s);
    whatsApp.insert(u"template_header"_s, stored_fixture::padded());

    // One edit and its expected effect: touch acts on the open editor or the controller, and
    // touched names the only fields allowed to differ from the stored record. touched is given the
    // screen because an edited body can be read only from the editor.
    struct Row
    {
        const char *name;
        QJsonObject stored;
        std::function<void(TemplateEditorScreenBase *)> touch;
        std::function<QJsonObject(TemplateEditorScreenBase *)> touched;
    };
    const Row rows[] = {
        {"rename", email, [&](auto *) { c.formName.set(u"Renamed"_s); },
         [](auto *) { return QJsonObject{{u"template_name"_s, u"Renamed"_s}}; }},
        {"toggle default", email, [](auto *screen) { screen->defaultBox()->click(); },
         [](auto *) { return QJsonObject{{u"is_default"_s, true}}; }},
        {"edit the body", email,
         [](auto *screen) {
             auto *body = static_cast<AddEmailTemplateScreen *>(screen)->bodyEditor();
             body->textInput()->setFocus();
             // Puts " ok" behind the existing text, so that the placeholder {{date}} is not split
             // by the typing.
             body->textInput()->moveCursor(QTextCursor::End);
             QTest::keyClicks(body->textInput(), u" ok"_s);
         },
         [](auto *screen) {
             // The edited body is the editor's; the variables follow the
             // stored subject and the new body.
             const QString edited = static_cast<AddEmailTemplateScreen *>(screen)->bodyEditor()->htmlContent();
             // After a body edit the variables are those found in the two texts: name from the
             // untouched subject, date from the new body. "legacy" is in neither, so it is no
             // longer sent.
             return QJsonObject{{u"template_body"_s, edited},
                                {u"template_variables"_s, QJsonObject{{u"name"_s, u""_s}, {u"date"_s, u""_s}}}};
         }},
        {"rename a WhatsApp template", whatsApp, [&](auto *) { c.formName.set(u"Promo 2"_s); },
         [](auto *) { return QJsonObject{{u"template_name"_s, u"Promo 2"_s}}; }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = u"/templates/%1/"_s.arg(row.stored.value(u"id"_s).toInt());
        backend.answer("PUT", path, Answer::json(row.stored, 200));
        // The three e-mail rows save to the same path, so requests left from an earlier row would
        // spoil the count of one PUT awaited below.
        backend.clearRequests();
        c.editTemplate(Template::fromJson(StoredRecord::fromAnswer(row.stored)));
        TemplateEditorScreenBase *screen = row.stored.value(u"template_type"_s) == u"EMAIL"_s
                                               ? static_cast<TemplateEditorScreenBase *>(show(new AddEmailTemplateScreen))
                                               : show(new AddWhatsappTemplateScreen);
        row.touch(screen);
        // Read after the edit and before the save, while the editor still holds exactly the text
        // that is about to be sent.
        const QJsonObject touched = row.touched(screen);
        screen->saveButton()->click();
        ASSERT_TRUE(waitUntil([&] { return !c.isSaving() && backend.requestsTo("PUT", path).size() == 1; }));
        // Compares the whole request with the stored record, so a field that was lost or changed
        // on the way fails the row even if the touched field is right.
        EXPECT_TRUE(stored_fixture::sentStoredExcept(backend.requestsTo("PUT", path).last(), row.stored, touched));
        delete screen;
    }
}

// Takes one list screen through its states in turn: empty, failed, filled by a retry, selecting,
// and partly deleted. Each step starts from what the one before left, so the order matters.
TEST_F(TemplateScreensTest, ListStatesSelectionAndPartialDelete)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 0, 0)));
    TemplateController &c = started();
    auto *screen = show(new TemplatesScreen);
    EXPECT_TRUE(screen->showsEmptyState());
    EXPECT_EQ(screen->countText(), QString());
    EXPECT_FALSE(screen->showsChecklistIcon());
    EXPECT_FALSE(screen->loadErrorPanel()->isVisibleTo(screen));

    // A failed load is no empty list: it says so in the list's place.
    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{}, 502));
    runTask(c.refreshTemplates());
    EXPECT_FALSE(screen->showsEmptyState());
    ASSERT_TRUE(screen->loadErrorPanel()->isVisibleTo(screen));
    EXPECT_EQ(screen->loadErrorPanel()->title(), u"Could not load templates"_s);
    EXPECT_EQ(screen->loadErrorPanel()->reason(), u"Server error"_s);
    EXPECT_EQ(screen->countText(), QString());
    shot(u"small_list_failed"_s);

    QJsonObject page = templatesPage(1, 3, 3);
    QJsonArray rows = page[u"results"_s].toArray();
    QJsonObject blank = rows[2].toObject();
    blank[u"template_name"_s] = u""_s;
    blank[u"template_body"_s] = u""_s;
    blank[u"template_type"_s] = u"OUTREACH"_s;
    // toObject() and toArray() give copies, so the changed row has to be put back into the array,
    // and the array into the page, before the answer is set.
    rows[2] = blank;
    page[u"results"_s] = rows;
    backend.answer("GET", u"/templates/"_s, Answer::json(page));
    // Retries through the panel's own button, which shows that the button loads the list again and
    // that the error leaves once rows arrive.
    screen->loadErrorPanel()->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == 3; }));
    EXPECT_FALSE(screen->loadErrorPanel()->isVisibleTo(screen));
    EXPECT_EQ(screen->countText(), u"Showing 3 Templates"_s);
    EXPECT_TRUE(screen->showsChecklistIcon());
    // The blanked row shows the fallbacks: an empty name reads "Untitled Template", the type
    // OUTREACH gets the "Email" badge, and an empty body leaves out the content line.
    EXPECT_EQ(screen->cards()[2]->nameText(), u"Untitled Template"_s);
    EXPECT_EQ(screen->cards()[2]->badgeText(), u"Email"_s);
    EXPECT_FALSE(screen->cards()[2]->showsContentLine());
    shot(u"list"_s);

    EXPECT_NE(test_support::findIcon(screen, u"plus"_s), nullptr);
    c.toggleSelectionMode();
    EXPECT_NE(test_support::findIcon(screen, u"checkbox_off"_s), nullptr);
    EXPECT_NE(test_support::findIcon(screen->deleteButton(), u"delete"_s), nullptr);
    // The first call ticks all 3 rows. The second finds all of them ticked and clears them, but
    // stays in selection mode, where the delete button is disabled with nothing ticked.
    screen->selectAllOrNone();
    EXPECT_EQ(c.selectedTemplateIds.size(), 3);
    EXPECT_NE(test_support::findIcon(screen, u"checkbox_on"_s), nullptr);
    screen->selectAllOrNone();
    EXPECT_TRUE(c.selectedTemplateIds.isEmpty());
    EXPECT_TRUE(c.isSelectionMode());
    EXPECT_FALSE(screen->deleteButton()->isEnabled());

    c.toggleTemplateSelection(1);
    c.toggleTemplateSelection(2);
    backend.answer("DELETE", u"/templates/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/templates/2/"_s, Answer::json(QJsonObject{}, 500));
    // Template 1 is deleted and template 2 refused with a 500, so the task fails with a count of
    // both outcomes. One refusal does not undo the other deletion.
    EXPECT_EQ(runTask(c.deleteSelectedTemplates()).failure(), u"1 deleted, 1 failed"_s);
    // Only the refused id stays ticked, so the user can try the same deletion again without
    // looking for the row.
    EXPECT_EQ(c.selectedTemplateIds.values(), QList<qint64>{2});
    EXPECT_EQ(c.errorMessage(), u"1 deleted, 1 failed"_s);
    // Three cards less the one that was deleted; the refused one is still listed.
    EXPECT_EQ(screen->cards().size(), 2);

    c.onSearchChanged(u"abc"_s);
    // Leaving the list clears the search kept in the controller, which would otherwise still
    // filter it on the next visit.
    screen->back();
    EXPECT_EQ(c.searchQuery(), QString());
}

// The search header goes away with the list as it scrolls down and comes
// back as soon as it scrolls up, wherever the list stands.
// While the list's first page loads it shows the team-list placeholder of
// 8 tiles, as every list page of its kind does.
TEST_F(TemplateScreensTest, TheFirstLoadShowsEightPlaceholderTiles)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 0, 0)));
    TemplateController &c = started();
    auto *screen = show(new TemplatesScreen);
    // The delay holds the answer back for long enough to see the placeholder; an immediate answer
    // could replace it before the check.
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 3, 3)).withDelay(std::chrono::milliseconds(300)));
    const qsizetype asked = backend.requests().size();
    // The task is kept and not run to its end here, because the placeholder exists only while the
    // load is under way.
    auto loading = c.refreshTemplates();
    TeamListShimmer *shimmer = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        shimmer = screen->findChild<TeamListShimmer *>();
        return shimmer && shimmer->isVisibleTo(screen);
    }));
    EXPECT_EQ(shimmer->view()->skeletonLayout().countNamed("tile"), 8);
    // Time moves on only after the request has reached the backend, since the 300 ms belong to its
    // answer and cannot count before then.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() > asked; }));
    clock.advance(300);
    // Sees the load through to its end, so that none is still running when the screen and the
    // backend are torn down.
    runTask(std::move(loading));
}

TEST_F(TemplateScreensTest, SearchHeaderFloatsBackOnScrollUp)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 12, 12)));
    started();
    auto *screen = show(new TemplatesScreen);
    ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == 12; }));
    QScrollBar *bar = screen->findChild<QScrollArea *>()->verticalScrollBar();
    QCoreApplication::processEvents();
    // setValue() stops at the bar's maximum, so a shorter list would never reach the 300 used
    // below and the header checks would mean nothing.
    ASSERT_GT(bar->maximum(), 300);
    QWidget *header = screen->searchHeader();
    EXPECT_EQ(header->y(), 0);
    bar->setValue(20);
    EXPECT_EQ(header->y(), -20) << "it goes with the list";
    // However far the list has gone, the header stops just out of view: at 300 it stands at minus
    // its own height, not at -300.
    bar->setValue(300);
    EXPECT_EQ(header->y(), -header->height());
    // Scrolling up by only 10 brings the whole header back to 0, not just 10 pixels of it,
    // although the list is still far from its top.
    bar->setValue(290);
    EXPECT_EQ(header->y(), 0) << "back at once";
    EXPECT_TRUE(header->isVisibleTo(screen));
    EXPECT_TRUE(screen->searchField()->isVisibleTo(screen));
    shot(u"list_scrolled"_s);
}

// A refresh of the list keeps the search typed (the list itself empties
// until the first page is back); ticking a card in selection mode keeps the
// place read and the cards.
TEST_F(TemplateScreensTest, TheListKeepsTheSearchAcrossARefreshAndItsPlaceAcrossASelection)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 12, 12)));
    TemplateController &c = started();
    auto *screen = show(new TemplatesScreen);
    ASSERT_TRUE(waitUntil([&] { return screen->cards().size() == 12; }));
    EXPECT_TRUE(keepsPlace({.field = screen->searchField(),
                            .typed = u"Tem"_s,
                            .reload =
                                [&] {
                                    // The typed search can start a load of its own. It has to be
                                    // finished, with the 12 cards back, before the refresh under
                                    // test begins.
                                    TestClock::flush();
                                    ASSERT_TRUE(waitUntil([&] { return !c.isLoading() && screen->cards().size() == 12; }));
                                    // 13 rows in place of 12, so the refresh brings a list that
                                    // differs from the one shown.
                                    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 13, 13)));
                                    runTask(c.refreshTemplates());
                                    QTest::qWait(5);
                                }}));
    QScrollBar *bar = screen->findChild<QScrollArea *>()->verticalScrollBar();
    c.toggleSelectionMode();
    QTest::qWait(5);
    ASSERT_GT(bar->maximum(), 300);
    bar->setValue(300);
    // Holds the card pointers from before the tick. Equal pointers afterwards show that the same
    // widgets were kept, where a rebuilt list could look the same and still have lost its place.
    const QList<TemplateCard *> cards = screen->cards();
    // The ninth row is ticked through the controller, so its card has to follow the shared
    // selection and not a click of its own.
    c.toggleTemplateSelection(c.templates().at(8).id);
    QTest::qWait(5);
    EXPECT_EQ(bar->value(), 300);
    EXPECT_EQ(screen->cards(), cards);
    EXPECT_TRUE(cards.at(8)->findChild<QCheckBox *>(u"cardCheck"_s)->isChecked());
}

TEST_F(TemplateScreensTest, DetailsLoadByIdAndShowTheirSections)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    backend.answer("GET", u"/templates/7/"_s, Answer::json(whatsAppRow()));
    backend.answer("GET", u"/templates/8/"_s, Answer::json(QJsonObject{}, 500));
    TemplateController &c = started();

    // An id that is no number leads straight to "not found" and not to a load or an error.
    auto *missing = show(new TemplatePreviewScreen({{u"id"_s, u"seven"_s}}));
    EXPECT_EQ(missing->bodyState(), u"not found"_s);
    delete missing;

    // The id may come as text, as here, or as a number, as for the failing page below; both must
    // lead to a request.
    auto *screen = show(new TemplatePreviewScreen({{u"id"_s, u"7"_s}}));
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == u"template"_s; }));
    EXPECT_EQ(screen->cardTitles(),
              (QStringList{u"Header"_s, u"Message Body"_s, u"Footer"_s, u"Buttons"_s, u"Variables Used"_s,
                           u"Template Info"_s}));
    shot(u"details"_s);
    // The type's picture, the menu's dots, the buttons' radio marks and the edit pencil.
    for (const QString &icon : {u"whatsapp"_s, u"more_vertical"_s, u"radio_on"_s, u"edit"_s})
        EXPECT_NE(test_support::findIcon(screen, icon), nullptr) << icon.toStdString();
    // The body's placeholder is a blue chip.
    bool blueChip = false;
    // The page has several HTML views, so it is enough that one holds the chip, but text and
    // colour must match in the same view.
    for (const AppHtmlView *view : screen->findChildren<AppHtmlView *>())
        blueChip |= view->chipTexts().contains(u"{{name}}"_s) && view->options().chipColor == QColor(0x21, 0x96, 0xF3);
    EXPECT_TRUE(blueChip);
    // A save drops the held template; showing the page again reads it anew.
    c.previewTemplate.set(std::nullopt);
    EXPECT_EQ(screen->bodyState(), u"not found"_s);
    // Hiding and showing stands for coming back from another page; it is the show that makes the
    // page fetch template 7 again.
    screen->hide();
    screen->show();
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == u"template"_s; }));
    delete screen;

    auto *failing = show(new TemplatePreviewScreen({{u"id"_s, 8}}));
    // A refused load ends in "error" with a reason, and is kept apart from "not found", which
    // means that there is no template to show.
    ASSERT_TRUE(waitUntil([&] { return failing->bodyState() == u"error"_s; }));
    EXPECT_EQ(failing->errorText(), u"Server error"_s);
}

// The details keep the place read as the template is read anew (back from
// an editor that saved) renamed.
TEST_F(TemplateScreensTest, DetailsKeepTheirPlaceWhenTheTemplateIsReadAgain)
{
    backend.answer("GET", u"/templates/"_s, Answer::json(templatesPage(1, 1, 1)));
    QJsonObject row = whatsAppRow();
    backend.answer("GET", u"/templates/7/"_s, Answer::json(row));
    TemplateController &c = started();
    // A height of 420 leaves less room than the sections need, so there is a scroll position to
    // keep.
    window->resize(420, 420);
    auto *screen = show(new TemplatePreviewScreen({{u"id"_s, 7}}));
    ASSERT_TRUE(waitUntil([&] { return screen->bodyState() == u"template"_s; }));
    // The new name makes the second answer differ from the first, so the page has a change to draw
    // and cannot pass by ignoring the reload.
    row[u"template_name"_s] = u"Spring offer"_s;
    backend.answer("GET", u"/templates/7/"_s, Answer::json(row));
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                runTask(c.fetchTemplateById(7));
                                ASSERT_EQ(screen->bodyState(), u"template"_s);
                            }}));
}

// The sheets' title rows: the preview's handle and round close button, the
// picker's close icon (no pick) and the confirmation's (as "Back").
TEST_F(TemplateScreensTest, SheetsCloseFromTheirTitleRow)
{
    // Waits for a sheet's close button and returns the newest one, or null when none turns up in
    // time, so each caller asserts the result before clicking.
    const auto closeIcon = [&]() -> QAbstractButton * {
        QAbstractButton *found = nullptr;
        // The one on the sheet now shown: a closed one may wait to be deleted.
        waitUntil([&] {
            // The newest sheet's button comes last.
            const auto buttons = window->findChildren<QAbstractButton *>(u"sheetClose"_s);
            if (!buttons.isEmpty())
                found = buttons.last();
            return found != nullptr;
        });
        return found;
    };
    // The sheets open on the window itself and no page is put in it first, so it has to be shown
    // here.
    window->show();
    TemplatePreviewBottomSheet::show(window.get(), Template::fromJson(StoredRecord::fromAnswer(whatsAppRow())));
    QAbstractButton *close = closeIcon();
    ASSERT_NE(close, nullptr);
    EXPECT_NE(window->findChild<QWidget *>(u"sheetDragHandle"_s), nullptr);
    EXPECT_NE(test_support::findIcon(close, u"close"_s), nullptr);
    platform::OverlayHost *overlay = platform::OverlayHost::of(window.get());
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->layerCount(), 1);
    shot(u"preview_sheet"_s);
    // A sample value keeps its white on the orange highlight; the text round
    // it takes the view's own colour.
    std::optional<QColor> sample, around;
    for (AppHtmlView *view : window->findChildren<AppHtmlView *>()) {
        // The view is painted once before its document is read, and a view that still has none is
        // skipped.
        view->grab();
        const QTextDocument *document = view->document();
        if (!document)
            continue;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            // A fragment is a run of text in one character format, so the highlighted sample value
            // and the words before it come as separate pieces, each with its own colour.
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (fragment.text().contains(u"Jordan Avery"_s))
                    sample = fragment.charFormat().foreground().color();
                else if (fragment.text().startsWith(u"Hi"_s))
                    around = fragment.charFormat().foreground().color();
            }
        }
    }
    // Both colours must have been found, since reading an empty optional below would be undefined.
    ASSERT_TRUE(sample && around);
    EXPECT_EQ(*sample, QColor(Qt::white));
    EXPECT_NE(*around, QColor(Qt::white));
    close->click();
    // The click takes the sheet's layer off the host at once, with no wait in between.
    EXPECT_EQ(overlay->layerCount(), 0);

    // Showing the picker returns a task that ends when the sheet closes. Closing from the title
    // row gives no value, which is how a caller tells it from a pick.
    auto picking = WhatsAppTemplateBottomSheet::show(window.get(), u"Ann"_s);
    ASSERT_NE(close = closeIcon(), nullptr);
    close->click();
    EXPECT_EQ(runTask(std::move(picking)), std::nullopt);

    auto confirming = WhatsAppTemplatePreviewBottomSheet::show(window.get(), u"Hi Ann"_s);
    ASSERT_NE(close = closeIcon(), nullptr);
    shot(u"whatsapp_confirm_sheet"_s);
    close->click();
    // Here closing does give an answer, false, and not an empty value: it counts as a refusal to
    // send.
    EXPECT_EQ(runTask(std::move(confirming)), std::optional<bool>(false));
}

TEST(TemplatePreviewSheet, SectionsChipsAndIcons)
{
    Template wa = Template::fromJson(StoredRecord::fromAnswer(whatsAppRow()));
    TemplatePreviewBottomSheet sheet(wa);
    EXPECT_EQ(sheet.sectionLabels(), (QStringList{u"Header"_s, u"Message Body"_s, u"Footer"_s, u"Buttons"_s}));
    // The stored "WHATSAPP" and "APPROVED" are shown with only the first letter in capitals, and
    // the chips keep the order type, status, activity.
    EXPECT_EQ(sheet.chipTexts(), (QStringList{u"Whatsapp"_s, u"Approved"_s, u"Inactive"_s}));
    EXPECT_EQ(sheet.statusChipColor(), QColor(0x16, 0xA3, 0x4A).name());
    EXPECT_EQ(sheet.iconAsset(), u"assets/svg/whatsapp.svg"_s);
    EXPECT_NE(test_support::findIcon(&sheet, u"edit"_s), nullptr);

    Template other = Template::fromJson(StoredRecord::fromAnswer(templateRow(3, u"OUTREACH"_s)));
    other.templateStatus.clear();
    // Buttons of the right type but without a list inside: the sheet must leave out the section
    // and not show an empty one.
    other.templateButtons = QJsonObject{{u"type"_s, u"BUTTONS"_s}};
    TemplatePreviewBottomSheet plain(other);
    EXPECT_EQ(plain.sectionLabels(), QStringList{u"Message Body"_s});
    EXPECT_EQ(plain.iconAsset(), u"assets/svg/template_more.svg"_s);
    // A missing status leaves its chip text empty but keeps its place, so the activity chip stays
    // third.
    EXPECT_EQ(plain.chipTexts().at(1), QString());
}

// A subject is plain text: "Plan <Q3>" keeps its "<Q3>" on the list's card and
// in the preview.
TEST(TemplateSubjects, ASubjectShowsAsTypedOnTheCardAndThePreview)
{
    // Mixes a tag-like word, a bare "&" and true bold tags. Read as HTML, "<b>Mk</b>" would come
    // out as "Mk" and "<Q3>" would vanish.
    const QString subject = u"Plan <Q3> & <b>Mk</b>"_s;
    Template t = Template::fromJson(StoredRecord::fromAnswer(templateRow(4)));
    t.templateSubject = subject;
    // Shows the widget and gathers the plain text of each HTML view in it. Markup that was taken
    // as HTML is missing from that text, so an exact match proves that the subject was drawn as
    // typed.
    const auto shownSubjects = [&](QWidget &shown) {
        shown.resize(360, 600);
        shown.show();
        QCoreApplication::processEvents();
        QStringList texts;
        for (const AppHtmlView *view : shown.findChildren<AppHtmlView *>())
            texts << view->document()->toPlainText();
        return texts;
    };
    // The card and the sheet are separate widgets that each draw the subject, so both are checked
    // against the same string.
    TemplateCard card(t, false, false);
    EXPECT_TRUE(shownSubjects(card).contains(subject));
    TemplatePreviewBottomSheet sheet(t);
    EXPECT_TRUE(shownSubjects(sheet).contains(subject)) << shownSubjects(sheet).join(u'|').toStdString();
}

// A WhatsApp template's header, body, footer and quick replies are plain
// text: "Agenda <draft>" reads whole and line breaks stay; an e-mail body is
// HTML and is drawn as such.
TEST(TemplateSubjects, PartsShowAsTheirKindOnThePreview)
{
    const auto shownParts = [](QWidget &shown) {
        shown.resize(360, 900);
        shown.show();
        QCoreApplication::processEvents();
        QStringList texts;
        for (const AppHtmlView *view : shown.findChildren<AppHtmlView *>())
            texts << view->document()->toPlainText();
        return texts;
    };
    Template wa = Template::fromJson(StoredRecord::fromAnswer(whatsAppRow()));
    wa.templateHeader = u"Agenda <draft>"_s;
    // The line break is part of the check: drawn as HTML without care, it would turn into a space.
    wa.templateBody = u"Call <after 5pm>\nthen reply"_s;
    wa.templateFooter = u"R&D <team>"_s;
    wa.templateButtons = QJsonObject{{u"type"_s, u"BUTTONS"_s},
                                     {u"buttons"_s, QJsonArray{QJsonObject{{u"type"_s, u"QUICK_REPLY"_s}, {u"text"_s, u"<Yes>"_s}}}}};
    TemplatePreviewBottomSheet sheet(wa);
    const QStringList parts = shownParts(sheet);
    // Each part must equal the whole text of one view, so text that is cut short or run together
    // with its neighbour fails too.
    for (const QString &part : {u"Agenda <draft>"_s, u"Call <after 5pm>\nthen reply"_s, u"R&D <team>"_s, u"<Yes>"_s})
        EXPECT_TRUE(parts.contains(part)) << part.toStdString() << " in " << parts.join(u'|').toStdString();

    // The desktop drawer: raw parts, then the filled preview.
    TemplatePreviewBody drawer(wa);
    const QStringList raw = shownParts(drawer);
    // Switches the same drawer from the stored text to the one with sample values filled in. These
    // parts hold no placeholder, so both lists must contain them unchanged.
    drawer.openPreview();
    const QStringList filled = shownParts(drawer);
    for (const QStringList &shown : {raw, filled})
        for (const QString &part : {u"Agenda <draft>"_s, u"Call <after 5pm>\nthen reply"_s, u"R&D <team>"_s})
            EXPECT_TRUE(shown.contains(part)) << part.toStdString() << " in " << shown.join(u'|').toStdString();

    // Its subject line: "Subject: " in bold beside the subject as typed, its
    // placeholder a chip, no tag written out.
    wa.templateSubject = u"Offer <50%> for {{name}}"_s;
    TemplatePreviewBody subjectDrawer(wa);
    // A visible "<b>" would mean that markup meant for the bold caption had been escaped along
    // with the subject.
    for (const QString &part : shownParts(subjectDrawer))
        EXPECT_FALSE(part.contains(u"<b>"_s)) << part.toStdString();
    auto *caption = subjectDrawer.findChild<QLabel *>(u"subjectCaption"_s);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), u"Subject: "_s);
    EXPECT_GE(caption->font().weight(), QFont::Bold);
    bool subjectChip = false;
    // Both conditions are tested on one view, so a chip in the body cannot stand in for the one
    // missing from the subject.
    for (AppHtmlView *view : subjectDrawer.findChildren<AppHtmlView *>())
        subjectChip |= view->chipTexts().contains(u"{{name}}"_s) && view->document()->toPlainText().startsWith(u"Offer <50%> for "_s);
    EXPECT_TRUE(subjectChip);

    Template mail = Template::fromJson(StoredRecord::fromAnswer(templateRow(5)));
    // The counterpart to the plain parts: here the tags must act as formatting and "&amp;" must be
    // read as a single "&".
    mail.templateBody = u"<p>Hi <b>there</b> &amp; welcome</p>"_s;
    TemplatePreviewBottomSheet mailSheet(mail);
    EXPECT_TRUE(shownParts(mailSheet).contains(u"Hi there & welcome"_s)) << shownParts(mailSheet).join(u'|').toStdString();
}

// Next without a name only sets the error and leaves the sheet in use, so the type can still be
// changed from its starting value, EMAIL, afterwards.
TEST(TemplateTypeSheet, NeedsANameBeforeClosing)
{
    TemplateTypeBottomSheet sheet;
    EXPECT_EQ(sheet.selectedType(), u"EMAIL"_s);
    sheet.next();
    EXPECT_EQ(sheet.nameError(), u"Please enter template name"_s);
    sheet.selectType(u"WHATSAPP"_s);
    EXPECT_EQ(sheet.selectedType(), u"WHATSAPP"_s);
    sheet.resize(420, 380);
    saveShot(sheet, u"templates"_s, u"type_sheet"_s);
}

} // namespace

// A blank name refused by Next shows its message under the field, which
// keeps the focus and what was typed.
TEST(TemplateTypeSheet, TheRefusedNameKeepsTheTyping)
{
    TemplateTypeBottomSheet sheet;
    sheet.resize(420, 380);
    sheet.show();
    // The name field can hold the focus only once the sheet is on screen, so the check waits for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    EXPECT_TRUE(keepsPlace({.page = &sheet, .field = sheet.nameField(), .typed = u"   "_s,
                            .reload = [&] { sheet.next(); }, .scrolls = false}));
    // Three blanks are refused with the same message as an empty field, so a name needs at least
    // one character that is not a blank.
    EXPECT_EQ(sheet.nameError(), u"Please enter template name"_s);
}
