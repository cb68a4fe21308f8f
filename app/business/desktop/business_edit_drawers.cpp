/*
 * Edits part of one business account in a drawer and sends the result as an update request. One
 * form class serves the three drawers: the constructor lays out the fields for the chosen
 * BusinessDrawer value, and body() switches on the same value to read them back, so both switches
 * must use the same keys. Changes are noted in m_edited as the user makes them. save() validates,
 * marks the form busy and hands copies to the static submit(), which can outlast the form.
 * submit() then closes the drawer and runs the callback, or shows the error and leaves the form
 * open for another try.
 */
#include "app/business/desktop/business_edit_drawers.h"

#include "app/ui_kit/forms/edit_marks.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/business/business_phone_link.h"
#include "app/business/business_service.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include "platform/json/json_key_order.h"
#include "platform/json/json_read.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

BusinessDrawerTexts businessDrawerTexts(BusinessDrawer drawer)
{
    switch (drawer) {
    case BusinessDrawer::Details:
        return {u"Edit Business Details"_s, u"Business details updated successfully"_s,
                u"Failed to update business details"_s};
    case BusinessDrawer::ContactPerson:
        return {u"Edit Contact Person"_s, u"Contact person updated successfully"_s, u"Failed to update contact person"_s};
    // Social media leaves the switch for the return at the end, so there is a result on every
    // path.
    case BusinessDrawer::SocialMedia:
        break;
    }
    return {u"Edit Social Media"_s, u"Social media updated successfully"_s, u"Failed to update social media"_s};
}

// The tests run from the least usable body to the most specific: no JSON, JSON that is no object,
// a `detail` of some kind, and last the first named field. A null `detail` counts as absent and
// falls through to the field lookup.
QString businessSaveErrorText(const ApiResponse &response, const QString &failure)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.body, &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return failure;
    if (!document.isObject())
        return QString::fromUtf8(response.body);
    const QJsonObject object = document.object();
    const QJsonValue detail = object.value(u"detail");
    if (detail.isObject())
        return QString::fromUtf8(QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
    if (detail.isArray())
        return QString::fromUtf8(QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact));
    // A plain `detail` such as a string lands here, objects and arrays having been returned as
    // compact JSON above.
    if (!detail.isUndefined() && !detail.isNull())
        return platform::json::toText(detail).value_or(failure);
    // Must come before the key lookup: object.begin() has no key to give on an empty object.
    if (object.isEmpty())
        return failure;
    // The first field the answer names: the parsed object keeps its keys
    // sorted, the order is read from the text.
    const std::optional<JsonKeyOrder> order = readJsonKeyOrder(response.body);
    // For {"name":["a"],"email":["b"]} the sorted object would lead with "email", but the text
    // leads with "name", so the result is "[a]". The sorted first key is only the fallback when
    // the order can't be read or its first key isn't in the object.
    const QString firstKey = order && !order->keys.isEmpty() && object.contains(order->keys.first())
                                 ? order->keys.first()
                                 : object.begin().key();
    const QJsonValue first = object.value(firstKey);
    if (first.isArray()) {
        QStringList items;
        // An item with no text form still takes its place as an empty string.
        for (const QJsonValue &item : first.toArray())
            items.append(platform::json::toText(item).value_or(QString()));
        return u"["_s + items.join(u", "_s) + u"]"_s;
    }
    return platform::json::toText(first).value_or(failure);
}

// The record is held as a copy, so the fields and body() work from the account as it was when the
// drawer opened. The column and its layout must exist before the switch, because addText() appends
// to them; the order of the calls is the order on screen.
BusinessEditForm::BusinessEditForm(BusinessDrawer drawer, Business business, std::function<void()> afterSave,
                                   QWidget *parent)
    : QWidget(parent), m_drawer(drawer), m_business(std::move(business)), m_afterSave(std::move(afterSave)),
      m_form(new AppForm(this, AutovalidateMode::Disabled))
{
    setObjectName(u"businessEditForm"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // Closing from the header is ignored while a request runs; submit() still allows for a drawer
    // that goes away by another route.
    m_header = new EditDrawerHeader(businessDrawerTexts(drawer).title, u"UPDATE"_s, [this] {
        if (!m_saving)
            closeDesktopEditDrawer(this);
    }, [this] { save(); }, this);
    outer->addWidget(m_header);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_column = new QWidget(scroll);
    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(6);
    scroll->setWidget(m_column);
    outer->addWidget(scroll, 1);

    const Business &b = m_business;
    switch (drawer) {
    case BusinessDrawer::Details: {
        addText(u"business_name"_s, u"Business Name"_s, true, u"eg: Norvale Pvt Ltd"_s, b.businessName);
        addText(u"address"_s, u"Address"_s, false, u"eg: 123 Main St, Suite 100"_s, b.address, 3);
        addText(u"city"_s, u"City"_s, false, u"eg: Los Angeles"_s, b.city);
        addText(u"state"_s, u"State"_s, false, u"eg: California"_s, b.state);
        // The stored country wins, then the controller's current one; with neither, m_country
        // stays unset and body() writes an empty text. A country filled in this way is not marked
        // in m_edited, since the user didn't choose it.
        CountryController &countries = businessCountryController();
        if (!b.country.trimmed().isEmpty())
            m_country = b.country.trimmed();
        else if (!countries.countryName().trimmed().isEmpty())
            m_country = countries.countryName().trimmed();
        // Asked for only while the list is empty, so reopening the drawer reuses countries that
        // are already there.
        if (countries.countries.isEmpty())
            countries.loadCountries();
        column->addWidget(new DrawerFieldLabel(u"Country"_s, false, m_column));
        auto *picker = new DrawerPickerField<QString>(
            m_country, QString(), {},
            [this](const QString &name) {
                // The picker is no text field, so its callback must both store the choice and mark
                // the key as edited.
                m_country = name;
                m_edited.mark(u"country"_s);
            },
            true, m_column);
        picker->setObjectName(u"businessCountryPicker"_s);
        followCountryNames(picker, countries, u"India"_s);
        column->addWidget(picker);
        addText(u"zip_code"_s, u"Zip Code"_s, false, u"eg: 90001"_s, b.zipCode.value_or(QString()));
        break;
    }
    case BusinessDrawer::ContactPerson: {
        addText(u"contact_person"_s, u"Name"_s, true, u"eg: Priya Sharma"_s, b.user.name);
        addText(u"email"_s, u"Email"_s, true, u"eg: priya@norvale.example"_s, b.user.email);
        // addText() gave this field the required check with the contact person's message; the
        // e-mail rule replaces it here, so this must follow the addText() call.
        m_fields.value(u"email"_s)->setValidator(&recordEmailRule);
        m_dialCode = resolveDialCode(b.user.contact);
        // The opening code is remembered beside the current one because body() passes both on when
        // it joins the phone number.
        m_startDialCode = m_dialCode;
        column->addWidget(new DrawerFieldLabel(u"Contact"_s, false, m_column));
        m_phone = new PhoneNumberField(m_dialCode.value_or(QString()), u"eg: 9876543210"_s, m_column);
        m_phone->setFieldHeight(44);
        m_phone->setNumber(businessLocalNumber(b.user.contact));
        // Attached after the stored number is filled in, so that filling isn't taken for an edit.
        // The number and the dial code share one body key, and a change to either marks
        // "phone_number".
        edit_body::markTextEdits(m_phone, m_edited, u"phone_number"_s);
        m_phone->setOnDialCodeChanged([this](const QString &picked) {
            m_dialCode = heldDialCode(picked);
            m_edited.mark(u"phone_number"_s);
        });
        column->addWidget(m_phone);
        break;
    }
    case BusinessDrawer::SocialMedia:
        addText(u"website_url"_s, u"Website"_s, false, u"eg: www.norvale.example"_s, b.websiteUrl.value_or(QString()));
        addText(u"linkedin_url"_s, u"LinkedIn URL"_s, false, u"eg: linkedin.com/company/norvale"_s,
                b.linkedinUrl.value_or(QString()));
        addText(u"facebook_url"_s, u"Facebook URL"_s, false, u"eg: facebook.com/norvale"_s,
                b.facebookUrl.value_or(QString()));
        addText(u"twitter_url"_s, u"X (Twitter) URL"_s, false, u"eg: x.com/norvale"_s, b.xTwitterUrl.value_or(QString()));
        break;
    }
    column->addStretch(1);
}

// Appends a label and a text field to the column and registers the field under its body key, which
// is also its object name. Only fields made here join m_form, so save() doesn't validate the
// country picker or the phone field through it. The cast relies on the constructor having given
// m_column a vertical layout.
void BusinessEditForm::addText(const QString &key, const QString &caption, bool required, const QString &hint,
                               const QString &value, int lines)
{
    auto *layout = static_cast<QVBoxLayout *>(m_column->layout());
    layout->addWidget(new DrawerFieldLabel(caption, required, m_column));
    FieldValidator validator;
    if (required) {
        // Two messages are enough: besides the two names only the e-mail is required, and its
        // validator is replaced after this call.
        const QString message = key == u"business_name" ? u"Please enter business name"_s
                                                        : u"Please enter contact person name"_s;
        validator = [message](const QString &text) -> std::optional<QString> {
            // Blanks alone count as empty, matching the trimmed text that body() sends for the
            // required fields.
            return text.trimmed().isEmpty() ? std::optional(message) : std::nullopt;
        };
    }
    const auto keyboard = m_drawer == BusinessDrawer::SocialMedia ? DrawerTextField::KeyboardType::Url
                                                                   : DrawerTextField::KeyboardType::Text;
    auto *field = new DrawerTextField(hint, keyboard, validator, lines, m_column);
    field->setObjectName(key);
    field->setText(value);
    // Hooked up after setText(), so showing the stored value doesn't mark the key.
    edit_body::markTextEdits(field, m_edited, key);
    layout->addWidget(field);
    m_form->addField(field);
    m_fields.insert(key, field);
}

// Starts from the stored record and the set of edited keys, lays down the identity keys, then puts
// the values of the open drawer. The identity keys come first whichever drawer is open, and a
// drawer that edits one of them puts it again with the shown text.
edit_body::EditBody BusinessEditForm::body() const
{
    // The account keeps its person under "user" and the X address as
    // "x_twitter_url"; the status goes back as stored.
    edit_body::EditBody body(m_business.stored, m_edited);
    body.keep(u"business_name"_s);
    body.keepFrom(u"contact_person"_s, {u"user"_s, u"name"_s}).keepFrom(u"email"_s, {u"user"_s, u"email"_s});
    body.keep(u"status"_s);
    // Looks the field up without a null check, so each case may ask only for keys its own drawer
    // created in the constructor.
    const auto text = [this](const QString &key) { return m_fields.value(key)->text(); };
    switch (m_drawer) {
    case BusinessDrawer::Details:
        body.put(u"business_name"_s, text(u"business_name"_s).trimmed());
        body.put(u"address"_s, text(u"address"_s).trimmed());
        body.put(u"city"_s, text(u"city"_s).trimmed());
        body.put(u"state"_s, text(u"state"_s).trimmed());
        body.put(u"country"_s, m_country.value_or(QString()).trimmed());
        body.put(u"zip_code"_s, text(u"zip_code"_s).trimmed());
        break;
    case BusinessDrawer::ContactPerson:
        // The body is flat while the stored record nests the person, so putFrom() names both:
        // "contact_person" in the body, "user" then "name" in the record.
        body.putFrom(u"contact_person"_s, {u"user"_s, u"name"_s}, text(u"contact_person"_s).trimmed());
        body.putFrom(u"email"_s, {u"user"_s, u"email"_s}, text(u"email"_s).trimmed());
        body.putFrom(u"phone_number"_s, {u"user"_s, u"contact"_s},
                     joinBusinessPhone(m_dialCode, m_phone ? m_phone->number() : QString(), m_business.user.contact,
                                       m_startDialCode));
        break;
    case BusinessDrawer::SocialMedia:
        for (const QString &key : {u"website_url"_s, u"linkedin_url"_s, u"facebook_url"_s})
            body.put(key, ensureHttps(text(key)));
        // The one link whose body key differs from its stored key, hence putFrom() and not the
        // loop above.
        body.putFrom(u"twitter_url"_s, {u"x_twitter_url"_s}, ensureHttps(text(u"twitter_url"_s)));
        break;
    }
    return body;
}

// Keeps the flag that blocks a second save or a close in step with the header's busy look.
void BusinessEditForm::setSaving(bool saving)
{
    m_saving = saving;
    m_header->setBusy(saving);
}

// Does nothing while a request is under way, so a second press can't send the update twice. The
// busy state is set before submit() because a QCoro task starts at once: set afterwards, it could
// overwrite a reset that submit() had already made.
void BusinessEditForm::save()
{
    if (m_saving)
        return;
    if (!m_form->validate()) {
        customSnackBar(this, u"Please fill all required fields"_s, ToastType::failed);
        return;
    }
    setSaving(true);
    // The body is built here, from the values shown now; what the user types while the request
    // runs isn't part of it.
    submit(QPointer(this), QPointer<QWidget>(parentWidget()), m_business.id, body(), businessDrawerTexts(m_drawer),
           m_afterSave);
}

// Static, with its arguments by value, so the coroutine never relies on `this` after the wait;
// `self` must be tested before the form is touched again.
QCoro::Task<void> BusinessEditForm::submit(QPointer<BusinessEditForm> self, QPointer<QWidget>, qint64 id,
                                           edit_body::EditBody body, BusinessDrawerTexts texts,
                                           std::function<void()> afterSave)
{
    // What is needed after the answer lives in this frame: the drawer may be
    // closed (and deleted) while the request runs.
    const ApiResponse response = co_await BusinessService().update(id, std::move(body));
    // A closed drawer may be hidden but not yet deleted, so both are tested.
    if (!self || self->isHidden())
        co_return; // closed meanwhile: nothing is shown, nothing reloads
    if (response.isSuccess()) {
        // Only the flag is cleared, and before the drawer closes; the header keeps its busy look
        // on the way out.
        self->m_saving = false;
        closeDesktopEditDrawer(self);
        if (afterSave)
            afterSave();
        // Shown without a widget, as the form is closing; the failure message below is tied to the
        // form, which stays.
        customSnackBar(texts.success, ToastType::success);
        co_return;
    }
    // With no answer from the server the text reads like "Failed to update contact person: " and
    // the transport error; an answer that refuses the save is read for its own message.
    const QString message = response.isTransportError() ? texts.failure + u": "_s + response.transportError
                                                        : businessSaveErrorText(response, texts.failure);
    customSnackBar(self, message, ToastType::failed);
    // Frees the form for another try with the typed values still in place.
    self->setSaving(false);
}

namespace {

QCoro::Task<void> businessOpenDrawer(BusinessDrawer drawer, Business business, QWidget *context,
                                     std::function<void()> afterSave)
{
    co_await showDesktopEditDrawer(context, new BusinessEditForm(drawer, std::move(business), std::move(afterSave)));
}

} // namespace

// Takes the account by value, like its two siblings, so a reload of the controller's record can't
// change the one being edited.
QCoro::Task<void> showBusinessDetailsEditDrawer(Business business, QWidget *context, std::function<void()> afterSave)
{
    co_await businessOpenDrawer(BusinessDrawer::Details, std::move(business), context, std::move(afterSave));
}

QCoro::Task<void> showBusinessContactPersonEditDrawer(Business business, QWidget *context,
                                                      std::function<void()> afterSave)
{
    co_await businessOpenDrawer(BusinessDrawer::ContactPerson, std::move(business), context, std::move(afterSave));
}

QCoro::Task<void> showBusinessSocialMediaEditDrawer(Business business, QWidget *context,
                                                    std::function<void()> afterSave)
{
    co_await businessOpenDrawer(BusinessDrawer::SocialMedia, std::move(business), context, std::move(afterSave));
}
