/*
 * Drives the small-screen partners pages in a real window against a loopback backend whose answers
 * are scripted per test, then checks the widgets, the toasts and the requests that were sent. The
 * usual path is to script the answers, show a page, change a controller or press a widget, wait
 * for the state to settle and read back what the backend received. Page and test share their state
 * through controllers got from findOrPut, so setting a controller value here changes what the page
 * shows. Scripting has to come before the step that loads, and a waitUntil has to come before
 * anything that depends on an answer.
 */
#include "tests/app/partners/partners_fixture.h"
#include "tests/app/business/small_page_checks.h"

#include "app/partners/small/add_partner_screen.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/business/business_phone_link.h"
#include "app/contact_actions/plain_snack_bar.h"
#include "app/ui_kit/country_controller.h"
#include "app/partners/small/partner_filter_sheet.h"
#include "app/partners/small/partners_screen.h"
#include "app/business/small/common_business_list.h"
#include "app/core/user_messages.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"
#include "tests/support/test_clock.h"

#include <QAction>
#include <QLineEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The small partners page in the window, its first page of partners loaded.
PartnersScreen *showSmallPartners(QWidget &window)
{
    // The layout takes ownership of the screen, so callers hold a plain pointer and delete
    // nothing. The wait insists on exactly twenty partners, so a test that serves another number
    // must build the screen itself, as those with a three-partner page do. The wait is an EXPECT
    // because an ASSERT cannot be used in a function that returns a value; a timeout therefore
    // marks the test failed but still hands back the screen.
    window.resize(420, 860);
    auto *screen = new PartnersScreen;
    window.layout()->addWidget(screen);
    window.show();
    PartnersController &controller = PartnersController::findOrPut();
    EXPECT_TRUE(waitUntil([&] { return controller.partners.size() == 20 && !controller.isLoading(); }));
    return screen;
}

} // namespace

// Runs three endings of a selection in turn on one screen: a move that succeeds and clears it, a
// delete that fails and keeps it, and a tab change that drops it. Each part starts from the state
// the one before left, so their order matters.
TEST_F(PartnersWindowTest, SmallScreenSelectsAndMovesToTeams)
{
    // Both answers are set before the window shows, so a request made while the screen opens
    // already finds its reply.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    backend.answer("POST", u"/partners/move_to_teams/"_s, Answer::json(QJsonObject{{u"moved"_s, 2}}));
    auto *screen = showSmallPartners(*window);
    PartnersController &controller = PartnersController::findOrPut();
    shot(u"partners_small.png"_s);
    EXPECT_EQ(app_icon::iconNameOf(screen->findChild<QPushButton *>(u"partnersAddButton"_s)), u"plus"_s);

    // Partner 1 is ticked before selection mode goes on and partner 2 after it. Both reach the
    // request below, so turning the mode on must not empty a selection already made.
    controller.togglePartnerSelection(1);
    controller.isSelectionMode.set(true);
    controller.togglePartnerSelection(2);
    // The selection bar is built in response to the mode, so its button is waited for rather than
    // looked up at once.
    ASSERT_TRUE(waitUntil([&] { return screen->findChild<QPushButton *>(u"partnersMoveToTeams"_s) != nullptr; }));
    shot(u"partners_small_selection.png"_s);
    // The selection bar's buttons carry their icons.
    QWidget *bar = screen->findChild<QWidget *>(u"partnersSelectionBar"_s);
    // The icons are searched for inside the bar alone, since the page has a "plus" of its own on
    // the add button and would otherwise satisfy the check.
    for (const QString &icon : {u"delete"_s, u"close"_s, u"assignto"_s, u"teams_more"_s, u"plus"_s})
        EXPECT_TRUE(test_support::findIcon(bar, icon)) << icon.toStdString();
    // The move asks for no confirmation here, so the task can run straight to its end. The ids are
    // compared as an array, which makes their order count: 1 then 2, as they were ticked.
    runTask(screen->moveToTeams());
    const QJsonObject body = backend.requestsTo("POST", u"/partners/move_to_teams/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"partner_ids"_s).toArray(), (QJsonArray{1, 2}));
    EXPECT_FALSE(controller.isSelectionMode()) << "a done move ends selection mode";

    // A refused delete tells its failure, never a success, and the
    // partners stay.
    backend.answer("DELETE", u"/partners/*/"_s, Answer::detail(500, u"down"_s));
    // The refusal is scripted with a wildcard path, so the deletes of partner 3 and partner 4 both
    // meet the same 500.
    controller.isSelectionMode.set(true);
    controller.togglePartnerSelection(3);
    controller.togglePartnerSelection(4);
    // The task is started and held, not run to its end, because it waits on a dialog that the test
    // itself has to answer. Running it to completion here would leave nobody to press the button.
    auto deleting = screen->confirmAndDelete();
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"partnersDeleteConfirm"_s)) != nullptr; }));
    // The dialog may still be moving into place; the click is aimed at the button's centre, so the
    // animation has to finish first.
    settleAnimations();
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(deleting));
    // The part after the colon is the detail the server sent, so the reader sees the cause and not
    // just the fact of a failure.
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to delete partners: down"_s); }));
    EXPECT_FALSE(toastTexts().contains(u"Partners deleted successfully"_s));
    // The selection outlives the failure, which lets the same partners be tried again without
    // ticking them anew.
    EXPECT_EQ(controller.selectedPartnerIds(), (QList<qint64>{3, 4}));
    // Emptied so that the tab change below is tested on a selection of its own, not on what the
    // failed delete left.
    controller.clearPartnerSelection();

    // A tab change ends selection mode and empties the selection.
    controller.isSelectionMode.set(true);
    // With partner 3 ticked there is something to lose; an empty selection would pass the check
    // below whatever selectTab did.
    controller.togglePartnerSelection(3);
    screen->selectTab(1);
    EXPECT_TRUE(controller.selectedPartnerIds.isEmpty());
    EXPECT_FALSE(controller.isSelectionMode());
}

// A delete of saved lists that went in part says how it went; with none
// selected, a delete is refused rather than told as done.
TEST_F(PartnersWindowTest, SmallListsDeleteTellsAPartOfTheWay)
{
    // Two saved lists are served and their deletes are answered differently: list 1 goes with an
    // empty success, list 2 comes back not found. That gives the "1 deleted, 1 failed" awaited
    // below, so a list the server cannot find counts as a failure.
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"One"_s}},
                                                                      QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Two"_s}}}}}));
    backend.answer("DELETE", u"/lists/1/"_s, Answer::noContent());
    backend.answer("DELETE", u"/lists/2/"_s, Answer::notFound());
    auto *screen = showSmallPartners(*window);
    screen->selectTab(1);
    auto *tab = screen->findChild<PartnerListTabContent *>();
    ASSERT_NE(tab, nullptr);
    PartnerListController &lists = PartnerListController::findOrPut();
    // Both sides are waited for: the tab must have left its placeholder and the controller must
    // hold the two lists, as the toggles that follow work on the controller while the dialog comes
    // from the tab.
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s && lists.partnerLists.size() == 2; }));
    lists.toggleSelectionMode();
    lists.toggleListSelection(1);
    lists.toggleListSelection(2);
    // Held open for the same reason as the partners' delete: the confirmation has to be pressed
    // before the task can finish.
    auto deleting = tab->confirmAndDelete();
    QWidget *dialog = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialog = window->findChild<QWidget *>(u"partnerListsDeleteConfirm"_s)) != nullptr; }));
    settleAnimations();
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"delete"_s), Qt::LeftButton);
    runTask(std::move(deleting));
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to delete lists: 1 deleted, 1 failed"_s); }));
    // This compares whole toast texts, so the longer message with its counts does not match; only
    // a bare "Failed to delete lists" would.
    EXPECT_FALSE(toastTexts().contains(u"Failed to delete lists"_s)) << "the outcome, not a fixed text";

    // Emptied by hand so the next call has nothing selected, whatever the partial delete kept.
    lists.selectedListIds.clear();
    // Taken before the refused calls, since the delete above has already reached this path; the
    // check at the end compares against this count and not against zero.
    const qsizetype deletes = backend.countOf("DELETE", u"/lists/2/"_s);
    // The refusal arrives as a failed result with its own message, so a caller can tell it from a
    // delete that ran.
    const ActionResult none = runTask(lists.deleteSelectedLists());
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.failure(), u"No lists are selected."_s);
    PartnersController &partners = PartnersController::findOrPut();
    partners.selectedPartnerIds.clear();
    EXPECT_FALSE(runTask(partners.deleteSelectedPartners()).ok());
    EXPECT_EQ(backend.countOf("DELETE", u"/lists/2/"_s), deletes) << "nothing sent";
}

// Bulk Assign sends the business ids as the server gave them: one sent as
// text and one above 2^31 both arrive whole.
TEST_F(PartnersWindowTest, SmallScreenBulkAssignSendsEveryIdWhole)
{
    // The business ids come in two shapes, the text "12" and the number 3000000000. The latter is
    // above 2147483647, the largest signed 32-bit value; squeezed into 32 bits it would wrap to
    // -1294967296. The request must carry both as plain numbers, 12 and 3000000000.
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, u"12"_s}, {u"name"_s, u"Text Id"_s}},
                                                                      QJsonObject{{u"id"_s, 3000000000LL}, {u"name"_s, u"Big Id"_s}}}}}));
    backend.answer("PUT", u"/partners/bulk_assign_business/"_s, Answer::json(QJsonObject{}));
    auto *screen = showSmallPartners(*window);
    PartnersController &controller = PartnersController::findOrPut();
    controller.isSelectionMode.set(true);
    controller.togglePartnerSelection(1);
    // Started and held while the picker sheet is worked by hand; the task goes on once the sheet
    // is confirmed.
    auto assigning = screen->bulkAssign();
    UnifiedPickerBottomSheet *sheet = nullptr;
    // A sheet that exists may still be loading, so the wait also asks for its two labels; before
    // that there would be no rows to press.
    ASSERT_TRUE(waitUntil([&] {
        sheet = window->findChild<UnifiedPickerBottomSheet *>();
        return sheet && !sheet->isLoading() && sheet->loadedLabels().size() == 2;
    }));
    const QList<SheetRow *> rows = sheet->findChildren<SheetRow *>();
    ASSERT_EQ(rows.size(), 2);
    for (SheetRow *row : rows)
        QTest::mouseClick(row, Qt::LeftButton);
    // Ids that had collapsed into one value would share a key and leave fewer than two selected
    // here, before any request is looked at.
    ASSERT_EQ(sheet->selectedIds().size(), 2) << "two rows, two keys";
    sheet->confirmButton()->click();
    runTask(std::move(assigning));
    // One request carries both businesses; a request per business would make this count two.
    ASSERT_EQ(backend.requestsTo("PUT", u"/partners/bulk_assign_business/"_s).size(), 1);
    const QJsonObject body = backend.requestsTo("PUT", u"/partners/bulk_assign_business/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"business_ids"_s).toArray(), (QJsonArray{12, 3000000000LL}));
    // The whole list of toasts is compared, so a second message beside the success would fail as
    // well.
    EXPECT_EQ(toastTexts(), QStringList{u"Partners assigned to business successfully"_s});
}

// Applied filters show as the kit's chips bar under the search: a chip's
// close drops its filter and loads again; "Clear" drops them all.
TEST_F(PartnersWindowTest, SmallScreenChipsDropOneFilterOrAll)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    auto *screen = showSmallPartners(*window);
    PartnersController &controller = PartnersController::findOrPut();
    controller.filterNameController.set(u"Ann"_s);
    // The countries are kept as one comma-separated text, so this single value stands for two
    // filters.
    controller.filterCountries.set(u"India,France"_s);
    runTask(controller.applyPartnerFilters());
    // Lets pending events run so the chips bar can take its place before it is looked up.
    QCoreApplication::processEvents();
    auto *bar = screen->findChild<AppliedFiltersList *>(u"partnersChips"_s);
    ASSERT_NE(bar, nullptr);
    // One chip for the name and one for each country: Ann, India and France make three.
    ASSERT_EQ(bar->chips().size(), 3);
    settleAnimations();
    shot(u"partners_small_chips.png"_s);
    // The last chip is France. Closing it has to cut "India,France" down to "India" and leave the
    // name alone, which the next request confirms in its query.
    QTest::mouseClick(bar->chips().last()->removeButton(), Qt::LeftButton);
    // The shortened text alone is not enough to go on: the request must have finished too, or the
    // last one recorded could still be the one before it.
    ASSERT_TRUE(waitUntil([&] { return controller.filterCountries() == u"India"_s && !controller.isApplyingFilters(); }));
    const auto narrowed = backend.requestsTo("GET", u"/partners/"_s).last();
    EXPECT_EQ(narrowed.queryValue(u"country"_s), u"India"_s);
    EXPECT_EQ(narrowed.queryValue(u"name"_s), u"Ann"_s);

    // Looked up afresh, since the bar may have been rebuilt when the filters changed and the
    // earlier pointer is not to be relied on across a reload.
    bar = screen->findChild<AppliedFiltersList *>(u"partnersChips"_s);
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar->clearButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !controller.isFilterApplied() && !controller.isLoading(); }));
    EXPECT_TRUE(controller.appliedFilters.isEmpty());
    // The parameter has to be absent altogether; a name sent with an empty value would still fail
    // here.
    EXPECT_FALSE(backend.requestsTo("GET", u"/partners/"_s).last().hasQueryItem(u"name"_s));
}

// Follows one edit from load to save on a single form, then calls the validation directly. The
// controller outlives any one form, which is why a value left in it beforehand must not show up in
// the partner being edited.
TEST_F(PartnersWindowTest, SmallFormEditsWithoutAnotherPartnersValues)
{
    // The partner's country, Kenya, differs on purpose from that of the phone number, whose +91
    // belongs to India. The two must stay apart: +919876543210 splits into the dial code 91 and
    // the number 9876543210, while the country picker keeps showing Kenya.
    backend.answer("GET", u"/partners/12/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 12},
                                            {u"country"_s, u"Kenya"_s},
                                            {u"user"_s, QJsonObject{{u"first_name"_s, u"Ann"_s},
                                                                    {u"last_name"_s, u"Lee"_s},
                                                                    {u"email"_s, u"ann@example.com"_s},
                                                                    {u"contact"_s, u"+919876543210"_s}}}}));
    backend.answer("PUT", u"/partners/12/"_s, Answer::noContent());
    PartnersController &controller = PartnersController::findOrPut();
    // Stands for text left from an earlier form. It has to be gone as soon as the new form is
    // built, which is checked before waiting for the partner to load.
    controller.passwordController.set(u"typed-before"_s);
    // The id passed in is what puts the form in edit mode, seen in its title and in the PUT that
    // the save sends.
    auto *form = new AddPartnerScreen({{u"id"_s, 12}});
    window->layout()->addWidget(form);
    window->show();
    EXPECT_EQ(form->title(), u"Update Partner"_s);
    EXPECT_TRUE(controller.passwordController().isEmpty());
    // The one contact field is filled from two: first name and last name joined by a space. Its
    // arrival also tells that the load has landed, so the phone checks can follow.
    ASSERT_TRUE(waitUntil([&] { return controller.contactPersonController() == u"Ann Lee"_s; }));
    EXPECT_EQ(controller.phoneDialCode(), u"91"_s);
    EXPECT_EQ(controller.phoneCountry(), u"India"_s) << "the box names the country of the code sent";
    EXPECT_EQ(controller.phoneController(), u"9876543210"_s);
    shot(u"add_partner_small.png"_s);
    // Business, type and country are picker fields: the choice, or the grey hint.
    const struct {
        // Plain UTF-16 pointers, turned into strings at each use; an empty shown text means the
        // field has no choice and falls back on its hint.
        const char16_t *name, *hint, *shown;
    } pickers[] = {
        {u"pickerBusinessName", u"Select Business", u""},
        {u"pickerBusinessType", u"Select Business Type", u""},
        {u"pickerCountry", u"Select Country", u"Kenya"},
    };
    // The served partner has no business name or type, so those two pickers stay empty and only
    // the country has a value.
    for (const auto &picker : pickers) {
        auto *field = form->findChild<CustomPickerField *>(QString::fromUtf16(picker.name));
        ASSERT_NE(field, nullptr) << QString::fromUtf16(picker.name).toStdString();
        EXPECT_EQ(field->hint(), QString::fromUtf16(picker.hint));
        EXPECT_EQ(field->shownText(), QString::fromUtf16(picker.shown)) << QString::fromUtf16(picker.name).toStdString();
    }
    // No event processing comes between the set and the check, so the picker has to follow the
    // controller at once.
    controller.selectedType.set(u"Technology"_s);
    EXPECT_EQ(form->findChild<CustomPickerField *>(u"pickerBusinessType"_s)->shownText(), u"Technology"_s);
    EXPECT_TRUE(test_support::findIcon(form, u"checkbox_off"_s)) << "an unticked agreement's empty box";
    // The password's eye shows the characters and hides them again.
    auto *passwordField = form->findChild<AppTextField *>(u"fieldPassword"_s);
    ASSERT_NE(passwordField, nullptr);
    auto *password = qobject_cast<QLineEdit *>(passwordField->editor());
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The icon found is itself the button, hence the cast. The same pointer is pressed twice, so
    // the button must survive the change of its icon.
    auto *eye = qobject_cast<QAbstractButton *>(test_support::findIcon(passwordField, u"eye_off_line"_s));
    ASSERT_NE(eye, nullptr) << "a crossed-out eye while the characters are hidden";
    eye->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
    eye->click();
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    controller.ndaSigned.set(true);
    EXPECT_TRUE(test_support::findIcon(form, u"checkbox_on"_s));
    // A running update puts the app bar's loading bar in place of "Save".
    auto *saveAction = form->findChild<small_form::SaveAction *>();
    ASSERT_NE(saveAction, nullptr);
    // The flag is set by hand, with no request running, so the busy state can be checked without
    // timing; it goes back to false because a real save follows.
    controller.isUpdating.set(true);
    EXPECT_TRUE(saveAction->isBusy());
    controller.isUpdating.set(false);
    EXPECT_FALSE(saveAction->isBusy());

    // The country names still loading, or none: a tap on "Country" says so
    // in a plain snackbar and opens no sheet.
    CountryController &countries = businessCountryController();
    // The country controller is shared with the form, so its names are put aside here and given
    // back after the loop; the save below then runs with the list as it was.
    const QList<QString> heldCountries = countries.countries.values();
    auto *countryPicker = form->findChild<CustomPickerField *>(u"pickerCountry"_s);
    ASSERT_NE(countryPicker, nullptr);
    for (const auto &[loading, notice] : {std::pair{true, u"Loading countries..."_s},
                                          std::pair{false, u"No countries available"_s}}) {
        // With the names emptied in both rounds, only the loading flag tells them apart: true
        // gives "Loading countries...", false gives "No countries available".
        countries.isLoading.set(loading);
        countries.countries.clear();
        QTest::mouseClick(countryPicker, Qt::LeftButton);
        const auto bars = window->findChildren<PlainSnackBar *>();
        ASSERT_FALSE(bars.isEmpty()) << notice.toStdString();
        EXPECT_EQ(bars.last()->message(), notice);
        // Removed at the end of each round so that the last bar found in the next one can only
        // come from that round's tap.
        qDeleteAll(bars);
    }
    countries.isLoading.set(false);
    countries.countries.assignAll(heldCountries);

    // The update is answered without a body, so success must rest on the status alone. The
    // password field was never typed in, and its key must be left out of the request, not sent
    // empty.
    ASSERT_TRUE(runTask(form->save()));
    const QJsonObject sent = backend.requestsTo("PUT", u"/partners/12/"_s).last().jsonObject();
    EXPECT_FALSE(sent.contains(u"password"_s)) << "no password unless typed";
    EXPECT_EQ(sent.value(u"country"_s), u"Kenya"_s);

    // Nine digits under the dial code 91 are refused, whereas the ten of the loaded number went
    // through in the save above.
    controller.phoneController.set(u"987654321"_s);
    EXPECT_EQ(AddPartnerScreen::validate(controller, false).value(u"Phone"_s), u"Enter a valid phone number"_s);
    // An emptied phone passes: the final check finds no errors at all with the number blank, so
    // only a number that was entered has to be valid.
    controller.phoneController.set(QString());
    // Five spaces count as no password. The second argument decides whether that matters: true,
    // for a new partner, reports it, while false lets the very same values through.
    controller.passwordController.set(u"     "_s);
    EXPECT_EQ(AddPartnerScreen::validate(controller, true).value(u"Password"_s), u"Please enter password"_s);
    EXPECT_TRUE(AddPartnerScreen::validate(controller, false).isEmpty()) << "edit mode needs no password";
}

// What is typed at the foot of the small form stays where it is while a
// business type picked shows in its picker, a save the server refuses tells
// why and a save refused by its checks shows the e-mail's message.
TEST_F(PartnersWindowTest, SmallFormKeepsWhatIsTypedAcrossItsRefills)
{
    // The window is kept low so that the form does not fit and the fields near its foot have a
    // scroll position to lose.
    window->resize(390, 520);
    PartnersController &controller = PartnersController::findOrPut();
    auto *form = new AddPartnerScreen;
    window->layout()->addWidget(form);
    window->show();
    // Looks the field up by name at each call, so every check works on the field the form has at
    // that moment.
    const auto field = [&](const QString &name) { return form->findChild<AppTextField *>(name); };
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = field(u"fieldState"_s),
                            .typed = u"Goa"_s,
                            .reload = [&] { controller.selectedType.set(u"Technology"_s); },
                            .at = 1}))
        << "a business type picked";
    // Email, password and contact person are filled in so the form's own checks pass and the save
    // gets as far as the server, whose 400 is the refusal wanted here.
    controller.emailController.set(u"taken@rivevad.test"_s);
    controller.passwordController.set(u"secret1"_s);
    controller.contactPersonController.set(u"Noor"_s);
    backend.answer("POST", u"/partners/"_s, Answer::detail(400, u"The business has no seats left."_s));
    // The toasts already told are counted first, so the check can wait for one more and does not
    // take an earlier message for the refusal's.
    const qsizetype told = toastTexts().size();
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = field(u"fieldState"_s),
                            .typed = u"a"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(form->save())); },
                            .at = 1,
                            .landed = [&] { return toastTexts().size() > told; }}))
        << "a save the server refuses";
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = field(u"fieldCity"_s),
                            .typed = u"Pune"_s,
                            .reload = [&] {
                                // The address is emptied only now, as part of the step under test,
                                // so this save fails on the form's checks where the one before
                                // failed on the server's answer.
                                controller.emailController.set(QString());
                                EXPECT_FALSE(runTask(form->save()));
                            },
                            .at = 1}))
        << "a save refused by its checks";
}

// Changes the controller and not the fields, to show that the sheet's buttons and country field
// follow it. The first checks run before the window is shown, as the enabled state does not depend
// on visibility.
TEST_F(PartnersWindowTest, FilterSheetButtonsFollowTheInputs)
{
    PartnersController &controller = PartnersController::findOrPut();
    auto *sheet = new PartnerFilterSheet;
    window->layout()->addWidget(sheet);
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    EXPECT_FALSE(sheet->clearButton()->isEnabled());
    controller.filterNameController.set(u"A"_s);
    EXPECT_TRUE(sheet->applyButton()->isEnabled());
    // The name is still filled in, so it is the running request alone that disables Apply; this
    // keeps a second press from starting another.
    controller.isApplyingFilters.set(true);
    EXPECT_NE(buttonSpinner(sheet->applyButton()), nullptr) << "a white ring in place of Apply";
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    controller.isApplyingFilters.set(false);
    EXPECT_EQ(sheet->applyButton()->text(), u"Apply"_s);
    // Clearing empties the filters in the controller, and Apply goes back to disabled because no
    // input is left to apply.
    controller.clearPartnerFilter();
    EXPECT_FALSE(sheet->applyButton()->isEnabled());
    window->resize(400, 700);
    window->show();
    shot(u"partner_filter_sheet.png"_s);

    // A picked country keeps its "&" on the button rather than turning the
    // letter after it into a shortcut.
    controller.filterCountries.set(u"Trinidad & Tobago"_s);
    CustomPickerField *country = sheet->countryField();
    EXPECT_EQ(country->shownText(), u"Trinidad & Tobago"_s);
    EXPECT_EQ(country->hint(), u"Select Country"_s);
    controller.filterCountries.set(QString());
    EXPECT_TRUE(country->shownText().isEmpty()) << "the grey hint shows";

    // The e-mail and the status count ask for their own keyboards.
    EXPECT_TRUE(sheet->findChild<QLineEdit *>(u"filterEmail"_s)->inputMethodHints() & Qt::ImhEmailCharactersOnly);
    EXPECT_TRUE(sheet->findChild<QLineEdit *>(u"filterStatusCount"_s)->inputMethodHints()
                & Qt::ImhFormattedNumbersOnly);

    // A tap on the sheet beside its fields takes the keyboard focus away.
    auto *name = sheet->findChild<QLineEdit *>(u"filterName"_s);
    ASSERT_NE(name, nullptr);
    // A widget only gets the keyboard focus in an active window, so the window is activated first
    // and the focus is waited for; otherwise the check that it goes away would prove nothing.
    window->activateWindow();
    name->setFocus();
    ASSERT_TRUE(waitUntil([&] { return name->hasFocus(); }));
    // The point is in the middle of the width and four pixels below the top edge, which lands on
    // the sheet itself and not on one of its fields.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 4));
    EXPECT_FALSE(name->hasFocus());

    // The sheet fits: a filter being typed keeps its focus, caret and text
    // while a country picked in its own sheet shows and the buttons follow.
    EXPECT_TRUE(keepsPlace({.field = name,
                            .typed = u"An"_s,
                            .reload = [&] { controller.filterCountries.set(u"Kenya"_s); },
                            .scrolls = false}));
}

// What the partner tabs differ in from the business ones: the card
// placeholder and pull-to-refresh through refreshPartners, the saved lists'
// placeholder and search bar, and pull-to-refresh on one list's records.
TEST_F(PartnersWindowTest, SmallTabsRefreshAndShowPlaceholdersWhileLoading)
{
    // Both answers are held back by 150 ms so the placeholders stay up long enough to be seen.
    // Only three partners are served, so the screen is built here and not through
    // showSmallPartners, which waits for twenty.
    backend.handle("GET", u"/partners/"_s, [](const loopback::RecordedRequest &) {
        return Answer::json(partnersPageJson(1, 3, 3)).withDelay(std::chrono::milliseconds(150));
    });
    QJsonArray lists;
    // The names and descriptions hold an ampersand and tags on purpose: they have to appear as
    // typed, neither read as markup nor turned into a shortcut.
    for (int i = 1; i <= 2; ++i)
        lists.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"R&D <b>%1</b>"_s.arg(i)}, {u"record_count"_s, i},
                                 {u"description"_s, u"Kept <i>as typed</i>"_s}});
    backend.answer("GET", u"/lists/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 2}, {u"results"_s, lists}}).withDelay(std::chrono::milliseconds(150)));
    window->resize(400, 760);
    auto *screen = new PartnersScreen;
    window->layout()->addWidget(screen);
    window->show();
    PartnersController &controller = PartnersController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == u"placeholder"_s; }));
    EXPECT_NE(screen->findChild<TeamListShimmer *>(), nullptr);
    shot(u"partners_small_placeholder.png"_s);
    ASSERT_TRUE(waitUntil([&] { return screen->shownState() == u"list"_s && !controller.isLoading(); }));
    EXPECT_EQ(screen->smartRefresh()->footer()->text(), u"No more Data"_s) << "the default footer: one page only";

    // Pulling five past the threshold is enough to trigger a refresh on release. The count is
    // taken first so that exactly one new request can be asked for; two would mean the pull loaded
    // twice.
    const qsizetype before = backend.countOf("GET", u"/partners/"_s);
    screen->smartRefresh()->pullDown(AppSmartRefresh::kThreshold + 5);
    screen->smartRefresh()->releasePull();
    ASSERT_TRUE(waitUntil([&] {
        return screen->smartRefresh()->state()->refreshState() == RefreshController::RefreshState::Completed;
    }));
    EXPECT_EQ(backend.countOf("GET", u"/partners/"_s), before + 1);

    expectCountHeading(screen, u"Showing 3 All Partners"_s);
    expectTabPillsSwitch(screen, u"partnersTabs"_s);
    screen->selectTab(1);
    auto *tab = screen->findChild<PartnerListTabContent *>();
    // Started and held so the placeholder can be seen while the delayed answer is still on its
    // way; finishing the task at once would skip past it.
    auto reloading = PartnerListController::findOrPut().refreshPartnerLists();
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"placeholder"_s; }));
    EXPECT_NE(tab->findChild<ContactsCompaniesListShimmer *>(), nullptr);
    runTask(std::move(reloading));
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s; }));
    QCoreApplication::processEvents();
    settleAnimations(); // the tab views' slide
    EXPECT_TRUE(tab->searchBar()->isVisible());
    shot(u"partners_small_lists.png"_s);

    const QJsonObject detail{
        {u"id"_s, 1},
        {u"name"_s, u"R&D <b>1</b>"_s},
        {u"description"_s, u"Kept <i>as typed</i>"_s},
        {u"list_records"_s, QJsonArray{QJsonObject{{u"id"_s, 9},
                                              {u"object_id"_s, 4},
                                              {u"record_data"_s, QJsonObject{{u"name"_s, u"ann <b>lee</b>"_s},
                                                                             {u"email"_s, u"ann@example.com"_s}}}}}}};
    backend.answer("GET", u"/lists/1/"_s, Answer::json(detail));
    auto *page = new PartnerListDetailScreen({{u"id"_s, qint64(1)}});
    window->layout()->addWidget(page);
    // The detail page was added to the same layout, so the screen is hidden to leave it the
    // window.
    screen->hide();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(test_support::labelsShowing(page, u"Kept <i>as typed</i>"_s).isEmpty());
    auto *smart = page->findChild<AppSmartRefresh *>();
    ASSERT_NE(smart, nullptr);
    EXPECT_TRUE(smart->footer()->isHidden()) << "no load-more on one list";
    // The request is waited for first and the list state second. The state is already "list"
    // before the pull, so waiting on it alone could pass before the refresh had begun.
    const qsizetype loads = backend.countOf("GET", u"/lists/1/"_s);
    smart->pullDown(AppSmartRefresh::kThreshold + 5);
    smart->releasePull();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/lists/1/"_s) == loads + 1; }));
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));
    shot(u"partners_small_list_detail.png"_s);
    // The rounded search bar filters the records; its cross empties it.
    auto *bar = page->findChild<InlineSearchBar *>();
    ASSERT_NE(bar, nullptr);
    // Asked relative to the bar, so the answer tells whether the button itself is hidden and does
    // not depend on the widgets around the bar.
    EXPECT_FALSE(bar->filterButton()->isVisibleTo(bar)) << "no filter button";
    QWidget *strip = page->findChild<QWidget *>(u"listDescription"_s);
    ASSERT_NE(strip, nullptr);
    // The two may have different parents, so both positions are mapped into the page before their
    // heights are compared.
    EXPECT_GT(strip->mapTo(page, QPoint()).y(), bar->mapTo(page, QPoint()).y()) << "the description under the search";
    // "zzz" occurs in neither the name nor the address of the only record, so the page must turn
    // to its empty state, and the search bar has to stay for the text to be cleared.
    QTest::keyClicks(bar->lineEdit(), u"zzz"_s);
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"empty"_s; }));
    ASSERT_TRUE(bar->clearButton()->isVisibleTo(bar));
    bar->clearButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));
}

// The All Partners tab keeps the reader's place and the search being typed
// across the search's answer, a refresh, the next page and a tick in
// selection mode; one saved list's records keep theirs across its search
// and a refresh.
TEST_F(PartnersWindowTest, SmallPartnersAndAListsRecordsKeepTheReadersPlace)
{
    // Made before the screen, so the search delay runs on a clock the test moves and no real time
    // has to pass.
    TestClock clock; // the search's quiet ends when the check steps it
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    // Sets how many partners the backend serves; showSmallPartners waits for twenty.
    rows = 20;
    auto *screen = showSmallPartners(*window);
    PartnersController &controller = PartnersController::findOrPut();
    settleAnimations();
    // Each answer counts one partner more, which the heading shows.
    const auto answered = [&](const std::function<void()> &load) {
        // Wraps a loading step and returns a function to be run later. The step is copied into it,
        // because a reference would point at a parameter gone by then. Each run raises the number
        // of partners by one, so the page really changes, and returns only after a new request was
        // made and both loading flags are down.
        return [&, load] {
            ++rows;
            const qsizetype asked = backend.countOf("GET", u"/partners/"_s);
            load();
            ASSERT_TRUE(waitUntil([&] {
                return backend.countOf("GET", u"/partners/"_s) > asked && !controller.isLoading() && !controller.isLoadingMore();
            }));
        };
    };
    QLineEdit *search = screen->searchBar()->lineEdit();
    // Typing alone sends nothing yet; moving the clock on by the debounce time is what lets the
    // search go out.
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .typed = u"Pa"_s,
                            .reload = answered([&] { clock.step(PartnersController::kSearchDebounceMs); })}))
        << "the search";
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .reload = answered([&] { runTask(controller.refreshPartners()); })}))
        << "a refresh";
    // The applied filters' chips come in over the cards.
    controller.filterNameController.set(u"Partner"_s);
    controller.filterCountries.set(u"India,France"_s);
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .reload = answered([&] {
                                runTask(controller.applyPartnerFilters());
                            })}))
        << "a filter applied";
    EXPECT_NE(screen->findChild<AppliedFiltersList *>(u"partnersChips"_s), nullptr);
    // Raised to 44, which the wrapper makes 45, so there are partners beyond those already loaded
    // for the next page to bring.
    rows = 44;
    EXPECT_TRUE(keepsPlace({.page = screen, .field = search, .reload = answered([&] { runTask(controller.fetchPartners(true)); })}))
        << "the next page";
    controller.isSelectionMode.set(true);
    // A tick sends no request, so this step is not wrapped; waiting for an answer here would only
    // run out of time.
    EXPECT_TRUE(keepsPlace({.page = screen, .reload = [&] { controller.togglePartnerSelection(3); }})) << "a tick";
    controller.isSelectionMode.set(false);

    const auto listDetail = [](int records) {
        QJsonArray shown;
        for (int id = 1; id <= records; ++id)
            shown.append(QJsonObject{{u"id"_s, 100 + id},
                                     {u"object_id"_s, id},
                                     {u"record_data"_s, QJsonObject{{u"name"_s, (id > records - 4 ? u"agent %1"_s : u"partner %1"_s).arg(id)},
                                                                    {u"email"_s, u"p%1@example.com"_s.arg(id)}}}});
        return Answer::json(QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Resellers"_s}, {u"list_records"_s, shown}});
    };
    backend.answer("GET", u"/lists/1/"_s, listDetail(40));
    auto *page = new PartnerListDetailScreen({{u"id"_s, qint64(1)}});
    window->layout()->addWidget(page);
    screen->hide();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"list"_s; }));
    QLineEdit *records = page->findChild<InlineSearchBar *>()->lineEdit();
    // Found and not created, so the detail page has to exist before this lookup.
    PartnerListDetailController &detail = platform::Locator::instance().find<PartnerListDetailController>();
    // "pa" leaves out the four agents at the end.
    EXPECT_TRUE(keepsPlace({.page = page, .field = records, .typed = u"pa"_s,
                            .reload = [&] { clock.step(PartnerListDetailController::kSearchDebounceMs); }}))
        << "the search";
    // The controller's search and the text in the box are emptied separately, and the events are
    // run, so the refresh starts from the full list and not from the 36 matches.
    detail.clearSearch();
    records->clear();
    QCoreApplication::processEvents();
    // One record more than before, so the refresh has something new to show while the place is
    // kept.
    backend.answer("GET", u"/lists/1/"_s, listDetail(41));
    EXPECT_TRUE(keepsPlace({.page = page, .field = records, .reload = [&] {
                                // Counted before the refresh, since the page is in its "list"
                                // state already and that state alone would not prove a new answer
                                // had come.
                                const qsizetype asked = backend.countOf("GET", u"/lists/1/"_s);
                                runTask(detail.refreshPartnerListDetail());
                                ASSERT_TRUE(waitUntil([&] {
                                    return backend.countOf("GET", u"/lists/1/"_s) > asked && page->shownState() == u"list"_s;
                                }));
                            }}))
        << "a refresh";
}

// A card's call opens the dialer with the normalised number, or says it could
// not; its mail opens a mail to the partner by name; a blank one asks for it.
TEST_F(PartnersWindowTest, SmallCardCallsAndMailsThePartner)
{
    // Three partners, each with one trait: a full ten-digit number, a number of five digits and an
    // address that is a single space. The page is served whole, and the cards are then addressed
    // by position, 0 to 2, in that order.
    QJsonObject dialled = partnerRowJson(1);
    dialled.insert(u"contact"_s, u"9876543210"_s);
    QJsonObject shortNumber = partnerRowJson(2);
    shortNumber.insert(u"contact"_s, u"98765"_s);
    QJsonObject noMail = partnerRowJson(3);
    noMail.insert(u"user_email"_s, u" "_s);
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    const QJsonObject page{{u"totalData"_s, 3}, {u"results"_s, QJsonArray{dialled, shortNumber, noMail}}};
    backend.handle("GET", u"/partners/"_s, [page](const loopback::RecordedRequest &) { return Answer::json(page); });
    window->resize(420, 860);
    auto *screen = new PartnersScreen;
    window->layout()->addWidget(screen);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return screen->findChildren<CommonBusinessList *>().size() == 3; }));
    const QList<CommonBusinessList *> cards = screen->findChildren<CommonBusinessList *>();
    const auto button = [&](int card, const QString &name) { return cards.at(card)->findChild<QAbstractButton *>(name); };
    EXPECT_TRUE(test_support::findIcon(cards.at(0), u"business_call"_s));
    EXPECT_TRUE(test_support::findIcon(cards.at(0), u"business_mail"_s));

    // The event loop is run once after the press, so a launch that was merely queued would have
    // shown up before the check that none was tried.
    button(1, u"callButton"_s)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(launcher->attempts.isEmpty()) << "five digits are no phone number";
    // Made just before the press, so it holds only messages told from here on; it must stay empty,
    // as the failure belongs in the snackbar.
    const RecordingUserMessages told;
    button(0, u"callButton"_s)->click();
    // A plain bar at the foot, not a toast.
    ASSERT_TRUE(waitUntil([&] { return !window->findChildren<PlainSnackBar *>().isEmpty(); }));
    EXPECT_EQ(window->findChildren<PlainSnackBar *>().first()->message(), u"Unable to open dialer"_s);
    EXPECT_TRUE(told.messages().isEmpty());
    // The attempt is recorded even though it was not accepted. The stored 9876543210 has gained
    // its country code on the way, which makes tel:+919876543210.
    EXPECT_EQ(launcher->attempts.first().url, u"tel:+919876543210"_s);

    // The call's attempt is dropped so that the first one found below is the mail's. From here the
    // launcher accepts every link, so the mail opens where the call could not.
    launcher->attempts.clear();
    launcher->accept = [](const QString &, platform::LaunchMode) { return true; };
    button(0, u"mailButton"_s)->click();
    ASSERT_TRUE(waitUntil([&] { return !launcher->attempts.isEmpty(); }));
    // The link is percent-encoded, so it is decoded before the search for "Partner 1", whose space
    // would otherwise not match.
    const QString mail = QUrl::fromPercentEncoding(launcher->attempts.first().url.toUtf8());
    EXPECT_TRUE(mail.startsWith(u"mailto:partner1@example.com?"_s)) << mail.toStdString();
    EXPECT_TRUE(mail.contains(u"Partner 1"_s)) << "the mail greets the partner by name";
    // A lone space counts as no address, so the press ends in a toast asking for one.
    button(2, u"mailButton"_s)->click();
    EXPECT_TRUE(toastTexts().contains(u"Email Required"_s));
}

// The search row floats over the cards, and a refused load of the saved
// lists says so with Retry, never "No Partner List Yet".
TEST_F(PartnersWindowTest, SmallSearchFloatsAndAFailedListsLoadSaysSo)
{
    // Scripted before the screen is shown, so the saved lists fail from their first load.
    backend.answer("GET", u"/lists/"_s, Answer::detail(500, u"lists down"_s));
    auto *screen = showSmallPartners(*window);
    QCoreApplication::processEvents();
    expectSearchFloats(screen->searchHeader(), screen->searchBar());

    screen->selectTab(1);
    expectListsLoadFailureTold(
        screen->findChild<PartnerListTabContent *>(),
        {.reload = [] { runTask(PartnerListController::findOrPut().refreshPartnerLists()); },
         .title = u"Could not load partner lists"_s,
         .emptyText = u"No Partner List Yet"_s,
         .serve =
             [this] {
                 // Replaces the failing answer with a valid but empty one. Only then may the tab
                 // show its "empty" state, which keeps a failed load apart from a load that found
                 // nothing.
                 backend.answer("GET", u"/lists/"_s,
                                Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
             },
         .after = u"empty"_s});
}

// The Partner Lists tab keeps the reader's place across a search, a refresh,
// the next page and a tick in selection mode; a search that finds no list
// leaves the search row to clear it from.
TEST_F(PartnersWindowTest, SmallListsTabKeepsTheReadersPlace)
{
    // Made ahead of the screen, as the debounce below is stepped on it.
    TestClock clock; // the search's quiet ends when the check steps it
    auto *screen = showSmallPartners(*window);
    PartnerListController &lists = PartnerListController::findOrPut();
    // Set after the screen is up and before its tab is opened, so the twenty lists are what the
    // tab shows; the wait that follows also asks for loading to be over.
    backend.answer("GET", u"/lists/"_s, Answer::json(savedListsPage(1, 20)));
    screen->selectTab(1);
    auto *tab = screen->findChild<PartnerListTabContent *>();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->shownState() == u"list"_s && !lists.isLoading(); }));
    settleAnimations();
    // Unlike the partners' version this one runs its step at once and returns when the answer is
    // in, as the callbacks below already defer it. The count is taken before the step, since a
    // request sent during it would otherwise be missed.
    const auto answered = [&](const std::function<void()> &load) {
        const qsizetype asked = backend.countOf("GET", u"/lists/"_s);
        load();
        ASSERT_TRUE(waitUntil([&] {
            return backend.countOf("GET", u"/lists/"_s) > asked && !lists.isLoading() && !lists.isLoadingMore();
        }));
    };
    // The helper decides the order and the answers; these callbacks only tell it how this tab does
    // each step. The three that load go through the wait above, while ticking and switching
    // selection mode change the controller alone and return at once.
    expectListsTabKeepsThePlace(
        tab, {.serve = [&](const QJsonObject &answer) { backend.answer("GET", u"/lists/"_s, Answer::json(answer)); },
              .searched = [&] { answered([&] { clock.step(PartnerListController::kSearchDebounceMs); }); },
              .refresh = [&] { answered([&] { runTask(lists.refreshPartnerLists()); }); },
              .nextPage = [&] { answered([&] { runTask(lists.fetchPartnerLists(true)); }); },
              .tick = [&](qint64 id) { lists.toggleListSelection(id); },
              .selecting = [&](bool on) { lists.isSelectionMode.set(on); }});
}
