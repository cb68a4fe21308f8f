/*
 * Builds a page that asks for an e-mail address, as a desktop form or a small one. Both forms work
 * on one controller owned outside them, so the address and the busy flag belong to neither layout.
 * The field's submitted signal and the button both lead to submit(), which validates the form and
 * then starts the request. The result does not come back here: the controller reports it and
 * changes the page.
 */
#include "app/auth/password_reset/forgot_password_screen.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/password_reset/forgot_password_controller.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace widget_style;
using namespace auth_step;

namespace {

// Both layouts draw on these constants, so a change of wording reaches the two of them.
const QString kLock = QStringLiteral("assets/svg/lock.svg");
const QString kForgotPasswordScreenTitle = QStringLiteral("Forgot Password");
const QString kLead = QStringLiteral("Enter registered email ID to receive password reset link.");
const QString kForgotPasswordScreenHint = QStringLiteral("Please enter your email");
const QString kSend = QStringLiteral("Send Reset Link");
const QString kBack = QStringLiteral("Back to Login");

} // namespace

ForgotPasswordForm::ForgotPasswordForm(bool desktop, ForgotPasswordController *controller, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_controller(controller)
    , m_form(new AppForm(this, AutovalidateMode::OnUserInteraction))
{
    // The builders pass m_form and m_controller to the e-mail field, so both members must be set
    // before this runs. A form builds one layout and keeps it.
    column(this, 0)->addWidget(desktop ? buildDesktop() : buildSmall());
}

void ForgotPasswordForm::submit()
{
    // The task returned by resetPassword() is not awaited. The coroutine runs on by itself and
    // makes its progress known through isLoading.
    submitIfValid(m_controller.data(), m_form, [](auto &controller) { controller.resetPassword(); });
}

QWidget *ForgotPasswordForm::buildDesktop()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addWidget(new AuthIconBadge(kLock, content), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(desktopTitle(kForgotPasswordScreenTitle, content));
    layout->addSpacing(8);
    layout->addWidget(desktopLead(platform::ViewText::plain(kLead), content));
    layout->addSpacing(28);

    // The field gets its rule from the controller, its value store in emailController and its
    // place in m_form, the form that submit() checks.
    AuthTextField *email = desktopEmailField(
        kForgotPasswordScreenHint, [this](const QString &value) { return m_controller->validateEmail(value); },
        m_controller->emailController, m_form);
    connect(email, &AuthTextField::submitted, this, &ForgotPasswordForm::submit);
    m_email = email;
    layout->addWidget(desktopLabelled(QStringLiteral("Email"), email, content));
    layout->addSpacing(28);

    AuthButton *button = desktopButton(kSend, content);
    connect(button, &AuthButton::clicked, this, &ForgotPasswordForm::submit);
    // The button follows isLoading, which resetPassword() raises before the request and lowers
    // after the reply.
    bindBusy(button, m_controller->isLoading);
    m_button = button;
    layout->addWidget(button);
    layout->addSpacing(12);
    m_back = backLink(kBack, 13, 500, content);
    layout->addWidget(m_back, 0, Qt::AlignHCenter);
    // The content was created without a parent and is handed over to the layout widget here.
    return new DesktopAuthLayout(content);
}

// Mirrors buildDesktop() with the mobile widgets and scaled spacing. The link back is the one part
// that moves: it goes into a footer of its own, which SmallAuthPage receives apart from the
// content.
QWidget *ForgotPasswordForm::buildSmall()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addSpacing(qRound(scaledH(12)));
    layout->addWidget(new IconWithRounded(kLock, OverlayIcon::none, content), 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *title = new QLabel(kForgotPasswordScreenTitle, content);
    AppTextStyle::text24StyleW500().applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(qRound(scaledH(8)));
    auto *lead = new QLabel(kLead, content);
    AppTextStyle::text16StyleW400().applyTo(lead);
    lead->setAlignment(Qt::AlignCenter);
    // The lead is a full sentence and wraps on a narrow page instead of widening it.
    lead->setWordWrap(true);
    layout->addWidget(lead);
    layout->addSpacing(qRound(scaledH(28)));

    AppTextField *email = mobileEmailField(
        kForgotPasswordScreenHint, [this](const QString &value) { return m_controller->validateEmail(value); },
        m_controller->emailController, m_form);
    connect(email, &AppTextField::submitted, this, &ForgotPasswordForm::submit);
    // The members set here are those buildDesktop() sets, so code using them need not know which
    // layout was built.
    m_email = email;
    layout->addWidget(mobileLabelled(QStringLiteral("Email"), email, content));
    layout->addSpacing(qRound(scaledH(32)));

    PrimaryButton *button = mobileButton(kSend, content);
    button->setAction([this] { submit(); });
    // The same busy flag as on desktop, bound through the button's own method.
    button->bindLoading(m_controller->isLoading);
    m_button = button;
    layout->addWidget(button);

    auto *footer = new QWidget;
    QVBoxLayout *footerLayout = column(footer, 0);
    CustomTextButton *back = backLink(kBack, scaledSp(16), 500, footer);
    footerLayout->addWidget(back, 0, Qt::AlignHCenter);
    m_back = back;
    return new SmallAuthPage(content, footer);
}

// The base class is constructed before m_controller. The two factories therefore capture this and
// read the member when called, and must not run during the base constructor. findOrPut() takes the
// controller from the locator and creates one if there is none yet.
ForgotPasswordScreen::ForgotPasswordScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new ForgotPasswordForm(true, m_controller); },
                         [this] { return new ForgotPasswordForm(false, m_controller); }, parent)
    , m_controller(&platform::Locator::instance().findOrPut<ForgotPasswordController>(
          [] { return std::make_unique<ForgotPasswordController>(); }))
{}

ForgotPasswordForm *ForgotPasswordScreen::form()
{
    // Gives null when the current form is of another type or there is none, so callers have to
    // check.
    return qobject_cast<ForgotPasswordForm *>(currentForm());
}
