// The three controllers of the reset path against the loopback backend.
// None of them reports a success the backend did not give.
#include "tests/app/auth/registration_fixture.h"

#include "app/auth/password_reset/forgot_password_controller.h"
#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/otp_verification_controller.h"

using loopback::Answer;
using namespace std::chrono_literals;

// Runs the forgot-password, code and new-password controllers against scripted loopback answers. A
// test scripts an answer, starts the controller's task through runTask, then compares the request
// body, the toasts and the router's state. The base fixture supplies backend, router and toast
// list, and leaves "/login" at the bottom of the stack. Toasts pile up within a test, so the loops
// note the list's size before the action and compare only what was added after it.
class PasswordResetTest : public RegistrationTest
{
protected:
    // The forgot-password page is open over the login and holds an address.
    void openForgotPassword(ForgotPasswordController &controller)
    {
        // Pushed rather than set as the root, so the stack is "/login" then "/forgot-password";
        // RefusedResetKeepsTheScreen compares against exactly these two.
        router->toNamed(QStringLiteral("/forgot-password"));
        controller.emailController.set(QStringLiteral("ann@acme.com"));
    }
};

// One answer to the reset request and the toast it leaves.
struct ResetCase
{
    const char *name;
    Answer answer;
    QString toast;
};

// ---- forgot password -------------------------------------------------------

TEST_F(PasswordResetTest, EmailRuleInItsOrder)
{
    ForgotPasswordController controller;
    // An empty second value means the address is accepted. The empty input has its own text; a
    // leading or trailing blank is refused rather than trimmed. The domain needs a dot, a
    // one-letter ending is too short, and a bracketed IP literal passes.
    const QList<std::pair<QString, QString>> cases = {
        {"", "Please enter your email"},
        {"ann@acme", "Please enter a valid email"},
        {" ann@acme.com", "Please enter a valid email"},
        {"ann@acme.com ", "Please enter a valid email"},
        {"ann@acme.c", "Please enter a valid email"},
        {"ann.lee@acme.co.uk", ""},
        {"ann@[10.0.0.1]", ""},
    };
    // The validator returns nullopt for a good address; value_or turns that into the empty string
    // used in the table.
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(controller.validateEmail(value).value_or(QString()), expected) << value.toStdString();
}

TEST_F(PasswordResetTest, SentLinkOpensTheSuccessPageOnAnEmptyStack)
{
    ForgotPasswordController controller;
    openForgotPassword(controller);
    // The status decides success, not the body: an empty object and plain text both still succeed,
    // and the toast then falls back to the controller's fixed text.
    const QList<ResetCase> cases = {
        {"200 with message", Answer::json(message("Reset link sent")), "Success: Reset link sent"},
        {"201 without message", Answer::json(QJsonObject{}, 201),
         "Success: Password reset link has been sent to your email"},
        {"200 that is not JSON", Answer::raw("OK", "text/plain"),
         "Success: Password reset link has been sent to your email"},
    };
    for (const ResetCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A success leaves "/success" as the whole stack, so the page has to be put back before
        // the next row. The address stays in the controller and needs no refill.
        router->offAllNamed(QStringLiteral("/forgot-password"));
        backend.answer("POST", "/forgot_password/", c.answer);
        const int before = int(toasts().size());
        runTask(controller.resetPassword());
        EXPECT_EQ(backend.lastRequest().body, R"({"email":"ann@acme.com"})");
        // A reset is asked for before sign-in, so the request must carry no credentials.
        EXPECT_FALSE(backend.lastRequest().hasHeader("Authorization"));
        EXPECT_EQ(toasts().mid(before), QStringList{c.toast});
        EXPECT_EQ(router->stackNames(), QStringList{"/success"});
        // The success page takes its texts and its next route from these arguments. They are
        // compared exactly, down to the two blanks before the address.
        EXPECT_EQ(router->arguments(),
                  (QVariantMap{{"title", "Forgot Password"},
                               {"message", "Password reset link has been sent to  ann@acme.com"},
                               {"buttonText", "Go to Login"},
                               {"nextRoute", "/login"}}));
        EXPECT_FALSE(controller.isLoading());
    }
}

TEST_F(PasswordResetTest, RefusedResetKeepsTheScreen)
{
    ForgotPasswordController controller;
    openForgotPassword(controller);
    // "message" wins over "detail" when a body has both, as the 500 row shows; an empty body leads
    // to the fixed fallback text.
    const QList<ResetCase> cases = {
        {"404 detail", Answer::detail(404, "No account with this email"), "Error: No account with this email"},
        {"400 detail", Answer::detail(400, "Email is required"), "Error: Email is required"},
        {"500 message", Answer::json(QJsonObject{{"message", "Mail server down"}, {"detail", "x"}}, 500),
         "Error: Mail server down"},
        {"503 no body", Answer::raw("", "text/plain", 503), "Error: Failed to send the reset link. Please try again."},
    };
    for (const ResetCase &c : cases) {
        SCOPED_TRACE(c.name);
        backend.answer("POST", "/forgot_password/", c.answer);
        const int before = int(toasts().size());
        runTask(controller.resetPassword());
        EXPECT_EQ(toasts().mid(before), QStringList{c.toast});
        // The whole stack is compared, so a page pushed on top or a lost "/login" would fail here.
        // A refusal moves nothing, which is why this loop never reopens the page.
        EXPECT_EQ(router->stackNames(), (QStringList{"/login", "/forgot-password"}));
        EXPECT_EQ(controller.emailController(), "ann@acme.com");
        EXPECT_FALSE(controller.isLoading());
    }

    unreachableBackend();
    runTask(controller.resetPassword());
    // Only the prefix is fixed here: the text of a connection failure is not one of the backend's
    // answers.
    EXPECT_TRUE(toasts().last().startsWith("Error: "));
    EXPECT_EQ(router->currentRoute(), "/forgot-password");
}

// ---- the code step ---------------------------------------------------------

// The backend has no check of a reset code and sets no password before
// sign-in: both steps say so, send nothing and move nowhere.
TEST_F(PasswordResetTest, CodeAndNewPasswordStepsSayTheyCannotBeDoneHere)
{
    router->toNamed(QStringLiteral("/otp-forgot-password"));
    OtpVerificationController controller(QStringLiteral("ann@acme.com"));
    // Five digits stop at the length check, which has its own toast. Six digits get past it and
    // reach the message that the check is unavailable, so the two calls cover both exits.
    controller.otpController.set(QStringLiteral("12345"));
    runTask(controller.verifyOtp());
    EXPECT_EQ(toasts(), QStringList{"Error: Please Enter OTP"});
    controller.otpController.set(QStringLiteral("123456"));
    runTask(controller.verifyOtp());
    EXPECT_EQ(toasts().last(), "Error: " + OtpVerificationController::kCodeCheckUnavailable);
    EXPECT_EQ(router->currentRoute(), "/otp-forgot-password");
    EXPECT_FALSE(controller.isLoading());

    router->toNamed(QStringLiteral("/new-password"));
    NewPasswordController reset(QStringLiteral("ann@acme.com"), QStringLiteral("123456"));
    reset.passwordController.set(QStringLiteral("Fresh-pass"));
    runTask(reset.updatePassword());
    EXPECT_EQ(toasts().last(), "Error: " + NewPasswordController::kSetUnavailable);
    EXPECT_EQ(router->currentRoute(), "/new-password");
    // Counts cannot be negative, so a sum of 0 proves that neither endpoint was called by either
    // step.
    EXPECT_EQ(backend.countOf("POST", "/otp_verify/") + backend.countOf("POST", "/reset_old_password/"), 0);
}

TEST_F(PasswordResetTest, ResendReportsWhatTheBackendDid)
{
    OtpVerificationController controller(QStringLiteral("ann@acme.com"));
    // The two answers are handed out in order: the first resend succeeds and the second is
    // refused, so each toast must come from its own answer and not from an earlier one.
    backend.answerSequence("POST", "/forgot_password/",
                           {Answer::json(message("sent")), Answer::detail(404, "No account with this email")});
    runTask(controller.resendOtp());
    EXPECT_EQ(backend.lastRequest().body, R"({"email":"ann@acme.com"})");
    runTask(controller.resendOtp());
    EXPECT_EQ(toasts(), (QStringList{"Success: sent", "Error: No account with this email"}));

    // With no body to quote, the toast must be the controller's own fallback, whose wording
    // differs from that of the forgot-password page.
    backend.answer("POST", "/forgot_password/", Answer::raw("", "text/plain", 500));
    runTask(controller.resendOtp());
    EXPECT_EQ(toasts().last(), "Error: Failed to resend OTP. Please try again.");
    EXPECT_FALSE(controller.isLoading());
}

// ---- the new password ------------------------------------------------------

TEST_F(PasswordResetTest, NewPasswordRules)
{
    NewPasswordController controller;
    // A null string counts as empty and gets the "enter" text instead of the length text. The next
    // two checks sit on either side of the limit: four characters fail, five pass.
    EXPECT_EQ(controller.validatePassword(QString()), "Please enter your password");
    EXPECT_EQ(controller.validatePassword(QStringLiteral("abcd")), "Password must be at least 5 characters");
    EXPECT_EQ(controller.validatePassword(QStringLiteral("abcde")), std::nullopt);
    // The confirmation is checked against this field, so it has to be set first. The comparison is
    // case-sensitive: "secret" does not match "Secret".
    controller.passwordController.set(QStringLiteral("Secret"));
    EXPECT_EQ(controller.validateConfirmPassword(QString()), "Please Enter Confirm Password");
    EXPECT_EQ(controller.validateConfirmPassword(QStringLiteral("secret")), "Passwords Do Not Match");
    EXPECT_EQ(controller.validateConfirmPassword(QStringLiteral("Secret")), std::nullopt);

    EXPECT_FALSE(controller.isPasswordVisible());
    controller.togglePasswordVisibility();
    EXPECT_TRUE(controller.isPasswordVisible());
    // The two fields have separate visibility flags; toggling the first must leave the
    // confirmation hidden.
    EXPECT_FALSE(controller.isConfirmPasswordVisible());
}

