/*
 * Fills an edit form from a partner record, tracks which inputs the user touches and sends the
 * result as one update. initialValues() makes the starting Values, the widgets write their edit
 * marks into that same object, and body() turns it into the payload when save() runs. The request
 * is awaited, so the drawer or the form may be gone when the answer comes. The form's shown flag,
 * cleared by partnerDrawerOpen() once the drawer ends, lets save() tell the cases apart.
 */
#include "app/partners/desktop/partner_personal_details_drawer.h"
#include "app/ui_kit/value_extensions.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/business/business_phone_link.h"
#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/partners/partners_service.h"
#include "app/teams/desktop/team_personal_details_drawer.h"
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/widgets/app_form.h"

#include "platform/json/json_read.h"
#include "platform/locator/locator.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace partner_drawer {

// The name falls back to first and last name joined when the full name is blank: "Ravi" with an
// empty last name gives "Ravi", the outer trim removing the joining space. Nothing is marked as
// edited here, so detected values only prefill the inputs.
Values initialValues(const PartnerDetails &details, const QString &detectedDial, const QString &detectedCountry)
{
    const PartnerUser &user = details.user;
    Values values;
    values.contactPerson = user.name.trimmed().isEmpty() ? (user.firstName + u' ' + user.lastName).trimmed()
                                                         : user.name.trimmed();
    values.email = user.email.trimmed();
    const auto split = PhoneFormat::parsePhoneNumber(user.contact);
    values.number = split ? split->number.trimmed() : user.contact;
    // The dial code comes from the stored phone first, then from the detected country, and
    // otherwise stays unset. A phone that cannot be split goes whole into the number field.
    if (split && !split->countryCode.isEmpty()) {
        values.dialCode = PhoneExtension::phoneDigits(split->countryCode);
    } else if (!detectedDial.isEmpty()) {
        values.dialCode = detectedDial;
    }
    // joinLeadPhone() gets both of these as its baseline, so startDialCode has to be copied after
    // the dial code is settled; copied earlier, an untouched detected code would differ from it.
    values.storedPhone = user.contact;
    values.startDialCode = values.dialCode;
    if (!details.country.isEmpty())
        values.country = details.country;
    else if (!detectedCountry.isEmpty())
        values.country = detectedCountry;
    values.ndaSigned = user.ndaSigned;
    values.partnershipAgreement = user.partnershipAgreement;
    values.stored = details.stored;
    return values;
}

edit_body::EditBody body(const Values &values)
{
    edit_body::EditBody body(values.stored, values.edited);
    putMemberDetails(body, {values.contactPerson, values.email,
                            joinLeadPhone(values.dialCode, values.number, values.storedPhone, values.startDialCode),
                            values.country.value_or(QString()), values.ndaSigned, values.partnershipAgreement});
    return body;
}

// Worked cases: {"detail":"Email taken"} gives Email taken, {"email":["bad"]} gives the whole
// body, and an HTML error page gives the fixed sentence. A detail that toText() cannot turn into
// text also falls back to the whole body.
QString saveErrorText(const ApiResponse &response)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return u"Failed to update partner"_s;
    if (document.isObject() && document.object().contains(u"detail"))
        return platform::json::toText(document.object().value(u"detail")).value_or(QString::fromUtf8(response.body));
    return QString::fromUtf8(response.body);
}

bool isEmailAddress(const QString &text)
{
    return isValidEmail(text.trimmed());
}

} // namespace partner_drawer

namespace {

class PartnerPersonalDetailsForm final : public QWidget
{
public:
    PartnerPersonalDetailsForm(const PartnerDetails &details, std::function<void()> onSaved)
        : m_id(details.id), m_onSaved(std::move(onSaved))
    {
        setObjectName(u"partnerPersonalDetailsForm"_s);
        auto &countries = platform::Locator::instance().findOrPut<CountryController>(
            [] { return std::make_unique<CountryController>(); });
        countries.ensureCountries();
        m_values = partner_drawer::initialValues(details, countries.dialCode(), countries.countryName());

        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->setSpacing(0);
        m_header = new EditDrawerHeader(u"Edit Personal Details"_s, u"UPDATE"_s, [this] { closeDesktopEditDrawer(this); },
                                        [this] { [[maybe_unused]] auto saving = save(); });
        outer->addWidget(m_header);
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(20, 16, 20, 20);
        column->setSpacing(4);
        scroll->setWidget(content);
        outer->addWidget(scroll, 1);
        const auto labelled = [column](const QString &label, QWidget *field, bool required = false) {
            column->addWidget(new DrawerFieldLabel(label, required));
            column->addWidget(field);
            column->addSpacing(12);
        };

        m_name = new DrawerTextField(u"eg: Ravi Kumar"_s, DrawerTextField::KeyboardType::Text,
                                     [](const QString &text) -> std::optional<QString> {
                                         if (text.trimmed().isEmpty())
                                             return u"Please enter contact person"_s;
                                         return std::nullopt;
                                     });
        m_name->setObjectName(u"contactPerson"_s);
        m_name->setText(m_values.contactPerson);
        // Attached after setText(), so that filling the field in cannot count as an edit by the
        // user. Without its mark a field goes back as stored, whatever was typed.
        edit_body::markTextEdits(m_name, m_values.edited, u"contactPerson"_s);
        m_form.addField(m_name);
        labelled(u"Contact Person"_s, m_name, true);

        m_email = new DrawerTextField(u"eg: ravi@example.com"_s, DrawerTextField::KeyboardType::Email,
                                      &recordEmailRule);
        m_email->setObjectName(u"email"_s);
        m_email->setText(m_values.email);
        edit_body::markTextEdits(m_email, m_values.edited, u"email"_s);
        m_form.addField(m_email);
        labelled(u"Email"_s, m_email, true);

        m_phone = new PhoneNumberField(m_values.dialCode.value_or(QString()), u"eg: 9876543210"_s);
        m_phone->setObjectName(u"phone"_s);
        m_phone->setFieldHeight(44);
        m_phone->setNumber(m_values.number);
        edit_body::markTextEdits(m_phone, m_values.edited, u"phone"_s);
        // A new dial code alone counts as an edit of the phone, even when the digits stay the
        // same. The code is stored at once, while the number is read from the field in save().
        m_phone->setOnDialCodeChanged([this](const QString &code) {
            m_values.dialCode = heldDialCode(code);
            m_values.edited.mark(u"phone"_s);
        });
        labelled(u"Contact"_s, m_phone);

        // The picker writes straight into m_values.country, which is why save() does not read this
        // widget. Its option list starts empty, and followCountryNames() ties it to the country
        // controller.
        m_country = new DrawerPickerField<QString>(m_values.country, u"Select country"_s, {},
                                                   [this](const QString &name) {
                                                       m_values.country = name;
                                                       m_values.edited.mark(u"country"_s);
                                                   });
        m_country->setObjectName(u"country"_s);
        followCountryNames(m_country, countries, u"Select country"_s);
        labelled(u"Country"_s, m_country);

        column->addWidget(new DrawerFieldLabel(u"Agreements"_s));
        m_nda = new QCheckBox(u"NDA Signed"_s);
        m_nda->setObjectName(u"ndaSigned"_s);
        m_nda->setChecked(m_values.ndaSigned);
        // clicked is emitted on user action and not by setChecked(), so a tick set by code leaves
        // no mark.
        edit_body::markOnChange(m_nda, &QCheckBox::clicked, m_values.edited, u"nda_signed"_s);
        m_agreement = new QCheckBox(u"Partnership Agreement"_s);
        m_agreement->setObjectName(u"partnershipAgreement"_s);
        m_agreement->setChecked(m_values.partnershipAgreement);
        edit_body::markOnChange(m_agreement, &QCheckBox::clicked, m_values.edited, u"partnership_agreement"_s);
        column->addWidget(m_nda);
        column->addWidget(m_agreement);
        column->addStretch(1);
    }

    bool shown = true;

private:
    QCoro::Task<void> save()
    {
        // Blocks a second request while one is awaited. After a success the flag stays set, so a
        // click while the drawer closes sends nothing; only a failure shown in the open drawer
        // clears it.
        if (m_saving)
            co_return;
        if (!m_form.validate()) {
            customSnackBar(this, u"Please fill all required fields"_s, ToastType::failed);
            co_return;
        }
        m_saving = true;
        m_header->setBusy(true);
        m_values.contactPerson = m_name->text();
        m_values.email = m_email->text();
        m_values.number = m_phone->number();
        m_values.ndaSigned = m_nda->isChecked();
        m_values.partnershipAgreement = m_agreement->isChecked();
        edit_body::EditBody payload = partner_drawer::body(m_values);
        // Both are locals because the form can be destroyed during the await: the coroutine frame
        // keeps them alive, whereas m_onSaved would go with the form.
        const QPointer<PartnerPersonalDetailsForm> self(this);
        const std::function<void()> onSaved = m_onSaved;
        const ApiResponse response = co_await PartnersService().update(m_id, std::move(payload));
        const bool saved = response.statusCode == 200 || response.statusCode == 201;
        const QString failure = saved                         ? QString()
                                : response.isTransportError() ? u"Error updating partner: "_s + response.transportError
                                                              : partner_drawer::saveErrorText(response);
        // self is tested first, as shown may be read only from a living form. With the drawer
        // closed there is no form to report in, so the outcome and the callback go to
        // settleClosedDetailsSave() and no member is touched.
        if (!self || !self->shown) {
            settleClosedDetailsSave(saved, failure, onSaved);
            co_return;
        }
        if (saved) {
            // Taken before closing, because the toast needs a widget that outlasts the form.
            QWidget *window = self->window();
            closeDesktopEditDrawer(self);
            if (onSaved)
                onSaved();
            customSnackBar(window, u"Partner personal details updated successfully"_s, ToastType::success);
            co_return;
        }
        customSnackBar(this, failure, ToastType::failed);
        m_saving = false;
        m_header->setBusy(false);
    }

    qint64 m_id;
    std::function<void()> m_onSaved;
    partner_drawer::Values m_values;
    AppForm m_form{this, AutovalidateMode::Disabled};
    EditDrawerHeader *m_header = nullptr;
    DrawerTextField *m_name = nullptr;
    DrawerTextField *m_email = nullptr;
    PhoneNumberField *m_phone = nullptr;
    DrawerPickerField<QString> *m_country = nullptr;
    QCheckBox *m_nda = nullptr;
    QCheckBox *m_agreement = nullptr;
    bool m_saving = false;
};

// Watches the form through a QPointer, because it may be deleted before this coroutine resumes.
QCoro::Task<void> partnerDrawerOpen(QWidget *context, PartnerPersonalDetailsForm *form)
{
    const QPointer<PartnerPersonalDetailsForm> ref(form);
    co_await showDesktopEditDrawer(context, form);
    if (ref)
        ref->shown = false;
}

} // namespace

void showPartnerPersonalDetailsEditDrawer(QWidget *context, std::function<void()> onSaved,
                                          const PartnerDetails &details)
{
    // The record is read only while the form is constructed, so details need not outlive this
    // call. Dropping the QCoro task does not cancel it: the coroutine runs on until the drawer
    // ends.
    [[maybe_unused]] auto opening = partnerDrawerOpen(context, new PartnerPersonalDetailsForm(details, std::move(onSaved)));
}
