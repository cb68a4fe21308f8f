// The account controller against the sample backend's routes: the sample
// user's business loads, edits round-trip, the password changes, and a
// deleted account can no longer sign in.
#include "tests/app/auth/account_fixture.h"

#include "app/auth/account/register_account.h"
#include "tests/app/core/sample_backend_fixture.h"
#include "tests/support/countries.h"

using namespace Qt::StringLiterals;

namespace {

// Runs the account controller against the sample backend, which keeps real records, so an edit is
// checked both in the controller after its reload and in the stored data. Each test gets the
// controller from controller(), which waits for the first load, then sets form values and runs one
// of its tasks to the end. The session's business id has to be set before that first call, because
// the load depends on it.
class AccountSampleBackendTest : public OnSampleBackend<AccountTest>
{
protected:
    // The password and the refresh token setting are given before the base set-up, so that they
    // are there when it runs. The business id comes last because it is read from the sample user,
    // who must exist by then.
    void SetUp() override
    {
        sampleUserPassword = u"Sample!Pass1"_s;
        sampleRefreshToken = true;
        OnSampleBackend::SetUp();
        registerAccountFeature();
        SessionCache::businessId = QString::number(data.users.first().businessId);
    }
};

TEST_F(AccountSampleBackendTest, TheSampleUsersAccountLoadsAndSaves)
{
    AccountController &c = controller();
    ASSERT_TRUE(c.account().has_value());
    EXPECT_EQ(c.account()->id, data.users.first().businessId);
    EXPECT_EQ(c.emailCtrl(), u"sam@rivevad.local"_s);
    EXPECT_EQ(c.companyNameCtrl(), u"Sample Business"_s);

    c.firstNameCtrl.set(u"Samantha"_s);
    c.lastNameCtrl.set(u"Example Sample"_s);
    c.cityCtrl.set(u"Springfield"_s);
    // The task ends only after the account has been read again, so the checks below can follow
    // directly.
    ASSERT_TRUE(runTask(c.updateAccount(false)));
    // The reload came from the server: the names made it there and back.
    EXPECT_EQ(c.account()->firstName, u"Samantha"_s);
    EXPECT_EQ(c.account()->lastName, u"Example Sample"_s);
    EXPECT_EQ(c.cityCtrl(), u"Springfield"_s);

    c.companyNameCtrl.set(u"Renamed Co"_s);
    ASSERT_TRUE(runTask(c.updateAccount(true)));
    EXPECT_EQ(c.account()->businessName, u"Renamed Co"_s);
    // The new name must also reach the user's record on the server, not only the business.
    EXPECT_EQ(data.users.first().businessName, u"Renamed Co"_s);

    // A refused update returns false and shows the reason as a toast.
    c.emailCtrl.set(u"not-an-address"_s);
    EXPECT_FALSE(runTask(c.updateAccount(false)));
    EXPECT_EQ(toasts().last(), error(u"Exception: Enter a valid email address."_s));
}

TEST_F(AccountSampleBackendTest, ACityEditLeavesWhatTheFormFilledInItselfAsStored)
{
    // A business stored with a phone without "+" and a blank name; the user
    // is detected in the United Kingdom and the session knows a business name.
    CountryController &countries = putQuietCountries();
    // The detected country is set before the controller is created, so its first load already
    // finds it.
    countries.countryName.set(u"United Kingdom"_s);
    countries.dialCode.set(u"44"_s);
    SessionCache::businessName = u"Session Co"_s;
    AccountController &c = controller();
    const int id = data.users.first().businessId;
    // This is a copy of the stored record: the edits below count only once replace() has put it
    // back, and the controller sees them only through the fetch that follows.
    std::optional<QJsonObject> record = data.collections[u"business"_s].find(id);
    ASSERT_TRUE(record.has_value());
    record->insert(u"contact"_s, u"5555550100"_s);
    record->insert(u"business_name"_s, u""_s);
    data.collections[u"business"_s].replace(id, *record);
    runTask(c.fetchAccountDetails(id));
    // The form shows what it filled in.
    EXPECT_EQ(c.companyNameCtrl(), u"Session Co"_s);
    EXPECT_EQ(c.selectedDialCode(), u"44"_s);

    // The city is the only value changed by hand. The session's name and dial code 44 also stand
    // in the form, and the save must tell them from real edits.
    c.cityCtrl.set(u"Springfield"_s);
    ASSERT_TRUE(runTask(c.updateAccount(true)));
    const std::optional<QJsonObject> stored = data.collections[u"business"_s].find(id);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->value(u"city"_s).toString(), u"Springfield"_s);
    EXPECT_EQ(stored->value(u"contact"_s).toString(), u"5555550100"_s) << "no dial code put in front";
    EXPECT_EQ(stored->value(u"business_name"_s).toString(), u""_s) << "the session's name is not saved";
    // The detected United Kingdom must not replace the stored country.
    EXPECT_EQ(stored->value(u"country"_s).toString(), u"United States"_s);
}

TEST_F(AccountSampleBackendTest, ThePasswordChangesAndTheOldOneIsChecked)
{
    AccountController &c = controller();
    c.oldPasswordCtrl.set(u"wrong"_s);
    c.newPasswordCtrl.set(u"N3w!Password"_s);
    c.confirmPasswordCtrl.set(u"N3w!Password"_s);
    EXPECT_FALSE(runTask(c.changePassword()));
    EXPECT_EQ(toasts().last(), error(u"Old password is incorrect"_s));

    // Only the old password is set again. The new one and its confirmation are still filled from
    // the first try, since a refusal leaves them alone.
    c.oldPasswordCtrl.set(u"Sample!Pass1"_s);
    EXPECT_TRUE(runTask(c.changePassword()));
    EXPECT_EQ(data.users.first().password, u"N3w!Password"_s);
}

TEST_F(AccountSampleBackendTest, ADeletedAccountIsGoneAndSignedOut)
{
    AccountController &c = controller();
    runTask(c.deleteAccount());
    // The first toast is checked, not the last, so that a later one from signing out would not
    // matter.
    EXPECT_EQ(toasts().first(), success(u"Account deleted successfully"_s));
    EXPECT_TRUE(data.users.isEmpty());
    EXPECT_EQ(router->currentRoute(), u"/login"_s);
    // The stored access token has to go as well: reaching the login page alone would not prove
    // that the session has ended.
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u""_s);
}

} // namespace
