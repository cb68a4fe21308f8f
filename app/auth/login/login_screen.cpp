/*
 * Builds the desktop and mobile login pages on top of one shared form. A screen creates its
 * widgets and hands them to LoginForm, which connects the switches, country button and links,
 * shows the rows that fit the current mode and channel, and sends the visible fields to
 * LoginController. The submit button must exist before the form is attached, because refreshing
 * the rows sets its label through setSubmitLabel(). Loading state flows back from the controller's
 * isLoading to the button, while messages and route changes after a request come from the
 * controller.
 */
#include "app/auth/login/login_screen.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/login/login_controller.h"
#include "app/auth/login/segmented_switch.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/core/session_cache.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget_style;
using auth_step::column;
using auth_step::desktopLabelled;
using auth_step::mobileLabelled;

namespace {

const Country &defaultCountry()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const Country india = [] {
        if (const Country *found = CountryCatalogue::byCode(u"IN"))
            return *found;
        // Stands in when the catalogue has no "IN". The dial code is stored without "+", which the
        // users of a Country put in front.
        return Country{QStringLiteral("IN"), QStringLiteral("91"), QStringLiteral("India"), {}, {}};
    }();
    return india;
}

QRegularExpressionValidator *digitsOnly(QObject *parent)
{
    // The star lets the empty text through, so the field can be cleared. The parent owns the
    // validator.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), parent);
}

void openRoute(const QString &name)
{
    if (auto *router = platform::Router::instance())
        router->toNamed(name);
}

// "Don't have an account? " and the "Sign Up" link, centred.
QWidget *signUpLine(const QFont &font, const QColor &color, CustomTextButton *link, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // This stretch and the equal one after the link keep the pair centred at any width.
    row->addStretch(1);
    row->addWidget(auth_step::label(QStringLiteral("Don't have an account? "), font, color, line));
    // Both screens create the link without a parent, so the line takes ownership here.
    link->setParent(line);
    row->addWidget(link);
    row->addStretch(1);
    return line;
}

CustomTextButton *loginScreenTextLink(const QString &label, qreal fontSize, QWidget *parent)
{
    auto *link = new CustomTextButton(label, {}, parent);
    link->setPadding(QMargins(0, 0, 0, 0));
    link->setFontSize(fontSize);
    // The height follows the font: size 13 gives 20.8, rounded to 21 pixels.
    link->setButtonHeight(qRound(fontSize * 1.6));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

} // namespace

// ---- LoginForm -------------------------------------------------------------

LoginForm::LoginForm(QWidget *parent)
    : QWidget(parent)
    , m_country(defaultCountry())
{
    // Takes the controller the route has registered, or registers one when there is none. The form
    // keeps a plain reference to it for its requests and does not create a second one.
    auto &locator = platform::Locator::instance();
    m_controller = &locator.findOrPut<LoginController>([] { return std::make_unique<LoginController>(); });
}

void LoginForm::attach(const Parts &parts)
{
    m_parts = parts;
    m_tabs = parts.tabs;
    m_channels = parts.channels;
    m_countryButton = parts.countryButton;
    m_forgotLink = parts.forgotLink;
    m_signUpLink = parts.signUpLink;

    // Index 0 is the first label handed to the switch, so the label order in both screens must
    // match this test and the one for the channels.
    connect(m_tabs, &SegmentedSwitch::currentChanged, this,
            [this](int index) { setMode(index == 0 ? LoginMode::emailPassword : LoginMode::otp); });
    connect(m_channels, &SegmentedSwitch::currentChanged, this,
            [this](int index) { setChannel(index == 0 ? OtpMode::email : OtpMode::phone); });
    connect(m_countryButton, &DialCodeBox::clicked, this, [this] {
        // The drawer's callback may come after the form has been destroyed, so it holds a guarded
        // pointer instead of `this`.
        QPointer<LoginForm> self(this);
        showCountryPickerDrawer(this, [self](const Country &country) {
            if (self)
                self->selectCountry(country);
        });
    });
    m_forgotLink->setOnPressed([] { openRoute(QStringLiteral("/forgot-password")); });
    m_signUpLink->setOnPressed([] { openRoute(QStringLiteral("/registration")); });

    // Set on all four fields, the hidden ones too, since any of them can become visible later.
    for (const Input *input : {&parts.email, &parts.password, &parts.otpEmail, &parts.phone})
        input->checks->setFormAutovalidateMode(AutovalidateMode::OnUserInteraction);
    // The country is already the default one; this call puts its dial code on the button.
    selectCountry(m_country);
    // Needed once by hand: setMode() and setChannel() return early when the value is unchanged, so
    // neither would set up the first view.
    refreshRows();
}

void LoginForm::selectCountry(const Country &country)
{
    m_country = country;
    // There is no button until attach() has run.
    if (m_countryButton)
        m_countryButton->setCodeText(u'+' + country.dialCode, kInk);
}

void LoginForm::setMode(LoginMode mode)
{
    // Choosing the current tab again must not refresh the rows.
    if (mode == m_mode)
        return;
    m_mode = mode;
    refreshRows();
}

void LoginForm::setChannel(OtpMode channel)
{
    if (channel == m_channel)
        return;
    // The channel is kept apart from the mode, so leaving the code tab and coming back shows the
    // channel chosen last.
    m_channel = channel;
    refreshRows();
}

void LoginForm::refreshRows()
{
    // Exactly one of these three is true. With the code tab and the phone channel, `password` is
    // false, `phone` true and `otpEmail` false.
    const bool password = m_mode == LoginMode::emailPassword;
    const bool phone = !password && m_channel == OtpMode::phone;
    const bool otpEmail = !password && !phone;
    for (QWidget *row : std::as_const(m_parts.passwordRows))
        row->setVisible(password);
    for (QWidget *row : std::as_const(m_parts.otpEmailRows))
        row->setVisible(otpEmail);
    for (QWidget *row : std::as_const(m_parts.phoneRows))
        row->setVisible(phone);
    // The channel switch belongs to both code channels, so it depends on the mode alone.
    for (QWidget *row : std::as_const(m_parts.otpRows))
        row->setVisible(!password);
    // A field that leaves the form comes back fresh: its typed text stays,
    // its shown message does not.
    const QList<Input> live = liveInputs();
    for (const Input *input : {&m_parts.email, &m_parts.password, &m_parts.otpEmail, &m_parts.phone}) {
        // liveInputs() returns copies, so the fields are matched by their widget and not by the
        // address of the Input.
        const bool isLive = std::any_of(live.begin(), live.end(),
                                        [input](const Input &shown) { return shown.widget == input->widget; });
        if (!isLive)
            input->checks->resetValidation();
    }
    setSubmitLabel(password ? QStringLiteral("Login") : QStringLiteral("Send OTP"));
}

QList<LoginForm::Input> LoginForm::liveInputs() const
{
    // This choice must agree with the visibility set in refreshRows(): a hidden field listed here
    // could block the submit with a message nobody sees.
    if (m_mode == LoginMode::emailPassword)
        return {m_parts.email, m_parts.password};
    if (m_channel == OtpMode::phone)
        return {m_parts.phone};
    return {m_parts.otpEmail};
}

void LoginForm::submit()
{
    // Enter in a field calls this directly, without the button, so a running request has to be
    // tested here to keep a second one from starting.
    if (!m_controller || m_controller->isLoading())
        return;
    bool valid = true;
    // validate() stands to the left of && on purpose: the other way round, a bad e-mail would
    // leave the password unchecked.
    for (const Input &input : liveInputs())
        valid = input.checks->validate() && valid; // every field shows its outcome
    if (!valid)
        return;

    if (m_mode == LoginMode::emailPassword) {
        // The returned task is dropped. A QCoro task starts at once and runs on without being
        // awaited, and the controller shows the messages and opens the next page itself.
        m_controller->loginWithCredentials(m_parts.email.text(), m_parts.password.text());
    } else if (m_channel == OtpMode::phone) {
        // Written before the request, because the code screen reads the channel when it opens to
        // choose how the contact is masked.
        SessionCache::loginChannel = QStringLiteral("phone");
        // Dial code 91 and the digits "9812345210" give "+919812345210", the form that
        // loginOtpRequestBody() takes apart again.
        m_controller->sendLoginOTP(u'+' + m_country.dialCode + m_parts.phone.text(), QStringLiteral("phone"));
    } else {
        SessionCache::loginChannel = QStringLiteral("email");
        m_controller->sendLoginOTP(m_parts.otpEmail.text(), QStringLiteral("email"));
    }
}

// ---- LoginDesktopScreen ----------------------------------------------------

namespace {

AuthTextField *desktopField(const QString &hint, FieldValidator rule, QWidget *parent)
{
    auto *field = new AuthTextField(authInputDecoration(hint), parent);
    field->setValidator(std::move(rule));
    return field;
}

// The password input with its show/hide eye: a crossed-out eye while the
// text is hidden, an open one while it shows.
class DesktopPasswordField : public AuthTextField
{
public:
    explicit DesktopPasswordField(QWidget *parent = nullptr)
        : AuthTextField(authInputDecoration(kHint), parent)
    {
        setValidator(authPasswordRule);
        // Must come before refreshEye(), which picks the icon from the hidden state.
        setHidden(true);
        refreshEye();
    }

private:
    static inline const QString kHint = QStringLiteral("Please enter your password");

    // Builds the whole decoration anew for the current state. A press flips the state and calls
    // this again, so icon, callback and tool tip stay in step.
    void refreshEye()
    {
        const bool hidden = isTextHidden();
        AuthInputDecoration decoration = authInputDecoration(kHint);
        decoration.suffixIcon = InputDecorations::eyeIcon(hidden, auth_style::kLabel);
        decoration.onSuffixPressed = [this] {
            setHidden(!isTextHidden());
            refreshEye();
        };
        setDecoration(decoration);
        // The tool tip names what a press will do, the opposite of the state shown.
        suffixButton()->setToolTip(hidden ? QObject::tr("Show password") : QObject::tr("Hide password"));
    }
};

} // namespace

LoginDesktopScreen::LoginDesktopScreen(QWidget *parent)
    : LoginForm(parent)
{
    // Created without a parent; the DesktopAuthLayout made near the end receives it.
    auto *card = new QWidget;
    auto *layout = column(card, 0);

    QLabel *logo = SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Dark.svg").svg({.height = 32}, card);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(22);
    auto *title = auth_step::label(QStringLiteral("Welcome back!"), uiFont(24, 700), auth_style::kTitle, card);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(6);
    auto *lead = auth_step::label(QStringLiteral("Sign in to your account to continue"), uiFont(14), auth_style::kLabel, card);
    lead->setAlignment(Qt::AlignCenter);
    layout->addWidget(lead);
    layout->addSpacing(24);

    SegmentedSwitch::Style tabStyle;
    auto *tabs = new SegmentedSwitch({QStringLiteral("Email / Password"), QStringLiteral("Login with OTP")}, tabStyle,
                                     card);
    layout->addWidget(tabs);
    layout->addSpacing(20);

    SegmentedSwitch::Style channelStyle;
    channelStyle.track = QColor(0xF1, 0xF5, 0xF9);
    channelStyle.pill = auth_style::kPrimary;
    channelStyle.selectedText = Qt::white;
    channelStyle.raisedPill = false;
    channelStyle.height = 38;
    // Half of the height above, which rounds the ends of the track completely.
    channelStyle.radius = 19;
    channelStyle.durationMs = 220;
    auto *channels = new SegmentedSwitch({QStringLiteral("Email"), QStringLiteral("Phone No.")}, channelStyle, card);
    // The switch and the gap below it share one wrapper, so hiding the wrapper in password mode
    // removes the gap as well.
    auto *channelRow = new QWidget(card);
    auto *channelLayout = column(channelRow, 0);
    channelLayout->addWidget(channels);
    channelLayout->addSpacing(18);
    layout->addWidget(channelRow);

    // E-mail and password.
    m_email = desktopField(QStringLiteral("Please enter your email"), authEmailRule, nullptr);
    // A hint for input methods such as on-screen keyboards; whether the text is an e-mail is for
    // authEmailRule to judge.
    m_email->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    m_password = new DesktopPasswordField;
    // Both fields and the forgotten-password link sit in one group, so a single setVisible() shows
    // or hides them together.
    auto *passwordGroup = new QWidget(card);
    auto *passwordLayout = column(passwordGroup, 0);
    passwordLayout->addWidget(desktopLabelled(QStringLiteral("Email"), m_email, passwordGroup));
    passwordLayout->addSpacing(16);
    passwordLayout->addWidget(desktopLabelled(QStringLiteral("Password"), m_password, passwordGroup));
    passwordLayout->addSpacing(8);
    auto *forgot = loginScreenTextLink(QStringLiteral("Forgot password?"), 13, passwordGroup);
    passwordLayout->addWidget(forgot, 0, Qt::AlignRight);
    layout->addWidget(passwordGroup);

    // Code by e-mail.
    m_otpEmail = desktopField(QStringLiteral("Please enter your email"), authEmailRule, nullptr);
    m_otpEmail->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    QWidget *otpEmailGroup = desktopLabelled(QStringLiteral("Email"), m_otpEmail, card);
    layout->addWidget(otpEmailGroup);

    // Code by phone.
    auto *phoneRow = new QWidget;
    auto *phoneLayout = new QHBoxLayout(phoneRow);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    phoneLayout->setSpacing(10);
    auto *countryButton = new DialCodeBox(phoneRow);
    countryButton->setShowArrow(true);
    countryButton->setBorderColor(auth_style::kInputBorder);
    countryButton->setRadius(6);
    countryButton->setFontSize(14);
    countryButton->setBoxHeight(46);
    countryButton->setMinimumBoxWidth(84);
    countryButton->setCursor(Qt::PointingHandCursor);
    // Aligned to the top, so the box stays level with the field's upper edge if the field grows
    // taller.
    phoneLayout->addWidget(countryButton, 0, Qt::AlignTop);
    m_phone = desktopField(QStringLiteral("Enter your Phone"), authPhoneRule, phoneRow);
    // Two checks work side by side: this one keeps anything but digits from being typed, while
    // authPhoneRule judges the number when the form validates.
    m_phone->lineEdit()->setValidator(digitsOnly(m_phone));
    // The limit covers the digits typed here; the dial code comes from the button and is not
    // counted.
    m_phone->lineEdit()->setMaxLength(14);
    m_phone->lineEdit()->setInputMethodHints(Qt::ImhDigitsOnly);
    phoneLayout->addWidget(m_phone, 1);
    QWidget *phoneGroup = desktopLabelled(QStringLiteral("Phone"), phoneRow, card);
    layout->addWidget(phoneGroup);

    layout->addSpacing(24);
    // Must be created before attachForm() below, since refreshRows() ends in setSubmitLabel(),
    // which uses this pointer.
    m_submit = new AuthButton(QStringLiteral("Login"), card);
    layout->addWidget(m_submit);
    layout->addSpacing(20);
    auto *signUp = loginScreenTextLink(QStringLiteral("Sign Up"), 13, nullptr);
    layout->addWidget(signUpLine(uiFont(13), auth_style::kLabel, signUp, card));

    auto *frame = new DesktopAuthLayout(card, this);
    auto *outer = column(this, 0);
    outer->addWidget(frame);

    // The groups are listed as password, code by e-mail, code by phone, channel switch; the order
    // decides which mode shows which. This call belongs in the derived constructor: while the base
    // constructor runs, the override of setSubmitLabel() is not yet in effect.
    attachForm(m_email, m_password, m_otpEmail, m_phone, {passwordGroup, otpEmailGroup, phoneGroup, channelRow}, tabs,
               channels, countryButton, forgot, signUp);

    connect(m_submit, &AuthButton::clicked, this, &LoginForm::submit);
    // Enter in any field of the form signs in, as the button does.
    for (AuthTextField *field : {m_email, m_password, m_otpEmail, m_phone})
        connect(field, &AuthTextField::submitted, this, &LoginForm::submit);
    if (m_controller) {
        // The controller is shared through the locator and may already be busy when this screen is
        // built, so the present state is applied first and later changes are followed.
        m_submit->setLoading(m_controller->isLoading());
        m_controller->isLoading.watch(m_submit, [button = m_submit](bool busy) { button->setLoading(busy); });
    }
}

void LoginDesktopScreen::setSubmitLabel(const QString &label)
{
    m_submit->setLabel(label);
}

// ---- LoginMobileScreen -----------------------------------------------------

namespace {

AppTextField *loginScreenMobileField(const QString &hint, AppTextField::KeyboardType keyboard, FieldValidator rule)
{
    auto *field = new AppTextField(hint);
    field->setKeyboardType(keyboard);
    field->setValidator(std::move(rule));
    return field;
}

} // namespace

LoginMobileScreen::LoginMobileScreen(QWidget *parent)
    : LoginForm(parent)
{
    // Without this a child widget does not paint the Window colour, and the white set below would
    // have no effect.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto *page = column(this, 0);
    const int margin = qRound(scaledW(20));
    page->setContentsMargins(margin, margin, margin, margin);

    // The form scrolls, while the sign-up line is added to the page outside the scroll area and so
    // stays at the bottom.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The form takes the width of the viewport, which is why the horizontal scroll bar can be
    // switched off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->addWidget(scroll, 1);

    auto *form = new QWidget;
    auto *layout = column(form, 0);
    QLabel *logo = SvgGenImage(u"assets/svg/rivevad_CRM_Logo_Dark.svg").svg({.height = qRound(scaledH(40))}, form);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *title = new QLabel(QStringLiteral("Login"), form);
    AppTextStyle::text24StyleW500().applyTo(title);
    layout->addWidget(title);
    layout->addSpacing(qRound(scaledH(20)));

    // Sizes on this page go through the scaling helpers, and the results are rounded where the
    // widget takes whole pixels.
    SegmentedSwitch::Style tabStyle;
    tabStyle.track = QColor(0xF3, 0xF4, 0xF6);
    tabStyle.height = qRound(scaledH(44));
    tabStyle.radius = scaledR(10);
    tabStyle.fontSize = scaledSp(13);
    auto *tabs = new SegmentedSwitch({QStringLiteral("Email/Password"), QStringLiteral("Login with OTP")}, tabStyle,
                                     form);
    layout->addWidget(tabs);
    layout->addSpacing(qRound(scaledH(20)));

    SegmentedSwitch::Style channelStyle;
    channelStyle.track = QColor(0xF3, 0xF4, 0xF6);
    channelStyle.pill = kBrandBlue;
    channelStyle.selectedText = Qt::white;
    channelStyle.raisedPill = false;
    channelStyle.height = qRound(scaledH(40));
    channelStyle.radius = scaledR(8);
    channelStyle.fontSize = scaledSp(13);
    channelStyle.durationMs = 300;
    channelStyle.easing = QEasingCurve::InOutQuad;
    // As on the desktop, the wrapper takes the gap below the switch along when it is hidden.
    auto *channelRow = new QWidget(form);
    auto *channelLayout = column(channelRow, 0);
    auto *channels = new SegmentedSwitch({QStringLiteral("Email"), QStringLiteral("Phone No.")}, channelStyle, channelRow);
    channelLayout->addWidget(channels);
    channelLayout->addSpacing(qRound(scaledH(16)));
    layout->addWidget(channelRow);

    m_email = loginScreenMobileField(QStringLiteral("Please enter your email"), AppTextField::KeyboardType::Email, authEmailRule);
    m_password =
        loginScreenMobileField(QStringLiteral("Please enter your password"), AppTextField::KeyboardType::Text, authPasswordRule);
    m_password->setPassword(true);
    auto *passwordGroup = new QWidget(form);
    // The spacing is set on the column itself, so it falls evenly between the two fields and the
    // link.
    auto *passwordLayout = column(passwordGroup, qRound(scaledH(16)));
    passwordLayout->addWidget(mobileLabelled(QStringLiteral("Email"), m_email, passwordGroup));
    passwordLayout->addWidget(mobileLabelled(QStringLiteral("Password"), m_password, passwordGroup));
    auto *forgot = loginScreenTextLink(QStringLiteral("Forgot Password?"), scaledSp(14), passwordGroup);
    passwordLayout->addWidget(forgot, 0, Qt::AlignLeft);
    layout->addWidget(passwordGroup);

    m_otpEmail =
        loginScreenMobileField(QStringLiteral("Please enter your email"), AppTextField::KeyboardType::Email, authEmailRule);
    QWidget *otpEmailGroup = mobileLabelled(QStringLiteral("Email"), m_otpEmail, form);
    layout->addWidget(otpEmailGroup);

    // Handed to mobileLabelled() below, which places it under the label "Phone".
    auto *phoneRow = new QWidget;
    auto *phoneLayout = new QHBoxLayout(phoneRow);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    phoneLayout->setSpacing(qRound(scaledW(8)));
    auto *countryButton = new DialCodeBox(phoneRow);
    countryButton->setShowArrow(true);
    countryButton->setBorderColor(kBorder);
    countryButton->setCursor(Qt::PointingHandCursor);
    phoneLayout->addWidget(countryButton, 0, Qt::AlignTop);
    m_phone = loginScreenMobileField(QStringLiteral("Enter your Phone"), AppTextField::KeyboardType::Phone, authPhoneRule);
    // Blocks anything but digits at the keyboard; authPhoneRule still judges the finished number.
    m_phone->setInputValidator(digitsOnly(m_phone));
    m_phone->setMaxLength(14);
    phoneLayout->addWidget(m_phone, 1);
    QWidget *phoneGroup = mobileLabelled(QStringLiteral("Phone"), phoneRow, form);
    layout->addWidget(phoneGroup);

    layout->addSpacing(qRound(scaledH(28)));
    // Created before attachForm(), which sets its label for the first mode.
    m_submit = new PrimaryButton(QStringLiteral("Login"), form);
    m_submit->setFixedButtonHeight(qRound(scaledH(60)));
    m_submit->setRadius(0);
    m_submit->setTextColor(Qt::white);
    m_submit->setFontWeight(600);
    m_submit->setAction([this] { submit(); });
    layout->addWidget(m_submit);
    // Takes up the spare height on a tall window, so the fields stay together at the top.
    layout->addStretch(1);
    // Set once the form has its layout and contents; the scroll area then owns the form.
    scroll->setWidget(form);

    auto *signUp = loginScreenTextLink(QStringLiteral("Sign Up"), scaledSp(14), nullptr);
    page->addWidget(signUpLine(AppTextStyle::text14StyleW400().font, kDarkGrey, signUp, this));

    // Same order of groups as on the desktop, since LoginForm treats both screens alike.
    attachForm(m_email, m_password, m_otpEmail, m_phone, {passwordGroup, otpEmailGroup, phoneGroup, channelRow}, tabs,
               channels, countryButton, forgot, signUp);

    // Enter submits from any of the four fields, with the same validation and busy test as the
    // button.
    for (AppTextField *field : {m_email, m_password, m_otpEmail, m_phone})
        connect(field, &AppTextField::submitted, this, &LoginForm::submit);
    // This button receives the observable itself, where the desktop one is fed through a watch.
    if (m_controller)
        m_submit->bindLoading(m_controller->isLoading);
}

void LoginMobileScreen::setSubmitLabel(const QString &label)
{
    m_submit->setTitle(label);
}

// ---- LoginScreen -----------------------------------------------------------

LoginScreen::LoginScreen(QWidget *parent)
    : ResponsiveAuthPage([] { return new LoginDesktopScreen; }, [] { return new LoginMobileScreen; }, parent)
{
}
