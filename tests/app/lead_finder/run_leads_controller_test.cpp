// RunLeadsController against the loopback backend: loading a run's people,
// the enrichment button's rule and request, and the PDF handed to the share
// sheet only when the backend sent one.

#include "tests/support/shown_icons.h"
#include "tests/app/lead_finder/lead_finder_fixture.h"
#include "tests/support/keeps_place.h"
#include "tests/support/screen_shots.h"

#include "app/lead_finder/mobile/run_leads_screen.h"
#include "app/lists/table/showing_list_count.h"
#include "app/lead_finder/run_leads_controller.h"

#include "platform/plugins/share_plugin.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using loopback::Answer;

// The system's share sheet, recording what it was handed.
class FakeRunShare final : public platform::SharePlugin
{
public:
    // One entry for each shareFiles() call, holding that call's files, so sharing twice can be
    // told from sharing two files once.
    QList<QList<platform::SharedFile>> shared;
    QCoro::Task<platform::ShareStatus> shareFiles(QList<platform::SharedFile> files, QString, QString) override
    {
        shared.append(files);
        co_return platform::ShareStatus::Success;
    }
    // Reports success without recording anything, so the list above speaks of file shares only.
    QCoro::Task<platform::ShareStatus> shareText(QString, QString) override { co_return platform::ShareStatus::Success; }
};

namespace {

// The id 7 has to match the paths the tests script answers for. The trigger is left to the caller
// because the enrich rule depends on it.
FindLeadsRunModel runLeadsRun(const QString &trigger)
{
    FindLeadsRunModel run;
    run.id = 7;
    run.trigger = trigger;
    return run;
}

const QString kRunLeads = u"/find-leads/runs/7/leads/"_s;

} // namespace

// Every test starts with three people scripted for run 7, one of them without an e-mail. A test
// that needs others scripts the same path again, which replaces this answer.
class RunLeadsTest : public LeadFinderTest
{
protected:
    void SetUp() override
    {
        LeadFinderTest::SetUp();
        // The fake takes the place of the system's share sheet, so a download ends in its list and
        // opens nothing on the machine.
        registry.registerPlugin<platform::SharePlugin>(share);
        // Leads 1 and 3 carry an e-mail, 2 does not.
        backend.answer("GET", kRunLeads,
                       Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s), findLeadsLead(2, u"Acme"_s), findLeadsLead(3, u"Globex"_s)}));
    }

    // Shared between the registry and the fixture, so a test can still read what was recorded.
    std::shared_ptr<FakeRunShare> share = std::make_shared<FakeRunShare>();
};

TEST_F(RunLeadsTest, LoadsThePeopleAndKeepsThemWhenAReloadFails)
{
    RunLeadsController controller(runLeadsRun(u"manual"_s));
    // The run has only an id and a trigger here, and the title is made from the id.
    EXPECT_EQ(controller.title(), u"Run #7"_s);
    runTask(controller.fetch());
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.hasError());
    ASSERT_EQ(controller.leads().size(), 3);
    backend.answer("GET", kRunLeads, Answer::detail(500, u"down"_s));
    runTask(controller.fetch());
    EXPECT_TRUE(controller.hasError());
    // A failed reload sets the error but leaves the list alone, so both can hold at once:
    // hasError() is true and the three people are still there.
    EXPECT_EQ(controller.leads().size(), 3);
}

TEST_F(RunLeadsTest, EnrichShowsForScheduledRunsWithPeopleLackingAnEmail)
{
    // Both runs load the same three people, so the trigger is the only thing that can make
    // canEnrich() differ.
    RunLeadsController scheduled(runLeadsRun(u"scheduled"_s));
    RunLeadsController manual(runLeadsRun(u"manual"_s));
    runTask(scheduled.fetch());
    runTask(manual.fetch());
    EXPECT_EQ(scheduled.leadsWithoutEmail(), 1);
    EXPECT_TRUE(scheduled.canEnrich());
    EXPECT_FALSE(manual.canEnrich());
    // Lead 1 has an e-mail, so the number of people lacking one drops from 1 to 0 and the rule
    // turns false although the run is still a scheduled one.
    backend.answer("GET", kRunLeads, Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}));
    runTask(scheduled.fetch());
    EXPECT_FALSE(scheduled.canEnrich());
}

TEST_F(RunLeadsTest, EnrichStartsOnceAndReloadsThePeople)
{
    backend.answer("POST", u"/find-leads/runs/7/enrich/"_s,
                   findLeadsDelayed(Answer::json(QJsonObject{{u"detail"_s, u"started"_s}}, 202), 500));
    RunLeadsController controller(runLeadsRun(u"scheduled"_s));
    // A QCoro task starts running when it is called, so the second call is made while the first is
    // already under way. Its POST is held back for 500 ms, which keeps enrich() busy meanwhile.
    auto first = controller.enrich();
    auto second = controller.enrich();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/find-leads/runs/7/enrich/"_s) == 1; }));
    clock.step(500);
    ASSERT_TRUE(waitUntil([&] { return !controller.isEnriching(); }));
    EXPECT_EQ(backend.countOf("POST", u"/find-leads/runs/7/enrich/"_s), 1);
    // Nothing here called fetch(), so this one GET is the reload that enrich() makes after
    // success, and the three people come from it.
    EXPECT_EQ(backend.countOf("GET", kRunLeads), 1);
    EXPECT_EQ(controller.leads().size(), 3);
    const QJsonObject body = bodyOf(backend.requestsTo("POST", u"/find-leads/runs/7/enrich/"_s).first());
    // A default QJsonValue is null: the limit has to be sent as an explicit null, since a body
    // without the key would not compare equal.
    EXPECT_EQ(body, (QJsonObject{{u"password"_s, u""_s}, {u"require_password"_s, true}, {u"enrich_type"_s, u"email"_s},
                                 {u"limit"_s, QJsonValue()}}));
    EXPECT_TRUE(toastTexts().contains(u"Enrichment started"_s));

    backend.answer("POST", u"/find-leads/runs/7/enrich/"_s, Answer::detail(402, u"No credits"_s));
    runTask(controller.enrich());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to start enrichment"_s); }));
    // Still the single GET from before: a refused enrichment loads nothing again.
    EXPECT_EQ(backend.countOf("GET", kRunLeads), 1);
}

// The reload after an enrichment asks while the first load is still out:
// the first load's answer, landing last, is void and ends nothing.
TEST_F(RunLeadsTest, TheReloadAfterEnrichmentWinsOverTheFirstLoad)
{
    // The first answer holds one person and comes after 1000 ms, the second holds three and comes
    // at once. The sizes tell later which answer was kept.
    backend.answerSequence("GET", kRunLeads,
                           {findLeadsDelayed(Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}), 1000),
                            Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s), findLeadsLead(2, u"Acme"_s),
                                                    findLeadsLead(3, u"Globex"_s)})});
    backend.answer("POST", u"/find-leads/runs/7/enrich/"_s, Answer::json(QJsonObject{}, 202));
    RunLeadsController controller(runLeadsRun(u"scheduled"_s));
    auto first = controller.fetch();
    // The slow load has to reach the backend first, or the reload could take the first answer of
    // the sequence and the test would turn round.
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", kRunLeads) == 1; }));
    auto enriching = controller.enrich();
    ASSERT_TRUE(waitUntil([&] { return !controller.isEnriching(); }));
    // The first load is still out at this point, yet the flag is down: it follows the newest load,
    // not the number of open requests.
    EXPECT_FALSE(controller.isLoading());
    ASSERT_EQ(controller.leads().size(), 3);
    clock.step(1000);
    // The outdated load has to finish as a task even though its answer is dropped. After that the
    // list must still hold three people, not one.
    ASSERT_TRUE(waitUntil([&] { return first.isReady(); }));
    EXPECT_EQ(controller.leads().size(), 3);
    EXPECT_FALSE(controller.isLoading());
    EXPECT_FALSE(controller.hasError());
}

TEST_F(RunLeadsTest, ThePdfIsWrittenAndSharedOnlyWhenTheBackendSentIt)
{
    const QByteArray pdf = "%PDF-1.4\nsample\n%%EOF\n";
    backend.answer("GET", u"/find-leads/runs/7/download/"_s, Answer::raw(pdf, "application/pdf"));
    RunLeadsController controller(runLeadsRun(u"manual"_s));
    runTask(controller.downloadPdf());
    ASSERT_EQ(share->shared.size(), 1);
    ASSERT_EQ(share->shared.first().size(), 1);
    const platform::SharedFile file = share->shared.first().first();
    EXPECT_EQ(file.mimeType, u"application/pdf"_s);
    EXPECT_TRUE(file.path.endsWith(u"/run_7_leads.pdf"_s));
    // Read back from the path that was handed over, so the test shows that the bytes on disk are
    // the bytes the backend sent.
    QFile written(file.path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), pdf);
    EXPECT_FALSE(controller.isDownloading());

    backend.answer("GET", u"/find-leads/runs/7/download/"_s, Answer::detail(404, u"Run not found"_s));
    // A new controller, so that pdfPath() can only speak of this failed download and not of the
    // one before.
    RunLeadsController missing(runLeadsRun(u"manual"_s));
    runTask(missing.downloadPdf());
    // Still the one share from the first download: a 404 must not hand over a file made from the
    // error's text.
    EXPECT_EQ(share->shared.size(), 1);
    EXPECT_TRUE(missing.pdfPath().isEmpty());
    EXPECT_TRUE(waitUntil([&] { return toastTexts().contains(u"Failed to download PDF"_s); }));
    EXPECT_FALSE(missing.isDownloading());
}

// ---- The page ---------------------------------------------------------------

TEST_F(RunLeadsTest, ThePageShowsTheRunTheEnrichRuleAndTheRetryPanel)
{
    FindLeadsRunModel run = runLeadsRun(u"scheduled"_s);
    run.userIcpName = u"Mid-market SaaS"_s;
    run.searchQuery = u"SaaS founders in Berlin"_s;
    run.companiesFound = 2;
    run.peopleFound = 3;
    RunLeadsController controller(run);
    window->resize(420, 860);
    auto *page = new RunLeadsScreen(controller);
    window->layout()->addWidget(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    runTask(controller.fetch());
    TestClock::flush();
    const QStringList texts = page->shownTexts();
    EXPECT_TRUE(texts.contains(u"Mid-market SaaS"_s));
    EXPECT_TRUE(texts.contains(u"Showing 3 leads"_s));
    // The lists' own count line, its number in bold.
    EXPECT_NE(page->findChild<ShowingListCount *>(u"runLeadsCount"_s), nullptr);
    ASSERT_NE(page->actionButton(u"Enrich"_s), nullptr);
    // The number counts the people without an e-mail, here lead 2 alone. The button is looked up
    // by its action's name, so the changing number does not matter to the lookup.
    EXPECT_EQ(page->actionButton(u"Enrich"_s)->text(), u"Enrich (1)"_s);
    ASSERT_NE(page->actionButton(u"Download"_s), nullptr);
    for (const auto &[action, icon] : {std::pair{u"Download"_s, u"file_upload_line"_s}, {u"Enrich"_s, u"mail-line"_s},
                                       {u"Outreach"_s, u"send_icon"_s}})
        EXPECT_TRUE(test_support::findIcon(page->actionButton(action), icon)) << action.toStdString();
    saveShot(*window, u"f26"_s, u"run_leads"_s);

    // A pull loads the people again.
    backend.answer("GET", kRunLeads, Answer::json(QJsonArray{findLeadsLead(1, u"Acme"_s)}));
    ASSERT_NE(page->refreshList(), nullptr);
    // Goes 10 past the threshold, so that letting go counts as a pull and starts the reload.
    page->refreshList()->pullDown(AppSmartRefresh::kThreshold + 10);
    page->refreshList()->releasePull();
    // The flag alone could be down before the reload has even begun. The size going from 3 to 1
    // proves that the new answer is in.
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading() && controller.leads().size() == 1; }));
    TestClock::flush();
    EXPECT_TRUE(page->shownTexts().contains(u"Showing 1 leads"_s));
    window->resize(400, 760);
    settleAnimations();
    saveShot(*window, u"f26"_s, u"run_leads_400x760"_s);

    // The controller keeps the person it had when a reload fails, but the page still has to show
    // the failure and the way to retry.
    backend.answer("GET", kRunLeads, Answer::detail(500, u"down"_s));
    runTask(controller.fetch());
    TestClock::flush();
    EXPECT_TRUE(page->shownTexts().contains(u"Failed to load leads"_s));
    EXPECT_TRUE(page->shownTexts().contains(u"Retry"_s));
}

// The run's people keep the reader's place while an enrichment reloads them
// with an address found for one more.
TEST_F(RunLeadsTest, ThePeopleKeepTheReadersPlaceAcrossTheEnrichmentsReload)
{
    QJsonArray people;
    for (qint64 id = 1; id <= 12; ++id)
        people.append(findLeadsLead(id, u"Company %1"_s.arg(id)));
    backend.answer("GET", kRunLeads, Answer::json(people));
    RunLeadsController controller(runLeadsRun(u"scheduled"_s));
    window->resize(420, 700);
    auto *page = new RunLeadsScreen(controller);
    window->layout()->addWidget(page);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    runTask(controller.fetch());
    TestClock::flush();
    ASSERT_NE(page->refreshList(), nullptr);
    // Index 1 is the person with id 2, who has no e-mail yet. at() gives a copy, so the changed
    // object has to be written back into the array.
    QJsonObject found = people.at(1).toObject();
    found[u"email"_s] = u"p2@example.com"_s;
    people[1] = found;
    backend.answer("GET", kRunLeads, findLeadsDelayed(Answer::json(people), 100));
    backend.answer("POST", u"/find-leads/runs/7/enrich/"_s, Answer::json(QJsonObject{{u"detail"_s, u"started"_s}}, 202));
    // The first GET was the fetch above, so a count of 2 means the reload has reached the backend.
    // Only then is the clock moved by its 100 ms, and enrich() ends after the new list is in.
    EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                page->actionButton(u"Enrich"_s)->click();
                                waitUntil([&] { return backend.countOf("GET", kRunLeads) == 2; });
                                clock.step(100);
                                waitUntil([&] { return !controller.isEnriching(); });
                            }}));
}
