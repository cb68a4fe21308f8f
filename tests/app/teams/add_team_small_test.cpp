// "/add-new-team" and "/team-profile" on small screens: the form's checks,
// a create with its body, and editing the member the profile shows.

#include "tests/app/teams/teams_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/lists/sheets/custom_picker_field.h"
#include "app/teams/mobile/add_team_screen.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/business/business_controller.h"
#include "app/business/business_feature.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/business/small/associated_detail_screen.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QPushButton>
#include <QDir>
#include <QLabel>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Runs each text through both checks, so one row shows where the two agree and where they part.
TEST(AddTeamScreenChecks, EmailAndPassword)
{
    // An empty optional means that the check lets the text pass.
    struct Case {
        QString text;
        std::optional<QString> email;
        std::optional<QString> password;
    };
    // "a@host" has no dot in its host but is six characters long, so it fails as an email and
    // passes as a password. Six blanks are long enough yet count as nothing entered, and " abcde "
    // has seven characters but only five without its blanks. Outer blanks are forgiven in an
    // email, a blank or a second @ inside it is not.
    const QList<Case> cases{
        {u"  "_s, u"Please enter your email"_s, u"Please enter password"_s},
        {u"a@host"_s, u"Please enter a valid email"_s, std::nullopt},
        {u"a@b@c.io"_s, u"Please enter a valid email"_s, std::nullopt},
        {u"a b@c.io"_s, u"Please enter a valid email"_s, std::nullopt},
        {u" ann@c.io "_s, std::nullopt, std::nullopt},
        {u"      "_s, u"Please enter your email"_s, u"Please enter password"_s},
        {u" abcde "_s, u"Please enter a valid email"_s, u"Password must be at least 6 characters"_s},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(AddTeamScreen::checkEmail(c.text), c.email) << c.text.toStdString();
        EXPECT_EQ(AddTeamScreen::checkPassword(c.text), c.password) << c.text.toStdString();
    }
}

namespace {

// Adds to the routes fixture a backend that knows one role, Sales with id 6, and no business
// accounts. A test that needs something else answers the same path again, as the failed roles load
// does.
class AddTeamSmallTest : public TeamsRoutesTest
{
protected:
    void SetUp() override
    {
        // "/team-profile" is the shared small-screen profile of the three
        // kinds, which the business accounts feature registers.
        registerBusinessFeature();
        TeamsRoutesTest::SetUp();
        backend.answer("GET", u"/group/"_s,
                       Answer::json(QJsonObject{{u"count"_s, 1},
                                                {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
        // An empty list is a valid answer, so the business load succeeds with nothing to pick.
        backend.answer("GET", u"/business/"_s, Answer::json(QJsonArray()));
    }
};

} // namespace

// Meets the reasons for a refusal one after another, first the empty fields, then a short phone,
// then the missing role, and sends the body only when none is left.
TEST_F(AddTeamSmallTest, CreateChecksTheFormThenSendsTheBody)
{
    backend.answer("POST", u"/partners/"_s, Answer::json(teamRowJson(99), 201));
    auto *form = open<AddTeamScreen>(u"/add-new-team"_s);
    ASSERT_NE(form, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    EXPECT_FALSE(runTask(form->save()));
    // Fields are looked up by their full caption, the star of a required field included.
    EXPECT_EQ(form->field(u"Email *"_s)->shownError(), u"Please enter your email"_s);
    EXPECT_EQ(form->field(u"Contact Person *"_s)->shownError(), u"Enter contact person"_s);

    // The test fills the controller's values and the fields' texts alike, so that what the form
    // checks and what is sent agree. The outer blanks in the email and the password are there for
    // the body check at the end.
    teams.emailController.set(u" new@rivevad.test "_s);
    teams.passwordController.set(u" secret "_s);
    teams.contactPersonController.set(u"Noor"_s);
    form->field(u"Email *"_s)->setText(teams.emailController());
    form->field(u"Password *"_s)->setText(teams.passwordController());
    form->field(u"Contact Person *"_s)->setText(teams.contactPersonController());
    // Five digits are refused as a phone. Emptied again, the phone is no obstacle, and the next
    // save gets as far as the missing role: the phone may be left out but not half typed.
    form->phoneField()->setText(u"98765"_s);
    EXPECT_FALSE(runTask(form->save()));
    form->phoneField()->setText(QString());
    EXPECT_FALSE(runTask(form->save())); // no role yet
    // A plain message at the foot of the window, not a toast.
    const QList<QLabel *> bars = window->findChildren<QLabel *>(u"messageBar"_s);
    // Message bars can pile up in the window, so the last one is the one this save put there.
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars.last()->text(), u"Please select a role"_s);
    EXPECT_FALSE(toastMessages().contains(u"Please select a role"_s));
    // None of the three refused saves so far may have reached the server.
    EXPECT_EQ(backend.countOf("POST", u"/partners/"_s), 0);

    // The list must have arrived before its first entry is taken. Setting the role in the
    // controller is enough for the picker to show its name.
    ASSERT_TRUE(waitUntil([&] { return !teams.roles.isEmpty(); }));
    teams.selectedRole.set(teams.roles.at(0));
    EXPECT_EQ(form->picker(u"Role *"_s)->shownText(), u"Sales"_s);
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"add_team_small"_s);
    // A running create puts the app bar's loading bar in place of "Save".
    auto *saveAction = form->findChild<small_form::SaveAction *>();
    ASSERT_NE(saveAction, nullptr);
    // The flag is switched by hand to see the loading bar without a request, and is set back
    // before the save that really runs.
    teams.isCreating.set(true);
    EXPECT_TRUE(saveAction->isBusy());
    teams.isCreating.set(false);
    EXPECT_FALSE(saveAction->isBusy());
    EXPECT_TRUE(runTask(form->save()));
    const QJsonObject body = backend.requestsTo("POST", u"/partners/"_s).first().jsonObject();
    // The blanks around the password are part of it and go out, while the email, typed with blanks
    // as well, is sent without them.
    EXPECT_EQ(body.value(u"password"_s).toString(), u" secret "_s);
    // A business that was not picked is sent as an explicit null: a missing key would read as
    // undefined, for which isNull is false. The empty phone, on the other hand, is left out of the
    // body altogether.
    EXPECT_TRUE(body.value(u"business_record_id"_s).isNull());
    EXPECT_FALSE(body.contains(u"phone"_s));
    EXPECT_TRUE(body.value(u"nda_signed"_s).toBool());
    EXPECT_EQ(body.value(u"email"_s).toString(), u"new@rivevad.test"_s);
    EXPECT_TRUE(toastMessages().contains(u"Team member created successfully"_s));
    // The form closes on its own time after the save has returned, so the emptied password is
    // waited for and not read at once.
    EXPECT_TRUE(waitUntil([&] { return teams.passwordController().isEmpty(); })); // gone with the form
}

// What is typed at the foot of the form stays where it is while a save
// refused by its checks shows the fields' messages, a role picked shows in
// its picker and a save the server refuses tells why.
TEST_F(AddTeamSmallTest, TheFormKeepsWhatIsTypedAcrossItsRefills)
{
    // A small window, 390 by 520, since the test is about text typed at the foot of the form.
    window->resize(390, 520);
    auto *form = open<AddTeamScreen>(u"/add-new-team"_s);
    ASSERT_NE(form, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !teams.roles.isEmpty(); }));
    // Nothing but the city has been entered, so this save is refused by the checks and brings up
    // the messages above the field.
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = form->field(u"City"_s),
                            .typed = u"Pune"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(form->save())); },
                            .at = 1}))
        << "a save refused by its checks";
    // The role is set straight in the controller, so the only change to the form is the picker's
    // text.
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = form->field(u"State"_s),
                            .typed = u"Goa"_s,
                            .reload = [&] { teams.selectedRole.set(teams.roles.at(0)); },
                            .at = 1}))
        << "a role picked";
    // validate() runs each check again on the new text, so the messages left by the refused save
    // are not still up when the place is taken next time.
    for (const auto &[label, text] : {std::pair{u"Email *"_s, u"taken@rivevad.test"_s},
                                      std::pair{u"Password *"_s, u"secret1"_s},
                                      std::pair{u"Contact Person *"_s, u"Noor"_s}}) {
        form->field(label)->setText(text);
        form->field(label)->validate();
    }
    // The controller gets the same three values as the fields. With the role picked above, the
    // form now has what it needs to reach the server.
    teams.emailController.set(u"taken@rivevad.test"_s);
    teams.passwordController.set(u"secret1"_s);
    teams.contactPersonController.set(u"Noor"_s);
    backend.answer("POST", u"/partners/"_s, Answer::detail(400, u"The business has no seats left."_s));
    // The toast with the server's reason shows that the save went past the checks this time.
    EXPECT_TRUE(keepsPlace({.page = form,
                            .field = form->field(u"State"_s),
                            .typed = u"a"_s,
                            .reload = [&] { EXPECT_FALSE(runTask(form->save())); },
                            .at = 1,
                            .landed = [&] { return toastMessages().contains(u"The business has no seats left."_s); }}))
        << "a save the server refuses";
}

// A refused roles load is no "No roles available": the Role picker tells
// the failure with its reason, and a tap loads the roles again.
TEST_F(AddTeamSmallTest, AFailedRolesLoadIsToldWhereTheRolesArePicked)
{
    // Replaces the fixture's good roles answer before the form is opened.
    backend.answer("GET", u"/group/"_s, Answer::detail(500, u"roles down"_s));
    auto *form = open<AddTeamScreen>(u"/add-new-team"_s);
    ASSERT_NE(form, nullptr);
    TeamsController &teams = TeamsController::findOrPut();
    // Both conditions are needed: before the load has begun nothing is loading either, and only
    // the failure tells that it has ended badly.
    ASSERT_TRUE(waitUntil([&] { return !teams.isRolesLoading() && teams.rolesFailure().has_value(); }));
    // With the roles still failing, the pick comes to an end by itself after telling the reason,
    // so it can be run to its end here. The bar joins a fixed lead and the server's detail:
    // "Failed to load roles: roles down".
    runTask(form->pickRole());
    const QList<QLabel *> bars = window->findChildren<QLabel *>(u"messageBar"_s);
    ASSERT_FALSE(bars.isEmpty());
    EXPECT_EQ(bars.last()->text(), u"Failed to load roles: roles down"_s);

    backend.answer("GET", u"/group/"_s,
                   Answer::json(QJsonObject{{u"count"_s, 1},
                                            {u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 6}, {u"name"_s, u"Sales"_s}}}}}));
    // The task is held and not run to its end, as the test makes no choice in the picker and only
    // waits for the roles to arrive.
    [[maybe_unused]] auto picking = form->pickRole();
    ASSERT_TRUE(waitUntil([&] { return teams.roles.size() == 1; }));
    // A good load also clears the failure of the one before.
    EXPECT_FALSE(teams.rolesFailure().has_value());
}

// Follows a member from the profile into the edit form and back, and checks that the values loaded
// come out of the save unchanged.
TEST_F(AddTeamSmallTest, ProfileEditsTheMemberItShows)
{
    // The name, email and phone sit in the nested user object, the role id under "group". The
    // country is Kenya while the phone starts with +44, so the two cannot be mistaken for each
    // other below.
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"group"_s, 6},
                                            {u"country"_s, u"Kenya"_s},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                                    {u"email"_s, u"noor@example.com"_s},
                                                                    {u"contact"_s, u"+447700900123"_s}}}}));
    backend.answer("PUT", u"/partners/7/"_s, Answer::json(teamRowJson(7)));
    TeamsController &teams = TeamsController::findOrPut();
    // The member brings only the role's id, 6; the roles must be there for the form to show it as
    // "Sales".
    ASSERT_TRUE(waitUntil([&] { return !teams.roles.isEmpty(); }));
    auto *profile = open<AssociatedDetailScreen>(u"/team-profile"_s, {{u"id"_s, 7}});
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->kind(), u"team"_s);
    // The profile opens with just an id and shows the member once the load has answered.
    ASSERT_TRUE(waitUntil([&] { return profile->state() == u"profile"_s; }));
    settleAnimations();
    saveShot(*window, u"f33b"_s, u"team_associated"_s);

    auto *edit = profile->findChild<QPushButton *>(u"associatedEdit"_s);
    ASSERT_NE(edit, nullptr);
    edit->click();
    ASSERT_EQ(router->currentRoute(), u"/add-new-team"_s);
    auto *form = qobject_cast<AddTeamScreen *>(router->currentPage());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field(u"Email *"_s)->text(), u"noor@example.com"_s);
    // The stored "+447700900123" is split into the code 44 and the number 7700900123. The code
    // comes from the number itself and not from the member's country, and the save below joins the
    // two again into the same text.
    EXPECT_EQ(form->phoneField()->text(), u"7700900123"_s);
    EXPECT_EQ(teams.selectedDialCode(), u"44"_s);
    EXPECT_EQ(form->picker(u"Role *"_s)->shownText(), u"Sales"_s);
    EXPECT_TRUE(runTask(form->save())); // the password's check is for a new member only
    const QJsonObject body = backend.requestsTo("PUT", u"/partners/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"phone"_s).toString(), u"+447700900123"_s);
    EXPECT_EQ(body.value(u"role"_s).toInteger(), 6);
    // These keys belong to the create alone; an edit must leave them out, not send them empty.
    for (const QString &key : {u"password"_s, u"nda_signed"_s, u"partnership_agreement"_s, u"business_record_id"_s})
        EXPECT_FALSE(body.contains(key)) << key.toStdString();
    EXPECT_TRUE(toastMessages().contains(u"Team member updated successfully"_s));
    // The saved form closes and leaves the profile it was opened from.
    EXPECT_TRUE(waitUntil([&] { return router->currentRoute() == u"/team-profile"_s; }));
}

// The form holds the code its phone box shows: a new member's phone typed
// without a pick goes with the guessed country's code, and the code of a
// member edited before does not carry over to the next new one.
TEST_F(AddTeamSmallTest, APhoneGoesWithTheCodeItsBoxShows)
{
    backend.answer("POST", u"/partners/"_s, Answer::json(teamRowJson(99), 201));
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"group"_s, 6},
                                            {u"country"_s, u"Kenya"_s},
                                            {u"user"_s, QJsonObject{{u"name"_s, u"Noor Ali"_s},
                                                                    {u"email"_s, u"noor@example.com"_s},
                                                                    {u"contact"_s, u"+447700900123"_s}}}}));
    // editedBefore holds the id of the member to open first, or nothing for a form opened straight
    // away.
    struct Case {
        const char *name;
        std::optional<qint64> editedBefore;
    };
    // The same new member is created in both rounds and the same body is expected, so the only
    // difference is the +44 form opened beforehand in the second.
    for (const Case &c : {Case{"a first new member", std::nullopt}, Case{"after editing a +44 member", 7}}) {
        SCOPED_TRACE(c.name);
        // Each round starts again from the teams page, with no form left open from the one before.
        router->offAllNamed(u"/teams"_s);
        // The teams' routes hold the members' controller.
        TeamsController &teams = TeamsController::findOrPut();
        ASSERT_TRUE(waitUntil([&] { return !teams.roles.isEmpty(); }));
        if (c.editedBefore) {
            auto *edit = open<AddTeamScreen>(u"/add-new-team"_s, {{u"id"_s, *c.editedBefore}});
            ASSERT_NE(edit, nullptr);
            // The form is opened with an id only, so the phone appears after the member has been
            // loaded.
            ASSERT_TRUE(waitUntil([&] { return edit->phoneField()->text() == u"7700900123"_s; }));
            EXPECT_EQ(edit->phoneField()->dialCodeBox()->codeText(), u"+44"_s) << "the stored phone's code";
            router->back();
            // Leaving takes a moment, and the next open uses the same route; without the wait the
            // old form could still be the current page.
            ASSERT_TRUE(waitUntil([&] { return router->currentRoute() != u"/add-new-team"_s; }));
        }
        auto *form = open<AddTeamScreen>(u"/add-new-team"_s);
        ASSERT_NE(form, nullptr);
        // In the second round a code carried over from the edited member would show +44 here.
        EXPECT_EQ(form->phoneField()->dialCodeBox()->codeText(), u"+91"_s);
        teams.emailController.set(u"new@rivevad.test"_s);
        teams.passwordController.set(u"secret1"_s);
        teams.contactPersonController.set(u"Noor"_s);
        teams.selectedRole.set(teams.roles.at(0));
        form->field(u"Email *"_s)->setText(teams.emailController());
        form->field(u"Password *"_s)->setText(teams.passwordController());
        form->field(u"Contact Person *"_s)->setText(teams.contactPersonController());
        // The number is set in the phone box and in the controller, as with the other fields; no
        // dial code is picked anywhere in this test.
        form->phoneField()->setText(u"9876543210"_s);
        teams.phoneController.set(u"9876543210"_s);
        // Drops the requests made so far, so that first() below is this round's own create. In the
        // second round it would otherwise read the first round's body.
        backend.clearRequests();
        ASSERT_TRUE(runTask(form->save()));
        const QJsonObject body = backend.requestsTo("POST", u"/partners/"_s).first().jsonObject();
        // The code shown, 91, and the typed digits make "+919876543210", the same in both rounds.
        EXPECT_EQ(body.value(u"phone"_s).toString(), u"+919876543210"_s);
        EXPECT_EQ(body.value(u"country"_s).toString(), u"India"_s) << "the country the form shows";
        ASSERT_TRUE(waitUntil([&] { return router->currentRoute() != u"/add-new-team"_s; })); // the saved form closes
    }
}

// An id that is not a number must not turn into a request for some member.
TEST_F(AddTeamSmallTest, ProfileWithoutAnIdFindsNoMember)
{
    auto *profile = open<AssociatedDetailScreen>(u"/team-profile"_s, {{u"id"_s, u"seven"_s}});
    ASSERT_NE(profile, nullptr);
    EXPECT_NE(profile->state(), u"profile"_s);
    // The loads the members' controller starts with come back before the end.
    ASSERT_TRUE(waitUntil([&] {
        // That a request was not made can only be told once the others are through: at least three
        // must have been sent, each one answered, and the controller must have stopped loading.
        return backend.requests().size() >= 3 && backend.answersSent() == backend.requests().size() &&
               !TeamsController::findOrPut().isLoading();
    }));
    EXPECT_EQ(backend.countOf("GET", u"/partners/7/"_s), 0);
}

// The business picker's first page is the accounts the business pages hold,
// with no request; an account a later page brings is added to them.
TEST_F(AddTeamSmallTest, BusinessPickerStartsFromTheHeldAccounts)
{
    BusinessController &business = BusinessController::findOrPut();
    // The controller's own first load has to be over before the list is filled by hand, or its
    // empty answer could replace the account put there.
    ASSERT_TRUE(waitUntil([&] { return !business.isLoading(); }));
    Business acme;
    acme.id = 31;
    acme.businessName = u"Acme"_s;
    business.businessList.assignAll({acme});
    auto *form = open<AddTeamScreen>(u"/add-new-team"_s);
    ASSERT_NE(form, nullptr);
    // Counts the requests made before the picker opens, so the comparison below sees only what the
    // picker itself asks for.
    const qsizetype asked = backend.countOf("GET", u"/business/"_s);
    // The form is passed as an argument and not captured: a coroutine keeps its parameters, but
    // the captures of a lambda die with the temporary lambda while the coroutine is still waiting.
    // The returned task is dropped, since the test makes no choice in the picker.
    [](AddTeamScreen *form) -> QCoro::Task<void> { co_await form->pickBusiness(); }(form);
    UnifiedPickerBottomSheet *picker = nullptr;
    // The sheet is looked up on every turn because it appears only some time after the pick has
    // started.
    ASSERT_TRUE(waitUntil([&] {
        picker = window->findChild<UnifiedPickerBottomSheet *>();
        return picker && picker->loadedLabels() == QStringList{u"Acme"_s};
    }));
    EXPECT_EQ(backend.countOf("GET", u"/business/"_s), asked);

    // From here on the server has a different account, id 32, so what is added can be told from
    // the one held.
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 32}, {u"business_name"_s, u"Globex"_s}}}}}));
    // Asks the controller directly for page 2 with an empty search, without scrolling the sheet.
    const auto page = runTask(TeamsController::findOrPut().fetchFormBusinessPage(2, QString()));
    ASSERT_TRUE(page.ok());
    // Two accounts, with Globex behind Acme: the later page is added at the end and does not
    // replace what was held.
    ASSERT_EQ(business.businessList.size(), 2);
    EXPECT_EQ(business.businessList.at(1).businessName, u"Globex"_s);
}
