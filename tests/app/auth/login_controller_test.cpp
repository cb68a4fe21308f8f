// Password sign-in, the code request, the code screen's controller and the
// field rules, against the loopback backend.

#include "tests/app/auth/login_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/auth/login/login_controller.h"
#include "app/auth/login/login_otp_controller.h"
#include "platform/clock/clock.h"

#include <QJsonArray>

using loopback::Answer;
using namespace std::chrono_literals;

namespace {

// Parses the body back into a QJsonObject, which compares by key and value whatever the order of
// the keys. That suits the tables below; where the order counts, the raw text is compared instead.
QJsonObject bodyOf(const platform::OrderedJsonObject &object)
{
    return QJsonDocument::fromJson(object.toJson()).object();
}

} // namespace

// ---- field rules -----------------------------------------------------------

TEST(AuthValidators, EmailPattern)
{
    // Each row goes to isValidEmail as it stands, so blanks at either end are part of what is
    // judged. The row's text is printed on a failure, because the loop gives no other sign of
    // which row it was.
    const struct
    {
        const char *text;
        bool valid;
    } cases[] = {
        {"sam@example.com", true},
        {"Sam.Sample+crm@mail.example.co", true},
        {"\"odd person\"@example.com", true},
        {"sam@[192.168.1.10]", true},
        {"sam@sub-domain.example.io", true},
        {"sam@example", false},          // no top-level label
        {"sam@example.c", false},        // one letter is too short
        {"sam..x@example.com", false},   // empty run between dots
        {".sam@example.com", false},
        {"sam@@example.com", false},
        {"sa m@example.com", false},
        {" sam@example.com", false},     // nothing is trimmed
        {"sam@example.com ", false},
        {"sam@exa_mple.com", false},
        {"sam@[1.2.3.4444]", false},
        {"sam(x)@example.com", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isValidEmail(QString::fromUtf8(c.text)), c.valid) << c.text;
}

// A rule answers std::nullopt for an acceptable value and otherwise the message to show. The order
// matters: a missing value gets its own message before the shape or length is looked at.
TEST(AuthValidators, MessagesInOrder)
{
    EXPECT_EQ(authEmailRule({}), u"Please enter your email"_qs);
    EXPECT_EQ(authEmailRule(u"sam"_qs), u"Please enter a valid email"_qs);
    EXPECT_EQ(authEmailRule(u"sam@example.com"_qs), std::nullopt);

    // The length limit is probed from both sides: "abcd" has 4 characters and fails, "abcde" has 5
    // and passes. Four blanks get the length message and not the one for a missing password, so
    // blanks count as typed characters here.
    EXPECT_EQ(authPasswordRule({}), u"Please enter your password"_qs);
    EXPECT_EQ(authPasswordRule(u"abcd"_qs), u"Password must be at least 5 characters"_qs);
    EXPECT_EQ(authPasswordRule(u"abcde"_qs), std::nullopt);
    EXPECT_EQ(authPasswordRule(u"    "_qs), u"Password must be at least 5 characters"_qs);

    // 8 digits are too few and 15 too many, while 10 and 14 pass, so 14 is the longest number
    // accepted.
    EXPECT_EQ(authPhoneRule({}), u"Please enter phone number"_qs);
    EXPECT_EQ(authPhoneRule(u"12345678"_qs), u"Please enter a valid phone number"_qs);
    EXPECT_EQ(authPhoneRule(u"1234567890"_qs), std::nullopt);
    EXPECT_EQ(authPhoneRule(u"12345678901234"_qs), std::nullopt);
    EXPECT_EQ(authPhoneRule(u"123456789012345"_qs), u"Please enter a valid phone number"_qs);
}

// The record forms trim what was typed; the strict and the loose address
// checks part on a one-letter top-level domain.
TEST(AuthValidators, TrimmedEmailRules)
{
    const struct
    {
        const char *text;
        std::optional<QString> record, loose;
    } cases[] = {
        {"   ", u"Please enter email"_qs, u"Please enter your email"_qs},
        {" ann@example.com ", std::nullopt, std::nullopt},
        {"ann@example", u"Please enter a valid email"_qs, u"Please enter a valid email"_qs},
        {"ann@example.c", u"Please enter a valid email"_qs, std::nullopt},
        {"ann b@example.com", u"Please enter a valid email"_qs, u"Please enter a valid email"_qs},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(recordEmailRule(text), c.record) << c.text;
        // trimmedEmailRule gets its two messages and the address check from the caller. With
        // hasEmailShape passed in, the trimming stays the same and only the strictness of the
        // check changes.
        EXPECT_EQ(trimmedEmailRule(text, u"Please enter your email"_qs, u"Please enter a valid email"_qs, hasEmailShape), c.loose)
            << c.text;
    }
}

// ---- code request body and masking ------------------------------------------

TEST(LoginOtpBody, CutsThePhoneContactAtItsDialCode)
{
    // The contact arrives as one string and has to be cut into dial code and number. Dial codes
    // have different lengths, so the rows cover one, two and three digits: "+15555550100" gives
    // "+1", "+447911123456" gives "+44" and "+9715012345678" gives "+971". An e-mail contact is
    // passed on with its capitals kept.
    const struct
    {
        QString contact, loginType;
        QJsonObject body;
    } cases[] = {
        {u"+919876543210"_qs, u"phone"_qs,
         {{"phone", "9876543210"}, {"country_code", "+91"}, {"login_type", "phone"}}},
        {u"+15555550100"_qs, u"phone"_qs,
         {{"phone", "5555550100"}, {"country_code", "+1"}, {"login_type", "phone"}}},
        {u"+447911123456"_qs, u"phone"_qs,
         {{"phone", "7911123456"}, {"country_code", "+44"}, {"login_type", "phone"}}},
        {u"+9715012345678"_qs, u"phone"_qs,
         {{"phone", "5012345678"}, {"country_code", "+971"}, {"login_type", "phone"}}},
        // Jamaica's number plan sits under +1.
        {u"+18765551234"_qs, u"phone"_qs,
         {{"phone", "8765551234"}, {"country_code", "+1"}, {"login_type", "phone"}}},
        // No cut exists: the contact without "+" and the default code.
        {u"+5"_qs, u"phone"_qs, {{"phone", "5"}, {"country_code", "+91"}, {"login_type", "phone"}}},
        {u"9876543210"_qs, u"phone"_qs,
         {{"phone", "9876543210"}, {"country_code", "+91"}, {"login_type", "phone"}}},
        {u"Sam@Example.com"_qs, u"email"_qs, {{"email", "Sam@Example.com"}, {"login_type", "email"}}},
        {u"Sam@Example.com"_qs, u""_qs, {{"email", "Sam@Example.com"}, {"login_type", "email"}}},
    };
    // Going through bodyOf makes this a check of keys and values alone, and an extra key such as a
    // country code on an e-mail body would fail it too.
    for (const auto &c : cases)
        EXPECT_EQ(bodyOf(loginOtpRequestBody(c.contact, c.loginType)), c.body) << c.contact.toStdString();
    // The keys go out in this order.
    EXPECT_EQ(loginOtpRequestBody(u"+15555550100"_qs, u"phone"_qs).toJson(),
              R"({"phone":"5555550100","country_code":"+1","login_type":"phone"})");
}

// For a phone, the mask keeps the first two digits, a blank, the next two, five X and the last
// three. "+1 555 555 0100" is first stripped to 15555550100, which gives "+15", "55", "XXXXX" and
// "100".
TEST(LoginOtpMask, PhoneAndEmail)
{
    // The run of X is five long whatever it replaces: "+1234567" has no digit left to hide and
    // still shows all five. An e-mail keeps its first letter and the domain, with one x for each
    // further letter, so "sam" becomes "sxx". Text without exactly one "@" comes back unchanged.
    const struct
    {
        const char *contact, *channel, *shown;
    } cases[] = {
        {"+919876543210", "phone", "+91 98XXXXX210"},
        {"+1 555 555 0100", "phone", "+15 55XXXXX100"},
        {"+1234567", "phone", "+12 34XXXXX567"},
        {"+12345", "phone", "+12345"},     // six characters: unmasked
        {"+ 12345", "phone", "+ 12345"},   // six remain once "+" and blanks go
        {"sam@example.com", "email", "sxx@example.com"},
        {"s@example.com", "email", "s@example.com"},
        {"no-at-sign", "email", "no-at-sign"},
        {"a@b@c", "email", "a@b@c"},
        {"sam@example.com", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(maskLoginContact(QString::fromUtf8(c.contact), QString::fromUtf8(c.channel)),
                  QString::fromUtf8(c.shown))
            << c.contact;
}

// ---- password sign-in ------------------------------------------------------

class LoginControllerTest : public LoginTest
{
protected:
    // The first call creates and registers the controller, and later calls in the same test find
    // that one again. So the isLoading read after signIn belongs to the controller that did the
    // signing in.
    LoginController &login()
    {
        auto &locator = platform::Locator::instance();
        return locator.findOrPut<LoginController>([] { return std::make_unique<LoginController>(); });
    }
    // The defaults carry capitals in the address and blanks around the password, so that a trim or
    // a change of case would show up in the body that was sent. The result is the controller's own
    // verdict, delivered once the task has finished.
    bool signIn(const QString &email = u"Sam@Example.com"_qs, const QString &password = u" secret "_qs)
    {
        return runTask(login().loginWithCredentials(email, password));
    }
};

// Both 200 and 201 count as success. The second round starts where the first one left the router,
// on "/home", and has to end in the same state.
TEST_F(LoginControllerTest, SuccessStoresTheSessionAndOpensHomeAlone)
{
    for (int status : {200, 201}) {
        SCOPED_TRACE(status);
        backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply(), status));
        // Puts a second route on the stack before signing in. Without it the later check for
        // "/home" alone could not tell whether the sign-in clears the whole stack or replaces just
        // the top route.
        router->toNamed(u"/registration"_qs);

        EXPECT_TRUE(signIn());
        // Requests add up over both rounds, hence last() below. The ASSERT has to come first,
        // because last() on an empty list is not allowed.
        const auto sent = backend.requestsTo("POST", u"/token/obtain/"_qs);
        ASSERT_FALSE(sent.isEmpty());
        // As typed: no trimming, no case change, no bearer header.
        EXPECT_EQ(sent.last().body, R"({"email":"Sam@Example.com","password":" secret "})");
        EXPECT_FALSE(sent.last().hasHeader("Authorization"));
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u"access-new"_qs);
        EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), u"refresh-new"_qs);
        EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), u"Sam Sample"_qs);
        EXPECT_EQ(SharedPref::readString(PrefKeys::userEmailKey), u"sam@example.com"_qs);
        // Name and e-mail live in two places, SharedPref and SessionCache, and a sign-in has to
        // set both or readers of one would disagree with readers of the other.
        EXPECT_EQ(SessionCache::userName, u"Sam Sample"_qs);
        EXPECT_EQ(SessionCache::userEmail, u"sam@example.com"_qs);
        EXPECT_EQ(router->stackNames(), QStringList{u"/home"_qs});
        EXPECT_FALSE(login().isLoading());
    }
    // Signed in twice: the role controller is registered once, for the run.
    EXPECT_TRUE(platform::Locator::instance().isRegistered<AccessController>());
    EXPECT_TRUE(toasts().isEmpty());
}

// The delayed reply keeps the request open long enough to look at the busy state from outside.
TEST_F(LoginControllerTest, BusyFromTheCallUntilTheReplyIsKnown)
{
    backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply()).withDelay(100ms));
    QList<bool> seen;
    // Records each change and not just the last value. The expected {true, false} therefore also
    // rules out a flag that drops and rises again between sending the request and handling the
    // reply.
    login().isLoading.watch(nullptr, [&](bool busy) { seen.append(busy); });
    // The flag is read before runTask drives the task, so it must be set during the call itself.
    // If it were set later, a second press could start another sign-in in between.
    auto task = login().loginWithCredentials(u"sam@example.com"_qs, u"secret"_qs);
    EXPECT_TRUE(login().isLoading());
    EXPECT_TRUE(runTask(std::move(task)));
    EXPECT_EQ(seen, (QList<bool>{true, false}));
}

TEST_F(LoginControllerTest, ReplyWithTokensOnlyStoresEmptyNameAndEmail)
{
    // A name left by an earlier user is planted first. It has to be overwritten even though the
    // reply brings no name, or the new session would show the previous user's.
    SharedPref::saveString(PrefKeys::userNameKey, u"Previous"_qs);
    backend.answer("POST", u"/token/obtain/"_qs,
                   Answer::json(QJsonObject{{"access", "a"}, {"refresh", "r"}}));
    EXPECT_TRUE(signIn());
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), QString());
    EXPECT_EQ(SharedPref::readString(PrefKeys::userEmailKey), QString());
    EXPECT_EQ(router->currentRoute(), u"/home"_qs);
}

// A 400 passes the server's detail on, while 401 and 500 get one fixed message, even when the 401
// brings a detail of its own. Replies that can't be read make the sign-in fail without a toast.
TEST_F(LoginControllerTest, FailuresTellWhatTheServerSaidAndStoreNothing)
{
    // The last row has valid tokens but a number for the name. The access token must still not be
    // stored, so the whole reply has to be read before the first value is saved.
    const struct
    {
        const char *what;
        Answer answer;
        // The toasts this one attempt may add; an empty list demands that it adds none.
        QStringList shown;
    } cases[] = {
        {"400 with detail", Answer::detail(400, u"Wrong password"_qs), {u"Error: Wrong password"_qs}},
        {"400 without detail", Answer::json(QJsonObject{{"error", "x"}}, 400), {}},
        {"400 not JSON", Answer::raw("oops", "text/plain", 400), {}},
        {"401", Answer::detail(401, u"No active account"_qs), {u"Error: No Active Account Found!"_qs}},
        {"500", Answer::raw("<html>", "text/html", 500), {u"Error: No Active Account Found!"_qs}},
        {"200 not JSON", Answer::raw("<html>", "text/html", 200), {}},
        {"200 name not a text", Answer::json(QJsonObject{{"access", "a"}, {"refresh", "r"}, {"name", 5}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("POST", u"/token/obtain/"_qs, c.answer);
        // Toasts from earlier rows are still in the window, so only those after this count belong
        // to the row. After the first row the count is 1, and mid(1) is then empty for the second
        // row, which expects no toast.
        const int before = int(toasts().size());
        EXPECT_FALSE(signIn());
        EXPECT_EQ(toasts().mid(before), c.shown);
        EXPECT_FALSE(login().isLoading());
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), QString());
        // The stack is compared whole: a failed sign-in must neither leave "/login" nor push
        // anything on top of it.
        EXPECT_EQ(router->stackNames(), QStringList{u"/login"_qs});
    }
    // A refusal is not a session problem: no refresh, no sign-out.
    EXPECT_EQ(backend.countOf("POST", u"/token/refresh/"_qs), 0);
    EXPECT_EQ(firebase->signOutCalls, 0);
}

// Nothing listens at the address: the password sign-in says the server
// could not be reached, the code request that it failed and to try again;
// neither a refusal nor a wait is what the user is left to guess.
TEST_F(LoginControllerTest, AnUnreachableServerIsSaidSo)
{
    const QString unreachable = u"Error: Could not reach the server. Check your connection and try again."_qs;
    // From here on requests go to this address and not to the loopback backend, so both calls
    // below meet a failed connection instead of a reply with a status.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_qs);
    EXPECT_FALSE(signIn());
    // The whole list is compared, so the failure is told once and not a second time by some lower
    // layer.
    EXPECT_EQ(toasts(), QStringList{unreachable});
    EXPECT_FALSE(login().isLoading());

    runTask(login().sendLoginOTP(u"sam@example.com"_qs, u"email"_qs));
    // The sign-in's toast is still there, hence last(). The code request has its own wording for
    // the same failure.
    EXPECT_EQ(toasts().last(), u"Error: Failed to send OTP. Please try again."_qs);
    EXPECT_FALSE(login().isLoading());
    EXPECT_EQ(router->currentRoute(), u"/login"_qs);
}

TEST_F(LoginControllerTest, SignInLogsNoSecret)
{
    // The capture has to exist before the sign-in runs, since it can only hold lines written while
    // it is alive.
    LogCapture log;
    backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply()));
    EXPECT_TRUE(signIn(u"sam@example.com"_qs, u"hunter22"_qs));
    // Proves that the capture really sees the sign-in's logging. Without this line the loop below
    // would pass on an empty log.
    EXPECT_TRUE(log.contains(u"Login Customer StatusCode => 200"_qs));
    // The password and both tokens from the reply are looked for in every captured line, whatever
    // wrote it.
    for (const QString &line : log.lines()) {
        EXPECT_FALSE(line.contains(u"hunter22"_qs)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"access-new"_qs)) << line.toStdString();
        EXPECT_FALSE(line.contains(u"refresh-new"_qs)) << line.toStdString();
    }
}

// ---- code request ------------------------------------------------------------

TEST_F(LoginControllerTest, CodeRequestOpensTheCodeScreen)
{
    // The reply's own message becomes the text of the success toast.
    backend.answer("POST", u"/login_otp"_qs, Answer::json(QJsonObject{{"message", "Code on its way"}}));
    runTask(login().sendLoginOTP(u"+919876543210"_qs, u"phone"_qs));
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{"phone", "9876543210"}, {"country_code", "+91"}, {"login_type", "phone"}}));
    EXPECT_EQ(toasts(), QStringList{u"Success: Code on its way"_qs});
    EXPECT_EQ(router->currentRoute(), u"/otp-login"_qs);
    // The request carries the phone cut into number and dial code, but the route gets the contact
    // whole, "+" included. The code screen's controller needs it in that form to mask it and to
    // cut it again for a resend.
    EXPECT_EQ(router->arguments(),
              (QVariantMap{{"emailOrPhone", "+919876543210"}, {"loginType", "phone"}}));

    // Asked again from the code screen's own route: it opens once more.
    backend.answer("POST", u"/login_otp"_qs, Answer::json(QJsonObject{}));
    runTask(login().sendLoginOTP(u"sam@example.com"_qs, u"email"_qs));
    // The reply was an empty object, so the toast falls back to its fixed text.
    EXPECT_EQ(toasts().last(), u"Success: OTP sent successfully"_qs);
    EXPECT_EQ(router->stackNames(), (QStringList{u"/login"_qs, u"/otp-login"_qs, u"/otp-login"_qs}));
    EXPECT_FALSE(login().isLoading());
}

// The text is picked in order: the reply's message, then its detail, then a fixed sentence. The
// first row has both keys and shows the message.
TEST_F(LoginControllerTest, CodeRequestFailures)
{
    // The fixed sentence has two forms. Readable JSON without either key gives "Failed to send
    // OTP", while a reply that can't be read adds "Please try again." A message that is an array
    // counts as unreadable, even with status 200.
    const struct
    {
        const char *what;
        Answer answer;
        QString shown;
    } cases[] = {
        {"message", Answer::json(QJsonObject{{"message", "No such user"}, {"detail", "d"}}, 404),
         u"Error: No such user"_qs},
        {"detail", Answer::detail(400, u"Too many requests"_qs), u"Error: Too many requests"_qs},
        {"neither", Answer::json(QJsonObject{}, 500), u"Error: Failed to send OTP"_qs},
        {"not JSON", Answer::raw("<html>", "text/html", 502), u"Error: Failed to send OTP. Please try again."_qs},
        {"message not a text", Answer::json(QJsonObject{{"message", QJsonArray{"x"}}}, 200),
         u"Error: Failed to send OTP. Please try again."_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        backend.answer("POST", u"/login_otp"_qs, c.answer);
        runTask(login().sendLoginOTP(u"sam@example.com"_qs, u"email"_qs));
        EXPECT_EQ(toasts().last(), c.shown);
        // The code screen opens only after a code was sent, so each failure must leave the user on
        // "/login" and able to press again.
        EXPECT_EQ(router->currentRoute(), u"/login"_qs);
        EXPECT_FALSE(login().isLoading());
    }
}

// ---- the code screen's controller ------------------------------------------

class LoginOtpControllerTest : public LoginTest
{
protected:
    // Sets the channel in SessionCache before the controller is built, so that it agrees with the
    // route arguments. The locator takes ownership of the controller, so the returned reference is
    // good only until it is removed there; a test that looks at it later holds a QPointer.
    LoginOtpController &open(const QString &contact = u"sam@example.com"_qs, const QString &type = u"email"_qs)
    {
        SessionCache::loginChannel = type;
        platform::Locator::instance().put(std::make_unique<LoginOtpController>(
            QVariantMap{{u"emailOrPhone"_qs, contact}, {u"loginType"_qs, type}}));
        return platform::Locator::instance().find<LoginOtpController>();
    }
};

// No test code starts the countdown here: putting the controller in place is enough to have it
// running from 120.
TEST_F(LoginOtpControllerTest, ArrivalReadsTheArgumentsAndStartsAt120)
{
    LoginOtpController &otp = open(u"+919876543210"_qs, u"phone"_qs);
    EXPECT_EQ(otp.emailOrPhone(), u"+919876543210"_qs);
    EXPECT_EQ(otp.loginType(), u"phone"_qs);
    EXPECT_EQ(otp.maskedContact(), u"+91 98XXXXX210"_qs);
    EXPECT_EQ(otp.resendCountdown(), 120);
    EXPECT_EQ(otp.resendCountdownText(), u"2:00"_qs);
    EXPECT_TRUE(otp.isTimerRunning());
}

TEST_F(LoginOtpControllerTest, CountdownTextsAndTheEnd)
{
    LoginOtpController &otp = open();
    // The text follows the value at once, so no time has to pass. It is whole minutes, a colon and
    // the remaining seconds padded to two digits: 65 is 1 minute and 5 seconds, shown as "1:05".
    for (auto [seconds, text] : {std::pair{120, "2:00"}, {65, "1:05"}, {60, "1:00"}, {59, "0:59"}, {9, "0:09"}, {0, "0:00"}}) {
        otp.resendCountdown.set(seconds);
        EXPECT_EQ(otp.resendCountdownText(), QString::fromUtf8(text));
    }

    // One tick a second brings it to 0 after two minutes, where it stays and
    // the timer stops.
    platform::ManualClock clock;
    // The countdown is started again once the manual clock is in place, so its ticks come from
    // advance() and not from real time. It also brings the value back to 120 from the 0 the loop
    // above left.
    otp.startResendTimer();
    QList<int> values;
    // Watching begins after the restart, so the jump back to 120 is not recorded and the first
    // value seen is 119.
    otp.resendCountdown.watch(nullptr, [&](int value) { values.append(value); });
    // 119 999 ms hold 119 full seconds, and 120 - 119 leaves 1. The single millisecond that
    // follows completes the last tick, which pins the end to exactly two minutes.
    clock.advance(119'999);
    EXPECT_EQ(otp.resendCountdown(), 1);
    EXPECT_TRUE(otp.isTimerRunning());
    clock.advance(1);
    EXPECT_EQ(otp.resendCountdown(), 0);
    EXPECT_FALSE(otp.isTimerRunning());
    // One value for each second from 119 down to 0 makes 120. The ASSERT guards first() and
    // last(), which need a list that isn't empty.
    ASSERT_EQ(values.size(), 120);
    EXPECT_EQ(values.first(), 119);
    EXPECT_EQ(values.last(), 0);
    // Five more seconds would be five more ticks if the timer still ran. The value must not go
    // below 0 and the watcher must not be called again.
    clock.advance(5000);
    EXPECT_EQ(otp.resendCountdown(), 0);
    EXPECT_EQ(values.size(), 120);
}

// The controller still exists right after remove(), as the ASSERT on the QPointer shows. So the
// removal itself has to stop the timer; leaving that to the destructor would let it tick on in
// between.
TEST_F(LoginOtpControllerTest, RemovalStopsTheTimer)
{
    LoginOtpController &otp = open();
    QPointer<LoginOtpController> watched(&otp);
    platform::Locator::instance().remove<LoginOtpController>();
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->isTimerRunning());
}

TEST_F(LoginOtpControllerTest, ResendRestartsTheCountdownOnlyWhenSent)
{
    LoginOtpController &otp = open(u"+15555550100"_qs, u"phone"_qs);
    // With the count at its end, a restart shows as a jump to 120 and a refusal as a count that
    // stays at 0.
    otp.resendCountdown.set(0);

    // A refused resend leaves the count at 0, so the user doesn't have to wait two more minutes
    // for a code that was never sent.
    backend.answer("POST", u"/login_otp"_qs, Answer::detail(429, u"Slow down"_qs));
    runTask(otp.resendOtp());
    EXPECT_EQ(otp.resendCountdown(), 0);
    EXPECT_EQ(toasts().last(), u"Error: Slow down"_qs);

    backend.answer("POST", u"/login_otp"_qs, Answer::json(QJsonObject{}));
    runTask(otp.resendOtp());
    // The resend cuts the contact in the same way as the first request, although the controller
    // only knows it whole.
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{"phone", "5555550100"}, {"country_code", "+1"}, {"login_type", "phone"}}));
    EXPECT_EQ(otp.resendCountdown(), 120);
    EXPECT_EQ(otp.resendCountdownText(), u"2:00"_qs);
    EXPECT_EQ(toasts().last(), u"Success: OTP has been resent to your email"_qs);
    EXPECT_FALSE(otp.isLoading());

    // A reply that isn't JSON and, further down, no connection at all end in the same toast, which
    // differs from the refusal above that had a detail to show.
    backend.answer("POST", u"/login_otp"_qs, Answer::raw("down", "text/plain", 503));
    runTask(otp.resendOtp());
    EXPECT_EQ(toasts().last(), u"Error: Failed to resend OTP. Please try again."_qs);

    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_qs);
    runTask(otp.resendOtp());
    EXPECT_EQ(toasts().last(), u"Error: Failed to resend OTP. Please try again."_qs) << "no network";
    EXPECT_EQ(otp.resendCountdown(), 120) << "a failed resend leaves the countdown";
}

TEST_F(LoginOtpControllerTest, ACodeOfAnotherLengthSendsNothing)
{
    LoginOtpController &otp = open();
    // One digit short, nothing at all and one digit too many: only six characters are sent on to
    // the server.
    for (const QString &code : QStringList{u"12345"_qs, QString(), u"1234567"_qs}) {
        runTask(otp.verifyLoginOtp(code));
        EXPECT_EQ(toasts().last(), u"Error: Please Enter OTP"_qs);
    }
    // Counted once after the loop, so it covers all three codes.
    EXPECT_EQ(backend.countOf("POST", u"/verify_login_otp"_qs), 0);
    EXPECT_FALSE(otp.isLoading());
}

// The sign-in takes two requests: the code is exchanged for tokens, and then the user's detail is
// fetched for the name, e-mail and group.
TEST_F(LoginOtpControllerTest, VerifiedCodeStoresTheSessionAndOpensHome)
{
    // A group from an earlier session, planted to see that the one from the user detail replaces
    // it.
    SharedPref::saveString(PrefKeys::userGroupKey, u"Sales"_qs);
    LoginOtpController &otp = open(u"+919876543210"_qs, u"phone"_qs);
    backend.answer("POST", u"/verify_login_otp"_qs, Answer::json(tokenReply()));
    // This answer has no name and no e-mail. The token reply has both, yet they are not used: the
    // name falls back to the username in this answer, the e-mail to the contact the code was sent
    // to.
    backend.answer("GET", u"/user/self_detail/"_qs,
                   Answer::json(QJsonObject{{"username", "sam.s"},
                                            {"groups", QJsonArray{QJsonObject{{"name", "Admin"}}}}}));
    // Opening "/home" may end the controller's life, so it is watched through a QPointer and asked
    // for its state at the end only if it still exists.
    QPointer<LoginOtpController> watched(&otp);

    runTask(otp.verifyLoginOtp(u"123456"_qs));
    // Here the contact goes out whole, with its "+", unlike the code request, which cuts it. The
    // raw text is compared, so the order of the keys counts as well.
    EXPECT_EQ(backend.requestsTo("POST", u"/verify_login_otp"_qs).last().body,
              R"({"emailOrPhone":"+919876543210","otp":"123456","login_type":"phone"})");
    // The second request already carries the new access token, so the token has to be in place
    // before the user detail is asked for.
    EXPECT_EQ(backend.requestsTo("GET", u"/user/self_detail/"_qs).last().bearerToken(), "access-new");
    EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), u"access-new"_qs);
    EXPECT_EQ(SharedPref::readString(PrefKeys::refreshTokenKey), u"refresh-new"_qs);
    // No name: the username; no e-mail: the contact.
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), u"sam.s"_qs);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userEmailKey), u"+919876543210"_qs);
    EXPECT_EQ(SessionCache::userName, u"sam.s"_qs);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Admin"_qs);
    EXPECT_EQ(router->stackNames(), QStringList{u"/home"_qs});
    EXPECT_EQ(toasts().last(), u"Success: Login successful"_qs);
    if (watched) {
        EXPECT_FALSE(watched->isLoading());
    }
}

TEST_F(LoginOtpControllerTest, UserDetailGapsLeaveOtherValuesAlone)
{
    // Planted values show which fields the reply touches: the name it brings replaces "Before",
    // while the empty list of groups leaves "Sales" as it was.
    SharedPref::saveString(PrefKeys::userGroupKey, u"Sales"_qs);
    SharedPref::saveString(PrefKeys::userNameKey, u"Before"_qs);
    LoginOtpController &otp = open();
    backend.answer("POST", u"/verify_login_otp"_qs, Answer::json(tokenReply()));
    backend.answer("GET", u"/user/self_detail/"_qs,
                   Answer::json(QJsonObject{{"name", "Sam"}, {"email", "sam@example.com"}, {"groups", QJsonArray{}}}));
    runTask(otp.verifyLoginOtp(u"123456"_qs));
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), u"Sam"_qs);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Sales"_qs);

    // A refused user detail: the sign-in completes, the name stays.
    router->offAllNamed(u"/login"_qs);
    LoginOtpController &again = open();
    // Only the answer for the user detail changes; the one for the code still stands. So the
    // tokens arrive and the second step alone fails, which must not undo the sign-in.
    backend.answer("GET", u"/user/self_detail/"_qs, Answer::raw("nope", "text/plain", 500));
    runTask(again.verifyLoginOtp(u"654321"_qs));
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), u"Sam"_qs);
    EXPECT_EQ(router->stackNames(), QStringList{u"/home"_qs});
}

TEST_F(LoginOtpControllerTest, RefusedCodeStoresNothing)
{
    LoginOtpController &otp = open();
    // The text is chosen as for the code request: message, then detail, then a fixed sentence. The
    // last row has status 200 but isn't JSON, so the status alone does not make a code accepted.
    const struct
    {
        Answer answer;
        QString shown;
    } cases[] = {
        {Answer::json(QJsonObject{{"message", "Invalid OTP"}}, 400), u"Error: Invalid OTP"_qs},
        {Answer::detail(401, u"Expired"_qs), u"Error: Expired"_qs},
        {Answer::json(QJsonObject{}, 400), u"Error: Failed to verify OTP"_qs},
        {Answer::raw("<html>", "text/html", 200), u"Error: Failed to verify OTP. Please try again."_qs},
    };
    // One controller serves all the rows, so each also shows that a refused code leaves it ready
    // for the next try.
    for (const auto &c : cases) {
        backend.answer("POST", u"/verify_login_otp"_qs, c.answer);
        runTask(otp.verifyLoginOtp(u"123456"_qs));
        EXPECT_EQ(toasts().last(), c.shown);
        EXPECT_EQ(SharedPref::readString(PrefKeys::userAccessTokenKey), QString());
        EXPECT_EQ(router->currentRoute(), u"/login"_qs);
        EXPECT_FALSE(otp.isLoading());
    }
    // The user detail is asked for only after a code was accepted. The count covers all the rows
    // above.
    EXPECT_EQ(backend.countOf("GET", u"/user/self_detail/"_qs), 0);

    // No reply at all gives the same toast as one that can't be read, and the busy flag must fall
    // here too.
    EnvSettings::setBaseUrl(u"http://127.0.0.1:1"_qs);
    runTask(otp.verifyLoginOtp(u"123456"_qs));
    EXPECT_EQ(toasts().last(), u"Error: Failed to verify OTP. Please try again."_qs);
    EXPECT_FALSE(otp.isLoading());
}
