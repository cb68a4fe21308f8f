/*
 * Checks the account form's rules without a window: what a save sends, what a refusal tells the
 * user, and what the controller keeps afterwards. The tests write to the controller's form fields
 * directly, set the backend's answer for a path, run the task to its end and then read the list,
 * the profile or the last request. An answer stays in force for its path until another is set, so
 * a single list answer also serves a later reload.
 */
#include "tests/app/business/business_fixture.h"

#include "app/business/desktop/business_edit_drawers.h"
#include "platform/json/ordered_json.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

class BusinessFormTest : public BusinessTest {};

// What a refused drawer save tells: the server's reason, else the drawer's
// own failure text.
TEST_F(BusinessFormTest, RefusedDrawerSaveTellsTheServersReason)
{
    const QString failure = u"Failed to update contact person"_s;
    // Without a usable "detail" the first value of the object is told, in the order the server
    // wrote it. QJsonObject sorts its keys and would put "business_name" before "email", giving
    // "[required]" in place of "[taken, bad]".
    const struct {
        const char *what;
        QByteArray body;
        QString told;
    } cases[] = {
        {"the detail", R"({"detail":"Not allowed"})", u"Not allowed"_s},
        {"the first field as written, its messages", R"({"email":["taken","bad"],"business_name":["required"]})",
         u"[taken, bad]"_s},
        {"a null detail: the first value", R"({"zip_code":"too long","detail":null})", u"too long"_s},
        {"another JSON value as it came", R"(["one","two"])", uR"(["one","two"])"_s},
        {"an empty object", "{}", failure},
        {"no JSON", "<html>Bad gateway</html>", failure},
    };
    // The status is 400 throughout, so the body alone decides the text.
    for (const auto &c : cases) {
        ApiResponse response;
        response.statusCode = 400;
        response.body = c.body;
        EXPECT_EQ(businessSaveErrorText(response, failure), c.told) << c.what;
    }
}

TEST_F(BusinessFormTest, BodyKeepsTheRequiredKeysAndLeavesOutBlanks)
{
    BusinessController controller;
    controller.formBusinessName.set(u" Orbit "_s);
    controller.formContactPerson.set(u"Ada"_s);
    controller.formEmail.set(u"ada@orbit.example"_s);
    // The JSON is compared as text, which pins the order of the keys as well. The status was never
    // set here: "Active" is the form's own default.
    EXPECT_EQ(controller.buildBusinessBody().toJson(),
              R"({"business_name":"Orbit","contact_person":"Ada","email":"ada@orbit.example","status":"Active"})");

    // A website of spaces counts as blank and leaves no key, and the LinkedIn address is trimmed.
    // The password keeps its outer spaces, since they may belong to it.
    controller.formWebsite.set(u"   "_s);
    controller.formLinkedin.set(u" linkedin.com/company/orbit "_s);
    controller.formPassword.set(u" secret1 "_s);
    controller.formZipCode.set(u"90001"_s);
    EXPECT_EQ(controller.buildBusinessBody().toJson(),
              R"({"business_name":"Orbit","contact_person":"Ada","email":"ada@orbit.example","password":" secret1 ",)"
              R"("status":"Active","linkedin_url":"linkedin.com/company/orbit","zip_code":"90001"})");
}

TEST_F(BusinessFormTest, CreatePutsTheAccountFirstOrReloads)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 2, 2)));
    BusinessController controller;
    runTask(controller.fetchBusiness());
    // The answered record goes to the head of the loaded rows, 1, 2 becoming 90, 1, 2, without
    // another GET.
    backend.answer("POST", u"/business/"_s, Answer::json(businessRowJson(90, u"Fresh"_s), 201));
    controller.formBusinessName.set(u"Fresh"_s);
    EXPECT_TRUE(runTask(controller.saveBusiness()));
    EXPECT_EQ(businessIds(controller.businessList.values()), (QList<qint64>{90, 1, 2}));

    // An empty array holds no record to insert. The save still counts as done, and the list is
    // fetched again, which makes the second GET; 90 goes because the server's page still holds 1
    // and 2.
    backend.answer("POST", u"/business/"_s, Answer::json(QJsonArray{}, 201));
    EXPECT_TRUE(runTask(controller.saveBusiness()));
    EXPECT_EQ(listRequests().size(), 2);
    EXPECT_EQ(businessIds(controller.businessList.values()), (QList<qint64>{1, 2}));

    // After a refusal the task returns false and the creating flag must be down again, just as
    // after a success.
    backend.answer("POST", u"/business/"_s, Answer::detail(400, u"bad"_s));
    EXPECT_FALSE(runTask(controller.saveBusiness()));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
    EXPECT_FALSE(controller.isCreating());
}

TEST_F(BusinessFormTest, UpdateTakesAny2xxAndReplacesTheLoadedRow)
{
    backend.answer("GET", u"/business/"_s, Answer::json(businessPageJson(1, 2, 2)));
    BusinessController controller;
    runTask(controller.fetchBusiness());
    // Account 2 sits at index 1, and the answered record takes its place there.
    backend.answer("PUT", u"/business/2/"_s, Answer::json(businessRowJson(2, u"Renamed"_s)));
    EXPECT_TRUE(runTask(controller.saveBusiness(2)));
    EXPECT_EQ(controller.businessList[1].businessName, u"Renamed"_s);
    // No password typed: none is sent, so the stored one stays.
    EXPECT_FALSE(backend.lastRequest().jsonObject().contains(u"password"_s));

    // A 204 brings no record, yet the save succeeds. Account 77 is not among the loaded rows, so
    // its answer must not be added to them.
    backend.answer("PUT", u"/business/2/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(controller.saveBusiness(2)));
    backend.answer("PUT", u"/business/77/"_s, Answer::json(businessRowJson(77)));
    EXPECT_TRUE(runTask(controller.saveBusiness(77)));
    EXPECT_EQ(businessIds(controller.businessList.values()), (QList<qint64>{1, 2}));
    backend.answer("PUT", u"/business/2/"_s, Answer::detail(400, u"bad"_s));
    EXPECT_FALSE(runTask(controller.saveBusiness(2)));
    EXPECT_EQ(controller.errorMessage(), u"Server error"_s);
}

TEST_F(BusinessFormTest, OpeningAnotherAccountLeavesNothingOfTheFirst)
{
    BusinessController controller;
    Business first = Business::fromJson(StoredRecord::fromAnswer(businessRowJson(1, u"First"_s)));
    first.websiteUrl = u"https://first.example"_s;
    controller.fillBusinessForm(first);
    // Typed on top of the filled form, so the check covers text that came from the record and text
    // the user entered.
    controller.formPassword.set(u"typed-for-first"_s);
    controller.formTwitter.set(u"x.com/first"_s);

    // This record has an id and a name and nothing more, so a value left in another field could
    // only come from the first account.
    Business second = Business::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 2}, {u"business_name"_s, u"Second"_s}}));
    controller.fillBusinessForm(second);
    EXPECT_EQ(controller.formBusinessName(), u"Second"_s);
    for (const platform::RxString *field : {&controller.formContactPerson, &controller.formEmail, &controller.formPassword,
                                            &controller.formWebsite, &controller.formTwitter, &controller.formPhoneNumber})
        EXPECT_TRUE((*field)().isEmpty());
    // Clearing does not blank the status: it returns to "Active", which the body of a new account
    // relies on.
    controller.clearBusinessForm();
    EXPECT_EQ(controller.formStatus(), u"Active"_s);
    EXPECT_TRUE(controller.formBusinessName().isEmpty());
}

TEST_F(BusinessFormTest, ProfileLoadsOnceAndTheNewestIdWins)
{
    backend.answer("GET", u"/business/17/"_s, Answer::json(businessRowJson(17)));
    BusinessController controller;
    // The id comes as the text "17" here and as the number 17 below. Both mean the same account,
    // so the second call finds it loaded and sends no request.
    controller.initBusinessProfile({{u"id"_s, u"17"_s}});
    ASSERT_TRUE(waitUntil([&] { return controller.profileBusiness().has_value() && !controller.isProfileLoading(); }));
    EXPECT_EQ(controller.profileBusiness()->id, 17);
    controller.initBusinessProfile({{u"id"_s, 17}});
    EXPECT_EQ(backend.requestsTo("GET", u"/business/17/"_s).size(), 1);

    // The answer for 5 is held back 100 ms while 6 is answered at once, so 5 arrives last. It must
    // be dropped: the newest request decides, not the newest answer.
    backend.answer("GET", u"/business/5/"_s, Answer::json(businessRowJson(5)).withDelay(std::chrono::milliseconds(100)));
    backend.answer("GET", u"/business/6/"_s, Answer::json(businessRowJson(6)));
    // The fetch is under way from this call; its task is kept and waited for after 6 has finished.
    auto slow = controller.fetchBusinessById(5);
    runTask(controller.fetchBusinessById(6));
    runTask(std::move(slow));
    EXPECT_EQ(controller.profileBusiness()->id, 6);

    // A failed load sets the error but leaves the profile loaded before it in place.
    backend.answer("GET", u"/business/8/"_s, Answer::detail(500, u"down"_s));
    runTask(controller.fetchBusinessById(8));
    EXPECT_EQ(controller.profileError(), u"Server error"_s);
    EXPECT_EQ(controller.profileBusiness()->id, 6);

    // Arguments without an id clear the profile.
    controller.initBusinessProfile({});
    EXPECT_FALSE(controller.profileBusiness().has_value());
    EXPECT_EQ(BusinessController::getStatusLabel({}), u"Status"_s);
}

} // namespace
