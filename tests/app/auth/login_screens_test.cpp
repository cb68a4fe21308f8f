// The desktop auth frame, the login screens, the code screen and the
// onboarding, driven offscreen as a user would. With RIVEVAD_SHOTS_DIR set to
// a folder the tests also leave pictures of what they showed in its "auth".

#include "tests/app/auth/login_fixture.h"

#include "app/auth/code_input/code_cell_input.h"
#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/login/login_controller.h"
#include "app/auth/login/login_otp_controller.h"
#include "app/auth/login/login_screen.h"
#include "app/auth/login/otp_login_screen.h"
#include "app/auth/login/segmented_switch.h"
#include "app/auth/onboarding/onboarding_screen.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"

#include <QMouseEvent>
#include <QApplication>
#include <QToolButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using loopback::Answer;
using namespace std::chrono_literals;

namespace {

void shoot(QWidget *widget, const QString &name)
{
    saveSettledShot(*widget, QStringLiteral("auth"), name);
}

// Without a point the click lands in the widget's centre. QPoint(0, 0) counts as null too, so it
// also means the centre and not the top left corner.
void click(QWidget *widget, QPoint at = {})
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
}

// optionRect is in the switch's own coordinates, which are the ones mouseClick takes, so no
// mapping is needed.
void chooseTab(SegmentedSwitch *tabs, int index)
{
    click(tabs, tabs->optionRect(index).center());
}

} // namespace

// Works on a window that is really shown, because the tests ask isVisible() and send mouse and key
// events, and both depend on a visible parent.
class LoginScreensTest : public LoginTest
{
protected:
    // The base class has to run first, since it creates the window that gets the layout here. The
    // asset root is static and so shared by all tests in the process; it is saved before it is
    // pointed at the source tree, where the icons and pictures are read from.
    void SetUp() override
    {
        LoginTest::SetUp();
        m_savedRoot = SvgGenImage::assetRoot();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        window->show();
    }
    void TearDown() override
    {
        // Puts the shared asset root back, or the next test would inherit this one's.
        SvgGenImage::setAssetRoot(m_savedRoot);
        LoginTest::TearDown();
    }

    // Puts `page` in the window at `width` and waits for it to be laid out.
    template <typename T>
    T *show(T *page, int width = 1280, int height = 800)
    {
        // Adding the page to the layout makes the window its parent and owner, which is why tests
        // can pass a bare new. The events are then processed so that the sizes are final before a
        // test reads them. An earlier page stays in the window until the test deletes it.
        window->layout()->addWidget(page);
        window->resize(width, height);
        QCoreApplication::processEvents();
        return page;
    }

    // Relies on the default width of 1280, which is on the desktop side of the switch. On another
    // form the cast gives null, hence the ASSERT in several callers.
    LoginDesktopScreen *desktopLogin()
    {
        auto *screen = show(new LoginScreen);
        return qobject_cast<LoginDesktopScreen *>(screen->currentForm());
    }

    // Looks the controller up and doesn't create one, so a login screen has to be shown first.
    LoginController &controller() { return platform::Locator::instance().find<LoginController>(); }

private:
    QString m_savedRoot;
};

// ---- the frame ----------------------------------------------------------------

TEST_F(LoginScreensTest, FrameSplitsAndTheCardStaysAtMost460Wide)
{
    auto *content = new QWidget;
    content->setMinimumHeight(1600); // taller than the window
    auto *frame = show(new DesktopAuthLayout(content), 1400, 800);

    // The split and the card are checked again after each resize, down to 901, the narrowest width
    // that still gets the desktop form on the login screen. At 1400 the brand pane takes 42
    // percent, about 588, and leaves some 812 for the right one.
    for (int width : {1400, 1000, 901}) {
        SCOPED_TRACE(width);
        window->resize(width, 800);
        QCoreApplication::processEvents();
        const double brand = frame->brandPanel()->width();
        const double right = frame->rightPanel()->width();
        EXPECT_NEAR(brand / (brand + right), 0.42, 0.01);
        // The card adds 36 on each side of the content, so its width is worked out from the
        // content's. At the limit of 460 the content is 460 - 72 = 388 wide.
        const int cardWidth = content->width() + 2 * 36;
        // What the pane can offer after its margin on both sides. The card takes this when it is
        // below the limit, so it shrinks with the window and never touches the pane's edges.
        const int room = frame->scrollArea()->viewport()->width() - 2 * AuthFrame::kPaneMargin;
        EXPECT_EQ(cardWidth, std::min(AuthFrame::kCardMaxWidth, room));
        // Centred in the pane.
        const QRect card = frame->card()->geometry();
        const int viewport = frame->scrollArea()->widget()->width();
        // QRect::right() is the last column inside the rectangle, so the gap on the right needs
        // the extra - 1. The two gaps may differ by 1 when the space left over is odd.
        EXPECT_NEAR(card.left(), viewport - card.right() - 1, 1);
    }
    // The tall content scrolls in the right pane; the brand pane stays.
    QScrollBar *bar = frame->scrollArea()->verticalScrollBar();
    // Confirms first that there is something to scroll; otherwise setValue below would move
    // nothing and the brand pane would stay put for the wrong reason.
    EXPECT_GT(bar->maximum(), 0);
    const QRect brandBefore = frame->brandPanel()->geometry();
    bar->setValue(bar->maximum());
    EXPECT_EQ(frame->brandPanel()->geometry(), brandBefore);
    EXPECT_EQ(frame->brandPanel()->height(), frame->height());
}

TEST_F(LoginScreensTest, BrandPanesCarryTheirTexts)
{
    // The panels are built on their own, outside a frame or window, since only the texts and icons
    // they hold are read.
    AuthBrandingPanel auth;
    RegistrationBrandingPanel registration;
    EXPECT_EQ(auth.headline(), u"Supercharge Your\nSales Pipeline"_qs);
    EXPECT_EQ(registration.headline(), u"Start Your Journey\nwith Rivevad"_qs);
    EXPECT_EQ(auth.featureTexts().last(), u"AI-powered insights & analytics"_qs);
    EXPECT_EQ(registration.featureTexts().first(), u"Build your personal & company profile"_qs);
    // The light logo above, and each feature row's outline icon in its tile.
    const auto shown = [](QWidget *pane) {
        // The names come back in the order found, and removeDuplicates keeps the first of each, so
        // the comparisons below check the order of the rows too.
        QStringList names = test_support::shownIconNames(pane);
        names.removeDuplicates(); // a tile and the icon on it carry the same name
        return names;
    };
    EXPECT_EQ(shown(&auth),
              (QStringList{u"rivevad_CRM_Logo_Light"_qs, u"people_group"_qs, u"trending_up"_qs, u"groups"_qs,
                           u"sparkle"_qs}));
    EXPECT_EQ(shown(&registration),
              (QStringList{u"rivevad_CRM_Logo_Light"_qs, u"person"_qs, u"briefcase"_qs, u"trending_up"_qs,
                           u"sparkle"_qs}));
}

// ---- login screens -------------------------------------------------------------

TEST_F(LoginScreensTest, WidthChoosesTheForm)
{
    // 901 is the first width with the desktop form and 900 the last with the small one, so the two
    // sizes pin the switch from both sides.
    auto *screen = show(new LoginScreen, 901);
    EXPECT_TRUE(qobject_cast<LoginDesktopScreen *>(screen->currentForm()));
    shoot(window.get(), u"login_desktop"_qs);
    window->resize(1280, 720);
    QCoreApplication::processEvents();
    shoot(window.get(), u"login_desktop_1280x720"_qs);
    window->resize(900, 800);
    QCoreApplication::processEvents();
    // currentForm is asked again after the resize, because the screen now has another form and a
    // pointer from before would be out of date.
    EXPECT_TRUE(qobject_cast<LoginMobileScreen *>(screen->currentForm()));
    shoot(window.get(), u"login_small"_qs);
}

TEST_F(LoginScreensTest, TypedValuesSurviveSwitchingModes)
{
    // Both modes live in one form. Switching hides the fields of the other mode and keeps what
    // they hold, so coming back finds the text again.
    LoginDesktopScreen *form = desktopLogin();
    ASSERT_TRUE(form);
    QTest::keyClicks(form->emailField()->lineEdit(), u"sam@example.com"_qs);
    QTest::keyClicks(form->passwordField()->lineEdit(), u"secret"_qs);
    chooseTab(form->tabBar(), 1);
    EXPECT_EQ(form->loginMode(), LoginMode::otp);
    EXPECT_FALSE(form->emailField()->isVisible());
    EXPECT_TRUE(form->otpEmailField()->isVisible());
    // The one submit button serves both modes, and its label tells which of the two requests a
    // press would send.
    EXPECT_EQ(form->submitButton()->label(), u"Send OTP"_qs);
    shoot(window.get(), u"login_desktop_otp"_qs);
    chooseTab(form->tabBar(), 0);
    EXPECT_EQ(form->submitButton()->label(), u"Login"_qs);
    EXPECT_EQ(form->emailField()->text(), u"sam@example.com"_qs);
    EXPECT_EQ(form->passwordField()->text(), u"secret"_qs);
    EXPECT_TRUE(test_support::findIcon(form, u"rivevad_CRM_Logo_Dark"_qs));
    // The eye shows and hides the password: crossed out while it is hidden.
    EXPECT_TRUE(form->passwordField()->isTextHidden());
    EXPECT_EQ(app_icon::iconNameOf(form->passwordField()->suffixButton()), u"eye_off_line"_qs);
    // The button toggles both the hidden state and its own icon, and the two have to change
    // together or the eye would tell the opposite of what is shown.
    click(form->passwordField()->suffixButton());
    EXPECT_FALSE(form->passwordField()->isTextHidden());
    EXPECT_EQ(app_icon::iconNameOf(form->passwordField()->suffixButton()), u"eye_line"_qs);
}

TEST_F(LoginScreensTest, PasswordChecksBeforeAnyRequest)
{
    // The address is judged while it is typed: "sam@example" has no top-level label and shows the
    // error, and adding ".com" clears it without a submit. The address is valid by the time of the
    // press, so the password alone stops it.
    LoginDesktopScreen *form = desktopLogin();
    QTest::keyClicks(form->emailField()->lineEdit(), u"sam@example"_qs);
    EXPECT_EQ(form->emailField()->shownError(), u"Please enter a valid email"_qs); // checked as typed
    QTest::keyClicks(form->emailField()->lineEdit(), u".com"_qs);
    EXPECT_FALSE(form->emailField()->hasError());
    QTest::keyClicks(form->passwordField()->lineEdit(), u"abcd"_qs);
    click(form->submitButton());
    EXPECT_EQ(form->passwordField()->shownError(), u"Password must be at least 5 characters"_qs);
    shoot(window.get(), u"login_desktop_errors"_qs);
    // Gives a request sent by mistake the time to reach the backend. Without the wait the list
    // could be empty just because nothing had arrived yet.
    QTest::qWait(50);
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(LoginScreensTest, FailedSignInShowsTheToastAndKeepsTheForm)
{
    // The delay keeps the first request open while the second click is made; an instant reply
    // could end the busy state before it.
    backend.answer("POST", u"/token/obtain/"_qs, Answer::detail(401, u"nope"_qs).withDelay(150ms));
    LoginDesktopScreen *form = desktopLogin();
    QTest::keyClicks(form->emailField()->lineEdit(), u"sam@example.com"_qs);
    QTest::keyClicks(form->passwordField()->lineEdit(), u"wrong-one"_qs);
    click(form->submitButton());
    click(form->submitButton()); // a second press while busy does nothing
    EXPECT_TRUE(form->submitButton()->isLoading());
    ASSERT_TRUE(waitUntil([&] { return !controller().isLoading(); }));
    // Counted after the controller is idle again, when a request from the second click would have
    // been seen.
    EXPECT_EQ(backend.countOf("POST", u"/token/obtain/"_qs), 1);
    EXPECT_FALSE(form->submitButton()->isLoading());
    EXPECT_EQ(toasts(), QStringList{u"Error: No Active Account Found!"_qs});
    // What was typed stays in the field after a refusal, so the user can correct it and try again.
    EXPECT_EQ(form->passwordField()->text(), u"wrong-one"_qs);
    shoot(window.get(), u"login_desktop_failed"_qs);
}

// Both forms keep the address being typed, and the form where it is read at
// its foot, as a sign-in is refused: by the server, then by the form's own
// check of the password, whose message grows the form.
TEST_F(LoginScreensTest, TheFormsKeepTheTypingAcrossARefusedSignIn)
{
    backend.answer("POST", u"/token/obtain/"_qs, Answer::detail(401, u"nope"_qs));
    // Runs once for each form, as 1280 gives the desktop one and 900 the small one. The window is
    // just 480 high, which leaves the form less room than it needs and so a scroll position that
    // could be lost.
    for (const int width : {1280, 900}) {
        SCOPED_TRACE(width);
        auto *screen = show(new LoginScreen, width, 480);
        auto *form = qobject_cast<LoginForm *>(screen->currentForm());
        ASSERT_TRUE(form);
        auto *desktop = qobject_cast<LoginDesktopScreen *>(form);
        auto *small = qobject_cast<LoginMobileScreen *>(form);
        // The two forms use different field classes, with lineEdit() on one and editor() on the
        // other. The cast to QWidget gives both branches one type, which is all that keepsPlace
        // needs.
        QWidget *email = desktop ? static_cast<QWidget *>(desktop->emailField()->lineEdit()) : small->emailField()->editor();
        const auto setPassword = [&](const QString &text) {
            if (desktop)
                desktop->passwordField()->setText(text);
            else
                small->passwordField()->setText(text);
        };
        // Nine characters pass the form's own length check, so this submit gets as far as the
        // server.
        setPassword(u"wrong-one"_qs);
        EXPECT_TRUE(keepsPlace({.page = form, .field = email, .typed = u"sam@example.com"_qs,
                                .reload = [&] {
                                    form->submit();
                                    ASSERT_TRUE(waitUntil([&] { return !controller().isLoading(); }));
                                },
                                .at = 1,
                                .landed = [&] { return toasts().contains(u"Error: No Active Account Found!"_qs); }}))
            << "the server's refusal";
        setPassword(QString());
        EXPECT_TRUE(keepsPlace({.page = form, .field = email, .typed = u".uk"_qs,
                                .reload = [&] { form->submit(); }, .at = 1}))
            << "the password's check";
        // Takes the page out before the next width adds its own; otherwise two screens would share
        // the window's layout.
        delete screen;
        QCoreApplication::processEvents();
    }
}

TEST_F(LoginScreensTest, EnterInAFieldSubmitsLikeTheButton)
{
    backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply()));
    LoginDesktopScreen *form = desktopLogin();
    QTest::keyClicks(form->emailField()->lineEdit(), u"sam@example.com"_qs);
    QTest::keyClick(form->emailField()->lineEdit(), Qt::Key_Return); // the empty password stops it
    EXPECT_EQ(form->passwordField()->shownError(), u"Please enter your password"_qs);
    QTest::keyClicks(form->passwordField()->lineEdit(), u"secret"_qs);
    QTest::keyClick(form->passwordField()->lineEdit(), Qt::Key_Return);
    // The sign-in goes on after the key press returns, so the route has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/home"; }));
    // One request in all: the first Return, with the password missing, sent none.
    EXPECT_EQ(backend.countOf("POST", u"/token/obtain/"_qs), 1);
}

TEST_F(LoginScreensTest, EnterInTheSmallFormSubmitsToo)
{
    backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply()));
    // 900 is the widest window that still gets the small form. Its fields are reached through
    // editor() and not lineEdit().
    auto *form = qobject_cast<LoginMobileScreen *>(show(new LoginScreen, 900)->currentForm());
    ASSERT_TRUE(form);
    QTest::keyClicks(form->emailField()->editor(), u"sam@example.com"_qs);
    QTest::keyClicks(form->passwordField()->editor(), u"secret"_qs);
    QTest::keyClick(form->passwordField()->editor(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/home"; }));
}

TEST_F(LoginScreensTest, PhoneCodeUsesThePickedCountry)
{
    backend.answer("POST", u"/login_otp"_qs, Answer::json(QJsonObject{{"message", "Sent"}}));
    LoginDesktopScreen *form = desktopLogin();
    chooseTab(form->tabBar(), 1);
    // Option 1 of the inner switch is the phone channel. It is a second choice within the code
    // mode, so the tab has to be changed first.
    click(form->channelSwitch(), form->channelSwitch()->optionRect(1).center());
    ASSERT_EQ(form->otpMode(), OtpMode::phone);
    EXPECT_EQ(form->countryButton()->codeText(), u"+91"_qs);

    QLineEdit *phone = form->phoneField()->lineEdit();
    // Eight digits are too few, so this press shows an error and sends nothing.
    QTest::keyClicks(phone, u"12345678"_qs);
    click(form->submitButton());
    EXPECT_EQ(form->phoneField()->shownError(), u"Please enter a valid phone number"_qs);
    // Typing goes on after the eight digits already there: "90" is added, "abc" is refused, "1234"
    // fills the field to 14 and "56789" is dropped. That leaves "12345678901234".
    QTest::keyClicks(phone, u"90abc123456789"_qs); // letters refused, 14 digits at most
    EXPECT_EQ(form->phoneField()->text(), u"12345678901234"_qs);

    click(form->countryButton());
    // The drawer is found as a child of the window and not of the form, because it opens over the
    // whole window.
    auto *drawer = window->findChild<CountryPickerDrawer *>();
    ASSERT_TRUE(drawer);
    // Emits the drawer's signal directly instead of clicking through its list. What is tested is
    // how the form takes the chosen country, not the list.
    emit drawer->picked(*CountryCatalogue::byCode(u"US"));
    EXPECT_EQ(form->countryButton()->codeText(), u"+1"_qs);
    shoot(window.get(), u"login_desktop_phone"_qs);

    // The e-mail fields, empty and hidden, do not block the submit.
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/otp-login"; }));
    // The channel is stored for the code screen, which is opened only after the request has
    // succeeded.
    EXPECT_EQ(SessionCache::loginChannel, u"phone"_qs);
    EXPECT_EQ(backend.lastRequest().jsonObject(),
              (QJsonObject{{"phone", "12345678901234"}, {"country_code", "+1"}, {"login_type", "phone"}}));
    // Dial code and number are joined into one contact, "+1" and "12345678901234". The request
    // above carries the same two parts separately, so the cut has to find the picked code again.
    EXPECT_EQ(router->arguments().value(u"emailOrPhone"_qs).toString(), u"+112345678901234"_qs);
}

TEST_F(LoginScreensTest, LinksOpenRecoveryAndRegistration)
{
    LoginDesktopScreen *form = desktopLogin();
    click(form->forgotPasswordLink());
    EXPECT_EQ(router->stackNames(), (QStringList{u"/login"_qs, u"/forgot-password"_qs}));
    // Goes back to "/login", so that the second link is judged from the same start and not on top
    // of the recovery page.
    router->back();
    click(form->signUpLink());
    EXPECT_EQ(router->stackNames(), (QStringList{u"/login"_qs, u"/registration"_qs}));
}

TEST_F(LoginScreensTest, SmallScreenFormSignsIn)
{
    backend.answer("POST", u"/token/obtain/"_qs, Answer::json(tokenReply()));
    auto *screen = show(new LoginScreen, 900);
    auto *form = qobject_cast<LoginMobileScreen *>(screen->currentForm());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->tabBar()->options(), (QStringList{u"Email/Password"_qs, u"Login with OTP"_qs}));
    EXPECT_EQ(form->forgotPasswordLink()->text(), u"Forgot Password?"_qs);
    // Submitting the empty form marks both fields at once; the check doesn't stop at the first
    // error, so the user sees all that is missing.
    click(form->submitButton());
    EXPECT_EQ(form->emailField()->shownError(), u"Please enter your email"_qs);
    EXPECT_EQ(form->passwordField()->shownError(), u"Please enter your password"_qs);

    QTest::keyClicks(form->emailField()->editor(), u"sam@example.com"_qs);
    QTest::keyClicks(form->passwordField()->editor(), u"secret"_qs);
    click(form->submitButton());
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == u"/home"; }));
    // The home route is a plain label here and sends nothing, so the last request is still the
    // sign-in.
    EXPECT_EQ(backend.lastRequest().jsonObject(), (QJsonObject{{"email", "sam@example.com"}, {"password", "secret"}}));
}

// ---- code screen -------------------------------------------------------------

class OtpLoginScreenTest : public LoginScreensTest
{
protected:
    // The channel goes into SessionCache as well as into the route arguments, as after a real code
    // request, and before the screen is built, so that both agree from its first moment.
    OtpLoginScreen *open(const QString &channel, const QString &contact, int width = 1280)
    {
        SessionCache::loginChannel = channel;
        return show(new OtpLoginScreen({{u"emailOrPhone"_qs, contact}, {u"loginType"_qs, channel}}), width);
    }
    // Casts to the base class of both layouts, so tests can use the same accessors at either width
    // and cast further only where the layouts differ.
    static OtpLoginForm *form(OtpLoginScreen *screen) { return qobject_cast<OtpLoginForm *>(screen->currentForm()); }
};

// The channel decides the wording of the link for changing the contact: phone here, e-mail in the
// next test.
TEST_F(OtpLoginScreenTest, ArrivalShowsTheContactAndTheCountdown)
{
    OtpLoginScreen *screen = open(u"phone"_qs, u"+919876543210"_qs);
    OtpLoginForm *shown = form(screen);
    ASSERT_TRUE(qobject_cast<OtpLoginDesktopForm *>(shown));
    EXPECT_EQ(shown->maskedContactLabel()->text(), u"+91 98XXXXX210"_qs);
    EXPECT_EQ(shown->countdownLabel()->text(), u"Resend OTP in 2:00"_qs);
    EXPECT_FALSE(shown->resendLink()->isVisible());
    EXPECT_EQ(shown->changeLink()->text(), u"Change Phone no."_qs);
    EXPECT_EQ(shown->separatorLabel()->text(), u"·"_qs);
    EXPECT_TRUE(qobject_cast<AuthIconBadge *>(test_support::findIcon(shown, u"mail"_qs)));
    shoot(window.get(), u"otp_desktop"_qs);

    // Sets the controller's count directly instead of waiting for it; the label follows the value.
    // 119 seconds are 1 minute and 59.
    screen->controller()->resendCountdown.set(119);
    EXPECT_EQ(shown->countdownLabel()->text(), u"Resend OTP in 1:59"_qs);
    // At 0 the countdown and the resend link change places, so at most one of them is on screen
    // and a resend can't be asked for while the count runs.
    screen->controller()->resendCountdown.set(0);
    EXPECT_TRUE(shown->resendLink()->isVisible());
    EXPECT_FALSE(shown->countdownLabel()->isVisible());
    shoot(window.get(), u"otp_desktop_resend"_qs);
}

TEST_F(OtpLoginScreenTest, ResendLinkIsInertWhileBusy)
{
    // The delay keeps the resend under way during the second click.
    backend.answer("POST", u"/login_otp"_qs, Answer::json(QJsonObject{}).withDelay(150ms));
    OtpLoginScreen *screen = open(u"email"_qs, u"sam@example.com"_qs);
    OtpLoginForm *shown = form(screen);
    EXPECT_EQ(shown->changeLink()->text(), u"Change email"_qs);
    // Brings the link on screen; while the count runs it is hidden and could not be clicked.
    screen->controller()->resendCountdown.set(0);
    click(shown->resendLink());
    // The link has to be disabled by the time the click returns, without waiting for the reply;
    // otherwise the next click would ask for a second code.
    EXPECT_FALSE(shown->resendLink()->isEnabled());
    click(shown->resendLink());
    ASSERT_TRUE(waitUntil([&] { return !screen->controller()->isLoading(); }));
    EXPECT_EQ(backend.countOf("POST", u"/login_otp"_qs), 1);
    // The resend succeeded, so the count starts over from 120 and the label is back.
    EXPECT_EQ(shown->countdownLabel()->text(), u"Resend OTP in 2:00"_qs);
}

TEST_F(OtpLoginScreenTest, SixthDigitVerifiesAtOnce)
{
    backend.answer("POST", u"/verify_login_otp"_qs, Answer::json(QJsonObject{{"message", "Invalid OTP"}}, 400)
                                                       .withDelay(150ms));
    OtpLoginScreen *screen = open(u"email"_qs, u"sam@example.com"_qs);
    OtpLoginForm *shown = form(screen);
    // The code input takes the keys itself as one widget for all six cells, so a single focus is
    // enough for the whole code.
    shown->codeInput()->setFocus();
    QTest::keyClicks(shown->codeInput(), u"12345"_qs);
    // Five digits must not send anything; the next key is the one that does.
    EXPECT_EQ(backend.countOf("POST", u"/verify_login_otp"_qs), 0);
    QTest::keyClicks(shown->codeInput(), u"6"_qs);
    // The controller is busy as soon as the sixth key is handled, with no press of the button.
    // This is also what makes the click below harmless.
    EXPECT_TRUE(screen->controller()->isLoading());
    click(shown->loginButton()); // ignored while the check runs
    ASSERT_TRUE(waitUntil([&] { return !screen->controller()->isLoading(); }));
    // One request for both triggers, the last digit and the button.
    EXPECT_EQ(backend.countOf("POST", u"/verify_login_otp"_qs), 1);
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"otp"_qs).toString(), u"123456"_qs);
    EXPECT_EQ(toasts(), QStringList{u"Error: Invalid OTP"_qs});
}

TEST_F(OtpLoginScreenTest, EachVisitHasItsOwnControllerAndCountdown)
{
    OtpLoginScreen *first = open(u"email"_qs, u"sam@example.com"_qs);
    // A QPointer, because the screen is deleted below while its controller is still looked at
    // afterwards.
    QPointer<LoginOtpController> firstController = first->controller();
    // A value different from the starting one, so that a count carried over to the second visit
    // would show as 30 instead of 120.
    firstController->resendCountdown.set(30);
    delete first; // leaving the screen
    EXPECT_FALSE(platform::Locator::instance().isRegistered<LoginOtpController>());
    // Deleting the screen removes its controller from the locator, but the object is still there
    // at this point. Its timer has to be stopped already, or it would count on for a screen that
    // is gone.
    ASSERT_TRUE(firstController);
    EXPECT_FALSE(firstController->isTimerRunning());

    // The second visit uses another contact and the small layout, so the checks that follow also
    // cover the parts where that layout differs from the desktop one.
    OtpLoginScreen *second = open(u"email"_qs, u"other@example.com"_qs, 900);
    EXPECT_NE(second->controller(), firstController.data());
    EXPECT_EQ(second->controller()->resendCountdown(), 120);
    auto *small = qobject_cast<OtpLoginMobileForm *>(form(second));
    ASSERT_TRUE(small);
    EXPECT_EQ(small->separatorLabel()->text(), u"or"_qs);
    // "other" keeps its first letter and gets one x for each of the remaining four.
    EXPECT_EQ(small->maskedContactLabel()->text(), u"oxxxx@example.com"_qs);
    shoot(window.get(), u"otp_small"_qs);

    // The transparent top bar of the small sign-in steps: its arrow goes back
    // one route.
    router->offAllNamed(u"/login"_qs);
    // Gives the router a route to leave. The page in the window was put there by the test and not
    // opened by the router, so the stack has to be built by hand for the arrow to have an effect.
    router->toNamed(u"/forgot-password"_qs);
    auto *page = small->findChild<auth_step::SmallAuthPage *>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(test_support::findIcon(page->backButton(), u"back"_qs));
    page->backButton()->click();
    EXPECT_EQ(router->stackNames(), QStringList{u"/login"_qs});
}

// ---- onboarding ---------------------------------------------------------------

TEST_F(LoginScreensTest, DesktopOnboardingSlides)
{
    // Makes onboarding the only route, so that ending on "/login" alone shows that it was replaced
    // and the user can't go back to it.
    router->offAllNamed(u"/onboarding"_qs);
    auto *screen = show(new OnboardingScreen);
    auto *form = qobject_cast<OnboardingDesktopScreen *>(screen->currentForm());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->slideView()->title(), u"Keep Your Contacts Clean & Connected"_qs);
    EXPECT_TRUE(test_support::findIcon(form, u"rivevad_CRM_Logo_Dark"_qs));
    EXPECT_TRUE(test_support::findIcon(form->slideView(), u"onb_one"_qs));
    EXPECT_TRUE(form->skipLink()->isVisible());
    EXPECT_EQ(form->mainButton()->label(), u"Next"_qs);
    shoot(window.get(), u"onboarding_desktop"_qs);

    // The button has two roles: on the first slides it goes on by one, on the last it leaves for
    // the login.
    click(form->mainButton());
    EXPECT_EQ(form->currentSlide(), 1);
    EXPECT_EQ(form->slideView()->title(), u"Goodbye Clutter,\n Hello Clarity"_qs);
    EXPECT_TRUE(form->skipLink()->isVisible());
    EXPECT_TRUE(test_support::findIcon(form->slideView(), u"onb_two"_qs));

    PageIndicators *bars = form->indicators();
    // A click on a bar jumps straight to its slide; here from 1 to 2 without the button.
    click(bars, bars->barRect(2).center());
    EXPECT_EQ(form->currentSlide(), 2);
    EXPECT_EQ(form->mainButton()->label(), u"Get Started"_qs);
    // The last slide offers nothing more to skip, so the link goes and the button's label changes
    // together with it.
    EXPECT_FALSE(form->skipLink()->isVisible());
    EXPECT_TRUE(test_support::findIcon(form->slideView(), u"onb_three"_qs));
    shoot(window.get(), u"onboarding_desktop_last"_qs);

    click(form->mainButton());
    EXPECT_EQ(router->stackNames(), QStringList{u"/login"_qs});
}

// The default window, the size it opens at on a 94 dpi screen, and the
// smallest window the card is made to fit.
TEST_F(LoginScreensTest, TheOnboardingCardFitsWithoutScrolling)
{
    router->offAllNamed(u"/onboarding"_qs);
    auto *screen = show(new OnboardingScreen, 1280, 720);
    auto *form = qobject_cast<OnboardingDesktopScreen *>(screen->currentForm());
    ASSERT_TRUE(form);
    // Found by object name, because the scroll area belongs to the frame around the card and the
    // form's own accessors used here don't give it.
    auto *scroll = form->findChild<QScrollArea *>(u"authPaneScroll"_qs);
    ASSERT_TRUE(scroll);
    // Turns a widget's rectangle into window coordinates. geometry() would be relative to the
    // parent and could not be compared with the window's rectangle.
    const auto inWindow = [&](const QWidget *widget) {
        return QRect(widget->mapTo(window.get(), QPoint(0, 0)), widget->size());
    };
    for (const QSize size : {QSize(1280, 720), QSize(1254, 705), QSize(1200, 700)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        window->resize(size);
        QCoreApplication::processEvents();
        // Every slide is tried, since their titles and pictures differ and the tallest one decides
        // whether the card fits.
        for (int slide = 0; slide < 3; ++slide) {
            SCOPED_TRACE(slide);
            form->showSlide(slide);
            // Positions are read only once the slide change has come to rest; during the animation
            // they would be values from somewhere on the way.
            ASSERT_TRUE(settleAnimations());
            EXPECT_FALSE(scroll->verticalScrollBar()->isVisible()) << "the card fits without scrolling";
            EXPECT_TRUE(window->rect().contains(inWindow(form->mainButton())));
            // The last slide hides the link, so it is looked at on the first two alone.
            if (slide < 2) {
                ASSERT_TRUE(form->skipLink()->isVisible());
                EXPECT_TRUE(window->rect().contains(inWindow(form->skipLink())))
                    << "Skip ends at " << inWindow(form->skipLink()).bottom();
            }
        }
        // Back to the first slide, so that the pictures of the different sizes show the same
        // content and can be compared.
        form->showSlide(0);
        ASSERT_TRUE(settleAnimations());
        shoot(window.get(), QStringLiteral("onboarding_desktop_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(LoginScreensTest, OnboardingSkipAndTheSmallForm)
{
    router->offAllNamed(u"/onboarding"_qs);
    auto *screen = show(new OnboardingScreen, 900);
    auto *small = qobject_cast<OnboardingMobileScreen *>(screen->currentForm());
    ASSERT_TRUE(small);
    shoot(window.get(), u"onboarding_small"_qs);
    click(small->mainButton());
    // The slide number changes with the click, while the pager gets there by an animation. That is
    // why its index is read only after the animations have settled.
    EXPECT_EQ(small->currentSlide(), 1);
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(small->pager()->currentIndex(), 1) << "Next slides the pager";

    // A sideways drag on a slide swipes to the next one, and back.
    QWidget *slide = small->pager()->currentView();
    // Plays a drag with the left button as single events, from one x to the other at almost the
    // same height. The ASSERT inside only leaves this lambda, not the test.
    const auto drag = [&](int from, int to) {
        const auto send = [slide](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            // Sends the event straight to the slide, with the position both local and global.
            // `button` is the one that changed, so a move has none; `held` are those down after
            // the event, so a release has none left.
            QMouseEvent event(type, QPointF(at), QPointF(slide->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(slide, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(from, 100), Qt::LeftButton, Qt::LeftButton);
        // Five moves in equal parts, so the pager sees a drag and not a jump: from 700 to 200 they
        // land on 600, 500, 400, 300 and 200.
        for (int step = 1; step <= 5; ++step)
            send(QEvent::MouseMove, QPoint(from + (to - from) * step / 5, 102), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, QPoint(to, 102), Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(settleAnimations());
        // The pager now shows another slide, and the next drag has to be sent to that one.
        slide = small->pager()->currentView();
    };
    // Dragging to the left brings the next slide, dragging to the right the one before. The
    // button's label has to follow a swipe as it follows a click.
    drag(700, 200);
    EXPECT_EQ(small->currentSlide(), 2);
    EXPECT_EQ(small->mainButton()->title(), u"Get Started"_qs);
    drag(200, 700);
    EXPECT_EQ(small->currentSlide(), 1);
    EXPECT_EQ(small->mainButton()->title(), u"Next"_qs);
    // The label is read at once, without waiting for animations: the form's own state must not
    // depend on the pager's movement.
    small->goToSlide(2, false);
    EXPECT_EQ(small->mainButton()->title(), u"Get Started"_qs);

    // Crossing the width limit swaps the form, so the desktop one is fetched anew and `small` is
    // not used from here on.
    window->resize(1280, 800);
    QCoreApplication::processEvents();
    auto *desktop = qobject_cast<OnboardingDesktopScreen *>(screen->currentForm());
    ASSERT_TRUE(desktop);
    // Skip leads to the same end as the last slide's button: "/login" alone on the stack.
    click(desktop->skipLink());
    EXPECT_EQ(router->stackNames(), QStringList{u"/login"_qs});
}
