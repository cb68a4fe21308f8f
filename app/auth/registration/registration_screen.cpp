/*
 * Builds the first step of the sign-up wizard in two layouts, one for the desktop and one for
 * small screens, over the same controller. The typed text and the chosen country live in the
 * controller's reactive values, to which the widgets are bound, so neither layout keeps input of
 * its own. Both "Continue" buttons end in submit(), which lets the shared AppForm validate before
 * the code is requested. The screen at the end obtains the controller from the locator and passes
 * it to the form it builds.
 */
#include "app/auth/registration/registration_screen.h"
#include "app/ui_kit/value_extensions.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/auth/registration/registration_controller.h"
#include "app/auth/registration/registration_settings.h"
#include "app/core/svg_gen_image.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace widget_style;
using namespace auth_step;

namespace {

const QString kHeading = QStringLiteral("Create Your Free Account");
const QString kSubtitle = QStringLiteral(
    "All-in-one platform to manage leads, deals, and partners. 100% Free. No credit card required");
const QString kEmailHint = QStringLiteral("Please enter your email");
// A legal page's link in the line under the form, named by its title.
const QString kLegalLink = QStringLiteral("<a href=\"%1\" style=\"color:#2196F3; text-decoration:none\">%1</a>");
const QString kPhoneHint = QStringLiteral("Enter your Phone");
const QString kLogo = QStringLiteral("assets/svg/rivevad_CRM_Logo_Dark.svg");
const QString kTermsOfUse = QStringLiteral("Terms of Use");
const QString kPrivacyPolicy = QStringLiteral("Privacy Policy");

} // namespace

std::optional<QString> desktopRegistrationPhoneRule(const QString &value)
{
    return authPhoneRule(value);
}

std::optional<QString> smallRegistrationPhoneRule(const QString &value)
{
    // Counts the digits and ignores everything else: "98765 43210" holds ten and passes, "98765"
    // holds five and gets the message. An empty text passes before the count matters.
    const qsizetype digits = std::count_if(value.begin(), value.end(), PhoneExtension::isPhoneDigit);
    if (value.isEmpty() || digits == 10)
        return std::nullopt;
    return QStringLiteral("Enter a valid phone number");
}

// The controller must not be null, as both builders read its values without a check. The AppForm
// is created in the initializer list because the builders called from the body add their fields to
// it.
RegistrationForm::RegistrationForm(bool desktop, RegistrationController *controller, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_controller(controller)
    , m_form(new AppForm(this, AutovalidateMode::OnUserInteraction))
{
    column(this, 0)->addWidget(desktop ? buildDesktop() : buildSmall());
}

void RegistrationForm::submit()
{
    // The task returned by registerEmail() is dropped: a QCoro task runs on without being awaited,
    // and the controller opens the next step itself, so its result is not needed here.
    submitIfValid(m_controller.data(), m_form, [](auto &controller) { controller.registerEmail(); });
}

void RegistrationForm::openLegalPage(const QString &title)
{
    const QString address = RegistrationSettings::current().publicSiteUrl + QStringLiteral("/en/privacy-policy");
    // Both values are encoded before they join the route. The address carries ":" and "/" and a
    // title such as "Terms of Use" carries spaces, and none of them may be read as syntax of the
    // route itself.
    const QString location = QStringLiteral("/web-view?title=%1&url=%2")
                                 .arg(platform::url::componentEncode(title), platform::url::componentEncode(address));
    // Without a router the click does nothing.
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(location);
}

QLabel *RegistrationForm::buildLegalLine(qreal pixelSize, QWidget *parent)
{
    auto *legal = new QLabel(parent);
    legal->setTextFormat(Qt::RichText);
    legal->setAlignment(Qt::AlignCenter);
    legal->setWordWrap(true);
    legal->setFont(uiFont(pixelSize));
    QPalette palette = legal->palette();
    // The palette colours only the plain words; the two links bring their own colour in the inline
    // style of kLegalLink.
    palette.setColor(QPalette::WindowText, kHintGrey);
    legal->setPalette(palette);
    // kLegalLink puts its single argument both into the href and between the tags, so each link's
    // target is its own title. That is why linkActivated below delivers a title and not an
    // address.
    legal->setText(QStringLiteral("By clicking on Continue,<br>You agree all %1 &amp; %2")
                       .arg(kLegalLink.arg(kTermsOfUse), kLegalLink.arg(kPrivacyPolicy)));
    // These flags replace the label's defaults: the links answer to mouse and keyboard, and the
    // text cannot be selected.
    legal->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(legal, &QLabel::linkActivated, legal, [](const QString &title) { openLegalPage(title); });
    return legal;
}

QWidget *RegistrationForm::buildLogInLine(qreal pixelSize, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretches on both sides centre the pair. The row has no spacing, so the blank at the end
    // of the question is the only gap before the link.
    row->addStretch(1);
    row->addWidget(label(QStringLiteral("Already have an account? "), uiFont(pixelSize), kDarkGrey, line));
    m_logIn = textLink(QStringLiteral("Log In"), pixelSize, 600, line);
    m_logIn->setOnPressed([] {
        if (platform::Router *router = platform::Router::instance())
            router->offAllNamed(QStringLiteral("/login"));
    });
    row->addWidget(m_logIn);
    row->addStretch(1);
    return line;
}

// Chooses the text of the box in three steps: the selected code, else the catalogue's code for the
// selected country name, else 91. A name the catalogue does not know therefore shows "+91". Only
// the display changes; the controller's values stay as they are, so an unset code remains unset.
void RegistrationForm::refreshDesktopDialCode()
{
    if (!m_dialBox || !m_controller)
        return;
    QString code = m_controller->selectedDialCode().value_or(QString());
    if (code.isEmpty()) {
        if (const std::optional<QString> name = m_controller->selectedCountryName()) {
            if (const Country *country = CountryCatalogue::byName(*name))
                code = country->dialCode;
        }
    }
    if (code.isEmpty())
        code = QStringLiteral("91");
    m_dialBox->setCodeText(u'+' + code, kInk);
}

QWidget *RegistrationForm::buildDesktop()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addWidget(SvgGenImage(kLogo).svg({.height = 32}, content), 0, Qt::AlignHCenter);
    layout->addSpacing(22);
    layout->addWidget(desktopTitle(kHeading, content));
    layout->addSpacing(6);
    layout->addWidget(desktopLead(platform::ViewText::plain(kSubtitle), content));
    layout->addSpacing(24);

    m_email = desktopEmailField(kEmailHint, authEmailRule, m_controller->emailController, m_form);
    layout->addWidget(desktopLabelled(QStringLiteral("Email"), m_email, content));
    layout->addSpacing(16);

    auto *phoneRow = new QWidget;
    auto *phoneLayout = new QHBoxLayout(phoneRow);
    phoneLayout->setContentsMargins(0, 0, 0, 0);
    phoneLayout->setSpacing(10);
    m_dialBox = new DialCodeBox(phoneRow);
    m_dialBox->setShowArrow(true);
    m_dialBox->setBorderColor(auth_style::kInputBorder);
    m_dialBox->setRadius(6);
    m_dialBox->setFontSize(14);
    m_dialBox->setBoxHeight(46);
    m_dialBox->setMinimumBoxWidth(84);
    m_dialBox->setCursor(Qt::PointingHandCursor);
    connect(m_dialBox, &DialCodeBox::clicked, this, [this] {
        // The callback holds its own guarded pointer and not the form, so a country chosen after
        // the form or the controller is gone touches neither of them.
        const QPointer<RegistrationController> controller = m_controller;
        showCountryPickerDrawer(this, [controller](const Country &country) {
            if (!controller)
                return;
            // Until the second set the box keeps showing the earlier code, if there was one,
            // because a code outranks a name in refreshDesktopDialCode().
            controller->selectedCountryName.set(country.name);
            controller->selectedDialCode.set(country.dialCode);
        });
    });
    // Both values are watched because a name alone can supply the code. The direct call after them
    // fills the box with what was chosen before this form was built.
    m_controller->selectedDialCode.watch(m_dialBox, [this] { refreshDesktopDialCode(); });
    m_controller->selectedCountryName.watch(m_dialBox, [this] { refreshDesktopDialCode(); });
    refreshDesktopDialCode();
    phoneLayout->addWidget(m_dialBox, 0, Qt::AlignTop);

    auto *phone = new AuthTextField(authInputDecoration(kPhoneHint));
    phone->lineEdit()->setValidator(new DigitsOnlyValidator(phone->lineEdit()));
    phone->lineEdit()->setMaxLength(14);
    phone->lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    phone->setValidator(desktopRegistrationPhoneRule);
    bindText(phone, m_controller->phoneController);
    m_form->addField(phone);
    m_phone = phone;
    phoneLayout->addWidget(phone, 1);
    layout->addWidget(desktopLabelled(QStringLiteral("Phone"), phoneRow, content));
    layout->addSpacing(28);

    AuthButton *button = desktopButton(QStringLiteral("Continue"), content);
    connect(button, &AuthButton::clicked, this, &RegistrationForm::submit);
    bindBusy(button, m_controller->isLoading);
    m_continue = button;
    layout->addWidget(button);
    layout->addSpacing(16);
    m_legal = buildLegalLine(11, content);
    layout->addWidget(m_legal);
    layout->addSpacing(16);
    layout->addWidget(buildLogInLine(13, content));
    return new DesktopRegistrationLayout(content);
}

QWidget *RegistrationForm::buildSmall()
{
    auto *page = new QWidget;
    // A plain child widget paints no background of its own, so without this the parent would show
    // through and the white palette would have no effect.
    page->setAutoFillBackground(true);
    QPalette white = page->palette();
    white.setColor(QPalette::Window, Qt::white);
    page->setPalette(white);

    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addSpacing(qRound(scaledH(24)));
    layout->addWidget(SvgGenImage(kLogo).svg({.height = qRound(scaledH(40))}, content), 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *heading = new QLabel(kHeading, content);
    AppTextStyle::text24StyleW500().applyTo(heading);
    heading->setWordWrap(true);
    layout->addWidget(heading);
    layout->addSpacing(qRound(scaledH(6)));
    auto *subtitle = new QLabel(kSubtitle, content);
    AppTextStyle::text16StyleW400().applyTo(subtitle);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);
    layout->addSpacing(qRound(scaledH(24)));

    m_email = mobileEmailField(kEmailHint, authEmailRule, m_controller->emailController, m_form);
    layout->addWidget(mobileLabelled(QStringLiteral("Email"), m_email, content));
    layout->addSpacing(qRound(scaledH(16)));

    // The picker is handed the two controller values directly, which is why this layout has no
    // watches and no call to refreshDesktopDialCode().
    auto *phone = new CountryCodePickerField(m_controller->selectedDialCode, m_controller->selectedCountryName);
    phone->setHint(kPhoneHint);
    phone->setShowDefaultCode(true);
    phone->setValidator(smallRegistrationPhoneRule);
    bindText(phone->phoneInput(), m_controller->phoneController);
    // The picker as a whole joins the form, since the rule is set on it. The members keep its
    // inner input and its code box, so the accessors lead to matching parts in both layouts.
    m_form->addField(phone);
    m_phone = phone->phoneInput();
    m_dialBox = phone->dialCodeBox();
    layout->addWidget(mobileLabelled(QStringLiteral("Phone"), phone, content));
    layout->addSpacing(qRound(scaledH(28)));

    PrimaryButton *button = mobileButton(QStringLiteral("Continue"), content);
    button->setAction([this] { submit(); });
    button->bindLoading(m_controller->isLoading);
    m_continue = button;
    layout->addWidget(button);
    layout->addSpacing(qRound(scaledH(16)));
    m_legal = buildLegalLine(14, content);
    layout->addWidget(m_legal);

    auto *scroll = new QScrollArea(page);
    scroll->setFrameShape(QFrame::NoFrame);
    // The holder follows the width of the viewport, so the labels wrap to fit and the switched-off
    // horizontal bar is not missed.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *holder = new QWidget;
    QVBoxLayout *holderLayout = column(holder, 0);
    const int side = qRound(scaledW(20));
    holderLayout->setContentsMargins(side, 0, side, side);
    holderLayout->addWidget(content);
    // Takes up the spare height on a tall page, which keeps the form at the top and unstretched.
    holderLayout->addStretch(1);
    scroll->setWidget(holder);

    QVBoxLayout *pageLayout = column(page, 0);
    pageLayout->addWidget(scroll, 1);
    // Added to the page and not to the scrolled holder, so the line stays at the bottom while the
    // form scrolls.
    QWidget *logIn = buildLogInLine(14, page);
    pageLayout->addWidget(logIn);
    pageLayout->addSpacing(qRound(scaledH(20)));
    return page;
}

// The base class is constructed before m_controller. The builders therefore capture the screen and
// read the member when they run, and they must not run before the initializers are done. The
// factory serves for the case that the locator holds no controller yet; the screen does not own
// the one it gets.
RegistrationScreen::RegistrationScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new RegistrationForm(true, m_controller); },
                         [this] { return new RegistrationForm(false, m_controller); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<RegistrationController>(
          [] { return std::make_unique<RegistrationController>(); }))
{}

RegistrationForm *RegistrationScreen::form()
{
    // Null when there is no current form or it is of another type, so callers have to check.
    return qobject_cast<RegistrationForm *>(currentForm());
}
