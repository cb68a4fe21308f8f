// A failed or unreadable load on the agent's tabs: each says so in its own
// place with a Retry instead of showing zeros, an empty list or another
// range's figures, and Retry loads again.

#include "tests/app/email_agent/email_agent_fixture.h"

#include "app/email_agent/mobile/email_leads_tab.h"
#include "app/email_agent/mobile/email_main_screen.h"
#include "app/email_agent/mobile/email_template_screens.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/showing_list_count.h"
#include "tests/support/screen_shots.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// A page of `count` templates, the one with id `named` called `name`.
QJsonObject templatesPage(int count, int named, const QString &name)
{
    // Ids run from 1 to `count`, and everything but the one name is the same at each call. Two
    // pages built with different names therefore differ in a single template, which is what the
    // reload tests need.
    QJsonArray results;
    for (int i = 1; i <= count; ++i)
        results.append(QJsonObject{{u"id"_s, i}, {u"name"_s, i == named ? name : u"Template %1"_s.arg(i)},
                                   {u"subject"_s, u"Hello"_s}, {u"created_on"_s, u"2025-01-05T10:00:00Z"_s}});
    return QJsonObject{{u"results"_s, results}};
}

} // namespace

class EmailLoadErrorsTest : public EmailAgentWindowTest
{
protected:
    // Finds the panel by object name and returns it just when it would be seen in the window. A
    // panel that exists but is hidden counts as absent, so the same call serves to wait for a
    // failure and to check that it has gone.
    DtLoadErrorPanel *panelIn(QWidget *root, const QString &name) const
    {
        auto *panel = root->findChild<DtLoadErrorPanel *>(name);
        return panel && panel->isVisibleTo(window.get()) ? panel : nullptr;
    }

    // Compares the whole text of the labels that would be seen. A hidden label that still holds an
    // old text does not count.
    bool shows(QWidget *root, const QString &text) const
    {
        for (const QLabel *label : root->findChildren<QLabel *>())
            if (label->isVisibleTo(window.get()) && label->text() == text)
                return true;
        return false;
    }
};

TEST_F(EmailLoadErrorsTest, StatisticsListsAndTemplatesShowTheirFailure)
{
    // One unreadable contact (its id a text where a list is expected), an
    // unreadable statistics answer, and templates the server refuses.
    backend.answer("GET", kContacts, Answer::raw(R"({"count":1,"results":[7]})", "application/json"));
    // The companies answer well and empty, so the leads tab's failure comes from the contacts.
    backend.answer("GET", kCompanies, Answer::json(emailPage(true, 1, 0, 0, false)));
    backend.answer("GET", kStats, Answer::raw("not json", "application/json"));
    backend.answer("GET", kTemplates, Answer::detail(500, u"down"_s));
    EmailMainController &c = started();
    // The lists and the templates have busy flags of their own; the tabs are built after both
    // loads have failed.
    ASSERT_TRUE(waitUntil([&] { return !c.isLeadsLoading() && !c.isTemplatesLoading(); }));
    window->resize(420, 860);

    auto *dashboard = new EmailDashboardTab;
    window->layout()->addWidget(dashboard);
    window->show();
    ASSERT_TRUE(waitUntil([&] { return panelIn(dashboard, u"emailStatsError"_s) != nullptr; }));
    DtLoadErrorPanel *stats = panelIn(dashboard, u"emailStatsError"_s);
    EXPECT_EQ(stats->title(), u"Could not load statistics"_s);
    // The figures must give way to the panel, as zeros beside it would read as real numbers.
    EXPECT_FALSE(shows(dashboard, u"TOTAL"_s));
    saveShot(*window, u"email_agent"_s, u"stats_load_error"_s);
    // The good answer is in place before the click, since Retry asks at once. 10 sent of 40 gives
    // the 25.0% awaited below.
    backend.answer("GET", kStats, Answer::json(QJsonObject{{u"emails_total"_s, 40}, {u"emails_sent"_s, 10}}));
    stats->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shows(dashboard, u"25.0%"_s); }));
    EXPECT_TRUE(c.statsError().isEmpty());
    // Hidden, not removed, so the next tab gets the window's room.
    dashboard->hide();

    auto *leads = new EmailLeadsTab;
    window->layout()->addWidget(leads);
    ASSERT_TRUE(waitUntil([&] { return panelIn(leads, u"emailLeadsError"_s) != nullptr; }));
    DtLoadErrorPanel *list = panelIn(leads, u"emailLeadsError"_s);
    EXPECT_EQ(list->title(), u"Could not load leads"_s);
    EXPECT_FALSE(shows(leads, u"No leads found"_s));
    EXPECT_FALSE(leads->countLine()->isVisibleTo(window.get())) << "no count of rows it does not show";
    backend.answer("GET", kContacts, Answer::json(emailPage(false, 1, 2, 2, false)));
    list->retryButton()->click();
    // Waits for the line to be visible as well as for its text, because it was hidden while the
    // list had failed.
    ASSERT_TRUE(waitUntil([&] {
        return leads->countLine()->isVisibleTo(window.get()) && leads->countLine()->text() == u"Showing 2 Leads"_s;
    }));
    EXPECT_FALSE(panelIn(leads, u"emailLeadsError"_s));
    leads->hide();

    auto *templates = new EmailTemplatesTab;
    window->layout()->addWidget(templates);
    ASSERT_TRUE(waitUntil([&] { return panelIn(templates, u"emailTemplatesError"_s) != nullptr; }));
    DtLoadErrorPanel *failed = panelIn(templates, u"emailTemplatesError"_s);
    // An empty list and a failed one must not look alike: this text is wrong here and right after
    // the retry, whose answer really holds no templates.
    EXPECT_FALSE(shows(templates, u"No templates found"_s));
    backend.answer("GET", kTemplates, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return shows(templates, u"No templates found"_s); }));
    EXPECT_TRUE(c.templatesError().isEmpty());
}

// A scheduler status that fails to load is kept as a failure, not read as
// "not running"; one that reads clears it.
TEST_F(EmailLoadErrorsTest, ASchedulerStatusThatFailsIsAFailureNotNotRunning)
{
    const QString status = u"/hiring-outreach-results/automation/scheduler/status/"_s;
    const struct {
        const char *what;
        Answer answer;
        // The text the controller should report, or nothing when the status was read.
        std::optional<QString> failure;
    } cases[] = {
        {"refused", Answer::detail(500, u"Scheduler is down"_s), u"Scheduler is down"_s},
        {"unreadable", Answer::raw("nope", "text/plain"), u"The server's answer could not be read."_s},
        {"running", Answer::json(QJsonObject{{u"is_running"_s, true}}), std::nullopt},
    };
    for (const auto &c : cases) {
        backend.answer("GET", status, c.answer);
        EmailMainController &controller = started();
        // Exactly one status request is expected per row, which holds because the requests are
        // cleared at the end of each pass.
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", status) == 1 && !controller.isSettingsLoading(); }))
            << c.what;
        EXPECT_EQ(controller.schedulerStatusFailure(), c.failure) << c.what;
        // Just the row without a failure reports a running scheduler.
        EXPECT_EQ(controller.isSchedulerRunning(), !c.failure) << c.what;
        // Removes the controller so that the next row's started() builds a new one, which asks for
        // the status again. The reference taken above must not be used after this.
        platform::Locator::instance().remove<EmailMainController>();
        // started() also waits for six requests; left-over ones from this row would satisfy it too
        // early.
        backend.clearRequests();
    }
}

// A reload that changes another template leaves the card whose menu is open
// as it is: the menu stays open and its choice still opens the template.
TEST_F(EmailLoadErrorsTest, ATemplateCardsMenuOutlivesAReloadThatChangesAnother)
{
    // Template 2 of three is the one that changes between the two loads.
    const auto page = [](const QString &secondName) { return templatesPage(3, 2, secondName); };
    backend.answer("GET", kTemplates, Answer::json(page(u"Second"_s)));
    EmailMainController &c = started();
    ASSERT_TRUE(waitUntil([&] { return !c.isTemplatesLoading() && c.aiTemplates().size() == 3; }));
    auto *templates = new EmailTemplatesTab;
    window->layout()->addWidget(templates);
    window->show();
    // Lets the tab finish showing its cards before one is looked up.
    QCoreApplication::processEvents();
    auto *button = templates->findChild<MoreMenuButton *>(u"emailTemplateCardMenu"_s);
    ASSERT_NE(button, nullptr);
    // Prepared before the menu opens but not fetched until the reload below, so the new data
    // arrives while the menu is up.
    backend.answer("GET", kTemplates, Answer::json(page(u"Second, renamed"_s)));
    const QList<QAbstractButton *> entries = button->openMenu();
    ASSERT_EQ(entries.size(), 2);
    // The pointer turns null if the entry is destroyed, so the check after the reload can tell
    // without touching a dead object.
    const QPointer<QAbstractButton> view(entries.first());
    EXPECT_EQ(view->text(), u"View"_s);
    runTask(c.fetchTemplates());
    QCoreApplication::processEvents();
    // Widgets given to deleteLater may outlive processEvents. Sending the pending deletions here
    // makes a replaced card really go, so that it cannot pass the check by lingering.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(view && view->isVisible()) << "the open menu's card was drawn again";
    // The same button object, not just one of the same name, shows that the card was kept.
    EXPECT_EQ(templates->findChild<MoreMenuButton *>(u"emailTemplateCardMenu"_s), button);
    view->click();
    EXPECT_TRUE(waitUntil([&] { return window->findChild<EmailAiTemplatePreviewScreen *>() != nullptr; }));
}

// A reload that changes one template draws the cards again inside the same
// scroll area, where the user had scrolled to.
TEST_F(EmailLoadErrorsTest, TheTemplatesKeepTheirScrollWhenAReloadChangesOne)
{
    // Ten templates, of which the first is renamed by the reload.
    const auto page = [](const QString &firstName) { return templatesPage(10, 1, firstName); };
    backend.answer("GET", kTemplates, Answer::json(page(u"First"_s)));
    EmailMainController &c = started();
    ASSERT_TRUE(waitUntil([&] { return !c.isTemplatesLoading() && c.aiTemplates().size() == 10; }));
    // Low enough for ten cards to overflow, so there is something to scroll.
    window->resize(420, 500);
    auto *templates = new EmailTemplatesTab;
    window->layout()->addWidget(templates);
    window->show();
    QCoreApplication::processEvents();
    auto *scroll = templates->findChild<QScrollArea *>();
    ASSERT_TRUE(scroll);
    QScrollBar *bar = scroll->verticalScrollBar();
    // A scroll bar clamps its value to its maximum, so with less room the 100 set below would not
    // stick and the later comparison would mean nothing.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);

    backend.answer("GET", kTemplates, Answer::json(page(u"First, renamed"_s)));
    runTask(c.fetchTemplates());
    QCoreApplication::processEvents();
    // The position belongs to the scroll area, so replacing the area would send the user back to
    // the top.
    EXPECT_EQ(templates->findChild<QScrollArea *>(), scroll);
    EXPECT_EQ(bar->value(), 100);
    // Replaced cards may still be waiting for deletion and would be counted beside the new ones;
    // after this, ten templates must mean ten cards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(templates->findChildren<QPushButton *>(u"emailTemplateCard"_s).size(), 10);
}
