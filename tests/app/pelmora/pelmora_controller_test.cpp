// The workspace controller: its loads, writes, date ranges, counters and the
// leads and pipeline views' matching and paging.

#include "tests/app/pelmora/pelmora_fixture.h"

#include "app/pelmora/ui/pelmora_pipeline_tab.h"

#include "app/contacts/add_contact_list_controller.h"
#include "platform/json/ordered_json.h"
#include "tests/app/ui_kit/local_zone.h"
#include "tests/support/test_clock.h"

using loopback::Answer;
using namespace Qt::StringLiterals;

namespace {

// Adds nothing to the shared fixture. It gives these tests a suite name of their own, and each
// test starts from the fixture's default answers: empty lists and one configuration.
class PelmoraControllerTest : public PelmoraTest
{
};

// The year is fixed at 2025 and the text ends in Z, so pelmoraUtc(1, 5) gives
// "2025-01-05T10:00:00Z" whatever zone the test runs in.
QString pelmoraUtc(int month, int day, int hour = 10)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, 0), Qt::UTC).toString(Qt::ISODate);
}

// Keeps the list's order, so comparing the result checks the order of the records as well as which
// ones are there.
template <class T>
QList<qint64> pelmoraIds(const QList<T> &records)
{
    QList<qint64> ids;
    for (const T &record : records)
        ids.append(record.id);
    return ids;
}

} // namespace

// Four loads in a row against one controller. Each stage builds on what the stage before left in
// the lists, so the stages cannot be reordered.
TEST_F(PelmoraControllerTest, OneUnreadableListKeepsAllFourAndRefusedEmailsKeepOnlyThemselves)
{
    // One record in every list, so that a list that was kept can be told from one that was
    // replaced by an empty answer.
    answerLists({pelmoraEmail(1, u"a@x.com"_s, u"sent"_s, pelmoraUtc(1, 5))},
                {pelmoraPerson(1, u"Ann"_s, u"a@x.com"_s, pelmoraUtc(1, 5))},
                {pelmoraCompany(1, u"Acme"_s, u""_s, pelmoraUtc(1, 5))}, pelmoraConfig());
    PelmoraV2Controller &controller = started();
    ASSERT_EQ(controller.emails.size(), 1);
    ASSERT_TRUE(controller.config());

    // An unreadable people answer: nothing is replaced and the load fails.
    answerLists({}, {}, {}, {});
    // The id is a text here, not a number, which makes the record unreadable. This must come after
    // answerLists, which has just set a readable, empty people page for the same path.
    backend.answer("GET", kPeoples, Answer::raw(R"({"results":[{"id":"1"}]})", "application/json"));
    EXPECT_THROW(runTask(controller.fetchAll()), std::exception);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_EQ(controller.emails.size(), 1);
    EXPECT_EQ(controller.peoples.size(), 1);
    EXPECT_EQ(controller.companies.size(), 1);
    // The configuration page of this load was readable but empty, so a configuration still held
    // shows that even the readable answers were dropped.
    EXPECT_TRUE(controller.config());
    // ... and the failure stays readable for the pages, not an empty result.
    EXPECT_TRUE(controller.loadError().contains(u"id"_s)) << controller.loadError().toStdString();

    // E-mails the server refused: the other three land, and the e-mails keep
    // what they held with the server's reason beside them (no empty list
    // stands for them).
    answerLists({}, {pelmoraPerson(2, u"Bo"_s, u""_s, pelmoraUtc(1, 6)), pelmoraPerson(3, u"Cy"_s, u""_s, pelmoraUtc(1, 6))},
                {}, pelmoraConfig(8));
    // Replaces the empty e-mail page that answerLists has just set. The 500 stays in force for the
    // next stage too, which sets only the people answer again.
    backend.answer("GET", kEmails, Answer::detail(500, u"down"_s));
    EXPECT_NO_THROW(runTask(controller.fetchAll()));
    EXPECT_TRUE(controller.loadError().isEmpty());
    EXPECT_EQ(controller.emailsError(), u"down"_s);
    // Still the e-mail of the very first load, while the people beside it went from one to two and
    // the only company is gone.
    EXPECT_EQ(controller.emails.size(), 1);
    EXPECT_EQ(controller.peoples.size(), 2);
    EXPECT_TRUE(controller.companies.isEmpty());
    // The id went from 7 to 8, so the configuration is the new one and not the one kept from
    // before.
    EXPECT_EQ(controller.config()->id, 8);

    // Refused e-mails beside an unreadable list: nothing lands, and the
    // e-mails' reason, the first, is the load's.
    backend.answer("GET", kPeoples, Answer::raw(R"({"results":[{"id":"1"}]})", "application/json"));
    EXPECT_THROW(runTask(controller.fetchAll()), std::exception);
    EXPECT_EQ(controller.loadError(), u"down"_s);
    // When the whole load fails, the reason is told once, as the load's error, and the e-mails'
    // own error is cleared.
    EXPECT_TRUE(controller.emailsError().isEmpty());
    EXPECT_EQ(controller.peoples.size(), 2);

    // Once every list is read, all four land and the failure is gone.
    answerLists({}, {pelmoraPerson(2, u"Bo"_s, u""_s, pelmoraUtc(1, 6)), pelmoraPerson(3, u"Cy"_s, u""_s, pelmoraUtc(1, 6))},
                {}, pelmoraConfig(8));
    runTask(controller.fetchAll());
    EXPECT_TRUE(controller.loadError().isEmpty());
    EXPECT_TRUE(controller.emailsError().isEmpty());
    // An empty list that the server really answered does replace the e-mail that was kept through
    // the refusals.
    EXPECT_TRUE(controller.emails.isEmpty());
    EXPECT_EQ(controller.peoples.size(), 2);
    EXPECT_TRUE(controller.companies.isEmpty());
    EXPECT_EQ(controller.config()->id, 8);
}

// Two loads overlap, and the one started first ends last. Its result must be dropped, and it must
// not touch the loading flag either.
TEST_F(PelmoraControllerTest, NewestLoadWinsAndClearsTheFlag)
{
    PelmoraV2Controller &controller = started();
    // The first load's e-mails answer is slow and stale by the time it lands.
    backend.answer("GET", kEmails,
                   Answer::json(pelmoraPage({pelmoraEmail(1, u"old@x.com"_s, u"sent"_s, pelmoraUtc(1, 5))}))
                       .withDelay(std::chrono::milliseconds(300)));
    auto older = controller.fetchAll();
    // The start-up load made the first e-mail request, so the second is the older load's. Without
    // this wait the answer could be swapped before that request arrives, and both loads would then
    // read the new list.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kEmails) >= 2; }));
    backend.answer("GET", kEmails, Answer::json(pelmoraPage({pelmoraEmail(2, u"new@x.com"_s, u"sent"_s, pelmoraUtc(1, 5))})));
    // Runs to its end while the older answer is still held back for its 300 ms.
    runTask(controller.fetchAll());
    // The newest load alone decides the flag: it is down although the older task has not been
    // awaited yet.
    EXPECT_FALSE(controller.isLoading());
    ASSERT_EQ(controller.emails.size(), 1);
    // Awaiting the older task makes sure its late answer has been handled before the list is
    // looked at again. It must also end without throwing.
    runTask(std::move(older));
    ASSERT_EQ(controller.emails.size(), 1);
    EXPECT_EQ(controller.emails.at(0).id, 2);
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(PelmoraControllerTest, SenderAndTemplateListsTakeTheNewestLoad)
{
    // A slow refresh overtaken by a write's reload: the older answer, which
    // lacks what the write changed, lands last and must not put it back.
    PelmoraV2Controller &controller = started();
    // One row per list, so that senders and templates go through the same overlap. The functions
    // hold the controller by reference and read its state when they are called, not when the table
    // is built.
    struct Case
    {
        const char *name;
        QString path;
        std::function<QCoro::Task<void>()> load;
        std::function<QList<qint64>()> ids;
        // A reference to the controller's own flag, so each check reads its current value.
        platform::RxBool &busy;
    };
    const Case cases[] = {
        {"senders", kSenders, [&] { return controller.fetchSenders(); },
         [&] { return pelmoraIds(controller.senders()); }, controller.isSendersLoading},
        {"templates", kTemplates, [&] { return controller.fetchTemplates(); },
         [&] { return pelmoraIds(controller.templates()); }, controller.isTemplatesLoading},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The start-up load has already asked for this list, so the wait below looks for a rise
        // above this count and not for a fixed number.
        const qsizetype before = backend.countOf("GET", c.path);
        // The stale page holds id 1 alone and the newer one holds 1 and 2. A late overwrite would
        // therefore show as a list that has lost id 2.
        backend.answer("GET", c.path,
                       Answer::json(pelmoraPage({QJsonObject{{u"id"_s, 1}}})).withDelay(std::chrono::milliseconds(300)));
        auto older = c.load();
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", c.path) > before; }));
        backend.answer("GET", c.path, Answer::json(pelmoraPage({QJsonObject{{u"id"_s, 1}}, QJsonObject{{u"id"_s, 2}}})));
        runTask(c.load());
        EXPECT_FALSE(c.busy());
        runTask(std::move(older));
        EXPECT_EQ(c.ids(), (QList<qint64>{1, 2}));
        EXPECT_FALSE(c.busy());
    }
}

// A single controller goes through all the writes, and the request counts run on from one block to
// the next. Adding or moving a block changes the numbers expected further down.
TEST_F(PelmoraControllerTest, WritesSendTheirBodiesAndReloadWhatTheyChanged)
{
    PelmoraV2Controller &controller = started();
    // Drops the start-up requests, so that the counts below start at zero.
    backend.clearRequests();

    // A drafting run asked twice while the first is on its way sends once.
    backend.answer("POST", u"/outreach/emails/draft/"_s,
                   Answer::json(QJsonObject{{u"detail"_s, u"started"_s}}, 202));
    // The task runs up to its first wait as soon as it is called, so the drafting flag is already
    // up before anything is awaited.
    auto first = controller.runDraft();
    EXPECT_TRUE(controller.isDrafting());
    // The second call ends at once with a failed result. The single POST counted below shows that
    // it never reached the server.
    EXPECT_FALSE(runTask(controller.runDraft()).ok());
    EXPECT_EQ(runTask(std::move(first)).value().value(u"detail"_s).toString(), u"started"_s);
    EXPECT_FALSE(controller.isDrafting());
    EXPECT_EQ(backend.countOf("POST", u"/outreach/emails/draft/"_s), 1);
    EXPECT_EQ(backend.lastRequest().body, "{}");

    // Import: a refusal gives its reason and reloads nothing; 201 starts a reload.
    backend.answer("POST", u"/outreach/emails/import-contacts/"_s, Answer::detail(400, u"bad"_s));
    const QJsonArray contacts{QJsonObject{{u"name"_s, u"Ann"_s}}};
    EXPECT_EQ(runTask(controller.importContacts(contacts)).failure(), u"bad"_s);
    // Zero because the start-up requests were cleared and a refused import leaves the lists alone.
    EXPECT_EQ(backend.countOf("GET", kEmails), 0);
    backend.answer("POST", u"/outreach/emails/import-contacts/"_s,
                   Answer::json(QJsonObject{{u"people"_s, 1}, {u"errors"_s, QJsonArray{}}}, 201));
    const auto answer = runTask(controller.importContacts(contacts));
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(backend.lastRequest().jsonObject().value(u"contacts"_s).toArray(), contacts);
    // The import answers before its reload has ended, so the reload has to be waited for. Letting
    // it finish here also keeps its requests out of the later counts.
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", kEmails) == 1 && !controller.isLoading(); }));

    // Configuration: 200 reloads before it answers; 400 reloads nothing.
    backend.answer("PATCH", u"/outreach/config/7/"_s, Answer::json(QJsonObject{}));
    EXPECT_TRUE(runTask(controller.setConfigActive(7, false)));
    // One read comes from the reload after the import and one from this write. No wait is needed,
    // since the write ends only after its reload.
    EXPECT_EQ(backend.countOf("GET", kConfig), 2);
    backend.answer("PATCH", u"/outreach/config/7/"_s, Answer::detail(400, u"no"_s));
    EXPECT_FALSE(runTask(controller.setConfigActive(7, true)));
    EXPECT_EQ(backend.countOf("GET", kConfig), 2);
    // The write went through but the reload failed: the write's result still.
    backend.answer("PATCH", u"/outreach/config/7/"_s, Answer::json(QJsonObject{}));
    // A plain text body cannot be read as a page, so the reload after this PATCH fails while the
    // PATCH itself succeeds.
    backend.answer("GET", kConfig, Answer::raw("oops", "text/plain"));
    EXPECT_TRUE(runTask(controller.setConfigActive(7, true)));

    // Warm-up: each recipient once, line feeds as <br>, keys in order.
    backend.answer("POST", u"/outreach/warmup/"_s, Answer::json(QJsonObject{{u"sent"_s, 2}}));
    EXPECT_TRUE(runTask(controller.sendWarmup(3, {u"A@x.com"_s, u"b@x.com"_s, u"a@X.com"_s}, u" Hi "_s, u"one\ntwo"_s)).ok());
    // Compared as raw text, because comparing parsed objects would not notice a change in the
    // order of the keys.
    EXPECT_EQ(backend.lastRequest().body,
              R"({"sender_id":3,"recipients":["A@x.com","b@x.com"],"subject":" Hi ","body":"one<br>two"})");

    // Templates: keys in order, then the list is reloaded.
    backend.answer("POST", kTemplates, Answer::json(QJsonObject{{u"id"_s, 1}}, 201));
    const qsizetype templateLoads = backend.countOf("GET", kTemplates);
    // The arguments run body, name, subject, while the JSON below runs name, subject, body. All
    // three are strings, so a mix-up would compile.
    EXPECT_TRUE(runTask(controller.createTemplate(u"<p>b</p>"_s, u"N"_s, u"S"_s, platform::OrderedJsonObject{{u"k", u"p"}})));
    // The last POST to this path is taken by name, since the last request of all is the reload's
    // GET. The variables are nested under "ai_blocks", and the default flag and the type are
    // filled in by the controller.
    EXPECT_EQ(backend.requestsTo("POST", kTemplates).last().body,
              R"({"template_name":"N","template_subject":"S","template_body":"<p>b</p>","is_default":false,)"
              R"("template_variables":{"ai_blocks":{"k":"p"}},"template_type":"OUTREACH"})");
    EXPECT_EQ(backend.countOf("GET", kTemplates), templateLoads + 1);

    // Senders: pause sends only the flag and reloads the senders.
    backend.answer("PATCH", u"/outreach/senders/4/"_s, Answer::json(QJsonObject{}));
    const qsizetype senderLoads = backend.countOf("GET", kSenders);
    EXPECT_TRUE(runTask(controller.toggleSenderActive(4, false)));
    // The whole object is compared, so any field sent beside the flag fails the test.
    EXPECT_EQ(backend.requestsTo("PATCH", u"/outreach/senders/4/"_s).last().jsonObject(),
              (QJsonObject{{u"is_active"_s, false}}));
    EXPECT_EQ(backend.countOf("GET", kSenders), senderLoads + 1);
    backend.answer("DELETE", u"/outreach/senders/4/"_s, Answer::detail(404, u"gone"_s));
    EXPECT_FALSE(runTask(controller.deleteSender(4)));
    // A refused delete leaves the count where the pause put it: the senders are read again only
    // after a write that succeeded.
    EXPECT_EQ(backend.countOf("GET", kSenders), senderLoads + 1);
}

// The hook is shared state outside the controller. It is empty before a controller is registered,
// filled while one is, and empty again once it is removed.
TEST_F(PelmoraControllerTest, RegisteredControllerFillsTheOutreachImport)
{
    // Checked before started(), which registers the controller; this also fails if an earlier test
    // left the hook filled.
    EXPECT_FALSE(OutreachImportHook::current().importContacts);
    started();
    ASSERT_TRUE(OutreachImportHook::current().importContacts);
    backend.answer("POST", u"/outreach/emails/import-contacts/"_s, Answer::json(QJsonObject{{u"people"_s, 1}}, 201));
    const auto answer = runTask(OutreachImportHook::current().importContacts(QJsonArray{QJsonObject{}}));
    EXPECT_TRUE(OutreachImportHook::succeeded(answer));
    // Removing the controller must empty the hook, or later callers would reach a controller that
    // is gone.
    platform::Locator::instance().remove<PelmoraV2Controller>();
    EXPECT_FALSE(OutreachImportHook::current().importContacts);
}

// Ranges start at a local midnight and end at 23:59:59.000, inclusive: the
// last fraction of a second of a day lies in no day's range.
TEST_F(PelmoraControllerTest, DateRangesFollowLocalCalendarDays)
{
    // Put in place before the controller is made. The QDateTime values below name no zone and so
    // are read as local time in Berlin.
    LocalZone zone("Europe/Berlin");
    TestClock clock;
    // 30 March 2025 is 23 hours long in Berlin.
    clock.setCurrentDateTime(QDateTime(QDate(2025, 3, 31), QTime(12, 0)));
    const auto local = [](int month, int day, QTime time) { return QDateTime(QDate(2025, month, day), time); };
    answerLists({}, {}, {}, pelmoraConfig());
    PelmoraV2Controller &controller = started();

    struct Case {
        const char *what;
        PelmoraDateFilter filter;
        QDateTime at;
        bool inside;
    };
    // The edges follow from 31 March: 7 days back is 24 March at midnight and 30 days back is 1
    // March at midnight. "Today" ends with the day, while the 7 day preset also takes in a time on
    // 1 April.
    const Case cases[] = {
        {"yesterday's first second", PelmoraDateFilter::yesterday, local(3, 30, QTime(0, 0)), true},
        {"the day before's last hour", PelmoraDateFilter::yesterday, local(3, 29, QTime(23, 30)), false},
        {"yesterday at 23:59:59.000", PelmoraDateFilter::yesterday, local(3, 30, QTime(23, 59, 59)), true},
        {"yesterday after 23:59:59.000", PelmoraDateFilter::yesterday, local(3, 30, QTime(23, 59, 59, 600)), false},
        {"nor is that today", PelmoraDateFilter::today, local(3, 30, QTime(23, 59, 59, 600)), false},
        {"today's midnight is not yesterday", PelmoraDateFilter::yesterday, local(3, 31, QTime(0, 0)), false},
        {"today at 23:59:59.000", PelmoraDateFilter::today, local(3, 31, QTime(23, 59, 59)), true},
        {"today after 23:59:59.000", PelmoraDateFilter::today, local(3, 31, QTime(23, 59, 59, 600)), false},
        {"tomorrow is not today", PelmoraDateFilter::today, local(4, 1, QTime(0, 0)), false},
        {"tomorrow is within 7 days", PelmoraDateFilter::days7, local(4, 1, QTime(9, 0)), true},
        {"7 days back from midnight", PelmoraDateFilter::days7, local(3, 24, QTime(0, 0)), true},
        {"8 days back", PelmoraDateFilter::days7, local(3, 23, QTime(23, 59)), false},
        {"30 days back", PelmoraDateFilter::days30, local(3, 1, QTime(0, 0)), true},
        {"all time", PelmoraDateFilter::allTime, local(1, 1, QTime(0, 0)).addYears(-5), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // inRange judges by the filter in force, so the filter is set anew for every row.
        controller.applyFilter(c.filter);
        EXPECT_EQ(controller.inRange(c.at), c.inside);
    }

    // A custom range of one day holds that whole day, whatever the preset after.
    controller.applyCustom(local(1, 5, QTime(0, 0)), local(1, 5, QTime(0, 0)));
    // Both ends were given as midnight of 5 January. The end is stretched to 23:59:59.000 of its
    // day; otherwise the range would hold a single instant.
    EXPECT_TRUE(controller.inRange(local(1, 5, QTime(0, 0))));
    EXPECT_TRUE(controller.inRange(local(1, 5, QTime(23, 59, 59))));
    EXPECT_FALSE(controller.inRange(local(1, 5, QTime(23, 59, 59, 999))));
    EXPECT_FALSE(controller.inRange(local(1, 6, QTime(0, 0))));
    EXPECT_FALSE(controller.inRange(local(1, 4, QTime(23, 59, 59))));
    EXPECT_EQ(controller.filterLabel(), u"5 Jan \u2013 5 Jan"_s);
    controller.applyFilter(PelmoraDateFilter::today);
    EXPECT_EQ(controller.filterLabel(), u"Today"_s);
    // Choosing a preset changes the label but keeps the custom dates, which is why the custom
    // filter can be chosen again below without giving them a second time.
    EXPECT_TRUE(controller.customFrom());
    controller.applyFilter(PelmoraDateFilter::custom);
    EXPECT_EQ(controller.filterLabel(), u"5 Jan \u2013 5 Jan"_s);
}

// The records are laid out so that each counter gives a number that a likely mix-up would change,
// such as counting only people with an address or only opened e-mails that were sent.
TEST_F(PelmoraControllerTest, CountersStayWithinTheirRange)
{
    QJsonArray emails;
    QJsonArray people;
    // Ten people (two without e-mail), eight e-mails: six scheduled, five
    // sent, two of those opened, and one opened e-mail that was not sent.
    // Every person counts as enriched, and every opened e-mail as opened.
    for (int i = 0; i < 10; ++i)
        people.append(pelmoraPerson(i + 1, u"P%1"_s.arg(i), i < 8 ? u"p%1@x.com"_s.arg(i) : QString(), pelmoraUtc(1, 5)));
    for (int i = 0; i < 8; ++i) {
        // E-mails 0 to 4 are sent and 5 to 7 pending. Index 5 is pending and yet has a scheduled
        // time, so the scheduled count is 6, not 5.
        QJsonObject email = pelmoraEmail(i + 1, u"p%1@x.com"_s.arg(i), i < 5 ? u"sent"_s : u"pending"_s, pelmoraUtc(1, 5));
        if (i < 6)
            email.insert(u"scheduled_eta"_s, pelmoraUtc(1, 6));
        // Opened are 0, 1 and 7, and 7 is pending.
        email.insert(u"opened"_s, i < 2 || i == 7);
        emails.append(email);
    }
    // A ninth e-mail whose status has a capital S. It counts as drafted, which takes every e-mail,
    // but not as sent, because the status is compared exactly.
    emails.append(pelmoraEmail(20, u"q@x.com"_s, u"Sent"_s, pelmoraUtc(1, 5)));
    answerLists(emails, people, {pelmoraCompany(1, u"Acme"_s, u""_s, pelmoraUtc(1, 5))}, pelmoraConfig());
    PelmoraV2Controller &controller = started();
    EXPECT_EQ(controller.contactsEnriched(), 10);
    EXPECT_EQ(controller.funnelDrafted(), 9);
    EXPECT_EQ(controller.funnelScheduled(), 6);
    EXPECT_EQ(controller.emailsSent(), 5);
    EXPECT_EQ(controller.emailsOpened(), 3);
    // 3 opened over 5 sent is 60%. The upper number includes the pending e-mail that was opened,
    // so it is not a share of the sent ones alone.
    EXPECT_EQ(controller.openRatePct(), u"60%"_s);
    EXPECT_EQ(controller.openRateDetail(), u"3 of 5 sent"_s);
    EXPECT_EQ(controller.companiesDiscovered(), 1);

    // Nothing in range: zeros and "0%".
    controller.applyCustom(QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 2), QTime(0, 0)));
    EXPECT_EQ(controller.emailsSent(), 0);
    // With nothing sent the divisor is zero, and the rate must still read as a plain "0%".
    EXPECT_EQ(controller.openRatePct(), u"0%"_s);
    EXPECT_EQ(controller.openRateDetail(), u"0 of 0 sent"_s);
}

// Eight people, one for each way a column is chosen, then three companies. The list of expected
// columns follows the order of the people, so a person added in the middle needs a column at the
// same place.
TEST_F(PelmoraControllerTest, PipelineColumnsOfPeopleAndCompanies)
{
    QJsonArray people{
        pelmoraPerson(1, u"No Mail"_s, QString(), pelmoraUtc(1, 5)),
        pelmoraPerson(2, u"Not Found"_s, u"nf@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(3, u"Unmatched"_s, u"um@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(4, u"Pending"_s, u"PE@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(5, u"Failed"_s, u"fa@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(6, u"Sent"_s, u"se@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(7, u"Odd"_s, u"od@x.com"_s, pelmoraUtc(1, 5)),
        pelmoraPerson(8, u"By Name"_s, u"bn@x.com"_s, pelmoraUtc(1, 5)),
    };
    // toObject gives a copy, so the changed person has to be written back into the array.
    QJsonObject notFound = people[1].toObject();
    notFound.insert(u"email_status"_s, u"NOT_FOUND"_s);
    people[1] = notFound;
    // This e-mail has no address and can be matched to person 8 only by name.
    QJsonObject named = pelmoraEmail(5, QString(), u"scheduled"_s, pelmoraUtc(1, 5));
    named.insert(u"person_name"_s, u"By Name"_s);
    // Names the person without an address in a sent e-mail. That person must still land in
    // "email_not_found": the missing address decides before any e-mail is looked for.
    QJsonObject nameOfNoMail = pelmoraEmail(6, QString(), u"sent"_s, pelmoraUtc(1, 5));
    nameOfNoMail.insert(u"person_name"_s, u"No Mail"_s);
    const QJsonArray emails{pelmoraEmail(1, u"pe@X.com"_s, u"pending"_s, pelmoraUtc(1, 5)),
                            pelmoraEmail(2, u"fa@x.com"_s, u"failed"_s, pelmoraUtc(1, 5)),
                            pelmoraEmail(3, u"se@x.com"_s, u"sent"_s, pelmoraUtc(1, 5)),
                            pelmoraEmail(4, u"od@x.com"_s, u"Sent"_s, pelmoraUtc(1, 5)), named, nameOfNoMail};
    // Company statuses are trimmed and lowered, so " Failed " becomes "failed" and "Paused"
    // becomes "paused". An empty one counts as "discovered".
    const QJsonArray companies{pelmoraCompany(1, u"A"_s, u" Failed "_s, pelmoraUtc(1, 5)),
                               pelmoraCompany(2, u"B"_s, QString(), pelmoraUtc(1, 5)),
                               pelmoraCompany(3, u"C"_s, u"Paused"_s, pelmoraUtc(1, 5))};
    answerLists(emails, people, companies, pelmoraConfig());
    PelmoraV2Controller &controller = started();

    // Person 3 has an address but no e-mail and is "enriched". A "pending" e-mail puts person 4
    // under "drafted". Person 7's e-mail says "Sent" with a capital, which is no known status
    // here, so the column falls back to "discovered".
    const QStringList expected{u"email_not_found"_s, u"email_not_found"_s, u"enriched"_s, u"drafted"_s,
                               u"failed"_s,          u"sent"_s,            u"discovered"_s, u"scheduled"_s};
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(controller.contactBucket(controller.peoples.at(i)), expected[i]) << i;
    EXPECT_EQ(controller.companyBucket(controller.companies.at(0)), u"failed"_s);
    EXPECT_EQ(controller.companyBucket(controller.companies.at(1)), u"discovered"_s);
    EXPECT_EQ(controller.companyBucket(controller.companies.at(2)), u"paused"_s);

    // A person found by address in another case, an e-mail by exact name only.
    EXPECT_EQ(controller.personForEmail(controller.emails.at(0))->id, 4);
    // A copy of the e-mail matched by name, so changing the name leaves the controller's own list
    // alone.
    PelmoraV2Email lower = controller.emails.at(4);
    lower.personName = u"by name"_s;
    EXPECT_EQ(controller.personForEmail(lower), nullptr);

    // A failed row has a chip of its own for contacts and companies alike.
    for (const QString &type : {u"contact"_s, u"company"_s, u"email"_s})
        EXPECT_TRUE(PelmoraV2PipelineTab::statusesFor(type).contains(u"failed"_s)) << type.toStdString();
    controller.changePipelineType(u"contact"_s);
    controller.setPipelineStatus(u"failed"_s);
    // Stops the test if the count is wrong, since the next line reads the first contact and would
    // run past the end of an empty list.
    ASSERT_EQ(controller.totalPipelineCount(), 1);
    EXPECT_EQ(controller.pipelineContacts().at(0).name, u"Failed"_s);
    // The contact search skips the role, the leads search does not.
    controller.setPipelineStatus(u"all"_s);
    // Every person built by the fixture has the role "CTO". With the status back at "all", the
    // search text alone is what empties the list.
    controller.onPipelineSearchChanged(u"  CTO "_s);
    EXPECT_EQ(controller.totalPipelineCount(), 0);
    controller.onLeadsSearchChanged(u"cto"_s);
    // The same role in lower case finds all eight, so the leads search reads the role and ignores
    // case.
    EXPECT_EQ(controller.totalLeadsCount(), 8);
    controller.changePipelineType(u"company"_s);
    EXPECT_EQ(controller.pipelineStatus(), u"all"_s);
}

// With 45 people the pages show 20, then 40, then 45 rows, so the last page is a partial one.
TEST_F(PelmoraControllerTest, ListsPageTwentyAtATime)
{
    QJsonArray people;
    for (int i = 0; i < 45; ++i)
        people.append(pelmoraPerson(i + 1, u"P%1"_s.arg(i), u"p%1@x.com"_s.arg(i), pelmoraUtc(1, 5)));
    answerLists({}, people, {}, pelmoraConfig());
    PelmoraV2Controller &controller = started();
    EXPECT_EQ(controller.searchedPeoples().size(), 20);
    controller.onLeadsLoadMore();
    EXPECT_EQ(controller.searchedPeoples().size(), 40);
    controller.onLeadsLoadMore();
    EXPECT_EQ(controller.searchedPeoples().size(), 45);
    EXPECT_FALSE(controller.leadsHasMore());
    EXPECT_EQ(controller.totalLeadsCount(), 45);
    controller.onLeadsLoadMore();
    // With nothing left to show, asking for more leaves the page at 3 and does not count on past
    // the end.
    EXPECT_EQ(controller.leadsPage(), 3);
    EXPECT_FALSE(controller.leadsHasMore());
    // The text "p" matches all 45 names, so rows remain after the first 20 and there is more to
    // load again.
    controller.onLeadsSearchChanged(u"p"_s);
    EXPECT_EQ(controller.leadsPage(), 1);
    EXPECT_TRUE(controller.leadsHasMore()) << "a new search pages from the start";

    // The status filter compares exactly.
    controller.setLeadsStatus(u"Discovered"_s);
    EXPECT_EQ(controller.totalLeadsCount(), 0);
}
