/*
 * Prepares canned backend answers and a live profile page, so that a test can check what the page
 * shows. A test registers a lead with answerLead(), for example the one from fullLead(), then
 * calls open(), which returns after waiting for the lead and its log, and then finds widgets with
 * all() or one(). The log request is answered with an empty list by default, so a test that wants
 * entries answers that path again before opening. The shell's pages and the current LeadEditors
 * are shared between tests and are reset both before and after each one.
 */
#pragma once

// The lead profile tests' fixture: the lead tests' signed-in loopback set-up,
// a full lead record and its log, and helpers that open the profile page and
// wait for what it shows.

#include "tests/app/leads/leads_fixture.h"

#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/lead_screens/profile/lead_profile_screen_desktop.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

// The values vary on purpose-relevant points: the website's scheme is in capitals, the two
// assignment statuses differ in case, and the second assignment has no partner name and a phone
// that is the text "null", not a JSON null.
inline QJsonObject fullLead(qint64 id)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QStringLiteral("Asha")},
        {QStringLiteral("last_name"), QStringLiteral("Verma")},
        {QStringLiteral("email"), QStringLiteral("asha@example.com")},
        {QStringLiteral("email_status"), QStringLiteral("VERIFIED")},
        {QStringLiteral("title"), QStringLiteral("Sales Manager")},
        {QStringLiteral("seniority"), QStringLiteral("Senior")},
        {QStringLiteral("mobile_phone"), QStringLiteral("+919876543210")},
        {QStringLiteral("company"), QStringLiteral("Acme Corp")},
        {QStringLiteral("industry"), QStringLiteral("Software")},
        {QStringLiteral("country"), QStringLiteral("India")},
        {QStringLiteral("person_linkedin_url"), QStringLiteral("https://www.linkedin.com/in/asha-verma")},
        {QStringLiteral("website"), QStringLiteral("HTTPS://acme.example.com/about")},
        {QStringLiteral("stage"), QStringLiteral("QUALIFIED")},
        {QStringLiteral("source"), QStringLiteral("Website")},
        {QStringLiteral("created_on"), QStringLiteral("2024-03-05T10:15:00Z")},
        {QStringLiteral("verified"), true},
        {QStringLiteral("open_to_work"), true},
        {QStringLiteral("is_premium"), true},
        {QStringLiteral("business_info"), QJsonObject{{QStringLiteral("call_remark"), QStringLiteral("Call back Monday")}}},
        {QStringLiteral("partner_assignments"),
         QJsonArray{QJsonObject{{QStringLiteral("partner_name"), QStringLiteral("Ravi Kumar")},
                                {QStringLiteral("business_name"), QStringLiteral("Kumar Traders")},
                                {QStringLiteral("partner_email"), QStringLiteral("ravi@example.com")},
                                {QStringLiteral("status"), QStringLiteral("active")},
                                {QStringLiteral("assigned_at"), QStringLiteral("2024-06-01T09:00:00Z")}},
                    QJsonObject{{QStringLiteral("business_name"), QStringLiteral("Nova Partners")},
                                {QStringLiteral("partner_phone"), QStringLiteral("null")},
                                {QStringLiteral("status"), QStringLiteral("PENDING")}}}},
    };
}

// The performer's id is 1 in every entry, so only the name tells actors apart.
inline QJsonObject logEntry(const QString &action, const QString &actor, const QString &timestamp)
{
    return QJsonObject{{QStringLiteral("action"), action},
                       {QStringLiteral("timestamp"), timestamp},
                       {QStringLiteral("performed_by"), QJsonObject{{QStringLiteral("id"), 1}, {QStringLiteral("name"), actor}}}};
}

// Builds entries oldest first, the first a custom_log and the rest lead_updated. A count of 3
// gives Actor 1 to Actor 3 on 1 to 3 March. The day is a zero followed by the number, so count
// must stay at 9 or below; 0 gives an empty array.
inline QJsonArray logEntries(int count)
{
    QJsonArray entries;
    for (int i = 0; i < count; ++i)
        entries.append(logEntry(i == 0 ? QStringLiteral("custom_log") : QStringLiteral("lead_updated"),
                                QStringLiteral("Actor %1").arg(i + 1), QStringLiteral("2024-03-0%1T08:30:00Z").arg(i + 1)));
    return entries;
}

class LeadProfileTest : public LeadsTest
{
protected:
    void SetUp() override
    {
        LeadsTest::SetUp();
        ShellPages::clear();
        LeadEditors::current() = LeadEditors{};
        backend.answer("GET", QStringLiteral("/records/get_lead_logs/"), loopback::Answer::json(QJsonArray()));
    }

    void TearDown() override
    {
        // The page goes first, while the controllers and backend it was built on are still there;
        // the base class is torn down last.
        page.reset();
        LeadEditors::current() = LeadEditors{};
        ShellPages::clear();
        LeadsTest::TearDown();
    }

    // The id only picks the path answered; the record's own id is not checked against it. A delay
    // holds the answer back.
    void answerLead(qint64 id, const QJsonObject &lead, std::chrono::milliseconds delay = {})
    {
        backend.answer("GET", QStringLiteral("/records/%1/").arg(id), loopback::Answer::json(lead).withDelay(delay));
    }

    // Opens the page for `id` and waits until it left the loading state.
    LeadProfileScreenDesktop &open(qint64 id)
    {
        // A second call replaces the page, so a reference returned earlier is no longer valid.
        page = std::make_unique<LeadProfileScreenDesktop>(id);
        page->resize(1280, 820);
        // These waits use EXPECT because ASSERT cannot be used in a function that returns a value.
        // After a timeout the failure is recorded and the page is still returned.
        EXPECT_TRUE(waitUntil([&] { return page->state() != LeadProfileScreenDesktop::State::Loading; }));
        // The log loads separately from the lead, so leaving the loading state does not mean its
        // entries have arrived.
        EXPECT_TRUE(waitUntil([&] { return !leads().isLoadingLogs(); }));
        return *page;
    }

    LeadsController &leads() { return platform::Locator::instance().find<LeadsController>(); }

    // The page's widgets of a type, after the ones it replaced are gone.
    template <class T>
    QList<T *> all(const QString &name = {}) const
    {
        // Widgets passed to deleteLater() remain children until this event is handled, and would
        // otherwise be counted beside their replacements.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return page->findChildren<T *>(name);
    }
    template <class T>
    T *one(const QString &name = {}) const
    {
        // Zero or several matches fail the test without stopping it. The result is then null or
        // the first match, so a caller should check it before use.
        const QList<T *> found = all<T>(name);
        EXPECT_EQ(found.size(), 1) << qPrintable(name);
        return found.value(0);
    }

    std::unique_ptr<LeadProfileScreenDesktop> page;
};
