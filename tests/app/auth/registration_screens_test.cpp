// The sign-up and password-reset screens offscreen: which form a width
// gives, what the fields say, what the buttons send, and the code cells.
#include "tests/app/auth/registration_fixture.h"

#include "app/auth/code_input/code_cell_input.h"
#include "app/auth/code_input/code_entry_form.h"
#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/password_reset/forgot_password_controller.h"
#include "app/auth/password_reset/forgot_password_screen.h"
#include "app/auth/password_reset/new_password_controller.h"
#include "app/auth/password_reset/new_password_screen.h"
#include "app/auth/password_reset/otp_forgot_password_screen.h"
#include "app/auth/password_reset/otp_verification_controller.h"
#include "app/auth/password_reset/password_form.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/auth/registration/create_password_screen.h"
#include "app/auth/registration/image_source_sheet.h"
#include "app/auth/registration/otp_registration_screen.h"
#include "app/auth/registration/profile_steps.h"
#include "app/auth/registration/registration_controller.h"
#include "app/auth/registration/registration_screen.h"
#include "app/auth/registration/register_registration.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/core/static_data.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "tests/support/keeps_place.h"
#include "tests/support/shown_icons.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/screen_shots.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>

using loopback::Answer;
using namespace std::chrono_literals;

namespace {

// Stands in for the platform's image picker. It records which source was asked for and answers
// with no file, so a test can check the request without opening a real dialog and without a
// picture being set.
class RegistrationScreensFakeImagePicker final : public platform::ImagePickingPlugin
{
public:
    QList<platform::ImageSource> asked;
    QCoro::Task<std::optional<QString>> pickImage(platform::ImageSource source) override
    {
        asked.append(source);
        co_return std::nullopt;
    }
};

// Types into a desktop field key by key, so the field's own filter sees each character. The text
// is added at the cursor and replaces nothing: "ann@acme" followed by ".com" gives the whole
// address. Clear the field first where a fresh entry is wanted.
void type(AuthTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

// The same for the small forms' field, whose input widget comes from editor(). The overload is
// chosen by the pointer type, which is why the tests cast a field before typing into it.
void type(AppTextField *field, const QString &text)
{
    QTest::keyClicks(field->editor(), text);
}

// Clicks the middle of the widget, so a link or a button reacts as it would to a real press and
// release.
void registrationScreensClick(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The forms hand out their fields as plain widgets, because the desktop and the small form use
// different field classes. A wrong class is recorded as a failure and yields null; the test itself
// runs on.
template <class T>
T *as(QWidget *widget)
{
    T *typed = qobject_cast<T *>(widget);
    EXPECT_NE(typed, nullptr);
    return typed;
}

} // namespace

// Drives the screens with synthetic keys and clicks, then checks three places: the wizard
// controller's values, the router's stack, and the requests the loopback backend has recorded. The
// screens are built by hand, so the current route is whatever the test set and does not follow
// from the page on show.
class RegistrationScreensTest : public RegistrationTest
{
protected:
    void SetUp() override
    {
        RegistrationTest::SetUp();
        // The fixture keeps its own pointer to the fake, so a test can read `asked` after the
        // screen has used it.
        registry.registerPlugin<platform::ImagePickingPlugin>(picker);
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        // This puts "/registration" on top of "/login". Tests that go back, or compare the whole
        // stack, count on these two entries.
        router->toNamed(QStringLiteral("/registration"));
        platform::Locator::instance().put(std::make_unique<RegistrationController>(), platform::Lifetime::Permanent);
    }

    // Looks the controller up on each call, so it gives the one the locator holds at that moment.
    // The route test empties the locator and has to use tryFind there.
    RegistrationController &wizard() { return platform::Locator::instance().find<RegistrationController>(); }

    // Shows `page` in the main window at `width`, the way a route shows it.
    template <class Page>
    Page *show(Page *page, int width)
    {
        // The window becomes the parent, so a page left behind would go with it. The tests delete
        // their page themselves, which also lets them check what its removal does.
        page->setParent(window.get());
        page->setGeometry(0, 0, width, 800);
        // The window is kept at least 400 wide, while the page takes the exact width asked for.
        // The page's width is what decides between the desktop and the small form.
        window->resize(std::max(width, 400), 800);
        window->show();
        page->show();
        // Lets the pending resize and layout events run before the caller looks at the page.
        QCoreApplication::processEvents();
        return page;
    }

    // A country controller that asks the loopback backend, which knows no
    // answer: the default country is India.
    void putCountries()
    {
        // The lookup is pointed at the loopback server so that a country request stays on this
        // machine.
        CountryController::Options options;
        options.lookupUrl = QUrl(backend.url("/geo"));
        platform::Locator::instance().put(std::make_unique<CountryController>(options));
    }

    std::shared_ptr<RegistrationScreensFakeImagePicker> picker = std::make_shared<RegistrationScreensFakeImagePicker>();
};

// ---- the code cells --------------------------------------------------------

TEST_F(RegistrationScreensTest, CodeCellsTakeDigitsOnlyUpToSix)
{
    CodeCellInput cells;
    cells.resize(cells.sizeHint());
    QSignalSpy changed(&cells, &CodeCellInput::textChanged);
    QSignalSpy completed(&cells, &CodeCellInput::completed);
    show(&cells, 400);
    cells.setFocus();

    // Six keys hold three digits. The letters and the space are dropped without a signal, which is
    // why textChanged counts 3 and not 6.
    QTest::keyClicks(&cells, QStringLiteral("1a2 b3"));
    EXPECT_EQ(cells.text(), "123");
    EXPECT_EQ(changed.count(), 3);

    // The clipboard holds eight digits, 98765432, but only three cells are free. The paste takes
    // 987, drops the rest and fills the last cell, so completed fires once with the whole code.
    QGuiApplication::clipboard()->setText(QStringLiteral("98-76 54 32"));
    QTest::keySequence(&cells, QKeySequence::Paste);
    EXPECT_EQ(cells.text(), "123987");
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.first().first().toString(), "123987");

    QTest::keyClick(&cells, Qt::Key_5); // no room left
    EXPECT_EQ(cells.text(), "123987");
    QTest::keyClick(&cells, Qt::Key_Backspace);
    EXPECT_EQ(cells.text(), "12398");
    // Text set by code passes through the same filter: the letters go and the first six of ten
    // digits replace what was there. Filling the cells this way fires completed as well, hence the
    // second count. The refused seventh key before it added none.
    cells.setText(QStringLiteral("code: 4455667788"));
    EXPECT_EQ(cells.text(), "445566");
    EXPECT_EQ(completed.count(), 2);
    // The cells live on the stack, but show() made the window their parent. They are detached so
    // that the window holds no child it does not own.
    cells.setParent(nullptr);
}

// ---- the code screens ------------------------------------------------------

TEST_F(RegistrationScreensTest, RegistrationCodeScreenVerifiesOnTheSixthDigit)
{
    router->toNamed(QStringLiteral("/otp-registration"));
    // The address is shown as rich text, so its angle brackets must arrive escaped. Unescaped, the
    // <b> would be read as a tag and vanish from the line.
    wizard().emailController.set(QStringLiteral("ann<b>@acme.com"));
    // The delay holds the request open long enough to check the busy state and to click while it
    // lasts.
    backend.answer("POST", "/otp_verify/", Answer::json(message("Email verified")).withDelay(200ms));
    // 901 is the first width that gives the desktop form; 900 still gives the small one.
    auto *screen = show(new OtpRegistrationScreen, 901);
    CodeEntryForm *form = screen->form();
    ASSERT_TRUE(form->isDesktop());
    EXPECT_TRUE(form->addressText()->text().contains("ann&lt;b&gt;@acme.com"));

    registrationScreensClick(form->verifyButton());
    EXPECT_EQ(toasts(), QStringList{"Notice: Please Enter OTP"});

    form->codeInput()->setFocus();
    // Five digits must send nothing. The sixth completes the cells, and that alone sends the code,
    // without a press on the button.
    QTest::keyClicks(form->codeInput(), QStringLiteral("12345"));
    EXPECT_EQ(backend.countOf("POST", "/otp_verify/"), 0);
    QTest::keyClick(form->codeInput(), Qt::Key_6);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", "/otp_verify/") == 1; }));
    EXPECT_TRUE(wizard().isLoading());
    EXPECT_FALSE(form->resendLink()->isEnabled());
    EXPECT_EQ(form->resendLink()->textColor(), QColor(0x67, 0x74, 0x89));
    registrationScreensClick(form->verifyButton()); // busy: nothing
    registrationScreensClick(form->resendLink());
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == "/create-password"; }));
    // Counted after the route has changed, when the busy clicks have had their chance: the second
    // press on Verify sent no further check, and the resend link asked for no new code.
    EXPECT_EQ(backend.countOf("POST", "/otp_verify/"), 1);
    EXPECT_EQ(backend.countOf("POST", "/verify_email/"), 0);
    EXPECT_EQ(backend.lastRequest().jsonObject().value("otp"), "123456");
    delete screen;
}

// Covers both cases of who owns the controller. With none in the locator the screen registers its
// own and removes it when deleted. With one already there the screen uses that one and leaves it
// in place.
TEST_F(RegistrationScreensTest, ResetCodeScreenKeepsItsOwnControllerWithoutABinding)
{
    auto *screen = show(new OtpForgotPasswordScreen(QVariantMap{}), 900);
    CodeEntryForm *form = screen->form();
    EXPECT_FALSE(form->isDesktop());
    // The arguments carry no "email" here, so the span for the address is empty and the text
    // around it stays.
    EXPECT_TRUE(form->addressText()->text().contains("code to<br> <span style=\"font-weight:500\"></span><br>"));
    ASSERT_TRUE(platform::Locator::instance().isRegistered<OtpVerificationController>());

    // Four digits reach the controller although the code is not complete. The press on the button
    // is then answered with an error toast.
    form->codeInput()->setText(QStringLiteral("4321"));
    EXPECT_EQ(screen->controller()->otpController(), "4321");
    registrationScreensClick(form->verifyButton());
    EXPECT_EQ(toasts(), QStringList{"Error: Please Enter OTP"});

    delete screen;
    EXPECT_FALSE(platform::Locator::instance().isRegistered<OtpVerificationController>());

    // A controller the route registered stays when the screen goes.
    platform::Locator::instance().put(std::make_unique<OtpVerificationController>(QStringLiteral("ann@acme.com")));
    // The address in the arguments differs from the registered controller's on purpose: the
    // controller's wins, which shows that the screen made no second one.
    screen = show(new OtpForgotPasswordScreen(QVariantMap{{"email", "other@acme.com"}}), 901);
    EXPECT_EQ(screen->controller()->email, "ann@acme.com");
    delete screen;
    EXPECT_TRUE(platform::Locator::instance().isRegistered<OtpVerificationController>());
}

// ---- the first step --------------------------------------------------------

TEST_F(RegistrationScreensTest, RegistrationFormFollowsTheWidth)
{
    putCountries();
    auto *screen = show(new RegistrationScreen, 900);
    EXPECT_FALSE(screen->form()->isDesktop());
    // One pixel more than 900 switches the form. form() is read again after the events have run,
    // so the check looks at the form now in use and not at one remembered from before.
    screen->resize(901, 800);
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->form()->isDesktop());
    EXPECT_NE(screen->form()->findChild<DesktopRegistrationLayout *>(), nullptr);
    delete screen;
}

TEST_F(RegistrationScreensTest, DesktopRegistrationChecksItsFieldsBeforeAsking)
{
    // The delayed answer keeps the first request open while Continue is pressed a second time.
    backend.answer("POST", "/verify_email/",
                   Answer::json(QJsonObject{{"message", "Code sent"}, {"token", "t"}}).withDelay(200ms));
    auto *screen = show(new RegistrationScreen, 1280);
    RegistrationForm *form = screen->form();
    auto *email = as<AuthTextField>(form->emailField());
    auto *phone = as<AuthTextField>(form->phoneField());
    EXPECT_EQ(form->dialCodeBox()->codeText(), "+91"); // nothing known yet

    // An address without a top-level domain, and a phone typed as eleven characters of which two
    // are letters. The field keeps nine digits, too few for the check, so both fields fail on the
    // same press.
    type(email, QStringLiteral("ann@acme"));
    type(phone, QStringLiteral("12ab3456789"));
    EXPECT_EQ(phone->text(), "123456789"); // digits only
    registrationScreensClick(form->continueButton());
    EXPECT_EQ(email->shownError(), "Please enter a valid email");
    EXPECT_EQ(phone->shownError(), "Please enter a valid phone number");
    EXPECT_EQ(backend.countOf("POST", "/verify_email/"), 0);

    type(email, QStringLiteral(".com"));
    type(phone, QStringLiteral("012"));
    EXPECT_FALSE(phone->hasError()); // twelve digits pass on the desktop
    registrationScreensClick(form->continueButton());
    registrationScreensClick(form->continueButton()); // busy: ignored
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == "/otp-registration"; }));
    EXPECT_EQ(backend.countOf("POST", "/verify_email/"), 1);
    // Without a dial code the phone stays behind.
    EXPECT_EQ(backend.lastRequest().body, R"({"email":"ann@acme.com"})");
    delete screen;
}

// Both forms keep the address being typed, and the form where it is read at
// its foot, as the country is detected, as Continue's checks refuse the
// phone and as the server refuses the address.
TEST_F(RegistrationScreensTest, TheFormsKeepTheTypingAcrossADetectionAndARefusal)
{
    putCountries();
    backend.answer("POST", "/verify_email/", Answer::detail(400, QStringLiteral("Email already registered")));
    for (const int width : {1280, 420}) {
        SCOPED_TRACE(width);
        auto *screen = show(new RegistrationScreen, width);
        // show() makes everything 800 high. The screen and the window are both cut to 420 here, so
        // the form is read in a low view.
        screen->resize(width, 420);
        window->resize(std::max(width, 400), 420);
        QCoreApplication::processEvents();
        RegistrationForm *form = screen->form();
        auto *desktopEmail = qobject_cast<AuthTextField *>(form->emailField());
        // The place check needs the widget that takes the keys, not the field around it, and the
        // two forms reach it differently.
        QWidget *email = desktopEmail ? static_cast<QWidget *>(desktopEmail->lineEdit())
                                      : as<AppTextField>(form->emailField())->editor();
        // Sets the phone in one step for either form, while the address remains the field being
        // typed in.
        const auto setPhone = [&](const QString &digits) {
            if (auto *desktop = qobject_cast<AuthTextField *>(form->phoneField()))
                desktop->setText(digits);
            else
                as<AppTextField>(form->phoneField())->setText(digits);
        };
        // The wizard outlives each screen, so a country found at the first width would still be
        // set at the second. "+49" would then stand there before the detection had happened.
        wizard().selectedCountryName.set(std::nullopt);
        wizard().selectedDialCode.set(std::nullopt);
        // Each case sets a phone, runs `reload` while the address is being typed, and may wait for
        // `landed`. The phone selects the path: ten digits pass the form's check and reach the
        // server, three are refused by the form itself. That last case has no answer to wait for,
        // so its `landed` is empty.
        const struct {
            const char *name;
            QString phone;
            std::function<void()> reload;
            std::function<bool()> landed;
        } cases[] = {
            {"a detection", QString(),
             [&] {
                 wizard().selectedCountryName.set(QStringLiteral("Germany"));
                 wizard().selectedDialCode.set(QStringLiteral("49"));
             },
             [&] { return form->dialCodeBox()->codeText() == "+49"; }},
            {"the server's refusal", QStringLiteral("9876543210"),
             [&] {
                 // ASSERT_TRUE leaves only this lambda when it fails; the case goes on to its
                 // `landed` check.
                 form->submit();
                 ASSERT_TRUE(waitUntil([&] { return !wizard().isLoading(); }));
             },
             [&] { return !toasts().filter(QStringLiteral("Email already registered")).isEmpty(); }},
            {"the phone's check", QStringLiteral("123"), [&] { form->submit(); }, {}},
        };
        QString typed = QStringLiteral("ann@acme.com");
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            setPhone(c.phone);
            EXPECT_TRUE(keepsPlace({.page = form, .field = email, .typed = typed, .reload = c.reload, .at = 1,
                                    .landed = c.landed}));
            typed = QStringLiteral(".in");
        }
        delete screen;
    }
}

TEST_F(RegistrationScreensTest, DesktopDialCodeFollowsTheChosenCountry)
{
    auto *screen = show(new RegistrationScreen, 1280);
    DialCodeBox *box = screen->form()->dialCodeBox();
    // Only the name is set, and the box finds 49 from it.
    wizard().selectedCountryName.set(QStringLiteral("Germany"));
    EXPECT_EQ(box->codeText(), "+49");
    // A dial code chosen outright comes before the one that belongs to the country's name: Germany
    // is still selected, yet the box shows +44.
    wizard().selectedDialCode.set(QStringLiteral("44"));
    EXPECT_EQ(box->codeText(), "+44");
    delete screen;
}

TEST_F(RegistrationScreensTest, SmallRegistrationPhoneIsOptionalButExact)
{
    putCountries();
    auto *screen = show(new RegistrationScreen, 420);
    RegistrationForm *form = screen->form();
    ASSERT_FALSE(form->isDesktop());
    auto *phone = as<AppTextField>(form->phoneField());
    // Nine and twelve digits are refused, ten pass, and an empty field passes because the phone
    // may be left out. The desktop form differs: it accepts twelve digits.
    for (const auto &[digits, error] : QList<std::pair<QString, QString>>{{"123456789", "Enter a valid phone number"},
                                                                          {"123456789012", "Enter a valid phone number"},
                                                                          {"1234567890", ""},
                                                                          {"", ""}}) {
        phone->setText(digits);
        // The rule gives no value when the number is fine, which the comparison turns into an
        // empty text.
        EXPECT_EQ(smallRegistrationPhoneRule(digits).value_or(QString()), error) << digits.toStdString();
    }
    // The last case left the field empty, so it now holds just 123. The message appears while
    // typing, without a press on Continue.
    type(phone, QStringLiteral("123"));
    EXPECT_EQ(phone->shownError(), "Enter a valid phone number");
    delete screen;
}

TEST_F(RegistrationScreensTest, RegistrationLinks)
{
    auto *screen = show(new RegistrationScreen, 1280);
    // The link sits inside a line of text, so its signal is sent directly instead of aiming a
    // click at the words. The link's name becomes the title of the web page.
    emit screen->form()->legalLine()->linkActivated(QStringLiteral("Terms of Use"));
    EXPECT_EQ(router->currentRoute(), "/web-view");
    EXPECT_EQ(router->parameters().value("title"), "Terms of Use");
    EXPECT_EQ(router->parameters().value("url"), "https://www.rivevad.com/en/privacy-policy");
    // Returns to the registration route, so the next check starts from the stack SetUp made.
    router->back();

    registrationScreensClick(screen->form()->logInLink());
    // The log-in link leaves "/login" alone on the stack. Had it opened a new route on top,
    // "/registration" would still be listed.
    EXPECT_EQ(router->stackNames(), QStringList{"/login"});
    delete screen;
}

// ---- the password steps ----------------------------------------------------

TEST_F(RegistrationScreensTest, CreatePasswordChecksBothFields)
{
    router->toNamed(QStringLiteral("/create-password"));
    auto *screen = show(new CreatePasswordScreen, 1280);
    PasswordForm *form = screen->form();
    auto *password = as<AuthTextField>(form->passwordField());
    auto *confirmation = as<AuthTextField>(form->confirmationField());
    EXPECT_TRUE(qobject_cast<AuthIconBadge *>(test_support::findIcon(form, QStringLiteral("shield"))));
    // The eye is struck through while the text is hidden, open while it shows.
    EXPECT_EQ(app_icon::iconNameOf(password->suffixButton()), QStringLiteral("eye_off_line"));
    registrationScreensClick(password->suffixButton());
    EXPECT_EQ(app_icon::iconNameOf(password->suffixButton()), QStringLiteral("eye_line"));
    // The second click hides the text again, which the check of the hidden state further down
    // relies on.
    registrationScreensClick(password->suffixButton());

    // Both fields are empty, and each shows its own message after one press: the check does not
    // stop at the first failure.
    registrationScreensClick(form->mainButton());
    EXPECT_EQ(password->shownError(), "Please enter your password");
    EXPECT_EQ(confirmation->shownError(), "Please Enter Confirm Password");

    // The two entries differ in their last character only, so a comparison of anything less than
    // the whole text would let them through.
    type(password, QStringLiteral("Abcdefg1!"));
    type(confirmation, QStringLiteral("Abcdefg1?"));
    registrationScreensClick(form->mainButton());
    EXPECT_EQ(confirmation->shownError(), "Passwords Do Not Match");
    EXPECT_EQ(router->currentRoute(), "/create-password");

    // The eye shows its own field only.
    EXPECT_TRUE(password->isTextHidden());
    registrationScreensClick(password->suffixButton());
    EXPECT_FALSE(password->isTextHidden());
    EXPECT_TRUE(confirmation->isTextHidden());

    // Removes the "?" so that the "!" completes the matching password.
    QTest::keyClick(confirmation->lineEdit(), Qt::Key_Backspace);
    type(confirmation, QStringLiteral("!"));
    registrationScreensClick(form->mainButton());
    EXPECT_EQ(router->currentRoute(), "/create-fl-name");
    EXPECT_EQ(wizard().passwordController(), "Abcdefg1!");
    // This step just stores the password in the wizard and moves on. The server first hears of it
    // when the company step signs the user up.
    EXPECT_TRUE(backend.requests().isEmpty());
    delete screen;
}

TEST_F(RegistrationScreensTest, NewPasswordScreenSendsOnlyValidPasswords)
{
    router->toNamed(QStringLiteral("/new-password"));
    // Registered before the screen is built, as the route would do, so the screen finds a
    // controller that already has the address and the code.
    platform::Locator::instance().put(
        std::make_unique<NewPasswordController>(QStringLiteral("ann@acme.com"), QStringLiteral("123456")));
    auto *screen = show(new NewPasswordScreen, 420);
    PasswordForm *form = screen->form();
    auto *password = as<AppTextField>(form->passwordField());
    auto *confirmation = as<AppTextField>(form->confirmationField());

    // Four characters are one short of the minimum of five, and the message shows while typing.
    // The "e" added next makes the password valid.
    type(password, QStringLiteral("abcd"));
    EXPECT_EQ(password->shownError(), "Password must be at least 5 characters");
    type(password, QStringLiteral("e"));
    // The same letters in capitals: the comparison minds the case.
    type(confirmation, QStringLiteral("ABCDE"));
    registrationScreensClick(form->mainButton());
    EXPECT_EQ(confirmation->shownError(), "Passwords Do Not Match");
    EXPECT_EQ(backend.countOf("POST", "/reset_old_password/"), 0);

    // Typing adds to the field, so the wrong entry has to be cleared first.
    confirmation->setText(QString());
    type(confirmation, QStringLiteral("abcde"));
    registrationScreensClick(form->mainButton());
    // Valid, the step says it cannot be done here: nothing is sent.
    QCoreApplication::processEvents();
    EXPECT_EQ(router->currentRoute(), "/new-password");
    EXPECT_EQ(backend.countOf("POST", "/reset_old_password/"), 0);
    delete screen;
}

TEST_F(RegistrationScreensTest, BackToLoginGoesBackOneRoute)
{
    router->toNamed(QStringLiteral("/forgot-password"));
    router->toNamed(QStringLiteral("/new-password"));
    auto *screen = show(new NewPasswordScreen, 1280);
    // Finds the button by its class, so its text is checked before it is clicked.
    auto *back = screen->form()->findChild<CustomTextButton *>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->text(), "Back to Login");
    registrationScreensClick(back);
    // Despite its label the button takes one route off the stack: "/new-password" goes and
    // "/forgot-password" is on top, with "/login" two entries below.
    EXPECT_EQ(router->stackNames(), (QStringList{"/login", "/registration", "/forgot-password"}));
    delete screen;
}

// ---- forgot password -------------------------------------------------------

TEST_F(RegistrationScreensTest, ForgotPasswordSendsOnceAndOnlyAValidAddress)
{
    router->toNamed(QStringLiteral("/forgot-password"));
    // A refusal is used as the answer so that the form stays open and its state afterwards can be
    // checked. The delay leaves time for the second press.
    backend.answer("POST", "/forgot_password/", Answer::detail(404, "No account with this email").withDelay(200ms));
    auto *screen = show(new ForgotPasswordScreen, 1280);
    ForgotPasswordForm *form = screen->form();
    auto *email = as<AuthTextField>(form->emailField());
    auto *button = as<AuthButton>(form->sendButton());
    EXPECT_TRUE(qobject_cast<AuthIconBadge *>(test_support::findIcon(form, QStringLiteral("lock"))));

    registrationScreensClick(button);
    EXPECT_EQ(email->shownError(), "Please enter your email");
    EXPECT_EQ(backend.countOf("POST", "/forgot_password/"), 0);

    type(email, QStringLiteral("ann@acme.com"));
    registrationScreensClick(button);
    // The button is busy as soon as the click returns, before any answer. That is what makes the
    // second press harmless, as the count of 1 shows.
    EXPECT_TRUE(button->isLoading());
    registrationScreensClick(button);
    ASSERT_TRUE(waitUntil([&] { return !button->isLoading(); }));
    EXPECT_EQ(backend.countOf("POST", "/forgot_password/"), 1);
    EXPECT_EQ(toasts(), QStringList{"Error: No account with this email"});
    // After a refusal the address is still there to be corrected.
    EXPECT_EQ(email->text(), "ann@acme.com");

    // "/forgot-password" was opened on top of "/registration", so going back one route lands there
    // and not on "/login".
    registrationScreensClick(form->backToLogin());
    EXPECT_EQ(router->currentRoute(), "/registration");
    delete screen;
}

// ---- the profile steps -----------------------------------------------------

TEST_F(RegistrationScreensTest, NameStepNeedsBothNames)
{
    router->toNamed(QStringLiteral("/create-fl-name"));
    auto *screen = show(new CreateFLNameScreen, 1280);
    CreateFLNameForm *form = screen->form();
    EXPECT_TRUE(qobject_cast<AuthIconBadge *>(test_support::findIcon(form, QStringLiteral("avatar"))));
    type(as<AuthTextField>(form->firstNameField()), QStringLiteral("Ann"));
    EXPECT_FALSE(as<AuthTextField>(form->firstNameField())->hasError()); // checked on "Next" only
    registrationScreensClick(form->nextButton());
    EXPECT_EQ(as<AuthTextField>(form->lastNameField())->shownError(), "Please enter your last name");
    EXPECT_EQ(router->currentRoute(), "/create-fl-name");

    // A space counts as an entry here, so the step moves on.
    type(as<AuthTextField>(form->lastNameField()), QStringLiteral(" "));
    registrationScreensClick(form->nextButton());
    EXPECT_EQ(router->currentRoute(), "/create-industry");
    delete screen;
}

// Both name forms keep the first name being typed, and the form where it is
// read at its foot, as "Next" refuses the missing last name.
TEST_F(RegistrationScreensTest, TheNameStepKeepsTheTypingAcrossItsCheck)
{
    router->toNamed(QStringLiteral("/create-fl-name"));
    for (const int width : {1280, 400}) {
        SCOPED_TRACE(width);
        // The missing last name is what makes "Next" refuse. It is cleared for each width because
        // the wizard is shared by both screens.
        wizard().lastNameController.set(QString());
        auto *screen = show(new CreateFLNameScreen, width);
        screen->resize(width, 360);
        QCoreApplication::processEvents();
        CreateFLNameForm *form = screen->form();
        // No `landed` is given: the check happens inside submit() and there is no answer to wait
        // for.
        EXPECT_TRUE(keepsPlace({.page = form, .field = form->firstNameField(), .typed = QStringLiteral("Ann"),
                                .reload = [&] { form->submit(); }, .at = 1}));
        // Still on the same route, so "Next" did refuse. Had the step moved on, keeping the place
        // would prove nothing about the check.
        EXPECT_EQ(router->currentRoute(), "/create-fl-name");
        delete screen;
    }
}

// The chips of the industry and role steps keep the place read as the
// search is cleared and every choice comes back.
TEST_F(RegistrationScreensTest, TheChoiceStepsKeepTheirPlaceAsTheSearchChanges)
{
    // Pairs each screen with the wizard's filter for its list, so one loop body serves both steps.
    // The filter is called directly, without typing into the search field.
    const struct {
        const char *name;
        std::function<QWidget *()> make;
        std::function<void(const QString &)> filter;
    } steps[] = {
        {"industry", [] { return new CreateIndustryScreen; }, [&](const QString &q) { wizard().filterIndustries(q); }},
        {"role", [] { return new CreateRoleScreen; }, [&](const QString &q) { wizard().filterRoles(q); }},
    };
    for (const auto &step : steps) {
        for (const int width : {1280, 400}) {
            SCOPED_TRACE(step.name + std::string(" at ") + std::to_string(width));
            QWidget *screen = show(step.make(), width);
            screen->resize(width, 560);
            // Narrows the list first, so that clearing the search has choices to bring back.
            step.filter(QStringLiteral("e"));
            QCoreApplication::processEvents();
            auto *form = screen->findChild<ChoiceStepForm *>();
            ASSERT_TRUE(form);
            const qsizetype narrowed = form->chips().size();
            EXPECT_TRUE(keepsPlace({.page = form, .reload = [&] { step.filter(QString()); }}));
            // Makes sure the list really grew. A filter that changed nothing would keep the place
            // without any effort.
            EXPECT_GT(form->chips().size(), narrowed);
            delete screen;
        }
    }
}

TEST_F(RegistrationScreensTest, SmallStepsShowTheBackArrowAndTheirRoundBadge)
{
    // The four pages are built together but shown one at a time. Each is deleted before the next
    // is shown, so the window holds one visible page during its checks.
    const std::pair<QWidget *, QString> steps[] = {{new CreateFLNameScreen, QStringLiteral("avatar")},
                                                   {new CreateIndustryScreen, QStringLiteral("industry")},
                                                   {new CreateRoleScreen, QStringLiteral("role")},
                                                   {new ForgotPasswordScreen, QStringLiteral("lock")}};
    for (const auto &[page, badge] : steps) {
        SCOPED_TRACE(badge.toStdString());
        show(page, 400);
        // The casts check the kind of widget that carries the icon, not just that the picture is
        // there: the arrow must be a button, and the badge the small forms' round one.
        EXPECT_TRUE(qobject_cast<QToolButton *>(test_support::findIcon(page, QStringLiteral("back"))));
        EXPECT_TRUE(qobject_cast<IconWithRounded *>(test_support::findIcon(page, badge)));
        delete page;
    }
}

TEST_F(RegistrationScreensTest, IndustryChipsFilterChooseAndClear)
{
    auto *screen = show(new CreateIndustryScreen, 1280);
    ChoiceStepForm *form = screen->form();
    auto *search = as<AuthTextField>(form->searchField());
    EXPECT_TRUE(qobject_cast<AuthIconBadge *>(test_support::findIcon(form, QStringLiteral("industry"))));
    EXPECT_TRUE(test_support::findIcon(search, QStringLiteral("search")));
    EXPECT_EQ(app_icon::iconNameOf(search->suffixButton()), QStringLiteral("close"));
    EXPECT_EQ(form->chips().size(), StaticData::industries().size());
    // isVisibleTo asks whether the button would show if the screen did, so the result does not
    // depend on the state of the window.
    EXPECT_FALSE(form->nextButton()->isVisibleTo(screen));

    // Typed in capitals to show that the search ignores case.
    type(search, QStringLiteral("SOFT"));
    const QList<ChoiceChip *> filtered = form->chips();
    ASSERT_FALSE(filtered.isEmpty());
    for (const ChoiceChip *chip : filtered)
        EXPECT_TRUE(chip->text().contains("soft", Qt::CaseInsensitive)) << chip->text().toStdString();

    // The text is copied before the click, so the later checks do not have to ask the chip again.
    const QString chosen = filtered.last()->text();
    registrationScreensClick(filtered.last());
    QCoreApplication::processEvents();
    EXPECT_EQ(wizard().selectedIndustry(), chosen);
    EXPECT_EQ(search->text(), chosen);
    // Choosing a chip writes its full text into the search field. Had that text been used as a new
    // search, chips that merely share "soft" with it would have dropped out.
    EXPECT_EQ(form->chips().size(), filtered.size()); // not filtered again
    EXPECT_TRUE(form->chips().last()->isChosen());
    EXPECT_TRUE(form->nextButton()->isVisibleTo(screen));

    // A second tap takes the choice back: selection and search text are emptied, all the
    // industries return and "Next" is hidden.
    registrationScreensClick(form->chips().last()); // the chosen one again
    QCoreApplication::processEvents();
    EXPECT_TRUE(wizard().selectedIndustry().isEmpty());
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(form->chips().size(), StaticData::industries().size());
    EXPECT_FALSE(form->nextButton()->isVisibleTo(screen));

    // The same state is reached another way: a chip is chosen again, and this time the cross in
    // the search field clears it.
    type(search, QStringLiteral("soft"));
    registrationScreensClick(form->chips().first());
    QCoreApplication::processEvents();
    registrationScreensClick(search->suffixButton()); // the cross
    EXPECT_TRUE(wizard().selectedIndustry().isEmpty());
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_EQ(form->chips().size(), StaticData::industries().size());
    delete screen;
}

// On a small screen the heading and the search stay while the chips scroll
// between them and the buttons; a choice marks the chips in place, so the
// list keeps where the user had scrolled it.
TEST_F(RegistrationScreensTest, SmallChoiceStepsScrollOnlyTheirChips)
{
    // The size matches the one given to the screen below, and the look stays in force until the
    // end of the test.
    AppLookScope look(*window, QSize(400, 760));
    auto *screen = show(new CreateIndustryScreen, 400);
    screen->resize(400, 760);
    ChoiceStepForm *form = screen->form();
    QScrollArea *chips = form->chipScroll();
    auto *page = screen->findChild<auth_step::SmallAuthPage *>();
    ASSERT_TRUE(chips && page);
    // Waits until the chips overflow their area. With nothing to scroll, the checks below would
    // pass without testing anything.
    ASSERT_TRUE(waitUntil([&] { return chips->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(page->scrollArea()->verticalScrollBar()->maximum(), 0) << "the page itself does not scroll";

    // Measured in the screen's coordinates, so a scroll of any area around the search field would
    // change the value.
    const int searchTop = form->searchField()->mapTo(screen, QPoint()).y();
    chips->verticalScrollBar()->setValue(chips->verticalScrollBar()->maximum());
    EXPECT_EQ(form->searchField()->mapTo(screen, QPoint()).y(), searchTop);

    // Compared by pointer afterwards: equal lists mean that the same chip widgets are still there
    // and were not built anew.
    const QList<ChoiceChip *> before = form->chips();
    const int scrolled = chips->verticalScrollBar()->value();
    // With the list scrolled to its end the last chip is in view, so this is a tap a user could
    // make.
    registrationScreensClick(before.last());
    QCoreApplication::processEvents();
    EXPECT_TRUE(before.last()->isChosen()) << "the chip tapped is the one marked";
    EXPECT_EQ(form->chips(), before);
    EXPECT_EQ(chips->verticalScrollBar()->value(), scrolled);
    delete screen;
}

TEST_F(RegistrationScreensTest, CompanyDomainRule)
{
    const QString invalid = QStringLiteral("Please enter a valid company domain (e.g. example.com)");
    // An empty text stands for "accepted", since the rule gives no value then. Blanks alone count
    // as missing, and blanks around a domain are ignored. A scheme, a name without a dot and a
    // one-letter ending are refused; hyphens and a second dot are fine.
    const QList<std::pair<QString, QString>> cases = {
        {"", "Please enter company domain"},
        {"   ", "Please enter company domain"},
        {"https://acme.com", invalid},
        {"acme.c", invalid},
        {"acme", invalid},
        {"  acme.com ", ""},
        {"my-shop.co.uk", ""},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(companyDomainRule(value).value_or(QString()), expected) << value.toStdString();
}

TEST_F(RegistrationScreensTest, CompanyStepSignsUpOnce)
{
    router->toNamed(QStringLiteral("/create-company-info"));
    backend.answer("POST", "/business/sign_up/", Answer::json(message("Registered"), 201).withDelay(200ms));
    auto *screen = show(new CreateCompanyInfoScreen, 1280);
    CreateCompanyInfoForm *form = screen->form();
    auto *domain = as<AuthTextField>(form->domainField());

    // With focus the scheme stands in front of the domain.
    // The offscreen platform gives no window the focus: the input is told.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // sendEvent delivers at once, so the event may live on the stack and the wizard's flag can be
    // read straight after.
    QCoreApplication::sendEvent(domain->lineEdit(), &focusIn);
    EXPECT_TRUE(wizard().isWebsiteFocused());
    EXPECT_TRUE(domain->lineEdit()->placeholderText().isEmpty());

    type(as<AuthTextField>(form->companyNameField()), QStringLiteral("Acme"));
    // The scheme must not be typed, because the sign-up adds it. The rule refuses the entry and
    // nothing is sent.
    type(domain, QStringLiteral("https://acme.com"));
    registrationScreensClick(form->nextButton());
    EXPECT_EQ(domain->shownError(), "Please enter a valid company domain (e.g. example.com)");
    EXPECT_EQ(backend.countOf("POST", "/business/sign_up/"), 0);

    domain->setText(QString());
    type(domain, QStringLiteral(" acme.com "));
    registrationScreensClick(form->nextButton());
    auto *next = as<AuthButton>(form->nextButton());
    EXPECT_TRUE(next->isLoading());
    // The first request is still waiting for its delayed answer, so this press must not start a
    // second sign-up.
    registrationScreensClick(next);
    ASSERT_TRUE(waitUntil([&] { return router->currentRoute() == "/success"; }));
    EXPECT_EQ(backend.countOf("POST", "/business/sign_up/"), 1);
    // The sign-up goes out as a form with parts, so the value is read from the part named
    // "website" and not from a JSON body.
    EXPECT_EQ(backend.lastRequest().part(u"website")->data, "https://acme.com");
    delete screen;
}

// A sign-up the server refuses with 401 or 403 is a refusal of the form:
// the company step stays, with every entry, and shows the server's words.
TEST_F(RegistrationScreensTest, CompanyStepShowsTheServersRefusal)
{
    signIn(); // a left-over sign-in is neither refreshed nor ended
    wizard().firstNameController.set(QStringLiteral("Ann"));
    wizard().lastNameController.set(QStringLiteral("Lee"));
    router->toNamed(QStringLiteral("/create-company-info"));
    // The whole stack is remembered, not just the top route, so a refusal that closed or opened
    // any step would show.
    const QStringList steps = router->stackNames();
    backend.answer("POST", "/business/sign_up/", Answer::detail(403, "Sign-up is closed for acme.com"));
    AppLookScope look(*window, QSize(1280, 720));
    auto *screen = new CreateCompanyInfoScreen;
    // Placed by hand because show() fixes the height at 800, while this picture is taken at 720.
    screen->setParent(window.get());
    screen->setGeometry(0, 0, 1280, 720);
    window->show();
    screen->show();
    CreateCompanyInfoForm *form = screen->form();
    type(as<AuthTextField>(form->companyNameField()), QStringLiteral("Acme"));
    type(as<AuthTextField>(form->domainField()), QStringLiteral("acme.com"));
    registrationScreensClick(form->nextButton());

    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"Error: Sign-up is closed for acme.com"});
    // The toast can appear before the request has been wound up, so the end of loading is awaited
    // separately before the state is checked.
    ASSERT_TRUE(waitUntil([&] { return !wizard().isLoading(); }));
    EXPECT_EQ(router->stackNames(), steps);
    EXPECT_EQ(as<AuthTextField>(form->companyNameField())->text(), "Acme");
    EXPECT_EQ(wizard().firstNameController(), "Ann");
    // For a signed-in call a refusal might lead to a token refresh. The sign-up must not do that,
    // and it must not carry the old sign-in's header either.
    EXPECT_EQ(backend.countOf("POST", "/token/refresh/"), 0);
    EXPECT_FALSE(backend.lastRequest().hasHeader("Authorization"));
    // The picture and the reading check come after the animations have ended; a half-faded toast
    // would spoil both.
    settleAnimations();
    saveShot(*window, QStringLiteral("auth"), QStringLiteral("reg_company_refused_1280"));
    // The parts found are joined into one text, so a failure prints what could not be read.
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString());
    delete screen;
}

// Both company forms keep the company name being typed, and the form where
// it is read at its foot, as "Next" refuses the domain and as the server
// refuses the sign-up.
TEST_F(RegistrationScreensTest, TheCompanyStepKeepsTheTypingAcrossItsRefusals)
{
    router->toNamed(QStringLiteral("/create-company-info"));
    backend.answer("POST", "/business/sign_up/", Answer::detail(403, "Sign-up is closed for acme.com"));
    for (const int width : {1280, 400}) {
        SCOPED_TRACE(width);
        auto *screen = show(new CreateCompanyInfoScreen, width);
        screen->resize(width, 420);
        QCoreApplication::processEvents();
        CreateCompanyInfoForm *form = screen->form();
        // The domain field has a different class in each form; this sets either one without
        // typing.
        const auto setDomain = [&](const QString &domain) {
            if (auto *desktop = qobject_cast<AuthTextField *>(form->domainField()))
                desktop->setText(domain);
            else
                as<AppTextField>(form->domainField())->setText(domain);
        };
        // The scheme makes the form's own check refuse, so the first round involves no request.
        setDomain(QStringLiteral("https://acme.com"));
        EXPECT_TRUE(keepsPlace({.page = form, .field = form->companyNameField(), .typed = QStringLiteral("Acme"),
                                .reload = [&] { form->submit(); }, .at = 1}))
            << "the domain's check";
        setDomain(QStringLiteral("acme.com"));
        // This submit also reaches the server once, so its refusal is over before the next round
        // begins.
        form->submit(); // the domain's message goes
        ASSERT_TRUE(waitUntil([&] { return !wizard().isLoading() && !toasts().isEmpty(); }));
        // Counted after that first refusal, so the second round can wait for exactly one request
        // more. The toast's text alone could not tell the new refusal from the one before.
        const qsizetype asked = backend.countOf("POST", "/business/sign_up/");
        EXPECT_TRUE(keepsPlace({.page = form, .field = form->companyNameField(), .typed = QStringLiteral(" Ltd"),
                                .reload = [&] {
                                    form->submit();
                                    ASSERT_TRUE(waitUntil([&] { return !wizard().isLoading(); }));
                                },
                                .at = 1,
                                .landed = [&] {
                                    return backend.countOf("POST", "/business/sign_up/") == asked + 1
                                           && toasts().contains("Error: Sign-up is closed for acme.com");
                                }}))
            << "the server's refusal";
        delete screen;
        QCoreApplication::processEvents();
    }
}

TEST_F(RegistrationScreensTest, LogoCircleOpensTheImageSourceSheet)
{
    auto *screen = show(new CreateCompanyInfoScreen, 1280);
    platform::OverlayHost *overlay = platform::OverlayHost::of(window.get());
    ASSERT_NE(overlay, nullptr);
    // Has the circle painted once before its icon is looked up.
    screen->form()->logoPicker()->grab();
    EXPECT_TRUE(test_support::findIcon(screen->form()->logoPicker(), QStringLiteral("upload")));
    registrationScreensClick(screen->form()->logoPicker());
    ASSERT_EQ(overlay->layerCount(), 1);
    auto *sheet = window->findChild<ImageSourceSheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(test_support::findIcon(sheet, QStringLiteral("camera")));
    EXPECT_TRUE(test_support::findIcon(sheet, QStringLiteral("photo_library")));
    registrationScreensClick(sheet->galleryButton());
    // The sheet closes on the click itself, while the request to the picker is awaited below.
    EXPECT_EQ(overlay->layerCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return !picker->asked.isEmpty(); }));
    EXPECT_EQ(picker->asked, QList<platform::ImageSource>{platform::ImageSource::Gallery});
    // The fake answered with no file, as when a user picks nothing, so the circle stays without a
    // picture.
    EXPECT_FALSE(screen->form()->logoPicker()->showsPicture());
    delete screen;
}

TEST_F(RegistrationScreensTest, RoutesOpenTheirScreensWithTheirControllers)
{
    // Takes away the controller put there by SetUp. The one found later must then come from the
    // route's own registration.
    platform::Locator::instance().reset();
    registerRegistrationFeature();
    // Declared before the router that uses it, so it is destroyed after it.
    QStackedWidget host;
    platform::Router routes(AppPages::routeDefinitions(), &host);
    // Without a transition the new page is the current one as soon as toNamed returns.
    routes.setTransitionDuration(0);
    platform::Router::setInstance(&routes);

    ASSERT_TRUE(routes.toNamed(QStringLiteral("/registration")));
    EXPECT_NE(qobject_cast<RegistrationScreen *>(routes.currentPage()), nullptr);
    auto *wizard = platform::Locator::instance().tryFind<RegistrationController>();
    ASSERT_NE(wizard, nullptr);
    for (const QString &step : QStringList{"/create-fl-name", "/create-industry", "/create-role", "/create-company-info"})
        ASSERT_TRUE(routes.toNamed(step)) << step.toStdString();
    // Compared by pointer: an equal-looking new controller would have lost what the user entered
    // in the steps before.
    EXPECT_EQ(platform::Locator::instance().tryFind<RegistrationController>(), wizard); // one for every step

    // The arguments given to a route must reach the controller made for it. Both ways of replacing
    // routes are tried: clearing the whole stack, and exchanging the top entry.
    ASSERT_TRUE(routes.offAllNamed(QStringLiteral("/otp-forgot-password"), {{"email", "ann@acme.com"}}));
    EXPECT_EQ(platform::Locator::instance().find<OtpVerificationController>().email, "ann@acme.com");
    ASSERT_TRUE(routes.offNamed(QStringLiteral("/new-password"), {{"email", "ann@acme.com"}, {"otp", "123456"}}));
    auto &reset = platform::Locator::instance().find<NewPasswordController>();
    EXPECT_EQ(reset.email, "ann@acme.com");
    EXPECT_EQ(reset.otp, "123456");
    EXPECT_NE(qobject_cast<NewPasswordScreen *>(routes.currentPage()), nullptr);

    // The fixture's router is put back while the local one still exists, so the global pointer
    // does not outlast its target. The locator, the pages and the catalog are shared by the
    // process and are emptied for the tests that follow.
    platform::Router::setInstance(router.get());
    platform::Locator::instance().reset();
    AppPages::clearPages();
    DependencyCatalog::clear();
}

// Every sign-up and password page at 1280 x 720 and on a small screen.
TEST_F(RegistrationScreensTest, SignUpAndPasswordPagesReadWhole)
{
    wizard().emailController.set(QStringLiteral("ann@acme.com"));
    // The reset code page is opened without arguments below, so it takes its address from this
    // controller.
    platform::Locator::instance().put(std::make_unique<OtpVerificationController>(QStringLiteral("ann@acme.com")));
    // Holds a way to build each page, not the page, because each size needs a fresh one. The name
    // goes into the picture's file name.
    const QList<std::pair<QString, std::function<QWidget *()>>> screens{
        {"registration", [] { return static_cast<QWidget *>(new RegistrationScreen); }},
        {"otp_registration", [] { return new OtpRegistrationScreen; }},
        {"create_password", [] { return new CreatePasswordScreen; }},
        {"create_fl_name", [] { return new CreateFLNameScreen; }},
        {"create_industry", [] { return new CreateIndustryScreen; }},
        {"create_role", [] { return new CreateRoleScreen; }},
        {"create_company_info", [] { return new CreateCompanyInfoScreen; }},
        {"forgot_password", [] { return new ForgotPasswordScreen; }},
        {"otp_forgot_password", [] { return new OtpForgotPasswordScreen(QVariantMap{}); }},
        {"new_password", [] { return new NewPasswordScreen; }},
    };
    putCountries();
    for (const auto &[name, build] : screens) {
        for (const QSize size : {QSize(1280, 720), QSize(400, 760)}) {
            // Made anew for each size, and gone before the next one starts.
            AppLookScope look(*window, size);
            QWidget *screen = build();
            screen->setParent(window.get());
            screen->setGeometry(QRect(QPoint(0, 0), size));
            window->show();
            screen->show();
            settleAnimations();
            QCoreApplication::processEvents();
            // For example "reg_registration_1280" for the desktop form of the first page.
            const QString shot = QStringLiteral("reg_%1_%2").arg(name).arg(size.width());
            saveShot(*window, QStringLiteral("auth"), shot);
            EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << shot.toStdString();
            // Deleted before the next page is built. The reading check goes over the whole window
            // and would otherwise find two pages on top of each other.
            delete screen;
        }
    }
    // The sheet needs its own round, since it appears after a click and is no page of the list
    // above.
    auto *company = show(new CreateCompanyInfoScreen, 400);
    registrationScreensClick(company->form()->logoPicker());
    settleAnimations();
    saveShot(*window, QStringLiteral("auth"), QStringLiteral("reg_image_source_sheet.png"));
    EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << "image source sheet";
    delete company;
}
