// The lead records and their readers: Lead, BusinessInfo, PartnerAssignment,
// LeadsModel, LeadDetails, the activity log and the saved-list records.

#include "app/leads/lead.h"
#include "app/leads/lead_details.h"
#include "app/leads/lead_list.h"
#include "platform/json/strict_record.h"
#include "tests/support/json_fuzz.h"
#include "tests/support/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

QJsonObject parse(const char *json) { return parsedJson(json); }

// One record and what reading it must give. The name becomes part of the test's name, so it must
// be unique and hold only characters that GoogleTest accepts there.
struct LeadCase {
    const char *name;
    const char *json;
    std::function<void(const Lead &)> check; // empty: the record is unreadable
};

class LeadReadTest : public ::testing::TestWithParam<LeadCase> {};

TEST_P(LeadReadTest, Reads)
{
    const LeadCase &c = GetParam();
    // An empty std::function is false, so a case written with {} takes this branch and expects the
    // whole record to be refused, not read with a gap.
    if (!c.check) {
        EXPECT_THROW(Lead::fromJson(StoredRecord::fromAnswer(parse(c.json))), std::invalid_argument);
        return;
    }
    c.check(Lead::fromJson(StoredRecord::fromAnswer(parse(c.json))));
}

// The cases fix which key wins when several could give a value. An empty partners list gives way
// to partner_assignments, but an empty lead_stage is a value and ends the search, so the stage in
// business_info is not used. When the root has only stage, business_info goes first. Names are
// trimmed, and blank or null ones are dropped. The cases ending in {} mark where leniency stops: a
// quoted id, a numeric name, a text flag, or a list or text where an object belongs.
INSTANTIATE_TEST_SUITE_P(
    Lead, LeadReadTest,
    ::testing::Values(
        LeadCase{"PartnerNamesFromAssignments",
                 R"({"partners": [], "partner_assignments": [{"user": {"name": "  Ann "}}, {"user_name": "Bo"}]})",
                 [](const Lead &l) { EXPECT_EQ(l.partnerNames, (QStringList{u"Ann"_s, u"Bo"_s})); }},
        LeadCase{"PartnerNamesOfMixedShape", R"({"partners": ["Cy", 3, null, "   "]})",
                 [](const Lead &l) { EXPECT_EQ(l.partnerNames, (QStringList{u"Cy"_s, u"3"_s})); }},
        LeadCase{"ContactIdsGathered",
                 R"({"associated_contact_ids": [3, "4", "x", 3], "associated_contact": "5"})",
                 [](const Lead &l) {
                     // The number 3 and the text "4" are both read, "x" is dropped, the second 3
                     // is a duplicate, and the single associated_contact "5" is added at the end.
                     EXPECT_EQ(l.associatedContactIds, (QList<qint64>{3, 4, 5}));
                     // Being gathered into the list does not use the single contact up; it also
                     // stays in its own field, as text.
                     EXPECT_EQ(l.associatedContact, u"5"_s);
                 }},
        LeadCase{"ContactIdsFromOneText", R"({"associated_contact_ids": "12"})",
                 [](const Lead &l) { EXPECT_EQ(l.associatedContactIds, (QList<qint64>{12})); }},
        LeadCase{"CompanyNameWhenNoLinkedCompany", R"({"associated_company": null, "company_name": "Acme"})",
                 [](const Lead &l) { EXPECT_EQ(l.associatedCompany, u"Acme"_s); }},
        LeadCase{"StageFromBusinessInfo", R"({"business_info": {"lead_stage": "RESPONDED"}, "stage": "LOST"})",
                 [](const Lead &l) { EXPECT_EQ(l.leadStage, u"RESPONDED"_s); }},
        LeadCase{"StageFromNumericRootStage", R"({"stage": 4})",
                 [](const Lead &l) { EXPECT_EQ(l.leadStage, u"4"_s); }},
        LeadCase{"EmptyRootStageIsAValue", R"({"lead_stage": "", "business_info": {"lead_stage": "LOST"}})",
                 [](const Lead &l) { EXPECT_EQ(l.leadStage, u""_s); }},
        LeadCase{"EmptyAssignedStatusIsNull", R"({"assigned_status": "", "status": "Assigned"})",
                 [](const Lead &l) { EXPECT_FALSE(l.assignedStatus.has_value()); }},
        LeadCase{"StatusFromBusinessInfo", R"({"business_info": {"status": "Assigned"}})",
                 [](const Lead &l) { EXPECT_EQ(l.assignedStatus, u"Assigned"_s); }},
        LeadCase{"UpdatedFromLastAlternative", R"({"modifiedAt": 1700000000})",
                 [](const Lead &l) { EXPECT_EQ(l.updatedOn, u"1700000000"_s); }},
        LeadCase{"AlternativeLinkKeys", R"({"linkedin": "in/a", "x_url": "x/a", "photo": "p.png"})",
                 [](const Lead &l) {
                     // None of the main keys is in this record, so each value comes from an
                     // alternative: linkedin, x_url and photo.
                     EXPECT_EQ(l.personLinkedinUrl, u"in/a"_s);
                     EXPECT_EQ(l.twitterUrl, u"x/a"_s);
                     EXPECT_EQ(l.profilePicture, u"p.png"_s);
                 }},
        LeadCase{"BusinessInfoNumericTextId", R"({"business_info": {"id": "17", "no_show": true}})",
                 [](const Lead &l) {
                     // An assertion, because the next lines dereference businessInfo.
                     ASSERT_TRUE(l.businessInfo);
                     // The id inside business_info may be a quoted number, and an unreadable one
                     // such as "abc" becomes 0. The lead's own id is stricter: quoted, it makes
                     // the record unreadable.
                     EXPECT_EQ(l.businessInfo->id, 17);
                     EXPECT_TRUE(l.businessInfo->noShow);
                 }},
        LeadCase{"BusinessInfoUnreadableId", R"({"business_info": {"id": "abc"}})",
                 [](const Lead &l) { EXPECT_EQ(l.businessInfo->id, 0); }},
        LeadCase{"RemarksFromBusinessInfo", R"({"business_info": {"remarks": 5}})",
                 [](const Lead &l) { EXPECT_EQ(l.remarks, u"5"_s); }},
        LeadCase{"QuotedIdIsUnreadable", R"({"id": "7"})", {}},
        LeadCase{"NumericNameIsUnreadable", R"({"name": 3})", {}},
        LeadCase{"BusinessInfoListIsUnreadable", R"({"business_info": []})", {}},
        LeadCase{"AssignmentThatIsNoObject", R"({"partner_assignments": ["x"]})", {}},
        LeadCase{"PartnerUserThatIsNoObject", R"({"partners": [{"user": "ann"}]})", {}},
        LeadCase{"TextFlagIsUnreadable", R"({"business_info": {"pan_shared": "true"}})", {}},
        LeadCase{"ContactNamesThatAreNoList", R"({"associated_contact_names": "Ann"})", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LeadTest, ToJsonOfAnEmptyLeadHasEveryKeyInOrder)
{
    // An empty object is a readable lead. Missing texts become "" and missing numbers 0, while
    // updated_on, assigned_status, business_info and profile_picture stay null, so for these the
    // output keeps "not given" apart from "empty".
    const QByteArray json = Lead::fromJson(StoredRecord::fromAnswer({})).toJson().toJson();
    // Compared as bytes, because a QJsonObject sorts its keys and would hide a change of their
    // order.
    EXPECT_EQ(json,
              R"({"id":0,"name":"","last_name":"","email":"","corporate_phone":"","company":"","seniority":"",)"
              R"("industry":"","annual_revenue":"","created_on":"","updated_on":null,"city":"","state":"",)"
              R"("country":"","partners_count":0,"partner_names":[],"lead_stage":"","assigned_status":null,)"
              R"("person_linkedin_url":"","facebook_url":"","twitter_url":"","website":"","secondary_email":"",)"
              R"("associated_company":"","associated_contact":"","associated_contact_ids":[],)"
              R"("associated_contact_names":[],"remarks":"","partner_assignments":[],"business_info":null,)"
              R"("profile_picture":null})");
}

TEST(LeadTest, ReadingWhatToJsonWroteGivesTheSameLead)
{
    const Lead lead = Lead::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 9, "name": "Ann", "lead_stage": "LOST",
        "partner_assignments": [{"id": 1, "partner_id": 4, "user_name": "Bo", "status": "Assigned"}],
        "business_info": {"id": 2, "lead_stage": "LOST", "call_remark": "REFERRED", "pan_shared": true},
        "associated_contact_ids": [8], "associated_contact_names": ["Cy"], "updated_on": "2024-01-01"})")));
    // The way back goes through a QJsonObject, which loses the key order; the reader finds values
    // by key and does not depend on it.
    const Lead again = Lead::fromJson(StoredRecord::fromAnswer(lead.toJson().toJsonObject()));
    // The nested records are compared as wholes, so a member that is read but not written, or
    // written under a key the reader does not know, breaks the equality.
    EXPECT_EQ(again.businessInfo, lead.businessInfo);
    EXPECT_EQ(again.partnerAssignments, lead.partnerAssignments);
    EXPECT_EQ(again.associatedContactIds, lead.associatedContactIds);
    EXPECT_EQ(again.leadStage, u"LOST"_s);
    EXPECT_EQ(again.updatedOn, lead.updatedOn);
}

TEST(LeadTest, CopyWithReplacesOnlyWhatIsGiven)
{
    Lead lead;
    lead.name = u"Ann"_s;
    lead.leadStage = u"LOST"_s;
    lead.remarks = u"old"_s;
    // Members not named in the braces keep their defaults, which mean "leave as it is". The
    // argument is called remark while the field it replaces is remarks.
    const Lead copy = lead.copyWith({.remark = u"new"_s});
    EXPECT_EQ(copy.remarks, u"new"_s);
    EXPECT_EQ(copy.leadStage, u"LOST"_s);
    EXPECT_EQ(copy.name, u"Ann"_s);

    BusinessInfo info;
    info.id = 3;
    info.assignedAt = u"t"_s;
    info.callRemark = u"REFERRED"_s;
    // The two arguments are the new stage and the new call remark. Passing nullopt keeps the old
    // remark and does not clear it, and the id and assignedAt are carried over from the original.
    const BusinessInfo changed = info.copyWith(u"RESPONDED"_s, std::nullopt);
    EXPECT_EQ(changed.leadStage, u"RESPONDED"_s);
    EXPECT_EQ(changed.callRemark, u"REFERRED"_s);
    EXPECT_EQ(changed.id, 3);
    EXPECT_EQ(changed.assignedAt, u"t"_s);
}

TEST(LeadsModelTest, RequiresTheEnvelopeKeys)
{
    // Here totalData is missing. The next two bodies have every key but a wrong type: null for the
    // list, then a quoted number. An empty list would be fine, so a page without rows is told
    // apart from a broken answer.
    EXPECT_THROW(LeadsModel::fromJson(StoredRecord::fromAnswer(parse(R"({"count": 0, "results": []})"))), std::invalid_argument);
    EXPECT_THROW(LeadsModel::fromJson(StoredRecord::fromAnswer(parse(R"({"totalData": 0, "count": 0, "results": null})"))),
                 std::invalid_argument);
    EXPECT_THROW(LeadsModel::fromJson(StoredRecord::fromAnswer(parse(R"({"totalData": "1", "count": 0, "results": []})"))),
                 std::invalid_argument);
    // The numbers are taken as sent and not checked against the rows: count is 3 while a single
    // row is given. An empty next means there is no further page, the same as a missing one would
    // suggest to the caller of hasNext().
    const LeadsModel page =
        LeadsModel::fromJson(StoredRecord::fromAnswer(parse(R"({"totalData": 5, "count": 3, "next": "", "results": [{"id": 1}]})")));
    EXPECT_EQ(page.count, 3);
    EXPECT_EQ(page.totalData, 5);
    EXPECT_FALSE(page.hasNext());
}

TEST(LeadsModelTest, OneUnreadableRowMakesThePageUnreadable)
{
    // The page is not shown short of a row it counts: it fails, naming the
    // first row that could not be read.
    const struct {
        const char *body;
        const char *error;
    } cases[] = {
        {R"({"totalData": 3, "count": 3, "results": [{"id": 1}, {"id": "2"}, {"id": 3}]})",
         "results[1].id: expected an integer, got a text"},
        {R"({"totalData": 2, "count": 2, "results": [{"id": 1}, "x"]})", "results[1]: expected an object"},
    };
    for (const auto &c : cases) {
        // Caught by hand and not with EXPECT_THROW, because the message is checked as well.
        // Positions in it count from 0, so results[1] is the second row.
        try {
            LeadsModel::fromJson(StoredRecord::fromAnswer(parse(c.body)));
            // Reached only if the read did not throw. ADD_FAILURE does not leave the test, so the
            // other body is still tried.
            ADD_FAILURE() << "expected a failure for " << c.body;
        } catch (const std::invalid_argument &error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(LeadsModelTest, APageOfOnlyMalformedRowsIsUnreadable)
{
    // With its one row unreadable the page must fail and not turn into an empty page, which would
    // look like a search without results.
    try {
        LeadsModel::fromJson(StoredRecord::fromAnswer(parse(R"({"totalData": 1, "count": 1, "results": [{"id": "2"}]})")));
        FAIL() << "expected a failure";
    } catch (const std::invalid_argument &error) {
        EXPECT_STREQ(error.what(), "results[0].id: expected an integer, got a text");
    }
}

// A page read from its text (as every page load reads it) gives what Qt's
// parse of it gives: the same records with the same stored rows, or the
// same message. The pages are random, most of them readable.
TEST(LeadsModelTest, TheTextReadsAsItsParseReads)
{
    using json_fuzz::Field;
    using json_fuzz::Kind;
    // The tables are built from the inside out, because a field of kind Object or Objects points
    // to the table of its children. Each of these vectors must therefore live until the pages have
    // been generated.
    const std::vector<Field> user{{"name", Kind::Any}};
    const std::vector<Field> partner{{"id", Kind::Integer},        {"partner_id", Kind::Integer},
                                     {"business_name", Kind::Any}, {"user_name", Kind::Any},
                                     {"status", Kind::Any},        {"lead_stage", Kind::Any},
                                     {"remarks", Kind::Any},       {"user", Kind::Object, &user},
                                     {"name", Kind::Any},          {"full_name", Kind::Any}};
    // The kinds follow what the readers accept. The id is Any here, since business_info takes a
    // text id, but Integer for a lead, where a quoted one is refused. The flags are Boolean, as a
    // text flag makes the record unreadable. Too many wrong kinds would leave few pages to
    // compare.
    const std::vector<Field> info{
        {"id", Kind::Any},          {"lead_stage", Kind::Any},     {"assigned_at", Kind::Any},
        {"call_remark", Kind::Any}, {"address_shared", Kind::Boolean}, {"aadhar_shared", Kind::Boolean},
        {"pan_shared", Kind::Boolean}, {"ogt_completed", Kind::Boolean}, {"documentation_completed", Kind::Boolean},
        {"no_show", Kind::Boolean}, {"remarks", Kind::Any},         {"status", Kind::Any},
        {"assigned_status", Kind::Any}};
    std::vector<Field> lead{{"partners", Kind::Objects, &partner},
                            {"partner_assignments", Kind::Objects, &partner},
                            {"business_info", Kind::Object, &info},
                            {"id", Kind::Integer},
                            {"partners_count", Kind::Integer},
                            {"associated_contact_names", Kind::Texts}};
    // A number under a key such as name makes the lead unreadable, so these are generated as
    // texts. The alternative keys linkedin and x_url stand beside the main ones, so that the order
    // of preference is compared too.
    for (const char *key : {"name", "last_name", "email", "corporate_phone", "company", "seniority", "industry",
                            "annual_revenue", "created_on", "city", "state", "country", "person_linkedin_url",
                            "linkedin", "facebook_url", "twitter_url", "x_url", "website", "secondary_email",
                            "company_name", "contact_name"})
        lead.push_back({key, Kind::Text});
    // Mostly keys with fallbacks or readers that turn numbers into text, such as stage 4 becoming
    // "4". Mixed kinds reach more of their branches without making the page fail.
    for (const char *key : {"updated_on", "updatedAt", "modified_at", "modifiedAt", "lead_stage", "stage",
                            "assigned_status", "status", "associated_company", "associated_contact",
                            "associated_contact_ids", "remarks", "profile_picture", "profile_picture_url", "photo",
                            "image"})
        lead.push_back({key, Kind::Any});
    // Takes the address of lead, so it comes after the loops that fill it. The pointer is to the
    // vector itself and not to its elements, so growing the vector would not break it.
    const std::vector<Field> page{{"totalData", Kind::Integer, nullptr, 2}, {"count", Kind::Integer, nullptr, 2},
                                  {"next", Kind::Text}, {"previous", Kind::Text},
                                  {"results", Kind::Objects, &lead, 2}};

    int rows = 0;
    // Each text is read twice: once parsed by Qt into an object that the record reader then walks,
    // and once by fromBody, which works on the text directly. A new key or rule in one of the two
    // has to be matched in the other.
    const int read = json_fuzz::readBothWays(
        page, 2000, [](const QByteArray &text) { return LeadsModel::fromJson(StoredRecord::fromAnswer(platform::json::bodyObjectOrThrow(text))); },
        [](const QByteArray &text) { return LeadsModel::fromBody(text); },
        [&rows](const LeadsModel &a, const LeadsModel &b) {
            // Compared as written bytes, so the order of the keys counts and not just their
            // values.
            EXPECT_EQ(b.toJson().toJson(), a.toJson().toJson());
            // The rows are indexed together below, so differing sizes have to stop here. In a
            // lambda the assertion leaves only this comparison, and the remaining pages still run.
            ASSERT_EQ(b.results.size(), a.results.size());
            for (qsizetype r = 0; r < a.results.size(); ++r) {
                // The output of toJson() holds the typed keys alone, so the stored row needs a
                // comparison of its own.
                EXPECT_EQ(b.results[r].stored.json(), a.results[r].stored.json());
                EXPECT_EQ(b.results[r].stored.isEmpty(), a.results[r].stored.isEmpty());
                EXPECT_EQ(b.results[r], a.results[r]);
            }
            rows += int(a.results.size());
        });
    // The pages reach the readers: many read, with rows.
    EXPECT_GT(read, 600);
    // If nearly every page failed or had no rows, the comparison above would pass without having
    // compared much. The floor is far from exact because the pages are random; if it fails, the
    // field tables have probably drifted from what the readers accept.
    EXPECT_GT(rows, 1200);
}

TEST(LeadDetailsTest, ReadsAlternativeKeysAndWritesTheFirstName)
{
    const LeadDetails details = LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"id": 4, "departments": "Sales",
        "department": "Ops", "lead_stage": "LOST", "partners_count": "3", "number_of_retail_locations": 2,
        "createdAt": "c", "business_info": {"id": 1, "lead_stage": "LOST"}})")));
    // Both departments and department are present, and departments wins: "Sales", not "Ops".
    EXPECT_EQ(details.department, u"Sales"_s);
    EXPECT_EQ(details.stage, u"LOST"_s);
    // The count is read from a text here, while the number 2 of the retail locations below goes
    // the other way and is kept as the text "2".
    EXPECT_EQ(details.partnersCount, 3);
    EXPECT_EQ(details.retailLocations, u"2"_s);
    EXPECT_EQ(details.createdOn, u"c"_s);
    // A missing value stays without one and does not become false or empty text, unlike the texts
    // of Lead, which default to "".
    EXPECT_FALSE(details.verified.has_value());
    EXPECT_FALSE(details.lastName.has_value());

    const QJsonObject written = details.toJson().toJsonObject();
    // Adding or removing a written key changes this number, so the test has to be updated together
    // with toJson().
    EXPECT_EQ(details.toJson().size(), 48);
    EXPECT_EQ(written.value(u"department").toString(), u"Sales"_s);
    // A flag without a value leaves no key at all, where Lead would write a null for its own
    // optional values. The alternative name departments is only read; the value goes out as
    // department.
    EXPECT_FALSE(written.contains(u"verified"));
    EXPECT_FALSE(written.contains(u"departments"));
    // The typed values come back as written (the stored record is each answer's own).
    EXPECT_EQ(LeadDetails::fromJson(StoredRecord::fromAnswer(written)).toJson().toJsonObject(), written);
}

TEST(LeadDetailsTest, PartnersCountAndTypeChecks)
{
    // An unreadable count is treated like a missing one and gives no value. The wrong types
    // further down are refused instead: a text for deleted, a quoted id, and a list whose entry is
    // no object.
    EXPECT_FALSE(LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"partners_count": "many"})"))).partnersCount.has_value());
    EXPECT_FALSE(LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({})"))).partnersCount.has_value());
    EXPECT_THROW(LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"deleted": "no"})"))), std::invalid_argument);
    EXPECT_THROW(LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"id": "4"})"))), std::invalid_argument);
    EXPECT_THROW(LeadDetails::fromJson(StoredRecord::fromAnswer(parse(R"({"associated_company_info": [1]})"))), std::invalid_argument);
}

TEST(LeadLogsTest, ReadsBothBodyShapes)
{
    // In a bare list an entry that is no object is skipped, so "x" leaves one log. The number 17
    // becomes text, and a missing performed_by gives the default person.
    const LeadLogsResponse list = LeadLogsResponse::fromBody(R"([{"action": "created", "timestamp": 17}, "x"])");
    ASSERT_EQ(list.logs.size(), 1);
    EXPECT_EQ(list.logs[0].timestamp, u"17"_s);
    EXPECT_EQ(list.logs[0].performedBy, PerformedBy());
    EXPECT_TRUE(list.logs[0].extraInfo.isEmpty());

    // Null logs, a number or a text are valid JSON without entries and give an empty log. A body
    // that is not JSON at all throws, as the next test shows.
    EXPECT_TRUE(LeadLogsResponse::fromBody(R"({"lead_id": 1, "logs": null})").logs.isEmpty());
    EXPECT_TRUE(LeadLogsResponse::fromBody("42").logs.isEmpty());
    EXPECT_TRUE(LeadLogsResponse::fromBody(R"("text")").logs.isEmpty());

    const LeadLogsResponse object = LeadLogsResponse::fromBody(
        R"({"logs": [{"action": "a", "performed_by": {"id": 2, "name": "Sam", "email": "s@x"}, "lead_id": 9}]})");
    ASSERT_EQ(object.logs.size(), 1);
    // The email is in the answer, yet the person equals one made of just the id and the name.
    EXPECT_EQ(object.logs[0].performedBy, (PerformedBy{2, u"Sam"_s}));
    EXPECT_EQ(object.logs[0].leadId, 9);
}

TEST(LeadLogsTest, WrongTypesMakeTheLogUnreadable)
{
    EXPECT_THROW(LeadLogsResponse::fromBody(R"({"total_logs": "2", "logs": []})"), std::invalid_argument);
    // The same stray "x" that a bare list skips is refused under the logs key, so the two body
    // shapes differ in strictness.
    EXPECT_THROW(LeadLogsResponse::fromBody(R"({"logs": ["x"]})"), std::invalid_argument);
    EXPECT_THROW(LeadLogsResponse::fromBody(R"([{"performed_by": "Sam"}])"), std::invalid_argument);
    EXPECT_THROW(LeadLogsResponse::fromBody(R"([{"extra_info": []}])"), std::invalid_argument);
    EXPECT_THROW(LeadLogsResponse::fromBody("not json"), std::invalid_argument);
}

TEST(LeadListTest, SummaryFallbacks)
{
    // The saved lists accept quoted numbers, "5" as 5 and "12" as 12, where a lead refuses a
    // quoted id. A text that is no number gives 0 for the count, and recordCount is the
    // alternative key.
    const LeadList named = LeadList::fromJson(parse(R"({"id": "5", "name": "Hot", "record_count": "12"})"));
    EXPECT_EQ(named.id, 5);
    EXPECT_EQ(named.name, u"Hot"_s);
    EXPECT_EQ(named.recordCount, 12);
    EXPECT_EQ(LeadList::fromJson(parse(R"({"record_count": "x"})")).recordCount, 0);
    EXPECT_EQ(LeadList::fromJson(parse(R"({"recordCount": 4})")).recordCount, 4);
    EXPECT_EQ(LeadList::fromJson(parse(R"({})")).name, u""_s);

    // An empty created_by_name does not count as a name, so the reader goes on to created_by.
    EXPECT_EQ(LeadList::fromJson(parse(R"({"created_by_name": "", "created_by": {"full_name": "Sam S"}})")).creatorName,
              u"Sam S"_s);
    // An object without a name gives empty text, while a created_by that is no object gives no
    // value at all.
    EXPECT_EQ(LeadList::fromJson(parse(R"({"created_by": {}})")).creatorName, u""_s);
    EXPECT_FALSE(LeadList::fromJson(parse(R"({"created_by": 3})")).creatorName.has_value());
}

TEST(LeadListTest, ShapeErrorsMakeTheAnswerUnreadable)
{
    // The results must be a list, and each entry of it an object; the next line breaks the second
    // half of that rule. In the detail, record_data must be an object and source_model_display a
    // text.
    EXPECT_THROW(LeadListResponse::fromJson(parse(R"({"results": {}})")), std::invalid_argument);
    EXPECT_THROW(LeadListResponse::fromJson(parse(R"({"results": [1]})")), std::invalid_argument);
    EXPECT_THROW(LeadListDetail::fromJson(parse(R"({"list_records": [{"record_data": "x"}]})")),
                 std::invalid_argument);
    EXPECT_THROW(LeadListDetail::fromJson(parse(R"({"source_model_display": 4})")), std::invalid_argument);

    // The ids arrive quoted again: source_model "14" and object_id "7" are read as numbers.
    const LeadListDetail detail = LeadListDetail::fromJson(parse(R"({"id": 2, "list_name": "Hot",
        "source_model": "14", "list_records": [{"id": 1, "object_id": "7",
        "record_data": {"corporate_phone": "555", "name": "Ann"}}]})"));
    EXPECT_EQ(detail.sourceModel, 14);
    ASSERT_EQ(detail.listRecords.size(), 1);
    EXPECT_EQ(detail.listRecords[0].objectId, 7);
    // The phone of the record is filled from its corporate_phone key.
    EXPECT_EQ(detail.listRecords[0].recordData->phone, u"555"_s);
}

} // namespace
