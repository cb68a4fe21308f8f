#pragma once

// The value rules of the company pages: initials and avatar colours, the
// e-mail and phone a company is reached at, the addresses its links may
// open, and how the edit forms start their fields and build their bodies.
// Kept apart from the widgets so that each rule reads (and is tested) alone.

#include "app/companies/company_model.h"
#include "app/core/edit_body.h"

#include "platform/json/ordered_json.h"

#include <QColor>
#include <QDateTime>
#include <QJsonValue>
#include <QString>

#include <optional>

class CompaniesController;

namespace company_profile {

// Trimmed and split on blanks: "?" without a word; one word gives its first
// two characters, more give the first character of the first two; upper case.
QString initials(const QString &name);
// One of six avatar colours, the same for the same name on every run.
QColor avatarColor(const QString &name);

// The attendee of a meeting: the company's e-mail (CompanyDetailsModel::
// primaryEmail), else the first associated contact's e-mail that is not blank.
QString meetingEmail(const CompanyDetailsModel &company);
// The number Call and WhatsApp use: "company_phone", else "corporate_phone"
// unless that holds an e-mail address; trimmed.
QString quickActionPhone(const CompanyDetailsModel &company);

// The address a website or LinkedIn link opens: http or https only. A text
// without a scheme gets "https://"; a scheme in capitals is kept as the
// scheme ("HTTPS://x" opens https://x); any other scheme ("javascript:",
// "file://", "mailto:") and a text without a host give "".
QString webAddress(const QString &text);

// "MMM d, yyyy, HH:mm" in local time; "" for none.
QString formatDateTime(const std::optional<QDateTime> &value);
// A raw record value as plain text: a number as its digits, a text as it is,
// "" for null and absent.
QString plainValue(const QJsonValue &value);

// Loads company `id` into the controller for a page: without a request when
// the controller holds it already from the same resource, anew when the held
// record of that id came from the other one (a master company and a company
// may share an id). Also loads its log.
void openCompany(CompaniesController &controller, qint64 id, bool isMaster);
// Whether the controller holds company `id` read from that resource.
bool holdsCompany(const CompaniesController &controller, qint64 id, bool isMaster);
// The reload after an edit, from the resource the page reads.
void reloadCompany(CompaniesController &controller, qint64 id, bool isMaster);

// ---- the edit forms ----

// The stored address trimmed, one lower-case "http://" or "https://" removed.
QString stripScheme(const QString &address);
// An empty field passes; a trimmed "https://…" (any case) passes; any other
// text passes when it holds a "."; else "Please enter a valid URL".
std::optional<QString> checkUrl(const QString &text);
// "" for a blank text; a text that starts with http:// or https:// (any
// case) unchanged; otherwise "https://" in front; trimmed.
QString withScheme(const QString &text);
// Required e-mail: "Please enter email", "Please enter a valid email".
std::optional<QString> checkEmail(const QString &text);

// How a phone field starts: the number it shows and the dial code ("+44")
// its button shows. A stored "+<code><number>" splits; anything else shows
// as stored beside `fallbackDialCode`. A "corporate_phone" that holds an
// e-mail address starts empty.
struct PhoneStart {
    QString stored; // the record's value, trimmed ("" for an e-mail address)
    QString number;
    QString dialCode;
    bool codeStored = false; // the dial code came from the stored phone
};
PhoneStart startPhone(const QString &stored, const QString &fallbackDialCode);
// The phone sent: "" for a blank field; the stored value when neither the
// number nor the dial code was changed; a typed "+…" as typed; otherwise the
// dial code shown followed by the number, without blanks between them.
// With `codeOffered` false the dial code shown is only the field's default
// (neither stored nor picked): a number typed without "+" goes as typed.
QString phoneValue(const PhoneStart &start, const QString &dialCodeShown, const QString &typed,
                   bool codeOffered = true);
// The small screens' check: blank passes; else exactly ten digits, or
// "Please enter a valid 10-digit phone number".
std::optional<QString> checkTenDigits(const QString &typed);
// The small sheet's phone check: blank passes; else a dial code is needed
// ("Please select country code"), then exactly ten digits.
std::optional<QString> checkSheetPhone(const QString &typed, bool hasDialCode);

struct DetailsValues {
    QString companyName;
    QString email;
    std::optional<QString> industry;
    QString employees;
    QString phone;          // as phoneValue() gives it
    QString corporatePhone; // as phoneValue() gives it
    std::optional<QString> country;
    QString state;
    QString city;
};
// "company_name", "email", "industry", "employees", "phone",
// "corporate_phone", "company_country", "company_state", "company_city":
// each one the user changed trimmed ("" for none), the others as stored
// (the phone as "company_phone", the e-mail as the first of "emails").
edit_body::EditBody detailsBody(const DetailsValues &values, const CompanyDetailsModel &company,
                                const edit_body::EditedKeys &edited);

struct FinancialValues {
    QString employees;
    QString annualRevenue;
    QString totalFunding;
    QString latestFunding;
    QString latestFundingAmount;
    QString lastRaisedAt;
    QString retailLocations;
    static FinancialValues of(const CompanyDetailsModel &company);
};
// "company_name" as stored, then "employees", "annual_revenue",
// "total_funding", "latest_funding", "latest_funding_amount",
// "last_raised_at", "number_of_retail_locations": each one the user changed
// trimmed ("" when emptied), the others as stored.
edit_body::EditBody financialBody(const CompanyDetailsModel &company, const FinancialValues &values,
                                  const edit_body::EditedKeys &edited);

// "company_name" as stored, then "website" and "linkedin": a changed one with
// its scheme ("" when emptied), the others as stored (the LinkedIn address
// as "company_linkedin_url").
edit_body::EditBody socialBody(const CompanyDetailsModel &company, const QString &website, const QString &linkedin,
                               const edit_body::EditedKeys &edited);

} // namespace company_profile
