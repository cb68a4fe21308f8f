#include "app/home/controller/contact_data.h"

#include "platform/json/json_read.h"
#include "platform/json/strict_reader.h"

#include <stdexcept>

using platform::json::StrictReader;

namespace {

void throwUnlessOk(const StrictReader &reader)
{
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
}

} // namespace

ContactUser ContactUser::read(StrictReader &reader)
{
    ContactUser user;
    user.id = reader.integer64({u"id"});
    reader.expect({u"name"}, StrictReader::Kind::Text);
    reader.expect({u"email"}, StrictReader::Kind::Text);
    return user;
}

IsConversationStarted IsConversationStarted::fromJson(const QJsonObject &json)
{
    return {platform::json::looseBoolean(json, {u"whatsapp"})};
}

ContactData ContactData::read(StrictReader &reader)
{
    ContactData row;
    row.id = reader.integer64({u"id"});
    row.name = reader.text({u"name"});
    row.lastName = reader.text({u"last_name"});
    row.title = reader.text({u"title"});
    row.email = reader.text({u"email"});
    row.businessId = reader.integer64({u"business_id"});
    row.corporatePhone = reader.text({u"corporate_phone"});
    row.seniority = reader.text({u"seniority"});
    row.departments = reader.text({u"departments"});
    row.country = reader.text({u"country"});
    row.createdOn = reader.text({u"created_on"});
    row.updatedAt = reader.text({u"updated_at"});
    row.source = reader.text({u"source"});
    // A present country object's code wins over the top-level code.
    row.countryObject = reader.object({u"country_object"});
    std::optional<QString> objectCode;
    if (row.countryObject) {
        StrictReader countryReader(*row.countryObject, QStringLiteral("country_object"));
        objectCode = countryReader.optText({u"code"});
        if (!countryReader.ok())
            reader.fail(countryReader.error());
    }
    row.countryCode = objectCode ? *objectCode : reader.text({u"country_code"});
    row.mobilePhone = reader.text({u"mobile_phone"});
    row.profilePicture = reader.text({u"profile_picture"});
    row.partnerAssignments = reader.array({u"partner_assignments"});
    // Only an object is read; any other value leaves the field empty.
    const QJsonValue conversation = reader.source().value(QStringLiteral("is_conversation_started"));
    if (conversation.isObject())
        row.isConversationStarted = IsConversationStarted::fromJson(conversation.toObject());
    row.callStatus = reader.text({u"call_status"});
    row.callRemark = reader.text({u"call_remark"});
    row.remark = reader.text({u"remarks"});
    row.secondaryEmail = reader.text({u"secondary_email"});
    row.tertiaryEmail = reader.optText({u"tertiary_email"});
    row.emailStatus = reader.optText({u"email_status"});
    row.otherCountryCode = reader.optText({u"other_country_code"});
    row.workDirectPhone = reader.optText({u"work_direct_phone"});
    row.homePhone = reader.optText({u"home_phone"});
    row.otherPhone = reader.optText({u"other_phone"});
    row.stage = reader.optText({u"stage"});
    row.personLinkedinUrl = reader.optText({u"person_linkedin_url"});
    row.facebookUrl = reader.optText({u"facebook_url"});
    row.twitterUrl = reader.optText({u"twitter_url"});
    row.websiteUrl = reader.optText({u"website_url"});
    row.city = reader.optText({u"city"});
    row.state = reader.optText({u"state"});
    row.keywords = reader.optText({u"keywords"});
    row.technologies = reader.optText({u"technologies"});
    row.verified = reader.boolean({u"verified"});
    row.uploadedOn = reader.optText({u"uploaded_on"});
    row.message = reader.optText({u"message"});
    row.businessName = reader.optText({u"business_name"});
    row.associatedCompanyId = reader.optInteger64({u"associated_company_id"});
    row.createdBy = reader.nested({u"created_by"}, &ContactUser::read);
    row.updatedBy = reader.nested({u"updated_by"}, &ContactUser::read);
    row.tags = reader.array({u"tags"});
    return row;
}

ContactData ContactData::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    ContactData row = read(reader);
    throwUnlessOk(reader);
    return row;
}

ContactData ContactData::copyWith(const Changes &changes) const
{
    ContactData copy = *this;
    if (changes.callStatus)
        copy.callStatus = *changes.callStatus;
    if (changes.callRemark)
        copy.callRemark = *changes.callRemark;
    if (changes.remark)
        copy.remark = *changes.remark;
    return copy;
}

ContactModel ContactModel::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    ContactModel model;
    model.count = reader.integer({u"count"});
    reader.expect({u"totalData"}, StrictReader::Kind::Integer);
    reader.expect({u"next"}, StrictReader::Kind::Text);
    reader.expect({u"previous"}, StrictReader::Kind::Text);
    model.results = reader.objectList({u"results"}, &ContactData::read);
    throwUnlessOk(reader);
    return model;
}
