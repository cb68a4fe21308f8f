/*
 * Turns company records and typed text into what the company pages show, open and send. For an
 * edit, the start values come from the record, the check functions return an error text or
 * nullopt, and a body builder combines the typed values with the stored record and the set of
 * edited keys. The text and phone rules keep no state between calls. The loading functions share
 * one dynamic property on the controller, which tells which resource was last asked for, so a page
 * has to load through them for holdsCompany to answer correctly.
 */
#include "app/companies/profile/company_profile_rules.h"
#include "platform/json/json_read.h"

#include "app/auth/layout/auth_validators.h"
#include "app/auth/layout/record_email_rules.h"
#include "app/companies/companies_controller.h"
#include "app/lists/table/dt_avatar.h"
#include "app/ui_kit/phone_format.h"

#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

using namespace Qt::StringLiterals;

namespace company_profile {

QString initials(const QString &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList parts = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.first().isEmpty())
        return u"?"_s;
    // "Acme" gives "AC"; "Acme Global Ltd" gives "AG", the third word being ignored.
    if (parts.size() == 1)
        return parts.first().left(2).toUpper();
    return (parts.at(0).left(1) + parts.at(1).left(1)).toUpper();
}

QColor avatarColor(const QString &name)
{
    static const QColor palette[] = {QColor(0x4A90E2), QColor(0x9B59B6), QColor(0x27AE60),
                                     QColor(0xE67E22), QColor(0xE74C3C), QColor(0x1ABC9C)};
    // The 6 must equal the palette's length: a larger number would read past its end. Changing
    // either one gives existing companies other colours.
    return palette[dtStableTextHash(name) % 6u];
}

QString meetingEmail(const CompanyDetailsModel &company)
{
    if (const QString email = company.primaryEmail(); !email.isEmpty())
        return email;
    for (const AssociatedContact &contact : company.associatedContacts) {
        // Trimming comes before the test, so a contact holding only blanks is passed over and the
        // next one is tried.
        const QString email = contact.email.value_or(QString()).trimmed();
        if (!email.isEmpty())
            return email;
    }
    return {};
}

QString quickActionPhone(const CompanyDetailsModel &company)
{
    const QString phone = company.companyPhone.trimmed();
    return phone.isEmpty() ? company.corporatePhoneNumber().trimmed() : phone;
}

QString webAddress(const QString &text)
{
    QString address = text.trimmed();
    if (address.isEmpty())
        return {};
    static const QRegularExpression webScheme(u"^(https?)://"_s, QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anyScheme(u"^[A-Za-z][A-Za-z0-9+.-]*:(?!\\d)"_s);
    if (const auto match = webScheme.match(address); match.hasMatch())
        address = match.captured(1).toLower() + u"://"_s + address.mid(match.capturedLength());
    else if (address.contains(u"://"_s) || anyScheme.match(address).hasMatch())
        return {}; // another scheme: never opened
    else
        address = u"https://"_s + address;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != u"http" && url.scheme() != u"https"))
        return {};
    return address;
}

namespace {
// The resource of the last company load a company page asked of this
// controller: the record of the other resource may carry the same id.
constexpr const char *kCompanyProfileFromMaster = "companyProfileFromMaster";

bool companyProfileHeldFromMaster(const CompaniesController &controller)
{
    // A controller on which the property was never set reads as false, that is, not from the
    // master resource.
    return controller.property(kCompanyProfileFromMaster).toBool();
}
} // namespace

void openCompany(CompaniesController &controller, qint64 id, bool isMaster)
{
    // This has to be worked out before the property is overwritten below; afterwards the two sides
    // would be equal and a record from the other resource would go unnoticed.
    const bool otherResource = companyProfileHeldFromMaster(controller) != isMaster && controller.companyDetails()
                               && controller.companyDetails()->id == id;
    controller.setProperty(kCompanyProfileFromMaster, isMaster);
    // The held record has the wanted id but belongs to the other resource, so it is dropped before
    // the fetch can accept it as already loaded.
    if (otherResource)
        controller.companyDetails.set(std::nullopt);
    controller.fetchCompanyById(id, false, isMaster);
    controller.fetchCompanyLogs(id);
}

bool holdsCompany(const CompaniesController &controller, qint64 id, bool isMaster)
{
    // The property changes when a load is requested, not when it arrives, so the record's presence
    // and id are tested as well.
    return companyProfileHeldFromMaster(controller) == isMaster && controller.companyDetails()
           && controller.companyDetails()->id == id;
}

void reloadCompany(CompaniesController &controller, qint64 id, bool isMaster)
{
    controller.setProperty(kCompanyProfileFromMaster, isMaster);
    controller.fetchCompanyById(id, true, isMaster);
    controller.fetchCompanyLogs(id);
}

QString formatDateTime(const std::optional<QDateTime> &value)
{
    if (!value || !value->isValid())
        return {};
    // The C locale keeps month names in English whatever the system language, as in "Mar 5, 2024,
    // 14:07".
    return QLocale::c().toString(value->toLocalTime(), u"MMM d, yyyy, HH:mm"_s);
}

QString plainValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are printed as integers, because the 15-digit form below would turn
        // 1000000000000000 into "1e+15". The limit stays under 2^53, where a double still holds
        // each integer exactly and the cast cannot overflow.
        if (std::floor(number) == number && std::abs(number) < 9.0e15)
            return QString::number(qint64(number));
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 reads "0.3".
        return QString::number(number, 'g', 15);
    }
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    // Arrays and objects also end here and show as empty text.
    default:
        return {};
    }
}

QString stripScheme(const QString &address)
{
    QString text = address.trimmed();
    if (text.startsWith(u"https://"))
        text.remove(0, 8);
    else if (text.startsWith(u"http://"))
        text.remove(0, 7);
    return text;
}

std::optional<QString> checkUrl(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.toLower().startsWith(u"https://") || trimmed.contains(u'.'))
        return std::nullopt;
    return u"Please enter a valid URL"_s;
}

QString withScheme(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(u"http://", Qt::CaseInsensitive)
        || trimmed.startsWith(u"https://", Qt::CaseInsensitive))
        return trimmed;
    return u"https://"_s + trimmed;
}

std::optional<QString> checkEmail(const QString &text)
{
    return recordEmailRule(text);
}

PhoneStart startPhone(const QString &stored, const QString &fallbackDialCode)
{
    QString fallback = fallbackDialCode.trimmed();
    // "44" and "+44" both become "+44"; an empty code stays empty rather than turning into a lone
    // "+".
    if (!fallback.isEmpty() && !fallback.startsWith(u'+'))
        fallback.prepend(u'+');
    const QString trimmed = stored.trimmed();
    if (trimmed.contains(u'@'))
        return {QString(), QString(), fallback};
    if (const auto split = PhoneFormat::parsePhoneNumber(trimmed))
        return {trimmed, split->number.trimmed(), u'+' + split->countryCode, true};
    // The dial code here is just the fallback, so codeStored keeps its default of false.
    return {trimmed, stored, fallback};
}

QString phoneValue(const PhoneStart &start, const QString &dialCodeShown, const QString &typed, bool codeOffered)
{
    const QString number = typed.trimmed();
    // Tested first so that an emptied field clears the phone instead of sending a dial code alone.
    if (number.isEmpty())
        return {};
    QString code = dialCodeShown.trimmed();
    if (code.startsWith(u'+'))
        code.remove(0, 1);
    // An untouched number goes back as it was stored: nothing is added to it.
    if (PhoneFormat::keepsStoredPhone(start.stored, start.number, start.dialCode, number, code))
        return start.stored;
    // With code "44", "2071234567" becomes "+442071234567" if the code was offered and stays as
    // typed if not; "+33123456789" keeps its own code in both cases.
    if (number.startsWith(u'+') || code.isEmpty() || !codeOffered)
        return number;
    return u'+' + code + number;
}

std::optional<QString> checkTenDigits(const QString &typed)
{
    const QString trimmed = typed.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    qsizetype digits = 0;
    // Other characters are skipped, not refused: "(555) 123-4567" counts ten digits and passes,
    // "+1 555 123 4567" counts eleven and fails.
    for (const QChar c : trimmed)
        digits += c >= u'0' && c <= u'9' ? 1 : 0;
    if (digits != 10)
        return u"Please enter a valid 10-digit phone number"_s;
    return std::nullopt;
}

std::optional<QString> checkSheetPhone(const QString &typed, bool hasDialCode)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    if (!hasDialCode)
        return u"Please select country code"_s;
    return checkTenDigits(typed);
}

edit_body::EditBody detailsBody(const DetailsValues &values, const CompanyDetailsModel &company,
                                const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(company.stored, edited);
    body.put(u"company_name"_s, values.companyName.trimmed());
    // A record may list addresses under "emails" without an "email" key. An untouched field then
    // has no stored value under its own name, so the other branch takes it from the list.
    if (body.changed(u"email"_s) || body.storedHas(u"email"_s)) {
        body.put(u"email"_s, values.email.trimmed());
    } else {
        // The record lists its addresses: the first one, as stored.
        const QJsonArray emails = body.stored(u"emails"_s).toArray();
        // With an empty list, or a first entry that is not text, this branch adds no e-mail.
        if (!emails.isEmpty() && emails.first().isString())
            body.set(u"email"_s, emails.first());
    }
    body.put(u"industry"_s, values.industry.value_or(QString()).trimmed());
    body.put(u"employees"_s, values.employees.trimmed());
    // The request and the record name this value differently: it is sent as "phone" but stored as
    // "company_phone".
    body.putFrom(u"phone"_s, {u"company_phone"_s}, values.phone.trimmed());
    body.put(u"corporate_phone"_s, values.corporatePhone.trimmed());
    body.put(u"company_country"_s, values.country.value_or(QString()).trimmed());
    body.put(u"company_state"_s, values.state.trimmed());
    body.put(u"company_city"_s, values.city.trimmed());
    return body;
}

FinancialValues FinancialValues::of(const CompanyDetailsModel &company)
{
    // The values are matched to the members by position, and all are QString, so a swapped pair
    // would still compile and fill the wrong fields. Keep this order equal to the struct's.
    return {company.employees,
            company.annualRevenue,
            plainValue(company.totalFunding),
            plainValue(company.latestFunding),
            plainValue(company.latestFundingAmount),
            plainValue(company.lastRaisedAt),
            plainValue(company.numberOfRetailLocations)};
}

edit_body::EditBody financialBody(const CompanyDetailsModel &company, const FinancialValues &values,
                                  const edit_body::EditedKeys &edited)
{
    // The form holds text even where the record holds a number, so the edited keys matter: an
    // untouched 1250000 goes back as stored, not as the text "1250000".
    edit_body::EditBody body(company.stored, edited);
    body.keep(u"company_name"_s);
    body.put(u"employees"_s, values.employees.trimmed());
    body.put(u"annual_revenue"_s, values.annualRevenue.trimmed());
    body.put(u"total_funding"_s, values.totalFunding.trimmed());
    body.put(u"latest_funding"_s, values.latestFunding.trimmed());
    body.put(u"latest_funding_amount"_s, values.latestFundingAmount.trimmed());
    body.put(u"last_raised_at"_s, values.lastRaisedAt.trimmed());
    body.put(u"number_of_retail_locations"_s, values.retailLocations.trimmed());
    return body;
}

edit_body::EditBody socialBody(const CompanyDetailsModel &company, const QString &website, const QString &linkedin,
                               const edit_body::EditedKeys &edited)
{
    edit_body::EditBody body(company.stored, edited);
    body.keep(u"company_name"_s);
    body.put(u"website"_s, withScheme(website));
    body.putFrom(u"linkedin"_s, {u"company_linkedin_url"_s}, withScheme(linkedin));
    return body;
}

} // namespace company_profile
