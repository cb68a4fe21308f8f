// OutreachSettingsController and its service: the time conversions, the
// prefill of a loaded record, the three saves with their bodies and
// outcomes, "Run Now", the counter and the filter counts.

#include "tests/app/email_agent/email_agent_fixture.h"

#include "app/email_agent/email_agent_feature.h"
#include "app/email_agent/outreach_settings_controller.h"
#include "tests/support/test_clock.h"

#include <QJsonDocument>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

const QString kSettings = u"/hiring-outreach-settings/"_s;
const QString kRecord = u"/hiring-outreach-settings/7/"_s;
const QString kRun = u"/hiring-outreach-settings/7/run_now/"_s;

// Wraps one record the way the list endpoint answers. Text that is not valid JSON turns into an
// empty object without an error, so a slip in a test's raw string shows up as a record with no
// keys.
QJsonObject settingsListOf(const char *record)
{
    const QJsonObject object = QJsonDocument::fromJson(QByteArray(record)).object();
    return QJsonObject{{u"results"_s, QJsonArray{object}}};
}

} // namespace

class OutreachSettingsTest : public EmailAgentWindowTest
{
protected:
    // The answer is set before findOrPut() makes the controller, which is then waited for until
    // its load is over. The wait uses EXPECT because ASSERT can only stand in a function that
    // returns void.
    OutreachSettingsController &loaded(const char *record)
    {
        backend.answer("GET", kSettings, Answer::json(settingsListOf(record)));
        OutreachSettingsController &c = OutreachSettingsController::findOrPut();
        EXPECT_TRUE(waitUntil([&] { return !c.isLoading(); }));
        return c;
    }
};

TEST(OutreachSettingsTimes, BothWays)
{
    // Hour 0 reads as 12 AM ("00:05" gives "12:05 AM"), hour 12 stays 12 PM, and later hours lose
    // 12 ("23:59" gives "11:59 PM"). Seconds are dropped. Text without a colon, the empty one
    // included, comes back as it went in.
    const std::pair<const char *, const char *> toDisplay[] = {
        {"09:00:00", "9:00 AM"}, {"00:05", "12:05 AM"}, {"12:00", "12:00 PM"},
        {"23:59", "11:59 PM"},   {"18:30", "6:30 PM"},  {"", ""}, {"0900", "0900"},
    };
    for (const auto &[api, shown] : toDisplay)
        EXPECT_EQ(OutreachSettingsService::apiTimeToDisplay(QString::fromLatin1(api)), QString::fromLatin1(shown)) << api;
    // The way back: 12 AM becomes hour 00, 12 PM stays 12, other PM hours gain 12 ("1:05 PM" gives
    // "13:05"), and a single digit is padded to two. A time with no AM or PM, or one without
    // minutes such as "9 AM", passes through unchanged.
    const std::pair<const char *, const char *> toApi[] = {
        {"12:00 AM", "00:00"}, {"12:00 PM", "12:00"}, {"1:05 PM", "13:05"}, {"9:00 AM", "09:00"},
        {"12:30 AM", "00:30"}, {"18:45", "18:45"},    {"9 AM", "9 AM"},     {"", ""},
    };
    for (const auto &[shown, api] : toApi)
        EXPECT_EQ(OutreachSettingsService::displayTimeToApi(QString::fromLatin1(shown)), QString::fromLatin1(api)) << shown;
}

TEST_F(OutreachSettingsTest, PrefillFiltersAndSaveThemAsAPatch)
{
    // The record mixes kinds on purpose: a number inside a list, a text where a list belongs, and
    // a number and a list where texts belong. One odd value must not stop the rest from loading.
    OutreachSettingsController &c = loaded(R"({"id": 7, "discovery_enabled": false, "outreach_enabled": true,
        "email_send_window_start": "08:30:00", "email_send_window_end": "17:00",
        "advanced_search_settings": {"company_domains": ["a.example", 42], "company_name": "Acme",
            "keyword_tags": "not a list", "employee_range": 200, "revenue_min": "$1M", "technologies": ["x"],
            "job_titles": ["CTO"], "job_date_to": "01/02/2025"}})");
    EXPECT_EQ(c.settingsId, 7);
    EXPECT_FALSE(c.discoveryEnabled());
    EXPECT_EQ(c.discoveryTime(), QString()) << "a record without a time shows none";
    EXPECT_EQ(c.maxEmailsPerDay(), 0);
    EXPECT_EQ(c.emailWindowStart(), u"8:30 AM"_s);
    EXPECT_EQ(c.emailWindowEnd(), u"5:00 PM"_s);
    // The number 42 is shown as the chip "42", yet the save below must send it back as a number.
    EXPECT_EQ(c.companyDomains(), (QList<QString>{u"a.example"_s, u"42"_s}));
    EXPECT_EQ(c.companyName(), u"Acme"_s);
    EXPECT_EQ(c.companyNameController(), u"Acme"_s);
    // A text in place of a list gives no chips at all, rather than one chip with that text.
    EXPECT_TRUE(c.keywordTags().isEmpty());
    // A text key of another kind reads its text form or stays empty, and
    // the keys after it still load.
    EXPECT_EQ(c.employeeRange(), u"200"_s);
    EXPECT_EQ(c.technologies(), QString());
    EXPECT_EQ(c.jobTitles(), (QList<QString>{u"CTO"_s}));
    EXPECT_EQ(c.jobDateTo(), u"01/02/2025"_s);

    // Chips: trimmed, once each, a case variant kept.
    c.addToList(c.hqLocations, u"  Berlin "_s);
    c.addToList(c.hqLocations, u"Berlin"_s);
    c.addToList(c.hqLocations, u"berlin"_s);
    c.addToList(c.hqLocations, u"   "_s);
    // Trimming comes before the comparison, so "  Berlin " and "Berlin" are one chip; the
    // comparison minds case, so "berlin" is another; a blank entry adds none.
    EXPECT_EQ(c.hqLocations(), (QList<QString>{u"Berlin"_s, u"berlin"_s}));

    // The five are the domains, the company name, the employee range, the headquarters just added
    // and the revenue. The keyword tags and technologies came in the wrong kind, read as empty and
    // do not count.
    EXPECT_EQ(c.advancedFilterCount(), 5);
    c.revenueMax.set(u"$5M"_s);
    EXPECT_EQ(c.advancedFilterCount(), 5) << "revenue min and max count once";
    // Writing the text field's value must carry over into companyName, which is what the next line
    // reads.
    c.companyNameController.set(u"Acme Two"_s);
    EXPECT_EQ(c.companyName(), u"Acme Two"_s);
    c.totalFundingMax.set(u"$10M"_s);
    c.fundingDateFrom.set(u"01/01/2024"_s);
    // The upper funding amount and the first funding date make two.
    EXPECT_EQ(c.fundingFilterCount(), 2);
    // One for the job titles and one for the end date, both from the loaded record.
    EXPECT_EQ(c.jobFilterCount(), 2);

    backend.answer("PATCH", kRecord, Answer::noContent(204));
    runTask(c.saveFilters());
    // The body is also kept as raw bytes, because the comparison below covers key order and the
    // kind of each value, which a look at single keys would miss. A key the record lacked goes in
    // at its own place: hq_locations stands between employee_range and revenue_min.
    const auto patch = backend.requestsTo("PATCH", kRecord).last();
    EXPECT_TRUE(backend.requestsTo("PUT", kRecord).isEmpty());
    const QJsonObject sent = patch.jsonObject();
    // Only the filters are sent. The record's switches and times belong to the other two saves and
    // must not ride along.
    ASSERT_EQ(sent.keys(), QStringList{u"advanced_search_settings"_s});
    // What the user changed goes as shown; the rest as the record holds it
    // (a number stays a number, a text where a list belongs stays that text).
    EXPECT_EQ(patch.body,
              R"({"advanced_search_settings":{"company_domains":["a.example",42],"company_name":"Acme Two",)"
              R"("keyword_tags":"not a list","employee_range":200,"hq_locations":["Berlin","berlin"],)"
              R"("revenue_min":"$1M","revenue_max":"$5M","technologies":["x"],"total_funding_max":"$10M",)"
              R"("funding_date_from":"01/01/2024","job_titles":["CTO"],"job_date_to":"01/02/2025"}})");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Filters saved"_s); })) << "a 204 is a success";
    EXPECT_FALSE(c.isSaving());

    c.resetFilters();
    EXPECT_EQ(c.advancedFilterCount() + c.fundingFilterCount() + c.jobFilterCount(), 0);
    EXPECT_TRUE(c.companyNameController().isEmpty());
    const QJsonObject emptied = c.filtersJson().toJsonObject();
    // After a reset all 21 filter keys are present with an empty list or an empty text, including
    // those the record did not have. An emptied filter is thus stated outright instead of being
    // left out.
    EXPECT_EQ(emptied.size(), 21);
    for (auto it = emptied.begin(); it != emptied.end(); ++it)
        EXPECT_TRUE(it.value().isArray() ? it.value().toArray().isEmpty() : it.value().toString().isEmpty()) << it.key().toStdString();

    // The server's own word, "bad", is not what the user is told; a refused save gives the general
    // message.
    backend.answer("PATCH", kRecord, Answer::detail(400, u"bad"_s));
    runTask(c.saveFilters());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to save. Please try again."_s); }));
}

// Saved untouched, the filters and times go back exactly as stored: keys the
// page does not know, nulls, null list items and the seconds of a time.
TEST_F(OutreachSettingsTest, UntouchedFiltersAndTimesGoBackAsStored)
{
    // The times carry seconds, which the page does not show. "09:30:15" shows as "9:30 AM", and
    // converting that back gives "09:30", so the stored text has to be kept beside the shown one
    // to survive a save.
    OutreachSettingsController &c = loaded(R"({"id": 7, "discovery_enabled": true, "discovery_time": "09:30:15",
        "outreach_enabled": true, "max_emails_per_day": 5, "email_send_window_start": "08:30:45",
        "email_send_window_end": "17:00:30",
        "advanced_search_settings": {"company_name": null, "hq_locations": [null, "Pune"], "custom_flag": true}})");
    backend.answer("PATCH", kRecord, Answer::noContent(204));
    runTask(c.saveFilters());
    EXPECT_EQ(backend.requestsTo("PATCH", kRecord).last().body,
              R"({"advanced_search_settings":{"company_name":null,"hq_locations":[null,"Pune"],"custom_flag":true}})");

    // The switch changes but the time does not, so the body has the new switch value next to the
    // stored time with its 15 seconds.
    c.discoveryEnabled.set(false);
    runTask(c.saveDiscoveryFrequency());
    EXPECT_EQ(backend.requestsTo("PATCH", kRecord).last().body, R"({"discovery_enabled":false,"discovery_time":"09:30:15"})");
    // Five becomes six, and the two window times beside it still go back with their seconds.
    c.increment();
    runTask(c.saveOutreachSchedule());
    EXPECT_EQ(backend.requestsTo("PATCH", kRecord).last().body,
              R"({"outreach_enabled":true,"max_emails_per_day":6,)"
              R"("email_send_window_start":"08:30:45","email_send_window_end":"17:00:30"})")
        << "a key the record lacks (send_linkedin) stays out";
}

TEST_F(OutreachSettingsTest, ScheduleAndDiscoveryBodiesAndTheCounter)
{
    // The record has neither discovery_enabled nor outreach_enabled, so neither key may appear in
    // the bodies checked below.
    OutreachSettingsController &c = loaded(R"({"id": 7, "discovery_time": "09:00:00", "max_emails_per_day": 1,
        "send_linkedin": true})");
    EXPECT_EQ(c.discoveryTime(), u"9:00 AM"_s);
    // One is the lowest count: a decrement there changes nothing. The three steps after it go 1,
    // 2, 3 and back to 2.
    c.decrement();
    EXPECT_EQ(c.maxEmailsPerDay(), 1);
    c.increment();
    c.increment();
    c.decrement();
    EXPECT_EQ(c.maxEmailsPerDay(), 2);

    c.discoveryTime.set(u"1:05 PM"_s);
    // A 201 counts as a success just like the 204 and the 200 used elsewhere. The answer holds
    // only the id, which matters for the second save.
    backend.answer("PATCH", kRecord, Answer::json(QJsonObject{{u"id"_s, 7}}, 201));
    runTask(c.saveDiscoveryFrequency());
    EXPECT_EQ(backend.requestsTo("PATCH", kRecord).last().body, R"({"discovery_time":"13:05"})");
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Discovery settings saved"_s); }));

    // Midnight is the case where the hour has to turn from 12 into 00. The window's end was
    // neither in the record nor set here, so it stays out of the body even though the start goes.
    c.emailWindowStart.set(u"12:00 AM"_s);
    backend.answer("PATCH", kRecord, Answer::json(QJsonObject{{u"id"_s, 7}}));
    runTask(c.saveOutreachSchedule());
    // The first save's answer ({"id": 7}) is a PATCH's echo, not the whole
    // record: the record keeps what it held (send_linkedin) with what was sent.
    EXPECT_EQ(QString::fromUtf8(backend.requestsTo("PATCH", kRecord).last().body),
              QString::fromUtf8(R"({"send_linkedin":true,"max_emails_per_day":2,"email_send_window_start":"00:00"})"));
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Outreach settings saved"_s); }));
}

TEST_F(OutreachSettingsTest, EveryRunNowSendsAndShowsItsOwnOutcome)
{
    // Created before the delayed answers, so that the steps of 100 and 200 below decide when each
    // of them arrives.
    TestClock clock;
    OutreachSettingsController &c = loaded(R"({"id": 7})");
    backend.answer("POST", kRun, Answer::json(QJsonObject{{u"task_id"_s, u"0123456789abcdef"_s}}, 202).withDelay(100ms));
    auto first = c.runNow();
    // The first request must have reached the backend before the answer is replaced, or it would
    // be given the second task id.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kRun) == 1; }));
    EXPECT_TRUE(c.isSaving());
    backend.answer("POST", kRun, Answer::json(QJsonObject{{u"task_id"_s, u"fedcba9876543210"_s}}, 202).withDelay(200ms));
    auto second = c.runNow();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", kRun) == 2; })) << "a second tap sends again";
    clock.step(100);
    runTask(std::move(first));
    // The toast shows the first eight characters of the task id, so "0123456789abcdef" reads
    // "01234567…".
    EXPECT_TRUE(waitUntil([&] {
        return toastTexts().contains(u"Task queued (id: 01234567…) — check companies tab in a minute."_s);
    }));
    // The first run has ended, but the controller may not call itself idle yet. A simple flag
    // cleared by whichever run ends first would fail here.
    EXPECT_TRUE(c.isSaving()) << "busy while the second request is out";
    clock.step(200);
    runTask(std::move(second));
    EXPECT_TRUE(waitUntil([&] {
        return toastTexts().contains(u"Task queued (id: fedcba98…) — check companies tab in a minute."_s);
    }));
    EXPECT_EQ(backend.requestsTo("POST", kRun).last().body, "{}");
    EXPECT_FALSE(c.isSaving());
    // An id shorter than eight characters is shown whole, still followed by the ellipsis.
    EXPECT_EQ(OutreachSettingsController::taskQueuedText(u"abc"_s), u"Task queued (id: abc…) — check companies tab in a minute."_s);

    // This answer is a 200 that names no task. It is told as a failed start, although the request
    // itself went through.
    backend.answer("POST", kRun, Answer::json(QJsonObject{{u"status"_s, u"queued"_s}}));
    runTask(c.runNow());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to start. Please try again."_s); }));
}

// Without a settings record no retry can succeed: each save and run says
// why instead of asking the user to try again.
TEST_F(OutreachSettingsTest, WithoutARecordEverySaveSaysWhy)
{
    backend.answer("GET", kSettings, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    OutreachSettingsController &c = OutreachSettingsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    // An id of 0 stands for "no record".
    EXPECT_EQ(c.settingsId, 0);
    // With no record to fill it, the window's end keeps the controller's own starting value.
    EXPECT_EQ(c.emailWindowEnd(), u"6:00 PM"_s);
    runTask(c.saveFilters());
    runTask(c.saveOutreachSchedule());
    runTask(c.runNow());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"This account has no outreach settings yet, so no run can start."_s); }));
    // Two toasts, one for each of the two saves: the same text told twice is not merged. The run
    // has a wording of its own, checked above.
    EXPECT_EQ(toastTexts().count(u"This account has no outreach settings yet, so there is nothing to save them to."_s), 2);
    EXPECT_FALSE(toastTexts().contains(u"Failed to save. Please try again."_s));
    // The reason is given without asking the server: no PATCH and no POST goes out.
    EXPECT_TRUE(backend.requestsTo("PATCH", kRecord).isEmpty());
    EXPECT_EQ(backend.countOf("POST", kRun), 0);

    // An unreadable record (a switch as text) loads nothing either.
    backend.answer("GET", kSettings, Answer::json(settingsListOf(R"({"id": 7, "outreach_enabled": "yes"})")));
    // Asked through the service directly, so the result itself can be checked. A switch of the
    // wrong kind fails the whole record, unlike the filters, where a value of the wrong kind is
    // put up with.
    EXPECT_FALSE(runTask(OutreachSettingsService().fetchSettings()).ok());
}

TEST_F(OutreachSettingsTest, AFailedLoadIsTheReasonASaveGives)
{
    backend.answer("GET", kSettings, Answer::detail(503, u"Settings are resting"_s));
    OutreachSettingsController &c = OutreachSettingsController::findOrPut();
    ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
    // The failure is kept after the load has ended, so that a later save can repeat the server's
    // reason instead of saying that the account has no settings.
    ASSERT_TRUE(c.settingsFailure().has_value());
    runTask(c.saveOutreachSchedule());
    EXPECT_TRUE(waitUntil([&] {
        return toastTexts().contains(u"The outreach settings could not be loaded: Settings are resting"_s);
    })) << toastTexts().join(u" | "_s).toStdString();
}

TEST_F(OutreachSettingsTest, TheBindingRegistersBothOnceAndKeepsTheRegisteredOnes)
{
    backend.answer("GET", u"/hiring-outreach-settings/integrations_status/"_s,
                   Answer::json(QJsonObject{{u"gmail"_s, QJsonObject{{u"connected"_s, true}}},
                                            {u"linkedin"_s, QJsonObject{{u"connected"_s, true}}}}));
    // The feature is registered first, then the binding puts both controllers into the locator.
    // Their addresses are noted to be compared after the second call.
    registerEmailAgentFeature();
    EmailMainBinding::dependencies();
    platform::Locator &locator = platform::Locator::instance();
    ASSERT_TRUE(locator.isRegistered<EmailMainController>());
    ASSERT_TRUE(locator.isRegistered<OutreachSettingsController>());
    EmailMainController *main = &locator.find<EmailMainController>();
    OutreachSettingsController *settings = &locator.find<OutreachSettingsController>();
    // Both loads must be over before the requests are counted; one still on its way would raise
    // the count later and look like a second load.
    EXPECT_TRUE(waitUntil([&] { return !main->isLoading() && !settings->isLoading(); }));
    EXPECT_TRUE(settings->linkedinConnected());
    const qsizetype asked = backend.requests().size();
    // A repeated call has to leave the registered controllers in place. New ones would drop
    // unsaved edits and leave pointers such as main and settings dangling.
    EmailMainBinding::dependencies();
    EXPECT_EQ(&locator.find<EmailMainController>(), main);
    EXPECT_EQ(&locator.find<OutreachSettingsController>(), settings);
    EXPECT_EQ(backend.requests().size(), asked) << "the registered instances load nothing again";
}
