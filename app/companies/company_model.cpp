/*
 * Converts company answers between JSON and the model structs: rows, pages, full details, contacts
 * and industry names. Strict fields go through a reader that gathers failures, and the entry
 * points throw std::invalid_argument when it is not ok; loosely typed fields go through the
 * helpers at the top, which turn a value into text or keep it as it came. The toJson methods write
 * a fixed key order and use null for values that are none. Rows and details also keep the stored
 * record they were read from.
 */
#include "app/companies/company_model.h"

#include "app/ui_kit/iso_date.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/log/logger.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;
using platform::json::StrictReader;

namespace company_model_detail {

// The text form of any value: a list as "[a, b]", none for absent or null.
std::optional<QString> textForm(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // Works recursively, and a null inside a list is written out: ["a", null, ["b"]] becomes "[a,
    // null, [b]]".
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue &item : value.toArray())
            items.append(textForm(item).value_or(u"null"_s));
        return u"["_s + items.join(u", "_s) + u"]"_s;
    }
    // An object becomes its compact JSON text, so no nested content is lost.
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return json::toText(value);
}

// Absent and null both become an empty text. Use optTextOf where that difference from a real empty
// text matters.
QString textOf(const QJsonObject &object, QStringView key)
{
    return textForm(object.value(key)).value_or(QString());
}

// Keeps none apart from "", which AssociatedContact relies on to decide whether to try its next
// key.
std::optional<QString> optTextOf(const QJsonObject &object, QStringView key)
{
    return textForm(object.value(key));
}

// Absent or null reads as the empty text; anything else is held as it came.
QJsonValue rawOrEmpty(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() || value.isNull() ? QJsonValue(QString()) : value;
}

// Turns an undefined value into a JSON null, so an absent key and an explicit null look the same
// afterwards and are written back as null. rawOrEmpty gives an empty text in both cases instead.
QJsonValue rawOrNull(const QJsonObject &object, QStringView key)
{
    const QJsonValue value = object.value(key);
    return value.isUndefined() ? QJsonValue() : value;
}

// Accepts 15 and "15" alike as 15. Null, a missing key and text that is no number give 0, so 0
// stands for "no usable id".
qint64 tolerantId(const QJsonValue &value)
{
    if (const auto integer = json::integerValue(value))
        return *integer;
    return json::parseInteger(textForm(value).value_or(QString())).value_or(0);
}

// Writes just the id and the name; a missing user becomes null rather than an empty object.
platform::OrderedJsonValue userJson(const std::optional<UserInfo> &user)
{
    if (!user)
        return nullptr;
    return platform::OrderedJsonObject{{u"id", user->id}, {u"name", user->name}};
}

// Milliseconds are included, so a date written here and read again keeps that precision.
platform::OrderedJsonValue dateJson(const std::optional<QDateTime> &date)
{
    if (!date)
        return nullptr;
    return date->toString(Qt::ISODateWithMs);
}

// None becomes null, while an empty text stays an empty text.
platform::OrderedJsonValue optJson(const std::optional<QString> &text)
{
    if (!text)
        return nullptr;
    return *text;
}

// For an explicit zero offset the date is moved to the UTC time spec. The instant stays the same,
// but the text form then ends in "Z": 2024-01-02T03:04:05+00:00 is written as
// 2024-01-02T03:04:05.000Z.
QDateTime instantOf(const IsoDate::Parsed &parsed)
{
    QDateTime instant = parsed.instant();
    if (parsed.offsetSeconds && *parsed.offsetSeconds == 0)
        instant = instant.toUTC();
    return instant;
}

} // namespace company_model_detail

using namespace company_model_detail;

// The tolerant way to read a date: a value that is no text or does not parse gives none and no
// error. The row reader below treats created_on differently and reports both cases as failures.
std::optional<QDateTime> parseCompanyDate(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    const auto parsed = IsoDate::parse(value.toString());
    if (!parsed)
        return std::nullopt;
    return instantOf(*parsed);
}

// ---- CompanyData -----------------------------------------------------------

namespace {

// The row's values, from any reader: a row of an answer or a route's object.
void readCompanyValues(StrictReader &r, CompanyData &c)
{
    // Fills the fields through whichever reader it is given and does not throw on a bad value
    // itself. Failures collect in the reader, so a caller must check it before using the row.
    c.id = r.integer64({u"id"});
    c.companyName = r.text({u"company_name"});
    c.contactPerson = r.text({u"contact_person"});
    c.annualRevenue = r.text({u"annual_revenue"});
    const QJsonValue created = r.source().value(u"created_on");
    // A row without created_on takes the time of reading, so reading the same row twice can give
    // two different dates.
    if (created.isUndefined() || created.isNull()) {
        c.createdOn = QDateTime::currentDateTime();
    } else if (!created.isString()) {
        // A present value has to be a text that parses; otherwise the failure is noted and the
        // remaining fields are still read.
        r.fail(u"created_on: expected a text"_s);
    } else if (const auto parsed = IsoDate::parse(created.toString())) {
        c.createdOn = instantOf(*parsed);
    } else {
        r.fail(u"created_on: not a date-time"_s);
    }
    c.website = r.text({u"website"});
    c.companyCountry = r.text({u"company_country"});
    c.industry = r.text({u"industry"});
    c.employees = r.text({u"employees"});
    c.technologies = r.text({u"technologies"});
    // These two contact fields can be none, and toJson then writes null; the text fields around
    // them have no such state.
    c.companyEmail = r.optText({u"company_email"});
    c.contactNumber = r.optText({u"contact_number"});
    c.source = r.text({u"source"});
    c.createdBy = r.nested({u"created_by"}, &UserInfo::read);
}

} // namespace

// Meant to be called by a larger read: it leaves the check of the reader to that caller.
CompanyData CompanyData::read(AnswerReader &r)
{
    CompanyData c;
    // Keeps the record behind the row along with the parsed fields.
    c.stored = r.record();
    readCompanyValues(r, c);
    return c;
}

// For values that do not come from a stored answer. It has its own reader, so it does its own
// check and throws, and the stored field is left at its default.
CompanyData CompanyData::fromValues(const QJsonObject &values)
{
    StrictReader reader(values);
    CompanyData company;
    readCompanyValues(reader, company);
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return company;
}

// Goes through readAnswer, which is given the same read function that CompanyResponse uses for its
// rows, so single rows and listed rows are parsed alike.
CompanyData CompanyData::fromJson(const StoredRecord &answer)
{
    return readAnswer<CompanyData>(answer, &CompanyData::read);
}

// Writes the parsed fields and not the stored record, so keys that the struct doesn't know are
// left out.
platform::OrderedJsonObject CompanyData::toJson() const
{
    return platform::OrderedJsonObject{
        {u"id", id},
        {u"company_name", companyName},
        {u"contact_person", contactPerson},
        {u"annual_revenue", annualRevenue},
        {u"created_on", createdOn.toString(Qt::ISODateWithMs)},
        {u"website", website},
        {u"company_country", companyCountry},
        {u"industry", industry},
        {u"employees", employees},
        {u"technologies", technologies},
        {u"company_email", optJson(companyEmail)},
        {u"contact_number", optJson(contactNumber)},
        {u"source", source},
        {u"created_by", userJson(createdBy)},
    };
}

// ---- CompanyResponse ---------------------------------------------------------

CompanyResponse CompanyResponse::fromJson(const StoredRecord &answer)
{
    // One reader serves the totals and the rows, and it is checked once at the end, before the
    // page is returned.
    AnswerReader r(answer);
    CompanyResponse page;
    page.totalData = r.integer64({u"totalData"});
    page.count = r.integer64({u"count"});
    page.next = r.optText({u"next"});
    page.previous = r.optText({u"previous"});
    page.results = r.recordList({u"results"}, &CompanyData::read);
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    return page;
}

platform::OrderedJsonObject CompanyResponse::toJson() const
{
    // Rows are converted first because the ordered object below takes the finished array as one
    // value.
    platform::OrderedJsonArray rows;
    for (const CompanyData &row : results)
        rows.append(row.toJson());
    return platform::OrderedJsonObject{{u"totalData", totalData},
                                       {u"count", count},
                                       {u"next", optJson(next)},
                                       {u"previous", optJson(previous)},
                                       {u"results", rows}};
}

// Parses a raw body into the small page form that lists work with. The template flag selects how
// the total and the next-page sign are found; a body that is no JSON object throws, as does a
// failed CompanyResponse read.
template <bool FromTotalData>
CompanyPage<FromTotalData> CompanyPage<FromTotalData>::fromBody(const QByteArray &body)
{
    const auto object = json::parseObject(body);
    if (!object)
        throw std::invalid_argument("the answer is no JSON object");
    const CompanyResponse response = CompanyResponse::fromJson(StoredRecord::fromAnswer(*object));
    CompanyPage page;
    // With totalData 120 and count 20, CompanyPage<true> reports 120 and CompanyPage<false>
    // reports 20. For the latter 20 rows mean "more" and 19 mean "end", so a total that is an
    // exact multiple of 20 leads to one last, empty page.
    page.count = FromTotalData ? response.totalData : response.count;
    page.results = response.results;
    // The company lists say whether a next page follows; the master database
    // pages 20 rows at a time, and a full page means more may follow.
    page.next = FromTotalData ? response.next && !response.next->isEmpty()
                              : response.results.size() == kMasterCompanyPageSize;
    return page;
}

// The template's body lives in this .cpp file, so both variants are instantiated here; without
// these lines other files that call fromBody would fail to link.
template struct CompanyPage<true>;
template struct CompanyPage<false>;

// ---- AssociatedContact --------------------------------------------------------

AssociatedContact AssociatedContact::fromAny(const QJsonValue &value)
{
    // Contacts may come as full objects or as bare ids. 17 and "17" both give a contact with id 17
    // and nothing else; a text that is no number gives id 0, and any other kind leaves a default
    // contact.
    if (value.isObject())
        return fromJson(value.toObject());
    AssociatedContact contact;
    if (const auto integer = json::integerValue(value))
        contact.id = *integer;
    else if (value.isString())
        contact.id = json::parseInteger(value.toString()).value_or(0);
    return contact;
}

AssociatedContact AssociatedContact::fromJson(const QJsonObject &json)
{
    // Some fields may sit one level down in contact_data. If that is missing or no object, an
    // empty object takes its place and the inner lookups simply find nothing.
    const QJsonValue nestedValue = json.value(u"contact_data");
    const QJsonObject nested = nestedValue.isObject() ? nestedValue.toObject() : QJsonObject();
    // The first present, non-null value of the own keys, then the nested ones.
    const auto pick = [&](std::initializer_list<QStringView> own,
                          std::initializer_list<QStringView> inner) -> std::optional<QString> {
        // The contact's own keys go before the nested ones. With title null and role "Buyer" the
        // title is "Buyer"; an own title of "" is present and so hides a nested title.
        for (QStringView key : own)
            if (auto text = optTextOf(json, key))
                return text;
        for (QStringView key : inner)
            if (auto text = optTextOf(nested, key))
                return text;
        return std::nullopt;
    };
    AssociatedContact contact;
    contact.name = pick({u"name", u"contact_name"}, {u"name"}).value_or(QString());
    contact.title = pick({u"title", u"role"}, {u"title"});
    contact.email = pick({u"email", u"contact_email"}, {u"email"});
    // Key order is the preference: mobile first, then corporate, then the plain phone, and the
    // same order again in the nested object.
    contact.phone = pick({u"mobile_phone", u"corporate_phone", u"phone"}, {u"mobile_phone", u"corporate_phone", u"phone"});
    contact.departments = pick({u"departments", u"department"}, {u"departments", u"department"});
    // The nested id is used only if the outer one is absent or null. An outer id that can't be
    // read as a number does not fall back; it becomes 0.
    QJsonValue id = json.value(u"id");
    if (id.isUndefined() || id.isNull())
        id = nested.value(u"id");
    contact.id = tolerantId(id);
    return contact;
}

// Writes the flat form without contact_data. Its keys are among those fromJson looks up first, so
// the result can be read back.
platform::OrderedJsonObject AssociatedContact::toJson() const
{
    return platform::OrderedJsonObject{{u"id", id},          {u"name", name},   {u"title", optJson(title)},
                                       {u"email", optJson(email)}, {u"phone", optJson(phone)},
                                       {u"departments", optJson(departments)}};
}

// ---- CompanyDetailsModel -------------------------------------------------------

CompanyDetailsModel CompanyDetailsModel::fromJson(const StoredRecord &answer)
{
    // The raw object is kept at hand beside the reader: strict fields go through r, while fields
    // whose kind varies are taken from o with the helpers above.
    const QJsonObject &o = answer.json();
    StrictReader r(o);
    CompanyDetailsModel d;
    d.id = r.integer64({u"id"});
    // Each entry goes through fromAny, so a list that mixes ids and objects is accepted.
    for (const QJsonValue &contact : r.array({u"associated_contacts"}))
        d.associatedContacts.append(AssociatedContact::fromAny(contact));
    d.deleted = r.boolean({u"deleted"});
    // The three dates are read tolerantly; a malformed one becomes none and does not reject the
    // company.
    d.createdOn = parseCompanyDate(o.value(u"created_on"));
    d.deletedOn = parseCompanyDate(o.value(u"deleted_on"));
    d.updatedAt = parseCompanyDate(o.value(u"updated_at"));
    d.contactPerson = r.text({u"contact_person"});
    d.companyName = r.text({u"company_name"});
    d.technologies = r.text({u"technologies"});
    d.corporatePhone = r.text({u"corporate_phone"});
    // Read in text form because these fields may hold other kinds: an industry list ["Retail",
    // "Food"] becomes "[Retail, Food]".
    d.employees = textOf(o, u"employees");
    d.industry = textOf(o, u"industry");
    d.website = textOf(o, u"website");
    d.companyLinkedinUrl = r.optText({u"company_linkedin_url"});
    d.companyAddress = r.optText({u"company_address"});
    d.companyCity = r.optText({u"company_city"});
    d.companyState = r.optText({u"company_state"});
    d.companyCountry = r.text({u"company_country"});
    d.companyPhone = textOf(o, u"company_phone");
    d.companyZip = r.optText({u"company_zip"});
    // Kept as raw JSON, whatever its kind, so toJson can write nested data back unchanged. Code
    // that reads such a field has to test its kind first, as primaryEmail does.
    d.socialData = rawOrNull(o, u"social_data");
    d.extraData = rawOrNull(o, u"extra_data");
    d.emails = rawOrNull(o, u"emails");
    d.telephones = rawOrNull(o, u"telephones");
    d.tranco = rawOrNull(o, u"tranco");
    d.majestic = rawOrNull(o, u"majestic");
    d.umbrella = rawOrNull(o, u"umbrella");
    d.social = rawOrNull(o, u"social");
    d.seoDescription = rawOrNull(o, u"seo_description");
    d.annualRevenue = textOf(o, u"annual_revenue");
    // For the funding fields, the location count and business, absent or null turns into an empty
    // text, so these are written back as "" and not as null.
    d.totalFunding = rawOrEmpty(o, u"total_funding");
    d.latestFunding = rawOrEmpty(o, u"latest_funding");
    d.latestFundingAmount = rawOrEmpty(o, u"latest_funding_amount");
    d.lastRaisedAt = rawOrEmpty(o, u"last_raised_at");
    d.numberOfRetailLocations = rawOrEmpty(o, u"number_of_retail_locations");
    d.source = r.text({u"source"});
    d.createdBy = r.nested({u"created_by"}, &UserInfo::read);
    d.updatedBy = r.nested({u"updated_by"}, &UserInfo::read);
    d.business = rawOrEmpty(o, u"business");
    d.partners = r.array({u"partners"});
    d.associatedDeals = r.objectList({u"associated_deals"}, &AssociatedDeal::read);
    // The single check for the strict fields above; tolerant fields can't trigger it.
    if (!r.ok())
        throw std::invalid_argument(r.error().toStdString());
    // Set after the check, so a model that is returned has both valid fields and the record they
    // came from.
    d.stored = answer;
    return d;
}

// Contacts and deals are built as arrays first, then everything is written in one fixed key order.
// The output comes from the fields, so a change made to a field after reading shows up here.
platform::OrderedJsonObject CompanyDetailsModel::toJson() const
{
    platform::OrderedJsonArray contacts;
    for (const AssociatedContact &contact : associatedContacts)
        contacts.append(contact.toJson());
    platform::OrderedJsonArray deals;
    for (const AssociatedDeal &deal : associatedDeals) {
        // A deal without an amount writes null, which keeps it distinct from an amount of zero.
        deals.append(platform::OrderedJsonObject{
            {u"id", deal.id},
            {u"deal_name", deal.dealName},
            {u"deal_stage", deal.dealStage},
            {u"pipeline", deal.pipeline},
            {u"deal_amount", deal.dealAmount ? platform::OrderedJsonValue(*deal.dealAmount) : nullptr}});
    }
    return platform::OrderedJsonObject{
        {u"id", id},
        {u"associated_contacts", contacts},
        {u"deleted", deleted},
        {u"created_on", dateJson(createdOn)},
        {u"deleted_on", dateJson(deletedOn)},
        {u"updated_at", dateJson(updatedAt)},
        {u"contact_person", contactPerson},
        {u"company_name", companyName},
        {u"technologies", technologies},
        {u"corporate_phone", corporatePhone},
        {u"employees", employees},
        {u"industry", industry},
        {u"website", website},
        {u"company_linkedin_url", optJson(companyLinkedinUrl)},
        {u"company_address", optJson(companyAddress)},
        {u"company_city", optJson(companyCity)},
        {u"company_state", optJson(companyState)},
        {u"company_country", companyCountry},
        {u"company_phone", companyPhone},
        {u"company_zip", optJson(companyZip)},
        {u"social_data", socialData},
        {u"extra_data", extraData},
        {u"emails", emails},
        {u"telephones", telephones},
        {u"tranco", tranco},
        {u"majestic", majestic},
        {u"umbrella", umbrella},
        {u"social", social},
        {u"seo_description", seoDescription},
        {u"annual_revenue", annualRevenue},
        {u"total_funding", totalFunding},
        {u"latest_funding", latestFunding},
        {u"latest_funding_amount", latestFundingAmount},
        {u"last_raised_at", lastRaisedAt},
        {u"number_of_retail_locations", numberOfRetailLocations},
        {u"source", source},
        {u"created_by", userJson(createdBy)},
        {u"updated_by", userJson(updatedBy)},
        {u"business", business},
        {u"partners", partners},
        {u"associated_deals", deals},
    };
}

// Looks in emails first and then in corporatePhone, which can also hold an email address. Returns
// an empty text when neither has one.
QString CompanyDetailsModel::primaryEmail() const
{
    const auto firstOf = [](const QJsonValue &value) -> QString {
        // A plain text is trimmed, so one made of blanks counts as empty and leads to the
        // fallback.
        if (value.isString())
            return value.toString().trimmed();
        if (value.isArray()) {
            for (const QJsonValue &item : value.toArray()) {
                // List items may be texts or objects with an email key. Blank and null items are
                // skipped, so the first item with visible text wins; no check is made that it
                // looks like an address.
                QString text = item.isObject() ? textOf(item.toObject(), u"email") : textForm(item).value_or(QString());
                if (!text.trimmed().isEmpty())
                    return text.trimmed();
            }
        }
        return {};
    };
    const QString fromEmails = firstOf(emails);
    if (!fromEmails.isEmpty())
        return fromEmails;
    // The "@" decides how corporatePhone is understood: with one it is an email address, without
    // one it is a number and not returned here.
    return corporatePhone.contains(u'@') ? corporatePhone.trimmed() : QString();
}

QString CompanyDetailsModel::corporatePhoneNumber() const
{
    // The counterpart of the test in primaryEmail, so one value is not shown both as an email
    // address and as a phone number. The number is returned untrimmed.
    return corporatePhone.contains(u'@') ? QString() : corporatePhone;
}

// ---- CompanyModel, IndustryModel ----------------------------------------------

CompanyModel CompanyModel::fromJson(const QJsonObject &json)
{
    // Takes just the id and accepts it as a number or as text; an unusable one gives 0.
    return CompanyModel{tolerantId(json.value(u"id"))};
}

// Accepts a page object with a results array or a bare array. Any other shape gives an empty list
// rather than an error.
QStringList IndustryModel::parseNames(const QJsonValue &answer)
{
    QJsonArray items;
    if (answer.isObject() && answer.toObject().value(u"results").isArray())
        items = answer.toObject().value(u"results").toArray();
    else if (answer.isArray())
        items = answer.toArray();
    QStringList names;
    // The set answers whether a name was seen, while the list keeps the names in order of first
    // appearance.
    QSet<QString> seen;
    // as_const selects the const iterators, so the loop does not detach the shared array.
    for (const QJsonValue &item : std::as_const(items)) {
        QString name;
        if (item.isObject()) {
            const QJsonValue industry = item.toObject().value(u"industry");
            // An object without an industry is skipped; a value that is no text is turned into one
            // by textForm.
            if (industry.isUndefined() || industry.isNull())
                continue;
            name = textForm(industry).value_or(QString());
        } else if (item.isString()) {
            name = item.toString();
        } else {
            continue;
        }
        // Trimmed before the duplicate test, so " Retail" and "Retail" count as one. The
        // comparison is case-sensitive: " Retail", "Retail" and "retail" give "Retail" and
        // "retail".
        name = name.trimmed();
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        names.append(name);
    }
    return names;
}
