/*
 * Implements two fields that pair a country box with a phone number input over the form's own
 * observables. The base class wires the box to the picker drawer, writes the chosen country into
 * the observables and redraws on their changes; the subclasses set the looks and decide in
 * refreshBox what the box shows. A country controller, where present, supplies values the form has
 * not set. The watch handles also tell whether the form's observables are still alive, so they are
 * checked before those are read or written.
 */
#include "app/ui_kit/overlay/country_code_picker_field.h"

#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace widget_style;

namespace {

constexpr int kMaxDigits = 14;
const QString kEnterPhone = QStringLiteral("Enter phone");

// The number input both fields share: digits only, at most 14, the phone
// keyboard, the standard check unless the form gives its own.
void setUpNumberInput(AppTextField *input, QObject *owner)
{
    // The input validator filters what is typed; the other one judges the finished text when
    // validate() runs.
    input->setKeyboardType(AppTextField::KeyboardType::Phone);
    input->setMaxLength(kMaxDigits);
    input->setInputValidator(new DigitsOnlyValidator(owner));
    input->setValidator(&PhoneFormat::validatePhone);
}

// A text the form sets is shown as given: a stored number the form could
// not split keeps its "+" and blanks, so an untouched field reads back what
// it was given. The digits filter applies to what is typed.
void setNumberWhole(AppTextField *input, const QString &text)
{
    // The filter is lifted for this one call and put back after it. QLineEdit does not own its
    // validator, so setting null does not delete it.
    QLineEdit *line = input->findChild<QLineEdit *>();
    const QValidator *filter = line ? line->validator() : nullptr;
    if (line)
        line->setValidator(nullptr);
    input->setText(text);
    if (line)
        line->setValidator(filter);
}

// An empty validator brings the standard check back; it does not turn checking off.
FieldValidator orStandardCheck(FieldValidator validator)
{
    return validator ? std::move(validator) : FieldValidator(&PhoneFormat::validatePhone);
}

QString textOf(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

} // namespace

// ---- CountryCodeFieldBase --------------------------------------------------

CountryCodeFieldBase::CountryCodeFieldBase(OptionalText &dialCode, OptionalText &countryName,
                                           CountryController *controller, QWidget *parent)
    : QWidget(parent)
    , m_dialCode(&dialCode)
    , m_countryName(&countryName)
    , m_controller(controller)
    , m_box(new DialCodeBox(this))
    , m_input(new AppTextField(kEnterPhone, this))
{
    // The base constructor neither lays out nor fills the box: refreshBox belongs to the subclass,
    // which does not exist yet at this point.
    connect(m_box, &QAbstractButton::clicked, this, &CountryCodeFieldBase::pickCountry);
    setUpNumberInput(m_input, this);
}

void CountryCodeFieldBase::layOutAndWatch(Qt::Alignment boxAlignment, bool dialCodeShows)
{
    // Run from the subclass constructors, before their first refreshBox: until the watches are
    // made, refreshBox would take the form's observables for gone and skip their values.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_box, 0, boxAlignment);
    row->addWidget(m_input, 1, boxAlignment);

    m_nameWatch = m_countryName->watch(this, [this] { refreshBox(); });
    // Without `dialCodeShows` this only tells whether the dial code lives.
    if (dialCodeShows)
        m_dialWatch = m_dialCode->watch(this, [this] { refreshBox(); });
    else
        m_dialWatch = m_dialCode->watch(this, [] {});
    // The first field registers a controller if needed, but the second may have none, so it is
    // tested here and in refreshBox.
    if (m_controller) {
        m_controller->countryName.watch(this, [this] { refreshBox(); });
        m_controller->dialCode.watch(this, [this] { refreshBox(); });
    }
}

void CountryCodeFieldBase::setValidator(FieldValidator validator)
{
    m_input->setValidator(orStandardCheck(std::move(validator)));
}

QString CountryCodeFieldBase::text() const
{
    return m_input->text();
}

void CountryCodeFieldBase::setText(const QString &text)
{
    setNumberWhole(m_input, text);
}

void CountryCodeFieldBase::pickCountry()
{
    if (!isEnabled())
        return;
    // The drawer may answer after this field is deleted; the QPointer then drops the pick.
    showCountryPickerDrawer(this, [self = QPointer<CountryCodeFieldBase>(this)](const Country &country) {
        if (self)
            self->choose(country);
    });
}

void CountryCodeFieldBase::choose(const Country &country)
{
    // Both observables belong to the form; one that is gone is not written.
    if (m_nameWatch.isActive())
        m_countryName->set(country.name);
    // Name and code are checked one by one, so one that is still alive is written even if the
    // other is gone.
    if (m_dialWatch.isActive())
        m_dialCode->set(country.dialCode);
    // Sent after both writes, so a listener reads the new name and code together.
    emit countryPicked();
}

bool CountryCodeFieldBase::validate()
{
    return m_input->validate();
}

void CountryCodeFieldBase::resetValidation()
{
    m_input->resetValidation();
}

void CountryCodeFieldBase::setFormAutovalidateMode(AutovalidateMode mode)
{
    m_input->setFormAutovalidateMode(mode);
}

// ---- CountryCodePickerField ------------------------------------------------

// The registered controller stays; one is registered when there is none.
CountryCodePickerField::CountryCodePickerField(OptionalText &dialCode, OptionalText &countryName, QWidget *parent)
    : CountryCodeFieldBase(dialCode, countryName,
                           &platform::Locator::instance().findOrPut<CountryController>(
                               [] { return std::make_unique<CountryController>(); }),
                           parent)
{
    // Box and input take the same scaled height, so their outlines line up.
    const int boxHeight = qRound(scaledH(48));
    m_box->setBoxHeight(boxHeight);
    m_box->setMinimumBoxWidth(qRound(scaledW(80)));
    m_box->setRadius(scaledR(4));
    m_box->setBorderColor(kBorder);
    m_box->setFontSize(scaledSp(14));
    m_box->setFlagSize(scaledSp(24));

    FieldDecoration decoration = InputDecorations::textFieldDecoration(kEnterPhone);
    decoration.helperText = QStringLiteral(" "); // an error line does not move the layout
    decoration.contentPadding = QMargins(12, 8, 12, 8);
    decoration.enabledBorderColor = kBorder;
    decoration.disabledBorderColor = kBorder;
    decoration.focusedBorderColor = kBrandBlue;
    decoration.errorColor = kErrorRed;
    m_input->setDecoration(decoration);
    m_input->setBoxHeight(boxHeight); // the number's outline stands as tall as the box
    // The box does not show the dial code.
    layOutAndWatch(Qt::AlignTop, false);
    // Fills the box from the current values, after the watches it depends on are in place.
    refreshBox();
}

void CountryCodePickerField::setHint(const QString &hint)
{
    m_input->setHintText(hint.isEmpty() ? kEnterPhone : hint);
}

void CountryCodePickerField::setShowDefaultCode(bool show)
{
    // Matters just while no code is found: the box then shows a grey "+ 91" instead of a bare "+".
    m_showDefaultCode = show;
    refreshBox();
}

void CountryCodePickerField::refreshBox()
{
    // The form's name wins over the controller's as soon as it is set, even to an empty text. A
    // name found in the catalogue gives both flag and code; otherwise the flag is cleared and the
    // code comes from the controller. The form's own dial code is not read here.
    const bool nameAlive = m_nameWatch.isActive();
    const std::optional<QString> own = nameAlive ? m_countryName->value() : std::nullopt;
    const QString name = own ? *own : (m_controller ? m_controller->countryName.value() : QString());
    const Country *country = name.isEmpty() ? nullptr : CountryCatalogue::byCodeOrName(name);
    const QString code = country ? country->dialCode : (m_controller ? m_controller->dialCode.value() : QString());

    if (country)
        m_box->setFlag(country->flag, country->code);
    else
        m_box->setFlag(QString(), QString());
    if (!code.isEmpty())
        m_box->setCodeText(QStringLiteral("+") + code, kDarkGrey);
    else
        m_box->setCodeText(m_showDefaultCode ? QStringLiteral("+ 91") : QStringLiteral("+"), kHintGrey);
}

// ---- CountryCodePickerField2 -----------------------------------------------

// This one relies on the controller its screen registered.
CountryCodePickerField2::CountryCodePickerField2(OptionalText &dialCode, OptionalText &countryName, QWidget *parent)
    : CountryCodeFieldBase(dialCode, countryName, platform::Locator::instance().tryFind<CountryController>(), parent)
{
    m_box->setBoxHeight(48);
    m_box->setRadius(4);
    m_box->setFontSize(14);
    m_box->setFlagSize(22);
    m_box->setShowArrow(true);

    m_input->setFixedHeight(48);
    // The number input starts hidden, so this field is a bare country box until
    // setShowPhoneInput(true).
    m_input->hide();
    layOutAndWatch({}, true);
    // Also makes the first refreshBox call, so it has to follow layOutAndWatch.
    setBorder(std::nullopt);
}

void CountryCodePickerField2::setBorder(const std::optional<QColor> &color)
{
    m_border = color;
    // One of the two parts carries the outline: with a colour the input has it and the box none;
    // without one the box has the standard border and the input's is transparent.
    m_box->setBorderColor(color ? std::nullopt : std::optional<QColor>(kBorder));
    FieldDecoration decoration = InputDecorations::textFieldDecoration(kEnterPhone);
    const QColor outline = color.value_or(Qt::transparent);
    decoration.enabledBorderColor = outline;
    decoration.focusedBorderColor = outline;
    decoration.disabledBorderColor = outline;
    decoration.radius = 4;
    m_input->setDecoration(decoration);
    refreshBox();
}

void CountryCodePickerField2::setShowPhoneInput(bool show)
{
    m_input->setVisible(show);
}

void CountryCodePickerField2::refreshBox()
{
    // Here an empty text counts as unset and falls back to the controller, unlike in the first
    // field. Name and code are resolved separately, so one may come from the form and the other
    // from the controller.
    QString name = m_nameWatch.isActive() ? textOf(m_countryName->value()) : QString();
    if (name.isEmpty() && m_controller)
        name = m_controller->countryName.value();
    QString code = m_dialWatch.isActive() ? textOf(m_dialCode->value()) : QString();
    if (code.isEmpty() && m_controller)
        code = m_controller->dialCode.value();

    const Country *country = CountryCatalogue::byCodeOrName(name);
    // An unknown or empty name shows the flag of "IN", while the code text stays as resolved
    // above, a bare "+" if there is none.
    if (!country)
        country = CountryCatalogue::byCode(u"IN");
    if (country)
        m_box->setFlag(country->flag, country->code);
    m_box->setCodeText(QStringLiteral("+") + code, kDarkGrey);
}

bool CountryCodePickerField2::validate()
{
    // A hidden input passes, as the user cannot fill it in. isHidden() is about the input's own
    // hide(), so a shown input on a page that is not yet visible is still checked.
    return m_input->isHidden() || m_input->validate();
}
