/*
 * Follows a team member's details from the stored record into the drawer's fields and back into
 * the body of a PUT. The first three tests call start() and body() directly, with no window:
 * start() splits and fills in what the drawer shows, and body() decides key by key between the
 * shown value and the stored one. The window tests register server answers, build the profile
 * page, wait for it, and only then type and click, because loads and saves finish asynchronously.
 * What was sent is then read back from the requests the backend recorded.
 */
#include "tests/app/teams/teams_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/screen_shots.h"
#include "tests/support/stored_fixture.h"

#include "app/teams/desktop/team_personal_details_drawer.h"
#include "app/teams/desktop/team_profile_screen_desktop.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "tests/support/test_clock.h"

using namespace Qt::StringLiterals;
using loopback::Answer;
namespace details_drawer = team_personal_details;

// The second and third arguments are fallbacks. A contact of "+447700900123" carries its own code
// and splits into "44" and "7700900123", so "91" goes unused, while the empty country takes
// "India".
TEST(TeamPersonalDetailsStart, NamePhoneAndFallbacks)
{
    TeamDetails details;
    details.user.firstName = u"Noor"_s;
    details.user.contact = u"+447700900123"_s;
    auto start = details_drawer::start(details, u"91"_s, u"India"_s);
    EXPECT_EQ(start.name, u"Noor"_s); // no trailing blank for the empty last name
    EXPECT_EQ(start.dialCode, u"44"_s);
    EXPECT_EQ(start.phone, u"7700900123"_s);
    EXPECT_EQ(start.country, u"India"_s);

    // Without a leading "+" there is no code to split off: the number stays whole and the dial
    // code falls back to "91". The stored country now wins over the fallback, with its outer
    // blanks trimmed.
    details.user.contact = u"9876543210"_s;
    details.country = u" Kenya "_s;
    start = details_drawer::start(details, u"91"_s, u"India"_s);
    EXPECT_EQ(start.phone, u"9876543210"_s);
    EXPECT_EQ(start.dialCode, u"91"_s);
    EXPECT_EQ(start.country, u"Kenya"_s);
}

// What the user edited goes as shown, a cleared phone or country cleared.
TEST(TeamPersonalDetailsBody, SendsTheEditsAsShown)
{
    // One row of input and expected output. An empty optional stands for no dial code or no
    // country chosen, which differs from an empty string the user left in the phone field.
    struct Case {
        const char *what;
        QString phone;
        std::optional<QString> dial;
        std::optional<QString> country;
        QString sentPhone;
        QString sentCountry;
    };
    // The dial code is joined only to a bare number: " 9876543210 " with "91" is sent as
    // "+919876543210". An empty number sends "" and not a lone "+91", and a number already
    // starting with "+49" is not given a second code.
    const QList<Case> cases{
        {"dial code and number", u" 9876543210 "_s, u"91"_s, u"India"_s, u"+919876543210"_s, u"India"_s},
        {"no number", u""_s, u"91"_s, u"India"_s, u""_s, u"India"_s},
        {"a stored number shown whole keeps its own code", u"+49 555 10138"_s, u"91"_s, u"India"_s,
         u"+49 555 10138"_s, u"India"_s},
        {"no country, no dial code", u"123"_s, std::nullopt, std::nullopt, u"123"_s, u""_s},
    };
    // QJsonObject::keys() returns its keys sorted, so this list has to stay in alphabetical order.
    // Comparing the whole list also catches an additional key, not just a missing one.
    const QStringList keys{u"contactPerson"_s, u"country"_s, u"email"_s, u"nda_signed"_s, u"partnership_agreement"_s,
                           u"phone"_s};
    for (const Case &c : cases) {
        // The last argument names the keys the user touched. All six are named and the stored
        // record is empty, so each value has to come from the form.
        const QJsonObject body =
            details_drawer::body(u" Noor "_s, u" n@x.io "_s, c.phone, c.dial, c.country, true, false, QString(),
                                 std::nullopt, {},
                                 {u"contactPerson"_s, u"email"_s, u"phone"_s, u"country"_s, u"nda_signed"_s,
                                  u"partnership_agreement"_s})
                .sentKeys();
        EXPECT_EQ(body.keys(), keys) << c.what;
        EXPECT_EQ(body.value(u"phone"_s).toString(), c.sentPhone) << c.what;
        EXPECT_EQ(body.value(u"country"_s).toString(), c.sentCountry) << c.what;
        EXPECT_EQ(body.value(u"contactPerson"_s).toString(), u"Noor"_s) << c.what;
        EXPECT_TRUE(body.value(u"nda_signed"_s).toBool()) << c.what;
        EXPECT_FALSE(body.value(u"partnership_agreement"_s).toBool()) << c.what;
    }
}

// Left alone, the values go back as the member stores them: the detected
// country the picker opens at is not sent for an empty one, nor a trimmed name.
TEST(TeamPersonalDetailsBody, SendsWhatTheUserLeftAloneAsStored)
{
    // The record has a name with outer blanks, a null flag, and neither contact nor country. Each
    // of these would change if the form's own values were sent in place of the stored ones.
    const TeamDetails details = TeamDetails::fromJson(StoredRecord::fromAnswer(
        {{u"id"_s, 3},
         {u"user"_s, QJsonObject{{u"name"_s, u" Noor Ali "_s}, {u"email"_s, u"noor@example.com"_s},
                                 {u"nda_signed"_s, QJsonValue::Null}}}}));
    const auto start = details_drawer::start(details, u"91"_s, u"India"_s);
    EXPECT_EQ(start.country, u"India"_s);
    // The values from start() go straight back in, with start.stored as the record and no touched
    // keys. Both flags are passed as false, so a null in the body can only come from the stored
    // record.
    const QJsonObject body = details_drawer::body(start.name, start.email, start.phone, start.dialCode, start.country,
                                                  false, false, QString(), start.dialCode, start.stored, {})
                                 .sentKeys();
    // A key the record lacks is left out altogether, which is different from sending it as an
    // empty string.
    EXPECT_FALSE(body.contains(u"country"_s));
    EXPECT_FALSE(body.contains(u"phone"_s));
    EXPECT_EQ(body.value(u"contactPerson"_s), u" Noor Ali "_s);
    EXPECT_TRUE(body.value(u"nda_signed"_s).isNull()); // a stored null flag stays null
}

// GET is expected twice, once for the page and once for the reload after the save, and PUT exactly
// once. Those counts show that a failed check sends nothing and that a second click does not save
// again.
TEST_F(TeamsWindowTest, PersonalDetailsDrawerChecksSavesOnceAndReloads)
{
    const QJsonObject member{{u"id"_s, 7},
                             {u"country"_s, u"United Kingdom"_s},
                             {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                     {u"email"_s, u"noor@example.com"_s},
                                                     {u"contact"_s, u"+447700900123"_s},
                                                     {u"nda_signed"_s, true}}}};
    backend.answer("GET", u"/partners/7/"_s, Answer::json(member));
    backend.answer("PUT", u"/partners/7/"_s, Answer::json(teamRowJson(7)));
    auto *page = new TeamProfileScreenDesktop(7);
    QWidget *form = openPersonalDetails(
        page, [&] { page->findChild<QPushButton *>(u"editPersonalDetails"_s)->click(); }, u"teamPersonalDetailsForm"_s);
    ASSERT_TRUE(form);
    saveShot(*window, u"f33b"_s, u"personal_details_drawer"_s);

    auto *email = form->findChild<DrawerTextField *>(u"email"_s);
    auto *header = form->findChild<EditDrawerHeader *>();
    EXPECT_EQ(form->findChild<PhoneNumberField *>(u"contact"_s)->number(), u"7700900123"_s);
    // The address is refused in the form itself, so the message appears with no request sent and
    // the PUT count is still 0.
    retype(email, u"noor@localhost"_s);
    header->actionButton()->click();
    EXPECT_EQ(email->shownError(), u"Please enter a valid email"_s);
    EXPECT_EQ(backend.countOf("PUT", u"/partners/7/"_s), 0);

    // The stored address is typed back so that the check passes. The record has no partnership
    // flag, so one click turns the box on.
    retype(email, u"noor@example.com"_s);
    form->findChild<QCheckBox *>(u"partnershipAgreement"_s)->click();
    header->actionButton()->click();
    header->actionButton()->click(); // ignored while the first save runs
    // The second GET comes after the save, so waiting for it means the PUT has arrived by the time
    // it is counted.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/partners/7/"_s) == 2; }));
    EXPECT_EQ(backend.countOf("PUT", u"/partners/7/"_s), 1);
    const QJsonObject body = backend.requestsTo("PUT", u"/partners/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"phone"_s).toString(), u"+447700900123"_s); // unchanged contact goes back as stored
    EXPECT_EQ(body.value(u"country"_s).toString(), u"United Kingdom"_s);
    EXPECT_TRUE(body.value(u"nda_signed"_s).toBool());
    EXPECT_TRUE(body.value(u"partnership_agreement"_s).toBool());
    EXPECT_TRUE(waitUntil([&] { return toastMessages().contains(u"Personal details updated successfully"_s); }));
}

// A drawer closed by its barrier while its save runs: a save that went
// through still shows on the profile, and one the server refused is told.
TEST_F(TeamsWindowTest, PersonalDetailsClosedWhileSavingStillReloadsOrTells)
{
    const QJsonObject member{{u"id"_s, 7},
                             {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s}, {u"email"_s, u"noor@example.com"_s}}}};
    auto *page = new TeamProfileScreenDesktop(7);
    checkClosedWhileSaving(page, [&] { page->findChild<QPushButton *>(u"editPersonalDetails"_s)->click(); },
                           u"teamPersonalDetailsForm"_s, u"name"_s, u"/partners/7/"_s, member);
}

// The drawer read at its foot keeps what is typed while the countries
// arrive, a save the server refuses tells why and a save refused by its
// checks shows the e-mail's message.
TEST_F(TeamsWindowTest, PersonalDetailsDrawerKeepsWhatIsTypedAcrossItsRefills)
{
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                                    {u"email"_s, u"noor@example.com"_s}}}}));
    // At a height of 380 the form is taller than its view, which gives it a scroll position to
    // lose.
    window->resize(1280, 380);
    auto *page = new TeamProfileScreenDesktop(7);
    QWidget *form = openPersonalDetails(
        page, [&] { page->findChild<QPushButton *>(u"editPersonalDetails"_s)->click(); }, u"teamPersonalDetailsForm"_s);
    ASSERT_TRUE(form);
    for (const auto &[what, check] : personalDetailsRefills(form, u"contact"_s, u"/partners/7/"_s))
        EXPECT_TRUE(keepsPlace(check)) << what;
}

// The member's edit form and its personal details drawer each save one
// touched field and send every other key they send as the member stores it
// (the person's keys read from "user", the role from "group").
TEST_F(TeamsWindowTest, EachMemberFormSendsWhatItDidNotTouchAsStored)
{
    using namespace stored_fixture;
    // These are values that a careless round trip would alter: a name with outer blanks, a null
    // flag next to a false one, and a padded state.
    const QJsonObject member = record({
        {u"id"_s, 7},
        {u"group"_s, 6},
        {u"country"_s, u"Kenya"_s},
        {u"state"_s, padded()},
        {u"city"_s, u"Nairobi"_s},
        {u"user"_s, QJsonObject{{u"name"_s, u" Noor Ali "_s}, {u"email"_s, u"noor@example.com"_s},
                                {u"contact"_s, u"+447700900123"_s}, {u"nda_signed"_s, QJsonValue::Null},
                                {u"partnership_agreement"_s, false}}},
    });
    // Maps a sent key to its path in the record where the two differ: "phone" is compared with
    // user.contact and "role" with the top-level group. Country, state and city need no entry.
    const StoredAt storedAt{{u"contactPerson"_s, {u"user"_s, u"name"_s}},
                            {u"email"_s, {u"user"_s, u"email"_s}},
                            {u"phone"_s, {u"user"_s, u"contact"_s}},
                            {u"nda_signed"_s, {u"user"_s, u"nda_signed"_s}},
                            {u"partnership_agreement"_s, {u"user"_s, u"partnership_agreement"_s}},
                            {u"role"_s, {u"group"_s}}};
    backend.answer("GET", u"/partners/7/"_s, Answer::json(member));
    backend.answer("PUT", u"/partners/7/"_s, Answer::json(member));
    // With no PUT recorded this returns an empty request, because last() may not be called on an
    // empty list. The comparison after it then fails in place of a crash.
    const auto lastPut = [&] {
        const auto puts = backend.requestsTo("PUT", u"/partners/7/"_s);
        return puts.isEmpty() ? loopback::RecordedRequest{} : puts.last();
    };

    // The edit form: the member filled in, its city typed.
    TeamsController &teams = TeamsController::findOrPut();
    // The form is filled before the city is set, so "Mombasa" is the one value that differs from
    // the record.
    teams.prefillFromTeamDetail(TeamDetails::fromJson(StoredRecord::fromAnswer(member)));
    teams.cityController.set(u"Mombasa"_s);
    ASSERT_TRUE(runTask(teams.saveTeam(7)));
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), member, {{u"city"_s, u"Mombasa"_s}}, storedAt)) << "edit form";

    // The personal details drawer of the profile, its e-mail typed.
    auto *page = new TeamProfileScreenDesktop(7);
    window->layout()->addWidget(page);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return page->shownState() == u"profile"_s; }));
    page->findChild<QPushButton *>(u"editPersonalDetails"_s)->click();
    QWidget *form = nullptr;
    // The wait also assigns `form`, so the pointer is set once the wait succeeds.
    ASSERT_TRUE(waitUntil([&] { return (form = window->findChild<QWidget *>(u"teamPersonalDetailsForm"_s)) != nullptr; }));
    retype(form->findChild<DrawerTextField *>(u"email"_s), u"noor@ali.example"_s);
    form->findChild<EditDrawerHeader *>()->actionButton()->click();
    // The edit form's save was the first PUT, so the drawer's is the second. Waiting for two keeps
    // lastPut() from returning the earlier request.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/partners/7/"_s) == 2; }));
    EXPECT_TRUE(sentPartKeepsStored(lastPut(), member, {{u"email"_s, u"noor@ali.example"_s}}, storedAt))
        << "personal details drawer";
}
