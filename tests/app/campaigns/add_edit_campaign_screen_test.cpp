// The small-screen campaign set-up: the step sections and their guards, the
// four sheets' checks, and the "Save" action once every step is done.

#include "tests/support/shown_icons.h"
#include "tests/app/campaigns/campaigns_fixture.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/mobile/add_edit_campaign_screen.h"
#include "app/campaigns/mobile/campaign_setup_sheets.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_text.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QFrame>

#include <memory>
#include <tuple>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the small-screen campaign set-up with its controller against a scripted backend, and
// checks toasts, card summaries and layout after each action. The fixture scripts two lists and
// two templates, registers a fresh controller and shows the screen in a window. The long test then
// taps a section, takes the sheet that opened from the window's children, fills it and reads the
// outcome back from controller and screen. Other tests build the sheets directly on the
// controller, after running its loads by hand. An answer has to be scripted before the request it
// is meant for, since a later one for the same path replaces it.
class AddEditCampaignScreenTest : public CampaignsTest
{
protected:
    // Calls the base set-up before touching the backend and the window, which are inherited.
    void SetUp() override
    {
        CampaignsTest::SetUp();
        QJsonArray lists;
        // Gives List 0 (id 4, 3 contacts) and List 1 (id 5, 4 contacts). Later checks for "4
        // contacts" and for the pick of id 5 rest on these numbers.
        for (int i = 0; i < 2; ++i)
            lists.append(QJsonObject{{u"id"_s, 4 + i}, {u"list_name"_s, u"List %1"_s.arg(i)}, {u"record_count"_s, 3 + i}});
        backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, lists}}));
        // The first body holds markup, to show that it is not rendered. The second template has no
        // body at all, which brings up the "No preview available" row.
        backend.answer("GET", u"/templates/"_s,
                       Answer::json(QJsonObject{
                           {u"count"_s, 2},
                           {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Welcome"_s},
                                                                 {u"template_type"_s, u"EMAIL"_s},
                                                                 {u"template_body"_s, u"<b>Hi</b> {{name}}"_s}},
                                                     QJsonObject{{u"id"_s, 10}, {u"template_name"_s, u"Bare"_s},
                                                                 {u"template_type"_s, u"EMAIL"_s}}}}}));
        // A fixed zone keeps the dates in the summaries independent of the machine's own zone.
        CampaignTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        // The fresh controller keeps one test's steps from leaking into the next. Its type is set
        // before the screen is built on it.
        ctrl = &AddEditCampaignController::replaceRegistered();
        ctrl->campaignType.set(u"email"_s);
        window->resize(420, 860);
        screen = new AddEditCampaignScreen(*ctrl);
        // The layout makes the window the screen's parent, so the window deletes it and the
        // fixture must not.
        window->layout()->addWidget(screen);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Waits for a sheet of the given type under the window. If none comes, it records a failure
    // and returns null. It finds by type alone, so an earlier sheet of the same type has to be
    // gone first, which is why tests settle after a save.
    template <class Sheet>
    Sheet *openedSheet()
    {
        EXPECT_TRUE(waitUntil([&] { return window->findChild<Sheet *>() != nullptr; }));
        return window->findChild<Sheet *>();
    }

    // Ends the animations first and then runs the pending events, so that work queued by either is
    // done before the next check.
    void settle()
    {
        settleAnimations();
        QCoreApplication::processEvents();
    }

    // Neither pointer owns its object; both are set anew in SetUp.
    AddEditCampaignController *ctrl = nullptr;
    AddEditCampaignScreen *screen = nullptr;
};

// A refused load of the lists or the templates is no "No … available": the
// small sheets show the failure with its reason and Retry.
TEST_F(AddEditCampaignScreenTest, AFailedListOrTemplateLoadShowsItsFailureWithRetry)
{
    backend.answer("GET", u"/lists/"_s, Answer::detail(503, u"Try later"_s));
    backend.answer("GET", u"/templates/"_s, Answer::detail(503, u"Try later"_s));
    // Both loads run to their end before the sheets exist, so each sheet is built on a controller
    // that has already failed.
    runTask(ctrl->fetchLists());
    runTask(ctrl->fetchTemplates());
    RecipientsBottomSheet recipients(*ctrl);
    TemplateBottomSheet templates(*ctrl);
    // Pairs each sheet with the object name of its failure panel and with the empty text that must
    // not appear beside it.
    for (const auto &[sheet, name, empty] : {std::tuple<QWidget *, QString, QString>{&recipients, u"recipientsFailure"_s, u"No lists available"_s},
                                            {&templates, u"templatesFailure"_s, u"No templates available"_s}}) {
        SCOPED_TRACE(name.toStdString());
        auto *failure = sheet->findChild<DtLoadErrorPanel *>(name);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->reason(), u"Try later"_s);
        EXPECT_TRUE(test_support::labelsShowing(sheet, empty).isEmpty());
    }
    // This load succeeds with no rows, so after Retry the empty text is the right thing to show.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    recipients.findChild<DtLoadErrorPanel *>(u"recipientsFailure"_s)->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !test_support::labelsShowing(&recipients, u"No lists available"_s).isEmpty(); }));
}

// The list and template sheets keep the rows read where they are across a
// load that brings one more.
TEST_F(AddEditCampaignScreenTest, TheChoiceSheetsKeepTheirPlaceAcrossALoad)
{
    // Scripts both paths at once with the given number of rows; nothing is loaded until a fetch
    // runs.
    const auto answer = [&](int count) { answerListsAndTemplates(count, u"EMAIL"_s); };
    answer(12);
    runTask(ctrl->fetchLists());
    runTask(ctrl->fetchTemplates());
    RecipientsBottomSheet recipients(*ctrl);
    TemplateBottomSheet templates(*ctrl);
    // The flag picks the load that belongs to the sheet, so one loop body serves both.
    for (const auto &[sheet, lists] : {std::pair<QWidget *, bool>{&recipients, true}, {&templates, false}}) {
        SCOPED_TRACE(lists ? "lists" : "templates");
        sheet->resize(420, 420);
        sheet->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        // Scripted while the sheet still shows twelve rows, so the thirteenth arrives only with
        // the reload inside keepsPlace.
        answer(13);
        EXPECT_TRUE(keepsPlace({.page = sheet, .reload = [&] { runTask(lists ? ctrl->fetchLists() : ctrl->fetchTemplates()); }}));
        sheet->hide();
        // Puts twelve rows back, so that the templates' turn also grows from twelve to thirteen.
        answer(12);
    }
}

// A name being typed in the Basic Details sheet keeps its caret as a picked
// start day draws the dates again (the sheet fits its height).
TEST_F(AddEditCampaignScreenTest, TheBasicDetailsSheetKeepsTheTypingAcrossAPickedDay)
{
    BasicDetailsBottomSheet sheet(*ctrl);
    sheet.resize(420, 620);
    // The qualified call runs QWidget's own show, whatever the sheet's class declares under that
    // name.
    sheet.QWidget::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // Counted from the platform clock, so the picked day lies ahead whenever the test runs.
    const QDateTime start = platform::Clock::currentDateTime().addDays(3);
    EXPECT_TRUE(keepsPlace({.page = &sheet, .field = sheet.nameField(), .typed = u"Spring"_s,
                            .reload = [&] { sheet.pickStart(start); }, .scrolls = false}));
}

// The steps' column keeps the place read at its foot as a step's values
// come back from its sheet and its card is drawn again, taller.
TEST_F(AddEditCampaignScreenTest, TheStepsKeepTheirPlaceAsAStepIsSaved)
{
    // Lower than the 860 of SetUp, to give the column something to scroll.
    window->resize(420, 420);
    runTask(ctrl->fetchLists());
    // Stops here if a list is missing, since the recipients save below reads index 1.
    ASSERT_EQ(ctrl->contactLists.size(), 2);
    const QTimeZone zone = ctrl->campaignZone();
    // Both saves go straight to the controller, without a sheet, so only the redrawing of the
    // cards is at work. The dates are built in the campaign's zone.
    const std::pair<const char *, std::function<void()>> saves[] = {
        {"basic details", [&] {
             ctrl->saveBasicDetails(u"Spring"_s, u"Launch"_s, QDateTime(QDate(2030, 3, 5), QTime(9, 0), zone),
                                    QDateTime(QDate(2030, 3, 9), QTime(18, 0), zone));
         }},
        {"recipients", [&] { ctrl->saveRecipients(ctrl->contactLists.at(1)); }},
    };
    for (const auto &[what, save] : saves) {
        SCOPED_TRACE(what);
        EXPECT_TRUE(keepsPlace({.page = screen, .reload = save, .at = 1}));
    }
}

// Walks all four steps in one test, because a later step stays shut until the earlier ones are
// done.
TEST_F(AddEditCampaignScreenTest, StepsOpenInOrderAndSaveAppearsWhenAllAreDone)
{
    EXPECT_EQ(screen->barTitle(), u"Campaign Setup"_s);
    EXPECT_FALSE(screen->offersSave());
    for (int step : {1, 2, 3}) {
        screen->tapSection(step);
        settle();
    }
    // The guard names the first step that is missing, so each of the three taps gives the same
    // toast.
    EXPECT_EQ(toastTexts().count(u"Please complete Basic Details first"_s), 3);
    EXPECT_FALSE(window->findChild<RecipientsBottomSheet *>());

    // Basic details: the checks in order, then the step is stored.
    screen->tapSection(0);
    auto *basic = openedSheet<BasicDetailsBottomSheet>();
    // Spaces alone count as no name.
    basic->nameField()->setText(u"   "_s);
    basic->next();
    EXPECT_TRUE(toastTexts().contains(u"Please enter campaign name"_s));
    // Asking is enough to raise the toast when no start is set.
    EXPECT_FALSE(basic->mayPickEnd());
    EXPECT_TRUE(toastTexts().contains(u"Please select start date first"_s));
    // The padding is cut on saving: the controller reads "Spring" further down.
    basic->nameField()->setText(u" Spring "_s);
    const QDateTime start(QDate(2027, 3, 5), QTime(10, 0));
    basic->pickStart(start);
    basic->pickEnd(start.addDays(2));
    EXPECT_EQ(basic->endText(), u"Mar 07, 2027, 10:00"_s);
    // The start moves to 8 March, past the end picked for 7 March, so that end cannot stand.
    basic->pickStart(start.addDays(3));
    EXPECT_TRUE(basic->endText().isEmpty()) << "a later start clears the end";
    basic->next();
    EXPECT_TRUE(toastTexts().contains(u"Please select start and end dates"_s));
    // This end is the very moment of the start, 8 March at 10:00, and the step still goes through:
    // the lower bound is inclusive.
    basic->pickEnd(start.addDays(3));
    settle();
    shot(u"small_basic_details"_s);
    basic->next();
    settle();
    EXPECT_EQ(ctrl->campaignName(), u"Spring"_s);
    // A description left empty is shown as N/A rather than as a blank line.
    EXPECT_TRUE(screen->summary(0).contains(u"Campaign Description: N/A"_s));
    EXPECT_TRUE(screen->summary(0).contains(u"Start Date: 08-03-2027"_s));
    // The test starts no load itself, so it waits for the lists to come in. An answer landing
    // later would overwrite the renamed lists below.
    ASSERT_TRUE(waitUntil([&] { return !ctrl->isListsLoading() && ctrl->contactLists.size() == 2; }));

    // A long list name is cut with "…" on the small screen, whole in its tooltip.
    QList<ContactList> named = ctrl->contactLists();
    // Only the list with id 4 gets the long name, 127 characters of it. The one picked below keeps
    // "List 1", which the summary check expects.
    for (ContactList &list : named)
        if (list.id != 5)
            list.listName = QStringList(8, u"Decision makers"_s).join(u' ');
    ctrl->contactLists.assignAll(named);

    // Recipients: "Save" waits for a pick.
    screen->tapSection(1);
    auto *recipients = openedSheet<RecipientsBottomSheet>();
    settle();
    EXPECT_EQ(cutLabels(*recipients), QStringList());
    // A long name must not push the sheet wider than the window.
    EXPECT_LE(recipients->width(), window->width());
    shot(u"small_recipients_sheet"_s);
    EXPECT_FALSE(recipients->saveButton()->isEnabled());
    EXPECT_TRUE(recipients->rowTexts().contains(u"4 contacts"_s));
    // Takes the list's id, not its row: 5 is the second list.
    recipients->pick(5);
    EXPECT_TRUE(recipients->saveButton()->isEnabled());
    recipients->save();
    settle();
    EXPECT_TRUE(screen->summary(1).contains(u"List Name: List 1"_s));
    ASSERT_TRUE(waitUntil([&] { return !ctrl->isTemplatesLoading() && ctrl->templates.size() == 2; }));

    // Template: taken on the tap; the body shows as plain text.
    screen->tapSection(2);
    auto *templates = openedSheet<TemplateBottomSheet>();
    EXPECT_TRUE(templates->rowTexts().contains(u"<b>Hi</b> {{name}}"_s));
    EXPECT_TRUE(templates->rowTexts().contains(u"No preview available"_s));
    EXPECT_NE(test_support::findIcon(templates, u"document"_s), nullptr);
    // A long body shows in three wrapped lines, the last ending in "…".
    QList<Template> listed = ctrl->templates();
    // Forty greetings joined by spaces make 599 characters, far beyond three lines at this width.
    listed[0].templateBody = QStringList(40, u"Hello {{name}}"_s).join(u' ');
    ctrl->templates.assignAll(listed);
    settle();
    // Looked up only after the change has settled, as a row drawn again may have a new preview
    // widget.
    auto *preview = templates->findChild<StyledText *>(u"previewText"_s);
    ASSERT_TRUE(preview);
    // Laid out at the widget's real width, so the lines counted are those on show.
    const QStringList lines = preview->displayedLines(preview->width());
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.last().endsWith(u"…"_s));
    for (ToastCard *card : window->findChildren<ToastCard *>())
        card->hide();
    shot(u"small_template_sheet"_s);
    templates->choose(9);
    settle();
    EXPECT_TRUE(screen->summary(2).contains(u"Template Name: Welcome"_s));

    // Time span: whole numbers, start below the end.
    screen->tapSection(3);
    auto *span = openedSheet<FrequencyBottomSheet>();
    // Each entry is a start, an end and the warning expected. A fraction is refused like a word,
    // and 5 to 5 is refused because the end must be strictly greater.
    const QList<std::tuple<QString, QString, QString>> refused{
        {u"x"_s, u"3"_s, u"Please enter valid numbers"_s},
        {u"1.5"_s, u"3"_s, u"Please enter valid numbers"_s},
        {u"5"_s, u"5"_s, u"End range must be greater than start range"_s},
    };
    for (const auto &[from, to, warning] : refused) {
        span->startField()->setText(from);
        span->endField()->setText(to);
        span->save();
        EXPECT_TRUE(toastTexts().contains(warning)) << from.toStdString();
        // A refused save must leave the step undone.
        EXPECT_FALSE(ctrl->isFrequencyDone());
    }
    span->setUnit(u"MINUTES"_s);
    // Zero is a valid start and must not be taken for an empty field; the spaces around it are
    // cut.
    span->startField()->setText(u" 0 "_s);
    span->endField()->setText(u"3"_s);
    for (ToastCard *card : window->findChildren<ToastCard *>())
        card->hide(); // the warnings above would cover the sheet
    shot(u"small_time_span_sheet"_s);
    span->save();
    settle();
    EXPECT_EQ(screen->summary(3), (QStringList{u"Unit: MINUTES"_s, u"Start Range: 0"_s, u"End Range: 3"_s}));
    // The time span was the last open step, so the save is offered from here on.
    EXPECT_TRUE(screen->offersSave());
    EXPECT_TRUE(window->findChild<QPushButton *>(u"campaignSave"_s));
    shot(u"small_setup"_s);

    // A step saved with the column scrolled down keeps the column where it
    // is; only the card of that step is remade.
    window->resize(420, 520);
    settle();
    QScrollArea *steps = screen->stepsArea();
    ASSERT_NE(steps, nullptr);
    QScrollBar *bar = steps->verticalScrollBar();
    // With nothing to scroll, the comparison of positions below would prove nothing.
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    const int scrolled = bar->value();
    // Taken for its size only. The edited step's card is remade, so its pointer here may be stale
    // after the save.
    const QList<QWidget *> cards = steps->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    screen->tapSection(3);
    span = openedSheet<FrequencyBottomSheet>();
    span->endField()->setText(u"4"_s);
    span->save();
    settle();
    EXPECT_EQ(screen->summary(3), (QStringList{u"Unit: MINUTES"_s, u"Start Range: 0"_s, u"End Range: 4"_s}));
    // The same area has to survive the save; a rebuilt one would start at the top, and the scroll
    // bar read next belongs to this one.
    EXPECT_EQ(screen->stepsArea(), steps);
    EXPECT_EQ(bar->value(), scrolled);
    // The remade card takes the old one's place and is not added beside it.
    EXPECT_EQ(steps->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), cards.size());
}

TEST_F(AddEditCampaignScreenTest, EditingShowsPlaceholdersUntilTheCampaignIsLoaded)
{
    // The id is set before the flag, so whatever redraws on the flag already finds an edit. No
    // request is made here; flipping the flag stands for the load.
    ctrl->editingCampaignId = 12;
    ctrl->isLoadingCampaign.set(true);
    settle();
    EXPECT_EQ(screen->barTitle(), u"Edit Campaign"_s);
    for (int step = 0; step < 4; ++step)
        EXPECT_TRUE(screen->showsPlaceholder(step)) << step;
    screen->tapSection(0);
    settle();
    EXPECT_FALSE(window->findChild<BasicDetailsBottomSheet *>()) << "taps wait for the load";
    ctrl->isLoadingCampaign.set(false);
    settle();
    EXPECT_FALSE(screen->showsPlaceholder(0));
}

// A campaign an edit cannot read: its failure with Retry in the set-up's
// place, no Save and nothing sent; Retry brings the steps.
TEST_F(AddEditCampaignScreenTest, AFailedCampaignLoadOffersRetryAndNoSave)
{
    backend.answer("GET", u"/campaigns/12/"_s, Answer::detail(500, u"Campaigns are down"_s));
    ctrl->editingCampaignId = 12;
    // Runs the edit's load directly and to its end, with the failing answer already in place.
    runTask(ctrl->_loadCampaignForEdit());
    settle();
    auto *panel = screen->findChild<DtSectionFailure *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), u"Could not load the campaign"_s);
    EXPECT_EQ(panel->reason(), u"Campaigns are down"_s);
    EXPECT_EQ(screen->findChild<QPushButton *>(u"campaignSave"_s), nullptr);
    // Saving now would send a set-up that was never filled from the stored campaign, so it has to
    // fail before any request goes out.
    EXPECT_FALSE(runTask(ctrl->saveCampaign()));
    EXPECT_TRUE(backend.requestsTo("PUT", u"/campaigns/12/"_s).isEmpty());

    backend.answer("GET", u"/campaigns/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12}, {u"campaign_name"_s, u"Autumn"_s},
                                            {u"campaign_type"_s, u"BULK_EMAIL"_s}}));
    panel->retryButton()->click();
    // Waits for both: the name shows that the values were taken, the flag that the load is over.
    ASSERT_TRUE(waitUntil([&] { return ctrl->campaignName() == u"Autumn"_s && !ctrl->isLoadingCampaign(); }));
    settle();
    EXPECT_EQ(screen->findChild<DtSectionFailure *>(), nullptr);
    // Holds although the answer carries no dates.
    EXPECT_TRUE(ctrl->isBasicDetailsDone());
}

TEST(CampaignSheetsPreview, WrapsToThreeLinesEndingInAnEllipsis)
{
    // A preview body, the number of lines it should take, and whether the last should end in "…".
    struct Case
    {
        QString body;
        int lines;
        bool cut;
    };
    // 400 characters without a line break, so the three lines can only come from wrapping.
    const QString longLine = QString(u"word "_s).repeated(80);
    // Three short lines fit exactly and stay uncut; a fourth is what brings the ellipsis.
    const QList<Case> cases{{u"One line"_s, 1, false},
                            {u"a\nb\nc"_s, 3, false},
                            {u"a\nb\nc\nd"_s, 3, true},
                            {longLine, 3, true}};
    for (const Case &c : cases) {
        // The box has no parent to delete it, so the test holds it.
        std::unique_ptr<QFrame> box(campaign_sheets::previewBox(c.body));
        auto *text = box->findChild<StyledText *>(u"previewText"_s);
        ASSERT_NE(text, nullptr);
        const QStringList shown = text->displayedLines(200);
        EXPECT_EQ(shown.size(), c.lines) << c.body.left(20).toStdString();
        EXPECT_EQ(shown.last().endsWith(u'…'), c.cut) << c.body.left(20).toStdString();
    }
}

} // namespace
