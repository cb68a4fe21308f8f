// The desktop add-lead page against the loopback backend: its checks, the
// create request it sends, and what the user sees after it.

#include "tests/app/lead_screens/add_fixture.h"

#include "app/lead_screens/add/add_lead_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/country_controller.h"
#include "tests/support/keeps_place.h"

#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

// Drives the desktop page through its input widgets and reads the outcome from the loopback
// backend, the toasts and the shared leads controller. openPage() has to run first: `page` and
// `leads` are null until then, and field() and fillRequired() go through `page` without checking
// it.
class AddLeadDesktopTest : public AddScreensTest
{
protected:
    AddLeadScreenDesktop *openPage()
    {
        leads = &startLeads();
        page = showPage(new AddLeadScreenDesktop, u"Create New Lead"_s);
        return page;
    }

    // Gives null for an unknown object name, and the callers dereference the result directly.
    DrawerTextField *field(const QString &name) const { return page->findChild<DrawerTextField *>(name); }

    void fillRequired()
    {
        field(u"firstName"_s)->setText(u" Ann "_s);
        field(u"lastName"_s)->setText(u"Lee"_s);
        field(u"companyName"_s)->setText(u"Acme"_s);
        field(u"email"_s)->setText(u" ann@example.com "_s);
    }

    // Not owned: startLeads() hands out a reference, and this only keeps its address.
    LeadsController *leads = nullptr;
    // QPointer turns null by itself when the page is deleted.
    QPointer<AddLeadScreenDesktop> page;
};

TEST_F(AddLeadDesktopTest, SaveChecksTheRequiredFieldsAndSendsNothing)
{
    openPage();
    // Spaces alone must count as missing. The first name and company stay untouched, so both kinds
    // of blank are covered.
    field(u"lastName"_s)->setText(u"   "_s);
    // Has an @ but no dot in the domain, so the format message is expected and not a "required"
    // one.
    field(u"email"_s)->setText(u"ann@example"_s);
    EXPECT_FALSE(runTask(page->save()));

    EXPECT_EQ(field(u"firstName"_s)->shownError(), u"First name is required"_s);
    EXPECT_EQ(field(u"lastName"_s)->shownError(), u"Last name is required"_s);
    EXPECT_EQ(field(u"companyName"_s)->shownError(), u"Company name is required"_s);
    EXPECT_EQ(field(u"email"_s)->shownError(), u"Enter a valid email"_s);
    // The job title is optional: left empty, it shows no error.
    EXPECT_TRUE(field(u"jobTitle"_s)->shownError().isEmpty());
    EXPECT_TRUE(backend.requestsTo("POST", u"/records/"_s).isEmpty());
    EXPECT_TRUE(toastTexts().isEmpty());
    saveShot(u"desktop_errors"_s);
}

TEST_F(AddLeadDesktopTest, CreatesTheLeadFromEveryFieldAndReturns)
{
    // Two companies share a name, so their labels carry the id, as in "Acme (#9)", while "Beta"
    // would stay plain. Picking the second Acme shows that the id is sent, not the first match by
    // name.
    sources->companyList = {{7, u"Acme"_s}, {9, u"Acme"_s}, {3, u"Beta"_s}};
    sources->contactList = {{1, u"Sam"_s}, {2, u"Sam"_s}, {4, u"Kim"_s}};
    backend.answer("POST", u"/records/"_s,
                   loopback::Answer::json(QJsonObject{{u"id"_s, 77}, {u"name"_s, u"Ann"_s}}, 201));
    openPage();
    // Read before the save, because a created lead must raise the total by exactly one.
    const int totalBefore = leads->totalCount();
    fillRequired();
    // The number alone: the dial code the button shows (India) goes with it.
    page->findChild<PhoneNumberField *>(u"phone"_s)->setNumber(u"9876543210"_s);
    field(u"linkedin"_s)->setText(u"linkedin.com/in/ann"_s);
    field(u"website"_s)->setText(u"http://ann.dev"_s);
    field(u"facebook"_s)->setText(u"HTTPS://fb.com/ann"_s); // has its scheme: sent as typed
    // Split at the commas, trimmed, and empty parts dropped: this leaves "crm" and "ai".
    field(u"productTags"_s)->setText(u" crm , ,ai ,"_s);
    // The options may arrive after the page is shown, and pick() fails on a list with no matching
    // row, so each list is awaited first.
    ASSERT_TRUE(waitUntil([&] { return !page->countryPicker()->items().isEmpty(); }));
    pick(page->countryPicker(), u"Germany"_s);
    ASSERT_TRUE(waitUntil([&] { return page->companyPicker()->items().size() == 3; }));
    pick(page->companyPicker(), u"Acme (#9)"_s);
    pick(page->contactPicker(), u"Sam (#2)"_s);
    pick(page->contactPicker(), u"Kim"_s);
    saveShot(u"desktop_filled"_s);
    // The scroll area's inner widget is shot as well, to show the form beyond the visible part.
    saveShot(u"desktop_filled_form"_s, page->findChild<QScrollArea *>(u"formScroll"_s)->widget());
    // Kim's chip is removed again: only Sam #2 is sent.
    const QList<AppFilterChip *> chips = page->findChildren<AppFilterChip *>(u"contactChip"_s);
    // Also guards at(1) below, which is Kim's chip, the second one picked.
    ASSERT_EQ(chips.size(), 2);
    chips.at(1)->removeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return leads->form.selectedContactIds().size() == 1; }));
    EXPECT_EQ(page->findChildren<AppFilterChip *>(u"contactChip"_s).size(), 1);

    ASSERT_TRUE(runTask(page->save()));
    const auto posts = backend.requestsTo("POST", u"/records/"_s);
    ASSERT_EQ(posts.size(), 1);
    // The whole object is compared, so an unexpected key fails too: the untouched job title, for
    // one, must be left out and not sent empty.
    const QJsonObject expected{
        {u"name"_s, u"Ann"_s},
        {u"last_name"_s, u"Lee"_s},
        {u"email"_s, u"ann@example.com"_s},
        {u"corporate_phone"_s, u"+919876543210"_s},
        {u"company"_s, u"Acme"_s},
        {u"country"_s, u"Germany"_s},
        {u"person_linkedin_url"_s, u"https://linkedin.com/in/ann"_s},
        {u"facebook_url"_s, u"HTTPS://fb.com/ann"_s},
        {u"website"_s, u"http://ann.dev"_s},
        {u"associated_company"_s, 9},
        {u"associated_contact_ids"_s, QJsonArray{2}},
        {u"product_tags"_s, QJsonArray{u"crm"_s, u"ai"_s}},
    };
    EXPECT_EQ(posts.first().jsonObject(), expected);

    EXPECT_EQ(toastTexts(), QStringList{u"Lead created successfully"_s});
    EXPECT_TRUE(nav().entries.isEmpty()); // back to the page that opened it
    ASSERT_FALSE(leads->leads.isEmpty());
    // The id comes from the backend's answer, and the new lead goes to the front of the loaded
    // list.
    EXPECT_EQ(leads->leads.at(0).id, 77);
    EXPECT_EQ(leads->totalCount(), totalBefore + 1);
}

TEST_F(AddLeadDesktopTest, APickedDialCodeGoesWithTheNumberAndAloneSendsNoPhone)
{
    backend.answer("POST", u"/records/"_s, loopback::Answer::json(QJsonObject{{u"id"_s, 5}}, 201));
    openPage();
    fillRequired();
    auto *phone = page->findChild<PhoneNumberField *>(u"phone"_s);
    EXPECT_EQ(phone->dialCodeText(), u"+91"_s);
    // The form keeps the bare digits, "91"; the plus belongs to what the button shows.
    EXPECT_EQ(leads->form.phoneDialCode(), std::optional<QString>(u"91"_s));
    // What a pick in the country drawer reports.
    leads->form.phoneDialCode.set(u"44"_s);
    ASSERT_TRUE(runTask(page->save()));
    // No number was typed, so the key is absent altogether; a lone "+44" must not be sent.
    EXPECT_FALSE(backend.requestsTo("POST", u"/records/"_s).first().jsonObject().contains(u"corporate_phone"));
}

TEST_F(AddLeadDesktopTest, AFailedCreateKeepsThePageAndTheNextOpeningStartsEmpty)
{
    backend.answer("POST", u"/records/"_s, loopback::Answer::detail(400, u"bad"_s));
    openPage();
    fillRequired();
    EXPECT_FALSE(runTask(page->save()));
    // The toast gives the status code only, not the "bad" detail from the answer.
    EXPECT_EQ(toastTexts(), QStringList{u"Failed to create lead (400)"_s});
    // showPage() pushed one entry, and a failed create must not pop it.
    EXPECT_EQ(nav().entries.size(), 1);
    EXPECT_EQ(field(u"firstName"_s)->text(), u" Ann "_s);

    nav().pop();
    QCoreApplication::processEvents();
    // A new page on the same controller, so any value left in the shared form would show up here.
    // That is why both the widget and the form are checked.
    auto *again = showPage(new AddLeadScreenDesktop, u"Create New Lead"_s);
    EXPECT_TRUE(again->findChild<DrawerTextField *>(u"firstName"_s)->text().isEmpty());
    EXPECT_TRUE(leads->form.nameField().isEmpty());
}

TEST_F(AddLeadDesktopTest, PickersWaitForTheirLists)
{
    // The delay holds the fake's answer back long enough to see the loading state.
    sources->companiesDelay = std::chrono::milliseconds(200);
    sources->companyList = {{3, u"Beta"_s}};
    openPage();
    EXPECT_EQ(page->companyPicker()->shownText(), u"Loading companies…"_s);
    // Opening has no effect while the companies are still loading.
    page->companyPicker()->open();
    EXPECT_FALSE(page->companyPicker()->isOpen());
    ASSERT_TRUE(waitUntil([&] { return !page->companyPicker()->items().isEmpty(); }));
    EXPECT_NE(page->companyPicker()->shownText(), u"Loading companies…"_s);

    // Without the lead form's sources there is no company to pick.
    LeadFormSources::install(nullptr);
    // Built directly because openPage() would start the leads a second time.
    auto *bare = showPage(new AddLeadScreenDesktop, u"Create New Lead"_s);
    EXPECT_TRUE(bare->companyPicker()->items().isEmpty());
    EXPECT_FALSE(bare->companyPicker()->isInteractive());
    saveShot(u"desktop_page"_s, bare);
}

// What refills the page while a field is typed in keeps the caret, and the
// form where it is read at its foot: the companies and the countries
// arriving in their pickers, a refused save whose checks show.
TEST_F(AddLeadDesktopTest, ThePageKeepsThePlaceAsItsOptionsArriveAndItsChecksShow)
{
    sources->companiesDelay = std::chrono::milliseconds(150);
    sources->companyList = {{3, u"Beta"_s}};
    // Lower than the fixture's 860, which leaves the form less room and more to scroll.
    window->resize(1280, 520);
    openPage();
    auto &countries = platform::Locator::instance().find<CountryController>();
    // `reload` causes the change and `landed` tells whether its result has arrived; the refused
    // save supplies no such check.
    const struct {
        const char *name;
        std::function<void()> reload;
        std::function<bool()> landed;
    } cases[] = {
        {"companies", [&] { ASSERT_TRUE(waitUntil([&] { return !page->companyPicker()->items().isEmpty(); })); },
         [&] { return page->companyPicker()->items().size() == 1; }},
        {"countries", [&] { countries.countries.assignAll({u"Chile"_s, u"Peru"_s}); },
         [&] { return page->countryPicker()->items() == QList<QString>{u"Chile"_s, u"Peru"_s}; }},
        {"a refused save's checks", [&] { EXPECT_FALSE(runTask(page->save())); }, {}},
    };
    // All cases share one page, and the companies go first because their delayed load begins with
    // the page.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Typing goes into the optional job title, so the required fields stay empty and the last
        // case's save is still refused.
        EXPECT_TRUE(keepsPlace({.page = page, .field = field(u"jobTitle"_s), .typed = u"Lead"_s, .reload = c.reload,
                                .at = 1, .landed = c.landed}));
    }
}
