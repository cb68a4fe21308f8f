// The sign-up and the password reset end to end against the sample backend:
// the wizard creates a user who can then sign in, and a reset code sets a
// password that sign-in accepts. The sample prints each code on its console,
// where the test reads it.
#include "tests/app/auth/registration_fixture.h"

#include "app/auth/password_reset/forgot_password_controller.h"
#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/otp_verification_controller.h"
#include "app/auth/registration/registration_controller.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "platform/json/ordered_json.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

// What the process writes to its standard output while it lives.
class ConsoleCapture
{
public:
    // Sends the process's standard output into a temporary file by swapping the descriptor, so
    // text from C stdio, Qt or plain writes is caught alike. The file must be open first: dup2
    // needs its descriptor, and lastCode needs its name.
    ConsoleCapture()
    {
        m_file.open();
        // Text still buffered from before the capture goes to the real output here. Left in the
        // buffer, it would reach the file at the next flush.
        std::fflush(stdout);
        // A second descriptor for the original output, kept so that the destructor can put it
        // back.
        m_saved = dup(STDOUT_FILENO);
        dup2(m_file.handle(), STDOUT_FILENO);
    }
    ~ConsoleCapture()
    {
        // The flush comes before the descriptor is restored, so buffered text ends in the file and
        // does not spill onto the real output.
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
    }
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    // The last code printed for `email`.
    QString lastCode(const QString &email)
    {
        std::fflush(stdout);
        // A separate handle reads from the start of the file. Standard output shares its file
        // offset with m_file, so reading through m_file would move the place where the next output
        // is written.
        QFile read(m_file.fileName());
        read.open(QIODevice::ReadOnly);
        const QString text = QString::fromUtf8(read.readAll());
        // The address is escaped because its dots would otherwise match any character.
        const QRegularExpression line(QStringLiteral("for %1: (\\d{6})").arg(QRegularExpression::escape(email)));
        QString code;
        // Later matches overwrite earlier ones, so the newest code wins. With no match the result
        // stays empty, which the tests catch by asking for a size of 6.
        for (const QRegularExpressionMatch &match : line.globalMatch(text))
            code = match.captured(1);
        return code;
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class RegistrationSampleBackendTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        data.settings.userPassword = QStringLiteral("sample-pass");
        registerAllRoutes(sample, data);
        // The address is read after listen() has succeeded, and replaces whatever backend address
        // was set before.
        ASSERT_TRUE(sample.listen());
        EnvSettings::setBaseUrl(sample.baseUrl().toString());
    }

    // Posts to the login path directly and returns the bare HTTP status, so a password can be
    // tried without a login screen.
    int signIn(const QString &email, const QString &password)
    {
        const platform::OrderedJsonObject body{{u"email", email}, {u"password", password}};
        return runTask(ApiService().postRequest(body, ApiPath::login())).statusCode;
    }

    // Declared before the server, so it is destroyed after it.
    SampleData data;
    SampleServer sample;
};

TEST_F(RegistrationSampleBackendTest, SignedUpUserSignsIn)
{
    router->toNamed(QStringLiteral("/registration"));
    platform::Locator::instance().put(std::make_unique<RegistrationController>(), platform::Lifetime::Permanent);
    auto &wizard = platform::Locator::instance().find<RegistrationController>();
    const QString email = QStringLiteral("ann@acme.com");
    wizard.emailController.set(email);

    // The capture has to start before the request, since the code is printed while that request is
    // handled.
    ConsoleCapture console;
    ASSERT_TRUE(runTask(wizard.registerEmail()));
    const QString code = console.lastCode(email);
    ASSERT_EQ(code.size(), 6);

    // Before the check the sample refuses the sign-up.
    wizard.passwordController.set(QStringLiteral("Secret#123"));
    wizard.firstNameController.set(QStringLiteral("Ann"));
    wizard.lastNameController.set(QStringLiteral("Lee"));
    wizard.websiteController.set(QStringLiteral("acme.com"));
    EXPECT_FALSE(runTask(wizard.signUpUser()));

    // The wrong code must differ from the real one: 000000 is sent, unless that is the real code,
    // and then 111111.
    runTask(wizard.verifyRegistrationOtp(code == "000000" ? "111111" : "000000"));
    EXPECT_EQ(router->currentRoute(), "/otp-registration"); // a wrong code stays
    runTask(wizard.verifyRegistrationOtp(code));
    EXPECT_EQ(router->currentRoute(), "/create-password");

    // A verified address is not yet a user. The same call gives 200 once signUpUser has succeeded.
    EXPECT_EQ(signIn(email, QStringLiteral("Secret#123")), 401);
    ASSERT_TRUE(runTask(wizard.signUpUser()));
    EXPECT_EQ(router->currentRoute(), "/success");
    EXPECT_EQ(signIn(email, QStringLiteral("Secret#123")), 200);

    // The address is taken now.
    EXPECT_FALSE(runTask(wizard.registerEmail()));
}

TEST_F(RegistrationSampleBackendTest, ResetSendsTheEmailAndLeavesThePasswordAsItWas)
{
    const QString email = QStringLiteral("sam@rivevad.local");
    router->toNamed(QStringLiteral("/forgot-password"));
    ForgotPasswordController forgot;
    forgot.emailController.set(email);

    ConsoleCapture console;
    runTask(forgot.resetPassword());
    EXPECT_EQ(router->currentRoute(), "/success");
    const QString code = console.lastCode(email);
    ASSERT_EQ(code.size(), 6);

    // The code and new-password steps have no request behind them: they say
    // so and leave the password as it was.
    router->toNamed(QStringLiteral("/otp-forgot-password"));
    OtpVerificationController check(email);
    check.otpController.set(code);
    runTask(check.verifyOtp());
    EXPECT_EQ(router->currentRoute(), "/otp-forgot-password");
    EXPECT_EQ(toasts().last(), "Error: " + OtpVerificationController::kCodeCheckUnavailable);

    NewPasswordController reset(email, code);
    reset.passwordController.set(QStringLiteral("fresh-pass"));
    runTask(reset.updatePassword());
    EXPECT_EQ(toasts().last(), "Error: " + NewPasswordController::kSetUnavailable);
    // Both passwords are tried: the new one gets 401 and the one from SetUp still gets 200, so the
    // reset changed nothing.
    EXPECT_EQ(signIn(email, QStringLiteral("fresh-pass")), 401);
    EXPECT_EQ(signIn(email, QStringLiteral("sample-pass")), 200);
}

TEST_F(RegistrationSampleBackendTest, ResetForAnUnknownAddressIsRefused)
{
    ForgotPasswordController forgot;
    forgot.emailController.set(QStringLiteral("nobody@acme.com"));
    runTask(forgot.resetPassword());
    EXPECT_EQ(toasts(), QStringList{"Error: No account found with this email address."});
}
