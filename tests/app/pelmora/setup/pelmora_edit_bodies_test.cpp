// Every setup form that edits a stored record, over a record with the values
// a save tends to rewrite (a null, numbers, keys the app does not read, a
// mode the screens cannot show, blanks around a text): the user touches one
// field, saves, and the PATCH sends each other key as stored; the workspace
// keeps the saved record for the next edit.

#include "tests/app/pelmora/setup/pelmora_setup_fixture.h"
#include "tests/support/stored_fixture.h"

#include "app/pelmora/ui/setup/pelmora_add_sender_screen.h"
#include "app/pelmora/ui/setup/pelmora_config_screens.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;

// Runs a table of small edits over two stored records, one configuration and one sender. Each row
// opens its editor, touches it, saves, and has the PATCH checked against the stored record and the
// values the row expects to change; the controller's own copy is then checked the same way. Every
// row starts its own controller and resets the locator at the end, so no row builds on the edit
// before it. The class is declared ahead because the rows' openers take it by reference.
class PelmoraEditBodiesTest;

namespace {

// Built anew on each call with the same values, so it serves both as the backend's record and as
// the expectation. A limit of 0 sits next to a null one, since the two must not be mixed up, and
// run_days pairs an upper-case day with an unknown one.
QJsonObject storedConfig()
{
    return stored_fixture::record({{u"id"_s, 3},
                                   {u"active"_s, true},
                                   {u"timezone"_s, u"Asia/Kolkata"_s},
                                   {u"enrich_time"_s, u"06:00:00"_s},
                                   {u"window_start"_s, u"09:00:00"_s},
                                   {u"window_end"_s, QJsonValue::Null},
                                   {u"max_companies"_s, 0},
                                   {u"max_emails"_s, 120},
                                   {u"max_people_per_company"_s, QJsonValue::Null},
                                   {u"discovery_mode"_s, stored_fixture::unknownMode()},
                                   {u"send_mode"_s, u"hold-after-review"_s},
                                   {u"run_days"_s, QJsonArray{u"MON"_s, u"funday"_s}},
                                   {u"prompt"_s, stored_fixture::padded()},
                                   {u"roles"_s, u" CTO, VP "_s},
                                   {u"override_email"_s, QJsonValue::Null}});
}

// A paused sender that is warming up with no daily capacity and a rule for week 2 only. Each of
// these invites an editor to fill in a default, which the comparison would then catch.
QJsonObject storedSender()
{
    return stored_fixture::record({{u"id"_s, 4},
                                   {u"sender_type"_s, u"SMTP"_s},
                                   {u"email"_s, u" me@acme.example "_s},
                                   {u"is_active"_s, false},
                                   {u"daily_capacity"_s, QJsonValue::Null},
                                   {u"sent_today"_s, 3},
                                   {u"is_warming"_s, true},
                                   {u"warming_rule"_s, QJsonObject{{u"2"_s, 12}}},
                                   {u"cool_down_limit"_s, QJsonValue::Null},
                                   {u"cool_down_days"_s, 6},
                                   {u"smtp_host"_s, u"smtp.acme.example"_s},
                                   {u"smtp_port"_s, 465},
                                   {u"smtp_security"_s, u"STARTTLS"_s}});
}

// One edit and what it should change. The functions keep the table free of page types: open yields
// a plain QWidget, and touch works on that.
struct EditRow
{
    // Also turned into the screenshot's name, so it has to stay unique among the rows.
    const char *name;
    bool sender; // the sender editor, else a configuration editor
    std::function<QWidget *(PelmoraEditBodiesTest &)> open;
    std::function<void(QWidget *)> touch;
    // Expected values, both in the PATCH and in the kept record. It may hold more than one key
    // when a single edit changes several.
    QJsonObject touched;
};

} // namespace

// The openers are public because the rows' lambdas are written inside the test's own derived class
// and reach them through a reference to this base, which protected access would not allow.
class PelmoraEditBodiesTest : public PelmoraSetupTest
{
public:
    // Returns QWidget, not Page, so that every row's opener has the same type.
    template <class Page>
    QWidget *openConfig()
    {
        window->show();
        pelmora_setup::pushPage(window.get(), new Page);
        return pushed<Page>();
    }

    QWidget *openSender()
    {
        window->show();
        PelmoraV2Sender sender = PelmoraV2Sender::fromJson(storedSender());
        // Set by hand after parsing, so the editor has the record to send untouched values back
        // from.
        sender.stored = StoredRecord::fromAnswer(storedSender());
        pelmora_setup::pushPage(window.get(), new PelmoraV2AddSenderScreen(sender));
        auto *editor = pushed<PelmoraV2AddSenderScreen>();
        // The editor loads the Gmail accounts as it opens; the wait keeps the row's touch and save
        // from running in the middle of that.
        EXPECT_TRUE(waitUntil([&] { return !editor->accountsLoading(); }));
        return editor;
    }
};

TEST_F(PelmoraEditBodiesTest, OneFieldTouchedTheRestGoesBackAsStored)
{
    // The name is captured by value because the returned function outlives this call and runs
    // later, from the table.
    const auto click = [](const QString &name) {
        return [name](QWidget *page) { page->findChild<QAbstractButton *>(name)->click(); };
    };
    const auto typeInto = [](const QString &name, const QString &text) {
        return [name, text](QWidget *page) { type(page, name, text); };
    };
    // Expected values are what the save should send, not what was typed: padded text is trimmed,
    // an emptied limit becomes null. Picking Tue on MON and funday gives mon, funday, tue: the
    // known day is rewritten in lower case, while the unknown one is kept.
    const QList<EditRow> rows{
        {"schedule: a limit typed", false, [](auto &t) { return t.template openConfig<PelmoraV2ScheduleScreen>(); },
         typeInto(u"maxEmails"_s, u"80"_s), {{u"max_emails"_s, 80}}},
        {"schedule: a limit emptied", false, [](auto &t) { return t.template openConfig<PelmoraV2ScheduleScreen>(); },
         typeInto(u"maxEmails"_s, QString()), {{u"max_emails"_s, QJsonValue::Null}}},
        {"schedule: the discovery mode picked", false,
         [](auto &t) { return t.template openConfig<PelmoraV2ScheduleScreen>(); }, click(u"discoveryMode_Manual"_s),
         {{u"discovery_mode"_s, u"manual"_s}}},
        {"schedule: a day picked", false, [](auto &t) { return t.template openConfig<PelmoraV2ScheduleScreen>(); },
         click(u"runDayTue"_s), {{u"run_days"_s, QJsonArray{u"mon"_s, u"funday"_s, u"tue"_s}}}},
        {"targeting: the prompt typed", false, [](auto &t) { return t.template openConfig<PelmoraV2TargetingScreen>(); },
         typeInto(u"targetingPrompt"_s, u" Fintech in Pune "_s), {{u"prompt"_s, u"Fintech in Pune"_s}}},
        {"test mode: an address typed", false, [](auto &t) { return t.template openConfig<PelmoraV2TestModeScreen>(); },
         typeInto(u"overrideEmail"_s, u" qa@acme.example "_s), {{u"override_email"_s, u"qa@acme.example"_s}}},
        {"sender: the cool-down days typed", true, [](auto &t) { return t.openSender(); },
         typeInto(u"coolDownDays"_s, u"3"_s), {{u"cool_down_days"_s, 3}}},
        {"sender: the daily cap emptied", true,
         [](auto &t) {
             // Emptying the cap first needs the warm-up switched off. That click is a change too,
             // so this row also expects is_warming false and an empty warming_rule.
             QWidget *editor = t.openSender();
             editor->findChild<QCheckBox *>(u"warmupSwitch"_s)->click(); // the cap is editable once not warming
             return editor;
         },
         typeInto(u"dailyCap"_s, QString()),
         {{u"daily_capacity"_s, QJsonValue::Null}, {u"is_warming"_s, false}, {u"warming_rule"_s, QJsonObject{}}}},
    };
    for (const EditRow &row : rows) {
        SCOPED_TRACE(row.name);
        // Both records are put back before started(), so the new controller loads them as stored.
        configJson = storedConfig();
        senders = QJsonArray{storedSender()};
        PelmoraV2Controller &c = started();
        const QString path = row.sender ? u"/outreach/senders/4/"_s : u"/outreach/config/3/"_s;
        const QJsonObject stored = row.sender ? storedSender() : storedConfig();
        QWidget *page = row.open(*this);
        ASSERT_TRUE(page);
        row.touch(page);
        // Each run of characters other than a to z becomes one underscore: "schedule: a limit
        // typed" is saved as schedule_a_limit_typed.
        shoot(QString::fromLatin1(row.name).replace(QRegularExpression(u"[^a-z]+"_s), u"_"_s));
        // The server takes the edit without sending the record back, and the
        // reload after it fails: what the workspace keeps is its own update.
        backend.answer("PATCH", path, Answer::json(QJsonObject{}));
        // Set only after the page is open, so the first load still succeeds and just the later
        // ones get text that is not JSON.
        backend.answer("GET", row.sender ? kSenders : kConfig, Answer::raw("oops", "text/plain"));
        // The rows share one backend, and several save to the same path, so the checks compare
        // with the counts taken just before this save.
        const qsizetype before = backend.countOf("PATCH", path);
        const qsizetype toasts = toastTexts().size();
        if (row.sender)
            page->findChild<PrimaryButton *>(u"addSenderSubmit"_s)->click();
        else
            page->findChild<QToolButton *>(u"pelmoraSaveButton"_s)->click();
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PATCH", path) == before + 1; }));
        const QJsonObject &touched = row.touched;
        EXPECT_TRUE(stored_fixture::sentPartKeepsStored(backend.requestsTo("PATCH", path).constLast(), stored, touched));
        // The kept record is read only after this toast, when the controller has had the chance to
        // update it.
        ASSERT_TRUE(waitUntil([&] { return toastTexts().size() > toasts; })) << "the save has ended";
        EXPECT_TRUE(toastTexts().constLast().contains(u"updated"_s)) << toastTexts().constLast().toStdString();
        // The senders list holds a single record here, so the first one is the one edited.
        const StoredRecord kept = row.sender ? c.senders().constFirst().stored : c.config()->stored;
        for (auto it = touched.begin(); it != touched.end(); ++it)
            EXPECT_EQ(kept.value(it.key()), it.value()) << "kept after the save: " << it.key().toStdString();
        // A key that no row touches has to survive in the kept record too, or the next edit would
        // no longer have it.
        EXPECT_EQ(kept.value(u"server_only_block"_s), stored.value(u"server_only_block"_s));
        // Drops this row's controller before the next row starts its own; c must not be used after
        // this.
        platform::Locator::instance().reset();
    }
}
