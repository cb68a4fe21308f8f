// AddEditCampaignController against the loopback backend: the guards, the
// save body in two zones, a picked zone, the edit load, and failed saves.

#include "tests/app/campaigns/campaigns_fixture.h"
#include "tests/support/form_fields.h"

#include "app/campaigns/add_edit_campaign_controller.h"

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Five lists with ids 4 to 8 and record counts 3 to 7. The ids matter to the tests below: the
// first list gives `list_id` 4 in the create body, and "Decision Makers" is id 5, which the edit
// load must find.
QJsonObject listsPage()
{
    QJsonArray rows;
    const char *names[] = {"Trade fair", "Decision Makers", "Newsletter", "Warm intros", "Call back"};
    for (int i = 0; i < 5; ++i)
        rows.append(QJsonObject{{u"id"_s, 4 + i}, {u"list_name"_s, QString::fromLatin1(names[i])}, {u"record_count"_s, 3 + i}});
    return QJsonObject{{u"count"_s, 5}, {u"results"_s, rows}};
}

// Templates with consecutive ids from `first`, each named after its id: 9 and 3 give T9, T10 and
// T11. `count` equals `size`, so the answer reads as the complete result.
QJsonObject templatesOf(const QString &type, qint64 first, int size)
{
    QJsonArray rows;
    for (int i = 0; i < size; ++i)
        rows.append(QJsonObject{{u"id"_s, first + i}, {u"template_name"_s, u"T%1"_s.arg(first + i)},
                                {u"template_type"_s, type}, {u"template_body"_s, u"Hi {{name}}"_s}});
    return QJsonObject{{u"count"_s, size}, {u"results"_s, rows}};
}

// Gives each test a backend that already answers the list and template loads. A test then takes a
// controller from `fresh` and either fills it through `completeSteps` or loads campaign 12 into
// it.
class CampaignSetupTest : public CampaignsTest
{
protected:
    void SetUp() override
    {
        CampaignsTest::SetUp();
        // Both answers are matched by path alone: the loads add a query, which
        // CreateBodyUnderKolkata checks on the recorded requests. A test that needs other rows has
        // to register its own answer.
        backend.answer("GET", u"/lists/"_s, Answer::json(listsPage()));
        backend.answer("GET", u"/templates/"_s, Answer::json(templatesOf(u"EMAIL"_s, 9, 3)));
    }

    // Puts a new controller in place of the registered one, so nothing picked or saved earlier
    // carries over. The zone is set before the controller is made, so that it starts out under
    // that zone. The channel is set here because templates are not requested without one; the
    // lower-case `email` goes out as `EMAIL` in the template query and `BULK_EMAIL` in the body.
    AddEditCampaignController &fresh(const char *zone)
    {
        CampaignTime::setLocalZone(QTimeZone(zone));
        auto &controller = AddEditCampaignController::replaceRegistered();
        controller.closeRouteOnSave = false;
        controller.campaignType.set(u"email"_s);
        return controller;
    }

    // All four steps, the first list and template taken.
    void completeSteps(AddEditCampaignController &controller, const QDateTime &start, const QDateTime &end)
    {
        controller.saveBasicDetails(u"Spring"_s, u"Hi"_s, start, end);
        // The lists arrive asynchronously, so taking index 0 before this wait would read an empty
        // container. The ASSERT macros return from the enclosing function without a value, so this
        // helper has to stay void.
        ASSERT_TRUE(waitUntil([&] { return controller.contactLists.size() == 5; }));
        controller.saveRecipients(controller.contactLists[0]);
        // The same wait for the templates, whose first row has id 9. With list 4 and a span of 1
        // to 2 seconds, these are the values CreateBodyUnderKolkata expects in the body.
        ASSERT_TRUE(waitUntil([&] { return controller.templates.size() == 3; }));
        controller.saveTemplate(controller.templates[0]);
        controller.saveFrequency(u"SECONDS"_s, 1, 2);
    }
};

// Sets the step flags by hand to reach each guard alone. The guards report the earliest missing
// step: basic details, then recipients, then template.
TEST_F(CampaignSetupTest, GuardsWarnInOrder)
{
    auto &controller = fresh("Asia/Kolkata");
    EXPECT_FALSE(controller.canProceedToFrequency());
    EXPECT_EQ(toastTexts().last(), u"Please complete Basic Details first"_s);
    controller.isBasicDetailsDone.set(true);
    // The template is marked done while recipients are not, so the next warning must come from the
    // recipients check and not from a later one.
    controller.isTemplateDone.set(true);
    EXPECT_FALSE(controller.canProceedToFrequency());
    EXPECT_EQ(toastTexts().last(), u"Please select Recipients first"_s);
    controller.isRecipientsDone.set(true);
    controller.isTemplateDone.set(false);
    EXPECT_FALSE(controller.canProceedToFrequency());
    EXPECT_EQ(toastTexts().last(), u"Please select Template first"_s);
    // Basic details and recipients are done here and the template is not, which is enough to open
    // the template step.
    EXPECT_TRUE(controller.canProceedToTemplate());

    // Forgets the earlier requests, so that the empty results below prove that neither the refused
    // save nor the template fetch reached the backend.
    backend.clearRequests();
    EXPECT_FALSE(runTask(controller.saveCampaign()));
    EXPECT_EQ(toastTexts().last(), u"Please complete all steps before saving"_s);
    EXPECT_TRUE(backend.requestsTo("POST", u"/campaigns/"_s).isEmpty());

    // Templates wait for the channel.
    controller.campaignType.set(QString());
    runTask(controller.fetchTemplates());
    EXPECT_TRUE(backend.requestsTo("GET", u"/templates/"_s).isEmpty());
}

// Saves a new campaign and compares the whole body. Kolkata is 5:30 ahead of UTC, so 10:00 becomes
// 04:30Z and 18:15 becomes 12:45Z.
TEST_F(CampaignSetupTest, CreateBodyUnderKolkata)
{
    auto &controller = fresh("Asia/Kolkata");
    const QTimeZone india("Asia/Kolkata");
    completeSteps(controller, QDateTime(QDate(2025, 3, 5), QTime(10, 0), india),
                  QDateTime(QDate(2025, 3, 6), QTime(18, 15), india));
    EXPECT_EQ(backend.requestsTo("GET", u"/lists/"_s).last().rawQuery, u"ordering=-createdAt&all=true"_s);
    EXPECT_EQ(backend.requestsTo("GET", u"/templates/"_s).last().rawQuery, u"ordering=-created_on&template_type=EMAIL"_s);

    // Starts false, so the check fails both when `saved` is not emitted and when it reports an
    // update instead of a new campaign.
    bool created = false;
    QObject::connect(&controller, &AddEditCampaignController::saved, [&](bool isNew) { created = isNew; });
    backend.answer("POST", u"/campaigns/"_s, Answer::json(QJsonObject{{u"id"_s, 31}}, 201));
    EXPECT_TRUE(runTask(controller.saveCampaign()));
    EXPECT_TRUE(created);
    // Compared as raw bytes, so key order, the milliseconds and the offset without a colon
    // (`+0530`) all count. Parsing into a QJsonObject first would lose the key order.
    EXPECT_EQ(backend.lastRequest().body,
              R"({"campaign_name":"Spring","campaign_type":"BULK_EMAIL","source_model_name":"Contact",)"
              R"("message_template":9,"list_id":4,"description":"Hi",)"
              R"("start_datetime":"2025-03-05T10:00:00.000+0530","end_datetime":"2025-03-06T18:15:00.000+0530",)"
              R"("start_datetime_gmt":"2025-03-05T04:30:00.000Z","end_datetime_gmt":"2025-03-06T12:45:00.000Z",)"
              R"("time_zone":{"value":"Asia/Kolkata","label":"(GMT+5:30) Chennai, Kolkata, Mumbai, New Delhi",)"
              R"("offset":5.5,"abbrev":"IST","altName":"India Standard Time"},)"
              R"("time_span_type":"SECONDS","time_span_start_range":1,"time_span_end_range":2})");
    EXPECT_EQ(toastTexts().last(), u"Campaign created successfully"_s);
}

TEST_F(CampaignSetupTest, BerlinAndAPickedZone)
{
    // A January date, when Berlin is on winter time and one hour ahead of UTC. In summer the
    // offset would be 2.
    clock.setCurrentDateTime(QDateTime(QDate(2025, 1, 15), QTime(9, 0), Qt::UTC));
    auto &controller = fresh("Europe/Berlin");
    EXPECT_EQ(controller.timeZoneValue(), u"Europe/Berlin"_s);
    EXPECT_EQ(controller.timeZoneOffset(), 1.0);
    // This label holds the plain zone id, where the Kolkata one lists cities.
    EXPECT_EQ(controller.timeZoneLabel(), u"(GMT+1:00) Europe/Berlin"_s);
    // 5 March 2025 comes before the clocks change in both Berlin and New York. The one instant is
    // therefore 10:00+0100, 09:00Z and 04:00-0500.
    const QDateTime start(QDate(2025, 3, 5), QTime(10, 0), QTimeZone("Europe/Berlin"));
    completeSteps(controller, start, start.addDays(2));
    QJsonObject body = QJsonDocument::fromJson(controller.saveBody().toJson()).object();
    EXPECT_EQ(body.value(u"start_datetime"_s).toString(), u"2025-03-05T10:00:00.000+0100"_s);
    EXPECT_EQ(body.value(u"start_datetime_gmt"_s).toString(), u"2025-03-05T09:00:00.000Z"_s);
    EXPECT_EQ(body.value(u"time_zone"_s)[u"value"_s].toString(), u"Europe/Berlin"_s);

    // A picked zone writes the same instant in its own offset.
    controller.pickTimeZone("America/New_York");
    body = QJsonDocument::fromJson(controller.saveBody().toJson()).object();
    EXPECT_EQ(body.value(u"start_datetime"_s).toString(), u"2025-03-05T04:00:00.000-0500"_s);
    // The UTC value must equal the one before the pick: choosing a zone changes how the time is
    // written and must not move the start.
    EXPECT_EQ(body.value(u"start_datetime_gmt"_s).toString(), u"2025-03-05T09:00:00.000Z"_s);
    EXPECT_EQ(body.value(u"time_zone"_s)[u"value"_s].toString(), u"America/New_York"_s);
    EXPECT_EQ(body.value(u"time_zone"_s)[u"offset"_s].toDouble(), -5.0);
    EXPECT_EQ(controller.pickedTimeZoneId(), u"America/New_York"_s);
}

// Runs every failure on one controller, so each later case also shows that the save before it left
// the steps complete enough to try again.
TEST_F(CampaignSetupTest, FailedSavesKeepTheStepsAndShowTheAnswer)
{
    auto &controller = fresh("Asia/Kolkata");
    const QDateTime start(QDate(2025, 3, 5), QTime(10, 0), QTimeZone("Asia/Kolkata"));
    completeSteps(controller, start, start.addDays(1));
    struct Case
    {
        Answer answer;
        QString toast;
    };
    // Only a JSON `message` is shown to the user. An error under another key, or a body that is
    // not JSON, falls back to the general text.
    const Case cases[] = {
        {Answer::json(QJsonObject{{u"message"_s, u"Campaign name already used"_s}}, 400), u"Campaign name already used"_s},
        {Answer::json(QJsonObject{{u"detail"_s, u"x"_s}}, 400), u"Failed to save campaign"_s},
        {Answer::raw("<html>oops</html>", "text/html", 500), u"Failed to save campaign"_s},
    };
    for (const Case &c : cases) {
        backend.answer("POST", u"/campaigns/"_s, c.answer);
        EXPECT_FALSE(runTask(controller.saveCampaign()));
        EXPECT_EQ(toastTexts().last(), c.toast);
        // The saving state has to end on failure too, and the completed steps have to stay, or the
        // next case would be stopped by the guard instead of reaching the backend.
        EXPECT_FALSE(controller.isSaving());
        EXPECT_TRUE(controller.isFrequencyDone());
        EXPECT_TRUE(controller.selectedTemplate().has_value());
    }
}

// Loads a sparse record: no list id, no time span, no description and no end. Each gap must be
// filled from elsewhere or left out of the body, not sent as a blank.
TEST_F(CampaignSetupTest, EditLoadFillsEveryStepAndKeepsAnUnreadDescription)
{
    backend.answer("GET", u"/campaigns/12/"_s,
                   Answer::json(QJsonObject{
                       {u"id"_s, 12},
                       {u"campaign_name"_s, u"Autumn"_s},
                       {u"campaign_type"_s, u"BULK_EMAIL"_s},
                       {u"list_name"_s, u"decision makers"_s},
                       {u"start_datetime"_s, u"2025-03-05T10:00:00.000+0530"_s},
                       // The end is the last run: the record keeps no end of its own.
                       {u"last_executed_at"_s, u"2025-03-09T10:00:00+05:30"_s},
                       {u"message_template_info"_s, QJsonObject{{u"id"_s, 77}, {u"template_name"_s, u"Old"_s}}},
                   }));
    // Template 77 is not among the listed 9 to 11, so it has to be fetched by itself. Its name
    // here differs from the one inside the campaign, which shows below which of the two is used.
    backend.answer("GET", u"/templates/77/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 77}, {u"template_name"_s, u"Old one"_s}, {u"template_type"_s, u"EMAIL"_s}}));
    auto &controller = fresh("Asia/Kolkata");
    // The id must be set before the load, which reads campaign 12 through it.
    controller.editingCampaignId = 12;
    runTask(controller._loadCampaignForEdit());

    EXPECT_EQ(controller.campaignName(), u"Autumn"_s);
    // The record has no time span, so these three are the defaults.
    EXPECT_EQ(controller.timeSpanType(), u"SECONDS"_s);
    EXPECT_EQ(controller.timeSpanStartRange(), 1);
    EXPECT_EQ(controller.timeSpanEndRange(), 2);
    ASSERT_TRUE(controller.selectedList().has_value());
    // The record names its list in lower case and gives no id; the match ignores case and finds
    // "Decision Makers", id 5.
    EXPECT_EQ(controller.selectedList()->id, 5);
    EXPECT_TRUE(controller.isRecipientsDone());
    ASSERT_TRUE(controller.selectedTemplate().has_value());
    EXPECT_EQ(controller.selectedTemplate()->templateName, u"Old one"_s);
    // The three listed templates plus the fetched one.
    EXPECT_EQ(controller.templates.size(), 4);
    EXPECT_TRUE(controller.isTemplateDone());
    ASSERT_TRUE(controller.endDateTime().has_value());
    // The end comes from `last_executed_at`: 10:00 at +05:30 is 04:30 UTC.
    EXPECT_EQ(controller.endDateTime()->toUTC(), QDateTime(QDate(2025, 3, 9), QTime(4, 30), Qt::UTC));

    // The record has seven keys; adding `list_id` and `message_template` makes the nine counted
    // below. The description was not in the answer, so it is left out: sending it empty could
    // overwrite text the editor was not shown.
    const QByteArray body = controller.saveBody().toJson();
    EXPECT_FALSE(QJsonDocument::fromJson(body).object().contains(u"description"_s));
    // Nothing changed: the campaign as read, with the ids of the list and template found.
    EXPECT_EQ(keysInOrder(body).size(), 9);
    backend.answer("PUT", u"/campaigns/12/"_s, Answer::json(QJsonObject{{u"id"_s, 12}}));
    EXPECT_TRUE(runTask(controller.saveCampaign()));
    EXPECT_EQ(toastTexts().last(), u"Campaign updated successfully"_s);
    EXPECT_FALSE(backend.lastRequest().jsonObject().contains(u"description"_s));

    // A typed description is sent.
    controller.saveBasicDetails(u"Autumn"_s, u"New text"_s, *controller.startDateTime(), *controller.endDateTime());
    EXPECT_EQ(QJsonDocument::fromJson(controller.saveBody().toJson()).object().value(u"description"_s), u"New text"_s);
}

} // namespace

#include "tests/support/stored_fixture.h"

#include "app/campaigns/desktop/campaign_edit_drawers.h"
#include "app/campaigns/desktop/campaign_setup_screen_desktop.h"
#include "app/ui_kit/overlay/drawer_fields.h"

#include <QLineEdit>
#include <QTest>

namespace {

// A campaign stored in another zone than the editor's, with null spans, a
// padded description and keys the app does not read.
QJsonObject awkwardCampaign()
{
    // New York moves to summer time on 9 March 2025, so the start is at -0500 and the end at
    // -0400, while the stored zone keeps offset -5. The last run differs from the end, so a body
    // that confused the two would show it. List 5 and template 9 are both among the fixture's
    // answers.
    return stored_fixture::record({
        {u"id"_s, 12},
        {u"campaign_name"_s, u"Autumn"_s},
        {u"campaign_type"_s, u"BULK_EMAIL"_s},
        {u"source_model_name"_s, u"Contact"_s},
        {u"list_name"_s, u"Decision Makers"_s},
        {u"list_id"_s, 5},
        {u"message_template"_s, 9},
        {u"message_template_info"_s, QJsonObject{{u"id"_s, 9}, {u"template_name"_s, u"T9"_s}}},
        {u"description"_s, stored_fixture::padded()},
        {u"start_datetime"_s, u"2025-03-05T10:00:00.000-0500"_s},
        {u"start_datetime_gmt"_s, u"2025-03-05T15:00:00.000Z"_s},
        {u"end_datetime"_s, u"2025-03-09T23:59:59.999-0400"_s},
        {u"end_datetime_gmt"_s, u"2025-03-10T03:59:59.999Z"_s},
        {u"last_executed_at"_s, u"2025-03-07T10:00:00-05:00"_s},
        {u"time_zone"_s, QJsonObject{{u"value"_s, u"America/New_York"_s}, {u"label"_s, u"(GMT-5:00) New York"_s},
                                     {u"offset"_s, -5}, {u"abbrev"_s, u"EST"_s}, {u"altName"_s, u"Eastern"_s}}},
        {u"time_span_type"_s, QJsonValue::Null},
        {u"time_span_start_range"_s, QJsonValue::Null},
        {u"time_span_end_range"_s, QJsonValue::Null},
    });
}

} // namespace

// Each editor of a stored campaign, one field touched as a user would: the
// body sends the campaign as stored but for that field (the set-up's PUT
// the whole record, a drawer's PATCH only its own keys).
TEST_F(CampaignSetupTest, EditsSendTheStoredCampaignButTheTouchedField)
{
    const QJsonObject stored = awkwardCampaign();
    backend.answer("GET", u"/campaigns/12/"_s, Answer::json(stored));
    backend.answer("PUT", u"/campaigns/12/"_s, Answer::json(QJsonObject{{u"id"_s, 12}}));
    backend.answer("PATCH", u"/campaigns/12/"_s, Answer::json(QJsonObject{{u"id"_s, 12}}));
    // Key clicks insert at the caret or replace the selection, so each caller places one or the
    // other first.
    const auto typeInto = [](QWidget *field, const QString &text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    };

    // `touch` makes the edit, `method` tells which request to look for, and `touched` holds the
    // keys expected to differ from the stored record.
    struct Row
    {
        const char *form;
        std::function<void(AddEditCampaignController &)> touch;
        QByteArray method;
        QJsonObject touched;
    };
    const Row rows[] = {
        {"set-up, name typed in Basic Details",
         [&](AddEditCampaignController &controller) {
             CampaignBasicDetailsDrawer drawer(controller);
             // Moves the caret to the end without selecting, so " 2" is appended to "Autumn".
             drawer.nameField()->end(false);
             typeInto(drawer.nameField(), u" 2"_s);
             // This writes the edit into the controller; the loop below then sends it with
             // `saveCampaign`.
             drawer.save();
         },
         "PUT", {{u"campaign_name"_s, u"Autumn 2"_s}}},
        {"set-up, end range typed in Time Span",
         [&](AddEditCampaignController &controller) {
             CampaignFrequencyDrawer drawer(controller);
             // Selects the shown range so that 9 replaces it. The stored unit and start range are
             // null and must go out as null, not as the defaults on screen.
             drawer.endField()->selectAll();
             typeInto(drawer.endField(), u"9"_s);
             drawer.save();
         },
         "PUT", {{u"time_span_end_range"_s, 9}}},
        {"profile drawer, name typed",
         [&](AddEditCampaignController &) {
             // The drawer forms are built from the stored record instead of the controller, and
             // their own `save` sends the PATCH.
             CampaignBasicDetailsForm form(Campaign::fromJson(StoredRecord::fromAnswer(stored)), [] {});
             retype(form.nameField(), u"Autumn 3"_s);
             runTask(form.save());
         },
         "PATCH", {{u"campaign_name"_s, u"Autumn 3"_s}}},
        {"profile drawer, unit picked",
         [&](AddEditCampaignController &) {
             CampaignTimeSpanForm form(Campaign::fromJson(StoredRecord::fromAnswer(stored)), [] {});
             form.setUnit(u"MINUTES"_s);
             runTask(form.save());
         },
         "PATCH", {{u"time_span_type"_s, u"MINUTES"_s}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form);
        // The editor sits in Kolkata while the campaign is stored in New York time, so a body that
        // rewrote the times in the local zone would fail.
        auto &controller = fresh("Asia/Kolkata");
        controller.editingCampaignId = 12;
        runTask(controller._loadCampaignForEdit());
        // `saveCampaign` refuses incomplete steps, so a load that missed the list or template
        // stops here, before the edit.
        ASSERT_TRUE(controller.isTemplateDone() && controller.isRecipientsDone());
        // Requests pile up across the rows, so the count is taken just before the edit. One more
        // afterwards proves a single send, and that `last()` below is this row's request.
        const qsizetype before = backend.countOf(row.method, u"/campaigns/12/"_s);
        row.touch(controller);
        if (row.method == "PUT")
            EXPECT_TRUE(runTask(controller.saveCampaign()));
        ASSERT_EQ(backend.countOf(row.method, u"/campaigns/12/"_s), before + 1);
        const loopback::RecordedRequest sent = backend.requestsTo(row.method, u"/campaigns/12/"_s).last();
        if (row.method == "PUT")
            EXPECT_TRUE(stored_fixture::sentStoredExcept(sent, stored, row.touched));
        else
            EXPECT_TRUE(stored_fixture::sentPartKeepsStored(sent, stored, row.touched));
    }
}
