// The lead finder's strict readers and the grouping of a run's people by
// company.

#include "app/lead_finder/find_leads_models.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Feeds small JSON objects to the fromJson readers and checks two outcomes: which values make a
// reader throw std::invalid_argument, and what a field becomes when its key is absent or its text
// is tolerated. The cases hold JSON as text, which findLeadsObject turns into the QJsonObject the
// readers take. Schedules pass through StoredRecord::fromAnswer first. Copying and grouping are
// then checked on whole models. Text that does not parse gives an empty object here, so a typo in
// a case acts like missing keys, not like a parse error.
QJsonObject findLeadsObject(const char *json) { return QJsonDocument::fromJson(json).object(); }

// One row of the table below. The std::function hides which model a row reads, so rows for
// different models fit in one array.
struct ReadCase
{
    const char *name;
    std::function<void(const QJsonObject &)> read;
    const char *json;
    bool reads;
};

} // namespace

TEST(FindLeadsModels, StrictReadersRefuseWrongTypes)
{
    // The lambdas drop the model they read: for this test it matters only whether reading throws.
    const auto run = [](const QJsonObject &o) { FindLeadsRunModel::fromJson(o); };
    const auto lead = [](const QJsonObject &o) { FindLeadsRunLeadModel::fromJson(o); };
    const auto status = [](const QJsonObject &o) { FindRunStatusModel::fromJson(o); };
    const auto settings = [](const QJsonObject &o) { FindLeadsSettingsModel::fromJson(o); };
    const auto schedule = [](const QJsonObject &o) { FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(o)); };
    // The rows mark where strictness ends. An id of 7.9 is accepted but a count of 3.5 is not; a
    // last_run_at of "never" is accepted because it is text, while the number 5 is refused for its
    // type.
    const ReadCase cases[] = {
        {"run with a fractional id", run, R"({"id": 7.9, "created_on": "2026-12-01T10:00:00Z"})", true},
        {"run id as text", run, R"({"id": "7", "created_on": "2026-12-01T10:00:00Z"})", false},
        {"run count with a fraction", run, R"({"companies_found": 3.5, "created_on": "2026-12-01T10:00:00Z"})", false},
        {"run without created_on", run, R"({"id": 1})", false},
        {"run with created_on no date", run, R"({"id": 1, "created_on": "yesterday"})", false},
        {"run with an unkept key of the wrong type", run, R"({"task_id": 5, "created_on": "2026-12-01T10:00:00Z"})", false},
        {"lead flag null", lead, R"({"email_outreached": null})", true},
        {"lead flag as text", lead, R"({"email_outreached": "true"})", false},
        {"lead name as number", lead, R"({"name": 5})", false},
        {"status without status", status, R"({"run_id": 3})", true},
        {"status count as text", status, R"({"people_found": "4"})", false},
        {"settings empty", settings, "{}", true},
        {"settings threshold as text", settings, R"({"threshold": "3"})", false},
        {"schedule last run not a date", schedule, R"({"id": 1, "last_run_at": "never"})", true},
        {"schedule last run a number", schedule, R"({"id": 1, "last_run_at": 5})", false},
        {"schedule created_on a number", schedule, R"({"id": 1, "created_on": 5})", false},
    };
    for (const ReadCase &c : cases) {
        const QJsonObject object = findLeadsObject(c.json);
        // EXPECT_THROW wants std::invalid_argument, so a reader that throws some unrelated type
        // fails its row too.
        if (c.reads)
            EXPECT_NO_THROW(c.read(object)) << c.name;
        else
            EXPECT_THROW(c.read(object), std::invalid_argument) << c.name;
    }
}

TEST(FindLeadsModels, MissingValuesGiveTheirDefaults)
{
    // The fraction is dropped, not rounded: 7.9 becomes 7.
    const FindLeadsRunModel run = FindLeadsRunModel::fromJson(findLeadsObject(R"({"id": 7.9, "created_on": "2026-12-01T10:00:00Z"})"));
    EXPECT_EQ(run.id, 7);
    EXPECT_TRUE(run.status.isEmpty() && run.userIcpName.isEmpty() && run.searchQuery.isEmpty());
    EXPECT_EQ(run.companiesFound + run.peopleFound + run.leadsCount + run.emailsEnriched + run.creditsUsed, 0);
    EXPECT_EQ(run.createdOn, QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC));

    // An empty status does not count as finished, while "failed" does, so a run that failed is
    // also at its end.
    const FindRunStatusModel status = FindRunStatusModel::fromJson({});
    EXPECT_FALSE(status.isFinished());
    EXPECT_TRUE(FindRunStatusModel::fromJson(findLeadsObject(R"({"status": "failed"})")).isFinished());

    const FindLeadsSettingsModel settings = FindLeadsSettingsModel::fromJson({});
    EXPECT_FALSE(settings.emailNotify);
    EXPECT_EQ(settings.threshold, 1);
    EXPECT_EQ(settings.leadsPerRun, 5);
    EXPECT_EQ(settings.apolloPeoplePerCompany, 1);
    EXPECT_EQ(settings.linkedinPeoplePerCompany, 1);
    // The limit is an optional, so an absent key stays distinct from a limit of 0.
    EXPECT_FALSE(settings.emailEnrichLimit.has_value());
    EXPECT_FALSE(settings.hasOutreachPassword);
    EXPECT_EQ(FindLeadsSettingsModel::fromJson(findLeadsObject(R"({"email_enrich_limit": 500})")).emailEnrichLimit, 500);

    // Neither date can be parsed, and the two fields answer differently: lastRunAt becomes empty,
    // while createdOn still gets a valid date. So does updatedAt, whose key is absent.
    const FindLeadsScheduleModel schedule
        = FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(findLeadsObject(R"({"id": 4, "last_run_at": "never", "created_on": "x"})")));
    EXPECT_FALSE(schedule.lastRunAt.has_value());
    EXPECT_FALSE(schedule.assignee.has_value());
    EXPECT_TRUE(schedule.createdOn.isValid());
    EXPECT_TRUE(schedule.updatedAt.isValid());
}

TEST(FindLeadsModels, CopyWithChangesOnlyTheActiveFlag)
{
    // The record gives its fields values unlike an empty one, so a field that copyWith forgot
    // would show up in the comparison below.
    const FindLeadsScheduleModel schedule = FindLeadsScheduleModel::fromJson(StoredRecord::fromAnswer(findLeadsObject(
        R"({"id": 9, "name": "Weekly", "cap": 50, "assignee": 3, "active": true,
            "last_run_at": "2026-12-10T08:00:00Z", "created_on": "2026-11-01T08:00:00Z", "updated_at": "2026-11-02T08:00:00Z"})")));
    FindLeadsScheduleModel off = schedule.copyWith(false);
    EXPECT_FALSE(off.active);
    // Setting the flag back leaves equality to cover the rest of the model in one step.
    off.active = true;
    EXPECT_EQ(off, schedule);
}

TEST(FindLeadsModels, GroupsPeopleByExactCompanyNameInFirstSeenOrder)
{
    // The two Acme people stand apart and name different industries, which shows that a group
    // collects people who are not neighbours and keeps the industry of its first person.
    FindLeadsRunLeadModel first;
    first.name = u"Ann"_s;
    first.companyName = u"Acme"_s;
    first.companyIndustry = u"Software"_s;
    FindLeadsRunLeadModel nameless;
    nameless.name = u"Bob"_s;
    FindLeadsRunLeadModel third;
    third.name = u"Cy"_s;
    third.companyName = u"Acme"_s;
    third.companyIndustry = u"Retail"_s;
    FindLeadsRunLeadModel otherCase;
    otherCase.companyName = u"acme"_s;

    const QList<LeadsCompanyGroup> groups = groupLeadsByCompany({first, nameless, third, otherCase});
    // Four people give three groups: Acme with Ann and Cy, the dash for Bob who has no company,
    // and acme, which differs from Acme by case alone.
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].name, u"Acme"_s);
    EXPECT_EQ(groups[0].industry, u"Software"_s);
    ASSERT_EQ(groups[0].leads.size(), 2);
    EXPECT_EQ(groups[0].leads[1].name, u"Cy"_s);
    EXPECT_EQ(groups[1].name, u"—"_s);
    EXPECT_EQ(groups[2].name, u"acme"_s);
}
