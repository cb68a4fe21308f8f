// The small-screen add and edit lead page of "/add-new-lead" against the
// loopback backend: create and edit mode, the checks, the request bodies and
// the notices.

#include "tests/app/lead_screens/add_fixture.h"

#include "app/lead_screens/add/add_lead_screen.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Serves as a list entry, as the answer to a single load and as the answer to an update. The phone
// is stored in one piece, dial code included, and the job title sits under "seniority".
QJsonObject storedLead()
{
    return QJsonObject{
        {u"id"_s, 12},
        {u"name"_s, u"Ann"_s},
        {u"last_name"_s, u"Lee"_s},
        {u"email"_s, u"ann@example.com"_s},
        {u"corporate_phone"_s, u"+447700900123"_s},
        {u"seniority"_s, u"CTO"_s},
        {u"company"_s, u"Acme"_s},
        {u"industry"_s, u"Retail"_s},
        {u"country"_s, u"Germany"_s},
        {u"person_linkedin_url"_s, u"https://linkedin.com/in/ann"_s},
        {u"associated_contact_ids"_s, QJsonArray{4}},
    };
}

} // namespace

// Opens the small-screen page by its route, over "/home", and works mostly on the form shared
// through LeadsController, which outlives a single screen. Tests therefore plant old values in
// that form to see that a new opening clears or replaces them. open() must come before field(),
// title() or shot(), which all use `screen`.
class AddLeadMobileTest : public AddScreensTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the backend, the window and the sources that the routed
        // screen works with.
        AddScreensTest::SetUp();
        routeAddNewLead();
    }

    AddLeadScreen *open(const QVariantMap &args = {})
    {
        EXPECT_TRUE(router->toNamed(u"/add-new-lead"_s, args));
        QCoreApplication::processEvents();
        // The cast gives null when another page is on top. EXPECT_NE reports that but does not
        // stop the test.
        screen = qobject_cast<AddLeadScreen *>(pages.currentWidget());
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Null when the screen has no such field, which the create test uses to show that "industry"
    // is absent there.
    AppTextField *field(const QString &name) const { return screen->findChild<AppTextField *>(name); }
    QString title() const { return screen->findChild<CustomAppBar *>()->title(); }

    // Writes to the form and not to the widgets, so the page has to follow the form. The spaces
    // around the email must be gone from the request.
    void fillRequired(LeadForm &form)
    {
        form.nameField.set(u"Ann"_s);
        form.lastNameField.set(u"Lee"_s);
        form.emailField.set(u" ann@example.com "_s);
        form.companyField.set(u"Acme"_s);
    }

    // The screen as shown, and its whole form unscrolled.
    void shot(const QString &name)
    {
        // The same size that routeAddNewLead() gives the page column.
        screen->resize(360, 724);
        saveShot(name, screen);
        if (auto *scroll = screen->findChild<QScrollArea *>(u"formScroll"_s))
            saveShot(name + u"_form"_s, scroll->widget());
    }

    QPointer<AddLeadScreen> screen;
};

TEST_F(AddLeadMobileTest, EditModeFillsTheFormFromTheLoadedLeadAndUpdatesIt)
{
    // Lead 12 is in the loaded list, so edit mode can fill the form from there; this test sets no
    // answer for loading it singly.
    backend.answer("GET", u"/records/"_s, loopback::Answer::json(recordsPage({storedLead()}, 1)));
    backend.answer("PUT", u"/records/12/"_s, loopback::Answer::json(storedLead()));
    LeadsController &leads = startLeads();
    // Planted so that a form which was not overwritten shows up in the first name.
    leads.form.nameField.set(u"Left from before"_s);
    open({{u"id"_s, 12}});

    EXPECT_EQ(title(), u"Edit Lead"_s);
    EXPECT_EQ(field(u"firstName"_s)->text(), u"Ann"_s);
    // Comes from the record's "seniority" value.
    EXPECT_EQ(field(u"jobTitle"_s)->text(), u"CTO"_s);
    // Asserted because the next line dereferences it; the industry field belongs to edit mode.
    ASSERT_NE(field(u"industry"_s), nullptr);
    EXPECT_EQ(field(u"industry"_s)->text(), u"Retail"_s);
    // The stored phone is split, and the box shows the stored code.
    EXPECT_EQ(screen->phoneField()->text(), u"7700900123"_s);
    // "+447700900123" is split into the code "+44" and the number "7700900123".
    EXPECT_EQ(screen->phoneField()->dialCodeBox()->codeText(), u"+44"_s);
    // +44 is shared: the box names the United Kingdom, not the first country of the code.
    EXPECT_EQ(leads.form.phoneCountry(), std::optional<QString>(u"United Kingdom"_s));
    shot(u"mobile_edit"_s);

    // A typed change reaches the form.
    field(u"jobTitle"_s)->editor()->setFocus();
    // Real key presses test the way from widget to form, and the text lands after the existing
    // "CTO".
    QTest::keyClicks(field(u"jobTitle"_s)->editor(), u" Lead"_s);
    ASSERT_TRUE(runTask(screen->save()));
    const auto puts = backend.requestsTo("PUT", u"/records/12/"_s);
    ASSERT_EQ(puts.size(), 1);
    const QJsonObject body = puts.first().jsonObject();
    // Read from "seniority" but sent as "title".
    EXPECT_EQ(body.value(u"title"_s), u"CTO Lead"_s);
    // The split parts are joined again, so an untouched phone goes back exactly as it was stored.
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"+447700900123"_s);
    EXPECT_EQ(body.value(u"industry"_s), u"Retail"_s);
    EXPECT_EQ(body.value(u"country"_s), u"Germany"_s);
    EXPECT_EQ(body.value(u"associated_contact_ids"_s), QJsonArray{4});
    // Editing must update the record and not create a second one.
    EXPECT_TRUE(backend.requestsTo("POST", u"/records/"_s).isEmpty());
    // Lets a queued return to the caller finish before the route is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
}

TEST_F(AddLeadMobileTest, EditModeLoadsALeadThatIsNotLoadedAndNeverKeepsOldValues)
{
    // Here the lead is fetched by its own address, and 99 is answered as not found.
    backend.answer("GET", u"/records/12/"_s, loopback::Answer::json(storedLead()));
    backend.answer("GET", u"/records/99/"_s, loopback::Answer::notFound());
    LeadsController &leads = startLeads();
    open({{u"id"_s, 12}});
    // The form fills only once the answer arrives, so this waits, unlike the test with a loaded
    // lead.
    ASSERT_TRUE(waitUntil([&] { return field(u"firstName"_s)->text() == u"Ann"_s; }));
    EXPECT_EQ(leads.form.companyField(), u"Acme"_s);

    router->back();
    QCoreApplication::processEvents();
    // The shared form was last filled with Ann of Acme. When loading 99 fails, none of that may
    // remain, or a save could write one lead's values to another.
    open({{u"id"_s, 99}});
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains(u"Failed to load lead"_s); }));
    EXPECT_TRUE(field(u"firstName"_s)->text().isEmpty());
    EXPECT_TRUE(leads.form.companyField().isEmpty());
}

TEST_F(AddLeadMobileTest, CreateModeChecksTheFieldsAndSendsThePhoneWithTheShownCode)
{
    // Answers are used in order: the first POST fails and the second succeeds. The refused checks
    // must send nothing, or they would use up the 500 meant for the later save.
    backend.answerSequence("POST", u"/records/"_s,
                           {loopback::Answer::detail(500, u"down"_s),
                            loopback::Answer::json(QJsonObject{{u"id"_s, 30}}, 201)});
    LeadsController &leads = startLeads();
    // Create mode has no industry field to reveal this value, so the request body is checked for
    // it at the end.
    leads.form.industryField.set(u"Left from before"_s);
    open();
    EXPECT_EQ(title(), u"Add New Lead"_s);
    EXPECT_EQ(field(u"industry"_s), nullptr);

    // Nine and eleven digits are both refused under the default code, while an empty phone passes,
    // as it is optional.
    struct Case {
        QString phone;
        QString phoneError;
    };
    leads.form.nameField.set(u"   "_s);
    leads.form.emailField.set(u"  "_s);
    for (const Case &c : {Case{u"987654321"_s, u"Enter a valid phone number"_s},
                          Case{u"98765432101"_s, u"Enter a valid phone number"_s}, Case{QString(), QString()}}) {
        leads.form.corporatePhoneField.set(c.phone);
        // Refused in all three rounds because the required fields are blank, so the phone error
        // has to be read on its own.
        EXPECT_FALSE(runTask(screen->save()));
        EXPECT_EQ(screen->phoneField()->phoneInput()->shownError(), c.phoneError) << c.phone.toStdString();
    }
    EXPECT_EQ(field(u"firstName"_s)->shownError(), u"Please enter first name"_s);
    EXPECT_EQ(field(u"lastName"_s)->shownError(), u"Please enter last name"_s);
    EXPECT_EQ(field(u"companyName"_s)->shownError(), u"Please enter company name"_s);
    // Spaces alone count as no email, which gives the "enter" message and not a format error.
    EXPECT_EQ(field(u"email"_s)->shownError(), u"Please enter your email"_s);
    shot(u"mobile_errors"_s);
    EXPECT_TRUE(backend.requestsTo("POST", u"/records/"_s).isEmpty());

    fillRequired(leads.form);
    leads.form.corporatePhoneField.set(u"7700900123"_s);
    // Chosen by country and not by code, since +44 is shared by several.
    leads.form.phoneCountry.set(u"United Kingdom"_s); // picked in the dial-code box
    leads.form.twitterUrlField.set(u"x.com/ann"_s);
    leads.form.websiteField.set(u"HTTP://ann.dev"_s);
    EXPECT_EQ(screen->phoneField()->dialCodeBox()->codeText(), u"+44"_s);

    // A refused save keeps the page and what was typed.
    EXPECT_FALSE(runTask(screen->save()));
    // The exact list also shows that the earlier refusals by the checks raised no notice.
    EXPECT_EQ(snackTexts(), QStringList{u"Failed to create lead (500)"_s});
    // This page reports through snack bars, not through the desktop toasts.
    EXPECT_TRUE(toastTexts().isEmpty());
    EXPECT_EQ(router->currentRoute(), u"/add-new-lead"_s);
    EXPECT_EQ(field(u"firstName"_s)->text(), u"Ann"_s);

    // Saved again without refilling anything, which works only if the failed attempt left the form
    // intact.
    ASSERT_TRUE(runTask(screen->save()));
    // The last request is the retry; the first one got the 500.
    const QJsonObject body = backend.requestsTo("POST", u"/records/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"+447700900123"_s);
    EXPECT_EQ(body.value(u"email"_s), u"ann@example.com"_s);
    EXPECT_EQ(body.value(u"twitter_url"_s), u"https://x.com/ann"_s);
    EXPECT_EQ(body.value(u"website"_s), u"HTTP://ann.dev"_s);
    EXPECT_FALSE(body.contains(u"industry"_s));
}

TEST_F(AddLeadMobileTest, CompanyAndContactsArePickedAndRemovedById)
{
    backend.answer("POST", u"/records/"_s, loopback::Answer::json(QJsonObject{{u"id"_s, 31}}, 201));
    LeadsController &leads = startLeads();
    open();
    // No contacts and no failure are set yet, so the tile reports an empty list.
    screen->contactsTile()->click();
    EXPECT_EQ(snackTexts(), QStringList{u"No contacts available"_s});
    // A failed load of the contacts is no "No contacts available".
    sources->contactsFailed = u"The server answered 500."_s;
    screen->contactsTile()->click();
    // Looks for the text among all notices, as the earlier one may still be on screen.
    EXPECT_TRUE(snackTexts().contains(u"Failed to load contacts: The server answered 500."_s)) << snackTexts().join(u'|').toStdString();
    // Cleared so that the next click reaches the list.
    sources->contactsFailed.reset();

    sources->contactList = {{1, u"Sam"_s}, {2, u"Sam"_s}, {4, u"Kim"_s}};
    sources->companyList = {{3, u"Q&A Ltd"_s}};
    // The fake sheet finds these among the options by exact label, so the shared name needs its
    // "(#2)".
    sources->pickManyLabels = {u"Sam (#2)"_s, u"Kim"_s};
    sources->pickOneLabel = u"Q&A Ltd"_s;
    screen->contactsTile()->click();
    ASSERT_TRUE(waitUntil([&] { return leads.form.selectedContactIds().size() == 2; }));
    // Id 2 and not 1: the choice is kept by id although both are called Sam.
    EXPECT_EQ(leads.form.selectedContactIds(), (QList<qint64>{2, 4}));
    // The tile shows plain names, without the id that told the options apart.
    EXPECT_EQ(screen->contactsTile()->accessibleName(), u"Sam, Kim"_s);
    screen->companyTile()->click();
    ASSERT_TRUE(waitUntil([&] { return leads.form.selectedCompanyId() == std::optional<qint64>(3); }));
    // The ampersand must survive; Qt buttons normally read "&A" as a shortcut mark.
    EXPECT_EQ(screen->companyTile()->accessibleName(), u"Q&A Ltd"_s);
    // The tile paints the name as given and claims no Alt key from it.
    EXPECT_TRUE(screen->companyTile()->shortcut().isEmpty());
    EXPECT_TRUE(test_support::paintedTexts(screen->companyTile()).contains(u"Q&A Ltd"_s))
        << test_support::paintedTexts(screen->companyTile()).join(u'|').toStdString();
    shot(u"mobile_associations"_s);
    // The tiles' down-arrow marks (painted) and each contact chip's close mark.
    screen->grab();
    for (const QString &name : {u"arrow_down"_s, u"close"_s})
        EXPECT_NE(test_support::findIcon(screen, name), nullptr) << name.toStdString();

    // Every chip removed: no contacts are sent.
    for (qsizetype left : {1, 0}) {
        // Looked up anew each round, so no pointer to a removed chip is used.
        const auto chips = screen->findChildren<AppFilterChip *>(u"contactChip"_s);
        ASSERT_EQ(chips.size(), left + 1);
        chips.first()->removeButton()->click();
        ASSERT_TRUE(waitUntil([&] { return leads.form.selectedContactIds().size() == left; }));
    }
    EXPECT_TRUE(screen->contactsTile()->accessibleName().isEmpty());
    fillRequired(leads.form);
    ASSERT_TRUE(runTask(screen->save()));
    const QJsonObject body = backend.requestsTo("POST", u"/records/"_s).last().jsonObject();
    // With no contacts left, the key is omitted and not sent as an empty array.
    EXPECT_FALSE(body.contains(u"associated_contact_ids"_s));
    // Removing the contacts leaves the picked company alone.
    EXPECT_EQ(body.value(u"associated_company"_s), 3);
}

// What refills the form while a name is typed keeps the caret, and the form
// where it is read at its foot: a refused save whose checks show, the
// contacts picked whose chips grow the last section.
TEST_F(AddLeadMobileTest, TheFormKeepsThePlaceAcrossItsChecksAndPicks)
{
    LeadsController &leads = startLeads();
    open();
    // open() only puts the screen on the stack; the column must be visible for typing and
    // scrolling to be real.
    pages.show();
    // Set after opening, which is enough because the contacts are asked for when the tile is
    // clicked.
    sources->contactList = {{1, u"Sam"_s}, {4, u"Kim"_s}};
    sources->pickManyLabels = {u"Sam"_s, u"Kim"_s};
    const struct {
        const char *name;
        std::function<void()> reload;
    } cases[] = {
        {"a refused save's checks", [&] { EXPECT_FALSE(runTask(screen->save())); }},
        {"contacts picked", [&] {
             screen->contactsTile()->click();
             // Waits for both picks to reach the form, so the change has happened before the place
             // is compared.
             ASSERT_TRUE(waitUntil([&] { return leads.form.selectedContactIds().size() == 2; }));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last name is typed, so the other required fields stay blank and the save in the
        // first case is refused.
        EXPECT_TRUE(keepsPlace({.page = screen, .field = field(u"lastName"_s), .typed = u"Le"_s, .reload = c.reload, .at = 1}));
    }
}
