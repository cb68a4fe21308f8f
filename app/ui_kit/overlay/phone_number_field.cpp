/*
 * Joins a dial-code button and a framed number input into one form field. The current country is
 * the source for the button: the constructor, showCountry and a pick in the drawer each set it and
 * then call refreshButton, which redraws code, flag and border. Validation goes through showError,
 * which updates the message, the frame and the button together. Only a pick reports a new dial
 * code to the form; showCountry stays silent.
 */
#include "app/ui_kit/overlay/phone_number_field.h"

#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/overlay/drawer_input_frame.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

using namespace widget_style;

namespace {
constexpr int kDefaultHeight = 44;
} // namespace

const Country &PhoneNumberField::resolve(const QString &dialCode)
{
    // " +91 " and "91" both become "91" here; the lookup expects digits without the sign.
    QString digits = dialCode;
    digits.remove(QLatin1Char('+'));
    digits = digits.trimmed();
    if (!digits.isEmpty()) {
        if (const Country *country = CountryCatalogue::firstByDialCode(digits))
            return *country;
    }
    // Kept static because the function returns a reference, which must stay valid after the call.
    // The hand-built India is used when the catalogue has no entry for "IN", so there is a country
    // to return in every case.
    static const Country india = [] {
        const Country *found = CountryCatalogue::byCode(u"IN");
        return found ? *found : Country{QStringLiteral("IN"), QStringLiteral("91"), QStringLiteral("India"), {}, {}};
    }();
    return india;
}

// The members are initialised in the order they are declared, and m_frame needs m_input to exist
// already. The input is created without a parent because the frame's layout adopts it.
PhoneNumberField::PhoneNumberField(const QString &initialDialCode, const QString &hint, QWidget *parent)
    : QWidget(parent)
    , m_country(resolve(initialDialCode))
    , m_button(new DialCodeBox(this))
    , m_input(new QLineEdit)
    , m_frame(new DrawerInputFrame(m_input, QMargins(12, 0, 12, 0), this))
    , m_error(new QLabel(this))
{
    m_button->setShowArrow(true);
    m_button->setFontSize(13);
    m_button->setRadius(6);
    connect(m_button, &QAbstractButton::clicked, this, &PhoneNumberField::pickCountry);

    m_input->setFrame(false);
    // Drawn inside its own frame: disabled, the frame's grey shows through
    // (the theme's rule for framed inputs).
    m_input->setProperty("framedInput", true);
    m_input->setPlaceholderText(hint);
    m_input->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    m_input->setValidator(new DigitsOnlyValidator(m_input));
    applyDrawerEditorLook(m_input);
    connect(m_input, &QLineEdit::textChanged, this, &PhoneNumberField::numberChanged);
    connect(m_input, &QLineEdit::textEdited, this, &PhoneNumberField::numberEdited);

    m_error->setFont(uiFont(11.5));
    m_error->setWordWrap(true);
    m_error->setContentsMargins(2, 0, 0, 0);
    QPalette palette = m_error->palette();
    palette.setColor(QPalette::WindowText, kDropdownRed);
    m_error->setPalette(palette);
    m_error->hide();

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_button);
    row->addWidget(m_frame, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addLayout(row);
    column->addWidget(m_error);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    setFieldHeight(kDefaultHeight);
    refreshButton();
}

void PhoneNumberField::setOnDialCodeChanged(std::function<void(const QString &)> callback)
{
    m_onDialCodeChanged = std::move(callback);
}

void PhoneNumberField::setValidator(FieldValidator validator)
{
    m_validator = std::move(validator);
}

void PhoneNumberField::setFieldHeight(int height)
{
    m_button->setBoxHeight(height);
    m_frame->setFixedHeight(height);
}

QString PhoneNumberField::number() const
{
    return m_input->text();
}

void PhoneNumberField::setNumber(const QString &number)
{
    // The form's text is shown as it was given: a stored number the form
    // could not split keeps its "+" and blanks, so an untouched field reads
    // back what it was given. The digits filter applies to what is typed.
    const QValidator *filter = m_input->validator();
    // A line edit does not own its validator, so detaching the filter leaves it alive as a child
    // of m_input, ready to be put back below. setText still emits textChanged, and so
    // numberChanged, but not numberEdited.
    m_input->setValidator(nullptr);
    m_input->setText(number);
    m_input->setValidator(filter);
}

QString PhoneNumberField::dialCodeText() const
{
    return m_button->codeText();
}

QString PhoneNumberField::shownError() const
{
    // isHidden looks at the label's own flag. isVisible would also be false while the form itself
    // is not on screen, and an existing error would then be missed.
    return m_error->isHidden() ? QString() : m_error->text();
}

void PhoneNumberField::setShowsFlag(bool shows)
{
    m_showsFlag = shows;
    if (shows)
        m_button->setFlagSize(22);
    refreshButton();
}

void PhoneNumberField::showCountry(const Country &country)
{
    m_country = country;
    refreshButton();
}

void PhoneNumberField::refreshButton()
{
    if (m_showsFlag)
        m_button->setFlag(m_country.flag, m_country.code);
    else
        m_button->setFlag(QString(), QString());
    m_button->setCodeText(QStringLiteral("+") + m_country.dialCode, kInk);
    // hasError reads the error label, so the label has to be updated before this function runs;
    // showError keeps to that order.
    m_button->setBorderColor(hasError() ? kDropdownRed : kDrawerOutlineGrey);
}

void PhoneNumberField::pickCountry()
{
    if (!isEnabled())
        return;
    // The drawer's callback may run after the field is gone, so it holds a guarded pointer instead
    // of a bare this.
    showCountryPickerDrawer(this, [self = QPointer<PhoneNumberField>(this)](const Country &country) {
        if (!self)
            return;
        // Stored before the form is told, so a callback that asks country() or dialCodeText()
        // already gets the new pick.
        self->m_country = country;
        self->refreshButton();
        const QString code = QStringLiteral("+") + country.dialCode;
        if (self->m_onDialCodeChanged)
            self->m_onDialCodeChanged(code);
        // Tested again because the form's callback may have deleted the field.
        if (self)
            emit self->dialCodePicked(code);
    });
}

void PhoneNumberField::showError(const std::optional<QString> &error)
{
    const bool shown = error.has_value();
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(shown);
    m_frame->setError(shown);
    refreshButton();
}

bool PhoneNumberField::validate()
{
    // Without a validator the field counts as valid, and any message shown earlier is cleared.
    const std::optional<QString> error = m_validator ? m_validator(number()) : std::nullopt;
    showError(error);
    return !error.has_value();
}

void PhoneNumberField::resetValidation()
{
    showError(std::nullopt);
}
