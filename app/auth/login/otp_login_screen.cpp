#include "app/auth/login/otp_login_screen.h"
#include "platform/text/plain_labels.h"

#include "app/auth/code_input/code_cell_input.h"
#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/login/login_otp_controller.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/core/session_cache.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace widget_style;
using auth_step::column;

namespace {

QLabel *centredLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = platform::plainLabel(text, parent);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

CustomTextButton *rowLink(const QString &text, qreal fontSize, QWidget *parent)
{
    auto *link = new CustomTextButton(text, {}, parent);
    link->setPadding(QMargins(0, 0, 0, 0));
    link->setFontSize(fontSize);
    link->setFontWeight(500);
    link->setButtonHeight(qRound(fontSize * 1.7));
    return link;
}

// The resend row: countdown or link, separator, change link.
QWidget *resendRow(QLabel *countdown, CustomTextButton *resend, QLabel *separator, CustomTextButton *change,
                   int spacing, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->addStretch(1);
    for (QWidget *part : std::initializer_list<QWidget *>{countdown, resend, separator, change}) {
        part->setParent(row);
        layout->addWidget(part, 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    return row;
}

QString changeText()
{
    return SessionCache::loginChannel == u"phone" ? QStringLiteral("Change Phone no.")
                                                  : QStringLiteral("Change email");
}

} // namespace

// ---- OtpLoginForm ----------------------------------------------------------

OtpLoginForm::OtpLoginForm(LoginOtpController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
}

void OtpLoginForm::attach(const Parts &parts)
{
    m_code = parts.code;
    m_login = parts.login;
    m_masked = parts.masked;
    m_countdown = parts.countdown;
    m_resend = parts.resend;
    m_change = parts.change;
    m_separator = parts.separator;

    connect(m_code, &CodeCellInput::textChanged, this, [this](const QString &code) { m_currentCode = code; });
    connect(m_code, &CodeCellInput::completed, this, [this](const QString &code) {
        m_currentCode = code;
        m_code->clearFocus();
        if (m_controller && !m_controller->isLoading())
            m_controller->verifyLoginOtp(code);
    });
    m_resend->setOnPressed([this] {
        if (m_controller && !m_controller->isLoading() && m_controller->resendCountdown() == 0)
            m_controller->resendOtp();
    });
    m_change->setOnPressed([] {
        if (auto *router = platform::Router::instance())
            router->back();
    });

    if (m_controller) {
        m_masked->setText(m_controller->maskedContact());
        m_controller->resendCountdown.watch(this, [this] { refreshResendRow(); });
        m_controller->isLoading.watch(this, [this](bool busy) {
            setBusy(busy);
            refreshResendRow();
        });
        setBusy(m_controller->isLoading());
    }
    refreshResendRow();
}

void OtpLoginForm::login()
{
    if (m_controller && !m_controller->isLoading())
        m_controller->verifyLoginOtp(m_currentCode);
}

void OtpLoginForm::refreshResendRow()
{
    const int remaining = m_controller ? m_controller->resendCountdown() : 0;
    const bool busy = m_controller && m_controller->isLoading();
    m_countdown->setVisible(remaining > 0);
    if (remaining > 0)
        m_countdown->setText(QStringLiteral("Resend OTP in ") + m_controller->resendCountdownText());
    m_resend->setVisible(remaining == 0);
    // While a request runs the link is grey and does nothing.
    m_resend->setTextColor(busy ? kHintGrey : kBrandBlue);
    m_resend->setEnabled(!busy);
    m_change->setText(changeText());
}

// ---- desktop ---------------------------------------------------------------

OtpLoginDesktopForm::OtpLoginDesktopForm(LoginOtpController *controller, QWidget *parent)
    : OtpLoginForm(controller, parent)
{
    auto *card = new QWidget;
    auto *layout = column(card, 0);
    layout->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/mail.svg"), card), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(centredLabel(QStringLiteral("Check Your Phone Or Mail"), uiFont(22, 700), auth_style::kTitle, card));
    layout->addSpacing(10);
    layout->addWidget(centredLabel(QStringLiteral("We've sent a OTP to"), uiFont(14), auth_style::kLabel, card));
    auto *masked = centredLabel(QString(), uiFont(14, 700), auth_style::kTitle, card);
    layout->addWidget(masked);
    layout->addWidget(centredLabel(QStringLiteral("Enter the code below to continue."), uiFont(14), auth_style::kLabel, card));
    layout->addSpacing(26);

    auto *code = new CodeCellInput(6, card);
    CodeCellInput::Style style = CodeCellInput::desktopStyle();
    style.cellSize = QSize(52, 56);
    style.radius = 8;
    style.fontPixelSize = 18;
    style.idleBorder = auth_style::kInputBorder;
    style.effect = CodeCellInput::EntryEffect::Scale;
    code->setStyle(style);
    layout->addWidget(code, 0, Qt::AlignHCenter);
    layout->addSpacing(26);

    auto *button = new AuthButton(QStringLiteral("Login"), card);
    button->setBusyOpacity(0.6);
    connect(button, &AuthButton::clicked, this, &OtpLoginForm::login);
    layout->addWidget(button);
    layout->addSpacing(22);

    layout->addWidget(centredLabel(QStringLiteral("Didn't get the code?"), uiFont(13), auth_style::kLabel, card));
    layout->addSpacing(4);
    auto *countdown = new QLabel;
    countdown->setFont(uiFont(13));
    QPalette grey = countdown->palette();
    grey.setColor(QPalette::WindowText, auth_style::kLabel);
    countdown->setPalette(grey);
    auto *separator = new QLabel(QStringLiteral("·"));
    separator->setFont(uiFont(13, 700));
    separator->setPalette(grey);
    auto *resend = rowLink(QStringLiteral("Resend OTP"), 13, nullptr);
    auto *change = rowLink(changeText(), 13, nullptr);
    layout->addWidget(resendRow(countdown, resend, separator, change, 8, card));

    auto *outer = column(this, 0);
    outer->addWidget(new DesktopAuthLayout(card, this));

    attach({code, button, masked, countdown, resend, change, separator});
}

void OtpLoginDesktopForm::setBusy(bool busy)
{
    static_cast<AuthButton *>(loginButton())->setLoading(busy);
}

// ---- small screen ----------------------------------------------------------

OtpLoginMobileForm::OtpLoginMobileForm(LoginOtpController *controller, QWidget *parent)
    : OtpLoginForm(controller, parent)
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The page of the other small sign-in steps: a transparent top bar whose
    // plain back arrow goes back, then the content scrolling below it.
    auto *content = new QWidget;
    auto *layout = column(content, 0);
    layout->setContentsMargins(0, qRound(scaledH(12)), 0, 0);
    layout->addWidget(new IconWithRounded(QStringLiteral("assets/svg/mail.svg"), OverlayIcon::none, content), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *title = new QLabel(QStringLiteral("Check Your Phone Or Mail"), content);
    AppTextStyle::text24StyleW500().applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addSpacing(qRound(scaledH(10)));
    const TextStyle body = AppTextStyle::text16StyleW400().withColor(kHintGrey);
    layout->addWidget(centredLabel(QStringLiteral("We've sent a OTP to"), body.font, body.color, content));
    const TextStyle emphasis = AppTextStyle::text16StyleW500();
    auto *masked = centredLabel(QString(), emphasis.font, emphasis.color, content);
    layout->addWidget(masked);
    layout->addWidget(centredLabel(QStringLiteral("Enter the code below to continue."), body.font, body.color, content));
    layout->addSpacing(qRound(scaledH(28)));

    auto *code = new CodeCellInput(6, content);
    CodeCellInput::Style style = CodeCellInput::smallScreenStyle();
    style.cellSize = QSize(qRound(scaledW(44)), qRound(scaledH(56)));
    style.fontPixelSize = qRound(scaledSp(16));
    style.effect = CodeCellInput::EntryEffect::Fade;
    code->setStyle(style);
    layout->addWidget(code, 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(28)));

    auto *button = new PrimaryButton(QStringLiteral("Login"), content);
    button->setFixedButtonHeight(qRound(scaledH(50)));
    button->setRadius(0);
    button->setTextColor(Qt::white);
    button->setFontWeight(600);
    button->setAction([this] { login(); });
    if (controller)
        button->bindLoading(controller->isLoading);
    layout->addWidget(button);
    layout->addSpacing(qRound(scaledH(24)));

    layout->addWidget(centredLabel(QStringLiteral("Didn't get the code?"), body.font, body.color, content));
    layout->addSpacing(qRound(scaledH(4)));
    auto *countdown = new QLabel;
    body.applyTo(countdown);
    auto *separator = new QLabel(QStringLiteral("or"));
    body.applyTo(separator);
    const qreal linkSize = AppTextStyle::text16StyleW500().size;
    auto *resend = rowLink(QStringLiteral("Resend OTP"), linkSize, nullptr);
    auto *change = rowLink(changeText(), linkSize, nullptr);
    layout->addWidget(resendRow(countdown, resend, separator, change, qRound(scaledW(6)), content));
    column(this, 0)->addWidget(new auth_step::SmallAuthPage(content, nullptr, this));

    attach({code, button, masked, countdown, resend, change, separator});
}

void OtpLoginMobileForm::setBusy(bool)
{
    // The kit's button follows the busy flag by itself.
}

// ---- OtpLoginScreen --------------------------------------------------------

OtpLoginScreen::OtpLoginScreen(const QVariantMap &arguments, QWidget *parent)
    : ResponsiveAuthPage([this] { return new OtpLoginDesktopForm(m_controller); },
                         [this] { return new OtpLoginMobileForm(m_controller); }, parent)
{
    // A fresh controller per visit: new arguments, a new countdown.
    auto &locator = platform::Locator::instance();
    locator.remove<LoginOtpController>();
    auto controller = std::make_unique<LoginOtpController>(arguments);
    m_controller = controller.get();
    locator.put(std::move(controller));
}

OtpLoginScreen::~OtpLoginScreen()
{
    // Only this visit's controller: a later visit may have registered its own.
    auto &locator = platform::Locator::instance();
    if (m_controller && locator.tryFind<LoginOtpController>() == m_controller.data())
        locator.remove<LoginOtpController>();
}
