// The desktop add-campaign and set-up pages: cards that unlock in order,
// the drawers' Save rules, and Submit, which closes the page only after a
// saved campaign.

#include "tests/app/campaigns/campaigns_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/test_clock.h"

#include "app/campaigns/add_edit_campaign_controller.h"
#include "app/campaigns/desktop/add_campaign_screen_desktop.h"
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/ui_kit/styled_text.h"
#include "app/core/desktop_nav_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Drives the campaign set-up pages and their drawers against scripted backend answers. The page,
// its step cards and the drawers all work on one AddEditCampaignController, so a value saved in a
// drawer, or set on the controller directly, shows on the cards and decides whether Submit is
// enabled. The choices for the recipients and template steps arrive asynchronously, which is why
// the tests wait for contactLists or templates before they pick from them. A page may register its
// own controller or be given one, and several tests check whose controller is in the locator and
// what happens once it is gone.
class CampaignSetupPageTest : public CampaignsTest
{
protected:
    void SetUp() override
    {
        CampaignsTest::SetUp();
        // The zone is fixed so that day boundaries do not depend on the machine: the last moment
        // of a day reads 23:59:59.999+0530 wherever the test runs.
        CampaignTime::setLocalZone(QTimeZone("Asia/Kolkata"));
        // The two lists differ in id, name and count, so a card text such as "Newsletter • 12
        // contacts" tells which one was picked.
        QJsonArray lists{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Trade fair"_s}, {u"record_count"_s, 1}},
                         QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Newsletter"_s}, {u"record_count"_s, 12}}};
        backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, lists}}));
        QJsonArray templates{QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Hello"_s}, {u"template_type"_s, u"WHATSAPP"_s},
                                         {u"template_body"_s, u"Hi {{name}}"_s}}};
        backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"count"_s, 1}, {u"results"_s, templates}}));
        // The locator takes ownership of the nav controller; the test keeps only a plain pointer
        // to it, for looking at the page stack.
        platform::Locator::instance().put(std::make_unique<DesktopNavController>());
        nav = &platform::Locator::instance().find<DesktopNavController>();
    }

    // Reaches the set-up page the way a user does, through the add page, so the nav stack holds
    // the add page first and the set-up page last. FailedSubmitKeepsThePageAndSuccessClosesIt
    // depends on that order. The page is then put into the test window by hand so that it is laid
    // out and can be measured.
    CampaignSetupScreenDesktop *openSetup()
    {
        auto *add = new AddCampaignScreenDesktop;
        nav->push(add, u"Add Campaign"_s);
        EXPECT_EQ(app_icon::iconNameOf(add->findChild<QWidget *>(u"typeCard_whatsapp"_s)->findChild<QLabel *>()),
                  u"whatsapp_template"_s);
        EXPECT_EQ(app_icon::iconNameOf(add->findChild<QWidget *>(u"typeCard_email"_s)->findChild<QLabel *>()), u"gmail"_s);
        add->openSetup(u"whatsapp"_s);
        auto *setup = qobject_cast<CampaignSetupScreenDesktop *>(nav->stackPages().last());
        // The checks in this helper are EXPECTs because GoogleTest's ASSERT macros need a function
        // that returns void.
        EXPECT_NE(setup, nullptr);
        window->layout()->addWidget(setup);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return setup;
    }


    // Borrowed from the locator and set anew in SetUp for each test.
    DesktopNavController *nav = nullptr;
};

// The two kinds stand side by side as cards of one size, each with its
// full-width "Setup" button 40 high, under the megaphone badge.
TEST_F(CampaignSetupPageTest, TheAddPageOffersTwoKindsOfOneSize)
{
    window->resize(1280, 720);
    auto *add = new AddCampaignScreenDesktop;
    window->layout()->addWidget(add);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    auto *whatsapp = add->findChild<QWidget *>(u"typeCard_whatsapp"_s);
    auto *email = add->findChild<QWidget *>(u"typeCard_email"_s);
    EXPECT_LT(whatsapp->x(), email->x()) << "WhatsApp first";
    EXPECT_EQ(whatsapp->size(), email->size());
    for (QWidget *typeCard : {whatsapp, email}) {
        auto *setup = typeCard->findChild<QAbstractButton *>();
        ASSERT_TRUE(setup);
        EXPECT_EQ(setup->height(), 40);
        // The button may be at most 42 narrower than its card: in a card 400 wide it has to be at
        // least 358 wide.
        EXPECT_GE(setup->width(), typeCard->width() - 40 - 2);
    }
    EXPECT_EQ(app_icon::iconNameOf(add->findChild<QLabel *>(u"campaignBadge"_s)), u"megaphone"_s);
    shot(u"add_campaign"_s);
}

// Walks the four steps in order through the real drawers and checks after each save what the page
// shows. Each drawer shares the page's controller, so no step needs the page to be told about a
// save.
TEST_F(CampaignSetupPageTest, CardsUnlockInOrderAndDrawersGuardSave)
{
    CampaignSetupScreenDesktop *page = openSetup();
    AddEditCampaignController &ctrl = page->controller();
    EXPECT_EQ(ctrl.campaignType(), u"whatsapp"_s);
    EXPECT_EQ((QStringList{page->cardState(1), page->cardState(2), page->cardState(3), page->cardState(4)}),
              (QStringList{u"active"_s, u"locked"_s, u"locked"_s, u"locked"_s}));
    // Submit stays disabled until every step is done; it is checked again once the fourth step is
    // saved.
    EXPECT_FALSE(page->submitButton()->isEnabled());
    EXPECT_TRUE(toastTexts().isEmpty());
    // Looks the icon label up afresh on each call, so it reads the icon shown now and not the one
    // from before a step was saved.
    const auto stepIcon = [page](int step) {
        return app_icon::iconNameOf(page->findChild<QPushButton *>(u"stepCard%1"_s.arg(step))->findChild<QLabel *>(u"stepIcon"_s));
    };
    EXPECT_EQ((QStringList{stepIcon(1), stepIcon(2), stepIcon(3), stepIcon(4)}),
              (QStringList{u"document"_s, u"person"_s, u"megaphone"_s, u"clock"_s}));
    EXPECT_EQ(app_icon::iconNameOf(page->findChild<QLabel *>(u"campaignBadge"_s)), u"megaphone"_s);
    shot(u"setup"_s);

    CampaignBasicDetailsDrawer basics(ctrl);
    // The description is three lines high empty and grows to five.
    EXPECT_EQ(basics.descriptionField()->shownLines(), 3);
    // Eight lines are more than the field will show, so this checks the upper limit of five and
    // not just that the field grows.
    basics.descriptionField()->setPlainText(QStringList(8, u"line"_s).join(u'\n'));
    EXPECT_EQ(basics.descriptionField()->shownLines(), 5);
    // The spaces around the name are deliberate: the controller must end up with "Spring".
    basics.nameField()->setText(u"  Spring  "_s);
    basics.descriptionField()->setPlainText(u"Launch"_s);
    // Name and description are filled in by now, so only the missing dates hold Save back.
    EXPECT_FALSE(basics.canSave());
    basics.setDates(QDate(2025, 3, 6), QDate(2025, 3, 5));
    EXPECT_FALSE(basics.canSave()); // the end before the start
    // A campaign may start and end on the same day. That leaves a real span, since the end is
    // stored as the last millisecond of its day.
    basics.setDates(QDate(2025, 3, 5), QDate(2025, 3, 5));
    EXPECT_TRUE(basics.saveButton()->isEnabled());
    basics.save();
    EXPECT_EQ(ctrl.campaignName(), u"Spring"_s);
    // An end picked as a day means the whole day.
    EXPECT_EQ(CampaignTime::toZoneIso(*ctrl.endDateTime(), QTimeZone("Asia/Kolkata")), u"2025-03-05T23:59:59.999+0530"_s);
    EXPECT_EQ(page->cardState(1), u"done"_s);
    EXPECT_EQ(page->cardState(2), u"active"_s);
    EXPECT_EQ(stepIcon(1), u"check"_s) << "a done step shows a check mark in place of its icon";
    EXPECT_EQ(stepIcon(2), u"person"_s);
    EXPECT_EQ(page->cardTexts(1).last(), u"Spring • 2025-03-05 → 2025-03-05"_s);
    // The lists come in asynchronously, so the drawer is built only after both are there;
    // otherwise its rows could not be compared at once.
    ASSERT_TRUE(waitUntil([&] { return ctrl.contactLists.size() == 2; }));

    CampaignChoiceDrawer lists(CampaignChoiceDrawer::Kind::Recipients, ctrl);
    EXPECT_EQ(lists.rowTexts(), (QStringList{u"Trade fair"_s, u"Newsletter"_s}));
    EXPECT_FALSE(lists.canSave());
    // pick takes the id of the list, not its row: 4 is "Trade fair", the first row.
    lists.pick(4);
    lists.save();
    EXPECT_EQ(page->cardTexts(2).last(), u"Trade fair • 1 contacts"_s);
    ASSERT_TRUE(waitUntil([&] { return ctrl.templates.size() == 1; }));
    // The campaign type goes out in upper case as the template filter: "whatsapp" on the
    // controller becomes WHATSAPP in the query, so only templates of that type are asked for.
    EXPECT_EQ(backend.requestsTo("GET", u"/templates/"_s).last().queryValue(u"template_type"_s), u"WHATSAPP"_s);
    CampaignChoiceDrawer templates(CampaignChoiceDrawer::Kind::Template, ctrl);
    templates.pick(9);
    templates.save();

    CampaignFrequencyDrawer frequency(ctrl);
    EXPECT_TRUE(frequency.canSave()); // 1 and 2 as they start
    // Both ends must be whole numbers, the start at least 1 and below the end. The pairs break
    // this one way each: a zero start, a letter, equal ends, reversed ends, an empty start and a
    // fraction.
    const std::pair<const char16_t *, const char16_t *> refused[] = {
        {u"0", u"2"}, {u"a", u"2"}, {u"3", u"3"}, {u"4", u"2"}, {u"", u"2"}, {u"1.5", u"2"}};
    for (const auto &[from, to] : refused) {
        frequency.startField()->setText(QString::fromUtf16(from));
        frequency.endField()->setText(QString::fromUtf16(to));
        EXPECT_FALSE(frequency.saveButton()->isEnabled()) << QString::fromUtf16(from).toStdString();
    }
    // Spaces around a number are accepted: " 30 " is saved as 30.
    frequency.startField()->setText(u" 30 "_s);
    frequency.endField()->setText(u"90"_s);
    // The unit is chosen by its place in the box: index 1 gives minutes here, and index 2 gives
    // hours further down.
    frequency.unitBox()->setCurrentIndex(1);
    frequency.save();
    EXPECT_EQ(page->cardTexts(4).last(), u"30 – 90 minutes"_s);
    // The card follows a change of the unit alone, and of the start alone.
    CampaignFrequencyDrawer unitOnly(ctrl);
    // A new drawer opens with the saved values, so changing the unit alone keeps 30 and 90. The
    // card has to notice the change although both numbers stay the same.
    unitOnly.unitBox()->setCurrentIndex(2);
    unitOnly.save();
    EXPECT_EQ(page->cardTexts(4).last(), u"30 – 90 hours"_s);
    CampaignFrequencyDrawer startOnly(ctrl);
    // Only the start changes, and 45 is still below the saved end of 90, so the drawer can save.
    startOnly.startField()->setText(u"45"_s);
    startOnly.save();
    EXPECT_EQ(page->cardTexts(4).last(), u"45 – 90 hours"_s);
    EXPECT_TRUE(page->submitButton()->isEnabled());
    shot(u"setup_done"_s);
    // While the campaign saves, a white ring stands in place of "Submit".
    ctrl.isSaving.set(true);
    EXPECT_NE(buttonSpinner(page->submitButton()), nullptr);
    EXPECT_FALSE(page->submitButton()->isEnabled());
    // Clearing the flag must bring the text back, as the spinner only stands in for it during the
    // save.
    ctrl.isSaving.set(false);
    EXPECT_EQ(page->submitButton()->text(), u"Submit"_s);
}

// At 1280 x 720 every card reads whole: the step hints fit, a long name in
// the done summary and in the list picker is cut with "…" and whole in its
// tooltip.
// A set-up page closing removes only the controller it registered: a later
// page's stays, and the older page reads nothing of its own gone one.
// A refused load of the lists or the templates is no "No … available": the
// drawer shows the failure with the server's reason and Retry, which loads
// again.
TEST_F(CampaignSetupPageTest, AFailedListOrTemplateLoadShowsItsFailureWithRetry)
{
    // Both kinds go through the same steps. They differ in the path, the fetch method and the
    // title of the failure panel.
    for (const auto kind : {CampaignChoiceDrawer::Kind::Recipients, CampaignChoiceDrawer::Kind::Template}) {
        const bool lists = kind == CampaignChoiceDrawer::Kind::Recipients;
        SCOPED_TRACE(lists ? "lists" : "templates");
        const QString path = lists ? u"/lists/"_s : u"/templates/"_s;
        // A fresh controller for each kind keeps the first round's rows and errors out of the
        // second.
        AddEditCampaignController &ctrl = AddEditCampaignController::replaceRegistered();
        ctrl.campaignType.set(u"whatsapp"_s);
        backend.answer("GET", path, Answer::detail(500, u"Lists are resting"_s));
        // The load fails before the drawer exists, so the drawer has to build its failure panel
        // from what the controller remembers and cannot rely on seeing the failure happen.
        runTask(lists ? ctrl.fetchLists() : ctrl.fetchTemplates());
        CampaignChoiceDrawer drawer(kind, ctrl);
        auto *failure = drawer.findChild<DtLoadErrorPanel *>(u"choiceFailure"_s);
        ASSERT_TRUE(failure);
        EXPECT_EQ(failure->title(), lists ? u"Could not load contact lists"_s : u"Could not load templates"_s);
        EXPECT_EQ(failure->reason(), u"Lists are resting"_s);
        // The empty message must be absent: after a failed load nobody knows whether there are any
        // lists, so "none available" would be a false statement.
        EXPECT_FALSE(drawer.findChild<QLabel *>(u"choiceEmpty"_s));

        // The second answer succeeds with no rows. The failure panel then has to give way to the
        // empty message, which tells a failed load from an empty one.
        backend.answer("GET", path, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
        failure->retryButton()->click();
        // A click returns no task to run, so the test polls: first until the controller has
        // stopped loading, then until the drawer has redrawn itself.
        ASSERT_TRUE(waitUntil([&] { return !(lists ? ctrl.isListsLoading() : ctrl.isTemplatesLoading()); }));
        ASSERT_TRUE(waitUntil([&] { return drawer.findChild<QLabel *>(u"choiceEmpty"_s) != nullptr; }));
        EXPECT_FALSE(drawer.findChild<DtLoadErrorPanel *>(u"choiceFailure"_s));
    }
}

// Two set-up pages overlap, each constructed with a campaign type and so registering a controller
// of its own. The later registration replaces the earlier one, and the older page must neither use
// its lost controller nor remove the newer one when it closes.
TEST_F(CampaignSetupPageTest, ASetupClosingLeavesALaterSetupsController)
{
    auto older = std::make_unique<CampaignSetupScreenDesktop>(u"email"_s);
    auto newer = std::make_unique<CampaignSetupScreenDesktop>(u"whatsapp"_s);
    auto &locator = platform::Locator::instance();
    // The address is kept so that later checks can tell this very controller from another one of
    // the same type.
    AddEditCampaignController *newerController = &newer->controller();
    EXPECT_EQ(locator.tryFind<AddEditCampaignController>(), newerController);
    // The replaced controller goes; the older page then reads nothing of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Step 1 reads "locked" because the older page has no controller left; a new page with a live
    // controller reads "active", as the newer one does below.
    EXPECT_EQ(older->cardState(1), u"locked"_s);
    EXPECT_FALSE(older->canSubmit());
    // Opening a step without a controller must simply come to an end, or runTask would not return.
    runTask(older->openStep(1));
    // Closing the older page is the critical moment: removing whatever is registered, without
    // comparing it to its own, would take the newer page's controller away.
    older.reset();
    EXPECT_EQ(locator.tryFind<AddEditCampaignController>(), newerController);
    EXPECT_EQ(newer->cardState(1), u"active"_s);
    // The newer page does own the registered controller, so closing it leaves the locator empty.
    newer.reset();
    EXPECT_EQ(locator.tryFind<AddEditCampaignController>(), nullptr);
}

TEST_F(CampaignSetupPageTest, CardsAndPickersReadWholeAtTheDesktopSize)
{
    window->resize(1280, 720);
    CampaignSetupScreenDesktop *page = openSetup();
    // Widths are read only after the animations have ended, since a label measured halfway could
    // look cut.
    settleAnimations();
    // Steps count from 1 and the found labels from 0, hence step - 1. This relies on the page
    // creating its cards in step order.
    for (int step = 1; step <= 4; ++step)
        EXPECT_FALSE(qobject_cast<ElidedLabel *>(page->findChildren<QLabel *>(u"stepSubtitle"_s).at(step - 1))
                         ->isCut())
            << page->cardTexts(step).last().toStdString();
    EXPECT_EQ(cutLabels(*window), QStringList());

    AddEditCampaignController &ctrl = page->controller();
    // Twelve times "Spring launch" with spaces between makes 167 characters, far too long for a
    // card or a picker row.
    const QString longName = QStringList(12, u"Spring launch"_s).join(u' ');
    const QDateTime start(QDate(2025, 3, 5), QTime(0, 0), QTimeZone("Asia/Kolkata"));
    ctrl.saveBasicDetails(longName, QString(), start, start.addDays(1));
    ASSERT_TRUE(waitUntil([&] { return ctrl.contactLists.size() == 2; }));
    settleAnimations();
    // The first subtitle belongs to step 1, whose summary starts with the campaign name once the
    // basics are saved.
    auto *summary = qobject_cast<ElidedLabel *>(page->findChildren<QLabel *>(u"stepSubtitle"_s).first());
    EXPECT_TRUE(summary->isCut());
    EXPECT_TRUE(summary->shownText().endsWith(u"…"_s));
    EXPECT_EQ(summary->toolTip(), summary->text());
    // A label shortened with "…" does not count as cut for cutLabels: the summary above is
    // shortened, and the result is still expected to be empty.
    EXPECT_EQ(cutLabels(*window), QStringList());
    shot(u"setup_long_name"_s);

    // The rows are copied, changed and put back with assignAll, so the drawer built next sees the
    // long name without another backend answer.
    QList<ContactList> named = ctrl.contactLists();
    named[0].listName = longName;
    ctrl.contactLists.assignAll(named);
    auto *lists = new CampaignChoiceDrawer(CampaignChoiceDrawer::Kind::Recipients, ctrl);
    // The task of the open drawer is held while the drawer is examined and is run to its end only
    // after closeFilterDrawer. Running it here would wait for a drawer that nothing has closed
    // yet.
    auto showing = showFilterDrawer(lists, page, 460);
    settleAnimations();
    // rowTexts gives the full name even though the row shows a shortened one, so the shortening
    // touches only what is drawn.
    EXPECT_EQ(lists->rowTexts().first(), longName);
    EXPECT_EQ(cutLabels(*lists), QStringList());
    // A long name must not push the row wider than the 460 given to the drawer.
    EXPECT_LE(lists->findChild<QWidget *>(u"choiceRow"_s)->width(), 460);
    shot(u"setup_recipients_drawer"_s);
    closeFilterDrawer(lists);
    runTask(std::move(showing));

    // A template's long body shows in two lines, the second ending in "…".
    Template longBody;
    longBody.id = 7;
    longBody.templateName = u"Launch note"_s;
    longBody.templateBody = QStringList(40, u"Hello {{name}}"_s).join(u' ');
    ctrl.templates.assignAll({longBody});
    auto *templates = new CampaignChoiceDrawer(CampaignChoiceDrawer::Kind::Template, ctrl);
    auto choosing = showFilterDrawer(templates, page, 460);
    settleAnimations();
    auto *detail = templates->findChild<StyledText *>(u"choiceDetail"_s);
    ASSERT_TRUE(detail);
    // The lines are asked for at the label's real width, so they are the ones on screen. Their
    // number is asserted before the last one is read.
    const QStringList lines = detail->displayedLines(detail->width());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.last().endsWith(u"…"_s));
    shot(u"setup_template_drawer"_s);
    closeFilterDrawer(templates);
    runTask(std::move(choosing));

    // The other steps' drawers read whole too.
    const std::pair<QWidget *, QString> drawers[] = {{new CampaignBasicDetailsDrawer(ctrl), u"setup_basic_drawer"_s},
                                                      {new CampaignFrequencyDrawer(ctrl), u"setup_frequency_drawer"_s}};
    // Each drawer is opened, measured and closed before the next one is shown, so the checks and
    // the picture concern one drawer at a time.
    for (const auto &[drawer, name] : drawers) {
        auto opened = showFilterDrawer(drawer, page, 460);
        settleAnimations();
        EXPECT_EQ(cutLabels(*drawer), QStringList()) << name.toStdString();
        shot(name);
        closeFilterDrawer(drawer);
        runTask(std::move(opened));
    }
}

// Fills the steps straight on the controller, since the drawers are covered elsewhere, and submits
// twice: once refused, once accepted.
TEST_F(CampaignSetupPageTest, FailedSubmitKeepsThePageAndSuccessClosesIt)
{
    CampaignSetupScreenDesktop *page = openSetup();
    AddEditCampaignController &ctrl = page->controller();
    const QDateTime start(QDate(2025, 3, 5), QTime(0, 0), QTimeZone("Asia/Kolkata"));
    ctrl.saveBasicDetails(u"Spring"_s, u"Launch"_s, start, start.addDays(1));
    ASSERT_TRUE(waitUntil([&] { return ctrl.contactLists.size() == 2; }));
    // Index 1 is "Newsletter" with id 5. Here the whole list is handed over, unlike the drawer's
    // pick, which takes an id.
    ctrl.saveRecipients(ctrl.contactLists[1]);
    ASSERT_TRUE(waitUntil([&] { return ctrl.templates.size() == 1; }));
    ctrl.saveTemplate(ctrl.templates[0]);
    ctrl.saveFrequency(u"SECONDS"_s, 1, 2);

    // The refusal carries its reason in "message", and that text must reach the toast unchanged.
    backend.answer("POST", u"/campaigns/"_s, Answer::json(QJsonObject{{u"message"_s, u"Template not approved"_s}}, 400));
    runTask(page->submit());
    EXPECT_EQ(toastTexts().last(), u"Template not approved"_s);
    // The page has to stay on top of the stack with its entries, and Submit has to be enabled
    // again, so that the user can try once more without filling in the steps anew.
    EXPECT_EQ(nav->stackPages().last(), page);
    EXPECT_TRUE(page->submitButton()->isEnabled());

    backend.answer("POST", u"/campaigns/"_s, Answer::json(QJsonObject{{u"id"_s, 40}}, 201));
    QPointer<CampaignSetupScreenDesktop> alive(page);
    runTask(page->submit());
    EXPECT_EQ(toastTexts().last(), u"Campaign created successfully"_s);
    // Success takes the set-up page off the stack, from two pages to one, and the add page that
    // openSetup pushed first is what remains. The size is asserted before first() is read.
    ASSERT_EQ(nav->stackPages().size(), 1);
    EXPECT_NE(qobject_cast<AddCampaignScreenDesktop *>(nav->stackPages().first()), nullptr);
}

// Covers the page built around a controller that already exists, unlike the pages that are given a
// campaign type and register their own.
TEST_F(CampaignSetupPageTest, TheRouteFormEditsALoadedCampaign)
{
    // The record has no list_id and spells the list "newsletter", while the backend's list is
    // "Newsletter". The match must ignore case to find id 5.
    backend.answer("GET", u"/campaigns/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12}, {u"campaign_name"_s, u"Autumn"_s},
                                            {u"campaign_type"_s, u"BULK_WHATSAPP"_s}, {u"list_name"_s, u"newsletter"_s},
                                            {u"start_datetime"_s, u"2025-03-05T10:00:00.000+0530"_s},
                                            {u"last_executed_at"_s, u"2025-03-09T10:00:00.000+0530"_s},
                                            {u"message_template_info"_s, QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"Hello"_s}}}}));
    auto &ctrl = AddEditCampaignController::replaceRegistered();
    // The id has to be set before the load, because it decides which campaign is requested and
    // later makes submit send a PUT to that campaign instead of a POST.
    ctrl.editingCampaignId = 12;
    auto *page = new CampaignSetupScreenDesktop(ctrl);
    window->layout()->addWidget(page);
    runTask(ctrl._loadCampaignForEdit());
    // All four steps count as done after the load, although the record holds no frequency fields,
    // so an existing campaign can be submitted without opening a drawer.
    EXPECT_EQ((QStringList{page->cardState(1), page->cardState(2), page->cardState(3), page->cardState(4)}),
              (QStringList{u"done"_s, u"done"_s, u"done"_s, u"done"_s}));
    // The name in its proper spelling and the 12 contacts come from the matched list; the campaign
    // record has neither.
    EXPECT_EQ(page->cardTexts(2).last(), u"Newsletter • 12 contacts"_s);
    EXPECT_TRUE(page->submitButton()->isEnabled());
    backend.answer("PUT", u"/campaigns/12/"_s, Answer::json(QJsonObject{{u"id"_s, 12}}));
    runTask(page->submit());
    EXPECT_EQ(toastTexts().last(), u"Campaign updated successfully"_s);
    // The update sends the id of the list found by name, 5, even though the loaded record never
    // contained one.
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"list_id"_s).toInt(), 5);
}

// The campaign's list is the one its stored id names; by name only when
// exactly one list has that name, so a twin never takes the campaign.
TEST_F(CampaignSetupPageTest, TheCampaignsListIsFoundByIdAndByAnUnambiguousName)
{
    // Ids 6 and 7 share the name "Twins", which makes a lookup by that name ambiguous.
    QJsonArray lists{QJsonObject{{u"id"_s, 4}, {u"list_name"_s, u"Trade fair"_s}, {u"record_count"_s, 1}},
                     QJsonObject{{u"id"_s, 5}, {u"list_name"_s, u"Newsletter"_s}, {u"record_count"_s, 12}},
                     QJsonObject{{u"id"_s, 6}, {u"list_name"_s, u"Twins"_s}, {u"record_count"_s, 2}},
                     QJsonObject{{u"id"_s, 7}, {u"list_name"_s, u"Twins"_s}, {u"record_count"_s, 3}}};
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 4}, {u"results"_s, lists}}));
    // One campaign record and the list it should lead to. A null listId means the record has no
    // such key, and an empty picked means no list may be chosen.
    struct Case
    {
        QJsonValue listId;
        QString listName;
        std::optional<qint64> picked;
    };
    // With id 7, "Twins" is settled by the id. Without an id, "newsletter" fits one list and gives
    // 5, but "Twins" fits both 6 and 7, so nothing is picked.
    const Case cases[] = {{7, u"Twins"_s, 7},
                          {4, u"Newsletter"_s, 4}, // the id wins over a name the record still carries
                          {QJsonValue(), u"newsletter"_s, 5},
                          {QJsonValue(), u"Twins"_s, std::nullopt}};
    for (const Case &c : cases) {
        QJsonObject record{{u"id"_s, 12}, {u"campaign_name"_s, u"Autumn"_s}, {u"campaign_type"_s, u"BULK_WHATSAPP"_s},
                           {u"list_name"_s, c.listName}};
        // The key is left out altogether when there is no id, so the controller meets a record
        // without list_id and not one with a null in it.
        if (!c.listId.isNull())
            record.insert(u"list_id"_s, c.listId);
        backend.answer("GET", u"/campaigns/12/"_s, Answer::json(record));
        // A new controller for each case, so a list picked in one case cannot pass for the result
        // of the next.
        auto &ctrl = AddEditCampaignController::replaceRegistered();
        ctrl.editingCampaignId = 12;
        runTask(ctrl._loadCampaignForEdit());
        const std::optional<qint64> picked = ctrl.selectedList() ? std::optional<qint64>(ctrl.selectedList()->id) : std::nullopt;
        EXPECT_EQ(picked, c.picked) << c.listName.toStdString();
        // With no list picked, the recipients step stays open and the user has to choose, which is
        // better than sending to the wrong twin.
        EXPECT_EQ(ctrl.isRecipientsDone(), c.picked.has_value()) << c.listName.toStdString();
    }
}

} // namespace

// The list and template drawers keep the rows read where they are across a
// load that brings one more.
TEST_F(CampaignSetupPageTest, TheChoiceDrawersKeepTheirPlaceAcrossALoad)
{
    AddEditCampaignController &ctrl = AddEditCampaignController::replaceRegistered();
    ctrl.campaignType.set(u"whatsapp"_s);
    // Sets the answers for both kinds at once with the given number of rows; the next fetch picks
    // them up.
    const auto answer = [&](int count) { answerListsAndTemplates(count, u"WHATSAPP"_s); };
    for (const auto kind : {CampaignChoiceDrawer::Kind::Recipients, CampaignChoiceDrawer::Kind::Template}) {
        const bool lists = kind == CampaignChoiceDrawer::Kind::Recipients;
        SCOPED_TRACE(lists ? "lists" : "templates");
        answer(12);
        runTask(lists ? ctrl.fetchLists() : ctrl.fetchTemplates());
        CampaignChoiceDrawer drawer(kind, ctrl);
        // The drawer gets a fixed size and is really shown, because a reading position exists only
        // once the rows are laid out.
        drawer.resize(460, 420);
        drawer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
        // The pick is made before the second load, so that canSave at the end proves it outlived
        // the change of rows.
        drawer.pick(3);
        // The longer answer must be in place before keepsPlace runs, since the reload it calls
        // does the fetch: 12 rows become 13.
        answer(13);
        EXPECT_TRUE(keepsPlace({.page = &drawer, .reload = [&] { runTask(lists ? ctrl.fetchLists() : ctrl.fetchTemplates()); }}));
        // Thirteen rows prove that the reload reached the drawer; without this, a drawer that
        // never changed would keep its place too.
        EXPECT_EQ(drawer.rowTexts().size(), 13);
        EXPECT_TRUE(drawer.canSave()) << "the pick stays";
    }
}

// A name being typed in the Basic Details drawer keeps its caret, and the
// drawer where it is read at its foot, as picked days show in their fields.
TEST_F(CampaignSetupPageTest, TheBasicDetailsDrawerKeepsTheTypingAcrossPickedDays)
{
    AddEditCampaignController &ctrl = AddEditCampaignController::replaceRegistered();
    ctrl.campaignType.set(u"whatsapp"_s);
    CampaignBasicDetailsDrawer drawer(ctrl);
    // The drawer is kept low, at 300, and shown, so that there is a position to lose when the date
    // fields change.
    drawer.resize(460, 300);
    drawer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drawer));
    // The reload here fetches nothing: setDates changes the drawer's own fields while "Spring" is
    // being typed in the name field. Text, caret and position must all come through that change.
    EXPECT_TRUE(keepsPlace({.page = &drawer, .field = drawer.nameField(), .typed = u"Spring"_s,
                            .reload = [&] { drawer.setDates(QDate(2025, 3, 5), QDate(2025, 3, 9)); }, .at = 1}));
}
