/*
 * Turns contact JSON into ContactData rows and ContactModel pages, and back-fills nothing that the
 * input lacks beyond defaults. Rows of an answer and plain route objects share readContactValues,
 * so both follow the same key names and type rules. Type errors collect in the reader while the
 * fields are read, and throwIfFailed raises them at the end, so the entry points that call it
 * never return a half-read value. Rows read from an answer also keep their stored record.
 */
#include "app/contacts/contact_data.h"

#include "app/contacts/call_notes.h"
#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"
#include "platform/json/strict_record.h"

#include <stdexcept>

using namespace Qt::StringLiterals;
using platform::json::StrictReader;

IsConversationStarted IsConversationStarted::fromJson(const QJsonObject &json)
{
    // Numbers, "yes"/"t"/"1" texts and booleans all occur for this flag.
    return {platform::json::looseBoolean(json, {u"whatsapp"})};
}

ContactUser ContactUser::read(StrictReader &reader)
{
    ContactUser user;
    user.id = reader.integer64({u"id"});
    // Name and email are checked for their type and not kept, so a number in either still makes
    // the row unreadable.
    reader.expect({u"name"}, StrictReader::Kind::Text);
    reader.expect({u"email"}, StrictReader::Kind::Text);
    return user;
}

ContactUser ContactUser::fromJson(const QJsonObject &json)
{
    return platform::json::readOrThrow(json, &ContactUser::read);
}

namespace {

// The row's values, from any reader: a row of an answer or a route's object.
void readContactValues(StrictReader &r, ContactData &c)
{
    c.id = r.integer64({u"id"});
    c.name = r.text({u"name"});
    c.lastName = r.text({u"last_name"});
    c.title = r.text({u"title"});
    c.email = r.text({u"email"});
    c.businessId = r.integer64({u"business_id"});
    c.corporatePhone = r.text({u"corporate_phone"});
    c.seniority = r.text({u"seniority"});
    c.departments = r.text({u"departments"});
    c.country = r.text({u"country"});
    c.createdOn = r.text({u"created_on"});
    c.updatedAt = r.text({u"updated_at"});
    c.source = r.text({u"source"});
    // A present country object wins over the top-level code.
    c.countryObject = r.object({u"country_object"});
    std::optional<QString> code;
    // The code is looked up in two steps. With country_object.code "DE" and country_code "FR" the
    // result is "DE"; if the object is missing or has no code, country_code is read instead.
    if (c.countryObject) {
        // The nested reader is given the key as its path, so that its message names the place
        // inside the row. Its error has to be passed on to the row's reader, which would otherwise
        // not know of it.
        StrictReader country(*c.countryObject, u"country_object"_s);
        code = country.optText({u"code"});
        if (!country.ok())
            r.fail(country.error());
    }
    c.countryCode = code ? *code : r.text({u"country_code"});
    c.mobilePhone = r.text({u"mobile_phone"});
    c.profilePicture = r.text({u"profile_picture"});
    c.partnerAssignments = r.array({u"partner_assignments"});
    // Only an object is read; a bare boolean leaves the flag absent.
    if (const QJsonValue started = r.source().value(u"is_conversation_started"); started.isObject())
        c.isConversationStarted = IsConversationStarted::fromJson(started.toObject());
    c.callStatus = r.text({u"call_status"});
    c.callRemark = r.text({u"call_remark"});
    c.remark = r.text({u"remarks"});
    c.secondaryEmail = r.text({u"secondary_email"});
    // From here on many fields use optText, which keeps an absent text apart from an empty one;
    // text() folds the two together.
    c.tertiaryEmail = r.optText({u"tertiary_email"});
    c.emailStatus = r.optText({u"email_status"});
    c.otherCountryCode = r.optText({u"other_country_code"});
    c.workDirectPhone = r.optText({u"work_direct_phone"});
    c.homePhone = r.optText({u"home_phone"});
    c.otherPhone = r.optText({u"other_phone"});
    c.stage = r.optText({u"stage"});
    c.personLinkedinUrl = r.optText({u"person_linkedin_url"});
    c.facebookUrl = r.optText({u"facebook_url"});
    c.twitterUrl = r.optText({u"twitter_url"});
    c.websiteUrl = r.optText({u"website_url"});
    c.city = r.optText({u"city"});
    c.state = r.optText({u"state"});
    c.keywords = r.optText({u"keywords"});
    c.technologies = r.optText({u"technologies"});
    c.verified = r.boolean({u"verified"});
    c.uploadedOn = r.optText({u"uploaded_on"});
    c.message = r.optText({u"message"});
    c.businessName = r.optText({u"business_name"});
    c.associatedCompanyId = r.optInteger64({u"associated_company_id"});
    c.createdBy = r.nested({u"created_by"}, &ContactUser::read);
    c.updatedBy = r.nested({u"updated_by"}, &ContactUser::read);
    c.tags = r.array({u"tags"});
}

} // namespace

ContactData ContactData::read(AnswerReader &r)
{
    ContactData c;
    // The source record is kept beside the typed values, and since equality compares every member,
    // two rows with equal values but different records are not equal.
    c.stored = r.record();
    readContactValues(r, c);
    return c;
}

ContactData ContactData::fromValues(const QJsonObject &values)
{
    StrictReader reader(values);
    ContactData contact;
    readContactValues(reader, contact);
    // Must come after the reading, since that is when the reader knows of any failure; without it
    // a malformed argument would come back as a contact.
    platform::json::throwIfFailed(reader);
    return contact;
}

ContactData ContactData::fromJson(const StoredRecord &answer)
{
    return readAnswer<ContactData>(answer, &ContactData::read);
}

ContactData ContactData::copyWith(std::optional<QString> newCallStatus,
                                  std::optional<QString> newCallRemark,
                                  std::optional<QString> newRemark) const
{
    // The work is done on a copy of this row. Its stored record is copied unchanged, so it still
    // holds the server's old notes after a replacement.
    return withCallNotes(*this, std::move(newCallStatus), std::move(newCallRemark), std::move(newRemark));
}

QString ContactData::fullName() const
{
    // Both texts are filled in by one arg call, so a "%2" inside the first name is not taken for a
    // placeholder. Trimming removes the space left when either part is empty.
    return u"%1 %2"_s.arg(name, lastName).trimmed();
}

ContactModel ContactModel::fromJson(const StoredRecord &answer)
{
    AnswerReader r(answer);
    ContactModel model;
    model.count = r.integer({u"count"});
    r.expect({u"totalData"}, StrictReader::Kind::Integer);
    r.expect({u"next"}, StrictReader::Kind::Text);
    r.expect({u"previous"}, StrictReader::Kind::Text);
    // Each row is read by ContactData::read with errors reported to this reader, so one bad row
    // rejects the page at throwIfFailed.
    model.results = r.recordList({u"results"}, &ContactData::read);
    platform::json::throwIfFailed(r);
    return model;
}

ContactModel ContactModel::fromBody(const QByteArray &body)
{
    return fromJson(StoredRecord::fromAnswer(platform::json::bodyObjectOrThrow(body)));
}
