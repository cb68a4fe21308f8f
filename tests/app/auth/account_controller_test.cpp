// The account controller against the loopback backend: what it loads, the
// update body and address, the password change, the deletion and sign-out,
// the workflow sidebar. Outcomes are read from the toasts the user sees.
#include "tests/app/auth/account_fixture.h"

#include "app/auth/account/register_account.h"
#include "app/ui_kit/country_controller.h"

#include <QJsonDocument>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

class AccountControllerTest : public AccountTest
{
protected:
    void SetUp() override
    {
        AccountTest::SetUp();
        registerAccountFeature();
    }

    // Signed in with a loaded record of business 7.
    AccountController &loaded(const QJsonObject &record = businessRecord())
    {
        // The token, the business id and the answer must be in place before controller(), since
        // creating the controller starts the load. The requests are cleared afterwards so that a
        // test counts only what it causes itself.
        signIn();
        SessionCache::businessId = u"7"_s;
        backend.answer("GET", u"/business/7/"_s, Answer::json(record));
        AccountController &c = controller();
        EXPECT_TRUE(c.account().has_value());
        backend.clearRequests();
        return c;
    }

    // Body of the latest update of business 7. It is empty when none was sent, so a comparison
    // fails instead of reading the last element of an empty list.
    QByteArray lastPutBody() const
    {
        const auto puts = backend.requestsTo("PUT", u"/business/7/"_s);
        return puts.isEmpty() ? QByteArray() : puts.last().body;
    }
};

// Without a token the account is a default AccountModel, not an absent one, and the form is filled
// from the session. The contact person is joined from both names, "Sam" and "Sample" giving "Sam
// Sample". The country stays empty and no country name is selected.
TEST_F(AccountControllerTest, WithoutATokenNothingIsSentAndTheFormComesFromTheSession)
{
    SessionCache::firstName = u"Sam"_s;
    SessionCache::lastName = u"Sample"_s;
    SessionCache::userEmail = u"sam@example.com"_s;
    SessionCache::contactNumber = u"+15550100"_s;
    SessionCache::businessName = u"Sample Co"_s;
    AccountController &c = controller();

    EXPECT_TRUE(backend.requests().isEmpty());
    ASSERT_TRUE(c.account().has_value());
    EXPECT_EQ(*c.account(), AccountModel{});
    EXPECT_EQ(c.firstNameCtrl(), u"Sam"_s);
    EXPECT_EQ(c.lastNameCtrl(), u"Sample"_s);
    EXPECT_EQ(c.emailCtrl(), u"sam@example.com"_s);
    EXPECT_EQ(c.phoneCtrl(), u"+15550100"_s);
    EXPECT_EQ(c.contactPersonCtrl(), u"Sam Sample"_s);
    EXPECT_EQ(c.companyNameCtrl(), u"Sample Co"_s);
    EXPECT_EQ(c.countryCtrl(), u""_s);
    EXPECT_FALSE(c.selectedCountryName().has_value());
}

TEST_F(AccountControllerTest, TheLoadAsksForTheSessionsBusinessOrForTheListWithoutOne)
{
    signIn();
    backend.answer("GET", u"/business/"_s, Answer::json(QJsonArray{businessRecord(3)}));
    backend.answer("GET", u"/business/*/"_s, Answer::json(businessRecord(9)));
    AccountController &c = controller();

    // The business id held in the session, the one kept in the preferences, and the address the
    // load must ask for.
    struct Case
    {
        QString sessionId;
        QString storedId;
        QString path;
    };
    // Only a positive number counts as an id: "", "0", "-3" and "abc" all lead to the list at
    // /business/. The last row has no session id, so the stored "9" is used instead.
    const Case cases[] = {
        {u""_s, u""_s, u"/business/"_s},     {u"0"_s, u""_s, u"/business/"_s},
        {u"-3"_s, u""_s, u"/business/"_s},   {u"abc"_s, u""_s, u"/business/"_s},
        {u"9"_s, u""_s, u"/business/9/"_s}, {u""_s, u"9"_s, u"/business/9/"_s},
    };
    for (const Case &cs : cases) {
        SessionCache::businessId = cs.sessionId;
        SharedPref::saveString(PrefKeys::userBusinessIdKey, cs.storedId);
        // Drops the requests of the controller's start and of the previous row, so that exactly
        // one GET can be expected.
        backend.clearRequests();
        runTask(c.loadData());
        const QList<loopback::RecordedRequest> gets = backend.requestsTo("GET", cs.path);
        EXPECT_EQ(gets.size(), 1) << cs.sessionId.toStdString() << "/" << cs.storedId.toStdString();
    }
    // A list answer gives the record of its first element.
    SessionCache::businessId.clear();
    SharedPref::saveString(PrefKeys::userBusinessIdKey, QString());
    runTask(c.loadData());
    // The list holds record 3 and the single-record address answers with 9, so the id tells which
    // of the two was read.
    EXPECT_EQ(c.account()->id, 3);
}

// A failed load is reported through errorText alone: no toast appears, the loaded record stays as
// it was and the loading flag is cleared.
TEST_F(AccountControllerTest, AFailedLoadKeepsTheRecordAndTellsOnlyTheErrorText)
{
    AccountController &c = loaded();
    const std::optional<AccountModel> before = c.account();

    struct Case
    {
        Answer answer;
        QString errorText;
    };
    // The text comes from "message" before "detail", as the 422 row shows. An "error" key isn't
    // used, so that row gets the fixed text. An empty list and a body that isn't JSON count as
    // failures too, although neither carries an error status.
    const Case cases[] = {
        {Answer::detail(404, u"Not found."_s), u"Exception: Not found."_s},
        {Answer::json(QJsonObject{{u"error"_s, u"boom"_s}}, 500), u"Exception: Failed to fetch account details"_s},
        {Answer::json(QJsonObject{{u"message"_s, u"Nope"_s}, {u"detail"_s, u"x"_s}}, 422),
         u"Exception: Nope"_s},
        {Answer::json(QJsonArray{}), u"Exception: Failed to fetch account details"_s},
        {Answer::raw("<html>", "text/html"), u"Exception: Failed to fetch account details"_s},
    };
    for (const Case &cs : cases) {
        backend.answer("GET", u"/business/7/"_s, cs.answer);
        // Typed again for each row, so the check below proves that every one of these failing
        // loads empties it, not just the first.
        c.newPasswordCtrl.set(u"typed"_s);
        runTask(c.fetchAccountDetails(7));
        EXPECT_EQ(c.errorText(), cs.errorText);
        EXPECT_EQ(c.account(), before);
        EXPECT_FALSE(c.isLoading());
        // Every completed load empties the password inputs.
        EXPECT_EQ(c.newPasswordCtrl(), u""_s);
    }
    EXPECT_TRUE(toasts().isEmpty());
}

// A name of blanks and a missing name are treated alike: both are taken from the session. With no
// contact person in the record, that one is joined from the names. The country still comes from
// the record and is also selected.
TEST_F(AccountControllerTest, ARecordWithBlankNamesTakesTheSessionNames)
{
    SessionCache::firstName = u"Sam"_s;
    SessionCache::lastName = u"Sample"_s;
    QJsonObject record = businessRecord();
    record.insert(u"first_name"_s, u"  "_s);
    record.remove(u"last_name"_s);
    record.remove(u"contact_person"_s);
    AccountController &c = loaded(record);
    EXPECT_EQ(c.firstNameCtrl(), u"Sam"_s);
    EXPECT_EQ(c.lastNameCtrl(), u"Sample"_s);
    EXPECT_EQ(c.contactPersonCtrl(), u"Sam Sample"_s);
    EXPECT_EQ(c.countryCtrl(), u"United Kingdom"_s);
    EXPECT_EQ(c.selectedCountryName(), u"United Kingdom"_s);
}

TEST_F(AccountControllerTest, TheUpdateBodyHoldsTheTrimmedInputsInOrder)
{
    AccountController &c = loaded();
    backend.answer("PUT", u"/business/7/"_s, Answer::json(businessRecord()));

    // The inputs are set after the load, which would otherwise fill them from the record. The
    // blanks around them must not reach the body. The phone " 7700900 " with dial code "44"
    // becomes "+447700900".
    c.firstNameCtrl.set(u" Grace "_s);
    c.lastNameCtrl.set(u"Hopper "_s);
    c.cityCtrl.set(u" Arlington"_s);
    c.phoneCtrl.set(u" 7700900 "_s);
    c.selectedDialCode.set(u"44"_s);
    c.countryCtrl.set(u"Typed Country"_s);
    EXPECT_TRUE(runTask(c.updateAccount(false)));
    // The basic details send the names joined, over the record's contact
    // person; the Country typed wins over the name the record filled in.
    EXPECT_EQ(lastPutBody(),
              QByteArray(R"({"businessName":"Analytical Engines","city":"Arlington","state":"London",)"
                         R"("country":"Typed Country","email":"ada@example.com","contact":"+447700900",)"
                         R"("contactPerson":"Grace Hopper","website":"engines.example"})"));
    EXPECT_EQ(toasts().last(), success(u"Contact updated successfully"_s));

    // A typed phone, the chosen dial code and the contact that must be sent for them.
    struct Case
    {
        QString phone;
        std::optional<QString> dialCode;
        QString contact;
    };
    // A number that already starts with "+" keeps its own code, and "44" is ignored. Without a
    // dial code the number goes out as typed, with no "+". A blank phone sends an empty contact,
    // not a lone "+44".
    const Case phones[] = {
        {u" +1 555 0100 "_s, u"44"_s, u"+1 555 0100"_s},
        {u"7700"_s, std::nullopt, u"7700"_s},
        {u"  "_s, u"44"_s, u""_s},
    };
    for (const Case &cs : phones) {
        // Loads the record again so that each row starts from the same form. The phone and the
        // dial code have to be set after it.
        runTask(c.fetchAccountDetails(7));
        c.phoneCtrl.set(cs.phone);
        c.selectedDialCode.set(cs.dialCode);
        // The argument true saves as the company drawer and false as the basic details. It decides
        // which contact person is sent and which success text is shown.
        ASSERT_TRUE(runTask(c.updateAccount(true)));
        const QJsonObject sent = QJsonDocument::fromJson(lastPutBody()).object();
        EXPECT_EQ(sent.value(u"contact"_s).toString(), cs.contact) << cs.phone.toStdString();
        // The company drawer keeps the record's contact person.
        EXPECT_EQ(sent.value(u"contactPerson"_s).toString(), u"Charles Babbage"_s);
    }
    EXPECT_EQ(toasts().last(), success(u"Company updated successfully"_s));
}

// The user id 99 and the business id 12 differ, so a PUT to the wrong one shows up in the address.
TEST_F(AccountControllerTest, TheUpdateGoesToTheBusinessNeverToTheUser)
{
    SessionCache::userId = 99;
    signIn();
    SessionCache::businessId = u"12"_s;
    // The record came without an id.
    QJsonObject record = businessRecord();
    // Without an id in the record, the address has to come from the session's business id.
    record.remove(u"id"_s);
    backend.answer("GET", u"/business/12/"_s, Answer::json(record));
    backend.answer("PUT", u"/business/12/"_s, Answer::noContent());
    AccountController &c = controller();

    EXPECT_TRUE(runTask(c.updateAccount(false)));
    EXPECT_EQ(backend.countOf("PUT", u"/business/12/"_s), 1);
    EXPECT_EQ(backend.countOf("PUT", u"/business/99/"_s), 0);
    // A 204 is a success; the form is reloaded from the server.
    EXPECT_EQ(toasts().last(), success(u"Contact updated successfully"_s));

    // Without any business id nothing is sent and the user is told why.
    c.clearState();
    // clearState has dropped the loaded record and now the session's id goes too, so neither can
    // supply an address. The save must then fail with a toast, send nothing at all and leave the
    // saving flag off.
    SessionCache::businessId.clear();
    backend.clearRequests();
    EXPECT_FALSE(runTask(c.updateAccount(true)));
    EXPECT_TRUE(backend.requestsTo("PUT", u"/business/12/"_s).isEmpty());
    EXPECT_EQ(backend.requests().size(), 0);
    EXPECT_EQ(toasts().last(), error(AccountController::kNoBusinessAccount));
    EXPECT_FALSE(c.isSaving());
}

// The delay of 150 ms keeps the first PUT open while the second save is tried. The saving flag
// must already be set when the first call returns its task, before anything waits on it. The
// second save sees the flag and gives false without sending.
TEST_F(AccountControllerTest, TwoQuickSavesSendOnePut)
{
    AccountController &c = loaded();
    backend.answer("PUT", u"/business/7/"_s, Answer::json(businessRecord()).withDelay(150ms));
    auto first = c.updateAccount(false);
    EXPECT_TRUE(c.isSaving());
    EXPECT_FALSE(runTask(c.updateAccount(false)));
    EXPECT_TRUE(runTask(std::move(first)));
    EXPECT_EQ(backend.countOf("PUT", u"/business/7/"_s), 1);
    EXPECT_FALSE(c.isSaving());
}

// A failed save must not reload the form, because the reload would overwrite what the user typed.
// That is why no GET may follow the PUT.
TEST_F(AccountControllerTest, AFailedUpdateShowsTheServersTextAndKeepsTheTypedValues)
{
    AccountController &c = loaded();
    backend.answer("PUT", u"/business/7/"_s,
                   Answer::json(QJsonObject{{u"message"_s, u"E-mail already in use"_s}}, 400));
    c.emailCtrl.set(u"taken@example.com"_s);
    EXPECT_FALSE(runTask(c.updateAccount(false)));
    EXPECT_EQ(toasts().last(), error(u"Exception: E-mail already in use"_s));
    EXPECT_EQ(c.emailCtrl(), u"taken@example.com"_s);
    EXPECT_EQ(backend.countOf("GET", u"/business/7/"_s), 0);

    // An empty body offers no server text, so the fixed text is shown, with the same "Exception: "
    // in front.
    backend.answer("PUT", u"/business/7/"_s, Answer::raw("", "text/plain", 502));
    EXPECT_FALSE(runTask(c.updateAccount(false)));
    EXPECT_EQ(toasts().last(), error(u"Exception: Failed to update account"_s));
    EXPECT_FALSE(c.isSaving());
}

// One password change: the three inputs, the server's answer and the expected toast. The field
// changed stands for the returned value and also for whether the inputs are emptied and hidden
// again.
struct PasswordCase
{
    const char *name;
    QString oldPassword, newPassword, confirmation;
    std::optional<Answer> answer; // none: nothing may be sent
    ShownToast toast;
    bool changed;
};

TEST_F(AccountControllerTest, PasswordChangeCases)
{
    const QString strong = u"Str0ng!Pass"_s;
    const QString old = u"0ld!Passw0rd"_s;
    // The first five rows stop before anything is sent. "Str0ng! " matches the confirmation
    // "Str0ng!" and is still refused, so the new password is compared and measured without its
    // outer blanks, which leaves seven characters. A strong password with a blank at the end
    // passes those checks and gets its own notice. Reusing the old password counts as a missed
    // requirement. In the later rows the status decides success, and the body only supplies the
    // text.
    const PasswordCase cases[] = {
        {"confirmation differs", old, strong, strong + u"x"_s, std::nullopt, error(u"Passwords Do Not Match"_s), false},
        {"no special character", old, u"Str0ngPass"_s, u"Str0ngPass"_s, std::nullopt,
         notice(u"Password must meet all requirements"_s), false},
        {"seven characters and a blank", old, u"Str0ng! "_s, u"Str0ng!"_s, std::nullopt,
         notice(u"Password must meet all requirements"_s), false},
        {"same as the old one", strong, strong, strong, std::nullopt,
         notice(u"Password must meet all requirements"_s), false},
        {"a blank at the end", old, strong + u' ', strong, std::nullopt,
         notice(AccountController::kPasswordEdgeBlank), false},
        {"server message", old, strong, strong, Answer::json(QJsonObject{{u"message"_s, u"Password changed"_s}}),
         success(u"Password changed"_s), true},
        {"201 with detail", old, strong, strong, Answer::json(QJsonObject{{u"detail"_s, u"Done"_s}}, 201),
         success(u"Done"_s), true},
        {"204", old, strong, strong, Answer::noContent(),
         success(u"Your password has been updated successfully"_s), true},
        {"200 that is not JSON", old, strong, strong, Answer::raw("OK", "text/plain"),
         success(u"Your password has been updated successfully"_s), true},
        {"wrong old password", old, strong, strong, Answer::detail(400, u"Old password is incorrect"_s),
         error(u"Old password is incorrect"_s), false},
        {"500 without text", old, strong, strong, Answer::raw("", "text/plain", 500),
         error(u"Failed to update password"_s), false},
    };
    AccountController &c = loaded();
    for (const PasswordCase &cs : cases) {
        SCOPED_TRACE(cs.name);
        backend.clearRequests();
        // An answer set by an earlier row stays in the backend, so for rows without one it is the
        // count of POSTs that proves nothing was sent.
        if (cs.answer)
            backend.answer("POST", u"/reset_old_password/"_s, *cs.answer);
        c.oldPasswordCtrl.set(cs.oldPassword);
        c.newPasswordCtrl.set(cs.newPassword);
        c.confirmPasswordCtrl.set(cs.confirmation);
        // Shown on purpose, so that hiding it again after a success is a visible change.
        c.hideNewPassword.set(false);

        EXPECT_EQ(runTask(c.changePassword()), cs.changed);
        EXPECT_EQ(toasts().last(), cs.toast);
        EXPECT_FALSE(c.isChangingPassword());
        const auto posts = backend.requestsTo("POST", u"/reset_old_password/"_s);
        ASSERT_EQ(posts.size(), cs.answer ? 1 : 0);
        if (cs.answer) {
            // Compared as raw bytes, so the order of the keys counts: old password first, then
            // new. The confirmation is never part of the body.
            EXPECT_EQ(posts.first().body, QByteArray(R"({"old_password":")" + cs.oldPassword.toUtf8()
                                                     + R"(","new_password":")" + cs.newPassword.trimmed().toUtf8()
                                                     + R"("})"));
            EXPECT_FALSE(posts.first().header("Authorization").isEmpty());
        }
        // Success empties and hides the inputs; anything else keeps them.
        EXPECT_EQ(c.newPasswordCtrl().isEmpty(), cs.changed);
        EXPECT_EQ(c.hideNewPassword(), cs.changed);
    }
}

// Nobody is signed in, so the controller holds only the default record made without a token. The
// deletion must stop there with a toast and send no DELETE.
TEST_F(AccountControllerTest, DeletionNeedsALoadedAccount)
{
    AccountController &c = controller();
    runTask(c.deleteAccount());
    EXPECT_EQ(toasts().last(), error(u"Error"_s));
    EXPECT_EQ(backend.countOf("DELETE", u"/user/delete_account/"_s), 0);
}

// A refused deletion must not start the sign-out: the token, the route and the loaded account all
// stay, and only the deleting flag goes back. The empty object has no text to show, hence the
// fixed one.
TEST_F(AccountControllerTest, AFailedDeletionKeepsTheUserSignedIn)
{
    AccountController &c = loaded();
    backend.answer("DELETE", u"/user/delete_account/"_s, Answer::json(QJsonObject{}, 500));
    runTask(c.deleteAccount());
    EXPECT_EQ(toasts().last(), error(u"Exception: Failed to delete account"_s));
    EXPECT_FALSE(c.isDeleting());
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u"access-1"_s);
    EXPECT_EQ(router->currentRoute(), u"/home"_s);
    EXPECT_TRUE(c.account().has_value());
}

// After a 204 everything that belongs to the user has to go: both tokens, the stored flag, the
// cached records, the session values, the Firebase sign-in and the controller's own state. The
// user ends on the login page.
TEST_F(AccountControllerTest, ASuccessfulDeletionSignsOutCompletely)
{
    SessionCache::userName = u"Ada Lovelace"_s;
    SessionCache::userId = 5;
    // A record put into the cache beforehand, so that its absence at the end shows the cache was
    // really emptied.
    BoxStore::store().setString(u"cached"_s, u"record"_s);
    AccountController &c = loaded();
    backend.answer("DELETE", u"/user/delete_account/"_s, Answer::noContent());

    runTask(c.deleteAccount());

    const auto deletes = backend.requestsTo("DELETE", u"/user/delete_account/"_s);
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_TRUE(deletes.first().body.isEmpty());
    // Looks at the first toast, so the deletion must be reported before anything the sign-out may
    // show.
    EXPECT_EQ(toasts().first(), success(u"Account deleted successfully"_s));
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u""_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), u""_s);
    EXPECT_FALSE(SharedPref::readBool());
    EXPECT_FALSE(BoxStore::store().contains(u"cached"_s));
    EXPECT_EQ(SessionCache::userName, u""_s);
    EXPECT_EQ(SessionCache::businessId, u""_s);
    EXPECT_EQ(SessionCache::userId, 0);
    EXPECT_EQ(firebase->signOutCalls, 1);
    EXPECT_EQ(router->currentRoute(), u"/login"_s);
    // The sign-out emptied the controller.
    EXPECT_FALSE(c.account().has_value());
    EXPECT_EQ(c.emailCtrl(), u""_s);
    EXPECT_FALSE(c.isDeleting());
}

TEST_F(AccountControllerTest, TheWorkflowSidebarFollowsOnly200Answers)
{
    AccountController &c = loaded();
    const QString path = u"/user_preference/"_s;
    // Replaces the backend's answer and runs one fetch to its end, so each check below sees the
    // effect of that answer alone.
    const auto answerWith = [&](Answer answer) {
        backend.answer("GET", path, answer);
        runTask(c.getWorkflowSidebar());
    };
    const QJsonObject pinned{{u"id"_s, 4}, {u"name"_s, u"Nurture"_s}};
    // Puts one workflow into the list. The failing answers that follow are measured against it,
    // since an empty list could not show that it was kept.
    answerWith(Answer::json(QJsonObject{{u"filters"_s, QJsonObject{{u"activeWorkflows"_s, QJsonArray{pinned}}}}}));
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"workflow_sidebar"_s);
    ASSERT_EQ(c.activeWorkflows.size(), 1);
    EXPECT_EQ(c.activeWorkflows[0].name, u"Nurture"_s);

    // A server error, "filters" of the wrong type and a body that isn't JSON each leave the pinned
    // workflow in place.
    answerWith(Answer::detail(500, u"down"_s));
    EXPECT_EQ(c.activeWorkflows.size(), 1);
    answerWith(Answer::json(QJsonObject{{u"filters"_s, QJsonArray{}}}));
    EXPECT_EQ(c.activeWorkflows.size(), 1);
    answerWith(Answer::raw("nope", "text/plain"));
    EXPECT_EQ(c.activeWorkflows.size(), 1);
    // A valid object without "filters" is different from a broken one: it means that nothing is
    // pinned, so the list is emptied.
    answerWith(Answer::json(QJsonObject{{u"visible_columns"_s, QJsonArray{}}}));
    EXPECT_TRUE(c.activeWorkflows.isEmpty());

    // Without a token the fetch ends before any request.
    SharedPref::saveString(PrefKeys::userAccessTokenKey, QString());
    backend.clearRequests();
    runTask(c.getWorkflowSidebar());
    EXPECT_TRUE(backend.requests().isEmpty());
}

// Creating the controller is enough to start both requests. The order matters: the account comes
// first and the sidebar second.
TEST_F(AccountControllerTest, TheStartUpLoadEndsWithTheSidebar)
{
    signIn();
    SessionCache::businessId = u"7"_s;
    backend.answer("GET", u"/business/7/"_s, Answer::json(businessRecord()));
    backend.answer("GET", u"/user_preference/"_s, Answer::json(QJsonObject{}));
    controller();
    // The start-up work runs on after controller() returns, so the test waits until both requests
    // have arrived before it looks at their order.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 2; }));
    EXPECT_EQ(backend.requests()[0].path, u"/business/7/"_s);
    EXPECT_EQ(backend.requests()[1].path, u"/user_preference/"_s);
}

TEST_F(AccountControllerTest, ALateCountryDetectionGivesTheDialCodeOnce)
{
    // The lookup fails only after 50 ms, so the account controller already exists when the
    // detection ends and has to pick up the dial code from the later change.
    backend.answer("GET", u"/ip"_s, Answer::detail(500, u"down"_s).withDelay(50ms));
    CountryController::Options options;
    options.lookupUrl = QUrl(backend.url(u"/ip"_s));
    // Registered before the account controller is created, so that the one with the loopback
    // address is the one in use.
    platform::Locator::instance().put(std::make_unique<CountryController>(options), platform::Lifetime::Permanent);
    AccountController &c = controller();
    ASSERT_TRUE(waitUntil([&] { return c.selectedDialCode().has_value(); }));
    // Nothing usable came back: the fallback country.
    EXPECT_EQ(c.selectedDialCode(), u"91"_s);
    EXPECT_EQ(c.selectedCountryName(), platform::Locator::instance().find<CountryController>().countryName());

    // A dial code already chosen is not replaced by a later detection.
    c.selectedDialCode.set(u"44"_s);
    // Stands in for a second detection by changing the dial code directly. The chosen "44" must
    // win over the new "1".
    platform::Locator::instance().find<CountryController>().dialCode.set(u"1"_s);
    EXPECT_EQ(c.selectedDialCode(), u"44"_s);
}

// Clearing covers what belongs to the account: the record, the error text, the country choice, the
// form and the password inputs, which are also hidden again. The app version and the pinned
// workflows are given values first, so that their survival can be seen.
TEST_F(AccountControllerTest, ClearStateEmptiesTheAccountButNotTheVersionOrSidebar)
{
    AccountController &c = loaded();
    c.appVersion.set(u"V 1.0.0"_s);
    c.activeWorkflows.assignAll({ActiveWorkflow{u"1"_s, u"A"_s}});
    c.selectedDialCode.set(u"44"_s);
    c.oldPasswordCtrl.set(u"x"_s);
    c.hideOldPassword.set(false);
    c.errorText.set(u"Exception: x"_s);

    c.clearState();
    EXPECT_FALSE(c.account().has_value());
    EXPECT_EQ(c.errorText(), u""_s);
    EXPECT_FALSE(c.selectedDialCode().has_value());
    EXPECT_FALSE(c.selectedCountryName().has_value());
    // Goes through the controller's own map of form fields, so a field added there is checked here
    // without a change to the test. The key in the message names the one that was not emptied.
    for (const auto &[key, input] : c.formFields())
        EXPECT_EQ((*input)(), u""_s) << key.toStdString();
    EXPECT_EQ(c.oldPasswordCtrl(), u""_s);
    EXPECT_TRUE(c.hideOldPassword());
    EXPECT_EQ(c.appVersion(), u"V 1.0.0"_s);
    EXPECT_EQ(c.activeWorkflows.size(), 1);
}

} // namespace
