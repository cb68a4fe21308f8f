/*
 * Builds the code page in one of two arrangements and wires both alike. The constructor lets
 * buildDesktop() or buildSmall() create the widgets and fill the member pointers, then connects
 * the cells, the resend link and the busy flag to the callbacks in the Spec. Input goes to
 * onChanged and, with the last cell filled, to onCompleted, while the button goes through
 * verify(). The form does not delete the busy flag; it reads it before passing a code on for
 * checking and watches it to update the controls.
 */
#include "app/auth/code_input/code_entry_form.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace widget_style;
using namespace auth_step;

namespace {

const QString kCodeEntryFormTitle = QStringLiteral("Check Your Mail");
const QString kAsk = QStringLiteral("Didn't get the code?");

// "We have sent a verification code to", the address, and the request to
// enter the code; the address is the user's own text, so it is escaped.
QString paragraph(const QString &email, int addressWeight)
{
    // The two-string arg() fills both markers in one pass, so a "%1" inside the address stays
    // plain text.
    return QStringLiteral("We have sent a verification code to<br> <span style=\"font-weight:%1\">%2</span><br>"
                          "Enter the code below to continue.")
        .arg(QString::number(addressWeight), email.toHtmlEscaped());
}

} // namespace

CodeEntryForm::CodeEntryForm(bool desktop, Spec spec, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_spec(std::move(spec))
{
    QVBoxLayout *layout = column(this, 0);
    // Must come first: the builder sets m_code, m_verify and m_resend, which the rest of the
    // constructor uses unchecked.
    layout->addWidget(desktop ? buildDesktop() : buildSmall());

    // Set before the signals are connected, so a prefilled code, even a complete one, calls
    // neither onChanged nor onCompleted.
    m_code->setText(m_spec.initialCode);
    connect(m_code, &CodeCellInput::textChanged, this, [this](const QString &code) {
        // The callbacks are optional, and calling an empty std::function throws, hence the test
        // before each call.
        if (m_spec.onChanged)
            m_spec.onChanged(code);
    });
    connect(m_code, &CodeCellInput::completed, this, [this](const QString &code) {
        // A code already being checked is not sent a second time.
        if (m_spec.busy && m_spec.busy->value())
            return;
        if (m_spec.onCompleted)
            m_spec.onCompleted(code);
    });
    m_resend->setOnPressed([this] {
        if (m_spec.onResend)
            m_spec.onResend();
    });
    if (m_spec.busy) {
        // The present value is applied by hand, so a form opened while a request is running starts
        // out in its loading state.
        setBusy(m_spec.busy->value());
        m_spec.busy->watch(this, [this](bool busy) { setBusy(busy); });
    }
}

// Passes on whatever the cells hold, even an incomplete code; judging it is left to onVerify.
void CodeEntryForm::verify()
{
    if (m_spec.busy && m_spec.busy->value())
        return;
    if (m_spec.onVerify)
        m_spec.onVerify(m_code->text());
}

void CodeEntryForm::setBusy(bool busy)
{
    // The two arrangements use unrelated button classes, so m_verify is a plain QWidget and the
    // cast that succeeds picks the right setLoading().
    if (auto *button = qobject_cast<AuthButton *>(m_verify))
        button->setLoading(busy);
    else if (auto *button = qobject_cast<PrimaryButton *>(m_verify))
        button->setLoading(busy);
    m_resend->setTextColor(busy ? kHintGrey : kBrandBlue);
    m_resend->setEnabled(!busy);
}

QWidget *CodeEntryForm::buildDesktop()
{
    // Created without a parent; the frame returned at the end puts it into its card's layout,
    // which takes ownership.
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    layout->addWidget(new AuthIconBadge(QStringLiteral("assets/svg/mail.svg"), content), 0, Qt::AlignHCenter);
    layout->addSpacing(20);
    layout->addWidget(desktopTitle(kCodeEntryFormTitle, content));
    layout->addSpacing(8);
    m_address = desktopLead(platform::ViewText::html(paragraph(m_spec.email, 600)), content);
    layout->addWidget(m_address);
    layout->addSpacing(28);

    m_code = new CodeCellInput(6, content);
    m_code->setStyle(CodeCellInput::desktopStyle());
    layout->addWidget(m_code);
    layout->addSpacing(28);

    auto *button = desktopButton(QStringLiteral("Verify"), content);
    connect(button, &AuthButton::clicked, this, [this] { verify(); });
    m_verify = button;
    layout->addWidget(button);
    layout->addSpacing(20);

    layout->addWidget(label(kAsk, uiFont(13), auth_style::kLabel, content, Qt::AlignCenter));
    layout->addSpacing(4);
    auto *row = new QWidget(content);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    m_resend = textLink(QStringLiteral("Resend email"), 13, 600, row);
    m_changeEmail = textLink(QStringLiteral("Change email"), 13, 600, row);
    // "Change email" leaves the page without a callback from the Spec, and setBusy() does not
    // touch it, so it stays usable during a request.
    m_changeEmail->setOnPressed([] { goBack(); });
    rowLayout->addStretch(1);
    rowLayout->addWidget(m_resend);
    // The row's own spacing is 0, so the blanks in this text make the distance between the bullet
    // and the links.
    rowLayout->addWidget(label(QStringLiteral("  \u2022  "), uiFont(13), auth_style::kLabel, row));
    rowLayout->addWidget(m_changeEmail);
    rowLayout->addStretch(1);
    layout->addWidget(row);

    // The two frames differ only in the branding panel on the left. The small-screen page does not
    // look at this setting.
    if (m_spec.frame == Frame::Registration)
        return new DesktopRegistrationLayout(content);
    return new DesktopAuthLayout(content);
}

QWidget *CodeEntryForm::buildSmall()
{
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, 0);
    // Layout spacing takes whole pixels, so the scaled heights are rounded.
    layout->addSpacing(qRound(scaledH(12)));
    layout->addWidget(new IconWithRounded(QStringLiteral("assets/svg/mail.svg"), OverlayIcon::none, content), 0,
                      Qt::AlignHCenter);
    layout->addSpacing(qRound(scaledH(24)));
    auto *title = new QLabel(kCodeEntryFormTitle, content);
    AppTextStyle::text24StyleW500().applyTo(title);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addSpacing(qRound(scaledH(12)));
    m_address = new QLabel(paragraph(m_spec.email, 500), content);
    // Set explicitly so that the line breaks and the weight of the address are read as markup
    // without relying on QLabel's own detection.
    m_address->setTextFormat(Qt::RichText);
    m_address->setWordWrap(true);
    m_address->setAlignment(Qt::AlignCenter);
    AppTextStyle::text16StyleW400().applyTo(m_address);
    layout->addWidget(m_address);
    layout->addSpacing(qRound(scaledH(32)));

    m_code = new CodeCellInput(6, content);
    // A copy of the preset in which only the effect is replaced; the desktop cells keep the
    // default Scale, whatever smallScreenEffect says.
    CodeCellInput::Style style = CodeCellInput::smallScreenStyle();
    style.effect = m_spec.smallScreenEffect;
    m_code->setStyle(style);
    layout->addWidget(m_code);
    layout->addSpacing(qRound(scaledH(32)));

    PrimaryButton *button = mobileButton(QStringLiteral("Verify"), content);
    // This button takes its handler through setAction() instead of a clicked connection, but both
    // arrangements end in verify() with its busy check.
    button->setAction([this] { verify(); });
    m_verify = button;
    layout->addWidget(button);
    layout->addSpacing(qRound(scaledH(24)));

    auto *ask = new QLabel(kAsk, content);
    AppTextStyle::text14StyleW400().applyTo(ask);
    ask->setAlignment(Qt::AlignCenter);
    layout->addWidget(ask);
    auto *row = new QWidget(content);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(6);
    m_resend = textLink(QStringLiteral("Resend email"), scaledSp(14), 500, row);
    m_changeEmail = textLink(QStringLiteral("Change email"), scaledSp(14), 500, row);
    m_changeEmail->setOnPressed([] { goBack(); });
    auto *orWord = new QLabel(QStringLiteral("or"), row);
    AppTextStyle::text14StyleW400().applyTo(orWord);
    // Equal stretches at both ends keep the links and the word between them centred.
    rowLayout->addStretch(1);
    rowLayout->addWidget(m_resend);
    rowLayout->addWidget(orWord);
    rowLayout->addWidget(m_changeEmail);
    rowLayout->addStretch(1);
    layout->addWidget(row);

    return new SmallAuthPage(content);
}
