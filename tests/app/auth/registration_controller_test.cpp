// RegistrationController against the loopback backend: the code request,
// the code check and the multipart sign-up as the backend sees them, the
// password rules, the chip filters, the dial code start-up and the logo.
#include "tests/app/auth/registration_fixture.h"

#include "app/auth/registration/registration_controller.h"
#include "app/core/static_data.h"
#include "app/ui_kit/country_controller.h"

#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

using loopback::Answer;
using namespace std::chrono_literals;

namespace {

// Drives the registration wizard's controller from the code request to the finished sign-up and
// checks what the backend received, what the user was told and where the router ended. The image
// picker is a fake that returns a preset path or throws, so the logo tests need no dialog. One
// fixture registers that fake and then puts a permanent controller into the locator; the tests
// reach it through wizard(). The dial code fixture leaves creation to its tests, because there the
// order of country lookup and wizard is what matters. Toasts collect over a test, so loops compare
// only the part added by their own row.
class FakeImagePicker final : public platform::ImagePickingPlugin
{
public:
    // The path handed back by the next pick; nullopt stands for a user who cancelled.
    std::optional<QString> next;
    // Wins over next: while it is set, a pick throws whatever path is waiting.
    bool failing = false;
    QList<platform::ImageSource> asked;

    QCoro::Task<std::optional<QString>> pickImage(platform::ImageSource source) override
    {
        asked.append(source);
        // The function is a coroutine, so the exception is stored in the task and rethrown where
        // the controller awaits it, not at the call itself.
        if (failing)
            throw platform::PluginError("No camera capture is available on this platform");
        co_return next;
    }
};

} // namespace

class RegistrationControllerTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since the lines below use the registry and the router of the base
        // fixture.
        RegistrationTest::SetUp();
        // The fixture and the registry share one picker object, so a test can change next or
        // failing after registration and the controller sees it.
        registry.registerPlugin<platform::ImagePickingPlugin>(picker);
        router->toNamed(QStringLiteral("/registration"));
        // Kept for the whole test: the sign-up's success clears the stack.
        platform::Locator::instance().put(std::make_unique<RegistrationController>(), platform::Lifetime::Permanent);
    }

    // Looks the controller up in the locator on each call. The permanent lifetime makes this the
    // same object for the whole test, even after the stack was cleared.
    RegistrationController &wizard() { return platform::Locator::instance().find<RegistrationController>(); }

    // Fills the steps the sign-up reads.
    void fillProfile()
    {
        // These values pass the wizard's own rules, so a test that wants an odd field calls this
        // first and then overrides that field.
        wizard().emailController.set(QStringLiteral("ann@acme.com"));
        wizard().passwordController.set(QStringLiteral("Secret#123"));
        wizard().firstNameController.set(QStringLiteral("Ann"));
        wizard().lastNameController.set(QStringLiteral("Lee"));
        wizard().businessNameController.set(QStringLiteral("Acme"));
        wizard().websiteController.set(QStringLiteral("acme.com"));
        wizard().selectedIndustry.set(QStringLiteral("Software"));
        wizard().selectedRole.set(QStringLiteral("CEO"));
    }

    // Built with the fixture object, before SetUp runs, so the pointer registered there is already
    // valid.
    std::shared_ptr<FakeImagePicker> picker = std::make_shared<FakeImagePicker>();
};

// ---- the code request ------------------------------------------------------

TEST_F(RegistrationControllerTest, CodeRequestSendsThePhoneOnlyWithADialCode)
{
    struct Case
    {
        const char *name;
        QString phone;
        std::optional<QString> dialCode;
        QByteArray body; // as the backend received it, key order included
    };
    // Phone and code travel together or not at all: a missing dial code drops the phone, and a
    // phone of blanks counts as none after trimming. The dial code is held without its plus sign,
    // so "91" is sent as "+91".
    const QList<Case> cases = {
        {"no phone", QString(), QStringLiteral("91"), R"({"email":"ann@acme.com"})"},
        {"phone without dial code", QStringLiteral("9876543210"), std::nullopt, R"({"email":"ann@acme.com"})"},
        {"blank phone", QStringLiteral("   "), QStringLiteral("91"), R"({"email":"ann@acme.com"})"},
        {"phone trimmed", QStringLiteral(" 9876543210 "), QStringLiteral("91"),
         R"({"email":"ann@acme.com","phone":"9876543210","code":"+91"})"},
    };
    backend.answer("POST", "/verify_email/", Answer::json(QJsonObject{{"message", "Code sent"}, {"token", "t-1"}}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the count below would add up over the rows and be 2 on the second one.
        backend.clearRequests();
        wizard().emailController.set(QStringLiteral("ann@acme.com"));
        wizard().phoneController.set(c.phone);
        wizard().selectedDialCode.set(c.dialCode);
        // From the second row on this is a resend from the code step; it must still build the body
        // from the current fields.
        EXPECT_TRUE(runTask(wizard().registerEmail()));
        ASSERT_EQ(backend.countOf("POST", "/verify_email/"), 1);
        const loopback::RecordedRequest request = backend.lastRequest();
        EXPECT_EQ(request.body, c.body);
        EXPECT_FALSE(request.hasHeader("Authorization")); // no token exists yet
    }
}

TEST_F(RegistrationControllerTest, CodeSentOpensTheCodeStepAndAResendStaysThere)
{
    // Two different tokens, so the test can tell whether a resend really replaces the stored
    // answer.
    backend.answerSequence("POST", "/verify_email/",
                           {Answer::json(QJsonObject{{"message", "Code sent"}, {"token", "t-1"}}),
                            Answer::json(QJsonObject{{"message", "Code sent again"}, {"token", "t-2"}})});
    wizard().emailController.set(QStringLiteral("ann@acme.com"));

    EXPECT_TRUE(runTask(wizard().registerEmail()));
    // The code step is pushed on top of the registration page, so the user can still go back and
    // correct the address.
    EXPECT_EQ(router->stackNames(), (QStringList{"/login", "/registration", "/otp-registration"}));
    EXPECT_EQ(wizard().verifyEmailResponse, (VerifyEmailResponse{"Code sent", "t-1"}));
    EXPECT_FALSE(wizard().isLoading());

    EXPECT_TRUE(runTask(wizard().registerEmail()));
    // The stack is the same as after the first request: a resend must not push a second code step.
    EXPECT_EQ(router->stackNames(), (QStringList{"/login", "/registration", "/otp-registration"}));
    // The newest token has to win, because the code check sends the stored token along with the
    // code.
    EXPECT_EQ(wizard().verifyEmailResponse->token, "t-2");
    EXPECT_EQ(toasts(), (QStringList{"Success: Code sent", "Success: Code sent again"}));
}

TEST_F(RegistrationControllerTest, CodeRequestFailuresStayOnTheFirstStep)
{
    struct Case
    {
        const char *name;
        Answer answer;
        QString toast;
    };
    // The toast takes the server's "message", or "detail" when there is no message, or the fixed
    // text when the body is not JSON. The 202 row shows that not every 2xx status counts as
    // success here, although 200 and 201 do.
    const QList<Case> cases = {
        {"400 with message", Answer::json(message("Email already exists"), 400), "Error: Email already exists"},
        {"500 with message", Answer::json(message("Server busy"), 500), "Error: Server busy"},
        {"500 with detail only", Answer::detail(500, "Internal error"), "Error: Internal error"},
        {"500 not JSON", Answer::raw("<html>oops</html>", "text/html", 500),
         "Error: Failed to send the verification code. Please try again."},
        {"202 is not the answer of a sent code", Answer::json(message("Queued"), 202), "Error: Queued"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", "/verify_email/", c.answer);
        wizard().emailController.set(QStringLiteral("ann@acme.com"));
        const int before = int(toasts().size());
        EXPECT_FALSE(runTask(wizard().registerEmail()));
        EXPECT_EQ(toasts().mid(before), QStringList{c.toast});
        EXPECT_EQ(router->currentRoute(), "/registration");
        // A failed request must store no answer, not even the 202 one, or a later code check would
        // take it for a code that was sent.
        EXPECT_FALSE(wizard().verifyEmailResponse.has_value());
        EXPECT_FALSE(wizard().isLoading());
    }
}

TEST_F(RegistrationControllerTest, CodeSentWithoutAMessageStillMovesOn)
{
    // 201 is accepted like 200, and a missing "message" is replaced by a fixed text instead of an
    // empty toast.
    backend.answer("POST", "/verify_email/", Answer::json(QJsonObject{{"token", "t-1"}}, 201));
    EXPECT_TRUE(runTask(wizard().registerEmail()));
    EXPECT_EQ(router->currentRoute(), "/otp-registration");
    EXPECT_EQ(toasts(), QStringList{"Success: A verification code has been sent to your email"});
}

TEST_F(RegistrationControllerTest, CodeRequestWithoutConnectionIsAFailure)
{
    unreachableBackend();
    EXPECT_FALSE(runTask(wizard().registerEmail()));
    // Stops the test when there is no toast, since calling first() on an empty list is not
    // allowed.
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_TRUE(toasts().first().startsWith("Error: "));
    EXPECT_EQ(router->currentRoute(), "/registration");
    EXPECT_FALSE(wizard().isLoading());
}

// ---- the code check --------------------------------------------------------

TEST_F(RegistrationControllerTest, CodeOfAnyOtherLengthThanSixIsNotSent)
{
    // A success answer is ready, so a code that slipped through would go on as accepted; the zero
    // count below proves that the length check comes before the request.
    backend.answer("POST", "/otp_verify/", Answer::json(message("ok")));
    // Empty, one digit too few and one too many, around the required six.
    for (const QString &code : QStringList{"", "12345", "1234567"}) {
        runTask(wizard().verifyRegistrationOtp(code));
        EXPECT_FALSE(wizard().isLoading());
    }
    EXPECT_EQ(backend.countOf("POST", "/otp_verify/"), 0);
    // This list constructor makes three copies of the text, one for each refused code. The title
    // is "Notice", not "Error", as nothing has failed yet.
    EXPECT_EQ(toasts(), QStringList(3, "Notice: Please Enter OTP"));
}

TEST_F(RegistrationControllerTest, CheckedCodeReplacesTheCodeStepWithThePasswordStep)
{
    backend.answer("POST", "/verify_email/", Answer::json(QJsonObject{{"message", "Code sent"}, {"token", "t-1"}}));
    backend.answer("POST", "/otp_verify/", Answer::json(message("Email verified")));
    wizard().emailController.set(QStringLiteral("ann@acme.com"));
    // Must run before the code check: it stores the token "t-1" that the check sends, and it opens
    // the code step that the check then replaces.
    runTask(wizard().registerEmail());

    runTask(wizard().verifyRegistrationOtp(QStringLiteral("123456")));
    EXPECT_EQ(backend.lastRequest().body, R"({"otp":"123456","token":"t-1"})");
    // "/create-password" takes the place of the code step, so going back leads to the registration
    // page and not to a code already used.
    EXPECT_EQ(router->stackNames(), (QStringList{"/login", "/registration", "/create-password"}));
    EXPECT_EQ(router->arguments(), (QVariantMap{{"email", "ann@acme.com"}, {"otp", "123456"}}));
    EXPECT_EQ(toasts().last(), "Success: Email verified");
    EXPECT_FALSE(wizard().isLoading());
}

TEST_F(RegistrationControllerTest, CodeWithoutAnEarlierRequestGoesWithAnEmptyToken)
{
    // No code was requested in this test, so nothing has opened the code step and it is pushed by
    // hand.
    router->toNamed(QStringLiteral("/otp-registration"));
    backend.answer("POST", "/otp_verify/", Answer::json(message("Invalid OTP"), 400));
    runTask(wizard().verifyRegistrationOtp(QStringLiteral("654321")));
    // The token key is sent empty rather than left out. Comparing parsed objects ignores key
    // order, unlike the raw body check of the test above.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{"otp", "654321"}, {"token", ""}}));
    EXPECT_EQ(router->currentRoute(), "/otp-registration");
    EXPECT_EQ(toasts(), QStringList{"Error: Invalid OTP"});
    EXPECT_FALSE(wizard().isLoading());
}

// ---- the sign-up -----------------------------------------------------------

TEST_F(RegistrationControllerTest, SignUpSendsTheWizardAsAMultipartForm)
{
    backend.answer("POST", "/business/sign_up/", Answer::json(message("Registered"), 201));
    fillProfile();
    signIn(); // a token left in the store does not travel with a sign-up
    // In place before the call, so that it catches the lines the sign-up logs.
    LogCapture log;
    router->toNamed(QStringLiteral("/create-company-info"));

    EXPECT_TRUE(runTask(wizard().signUpUser()));

    const loopback::RecordedRequest request = backend.lastRequest();
    // Only the start is compared, because the boundary after it is generated.
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    EXPECT_EQ(request.header("Accept"), "application/json");
    EXPECT_FALSE(request.hasHeader("Authorization"));
    // A list of pairs instead of a map, so the order of the parts and any repeated or extra part
    // are checked as well. A picture part would show up here too; none is sent without a logo.
    QList<std::pair<QString, QString>> fields;
    for (const loopback::MultipartPart &part : request.parts)
        fields.append({part.name, QString::fromUtf8(part.data)});
    // Two values are derived: the website gains its scheme, and the contact person is the first
    // and last name joined by a blank. "login_type" is sent although it is empty.
    const QList<std::pair<QString, QString>> expected{
        {"businessName", "Acme"}, {"website", "https://acme.com"}, {"contactPerson", "Ann Lee"},
        {"email", "ann@acme.com"}, {"password", "Secret#123"},       {"industry", "Software"},
        {"role", "CEO"},           {"login_type", ""},
    };
    EXPECT_EQ(fields, expected);
    EXPECT_TRUE(log.contains("Sending signup request with files: 0"));
    // The password goes out in the form but must not appear in the log line written for the
    // request.
    EXPECT_FALSE(log.contains("Secret#123"));

    // The sign-up clears the whole stack, so the user cannot go back into a finished wizard.
    EXPECT_EQ(router->stackNames(), QStringList{"/success"});
    EXPECT_EQ(router->arguments(),
              (QVariantMap{{"title", QString::fromUtf8("You\u2019re all set, Ann Lee")},
                           {"message", "Your Rivevad workspace is ready. Start capturing leads, managing deals, "
                                       "and growing smarter."},
                           {"buttonText", "Go to Login"},
                           {"nextRoute", "/login"}}));
    EXPECT_FALSE(wizard().isLoading());
}

TEST_F(RegistrationControllerTest, SignUpFieldsFromSparseInput)
{
    backend.answer("POST", "/business/sign_up/", Answer::json(message("Registered"), 201));
    struct Case
    {
        const char *name;
        // What the user typed; the three fields below hold what the backend must receive for it.
        QString businessName, domain, lastName;
        QString sentBusinessName, sentWebsite, sentContact;
    };
    // An empty company name is sent as "sample" and an empty domain as a fixed placeholder site,
    // while blanks around a domain are cut. Without a last name the joining blank remains, so the
    // contact person ends in one.
    const QList<Case> cases = {
        {"empty company name", "", "acme.com", "Lee", "sample", "https://acme.com", "Ann Lee"},
        {"domain with blanks around it", "Acme", "  acme.com ", "Lee", "Acme", "https://acme.com", "Ann Lee"},
        {"no last name", "Acme", "acme.com", "", "Acme", "https://acme.com", "Ann "},
        {"no domain", "Acme", "", "Lee", "Acme", "https://www.example.com", "Ann Lee"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refills the fields first, so an override from the row before does not leak into this
        // one. The controller outlives the cleared stack and can sign up again in each row.
        fillProfile();
        wizard().businessNameController.set(c.businessName);
        wizard().websiteController.set(c.domain);
        wizard().lastNameController.set(c.lastName);
        ASSERT_TRUE(runTask(wizard().signUpUser()));
        const loopback::RecordedRequest request = backend.lastRequest();
        EXPECT_EQ(request.part(u"businessName")->data, c.sentBusinessName.toUtf8());
        EXPECT_EQ(request.part(u"website")->data, c.sentWebsite.toUtf8());
        EXPECT_EQ(request.part(u"contactPerson")->data, c.sentContact.toUtf8());
    }
}

TEST_F(RegistrationControllerTest, SignUpUploadsThePickedLogo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("acme-logo.png"));
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The upload is compared with the encoded file on disk, not with pixels, so it must arrive
    // byte for byte without being encoded again.
    const QByteArray bytes = file.readAll();

    backend.answer("POST", "/business/sign_up/", Answer::json(message("Registered"), 201));
    fillProfile();
    // Sets the path directly: the picker and its size limit are not part of this test.
    wizard().logoPath.set(path);
    LogCapture log;
    ASSERT_TRUE(runTask(wizard().signUpUser()));

    const loopback::MultipartPart *picture = backend.lastRequest().part(u"picture");
    // The checks below go through this pointer, so the test has to stop if the form has no picture
    // part.
    ASSERT_NE(picture, nullptr);
    // The form carries the bare file name, without the directory it was read from.
    EXPECT_EQ(picture->filename, "acme-logo.png");
    // The file is sent under the generic binary type, whatever its image format.
    EXPECT_EQ(picture->contentType, "application/octet-stream");
    EXPECT_EQ(picture->data, bytes);
    EXPECT_TRUE(log.contains("Sending signup request with files: 1"));
}

TEST_F(RegistrationControllerTest, SignUpFailuresTellTheServersWords)
{
    struct Case
    {
        const char *name;
        Answer answer;
        QString toast;
    };
    // A 400 shows the whole JSON body, because its errors are keyed by field and there is no
    // single text to pick. The other statuses show "detail", and a body that is not JSON gives the
    // fixed text.
    const QList<Case> cases = {
        {"400 prints the whole body",
         Answer::json(QJsonObject{{"email", QJsonArray{"user with this email already exists."}}}, 400),
         R"(Error: {"email":["user with this email already exists."]})"},
        {"500 shows detail", Answer::detail(500, "Database unavailable"), "Error: Database unavailable"},
        {"502 without JSON", Answer::raw("Bad Gateway", "text/plain", 502),
         "Error: Failed to create the account. Please try again."},
        // The server refusing the form, not a sign-in to refresh or end.
        {"401 shows detail", Answer::detail(401, "Sign-up is closed for this domain"),
         "Error: Sign-up is closed for this domain"},
        {"403 shows detail", Answer::detail(403, "This e-mail address may not register"),
         "Error: This e-mail address may not register"},
    };
    // Even with a refresh token in the store, nothing is refreshed.
    signIn();
    router->toNamed(QStringLiteral("/create-company-info"));
    // Taken once before the loop: no row may add, drop or replace a page, so the same stack holds
    // for them all.
    const QStringList steps = router->stackNames();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", "/business/sign_up/", c.answer);
        fillProfile();
        const int before = int(toasts().size());
        EXPECT_FALSE(runTask(wizard().signUpUser()));
        EXPECT_EQ(toasts().mid(before), QStringList{c.toast});
        EXPECT_EQ(router->stackNames(), steps);
        EXPECT_FALSE(wizard().isLoading());
    }
    EXPECT_EQ(backend.countOf("POST", "/token/refresh/"), 0);
    // One request per row: the 401 in particular must not lead to a second attempt.
    EXPECT_EQ(backend.countOf("POST", "/business/sign_up/"), cases.size());
    // The stored sign-in has to survive a refused form. A 401 handled as an expired session could
    // drop this token or sign the user out, which the next line checks as well.
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), "refresh-1");
    EXPECT_EQ(firebase->signOutCalls, 0);
}

TEST_F(RegistrationControllerTest, SignUpWithAnUnreadableLogoSendsNothing)
{
    fillProfile();
    wizard().logoPath.set(QStringLiteral("/nonexistent/logo.png"));
    EXPECT_FALSE(runTask(wizard().signUpUser()));
    // The logo is read before anything is sent, so a bad file stops the whole sign-up instead of
    // registering without a picture.
    EXPECT_EQ(backend.countOf("POST", "/business/sign_up/"), 0);
    // The message names only the file, "logo.png", and leaves out its directory.
    EXPECT_EQ(toasts(), QStringList{"Error: The logo file logo.png cannot be read"});
    EXPECT_FALSE(wizard().isLoading());
}

TEST_F(RegistrationControllerTest, LeavingThePasswordStepSendsNothing)
{
    router->toNamed(QStringLiteral("/create-password"));
    // Called directly and not through runTask; the new route must be there as soon as it returns.
    wizard().updatePassword();
    EXPECT_EQ(router->currentRoute(), "/create-fl-name");
    // The whole request list is checked, so a call to any endpoint would fail the test. The
    // password is sent later, with the sign-up form.
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(wizard().isLoading());
}

// ---- rules and lists -------------------------------------------------------

TEST_F(RegistrationControllerTest, PasswordRulesInTheirOrder)
{
    // Each refused value meets the rules listed before its own, so its text can come from one rule
    // only. "Ab1!" has all four kinds of character and fails on length alone; "Abcdefg12" is long
    // enough and lacks just the special character. The last row has exactly eight characters, the
    // shortest length accepted.
    const QList<std::pair<QString, QString>> cases = {
        {"", "Please enter your password"},
        {"Ab1!", "Password must be at least 8 characters long"},
        {"abcdefg1!", "Must contain at least one uppercase letter (A-Z)"},
        {"ABCDEFG1!", "Must contain at least one lowercase letter (a-z)"},
        {"Abcdefgh!", "Must contain at least one number (0-9)"},
        {"Abcdefg12", "Must contain at least one special character (!@#$%^&*)"},
        {"Abcdefg12!", ""},
        {"Ab1&efgh", ""},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(wizard().validatePassword(value).value_or(QString()), expected) << value.toStdString();

    wizard().passwordController.set(QStringLiteral("Abcdefg12!"));
    EXPECT_EQ(wizard().validateConfirmPassword(QString()), "Please Enter Confirm Password");
    // Differs from the password only in the case of its first letter, so the comparison must be
    // case-sensitive.
    EXPECT_EQ(wizard().validateConfirmPassword(QStringLiteral("abcdefg12!")), "Passwords Do Not Match");
    EXPECT_EQ(wizard().validateConfirmPassword(QStringLiteral("Abcdefg12!")), std::nullopt);
}

TEST_F(RegistrationControllerTest, ChipFiltersKeepListOrderInAnyCase)
{
    // Before any filter is set, both lists already hold every entry, so the chips are not empty on
    // first display.
    EXPECT_EQ(wizard().filteredRoles.values(), StaticData::roles());
    EXPECT_EQ(wizard().filteredIndustries.values(), StaticData::industries());

    wizard().filterRoles(QStringLiteral("ceo"));
    // Worked out from the static list rather than written down, so the test follows changes to the
    // roles while still demanding their order.
    QStringList expected;
    for (const QString &role : StaticData::roles()) {
        if (role.contains(QStringLiteral("ceo"), Qt::CaseInsensitive))
            expected.append(role);
    }
    // Guards the comparison below: two empty lists would also be equal and prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_TRUE(expected.contains("CEO"));
    EXPECT_EQ(wizard().filteredRoles.values(), expected);

    // An empty filter restores the full list, not the last match.
    wizard().filterRoles(QString());
    EXPECT_EQ(wizard().filteredRoles.values(), StaticData::roles());

    // Text found in no entry gives an empty list; the filter does not fall back to showing
    // everything.
    wizard().filterIndustries(QStringLiteral("zzzz-none"));
    EXPECT_TRUE(wizard().filteredIndustries.isEmpty());
}

// ---- dial code start-up ----------------------------------------------------

class RegistrationDialCodeTest : public RegistrationTest
{
protected:
    // The delay decides who comes first: 0 ms lets a test wait for the country before it creates
    // the wizard, 150 ms leaves time to create the wizard while the lookup is still open.
    void putCountries(std::chrono::milliseconds lookupDelay)
    {
        // No test starts the lookup by hand, so the answer and its URL must be ready before the
        // country controller is put into the locator.
        backend.answer("GET", "/geo",
                       Answer::json(QJsonObject{{"status", "success"}, {"countryCode", "AE"}}).withDelay(lookupDelay));
        CountryController::Options options;
        options.lookupUrl = QUrl(backend.url("/geo"));
        platform::Locator::instance().put(std::make_unique<CountryController>(options));
    }
    // Creates the wizard when the test asks for it, not in SetUp, since the outcome depends on
    // whether a country is already known at that moment.
    RegistrationController &putWizard()
    {
        platform::Locator::instance().put(std::make_unique<RegistrationController>());
        return platform::Locator::instance().find<RegistrationController>();
    }
};

TEST_F(RegistrationDialCodeTest, KnownCountryIsCopiedAtOnce)
{
    putCountries(0ms);
    auto &countries = platform::Locator::instance().find<CountryController>();
    // The lookup is asynchronous even without a delay; the wizard may only be created once the
    // dial code is there.
    ASSERT_TRUE(waitUntil([&] { return !countries.dialCode().isEmpty(); }));
    RegistrationController &wizard = putWizard();
    // Read straight after creation with no wait, so the value must have been copied and not
    // delivered later. The lookup's country code "AE" becomes "971", without a plus sign.
    EXPECT_EQ(wizard.selectedDialCode(), std::optional<QString>("971"));
    EXPECT_EQ(wizard.selectedCountryName(), std::optional<QString>(countries.countryName()));
}

TEST_F(RegistrationDialCodeTest, LateCountryIsTakenUnlessTheUserChoseOne)
{
    putCountries(150ms);
    RegistrationController &wizard = putWizard();
    // The answer is still held back, so an empty value here proves that the code below arrives
    // later, through the wizard following the country controller.
    EXPECT_FALSE(wizard.selectedDialCode().has_value());
    ASSERT_TRUE(waitUntil([&] { return wizard.selectedDialCode().has_value(); }));
    EXPECT_EQ(wizard.selectedDialCode(), std::optional<QString>("971"));

    // The wizard is removed before the country controller it follows, so it never outlives its
    // source.
    platform::Locator::instance().remove<RegistrationController>();
    platform::Locator::instance().remove<CountryController>();
    // Objects released with deleteLater are destroyed here at once, so nothing from the first half
    // can react to the second lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    putCountries(150ms);
    RegistrationController &other = putWizard();
    // The choice is made while the lookup is still waiting; set after the answer, it would only
    // overwrite a value and show nothing.
    other.selectedCountryName.set(QStringLiteral("India"));
    other.selectedDialCode.set(QStringLiteral("91"));
    auto &countries = platform::Locator::instance().find<CountryController>();
    // Waits until the lookup has really finished. Checked earlier, the chosen values would still
    // stand simply because nothing had arrived yet.
    ASSERT_TRUE(waitUntil([&] { return !countries.dialCode().isEmpty(); }));
    EXPECT_EQ(other.selectedDialCode(), std::optional<QString>("91"));
    EXPECT_EQ(other.selectedCountryName(), std::optional<QString>("India"));
}

TEST_F(RegistrationDialCodeTest, WithoutCountryControllerBothStayEmpty)
{
    // This test puts no country controller into the locator; the wizard must still be created and
    // leave both values unset.
    RegistrationController &wizard = putWizard();
    EXPECT_FALSE(wizard.selectedDialCode().has_value());
    EXPECT_FALSE(wizard.selectedCountryName().has_value());
}

// ---- the logo --------------------------------------------------------------

TEST_F(RegistrationControllerTest, PickedLogoIsFittedIntoEightHundredPixels)
{
    QTemporaryDir dir;
    const QString large = dir.filePath(QStringLiteral("large.png"));
    // Twice the limit in width. Fitting keeps the proportions: 800 / 1600 = 0.5, so the height
    // becomes 1000 * 0.5 = 500.
    QImage(1600, 1000, QImage::Format_RGB32).save(large);
    const QString small = dir.filePath(QStringLiteral("small.png"));
    QImage(200, 100, QImage::Format_RGB32).save(small);

    picker->next = small;
    runTask(wizard().pickImage(platform::ImageSource::Gallery));
    // An image already within the limit is used as picked: the same path, with no copy and no
    // enlargement.
    EXPECT_EQ(wizard().logoPath(), small);

    picker->next = large;
    runTask(wizard().pickImage(platform::ImageSource::Gallery));
    // The fitted image goes to a new file, so the user's original is not overwritten. The test
    // stops here if the path is unchanged, which also keeps the size check and the removal below
    // off the original.
    ASSERT_NE(wizard().logoPath(), large);
    EXPECT_EQ(QImageReader(wizard().logoPath()).size(), QSize(800, 500));
    // Deletes the fitted file only; the controller keeps its path, which the checks below use as
    // plain text.
    QFile::remove(wizard().logoPath());

    const QString before = wizard().logoPath();
    picker->next = std::nullopt; // cancelled
    runTask(wizard().pickImage(platform::ImageSource::Gallery));
    // Cancelling keeps the logo chosen before instead of clearing it.
    EXPECT_EQ(wizard().logoPath(), before);
    // Covers the whole test so far: neither the two picks nor the cancelled one may show a toast.
    EXPECT_TRUE(toasts().isEmpty());

    picker->failing = true;
    runTask(wizard().pickImage(platform::ImageSource::Camera));
    // The controller catches the plugin's exception and puts its own prefix before the exception's
    // text.
    EXPECT_EQ(toasts(), QStringList{"Error: Failed to pick image: No camera capture is available on this platform"});
    // A failed pick, like a cancelled one, leaves the earlier choice in place.
    EXPECT_EQ(wizard().logoPath(), before);
}
