/*
 * Turns a Spec into a password and confirmation form, with separate widgets for desktop and small
 * screens. Both layouts bind the fields to the controller's values, register them with one AppForm
 * and lead to submit(), which validates before it calls onSubmit. The form keeps no password of
 * its own beyond what its fields show; the values belong to whoever filled the Spec.
 */
#include "app/auth/password_reset/password_form.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace widget_style;
using namespace auth_step;

namespace {

const QString kShield = QStringLiteral("assets/svg/shield.svg");
const QString kPasswordHint = QStringLiteral("Please enter new password");
const QString kConfirmationHint = QStringLiteral("Please confirm your password");

} // namespace

// The Spec's password, confirmation and, on the desktop, both visibility pointers are dereferenced
// unchecked and must be set; busy and onSubmit may be empty. m_form has to exist before the layout
// is built, because the build methods add their fields to it.
PasswordForm::PasswordForm(bool desktop, Spec spec, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_spec(std::move(spec))
    , m_form(new AppForm(this, AutovalidateMode::OnUserInteraction))
{
    QVBoxLayout *layout = column(this, 0);
    layout->addWidget(desktop ? buildDesktop() : buildSmall());
}

void PasswordForm::submit()
{
    // The confirmation field can submit without the button, so a busy button alone would not stop
    // a second run.
    if (m_spec.busy && m_spec.busy->value())
        return;
    // validate() comes first, so its checks run even when no onSubmit is set.
    if (m_form->validate() && m_spec.onSubmit)
        m_spec.onSubmit();
}

QWidget *PasswordForm::buildDesktop()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addWidget(new AuthIconBadge(kShield, content), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(desktopTitle(m_spec.title, content));
    layout->addSpacing(8);
    layout->addWidget(desktopLead(platform::ViewText::plain(m_spec.subtitle), content));
    layout->addSpacing(28);

    // Both fields start without a parent; desktopLabelled() below gives each one its group as
    // parent and so its owner.
    auto *password = desktopPasswordField(kPasswordHint, *m_spec.passwordVisible, m_spec.togglePassword,
                                          m_spec.passwordRule, nullptr);
    auto *confirmation = desktopPasswordField(kConfirmationHint, *m_spec.confirmationVisible,
                                              m_spec.toggleConfirmation, m_spec.confirmationRule, nullptr);
    bindText(password, *m_spec.password);
    bindText(confirmation, *m_spec.confirmation);
    m_form->addField(password);
    m_form->addField(confirmation);
    connect(confirmation, &AuthTextField::submitted, this, &PasswordForm::submit);
    m_passwordField = password;
    m_confirmationField = confirmation;
    layout->addWidget(desktopLabelled(QStringLiteral("New Password"), password, content));
    layout->addSpacing(16);
    layout->addWidget(desktopLabelled(QStringLiteral("Confirm Password"), confirmation, content));
    layout->addSpacing(28);

    AuthButton *button = desktopButton(m_spec.buttonText, content);
    connect(button, &AuthButton::clicked, this, &PasswordForm::submit);
    // Without a busy flag the button simply never shows a loading state.
    if (m_spec.busy)
        bindBusy(button, *m_spec.busy);
    m_button = button;
    layout->addWidget(button);
    layout->addSpacing(12);
    layout->addWidget(backLink(m_spec.desktopBackText, 13, 500, content), 0, Qt::AlignHCenter);

    // The frame changes just the desktop wrapper; buildSmall() uses neither frame nor
    // desktopBackText.
    if (m_spec.frame == Frame::Registration)
        return new DesktopRegistrationLayout(content);
    return new DesktopAuthLayout(content);
}

// Creates one small-screen field, binds its text and adds it to m_form. The calls in buildSmall()
// pass no parent, so the caller must place the returned field in a layout.
QWidget *PasswordForm::smallField(const QString &hint, platform::RxString *text, platform::RxBool *visible,
                                  const std::function<void()> &toggle, const FieldValidator &rule, QWidget *parent)
{
    AppTextField *field = mobileField(hint, rule, parent);
    // In this mode visible and toggle are not touched and the controller's flag has no effect on
    // the field. Otherwise visible must not be null.
    if (m_spec.smallFieldsOwnVisibility) {
        field->setPassword(true); // the field's own eye
    } else {
        // Captures hint and toggle by value, since the watcher runs long after these reference
        // parameters are gone. The flag means "text visible", so it is negated for the decoration
        // and for setPassword(): true gives a field that is not masked.
        const auto show = [field, hint, toggle](bool textVisible) {
            field->setDecoration(InputDecorations::passwordFieldDecoration(hint, !textVisible, toggle));
            field->setPassword(!textVisible);
        };
        // Applies the current flag at once, so a form built while the password is shown starts out
        // showing it; the watcher handles later changes.
        show(visible->value());
        visible->watch(field, show);
    }
    bindText(field, *text);
    m_form->addField(field);
    return field;
}

QWidget *PasswordForm::buildSmall()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addSpacing(qRound(scaledH(12)));
    layout->addWidget(new IconWithRounded(kShield, OverlayIcon::none, content), 0, Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *title = new QLabel(m_spec.title, content);
    AppTextStyle::text24StyleW500().applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addSpacing(qRound(scaledH(8)));
    auto *subtitle = new QLabel(m_spec.subtitle, content);
    AppTextStyle::text16StyleW400().applyTo(subtitle);
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    layout->addWidget(subtitle);
    layout->addSpacing(qRound(scaledH(28)));

    m_passwordField = smallField(kPasswordHint, m_spec.password, m_spec.passwordVisible, m_spec.togglePassword,
                                 m_spec.passwordRule, nullptr);
    m_confirmationField = smallField(kConfirmationHint, m_spec.confirmation, m_spec.confirmationVisible,
                                     m_spec.toggleConfirmation, m_spec.confirmationRule, nullptr);
    // The cast holds because smallField() returns the AppTextField it created; the member is a
    // plain QWidget since the desktop layout stores another type in it.
    connect(static_cast<AppTextField *>(m_confirmationField), &AppTextField::submitted, this, &PasswordForm::submit);
    layout->addWidget(mobileLabelled(QStringLiteral("New Password"), m_passwordField, content));
    layout->addSpacing(qRound(scaledH(16)));
    layout->addWidget(mobileLabelled(QStringLiteral("Confirm Password"), m_confirmationField, content));
    layout->addSpacing(qRound(scaledH(32)));

    PrimaryButton *button = mobileButton(m_spec.buttonText, content);
    // Goes through submit() rather than straight to onSubmit, which keeps the busy check and the
    // validation.
    button->setAction([this] { submit(); });
    if (m_spec.busy)
        button->bindLoading(*m_spec.busy);
    m_button = button;
    layout->addWidget(button);

    return new SmallAuthPage(content);
}
