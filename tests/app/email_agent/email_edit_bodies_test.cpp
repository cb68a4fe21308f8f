// The e-mail agent's edits over a record holding the values a save tends to
// rewrite (a null, numbers, keys the app does not read, a time with seconds,
// blanks, an HTML body with <div> and <img>): one field touched as a user
// would, and the PATCH sends every other key it carries as stored; the
// template list keeps the saved record for the next edit.

#include "tests/app/email_agent/email_agent_fixture.h"
#include "tests/support/stored_fixture.h"

#include "app/email_agent/mobile/email_template_screens.h"
#include "app/email_agent/outreach_settings_controller.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Loads a stored record through the controller, touches one field, saves, and hands the recorded
// PATCH to sentPartKeepsStored with the stored record and the touched keys. The same builder
// functions supply both the GET answer and the expected record, so a value that changes between
// reading and sending shows up as a difference. The settings rows go through the controller's
// fields, the template rows through the editor's widgets. Rows must not inherit an earlier row's
// edit, so each loop brings the stored state back in its own way.
const QString kSettingsRecord = u"/hiring-outreach-settings/7/"_s;

QJsonObject storedFilters()
{
    // These filters travel as one value under advanced_search_settings, so touching one sends them
    // all. The null, the null inside the list, the number and the extra key are values that a
    // rebuild from typed fields could drop or change.
    return QJsonObject{{u"company_name"_s, QJsonValue::Null},
                       {u"hq_locations"_s, QJsonArray{QJsonValue::Null, u"Pune"_s}},
                       {u"employee_range"_s, 200},
                       {u"custom_flag"_s, true}};
}

QJsonObject storedSettings()
{
    // The seconds matter: a time passed through the "9:30 AM" form of the page would come back
    // without its 15 seconds. The nulls must likewise stay null and not turn into false or an
    // empty text.
    return stored_fixture::record({{u"id"_s, 7},
                                   {u"timezone"_s, u"Asia/Kolkata"_s},
                                   {u"discovery_enabled"_s, true},
                                   {u"discovery_time"_s, u"09:30:15"_s},
                                   {u"outreach_enabled"_s, true},
                                   {u"send_linkedin"_s, QJsonValue::Null},
                                   {u"max_emails_per_day"_s, 5},
                                   {u"email_send_window_start"_s, u"08:30:45"_s},
                                   {u"email_send_window_end"_s, QJsonValue::Null},
                                   {u"advanced_search_settings"_s, storedFilters()}});
}

QJsonObject storedTemplate()
{
    return stored_fixture::record({{u"id"_s, 3},
                                   {u"name"_s, stored_fixture::padded()},
                                   {u"subject"_s, u"<div>Hi <b>{{first_name}}</b></div>"_s},
                                   {u"is_default"_s, false},
                                   {u"is_global"_s, QJsonValue::Null}});
}

} // namespace

class EmailEditBodiesTest : public EmailAgentWindowTest
{
};

TEST_F(EmailEditBodiesTest, OutreachSettingsSendTheTouchedFieldAndTheRestAsStored)
{
    using Controller = OutreachSettingsController;
    // One edit: `touch` changes the controller, `save` starts the matching save, and `touched`
    // holds the keys whose sent values should differ from the stored ones.
    struct Row {
        const char *name;
        std::function<void(Controller &)> touch;
        std::function<QCoro::Task<void>(Controller &)> save;
        QJsonObject touched;
    };
    // The expected value is the whole filter object with one name replaced, since the PATCH
    // carries the object and not the single filter.
    QJsonObject filtersWithName = storedFilters();
    filtersWithName.insert(u"company_name"_s, u"Acme"_s);
    // The stored limit of 5 becomes 6 after one increment. The picked "5:00 PM" is sent as
    // "17:00", while the untouched start of the window has to keep its "08:30:45".
    const QList<Row> rows{
        {"discovery switched off", [](Controller &c) { c.discoveryEnabled.set(false); },
         [](Controller &c) { return c.saveDiscoveryFrequency(); }, {{u"discovery_enabled"_s, false}}},
        {"one more e-mail a day", [](Controller &c) { c.increment(); },
         [](Controller &c) { return c.saveOutreachSchedule(); }, {{u"max_emails_per_day"_s, 6}}},
        {"the window's end picked", [](Controller &c) { c.emailWindowEnd.set(u"5:00 PM"_s); },
         [](Controller &c) { return c.saveOutreachSchedule(); }, {{u"email_send_window_end"_s, u"17:00"_s}}},
        {"a company name typed", [](Controller &c) { c.companyNameController.set(u"Acme"_s); },
         [](Controller &c) { return c.saveFilters(); }, {{u"advanced_search_settings"_s, filtersWithName}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Drops the last row's controller, so findOrPut below makes a new one that loads the
        // record again. Otherwise the second row would start with discovery already switched off.
        platform::Locator::instance().reset();
        // Set before the controller exists, because its creation starts the load.
        backend.answer("GET", u"/hiring-outreach-settings/"_s,
                       Answer::json(QJsonObject{{u"results"_s, QJsonArray{storedSettings()}}}));
        Controller &c = Controller::findOrPut();
        ASSERT_TRUE(waitUntil([&] { return !c.isLoading(); }));
        row.touch(c);
        backend.answer("PATCH", kSettingsRecord, Answer::noContent(204));
        runTask(row.save(c));
        const QList<loopback::RecordedRequest> patches = backend.requestsTo("PATCH", kSettingsRecord);
        ASSERT_FALSE(patches.isEmpty());
        // The recorded requests pile up over the rows, so the last one is this row's.
        EXPECT_TRUE(stored_fixture::sentPartKeepsStored(patches.constLast(), storedSettings(), row.touched));
    }
}

TEST_F(EmailEditBodiesTest, TheTemplateEditorSendsTheTouchedFieldAndTheHtmlAsStored)
{
    struct Row {
        const char *name;
        std::function<void(QWidget *)> touch;
        QJsonObject touched;
    };
    const QList<Row> rows{
        {"the name typed", [](QWidget *editor) {
             auto *name = editor->findChild<QLineEdit *>(u"emailTemplateName"_s);
             // Typing replaces the stored padded name instead of adding to it; the blanks typed
             // around "Intro" are expected to be trimmed.
             name->selectAll();
             QTest::keyClicks(name, u" Intro "_s);
         },
         {{u"name"_s, u"Intro"_s}}},
        {"made the default", [](QWidget *editor) { editor->findChild<QCheckBox *>(u"emailTemplateDefault"_s)->click(); },
         {{u"is_default"_s, true}}},
    };
    backend.answer("GET", kTemplates, Answer::json(QJsonObject{{u"results"_s, QJsonArray{storedTemplate()}}}));
    EmailMainController &c = started();
    ASSERT_EQ(c.aiTemplates.size(), 1);
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        auto *editor = new EmailAiTemplateEditScreen(c.aiTemplates().first());
        email_templates::openOver(window.get(), editor);
        row.touch(editor);
        // The answer a server would give: the stored template with the touched keys laid over it.
        QJsonObject saved = storedTemplate();
        for (auto it = row.touched.begin(); it != row.touched.end(); ++it)
            saved.insert(it.key(), it.value());
        backend.answer("PATCH", u"/email-ai-templates/3/"_s, Answer::json(saved));
        runTask(editor->save());
        EXPECT_TRUE(stored_fixture::sentPartKeepsStored(backend.requestsTo("PATCH", u"/email-ai-templates/3/"_s).constLast(),
                                                        storedTemplate(), row.touched));
        EXPECT_EQ(c.aiTemplates().first().stored.json(), saved) << "the list keeps the saved template";
        // Puts the unedited template back into the controller's list. Without this reload the
        // second row would open the renamed template and be compared with the stored name.
        backend.answer("GET", kTemplates, Answer::json(QJsonObject{{u"results"_s, QJsonArray{storedTemplate()}}}));
        runTask(c.fetchTemplates());
    }
}
