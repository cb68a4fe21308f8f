/*
 * Describes the editable field groups of a lead and holds the rules that carry a value from the
 * stored lead into a form and back into an update request. leadFieldGroupDef() supplies the
 * description, startLeadFieldValues() fills a form from it, composeLeadBody() turns the form's
 * values into a body, and saveLeadFieldGroup() sends that body and chooses the message. Phones are
 * split into code and number on the way in and joined on the way out, and the join needs the
 * stored text and the start code to recognise a phone that did not change. Body keys tie the steps
 * together: one string names a field in the definition, the stored lead and the value maps.
 */
#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/ui_kit/value_extensions.h"

#include "app/auth/layout/auth_validators.h"
#include "app/leads/lead_service.h"
#include "app/ui_kit/country_catalogue.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <exception>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Kind = LeadFieldKind;

// For optional plain-text fields, and the only helper that can ask for more than one line. The
// values are matched to the members of LeadFieldDef by position, so their order must follow its
// declaration.
LeadFieldDef text(QString key, QString label, QString hint, int lines = 1)
{
    return {std::move(key), std::move(label), false, Kind::Text, std::move(hint), lines};
}

// For fields that need a kind of their own or are required; these have one line.
LeadFieldDef of(Kind kind, QString key, QString label, QString hint, bool required = false)
{
    return {std::move(key), std::move(label), required, kind, std::move(hint), 1};
}

// The four texts after the group are, in order, the form's title, the success message, the
// fallback for an unreadable error answer and the prefix for a failed request. The prefix ends in
// a colon and a space because the error text is appended to it directly.
LeadFieldGroupDef basicInfo()
{
    LeadFieldGroupDef g{LeadFieldGroup::BasicInfo,
                        u"Edit Basic Information"_s,
                        u"Lead basic information updated successfully"_s,
                        u"Failed to update lead"_s,
                        u"Error updating lead: "_s};
    // This form holds the identity fields itself, so composeLeadBody() accepts edits of them. With
    // the flag set they would go as stored, whatever the form marked.
    g.identityFromLead = false;
    // The sheet builds its rows in this order. The four identity keys are all present and all
    // required here.
    g.fields = {
        of(Kind::Text, u"name"_s, u"First Name"_s, u"eg: John"_s, true),
        of(Kind::Text, u"last_name"_s, u"Last Name"_s, u"eg: Doe"_s, true),
        of(Kind::Email, u"email"_s, u"Email ID"_s, u"eg: john.doe@example.com"_s, true),
        of(Kind::Email, u"secondary_email"_s, u"Secondary Email"_s, u"eg: john.work@example.com"_s),
        of(Kind::Email, u"tertiary_email"_s, u"Tertiary Email"_s, u"eg: john.home@example.com"_s),
        of(Kind::Phone, u"mobile_phone"_s, u"Mobile Phone"_s, u"eg: 9876543210"_s, true),
        text(u"seniority"_s, u"Seniority"_s, u"eg: Senior"_s),
        text(u"department"_s, u"Department"_s, u"eg: Sales"_s),
        text(u"title"_s, u"Title"_s, u"eg: Sales Manager"_s),
        of(Kind::Country, u"country"_s, u"Country"_s, LeadFieldTexts::countryHint),
        text(u"state"_s, u"State"_s, u"eg: California"_s),
        text(u"city"_s, u"City"_s, u"eg: Los Angeles"_s),
    };
    return g;
}

LeadFieldGroupDef professionalDetails()
{
    LeadFieldGroupDef g{LeadFieldGroup::ProfessionalDetails,
                        u"Edit Professional Details"_s,
                        u"Professional details updated successfully"_s,
                        u"Failed to update professional details"_s,
                        u"Error updating professional details: "_s};
    // The company is a field of this form and so already among the keys; it needs no echo from the
    // stored lead.
    g.echoCompany = false;
    g.fields = {
        of(Kind::Text, u"company"_s, u"Company Name"_s, u"eg: Acme Corporation"_s, true),
        of(Kind::Industry, u"industry"_s, u"Industry"_s, LeadFieldTexts::industryHint),
        of(Kind::Number, u"employees"_s, u"Employees"_s, u"eg: 1000"_s),
        of(Kind::Phone, u"company_phone"_s, u"Company Phone"_s, u"eg: 9876543210"_s),
        of(Kind::Country, u"company_country"_s, u"Company Country"_s, LeadFieldTexts::countryHint),
        text(u"company_state"_s, u"Company State"_s, u"eg: California"_s),
        text(u"company_city"_s, u"Company City"_s, u"eg: Los Angeles"_s),
        text(u"company_address"_s, u"Company Address"_s, u"eg: 123 Main St, Suite 100"_s, 3),
    };
    return g;
}

LeadFieldGroupDef socialMedia()
{
    LeadFieldGroupDef g{LeadFieldGroup::SocialMedia,
                        u"Edit Social Media Links"_s,
                        u"Social media links updated successfully"_s,
                        u"Failed to update social media links"_s,
                        u"Error updating social media links: "_s};
    // Links of kind Url may be typed without a scheme, as the hints show; fieldValue() adds it
    // when the body is built, and the input keeps what was typed.
    g.fields = {
        of(Kind::Url, u"person_linkedin_url"_s, u"Personal LinkedIn"_s, u"eg: linkedin.com/in/johndoe"_s),
        of(Kind::Url, u"company_linkedin_url"_s, u"Company LinkedIn"_s, u"eg: linkedin.com/company/acme"_s),
        of(Kind::Url, u"facebook_url"_s, u"Facebook"_s, u"eg: facebook.com/johndoe"_s),
        of(Kind::Url, u"twitter_url"_s, u"Twitter"_s, u"eg: twitter.com/johndoe"_s),
        of(Kind::Url, u"website"_s, u"Website"_s, u"eg: www.example.com"_s),
    };
    return g;
}

LeadFieldGroupDef technologies()
{
    LeadFieldGroupDef g{LeadFieldGroup::Technologies,
                        u"Edit Technologies"_s,
                        u"Technologies updated successfully"_s,
                        u"Failed to update technologies"_s,
                        u"Error updating technologies: "_s};
    // The list is handled as one text: it is trimmed at its ends but not split at the commas. The
    // same goes for the lists and keywords of the engagement group.
    g.fields = {text(u"technologies"_s, u"Technologies"_s, u"eg: React, Node.js, AWS"_s, 4)};
    return g;
}

LeadFieldGroupDef engagement()
{
    LeadFieldGroupDef g{LeadFieldGroup::Engagement,
                        u"Edit Lead Engagement"_s,
                        u"Lead engagement updated successfully"_s,
                        u"Failed to update lead engagement"_s,
                        u"Error updating lead engagement: "_s};
    g.fields = {
        text(u"stage"_s, u"Stage"_s, u"eg: Qualified"_s),
        text(u"lists"_s, u"Lists"_s, u"eg: Hot Leads, Q4 Prospects"_s),
        text(u"keywords"_s, u"Keywords"_s, u"eg: enterprise, saas, b2b"_s, 2),
        text(u"seo_description"_s, u"SEO Description"_s, u"Enter SEO description"_s, 4),
    };
    return g;
}

LeadFieldGroupDef financialInfo()
{
    LeadFieldGroupDef g{LeadFieldGroup::FinancialInfo,
                        u"Edit Financial Information"_s,
                        u"Financial information updated successfully"_s,
                        u"Failed to update financial information"_s,
                        u"Error updating financial information: "_s};
    // Kind::Number does not turn the value into a number. validateLeadField() and fieldValue()
    // treat it as they treat text, so an amount leaves here as a trimmed string.
    g.fields = {
        of(Kind::Number, u"annual_revenue"_s, u"Annual Revenue"_s, u"eg: 1000000"_s),
        of(Kind::Number, u"total_funding"_s, u"Total Funding"_s, u"eg: 5000000"_s),
        text(u"latest_funding"_s, u"Latest Funding"_s, u"eg: Series A"_s),
        of(Kind::Number, u"latest_funding_amount"_s, u"Latest Funding Amount"_s, u"eg: 2000000"_s),
    };
    return g;
}

LeadFieldGroupDef retailInfo()
{
    LeadFieldGroupDef g{LeadFieldGroup::RetailInfo,
                        u"Edit Retail Information"_s,
                        u"Retail information updated successfully"_s,
                        u"Failed to update retail information"_s,
                        u"Error updating retail information: "_s};
    g.fields = {of(Kind::Number, u"number_of_retail_locations"_s, u"Retail Locations"_s, u"eg: 50"_s)};
    return g;
}

// The LeadDetails text behind each body key.
const QMap<QString, QString LeadDetails::*> &storedFields()
{
    // last_name is missing because that member is an optional string and does not fit this pointer
    // type; leadStoredValue() handles it apart. A new field needs an entry here, or its stored
    // value reads as empty and the form starts blank.
    static const QMap<QString, QString LeadDetails::*> fields{
        {u"name"_s, &LeadDetails::name},
        {u"email"_s, &LeadDetails::email},
        {u"secondary_email"_s, &LeadDetails::secondaryEmail},
        {u"tertiary_email"_s, &LeadDetails::tertiaryEmail},
        {u"mobile_phone"_s, &LeadDetails::mobilePhone},
        {u"seniority"_s, &LeadDetails::seniority},
        {u"department"_s, &LeadDetails::department},
        {u"title"_s, &LeadDetails::title},
        {u"country"_s, &LeadDetails::country},
        {u"state"_s, &LeadDetails::state},
        {u"city"_s, &LeadDetails::city},
        {u"company"_s, &LeadDetails::company},
        {u"industry"_s, &LeadDetails::industry},
        {u"employees"_s, &LeadDetails::employees},
        {u"company_phone"_s, &LeadDetails::companyPhone},
        {u"company_country"_s, &LeadDetails::companyCountry},
        {u"company_state"_s, &LeadDetails::companyState},
        {u"company_city"_s, &LeadDetails::companyCity},
        {u"company_address"_s, &LeadDetails::companyAddress},
        {u"person_linkedin_url"_s, &LeadDetails::personLinkedinUrl},
        {u"company_linkedin_url"_s, &LeadDetails::companyLinkedinUrl},
        {u"facebook_url"_s, &LeadDetails::facebookUrl},
        {u"twitter_url"_s, &LeadDetails::twitterUrl},
        {u"website"_s, &LeadDetails::website},
        {u"technologies"_s, &LeadDetails::technologies},
        {u"stage"_s, &LeadDetails::stage},
        {u"lists"_s, &LeadDetails::lists},
        {u"keywords"_s, &LeadDetails::keywords},
        {u"seo_description"_s, &LeadDetails::seoDescription},
        {u"annual_revenue"_s, &LeadDetails::annualRevenue},
        {u"total_funding"_s, &LeadDetails::totalFunding},
        {u"latest_funding"_s, &LeadDetails::latestFunding},
        {u"latest_funding_amount"_s, &LeadDetails::latestFundingAmount},
        {u"number_of_retail_locations"_s, &LeadDetails::retailLocations},
    };
    return fields;
}

// A split whose calling code belongs to a country of the catalogue.
std::optional<PhoneFormat::Split> usableSplit(const QString &storedPhone)
{
    std::optional<PhoneFormat::Split> split = PhoneFormat::parsePhoneNumber(storedPhone);
    // A number that parses but has a code unknown to the catalogue counts as not split. No prefix
    // could show such a code, so the number stays whole in the input.
    if (!split || split->countryCode.isEmpty() || !CountryCatalogue::firstByDialCode(split->countryCode))
        return std::nullopt;
    return split;
}

// Turns what the form holds into what the body carries. A phone needs more than its typed text:
// the stored number and the start code let joinLeadPhone() tell an unchanged phone from a new one.
QString fieldValue(const LeadFieldDef &field, const LeadFieldValues &values, const LeadDetails &lead)
{
    const QString typed = values.text(field.key);
    switch (field.kind) {
    case Kind::Url:
        return ensureHttps(typed);
    case Kind::Phone:
        return joinLeadPhone(values.dialCodes.value(field.key), typed, leadStoredValue(lead, field.key),
                             values.startDialCodes.value(field.key));
    default:
        return typed.trimmed();
    }
}

} // namespace

// Returns a pointer into `fields`, valid as long as the definition lives and its list is not
// changed. Null means that the group has no such field, which is normal for identity keys of other
// groups.
const LeadFieldDef *LeadFieldGroupDef::field(const QString &key) const
{
    for (const LeadFieldDef &f : fields) {
        if (f.key == key)
            return &f;
    }
    return nullptr;
}

const LeadFieldGroupDef &leadFieldGroupDef(LeadFieldGroup group)
{
    // In LeadFieldGroup order.
    static const std::array<LeadFieldGroupDef, kLeadFieldGroupCount> groups{
        basicInfo(), professionalDetails(), socialMedia(), technologies(),
        engagement(), financialInfo(), retailInfo(),
    };
    // The enum value is used as an index without a range check, so a group added to the enum needs
    // its builder at the same position above. The array is built on the first call and lives until
    // the program ends, so callers may keep the reference, even across a wait.
    return groups[static_cast<int>(group)];
}

const QStringList &leadIdentityKeys()
{
    static const QStringList keys{u"name"_s, u"last_name"_s, u"email"_s, u"mobile_phone"_s};
    return keys;
}

// For an unknown key the map returns a null member pointer, which is tested before use, so the
// result is an empty text and not an invalid access. A last name that is not set also reads as
// empty.
QString leadStoredValue(const LeadDetails &lead, const QString &key)
{
    if (key == u"last_name")
        return lead.lastName.value_or(QString());
    const auto member = storedFields().value(key);
    return member ? lead.*member : QString();
}

// Returns the message to show, or nothing when the text is acceptable. An email is checked for its
// form even in an optional field, once something is typed; the other kinds are checked only for
// being filled in when required. Text of nothing but spaces counts as empty.
std::optional<QString> validateLeadField(const LeadFieldDef &field, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (field.kind == Kind::Email) {
        if (trimmed.isEmpty())
            return field.required ? std::optional(u"Please enter email"_s) : std::nullopt;
        if (!isValidEmail(trimmed))
            return u"Please enter a valid email"_s;
        return std::nullopt;
    }
    if (!field.required || !trimmed.isEmpty())
        return std::nullopt;
    if (field.key == u"name")
        return u"Please enter first name"_s;
    if (field.key == u"last_name")
        return u"Please enter last name"_s;
    if (field.key == u"mobile_phone")
        return u"Please enter mobile phone"_s;
    if (field.key == u"company")
        return u"Please enter company name"_s;
    // For a required field without wording of its own: the label "Seniority" would give "Please
    // enter seniority".
    return u"Please enter "_s + field.label.toLower();
}

QString ensureHttps(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u"http://", Qt::CaseInsensitive)
        || trimmed.startsWith(u"https://", Qt::CaseInsensitive))
        return trimmed;
    return u"https://"_s + trimmed;
}

// Unlike startLeadPhone(), this drops the code of any number that parses, whether or not the
// catalogue knows that code. Text that does not parse comes back untouched, without trimming.
QString localNumber(const QString &storedPhone)
{
    const std::optional<PhoneFormat::Split> split = PhoneFormat::parsePhoneNumber(storedPhone);
    if (!split)
        return storedPhone;
    return split->number.trimmed();
}

// Splits a stored phone for the form. "+919876543210" split at 91 gives the number "9876543210"
// and the code "91". Without a usable split the stored text is returned whole with the fallback as
// its code, and a blank fallback means no code.
LeadPhoneStart startLeadPhone(const QString &storedPhone, const QString &fallbackDialCode)
{
    if (const std::optional<PhoneFormat::Split> split = usableSplit(storedPhone))
        return {split->number.trimmed(), split->countryCode};
    const QString fallback = fallbackDialCode.trimmed();
    return {storedPhone, fallback.isEmpty() ? std::nullopt : std::optional(fallback)};
}

// Puts a phone together for the body; the first rule that fits wins. The two checks against the
// stored text come before any code is added, because a phone that could not be split was shown
// whole and would otherwise gain a prefix it never had.
QString joinLeadPhone(const std::optional<QString> &dialCode, const QString &number, const QString &storedPhone,
                      const std::optional<QString> &startDialCode)
{
    const QString trimmed = number.trimmed();
    const QString stored = storedPhone.trimmed();
    // The stored text is passed twice, as the stored phone and as the number the form started
    // with, because an unsplit phone is shown in full.
    if (!usableSplit(stored)
        && PhoneFormat::keepsStoredPhone(stored, stored, startDialCode.value_or(QString()), trimmed,
                                         dialCode.value_or(QString())))
        return stored;
    // Covers a stored number with a plus whose code is not usable, when only its punctuation was
    // changed. If 999 is not in the catalogue, a stored "+999 12345" typed as "99912345" has the
    // same digits and goes back as stored, whatever the prefix shows.
    if (stored.startsWith(u'+') && !usableSplit(stored) && !trimmed.isEmpty()
        && PhoneExtension::phoneDigits(trimmed) == PhoneExtension::phoneDigits(stored))
        return stored;
    if (trimmed.startsWith(u'+'))
        return trimmed; // typed with its own code
    // Code "91" and number "9876543210" give "+919876543210". An empty number stays empty, so a
    // cleared phone is not sent as "+91".
    if (dialCode && !dialCode->isEmpty() && !trimmed.isEmpty())
        return u'+' + *dialCode + trimmed;
    return trimmed;
}

// Brings a shown code into the form the value maps use, without the plus that joinLeadPhone() adds
// again: "+91" gives "91". A lone "+" or a blank text means that no code is chosen.
std::optional<QString> heldDialCode(const QString &picked)
{
    QString code = picked.trimmed();
    if (code.startsWith(u'+'))
        code.remove(0, 1);
    if (code.isEmpty())
        return std::nullopt;
    return code;
}

// Creates an entry for each field of the group and leaves the edit marks alone, so defaults that
// are filled in do not look like changes.
LeadFieldValues startLeadFieldValues(const LeadFieldGroupDef &group, const LeadDetails &lead,
                                     const LeadStartDefaults &defaults)
{
    LeadFieldValues values;
    for (const LeadFieldDef &field : group.fields) {
        const QString stored = leadStoredValue(lead, field.key);
        switch (field.kind) {
        case Kind::Phone: {
            // The detected code can be withheld from the company phone only; any other phone field
            // takes it when its stored number has no usable code.
            const bool takesDetected = field.key != u"company_phone" || defaults.companyPhoneTakesDetectedCode;
            const LeadPhoneStart start = startLeadPhone(stored, takesDetected ? defaults.detectedDialCode : QString());
            values.texts.insert(field.key, start.number);
            // Both maps start with the same code. The first is replaced by what the prefix shows,
            // while the second keeps the starting point that joinLeadPhone() compares with.
            values.dialCodes.insert(field.key, start.dialCode);
            values.startDialCodes.insert(field.key, start.dialCode);
            break;
        }
        case Kind::Country:
            // The detected country only fills a gap; a stored country always wins. Since the field
            // is not marked, showing it is not treated as an edit.
            values.texts.insert(field.key, stored.isEmpty() ? defaults.detectedCountryName : stored);
            break;
        default:
            values.texts.insert(field.key, stored);
        }
    }
    return values;
}

// Builds the body from the identity keys, the group's own fields and, where asked for, the
// company. Each key is listed once: for the professional details that is 4 identity keys plus 8
// fields, 12 in all.
edit_body::EditBody composeLeadBody(const LeadFieldGroupDef &group, const LeadDetails &lead,
                                    const LeadFieldValues &values)
{
    const QStringList &identity = leadIdentityKeys();
    QStringList keys = identity;
    for (const LeadFieldDef &field : group.fields) {
        if (!identity.contains(field.key))
            keys.append(field.key);
    }
    if (group.echoCompany && !keys.contains(u"company"_s))
        keys.append(u"company"_s);

    // Only the fields of the form can be changed; the identity keys of the
    // other groups and the echoed company go as stored.
    edit_body::EditedKeys edited;
    for (const LeadFieldDef &field : group.fields) {
        // A marked identity field counts only in a group that edits the identity itself; elsewhere
        // the mark is ignored.
        if (values.edited.has(field.key) && (!identity.contains(field.key) || !group.identityFromLead))
            edited.mark(field.key);
    }
    edit_body::EditBody body(lead.stored, edited);
    for (const QString &key : keys) {
        // Null for a key the form does not hold. The lambda dereferences it, so it may run only
        // for keys marked in `edited`, and those are fields of this group by the loop above.
        const LeadFieldDef *field = group.field(key);
        body.putWith(key, [&] { return fieldValue(*field, values, lead); });
        // The identity keys go with every body, a lead without one too.
        if (identity.contains(key) && !body.changed(key) && !body.storedHas(key))
            body.set(key, QString());
    }
    return body;
}

// A save that is already running is refused silently and before validation, so a repeated tap
// causes no message. A failed validation adds this general message to those at the fields.
bool leadGroupMaySave(QWidget *context, bool saving, AppForm &form)
{
    if (saving)
        return false;
    if (!form.validate()) {
        customSnackBar(context, LeadFieldTexts::fillRequired, ToastType::failed);
        return false;
    }
    return true;
}

// Finds a readable message in an error answer. {"detail":"Email already exists"} gives that
// sentence, and a list or object under "detail" is shown as compact JSON. An object without
// "detail", or with null there, is shown as received, while anything that is not a JSON object
// gives the group's fallback.
QString leadFailureText(const QByteArray &body, const QString &fallback)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return fallback;
    const QJsonValue detail = document.object().value(u"detail");
    if (detail.isUndefined() || detail.isNull())
        return QString::fromUtf8(body);
    if (detail.isString())
        return detail.toString();
    if (detail.isDouble())
        return QString::number(detail.toDouble());
    if (detail.isBool())
        return detail.toBool() ? u"true"_s : u"false"_s;
    // Only an array or an object can be left at this point, because the other JSON types have
    // returned above.
    return QString::fromUtf8(detail.isArray() ? QJsonDocument(detail.toArray()).toJson(QJsonDocument::Compact)
                                              : QJsonDocument(detail.toObject()).toJson(QJsonDocument::Compact));
}

// Reports a failure as an outcome instead of letting a std::exception out. LeadEditSheet::send()
// has no handler of its own, so an exception there would skip the message and leave the form
// locked.
QCoro::Task<LeadSaveOutcome> saveLeadFieldGroup(LeadFieldGroup group, qint64 leadId, edit_body::EditBody body)
{
    // The definition is static, so this reference stays valid across the wait below.
    const LeadFieldGroupDef &def = leadFieldGroupDef(group);
    QString error;
    try {
        const LeadService service;
        const ApiResponse response = co_await service.updateLead(leadId, std::move(body));
        if (response.statusCode == 200 || response.statusCode == 201)
            co_return LeadSaveOutcome{true, def.successText};
        // An answer from the server with another status is explained by its own body. A request
        // that got no proper answer falls through to the last line, which words it like an
        // exception: the group's prefix followed by the error text.
        if (!response.isTransportError())
            co_return LeadSaveOutcome{false, leadFailureText(response.body, def.failureFallback)};
        error = response.transportError;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    co_return LeadSaveOutcome{false, def.exceptionPrefix + error};
}
