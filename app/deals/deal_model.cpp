/*
 * Turns the JSON answers about deals into typed records. A `fromBody` parses the bytes into an
 * object and hands it to the matching `fromJson`, which opens one reader, fills the whole record
 * through it and passes the result to `finish`. The field readers don't stop at a bad value; the
 * reader holds the error, and `finish` throws it once at the end. List item and full deal share
 * the templates below, and the types of their members decide which fields are read and which may
 * be missing.
 */
#include "app/deals/deal_model.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

#include <QJsonArray>

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

namespace {

// The fields a deal record reads from its nested "user" object.
struct UserBits
{
    std::optional<QString> name, email, contact;
};

// Empty when the reader yields no nested "user", which callers can tell apart from a user whose
// own texts are missing.
std::optional<UserBits> readUser(StrictReader &reader)
{
    return reader.nested({u"user"}, [](StrictReader &user) {
        UserBits bits;
        bits.name = user.optText({u"name"});
        bits.email = user.optText({u"email"});
        bits.contact = user.optText({u"contact"});
        return bits;
    });
}

// "user_name", else the name of "user", else the empty text.
template <class Partner>
Partner readPartner(StrictReader &r)
{
    Partner p;
    p.id = r.integer64({u"id"});
    p.businessName = r.text({u"business_name"});
    const std::optional<QString> userName = r.optText({u"user_name"});
    const std::optional<UserBits> user = readUser(r);
    // Presence decides, not content: a "user_name" of "" is kept even if the user has a name.
    // Without "user_name", a user named "Ann" gives "Ann"; with neither, the name is empty.
    p.userName = userName ? *userName : (user && user->name ? *user->name : QString());
    p.email = user ? user->email : std::nullopt;
    return p;
}

// The single gate between reading and handing out a record. Every `fromJson` must end here, or a
// record half filled with defaults would be returned as if it had been read well.
template <class T>
T finish(StrictReader &reader, T value)
{
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return value;
}

// Throws the same exception type as `finish`, so a caller of any `fromBody` handles an unparsable
// body and a badly typed field in one place.
QJsonObject objectBody(const QByteArray &body)
{
    const auto object = platform::json::parseObject(body);
    if (!object)
        throw std::invalid_argument("the answer is not a JSON object");
    return *object;
}

// A text field read as its member's type: required text, or optional.
void dealText(StrictReader &r, QStringView key, QString &out)
{
    out = r.text({key});
}

// The overload is picked by the member's declared type, so changing a member between QString and
// std::optional in the header also changes whether its key is required. A lead's "email", for
// example, is required in a list item but optional in the full deal.
void dealText(StrictReader &r, QStringView key, std::optional<QString> &out)
{
    out = r.optText({key});
}

// The parts of a deal, each read the same way in the list item and the full
// deal; the members' types say which texts may be missing.
template <class Contact>
Contact dealContact(StrictReader &r)
{
    Contact c;
    c.id = r.integer64({u"id"});
    dealText(r, u"name", c.name);
    dealText(r, u"last_name", c.lastName);
    dealText(r, u"business_name", c.businessName);
    // Only the full deal's contact has this member; for the list item the branch is dropped at
    // compile time. Renaming the member would make the test false and silently stop the read,
    // without a compile error.
    if constexpr (requires { c.email; })
        dealText(r, u"email", c.email);
    return c;
}

template <class Lead>
Lead dealLead(StrictReader &r)
{
    Lead l;
    l.id = r.integer64({u"id"});
    dealText(r, u"name", l.name);
    dealText(r, u"last_name", l.lastName);
    dealText(r, u"email", l.email);
    dealText(r, u"company", l.company);
    dealText(r, u"country", l.country);
    return l;
}

template <class Company>
Company dealCompany(StrictReader &r)
{
    Company c;
    c.id = r.integer64({u"id"});
    dealText(r, u"company_name", c.companyName);
    dealText(r, u"company_email", c.companyEmail);
    dealText(r, u"company_phone", c.companyPhone);
    dealText(r, u"website", c.website);
    return c;
}

// The business record: the full deal's has the user's contact, the address
// and the links as well.
template <class Business>
Business dealBusiness(StrictReader &r)
{
    Business b;
    b.id = r.integer64({u"id"});
    b.businessName = r.text({u"business_name"});
    b.status = r.optText({u"status"});
    // Without a user the name, email and contact stay empty, and the business record is still
    // read.
    if (const auto user = readUser(r)) {
        b.name = user->name;
        b.email = user->email;
        if constexpr (requires { b.contact; })
            b.contact = user->contact;
    }
    // `address` stands for the whole group: a type that declares it must declare the eight members
    // read after it too.
    if constexpr (requires { b.address; }) {
        b.address = r.optText({u"address"});
        b.city = r.optText({u"city"});
        b.state = r.optText({u"state"});
        b.country = r.optText({u"country"});
        // Read in text form because a zip code may come as a JSON number, which `optText` would
        // refuse, failing the whole deal.
        b.zipCode = r.optTextForm({u"zip_code"});
        b.websiteUrl = r.optText({u"website_url"});
        b.linkedinUrl = r.optText({u"linkedin_url"});
        b.facebookUrl = r.optText({u"facebook_url"});
        b.xTwitterUrl = r.optText({u"x_twitter_url"});
    }
    return b;
}

// The texts after the shared keys.
template <class Deal>
void dealTexts(StrictReader &r, Deal &d)
{
    dealText(r, u"closed_date", d.closedDate);
    dealText(r, u"deal_description", d.dealDescription);
    dealText(r, u"deal_note", d.dealNote);
    dealText(r, u"created_on", d.createdOn);
    dealText(r, u"updated_at", d.updatedAt);
}

// The keys the list item and the full deal share.
template <class Deal>
void readCommon(AnswerReader &r, Deal &d)
{
    // Keeps the source record beside the typed fields; this is why the function needs an
    // AnswerReader and not just a StrictReader.
    d.stored = r.record();
    d.id = r.integer64({u"id"});
    d.dealName = r.text({u"deal_name"});
    // `Deal::PartnerData` names the list or the detail variant, depending on the parts the deal
    // type is built over; the four reads below choose theirs the same way.
    d.partnersData = r.nested({u"partners_data"}, &Deal::PartnerData::read);
    d.contactData = r.nested({u"contact_data"}, &Deal::ContactData::read);
    d.businessRecordData = r.nested({u"business_record_data"}, &Deal::BusinessRecordData::read);
    d.leadData = r.nested({u"lead_data"}, &Deal::LeadData::read);
    d.companyData = r.nested({u"company_data"}, &Deal::CompanyData::read);
    d.pipeline = r.text({u"pipeline"});
    d.priority = r.text({u"priority"});
    d.referralSource = r.text({u"referral_source"});
    d.type = r.text({u"type"});
    d.dealStage = r.text({u"deal_stage"});
    // A missing amount stays empty, so it can be told from a real amount of 0.
    d.dealAmount = r.optInteger64({u"deal_amount"});
    // Must come after the business record is read. A business status of "open" becomes the deal's
    // status; without a business record it is empty. A "status" key on the deal itself is not
    // consulted.
    d.status = d.businessRecordData ? d.businessRecordData->status : std::nullopt;
}

} // namespace

// ---- DealModel ---------------------------------------------------------

DealListParts::PartnerData DealListParts::PartnerData::read(StrictReader &reader)
{
    return readPartner<PartnerData>(reader);
}

DealListParts::ContactData DealListParts::ContactData::read(StrictReader &r)
{
    return dealContact<ContactData>(r);
}

DealListParts::BusinessRecordData DealListParts::BusinessRecordData::read(StrictReader &r)
{
    return dealBusiness<BusinessRecordData>(r);
}

DealListParts::LeadData DealListParts::LeadData::read(StrictReader &r)
{
    return dealLead<LeadData>(r);
}

DealListParts::CompanyData DealListParts::CompanyData::read(StrictReader &r)
{
    return dealCompany<CompanyData>(r);
}

// Does not check for errors itself, since it serves both a single deal and each element of a page;
// the `fromJson` that owns the reader does that.
DealModel DealModel::read(AnswerReader &r)
{
    DealModel d;
    readCommon(r, d);
    dealTexts(r, d);
    return d;
}

DealModel DealModel::fromJson(const StoredRecord &answer)
{
    AnswerReader reader(answer);
    // The argument is evaluated before the body of `finish` runs, so the check sees every error
    // the read recorded.
    return finish(reader, read(reader));
}

DealModel DealModel::fromBody(const QByteArray &body)
{
    return fromJson(StoredRecord::fromAnswer(objectBody(body)));
}

DealResponse DealResponse::fromJson(const StoredRecord &answer)
{
    AnswerReader r(answer);
    DealResponse page;
    // Both totals are taken as the answer states them and are not compared with the number of
    // results.
    page.totalData = r.integer64({u"totalData"});
    page.count = r.integer64({u"count"});
    page.next = r.optText({u"next"});
    page.previous = r.optText({u"previous"});
    // Each element goes through `DealModel::read`, so every deal of the page carries its own
    // stored record.
    page.results = r.recordList({u"results"}, &DealModel::read);
    return finish(r, std::move(page));
}

DealResponse DealResponse::fromBody(const QByteArray &body)
{
    return fromJson(StoredRecord::fromAnswer(objectBody(body)));
}

// ---- DealDetailModel ---------------------------------------------------

DealDetailParts::PartnerData DealDetailParts::PartnerData::read(StrictReader &reader)
{
    return readPartner<PartnerData>(reader);
}

DealDetailParts::ContactData DealDetailParts::ContactData::read(StrictReader &r)
{
    return dealContact<ContactData>(r);
}

DealDetailParts::LeadData DealDetailParts::LeadData::read(StrictReader &r)
{
    return dealLead<LeadData>(r);
}

DealDetailParts::CompanyData DealDetailParts::CompanyData::read(StrictReader &r)
{
    return dealCompany<CompanyData>(r);
}

DealDetailParts::BusinessRecordData DealDetailParts::BusinessRecordData::read(StrictReader &r)
{
    return dealBusiness<BusinessRecordData>(r);
}

DealDetailModel DealDetailModel::fromJson(const StoredRecord &answer)
{
    AnswerReader r(answer);
    DealDetailModel d;
    readCommon(r, d);
    dealTexts(r, d);
    return finish(r, std::move(d));
}

DealDetailModel DealDetailModel::fromBody(const QByteArray &body)
{
    return fromJson(StoredRecord::fromAnswer(objectBody(body)));
}

// ---- The activity log --------------------------------------------------

DealLog::PerformedBy DealLog::PerformedBy::read(StrictReader &r)
{
    PerformedBy p;
    p.id = r.integer64({u"id"});
    p.name = r.text({u"name"});
    p.email = r.text({u"email"});
    // Each element in its text form (a number as its decimal text).
    for (const QJsonValue &group : r.array({u"groups"}))
        p.groups.append(platform::json::toText(group).value_or(QString()));
    return p;
}

DealLog DealLog::read(StrictReader &r)
{
    DealLog log;
    log.action = r.text({u"action"});
    log.objectId = r.integer64({u"object_id"});
    log.timestamp = r.text({u"timestamp"});
    // Stays empty when there is no such object, which differs from an object without entries.
    if (const auto extra = r.object({u"extra_info"}))
        log.extraInfo = extra->toVariantMap();
    // The type test on "performed_by" below comes first so that a null or a plain text never
    // reaches the strict nested read; it leaves an author with id 0 and empty texts.
    log.modelName = r.text({u"model_name"});
    // Anything but an object reads as an empty author, so an author always exists.
    if (r.source().value(u"performed_by").isObject())
        log.performedBy = r.nested({u"performed_by"}, &PerformedBy::read).value_or(PerformedBy());
    log.dealId = r.integer64({u"deal_id"});
    log.dealName = r.text({u"deal_name"});
    log.pipeline = r.text({u"pipeline"});
    return log;
}

DealLogsResponse DealLogsResponse::fromJson(const QJsonObject &json)
{
    // A plain StrictReader is enough here, because log entries keep no stored record.
    StrictReader r(json);
    DealLogsResponse answer;
    answer.dealId = r.integer64({u"deal_id"});
    answer.dealName = r.text({u"deal_name"});
    answer.totalLogs = r.integer64({u"total_logs"});
    answer.logs = r.objectList({u"logs"}, &DealLog::read);
    return finish(r, std::move(answer));
}

DealLogsResponse DealLogsResponse::fromBody(const QByteArray &body)
{
    return fromJson(objectBody(body));
}
