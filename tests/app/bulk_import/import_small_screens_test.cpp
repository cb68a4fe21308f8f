// The small-screen import pages offscreen against the loopback backend: the
// landing and the saved sheet list, the wizard from a picked file to the
// multipart upload, the sheet tab picker, the preview table's rules and the
// outreach CSV import page.

#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/app/bulk_import/bulk_import_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/lists/table/dt_load_error.h"
#include "app/bulk_import/bulk_import_feature.h"
#include "app/bulk_import/outreach_csv_import_model.h"
#include "app/bulk_import/ui/mobile/import_csv_screen.h"
#include "app/bulk_import/ui/mobile/import_landing_screens.h"
#include "app/bulk_import/ui/mobile/import_mobile_widgets.h"
#include "app/bulk_import/ui/mobile/import_wizard_screen.h"
#include "app/bulk_import/ui/mobile/import_wizard_steps.h"
#include "app/contacts/add_contact_list_controller.h"
#include "app/deals/deals_controller.h"
#include "app/net/app_network.h"
#include "app/core/app_pages.h"
#include "app/home/shell/shell_pages.h"
#include "app/core/route_bindings.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "platform/csv/csv_reader.h"
#include "platform/overlay/overlay_host.h"
#include "platform/plugins/file_picking_plugin.h"
#include "tests/platform/xlsx/xlsx_fixture.h"
#include "tests/support/shown_text.h"
#include "tests/support/test_clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPropertyAnimation>
#include <QDir>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Takes the place of the system file dialog. A pick hands back whatever `next` holds at that
// moment, so a test fills `next` before it presses an upload area. The list is not emptied by a
// pick, so a later press gives the same file again unless the test sets another.
class SmallImportPicker final : public platform::FilePickingPlugin
{
public:
    QList<platform::PickedFile> next;
    int picks = 0;
    QCoro::Task<QList<platform::PickedFile>> pickFiles(platform::PickFilesOptions) override
    {
        ++picks;
        co_return next;
    }
    // An empty optional is the answer to each save request, so a page that tries to save gets no
    // path.
    QCoro::Task<std::optional<QString>> saveFile(platform::SaveFileOptions) override { co_return std::nullopt; }
};

// Returns the data of the first part of that name. A part that was not sent gives the text
// "<missing>" instead of empty bytes, so a comparison can tell an absent part from an empty one.
QByteArray smallPart(const loopback::RecordedRequest &request, const QString &name)
{
    for (const auto &part : request.parts)
        if (part.name == name)
            return part.data;
    return "<missing>";
}

// Adds a phone-sized window to the base fixture, with a page stack and a router of its own. Pages
// open inside that stack, while sheets, dialogs and toasts are looked up from the window. A test
// opens a route, presses the real widgets and then checks the page, the shared controller and the
// requests the loopback backend recorded.
class ImportSmallScreensTest : public BulkImportTest
{
protected:
    // The base runs first because the plugin registry used here is not set up in this method. The
    // event filter goes in before a page exists, so that no toast can show unnoted.
    void SetUp() override
    {
        BulkImportTest::SetUp();
        qApp->installEventFilter(&m_toastNotes);
        // The registry and the test hold the same object, so a file put in `picker->next` after
        // this point is what the page receives.
        registry.registerPlugin<platform::FilePickingPlugin>(picker);
        window = std::make_unique<QWidget>();
        window->resize(420, 820);
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        stack = new QStackedWidget;
        layout->addWidget(stack);
        // The overlay host and the toasts are both bound to this window. The helpers below find
        // sheets and dialogs among its children, so an overlay placed in another window would go
        // unseen.
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        // The page registries are static and shared by the tests in the process. They are emptied
        // before the feature registers itself, and the route list is read only after that, since a
        // page registered later would be missing from the router built from this list.
        AppPages::clearPages();
        ShellPages::clear();
        registerBulkImportFeature();
        QList<platform::RouteDefinition> routes = AppPages::routeDefinitions();
        // A plain page under the imports. A page that closes itself lands here, which is how the
        // tests tell that it closed.
        routes.append({u"/home"_s, {}, [](const QVariantMap &) { return new QLabel(u"home"_s); }});
        appRouter = std::make_unique<platform::Router>(routes, stack);
        // With no transition time, a page change needs no waiting out before the next page can be
        // pressed.
        appRouter->setTransitionDuration(0);
        platform::Router::setInstance(appRouter.get());
        // Gives the stack a bottom route, so that closing an import page has somewhere to return
        // to.
        appRouter->offAllNamed(u"/home"_s);
        window->show();
        // Visibility checks, layouts and pictures depend on a window that is really showing, so a
        // test does not start before this one is.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Undoes SetUp from the users of an object down to the object itself: the located controllers
    // go first, then the router, then the window that owns the stack the router works on.
    void TearDown() override
    {
        qApp->removeEventFilter(&m_toastNotes);
        // The hook outlives a test, and the functions the tests put in it capture their local
        // variables by reference. Left in place, it would reach into a finished test.
        OutreachImportHook::current().importContacts = {};
        platform::Locator::instance().reset();
        // Runs the event loop briefly after the reset, so that queued work and deferred deletions
        // are dealt with while the router and the window still exist.
        QTest::qWait(5);
        // The base fixture's router becomes the current one before this fixture's is destroyed, so
        // the global instance does not point at a deleted router.
        platform::Router::setInstance(router.get());
        appRouter.reset();
        window.reset();
        AppPages::clearPages();
        ShellPages::clear();
        DependencyCatalog::remove(u"BulkImportController"_s);
        DependencyCatalog::remove(u"PelmoraV2CsvImportController"_s);
        DesktopToasts::setMainWindow(nullptr);
        BulkImportTest::TearDown();
    }

    // Pushes a route and waits for its page. The result is null when no page of type T comes up,
    // so callers assert on it before using it.
    template <typename T>
    T *open(const QString &route, const QVariantMap &args = {})
    {
        EXPECT_TRUE(appRouter->toNamed(route, args));
        return top<T>();
    }

    // Polls until the stack's current widget is a T, then returns it. It uses EXPECT because
    // googletest's ASSERT macros return without a value and do not compile in a function that
    // returns one; a timeout therefore fails the test but still gives the caller a null pointer.
    template <typename T>
    T *top()
    {
        T *page = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            page = qobject_cast<T *>(stack->currentWidget());
            return page != nullptr;
        })) << "no " << T::staticMetaObject.className() << " on top";
        return page;
    }

    // Gives the controller the Locator holds, once its loads of users and of saved sheet
    // configurations have both ended. Without that wait a late answer could change the lists while
    // a test is already acting on them.
    BulkImportController &routeController()
    {
        auto &c = platform::Locator::instance().find<BulkImportController>();
        EXPECT_TRUE(waitUntil([&] { return !c.isLoadingUsers() && !c.isLoadingConfigs(); }));
        return c;
    }

    // Animations and pending clock work are finished first, so the picture shows the end state and
    // not a moment that depends on the machine's speed.
    void shoot(const QString &name)
    {
        settleAnimations();
        TestClock::flush();
        saveShot(*window, u"f22s"_s, name);
    }

    // Each card's message, and its title and message as "Title: message".
    // Every toast shown since the last check, noted as it shows: a toast
    // lives two seconds of real time, which a loaded machine may pass before
    // the test looks at the window.
    struct ToastNotes : QObject {
        QStringList seen;
        // Installed on the application, so it sees the events of the widgets before they do. A
        // card titled "Error" with the message "x" is noted twice, as "x" and as "Error: x", so a
        // test may ask for either form. Returning false lets the event go on to its widget.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                if (const auto *card = dynamic_cast<const ToastCard *>(watched))
                    seen << card->message() << card->title() + u": "_s + card->message();
            return false;
        }
    };

    // Whether a toast with `text` (its message, or "title: message") has
    // shown; the note it matched is used up.
    bool toastShown(const QString &text)
    {
        const bool shown = waitUntil([&] { return m_toastNotes.seen.contains(text); });
        // Only the form that was asked for is removed, so asking for the same text again needs
        // another toast. The other form of the same card stays in the list. After a timeout there
        // is nothing to remove.
        m_toastNotes.seen.removeOne(text);
        return shown;
    }

    // Waits for a pick list in the window and returns the last one found, or null after a timeout.
    // Animations are settled first, so that its rows stand where a click will land.
    PickListSheet *sheet()
    {
        settleAnimations();
        PickListSheet *found = nullptr;
        EXPECT_TRUE(waitUntil([&] {
            const auto sheets = window->findChildren<PickListSheet *>();
            found = sheets.isEmpty() ? nullptr : sheets.last();
            return found != nullptr;
        }));
        return found;
    }

    // Picks a row by its shown text, so a test does not depend on the row order; a label that is
    // not in the list fails here with its name. The wait at the end matters when two picks follow
    // each other: the next call must not find the sheet that is still closing. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void pickLabel(const QString &label)
    {
        PickListSheet *open = sheet();
        ASSERT_TRUE(open);
        const int index = int(open->shownLabels().indexOf(label));
        ASSERT_GE(index, 0) << label.toStdString();
        QTest::mouseClick(open->row(index), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] {
            settleAnimations();
            return window->findChildren<PickListSheet *>().isEmpty();
        }));
    }

    // Clicks the middle of the widget, given in the widget's own coordinates.
    static void press(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

    // Serves three users on one page; the null "next" says that no page follows. Order and ids
    // both matter to the wizard test: row 0 of the member sheet is Riya with id 7, and row 2 is
    // Lena with id 9.
    void answerUsers()
    {
        backend.answer("GET", u"/partners/get-all-partners/"_s,
                       Answer::json(QJsonObject{{"results", QJsonArray{QJsonObject{{"id", 7}, {"name", "Riya"}},
                                                                       QJsonObject{{"id", 8}, {"name", "Omar"}},
                                                                       QJsonObject{{"id", 9}, {"name", "Lena"}}}},
                                                {"next", QJsonValue()}}));
    }

    std::shared_ptr<SmallImportPicker> picker = std::make_shared<SmallImportPicker>();
    std::unique_ptr<QWidget> window;
    // Owned by the window through its layout, so this pointer is dead once `window` is reset.
    QStackedWidget *stack = nullptr;
    ToastNotes m_toastNotes;
    // Declared after `window`, so it is destroyed before it even when TearDown does not get to
    // reset them: members go in reverse order, and the router works on the window's stack.
    std::unique_ptr<platform::Router> appRouter;
};

// ---- Wizard --------------------------------------------------------------------------

TEST_F(ImportSmallScreensTest, WizardWalksAFileFromTheLandingToTheMultipartUpload)
{
    // The answers are set before the page is opened, because opening it starts the load of the
    // users.
    answerUsers();
    backend.answer("POST", u"/contacts/bulk_upload/"_s, Answer::json(QJsonObject(), 202));
    // The role decides the wizard's steps, so it is set before the wizard is built. An admin gets
    // four steps with Assign among them; the partner in a later test gets three.
    platform::Locator::instance().find<AccessController>().role.set(UserRole::admin);
    auto *landing = open<BulkImportContactScreen>(u"/bulk-import-contact"_s);
    ASSERT_TRUE(landing);
    shoot(u"landing"_s);
    auto &c = routeController();

    press(landing->cards().at(0));
    auto *wizard = top<ImportContactFromSourceScreen>();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->stepTitles(), (QStringList{"Upload", "Mapping", "Assign", "Review"}));
    // isVisibleTo asks whether the button would show if the wizard did, so the check is about the
    // button's own state and not the window's.
    EXPECT_FALSE(wizard->backButton()->isVisibleTo(wizard));
    EXPECT_EQ(wizard->nextButton()->title(), u"Next"_s);
    EXPECT_TRUE(test_support::findIcon(wizard, u"cloud_upload"_s)) << "the empty upload area's badge";
    shoot(u"wizard_upload_empty"_s);

    // Gate 1: no rows yet.
    press(wizard->nextButton());
    EXPECT_TRUE(toastShown(u"Please upload a file first"_s));
    EXPECT_EQ(wizard->currentStep(), 0);

    // The file comes as bytes with no path, so nothing is read from disk. Notes is blank for Ada
    // and filled for the others; it stays unmapped to the end, which lets the upload show that
    // such a column is left out.
    picker->next = {{.name = "people.csv", .path = {}, .size = 0,
                     .bytes = "First Name,Mobile,Notes\nAda,+44 1,\nGrace,+1 2,x\nLin,3,y\n"}};
    auto *upload = qobject_cast<ImportUpload *>(wizard->stepContent());
    ASSERT_TRUE(upload);
    press(upload->uploadArea());
    // Reading the file ends at some later time, and the step shows it only when it has been
    // brought up to date, so each round of the wait flushes before it looks for the table.
    ASSERT_TRUE(waitUntil([&] { upload->flush(); return upload->previewTable() != nullptr; }));
    EXPECT_EQ(upload->bannerText(),
              u"We've detected 3 columns in your file. In the next step, you'll map them to your CRM field."_s);
    EXPECT_EQ(upload->previewTable()->statusText(), u"Parsing complete"_s);
    // Counts data rows only: the file has four lines, and the first is the header.
    EXPECT_EQ(upload->previewTable()->countText(), u"Showing 3 of 3 rows"_s);
    EXPECT_TRUE(test_support::findIcon(upload->uploadArea(), u"circle_check"_s)) << "a picked file's badge";
    shoot(u"wizard_upload_parsed"_s);

    // Gate 2: the mapping needs a name; Next turns the banner on.
    press(wizard->nextButton());
    // Each step has a widget of its own, so the content is fetched again after a change of step.
    // The cast also proves which step is showing.
    auto *mapping = qobject_cast<ImportColumnMapping *>(wizard->stepContent());
    ASSERT_TRUE(mapping);
    ASSERT_EQ(mapping->cards().size(), 3);
    // A card samples the first two data rows, so Lin from the third does not appear. A blank value
    // is shown as a dash, as with Ada's Notes.
    EXPECT_EQ(mapping->cards().at(0)->sampleTexts(), (QStringList{"Ada", "Grace"}));
    EXPECT_EQ(mapping->cards().at(2)->sampleTexts(), (QStringList{"\u2014", "x"}));
    EXPECT_FALSE(mapping->showsNameBanner());
    press(wizard->nextButton());
    EXPECT_TRUE(toastShown(u"Action Required! Please map the First Name column to continue."_s));
    ASSERT_TRUE(waitUntil([&] { mapping->flush(); return mapping->showsNameBanner(); }));
    EXPECT_TRUE(test_support::findIcon(mapping, u"alert_triangle"_s)) << "the banner's warning icon";

    // A column other than the name is mapped first, so that progress stands at 1 of 3 while the
    // name is still missing.
    mapping->cards().at(1)->dropdown()->open();
    pickLabel(u"Mobile Phone"_s);
    mapping->flush();
    // Choosing the phone field is enough to give the column the country code 91 and its card a
    // country picker; the test picks no country itself.
    EXPECT_EQ(c.columnMapping().value(1).countryCode, std::optional<QString>(u"91"_s));
    ASSERT_TRUE(mapping->cards().at(1)->countryPicker());
    EXPECT_EQ(mapping->progress()->countText(), u"1/3"_s);
    mapping->cards().at(0)->dropdown()->open();
    pickLabel(u"First Name"_s);
    mapping->flush();
    EXPECT_FALSE(mapping->showsNameBanner());
    EXPECT_EQ(mapping->cards().at(0)->badgeText(), u"Mapped"_s);
    EXPECT_TRUE(test_support::findIcon(mapping->cards().at(0), u"check_mark"_s)) << "the Mapped pill's check";
    EXPECT_FALSE(test_support::findIcon(mapping->cards().at(2), u"check_mark"_s));
    EXPECT_EQ(mapping->cards().at(2)->badgeText(), u"Not Mapped"_s);
    shoot(u"wizard_mapping"_s);
    // A pill lower than twice its corner radius (10) is drawn square.
    for (ColumnMappingCard *card : mapping->cards())
        EXPECT_GE(card->badgePill()->height(), 20) << card->badgeText().toStdString();

    // Gate 3: auto-assignment on needs members.
    press(wizard->nextButton());
    auto *assign = qobject_cast<ImportLeadAssignment *>(wizard->stepContent());
    ASSERT_TRUE(assign);
    EXPECT_EQ(assign->memberBoxText(), u"Add members"_s);
    press(wizard->nextButton());
    EXPECT_TRUE(toastShown(u"Please select at least one team member to continue."_s));
    assign->openPicker();
    PickListSheet *members = sheet();
    ASSERT_TRUE(members);
    // The members are picked as Lena (9) and then Riya (7), against the order of the users list.
    // The chips and the review go by the list, while the upload below carries the ids in the order
    // of picking.
    QTest::mouseClick(members->row(2), Qt::LeftButton);
    QTest::mouseClick(members->row(0), Qt::LeftButton);
    QTest::mouseClick(members->doneButton(), Qt::LeftButton);
    // The picks reach the controller after Done. The step is flushed only then, or it would still
    // show an empty member box.
    ASSERT_TRUE(waitUntil([&] { return c.assigneeIds.size() == 2; }));
    assign->flush();
    // Chips follow the users list, not the order of picking.
    EXPECT_EQ(assign->chipTexts(), (QStringList{"Riya", "Lena"}));
    EXPECT_EQ(assign->memberBoxText(), u"Add more members"_s);
    EXPECT_TRUE(test_support::findIcon(assign, u"help_circle"_s)) << "the distribution note's help icon";
    // The method is a drop-down box holding its one choice, not a sheet.
    ASSERT_TRUE(assign->methodBox());
    EXPECT_EQ(assign->methodBox()->currentText(), u"Round Robin"_s);
    EXPECT_EQ(assign->methodBox()->count(), 1);
    EXPECT_EQ(assign->methodBox()->placeholderText(), u"Select method"_s);
    shoot(u"wizard_assign"_s);
    // Off hides the members but keeps them, fading them out over 200 ms; on
    // shows the same chips. The switch stays the one the user pressed.
    QCheckBox *flag = assign->autoAssignSwitch();
    press(flag);
    assign->flush();
    EXPECT_EQ(assign->autoAssignSwitch(), flag);
    // The picker counts as gone as soon as the switch is off, although its section is still on
    // screen while it fades.
    EXPECT_FALSE(assign->showsMemberPicker());
    QPropertyAnimation *fade = assign->sectionFade();
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    EXPECT_EQ(fade->duration(), 200);
    // The animation is moved by hand, so no real time has to pass: 100 of 200 ms is half way, and
    // setting 200 ends it, which is when the section is hidden.
    fade->setCurrentTime(100);
    EXPECT_TRUE(assign->section()->isVisibleTo(assign)) << "half way the section is still fading";
    fade->setCurrentTime(200);
    EXPECT_FALSE(assign->section()->isVisibleTo(assign));
    // Switching off does not empty the selection; this is what lets the same chips return below.
    EXPECT_EQ(c.assigneeIds.size(), 2);
    press(flag);
    assign->flush();
    EXPECT_TRUE(assign->section()->isVisibleTo(assign)) << "the section fades in from the start";
    ASSERT_EQ(fade->state(), QAbstractAnimation::Running);
    fade->setCurrentTime(200);
    EXPECT_TRUE(assign->showsMemberPicker());
    EXPECT_EQ(assign->chipTexts(), (QStringList{"Riya", "Lena"}));

    press(wizard->nextButton());
    auto *review = qobject_cast<ImportDataPreview *>(wizard->stepContent());
    ASSERT_TRUE(review);
    EXPECT_EQ(wizard->nextButton()->title(), u"Finish"_s);
    EXPECT_EQ(review->totalText(), u"Total Rows: 3"_s);
    // Three rows are dealt out in turn over two members: Ada to Riya, Grace to Lena, Lin to Riya
    // again. That gives Riya 2 and Lena 1, and puts Riya in the third row checked below.
    EXPECT_EQ(review->legendTexts(), (QStringList{"Riya (2)", "Lena (1)"}));
    ASSERT_TRUE(review->previewTable());
    // The assignee is placed right after the first column, and the unmapped Notes column is not in
    // the table.
    EXPECT_EQ(review->previewTable()->headerTexts(), (QStringList{"FIRST NAME", "ASSIGNED TO", "MOBILE PHONE"}));
    EXPECT_EQ(review->previewTable()->cellTexts().at(2), (QStringList{"Lin", "Riya", "3"}));
    shoot(u"wizard_review"_s);
    EXPECT_TRUE(test_support::findIcon(wizard->indicator(), u"check"_s)) << "a done marker's check mark";

    // The indicator goes back only: a done marker, not a later one.
    QTest::mouseClick(wizard->indicator(), Qt::LeftButton, {}, wizard->indicator()->markerCentre(1));
    EXPECT_EQ(wizard->currentStep(), 1);
    QTest::mouseClick(wizard->indicator(), Qt::LeftButton, {}, wizard->indicator()->markerCentre(3));
    EXPECT_EQ(wizard->currentStep(), 1);
    // Mapping and members were kept while going back, so both gates let these two presses through
    // and lead from step 1 to step 3.
    press(wizard->nextButton());
    press(wizard->nextButton());
    ASSERT_EQ(wizard->currentStep(), 3);

    press(wizard->nextButton());
    EXPECT_TRUE(toastShown(u"Contacts imported successfully!"_s));
    // Read after the success toast, when the upload has been answered. Exactly one request shows
    // that the presses of Next before Finish sent nothing.
    const auto requests = backend.requestsTo("POST", u"/contacts/bulk_upload/"_s);
    ASSERT_EQ(requests.size(), 1);
    // Compared byte for byte, so the order of the keys counts as well. The assignees stand in the
    // order of picking, 9 before 7, not in the order of the chips.
    EXPECT_EQ(smallPart(requests.at(0), u"assignment_config"_s),
              QByteArray(R"({"enabled":true,"method":"ROUND_ROBIN","assignees":[9,7]})"));
    // The file is written anew from the parsed rows and is not the picked bytes. Notes is gone,
    // the header keeps the file's own names and not the CRM fields, lines are parted by CR LF, and
    // none follows the last row.
    EXPECT_EQ(smallPart(requests.at(0), u"file"_s), QByteArray("First Name,Mobile\r\nAda,+44 1\r\nGrace,+1 2\r\nLin,3"));
    // Closed and reset: the next import starts empty.
    EXPECT_TRUE(waitUntil([&] { return appRouter->currentRoute() == u"/bulk-import-contact"_s; }));
    EXPECT_TRUE(c.parsedRows.isEmpty());
    EXPECT_TRUE(c.assigneeIds.isEmpty());
}

// A member's name holding a place mark ("%2") or an "&" stays whole in the
// review's legend, beside its count.
// A choice on a long file's mapping step changes its own card where it
// stands: the other cards stay the same widgets and the reader's place holds.
TEST_F(ImportSmallScreensTest, MappingStepsKeepTheReadersPlaceThroughAChoice)
{
    // Fourteen cards are more than the 820 pixel window can show, so the page has to scroll.
    // Without a scroll range there would be no place to lose.
    QStringList header;
    QStringList sample;
    for (int i = 0; i < 14; ++i) {
        header << u"Column %1"_s.arg(i);
        sample << u"value %1"_s.arg(i);
    }
    // The same header and row as CSV text. The outreach page reads it through the picker, while
    // the wizard is handed the parsed rows directly.
    const QByteArray bytes = (header.join(u',') + u'\n' + sample.join(u',') + u'\n').toUtf8();

    // Puts the wizard's mapping step and the outreach page behind the same set of functions, so
    // that one loop below checks both. `banner` tells whether the notice about the missing name
    // shows, and `nameLabel` is the choice that makes it go away.
    struct Host {
        QString what;
        QString nameLabel;
        std::function<QList<ColumnMappingCard *>()> open; // shows the mapping step
        std::function<QList<ColumnMappingCard *>()> cards;
        std::function<void(int, const QString &)> choose;
        std::function<void()> flush;
        std::function<bool()> banner;
        QString lastLabel; // a field no column holds yet
    };
    // These two are declared outside the hosts because the functions capture them by reference. A
    // host's `open` fills its pointer, so it has to run before that host's other functions.
    ImportColumnMapping *step = nullptr;
    ImportCsvScreen *csv = nullptr;
    const QList<Host> hosts{
        {u"wizard"_s, u"First Name"_s,
         [&] {
             auto *landing = open<BulkImportContactScreen>(u"/bulk-import-contact"_s);
             press(landing->cards().at(0));
             auto *wizard = top<ImportContactFromSourceScreen>();
             auto &c = routeController();
             giveFile(c, {header, sample});
             press(wizard->nextButton());
             step = qobject_cast<ImportColumnMapping *>(wizard->stepContent());
             // Turns the name banner on without pressing Next. The loop expects the banner to be
             // there when the step opens.
             c.triggerMappingValidation();
             step->flush();
             return step->cards();
         },
         [&] { return step->cards(); },
         [&](int column, const QString &label) { routeController().setColumnAttribute(column, label); },
         [&] { step->flush(); }, [&] { return step->showsNameBanner(); }, u"Last Name"_s},
        {u"outreach CSV"_s, u"Name"_s,
         [&] {
             csv = open<ImportCsvScreen>(u"/import-csv"_s);
             picker->next = {{.name = "wide.csv", .path = {}, .size = 0, .bytes = bytes}};
             press(csv->uploadArea());
             EXPECT_TRUE(waitUntil([&] { csv->flush(); return csv->previewTable() != nullptr; }));
             press(csv->mainButton());
             csv->flush();
             press(csv->mainButton()); // no name yet: the notice shows
             csv->flush();
             return csv->cards();
         },
         [&] { return csv->cards(); },
         [&](int column, const QString &label) { ImportCsvScreen::model().setColumnAttribute(column, label); },
         [&] { csv->flush(); }, [&] { return csv->showsNameBox(); }, u"Company"_s},
    };
    for (const Host &host : hosts) {
        SCOPED_TRACE(host.what.toStdString());
        const QList<ColumnMappingCard *> cards = host.open();
        ASSERT_EQ(cards.size(), 14);
        EXPECT_TRUE(host.banner());
        QScrollArea *area = nullptr;
        // Looks for the visible scroll area whose content holds card 8, as the window may contain
        // others, such as those of a page opened earlier. If areas are nested, the last one found
        // is used.
        for (QScrollArea *candidate : window->findChildren<QScrollArea *>())
            if (candidate->widget() && candidate->widget()->isAncestorOf(cards.at(8)) && candidate->isVisible())
                area = candidate;
        ASSERT_TRUE(area);
        QScrollBar *bar = area->verticalScrollBar();
        ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; }));
        // Half way down, so that a jump to the top and a jump to the end both show as a changed
        // value.
        bar->setValue(bar->maximum() / 2);
        const int place = bar->value();
        // A QPointer turns null when its card is deleted. A raw pointer could not tell a kept card
        // from a new one built at the same address.
        const QPointer<ColumnMappingCard> untouched(cards.at(7));

        host.choose(8, u"Email"_s);
        host.flush();
        // Lets the layout and queued updates run before the scroll value is read, since a jump
        // could come that late.
        QCoreApplication::processEvents();
        const QList<ColumnMappingCard *> after = host.cards();
        ASSERT_EQ(after.size(), 14);
        EXPECT_EQ(after.at(7), untouched.data()) << "an unchanged card is the same widget";
        EXPECT_EQ(after.at(8)->badgeText(), u"Mapped"_s);
        EXPECT_EQ(bar->value(), place) << "the reader's place";
        EXPECT_TRUE(host.banner()) << "still no name";

        // Mapping the name takes the banner away, so the page changes in more than one card here,
        // and the scroll value still has to hold.
        host.choose(0, host.nameLabel);
        host.flush();
        QCoreApplication::processEvents();
        EXPECT_FALSE(host.banner());
        EXPECT_EQ(bar->value(), place);
        EXPECT_TRUE(untouched);
        // Another column mapped keeps the place of every list on the page.
        EXPECT_TRUE(keepsPlace({.page = window.get(), .reload = [&] {
                                    host.choose(9, host.lastLabel);
                                    host.flush();
                                }}));
    }
}

TEST_F(ImportSmallScreensTest, TheReviewLegendShowsAMemberNameAsTyped)
{
    // Each odd piece can break a label in its own way. A "%2" is a place mark to QString::arg, so
    // filling in the name first and the count second could put the count inside the name. A QLabel
    // may read the tag as rich text, and a lone "&" can be taken for a shortcut mark.
    const QString name = u"Riya %2 <b>Mk</b> & R&D"_s;
    BulkImportController &c = controller();
    // The controller is filled directly, without the backend. With one member, both data rows fall
    // to that member, hence the "(2)" expected below; the first row given to giveFile is the
    // header.
    c.assignableUsers.assignAll({AssignableUser{QJsonValue(7), name, u"riya@example.com"_s}});
    c.assigneeIds.assignAll({7});
    c.isAutoAssignEnabled.set(true);
    giveFile(c, {{u"First Name"_s}, {u"Ada"_s}, {u"Lin"_s}});
    // The step reads the shared controller, so it can be built without a wizard, but only after
    // the state above is in place.
    ImportDataPreview review(ImportContactType::file);
    review.flush();
    EXPECT_EQ(review.legendTexts(), QStringList{name + u" (2)"_s});
    const QList<QLabel *> legend = test_support::labelsShowing(&review, name + u" (2)"_s);
    ASSERT_EQ(legend.size(), 1);
    EXPECT_TRUE(test_support::findIcon(legend.first()->parentWidget(), u"dot"_s)) << "the legend item's coloured dot";
}

// A failed read of the users stands where the members are picked, with
// Retry, instead of a member box over no (or some of the) users.
TEST_F(ImportSmallScreensTest, TheAssignStepShowsAFailedUsersLoadWithRetry)
{
    // Set before the controller is first asked for, so that its load of the users meets the error.
    backend.answer("GET", u"/partners/get-all-partners/"_s, Answer::detail(500, u"users down"_s));
    BulkImportController &c = controller();
    ASSERT_TRUE(c.usersFailure());
    auto *assign = new ImportLeadAssignment(ImportContactType::file);
    // The stack takes ownership of the step, so the test does not delete it.
    stack->addWidget(assign);
    stack->setCurrentWidget(assign);
    assign->flush();
    auto *failure = assign->findChild<DtSectionFailure *>();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->reason(), u"users down"_s);
    EXPECT_FALSE(assign->findChild<QPushButton *>(u"memberBox"_s)->isVisibleTo(assign));
    shoot(u"wizard_assign_users_failure"_s);

    // The users come as a bare array here, not under "results" as in answerUsers; the loader takes
    // both shapes. Retry reads this new answer.
    backend.answer("GET", u"/partners/get-all-partners/"_s, Answer::json(QJsonArray{QJsonObject{{"id", 7}, {"name", "Riya"}}}));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return c.assignableUsers.size() == 1; }));
    assign->flush();
    // A widget removed with deleteLater stays findable until its deferred delete runs, and
    // processEvents alone does not run it. Sending those events here makes the search below see
    // only what is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(assign->findChild<DtSectionFailure *>());
    EXPECT_EQ(assign->memberBoxText(), u"Add members"_s);
}

TEST_F(ImportSmallScreensTest, WizardStepsFollowTheRoleAndAFailedUploadKeepsTheReview)
{
    // The "message" of an error answer is the text the user is expected to see in the toast.
    backend.answer("POST", u"/contacts/bulk_upload/"_s, Answer::json(QJsonObject{{"message", "Quota reached"}}, 500));
    // Type 0 is the file import; the sheet test below opens the same route with type 1.
    auto *wizard = open<ImportContactFromSourceScreen>(u"/import-contact-from-source"_s, {{u"type"_s, 0}});
    ASSERT_TRUE(wizard);
    auto &c = routeController();
    // The fixture's user is a partner: no Assign step.
    EXPECT_EQ(wizard->stepTitles(), (QStringList{"Upload", "Mapping", "Review"}));
    giveFile(c, {{"First Name"}, {"Ada"}});
    c.setColumnAttribute(0, u"First Name"_s);
    press(wizard->nextButton());
    press(wizard->nextButton());
    ASSERT_EQ(wizard->currentStep(), 2);
    EXPECT_EQ(wizard->nextButton()->title(), u"Finish"_s);
    // Going back from the review is free, and Next then returns to it because the mapping still
    // stands.
    press(wizard->backButton());
    EXPECT_EQ(wizard->currentStep(), 1);
    press(wizard->nextButton());

    press(wizard->nextButton());
    EXPECT_TRUE(toastShown(u"Quota reached"_s));
    // After a failed upload the wizard stays open on the review with its rows, so Finish can be
    // pressed again. The two rows are the header and Ada.
    EXPECT_EQ(wizard->currentStep(), 2);
    EXPECT_EQ(appRouter->currentRoute(), u"/import-contact-from-source"_s);
    EXPECT_EQ(c.parsedRows.size(), 2);

    // Without a type the wizard says so and shows no steps.
    ImportContactFromSourceScreen broken({});
    EXPECT_FALSE(broken.indicator());
    EXPECT_FALSE(broken.nextButton());
    bool said = false;
    for (const QLabel *label : broken.findChildren<QLabel *>())
        said = said || label->text() == u"Error: No import type specified"_s;
    EXPECT_TRUE(said);
}

TEST_F(ImportSmallScreensTest, SheetUploadTakesTheNewestTabAndSubmitsItsRows)
{
    // Put in place before the sheet is opened, because the delay of West's answer is passed below
    // by stepping this clock instead of waiting.
    TestClock clock;
    backend.answer("GET", u"/google/sheets/*"_s,
                   Answer::json(QJsonObject{{"sheets", QJsonArray{QJsonObject{{"title", "East"}},
                                                                   QJsonObject{{"title", "West"}},
                                                                   QJsonObject{{"title", "North"}}}}}));
    backend.answer("GET", u"/google/sheet-data/s1/East/"_s,
                   Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name", "City"}, QJsonArray{"Ada", "Leeds"}}}}));
    // West answers late: by then North has been picked.
    backend.answer("GET", u"/google/sheet-data/s1/West/"_s,
                   Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name"}, QJsonArray{"Wes"}}}})
                       .withDelay(std::chrono::milliseconds(2000)));
    backend.answer("GET", u"/google/sheet-data/s1/North/"_s,
                   Answer::json(QJsonObject{{"values", QJsonArray{QJsonArray{"Name"}, QJsonArray{"Nia"}, QJsonArray{"Noor"}}}}));
    backend.answer("POST", u"/contacts/bulk_upload/"_s, Answer::json(QJsonObject(), 201));
    auto *wizard = open<ImportContactFromSourceScreen>(u"/import-contact-from-source"_s, {{u"type"_s, 1}});
    ASSERT_TRUE(wizard);
    auto &c = routeController();
    auto *upload = qobject_cast<ImportUpload *>(wizard->stepContent());
    ASSERT_TRUE(upload && upload->linkField());

    // The link is typed in two goes. It first ends at "/d/" with no id behind it, which gives the
    // error; the rest adds the id "s1", the one the sheet data paths above contain.
    QTest::keyClicks(upload->linkField()->editor(), u"https://docs.example/d/"_s);
    upload->flush();
    EXPECT_EQ(upload->linkField()->shownError(), u"Invalid Google Sheet URL \u2013 look for /d/ part"_s);
    QTest::keyClicks(upload->linkField()->editor(), u"s1/edit"_s);
    ASSERT_TRUE(waitUntil([&] { upload->flush(); return upload->previewTable() != nullptr; }));
    EXPECT_TRUE(upload->linkField()->shownError().isEmpty());
    // The first tab is loaded without being picked.
    EXPECT_EQ(upload->tabStateText(), u"East"_s);
    EXPECT_EQ(upload->bannerText(),
              u"We've detected 2 columns in your sheet. In the next step, you'll map them to your CRM field."_s);
    shoot(u"wizard_sheet"_s);

    upload->openTabPicker();
    pickLabel(u"West"_s);
    upload->openTabPicker();
    pickLabel(u"North"_s);
    // Three rows are North's header, Nia and Noor. East has two, so this size can only be North's.
    ASSERT_TRUE(waitUntil([&] { return c.parsedRows.size() == 3; }));
    // Counts the replies for West that the app's own network manager has finished. Without it, the
    // checks below could pass simply because the late answer had not arrived yet.
    int westAnswers = 0;
    QObject::connect(&appNetwork(), &QNetworkAccessManager::finished, window.get(), [&](QNetworkReply *reply) {
        westAnswers += reply->url().path().contains(u"/West/"_s) ? 1 : 0;
    });
    // West's request may reach the server after North's: its delay runs from there.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/google/sheet-data/s1/West/"_s) == 1; }));
    // Passes the 2000 ms delay with 500 ms to spare.
    clock.step(2500);
    ASSERT_TRUE(waitUntil([&] { return westAnswers == 1; }));
    TestClock::flush();
    upload->flush();
    // West's row would be "Wes". Still finding Nia after that answer has come in shows that a
    // reply for a tab no longer chosen is dropped.
    EXPECT_EQ(c.parsedRows.at(1), QStringList{u"Nia"_s});
    EXPECT_EQ(upload->tabStateText(), u"North"_s);

    c.setColumnAttribute(0, u"First Name"_s);
    ASSERT_TRUE(runTask(c.submitImport(ImportContactType::sheet)));
    // value(0) gives an empty request if nothing was sent, so the checks below then fail on
    // "<missing>" instead of reading past the end of the list.
    const auto request = backend.requestsTo("POST", u"/contacts/bulk_upload/"_s).value(0);
    EXPECT_EQ(smallPart(request, u"sheet_tab_name"_s), QByteArray("North"));
    // Both rows come from North, so the tab name and the rows that are sent belong together.
    EXPECT_EQ(smallPart(request, u"file"_s), QByteArray("Name\r\nNia\r\nNoor"));
}

// ---- Product tags ------------------------------------------------------------------------

TEST_F(ImportSmallScreensTest, TagSearchOffersCreateOnlyForANewNameAndAddsEachTagOnce)
{
    // The create call answers with the list of tags it made. Pressing the create row below sends
    // this request, and the tag's name then joins the selection.
    backend.answer("POST", u"/tags/bulk-create/"_s,
                   Answer::json(QJsonArray{QJsonObject{{"id", 4}, {"tag_name", "Partner"}}}, 201));
    const QList<QJsonObject> catalogue{QJsonObject{{"id", 1}, {"tag_name", "VIP"}},
                                       QJsonObject{{"id", 2}, {"tag_name", "Vendor"}}};
    // The backend serves the same catalogue, so a load of it that lands late
    // changes nothing.
    backend.answer("GET", u"/tags/autocomplete/"_s, Answer::json(QJsonArray{catalogue.at(0), catalogue.at(1)}));
    auto &c = controller();
    auto &deals = platform::Locator::instance().find<DealsController>();
    // The card's suggestions come from the tag lists of DealsController, so both the full and the
    // filtered list start with the catalogue.
    deals.allTags.assignAll(catalogue);
    deals.filteredTags.assignAll(catalogue);
    ImportProductTagsCard card;
    card.resize(380, 400);
    card.show();
    const auto rowsOf = [&] {
        QStringList texts;
        // A row the layout has just added is shown on a later turn of the
        // event loop; rows on their way out have no parent any more.
        for (const QAbstractButton *row : card.listRows())
            if (row->parent())
                texts.append(row->text());
        return texts;
    };
    struct Query {
        QString typed;
        QStringList rows;
    };
    const QList<Query> queries{
        {u"vip"_s, {u"VIP"_s}},                              // another letter case: no create row
        {u"   "_s, {u"VIP"_s, u"Vendor"_s}},               // blank: everything, no create row
        {u"Partner"_s, {u"Create \"Partner\""_s}},          // new: only the create row
    };
    for (const Query &q : queries) {
        card.searchField()->clear();
        QTest::keyClicks(card.searchField(), q.typed);
        // The list is rebuilt on a later turn of the event loop.
        waitUntil([&] {
            TestClock::flush();
            return rowsOf() == q.rows;
        });
        EXPECT_TRUE(card.isListOpen());
        EXPECT_EQ(rowsOf(), q.rows) << q.typed.toStdString();
        if (q.typed == u"   "_s) {
            // Each suggestion leads with a square "#" badge in its own colour.
            QStringList badges;
            for (const QAbstractButton *row : card.listRows())
                if (row->parent())
                    if (auto *badge = row->findChild<QLabel *>(u"tagBadge"_s))
                        badges.append(badge->styleSheet());
            // Two suggestions with two style sheets; since they must differ, the badges do not
            // share one colour.
            ASSERT_EQ(badges.size(), 2);
            EXPECT_NE(badges.at(0), badges.at(1));
            saveShot(card, u"f22s"_s, u"tag_suggestions"_s);
        }
    }
    // The last query was "Partner", whose only row is the create row, so the order of the queries
    // above matters here.
    EXPECT_TRUE(test_support::findIcon(card.listRows().last(), u"plus"_s)) << "the create row's plus icon";
    press(card.listRows().last());
    ASSERT_TRUE(waitUntil([&] { return c.selectedTags.size() == 1; }));
    EXPECT_EQ(c.selectedTags.at(0), u"Partner"_s);
    ASSERT_TRUE(waitUntil([&] { TestClock::flush(); return !card.isListOpen(); }));
    EXPECT_TRUE(card.searchField()->text().isEmpty());

    // A chosen tag tapped again stays once and closes the list.
    c.addTag(u"VIP"_s);
    // The field was emptied after the create, so the opened list offers the whole catalogue again.
    card.setListOpen(true);
    TestClock::flush();
    QAbstractButton *vip = nullptr;
    // The row is found by its tag name property, and rows on their way out are skipped because
    // they have no parent.
    for (QAbstractButton *row : card.listRows())
        if (row->parent() && row->property("tagName").toString() == u"VIP"_s)
            vip = row;
    ASSERT_TRUE(vip);
    EXPECT_TRUE(test_support::findIcon(vip, u"check_mark"_s)) << "a chosen tag's check mark";
    press(vip);
    ASSERT_TRUE(waitUntil([&] { TestClock::flush(); return !card.isListOpen(); }));
    // The selection keeps the order of adding, and VIP is in it once although it was added and
    // then tapped.
    EXPECT_EQ(c.selectedTags.values(), (QList<QString>{u"Partner"_s, u"VIP"_s}));
    EXPECT_EQ(card.chipTexts(), (QStringList{u"Partner"_s, u"VIP"_s}));
}

// ---- Preview table ---------------------------------------------------------------------

TEST_F(ImportSmallScreensTest, PreviewTableAndShareOutFollowTheirRules)
{
    using import_mobile::distribution;
    // One share-out: each name gets total / names, and the first ones get one more until the
    // remainder is used up. For 7 rows and 3 names that is 2 each with 1 left over, so 3, 2, 2.
    // For 2 rows the third name stays in the list with 0, while a total of 0 gives an empty list.
    struct Share {
        int total;
        QStringList names;
        QList<int> counts;
    };
    const QList<Share> shares{{7, {"A", "B", "C"}, {3, 2, 2}}, {2, {"A", "B", "C"}, {1, 1, 0}}, {0, {"A"}, {}}};
    for (const Share &s : shares) {
        QList<int> counts;
        for (const auto &[name, count] : distribution(s.total, s.names))
            counts.append(count);
        EXPECT_EQ(counts, s.counts) << s.total;
    }

    // The header and seven data rows. The second data row has a single cell, to show what the
    // table does with the cells it lacks.
    QList<QStringList> rows{{"Name", "Email", "City"}};
    for (int i = 1; i <= 7; ++i)
        rows.append(i == 2 ? QStringList{"Short"} : QStringList{u"P%1"_s.arg(i), "", u"C%1"_s.arg(i)});
    // Only the third and the first column mapped; "Do not import" stays.
    const auto columns = import_mobile::mappedColumns(rows, {{2, u"City"_s}, {0, u"First Name"_s}, {1, u"ignore"_s}});
    SharedPreviewTable table(columns, import_mobile::dataRows(rows), {"U1", "U2", "U3"}, false);
    EXPECT_EQ(table.statusText(), u"Data Preview"_s);
    // The table shows at most five rows, while the text still names the full count of data rows.
    EXPECT_EQ(table.countText(), u"Showing 5 of 7 rows"_s);
    EXPECT_EQ(table.headerTexts(), (QStringList{"FIRST NAME", "ASSIGNED TO", "CITY"}));
    const auto cells = table.cellTexts();
    ASSERT_EQ(cells.size(), 5);
    // The short row keeps its place and its turn: the missing city becomes a dash, and the second
    // member is still assigned to it.
    EXPECT_EQ(cells.at(1), (QStringList{"Short", "U2", "\u2014"}));
    QStringList assigned;
    for (const QStringList &row : cells)
        assigned.append(row.at(1));
    // Members are dealt by row in turn, starting over after the third: five rows over U1 to U3 end
    // with U1 and U2 again.
    EXPECT_EQ(assigned, (QStringList{"U1", "U2", "U3", "U1", "U2"}));
    EXPECT_EQ(table.cellColor(0, 0), QColor(u"#2196F3"_s));
    EXPECT_EQ(table.cellColor(0, 1), QColor(u"#009056"_s));

    EXPECT_EQ(import_mobile::mappedColumns(rows, {{0, u"Do not import"_s}}).value(0).second, u"Do not import"_s);
    // Neither "ignore" nor "Select attribute" counts as a mapping. With nothing left to show, the
    // result falls back to all three columns of the header instead of an empty table.
    EXPECT_EQ(import_mobile::mappedColumns(rows, {{0, u"ignore"_s}, {1, u"Select attribute"_s}}).size(), 3);

    // One column fills the width.
    SharedPreviewTable single({{0, u"Name"_s}}, {{"Ada"}}, {}, true);
    // The size is set and the table shown before measuring, because the column width follows from
    // the width the table really has.
    single.resize(390, 200);
    single.show();
    TestClock::flush();
    EXPECT_GT(single.columnWidth(), SharedPreviewTable::kColumnWidth);
    // Shared columns fit what the table shows: no sideways scroll bar.
    SharedPreviewTable pair({{0, u"Name"_s}, {1, u"City"_s}}, {{"Ada", "Leeds"}}, {}, true);
    pair.resize(390, 200);
    pair.show();
    TestClock::flush();
    for (SharedPreviewTable *shown : {&single, &pair}) {
        auto *scroll = shown->findChild<QScrollArea *>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    }
}

// ---- Saved sheets --------------------------------------------------------------------------

// The saved sheets keep the reader's place when "Reload" brings one sheet
// more.
TEST_F(ImportSmallScreensTest, SavedSheetsKeepTheReadersPlaceAcrossAReload)
{
    // Builds a one-page answer with `count` sheets, numbered from 1. Twelve cards give the list
    // something to scroll.
    const auto configs = [](int count) {
        QJsonArray results;
        for (int id = 1; id <= count; ++id)
            results.append(QJsonObject{{"id", id}, {"sheet_tab_name", u"Tab %1"_s.arg(id)}, {"file_name", "Q1 list"},
                                       {"sheet_url", "https://docs.example/d/x"}});
        return Answer::json(QJsonObject{{"results", results}, {"next", QJsonValue()}});
    };
    backend.answer("GET", u"/google-sheet-configs/"_s, configs(12));
    auto *screen = open<ImportGoogleSheetScreen>(u"/import-google-sheet"_s);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->configCards().size() == 12; }));
    // Replaced only after the first load has ended, so the first read gives 12 sheets and the
    // reload gives 13.
    backend.answer("GET", u"/google-sheet-configs/"_s, configs(13));
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] {
                                press(screen->reloadButton());
                                // The reload counts as done when the new card is there; comparing
                                // the place any earlier could look at the old list.
                                waitUntil([&] { return screen->configCards().size() == 13; });
                            }}));
}

TEST_F(ImportSmallScreensTest, SavedSheetCardsOpenSyncAndDelete)
{
    // The first read gives three sheets: a complete one, one with only a link of another scheme,
    // and one with only an id. The next read is empty, which is what the list shows after the
    // delete below.
    backend.answerSequence(
        "GET", u"/google-sheet-configs/"_s,
        {Answer::json(QJsonObject{{"results", QJsonArray{QJsonObject{{"id", 3}, {"sheet_tab_name", "Leads"},
                                                                     {"file_name", "Q1 list"},
                                                                     {"sheet_url", "https://docs.example/d/x"}},
                                                         QJsonObject{{"sheet_url", "javascript:alert(1)"}},
                                                         QJsonObject{{"id", 5}}}},
                                  {"next", QJsonValue()}}),
         Answer::json(QJsonObject{{"results", QJsonArray()}, {"next", QJsonValue()}})});
    backend.answer("POST", u"/google-sheet-configs/3/sync/"_s, Answer::json(QJsonObject(), 201));
    backend.answer("DELETE", u"/google-sheet-configs/3/"_s, Answer::noContent(204));
    // The launcher agrees to open whatever it is given, so a link that is not opened was turned
    // down before it got there.
    launcher->accept = [](const QString &, platform::LaunchMode) { return true; };
    auto *screen = open<ImportGoogleSheetScreen>(u"/import-google-sheet"_s);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(waitUntil([&] { return screen->configCards().size() == 3; }));
    EXPECT_TRUE(test_support::findIcon(screen->configCards().at(0), u"refresh"_s)) << "a card's sync button";
    shoot(u"saved_sheets"_s);
    const auto cards = screen->configCards();
    EXPECT_EQ(cards.at(0)->title(), u"Leads"_s);
    EXPECT_EQ(cards.at(0)->subtitle(), u"Q1 list"_s);
    // Without a tab name the card is titled "Sheet", and without a file name its second label is
    // hidden.
    EXPECT_EQ(cards.at(1)->title(), u"Sheet"_s);
    EXPECT_FALSE(cards.at(1)->findChildren<QLabel *>().at(1)->isVisibleTo(cards.at(1)));

    cards.at(2)->openSheet();
    EXPECT_TRUE(toastShown(u"No sheet URL available"_s));
    cards.at(1)->openSheet();
    EXPECT_TRUE(toastShown(u"Could not launch URL"_s));
    // Neither the missing link nor the "javascript:" one reached the launcher, although both gave
    // the user a message. This stands before the valid link is opened, which does add an attempt.
    EXPECT_TRUE(launcher->attempts.isEmpty());
    cards.at(0)->openSheet();
    ASSERT_TRUE(waitUntil([&] { return launcher->attempts.size() == 1; }));
    EXPECT_EQ(launcher->attempts.at(0).url, u"https://docs.example/d/x"_s);

    press(cards.at(2)->syncButton()); // no id: nothing is sent
    press(cards.at(0)->syncButton());
    EXPECT_TRUE(toastShown(u"Sync started successfully"_s));
    EXPECT_EQ(backend.countOf("POST", u"/google-sheet-configs/3/sync/"_s), 1);

    press(cards.at(0)->deleteButton());
    QWidget *dialog = nullptr;
    // The inner brackets mark the assignment as intended: the condition stores the dialog that was
    // found and tests it for null in one go.
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"deleteConfigurationDialog"_s)); }));
    QPushButton *confirm = nullptr;
    // The dialog has more than one way out, so the button is chosen by its text.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == u"Delete"_s)
            confirm = button;
    ASSERT_TRUE(confirm);
    shoot(u"saved_sheets_delete"_s);
    press(confirm);
    EXPECT_TRUE(toastShown(u"Configuration deleted successfully"_s));
    // The list reloads from its first page: now empty.
    ASSERT_TRUE(waitUntil([&] { return screen->showsEmptyText(); }));
    press(screen->reloadButton());
    // The spinner shows as soon as the button is pressed, before the answer has come in, so this
    // check must not wait.
    EXPECT_TRUE(screen->showsSpinner());
    ASSERT_TRUE(waitUntil([&] { return screen->showsEmptyText(); }));
    shoot(u"saved_sheets_empty"_s);
    // "Reload" is written in white on its blue.
    QStringList reloadInk;
    // The text is a label inside the button, so its colour stands in the label's own style sheet,
    // with the alpha pair first.
    for (const QLabel *label : screen->reloadButton()->findChildren<QLabel *>())
        if (label->text() == u"Reload"_s)
            reloadInk.append(label->styleSheet());
    ASSERT_EQ(reloadInk.size(), 1);
    EXPECT_TRUE(reloadInk.first().contains(u"#ffffffff"_s)) << reloadInk.first().toStdString();
    // A list that cannot be read says so, with Retry, never that there is none.
    backend.answer("GET", u"/google-sheet-configs/"_s, Answer::detail(500, u"sheets down"_s));
    press(screen->reloadButton());
    ASSERT_TRUE(waitUntil([&] { return screen->showsFailure(); }));
    EXPECT_FALSE(screen->showsEmptyText());
    EXPECT_EQ(screen->findChild<DtLoadErrorPanel *>()->reason(), u"sheets down"_s);

    press(screen->addButton());
    auto *wizard = top<ImportContactFromSourceScreen>();
    ASSERT_TRUE(wizard);
    // The link field belongs to the sheet import, so finding it shows that the button opened the
    // wizard with that type.
    EXPECT_TRUE(qobject_cast<ImportUpload *>(wizard->stepContent())->linkField());
}

// A change of step eases each marker's size, fill and border together over
// 250 ms: halfway, the step left is between its current and done looks and
// the step reached between upcoming and current; at the end each is its own.
TEST(ImportStepIndicatorLook, SizeFillAndBorderEaseTogether)
{
    // Created before the indicator, so that the easing runs on this clock and can be stopped half
    // way.
    TestClock clock;
    ImportStepIndicator indicator({u"Upload"_s, u"Map"_s, u"Review"_s}, true);
    // Tells whether a colour lies strictly on the way between two others. It must differ from both
    // ends, and its red, green and alpha must lie between theirs in either direction, as one
    // channel may rise while another falls. The 1e-3 allows for rounding.
    const auto between = [](const QColor &from, const QColor &shown, const QColor &to) {
        const auto inside = [](float a, float v, float b) { return std::min(a, b) - 1e-3f <= v && v <= std::max(a, b) + 1e-3f; };
        return shown != from && shown != to && inside(from.redF(), shown.redF(), to.redF())
            && inside(from.greenF(), shown.greenF(), to.greenF()) && inside(from.alphaF(), shown.alphaF(), to.alphaF());
    };
    // Both looks are read before the step changes, since they are the starting colours of the four
    // cases below.
    const ImportStepIndicator::MarkerLook leftBefore = indicator.markerLook(0);
    const ImportStepIndicator::MarkerLook reachedBefore = indicator.markerLook(1);
    indicator.setCurrent(1);
    // Half of the 250 ms. Marker 0 is shrinking from the current radius of 20 towards 17, so it
    // has to be strictly between the two.
    clock.step(125);
    const ImportStepIndicator::MarkerLook leftHalf = indicator.markerLook(0);
    const ImportStepIndicator::MarkerLook reachedHalf = indicator.markerLook(1);
    EXPECT_GT(indicator.markerRadius(0), 17.0);
    EXPECT_LT(indicator.markerRadius(0), 20.0);
    // Makes 325 ms in all, past the end of the easing, so the looks read next are final.
    clock.step(200);
    const ImportStepIndicator::MarkerLook leftDone = indicator.markerLook(0);
    const ImportStepIndicator::MarkerLook reachedDone = indicator.markerLook(1);
    EXPECT_EQ(indicator.markerRadius(1), 20.0);
    struct Case {
        const char *name;
        QColor from, half, to;
    };
    for (const Case &c : {Case{"the left step's fill", leftBefore.fill, leftHalf.fill, leftDone.fill},
                          Case{"the left step's border", leftBefore.border, leftHalf.border, leftDone.border},
                          Case{"the reached step's fill", reachedBefore.fill, reachedHalf.fill, reachedDone.fill},
                          Case{"the reached step's border", reachedBefore.border, reachedHalf.border, reachedDone.border}}) {
        SCOPED_TRACE(c.name);
        // If start and end were the same colour, no colour could lie between them, so this failure
        // points at the cause before the next check does.
        EXPECT_NE(c.from, c.to);
        EXPECT_TRUE(between(c.from, c.half, c.to)) << c.half.name(QColor::HexArgb).toStdString();
    }
    EXPECT_EQ(leftDone.border, QColor(0x00, 0x90, 0x56)) << "done: green";
    EXPECT_EQ(reachedDone.border, QColor(0x1E, 0x9B, 0xE1)) << "current: blue";
}

// ---- Outreach CSV import -----------------------------------------------------------------------

// The 10 MB the upload area names is only stated: a larger file is read
// like any other, with no message.
TEST_F(ImportSmallScreensTest, CsvImportReadsAFileOverTenMegabytes)
{
    // This file is given by path with empty bytes, unlike the others in these tests, so the
    // content has to be read from disk. The directory removes itself when the test ends.
    QTemporaryDir dir;
    QFile big(dir.filePath(u"big.csv"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("Name,Email\n");
    const QByteArray line = QByteArray(1000, 'a') + ",a@x\n";
    // Starts at 1 for the header, because the model's rows include it.
    qint64 rows = 1;
    // Each line is 1005 bytes, and 11 MB here means 11534336, so the loop writes 11477 lines and
    // `rows` ends at 11478.
    while (big.size() <= qint64(11) * 1024 * 1024) {
        big.write(line);
        ++rows;
    }
    // Closed before the pick, so that everything written is on disk when the page opens the file.
    big.close();
    picker->next = {{.name = "big.csv", .path = big.fileName(), .size = big.size(), .bytes = {}}};
    auto *screen = open<ImportCsvScreen>(u"/import-csv"_s);
    ASSERT_TRUE(screen);
    press(screen->uploadArea());
    auto &m = ImportCsvScreen::model();
    ASSERT_TRUE(waitUntil([&] { return m.rows.size() == rows; }));
    EXPECT_EQ(m.fileName(), u"big.csv"_s);
    EXPECT_TRUE(m.notice().isEmpty()) << "nothing to tell, so no message";
}

// The outreach import reads through the same reader and tells the same
// thing: where a quote that never closes opens, or why a file is refused.
TEST_F(ImportSmallScreensTest, CsvImportSaysWhereAQuoteNeverCloses)
{
    auto *screen = open<ImportCsvScreen>(u"/import-csv"_s);
    ASSERT_TRUE(screen);
    auto &m = ImportCsvScreen::model();
    // The quote opens in the second row and has no partner, so the rest of the file, with its line
    // breaks and Grace's row, becomes Ada's Email cell. Two rows remain, the header among them.
    picker->next = {{.name = "open.csv", .path = {}, .size = 0, .bytes = "Name,Email\nAda,\"ada@x\nGrace,g@x\n"}};
    press(screen->uploadArea());
    ASSERT_TRUE(waitUntil([&] { return m.rows.size() == 2; }));
    EXPECT_EQ(m.rows().at(1), (QStringList{"Ada", "ada@x\nGrace,g@x\n"}));
    EXPECT_EQ(m.notice(), platform::csv::openQuoteMessage(2, 2));
    EXPECT_TRUE(toastShown(platform::csv::openQuoteMessage(2, 2)));
    // The page keeps the warning where Import is pressed, and the row that
    // swallowed the rest goes only with the user's word.
    m.setColumnAttribute(0, u"Name"_s);
    m.setColumnAttribute(1, u"Email"_s);
    // The hook captures this list by reference, so it is cleared further down, before the list
    // goes out of scope.
    QList<QJsonArray> sent;
    OutreachImportHook::current().importContacts = [&sent](QJsonArray contacts) -> QCoro::Task<std::optional<QJsonObject>> {
        sent.append(contacts);
        co_return QJsonObject();
    };
    // Step 0 is the upload and step 2 the preview. Both carry the warning and the switch, and the
    // switch is off until the user turns it on.
    for (const int step : {0, 2}) {
        SCOPED_TRACE(step);
        m.step.set(step);
        screen->flush();
        EXPECT_TRUE(screen->openQuoteText().startsWith(platform::csv::openQuoteMessage(2, 2)));
        ASSERT_NE(screen->swallowedRowSwitch(), nullptr);
        EXPECT_FALSE(screen->swallowedRowSwitch()->isChecked());
    }
    shoot(u"csv_open_quote"_s);
    // The swallowed row is the only data row, so leaving it out leaves nothing, and the import
    // stops with an error before the hook is called.
    EXPECT_TRUE(m.buildContacts().isEmpty()) << "the swallowed row stays out";
    EXPECT_FALSE(runTask(m.submitImport()));
    EXPECT_EQ(m.error(), u"No contacts to import"_s);
    screen->swallowedRowSwitch()->click();
    EXPECT_TRUE(runTask(m.submitImport()));
    ASSERT_EQ(sent.size(), 1);
    // With the switch on, the row is sent as it was read, with the swallowed lines inside the
    // email.
    EXPECT_EQ(sent.first(), (QJsonArray{QJsonObject{{"name", "Ada"}, {"email", "ada@x\nGrace,g@x\n"}}}));
    OutreachImportHook::current().importContacts = {};
    m.step.set(0);
    screen->flush();

    // XFD is the last column a sheet can have, number 16384, and XFE is the one after it, so the
    // whole file is refused.
    picker->next = {{.name = "far.xlsx", .path = {}, .size = 0,
                     .bytes = makeXlsx({"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"})}};
    press(screen->uploadArea());
    // The wait is for the pick to end and not for rows: a refused file leaves the old rows, so
    // their number would tell nothing.
    ASSERT_TRUE(waitUntil([&] { return !m.isPicking(); }));
    const QString refused = u"The sheet's cell XFE1 lies past the last column a sheet can have (XFD)"_s;
    EXPECT_EQ(m.notice(), refused);
    EXPECT_TRUE(toastShown(refused));
    EXPECT_EQ(m.rows.size(), 2); // the rows read before stay
}

// The preview counts and shows what "Import" sends: the row a quote left
// open only once its switch lets it in, the warning standing either way.
TEST_F(ImportSmallScreensTest, CsvPreviewFollowsTheSwitchOfTheSwallowedRow)
{
    auto *screen = open<ImportCsvScreen>(u"/import-csv"_s);
    ASSERT_TRUE(screen);
    auto &m = ImportCsvScreen::model();
    // Bo's row is complete and Ada's swallows the rest, so there is one row to import without the
    // switch and two with it.
    picker->next = {{.name = "open.csv", .path = {}, .size = 0, .bytes = "Name,Email\nBo,bo@x\nAda,\"ada@x\nGrace,g@x\n"}};
    press(screen->uploadArea());
    ASSERT_TRUE(waitUntil([&] { return m.rows.size() == 3; }));
    m.setColumnAttribute(0, u"Name"_s);
    m.setColumnAttribute(1, u"Email"_s);
    m.step.set(2);
    screen->flush();
    struct Shown {
        bool switchedIn;
        QString total;
        QStringList names;
    };
    // The order matters: the switch starts off and is clicked once, in the second round.
    for (const Shown &shown : {Shown{false, u"Total Rows: 1"_s, {u"Bo"_s}},
                               Shown{true, u"Total Rows: 2"_s, {u"Bo"_s, u"Ada"_s}}}) {
        SCOPED_TRACE(shown.switchedIn ? "switched in" : "left out");
        if (shown.switchedIn) {
            screen->swallowedRowSwitch()->click();
            screen->flush();
        }
        EXPECT_EQ(screen->totalText(), shown.total);
        ASSERT_NE(screen->previewTable(), nullptr);
        QStringList names;
        for (const QStringList &row : screen->previewTable()->cellTexts())
            names.append(row.value(0));
        EXPECT_EQ(names, shown.names);
        // The model's contacts are counted beside the table's rows, so the preview and what would
        // be sent cannot drift apart unnoticed.
        EXPECT_EQ(m.buildContacts().size(), shown.names.size());
        EXPECT_TRUE(screen->openQuoteText().startsWith(platform::csv::openQuoteMessage(3, 3)));
        ASSERT_NE(screen->swallowedRowSwitch(), nullptr);
        EXPECT_EQ(screen->swallowedRowSwitch()->isChecked(), shown.switchedIn);
    }
    shoot(u"csv_open_quote_preview"_s);
}

TEST_F(ImportSmallScreensTest, CsvImportMapsPreviewsAndSendsThroughTheOutreachImport)
{
    auto *screen = open<ImportCsvScreen>(u"/import-csv"_s);
    ASSERT_TRUE(screen);
    auto &m = ImportCsvScreen::model();
    // No import function is in the hook at this point, and the page says so from the start.
    EXPECT_TRUE(screen->showsNoEngineNotice());
    press(screen->mainButton());
    EXPECT_TRUE(toastShown(u"Upload required: Please upload a file first"_s));

    // Grace's row has only two of the six cells, which matters for the names that are sent at the
    // end.
    picker->next = {{.name = "leads.csv", .path = {}, .size = 0,
                     .bytes = "Full,Mail,Org,Alias,Site,Extra\nAda,ada@x,AE,Countess,,1\nGrace,g@x\n"}};
    press(screen->uploadArea());
    ASSERT_TRUE(waitUntil([&] { screen->flush(); return screen->previewTable() != nullptr; }));
    EXPECT_EQ(screen->bannerText(), u"Detected 6 columns. Map them to contact fields in the next step."_s);
    shoot(u"csv_upload"_s);

    press(screen->mainButton());
    screen->flush();
    ASSERT_EQ(screen->cards().size(), 6);
    // A column is mapped, but not the name, so the next press must still be stopped on the mapping
    // step.
    m.setColumnAttribute(1, u"Email"_s);
    press(screen->mainButton());
    EXPECT_TRUE(toastShown(u"Mapping required: Please map at least the Name column to continue"_s));
    screen->flush();
    EXPECT_TRUE(screen->showsNameBox());
    EXPECT_TRUE(test_support::findIcon(screen, u"alert_triangle"_s)) << "the Name notice's warning icon";
    screen->cards().at(0)->dropdown()->open();
    pickLabel(u"Name"_s);
    screen->flush();
    EXPECT_FALSE(screen->showsNameBox());
    // Two columns on Name: the later one's values are sent.
    m.setColumnAttribute(3, u"Name"_s);
    m.setColumnAttribute(4, u"Skip this column"_s);
    shoot(u"csv_mapping"_s);

    press(screen->mainButton());
    screen->flush();
    EXPECT_EQ(screen->totalText(), u"Total Rows: 2"_s);
    // The skipped column and the two that were never mapped are left out, and both columns set to
    // Name are shown.
    EXPECT_EQ(screen->previewTable()->headerTexts(), (QStringList{"NAME", "EMAIL", "NAME"}));
    EXPECT_EQ(screen->mainButton()->title(), u"Import"_s);
    shoot(u"csv_preview"_s);

    // No outreach workspace: the import fails and says why.
    press(screen->mainButton());
    EXPECT_TRUE(toastShown(u"Error: Outreach is not available here, so the contacts were not imported"_s));
    // The page stays on the preview, so the import can be tried again, which is what the following
    // part does through the model.
    EXPECT_EQ(m.step(), 2);

    // An answer with "errors" in it counts as a failure although the call itself returned. The
    // success comes second, so that it also shows the earlier error text being cleared.
    struct Outcome {
        QJsonObject answer;
        bool ok;
    };
    const QList<Outcome> outcomes{{QJsonObject{{"errors", QJsonArray{"bad row"}}}, false},
                                  {QJsonObject{{"created", 2}}, true}};
    QList<QJsonArray> sent;
    for (const Outcome &o : outcomes) {
        // Each round runs its import to the end before the next one replaces the function. This
        // matters because a coroutine lambda reads its captures from the stored function object,
        // which must still be there while it runs.
        OutreachImportHook::current().importContacts = [&sent, o](QJsonArray contacts) -> QCoro::Task<std::optional<QJsonObject>> {
            sent.append(contacts);
            co_return o.answer;
        };
        EXPECT_EQ(runTask(m.submitImport()), o.ok);
        EXPECT_EQ(m.error(), o.ok ? QString() : u"Import failed"_s);
    }
    ASSERT_EQ(sent.size(), 2);
    // Ada's Alias cell overrides her first name, so "Countess" is sent. Grace's row ends before
    // that column, and a missing cell does not wipe out the name already taken.
    EXPECT_EQ(sent.at(0), (QJsonArray{QJsonObject{{"name", "Countess"}, {"email", "ada@x"}},
                                      QJsonObject{{"name", "Grace"}, {"email", "g@x"}}}));

    // The rows survived the successful call on the model, so the button can send them once more
    // through the function still in the hook. It is the page that then closes and leaves the model
    // empty.
    press(screen->mainButton());
    EXPECT_TRUE(toastShown(u"Success: Contacts imported successfully!"_s));
    EXPECT_TRUE(waitUntil([&] { return appRouter->currentRoute() == u"/home"_s; }));
    EXPECT_TRUE(m.rows.isEmpty());
}

TEST_F(ImportSmallScreensTest, CsvImportWithACompletionActionClosesAndRunsIt)
{
    // Counts the runs of the completion action, which captures it by reference.
    int completed = 0;
    bool sent = false;
    OutreachImportHook::current().importContacts = [&sent](QJsonArray) -> QCoro::Task<std::optional<QJsonObject>> {
        sent = true;
        co_return QJsonObject();
    };
    const CsvImportCompletion done = [&completed]() -> QCoro::Task<void> {
        ++completed;
        co_return;
    };
    // The action travels as a route argument. The variant has to hold exactly the
    // CsvImportCompletion type, so `done` is declared with that type and not with auto.
    auto *screen = open<ImportCsvScreen>(u"/import-csv"_s, {{OutreachCsvImportModel::kCompletionArgument,
                                                             QVariant::fromValue(done)}});
    ASSERT_TRUE(screen);
    auto &m = ImportCsvScreen::model();
    // A header with no data rows: the file is accepted and can be mapped, but there are no
    // contacts in it.
    m.takeFile(u"a.csv"_s, {{"Name"}});
    m.setColumnAttribute(0, u"Name"_s);
    m.step.set(2);
    screen->flush();
    EXPECT_EQ(screen->totalText(), u"Total Rows: 0"_s);
    press(screen->mainButton());
    // With an action given, a header-only file still completes. The action runs once, nothing is
    // handed to the outreach import, and the page closes.
    EXPECT_TRUE(waitUntil([&] { return completed == 1; }));
    EXPECT_FALSE(sent);
    EXPECT_TRUE(waitUntil([&] { return appRouter->currentRoute() == u"/home"_s; }));

    // Without one, a header-only file has nothing to send.
    OutreachCsvImportModel plain;
    plain.takeFile(u"a.csv"_s, {{"Name"}});
    plain.setColumnAttribute(0, u"Name"_s);
    EXPECT_FALSE(runTask(plain.submitImport()));
    EXPECT_EQ(plain.error(), u"No contacts to import"_s);
    EXPECT_FALSE(sent);
}

} // namespace
