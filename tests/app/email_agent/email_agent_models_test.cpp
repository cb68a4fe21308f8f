// The agent's records: strict reading, the company's derived labels and
// sender names, and the date ranges of the dashboard and the leads filter.

#include "app/email_agent/email_agent_models.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Feeds small JSON texts to the agent's record readers and fixed values to the label and date
// functions, and compares what comes back; no backend or window takes part. The tables hold one
// case a row and stream the row's input into the failure message, since a failed EXPECT lets the
// loop run on. The date functions are handed the present moment as an argument, so the expected
// days hold whenever the tests run.
QJsonObject objectOf(const char *text)
{
    // Text that does not parse gives an empty object rather than an error, so a slip in a literal
    // shows up as missing keys.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

} // namespace

TEST(EmailAgentModels, CompanyStatusLabelFirstMatchWins)
{
    struct Case {
        const char *status;
        bool opened;
        bool emailSent;
        const char *label;
    };
    // A known status beats the flags whatever its letter case: "SENT" with opened set is still
    // "Sent". An unknown or empty status falls back to the flags, and with neither set the label
    // is "Pending".
    const Case cases[] = {
        {"opened", false, false, "Opened"}, {"SENT", true, false, "Sent"},   {"Scheduled", true, true, "Scheduled"},
        {"other", true, false, "Opened"},   {"", false, false, "Pending"},   {"bounced", false, true, "Sent"},
    };
    for (const Case &c : cases) {
        EmailCompanyLeadModel company;
        company.status = QString::fromLatin1(c.status);
        company.opened = c.opened;
        company.emailSent = c.emailSent;
        EXPECT_EQ(company.statusLabel(), QString::fromLatin1(c.label)) << c.status << c.opened << c.emailSent;
    }
}

TEST(EmailAgentModels, SenderNamesAndDeliveredCount)
{
    const EmailCompanyLeadModel company = EmailCompanyLeadModel::fromJson(objectOf(R"({
        "id": 3, "tracked_emails": [
            {"id": 1, "sent": true, "sender_email": "ANNA.LEE@mail.example"},
            {"id": 2, "sent": true, "sender_email": "anna.lee@other.example"},
            {"id": 3, "sent": "true", "sender_email": ""},
            {"id": 4, "sent": false, "sender_email": "@nolocal.example"},
            {"id": 5, "sent": true, "sender_email": "bo@mail.example"}
        ]})"));
    // A name is the part before the @ in lower case with a capital first letter, so the two Anna
    // addresses fold into one entry. An empty address and one with nothing before the @ add no
    // name.
    EXPECT_EQ(company.senderNames(), (QStringList{u"Anna.lee"_s, u"Bo"_s}));
    EXPECT_EQ(company.deliveredCount(), 3) << "only the boolean true counts as sent";
}

TEST(EmailAgentModels, StrictReading)
{
    // The fraction is cut, not rounded (7.9 gives 7), and a number under a text key becomes its
    // text. A flag is true just for the JSON boolean, so "true" and 1 both read as false.
    const EmailAiTemplateModel tpl = EmailAiTemplateModel::fromJson(
        objectOf(R"({"id": 7.9, "name": 12, "is_default": "true", "is_global": 1, "subject": null})"));
    EXPECT_EQ(tpl.id, 7);
    EXPECT_EQ(tpl.name, u"12"_s);
    EXPECT_FALSE(tpl.isDefault);
    EXPECT_FALSE(tpl.isGlobal);
    EXPECT_TRUE(tpl.subject.isEmpty());

    // An empty next address ends the paging as a missing one would, and an answer without results
    // is an empty list, not an error.
    const EmailContactListResponse emptyNext = emailContactListFromJson(objectOf(R"({"count": 4, "next": ""})"));
    EXPECT_FALSE(emptyNext.hasNextPage());
    EXPECT_TRUE(emptyNext.results.isEmpty());
    EXPECT_TRUE(emailContactListFromJson(objectOf(R"({"count": 4, "next": "http://x/?page=2"})")).hasNextPage());
    EXPECT_FALSE(EmailContactModel::fromJson(objectOf(R"({"id": 1})")).sentAt.has_value());

    // A kept number as text, or a list element that is not an object, makes
    // the whole answer unreadable.
    EXPECT_THROW(emailContactListFromJson(objectOf(R"({"count": "4"})")), std::invalid_argument);
    EXPECT_THROW(emailCompanyListFromJson(objectOf(R"({"results": [1]})")), std::invalid_argument);
    EXPECT_THROW(EmailFunnelStatsModel::fromJson(objectOf(R"({"opened_companies": "2"})")), std::invalid_argument);

    // The nested config wins over the same key beside it (25, not 1); without a config object the
    // outer key is read.
    const EmailSchedulerConfigModel nested = EmailSchedulerConfigModel::fromJson(
        objectOf(R"({"config": {"discovery_limit": 25, "timezone": "UTC"}, "discovery_limit": 1})"));
    EXPECT_EQ(nested.discoveryLimit, 25);
    EXPECT_EQ(EmailSchedulerConfigModel::fromJson(objectOf(R"({"discovery_limit": 5})")).discoveryLimit, 5);
}

TEST(EmailAgentModels, DateRangesCountCalendarDays)
{
    using email_dates::dayText;
    // Summer time starts in Berlin on 30 March 2025: 7 × 24 hours before
    // 00:30 on the 31st is 23:30 on the 23rd.
    const QTimeZone berlin("Europe/Berlin");
    const QDateTime now(QDate(2025, 3, 31), QTime(0, 30), berlin);
    struct Case {
        const char *label;
        const char *from;
        const char *to;
    };
    // "Last Week" goes back seven calendar days, 31 - 7 = 24, so it touches eight days with today.
    const Case labels[] = {
        {"Today", "2025-03-31", "2025-03-31"},      {"Yesterday", "2025-03-30", "2025-03-30"},
        {"Last Week", "2025-03-24", "2025-03-31"},  {"Last Month", "2025-03-01", "2025-03-31"},
    };
    for (const Case &c : labels) {
        const email_dates::Range range = email_dates::rangeForLabel(QString::fromLatin1(c.label), now);
        ASSERT_TRUE(range.from && range.to) << c.label;
        EXPECT_EQ(dayText(*range.from), QString::fromLatin1(c.from)) << c.label;
        EXPECT_EQ(dayText(*range.to), QString::fromLatin1(c.to)) << c.label;
    }
    const email_dates::Range today = email_dates::rangeForLabel(u"Today"_s, now);
    // The end is the last second of the day, not the moment asked.
    EXPECT_EQ(today.to->time(), QTime(23, 59, 59));
    for (const char *none : {"All Time", "Custom Range", "Next Year"}) {
        const email_dates::Range range = email_dates::rangeForLabel(QString::fromLatin1(none), now);
        EXPECT_FALSE(range.from || range.to) << none;
    }

    // The presets count today as one of the days: "7days" starts at 31 - 6 = 25, a day later than
    // "Last Week" above, so the two functions are not interchangeable.
    const Case presets[] = {
        {"today", "2025-03-31", "2025-03-31"},
        {"yesterday", "2025-03-30", "2025-03-30"},
        {"7days", "2025-03-25", "2025-03-31"},
        {"30days", "2025-03-02", "2025-03-31"},
    };
    for (const Case &c : presets) {
        const email_dates::Range range = email_dates::datesFor(QString::fromLatin1(c.label), now);
        ASSERT_TRUE(range.from && range.to) << c.label;
        EXPECT_EQ(dayText(*range.from), QString::fromLatin1(c.from)) << c.label;
        EXPECT_EQ(dayText(*range.to), QString::fromLatin1(c.to)) << c.label;
        EXPECT_EQ(range.from->time(), QTime(0, 0)) << c.label;
    }
    EXPECT_FALSE(email_dates::datesFor(u"all"_s, now).from.has_value());
    EXPECT_FALSE(email_dates::datesFor(u"custom"_s, now).to.has_value());
}
