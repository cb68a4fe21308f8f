// The WhatsApp templates: reading answers, the shared controller's loads,
// the splash's prewarm, sign-out and putting in a contact's name.

#include "tests/app/templates/templates_fixture.h"

#include "app/templates/templates_feature.h"
#include "app/templates/whatsapp_template.h"
#include "app/templates/whatsapp_template_sheets.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"
#include "tests/support/keeps_place.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Checks the WhatsApp template code from the bottom up: name filling and answer reading as plain
// functions, then the shared controller against the loopback backend, then the two sheets.
// Templates pass from an answer into the controller's list, and the picker draws its rows from
// that list or shows the failure the controller holds. Tests that load set the backend's answer
// first, while several picker tests fill the list directly. A sheet reports through its finished
// signal: the picker gives the filled text or an invalid value, the preview true or false.
TEST(WhatsAppTemplates, ReplaceContactName)
{
    struct Case
    {
        QString text, name, expected;
    };
    // Both {{name}} and {{customer_name}} are filled, whatever the letter case or inner spaces,
    // and the contact's name is trimmed first. A blank name leaves gaps, as in "Hi , !". The word
    // must match in full, so {{names}} and {{senders_company}} stay as they are.
    const Case cases[] = {
        {u"Hi {{customer_name}}, {{ NAME }}!"_s, u"  Ann Lee "_s, u"Hi Ann Lee, Ann Lee!"_s},
        {u"Hi {{customer_name}}, {{ NAME }}!"_s, u"   "_s, u"Hi , !"_s},
        {u"{{Name}} from {{senders_company}} {{names}}"_s, u"Bo"_s, u"Bo from {{senders_company}} {{names}}"_s},
        // A name goes in as written: no group reference is expanded.
        {u"Hi {{name}}"_s, u"Ann \\1 $1 \\0"_s, u"Hi Ann \\1 $1 \\0"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WhatsAppTemplateController::replaceContactName(c.text, c.name), c.expected) << c.text.toStdString();
}

TEST(WhatsAppTemplates, ReadsA2xxAnswerOfAKnownShapeAndFailsOtherwise)
{
    // Feeds a status and a body straight into the reader, with no request sent.
    const auto read = [](int status, const QByteArray &body) {
        ApiResponse response;
        response.statusCode = status;
        response.body = body;
        return WhatsAppService::readTemplates(response);
    };
    // Ids come as text or as a number, and "4" reads as 4. The third entry, a bare 3, is skipped
    // without failing the answer, which leaves two templates.
    const auto rows = read(200, R"([{"id": "4", "template_name": "Offer", "template_body": "<p>Hi <b>{{name}}</b></p>"},
                                    {"id": 5, "template_body": "Reply <YES> to stop"}, 3])");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows.value().size(), 2);
    EXPECT_EQ(rows.value()[0].id, std::optional<qint64>(4));
    EXPECT_EQ(rows.value()[0].title, u"Offer"_s);
    EXPECT_EQ(rows.value()[0].body, u"Hi {{name}}"_s); // an older HTML body reaches a composer as text
    // <YES> is no HTML tag, so this body must not be taken for markup and lose the word.
    EXPECT_EQ(rows.value()[1].body, u"Reply <YES> to stop"_s) << "a plain body is kept as typed";
    // Besides a bare array, the list may sit under data, templates or results. An id that is no
    // number keeps its row in the list, only without an id.
    EXPECT_EQ(read(200, R"({"data": [{"title": "T", "message": "m"}]})").value().size(), 1);
    EXPECT_EQ(read(200, R"({"templates": [{"id": "x"}]})").value()[0].id, std::nullopt);
    EXPECT_TRUE(read(200, R"({"results": []})").value().isEmpty()) << "an empty list is a real answer";

    // A failure is never an empty list: each one keeps a reason to show.
    struct Failure
    {
        int status;
        QByteArray body;
    };
    // The 500 carries a list that would read well, so a good body must not outweigh a bad status.
    // Status 0 comes with no body at all, and the last two are valid JSON without a list where one
    // is expected.
    const QList<Failure> failures{{500, R"({"results": [{"title": "T"}]})"},
                                  {0, {}},
                                  {200, "not json"},
                                  {200, R"({"results": "none"})"},
                                  {200, R"({"count": 3})"}};
    for (const Failure &f : failures) {
        const auto result = read(f.status, f.body);
        EXPECT_FALSE(result.ok()) << f.status << " " << f.body.toStdString();
        EXPECT_FALSE(result.failure().isEmpty()) << f.body.toStdString();
    }
}

class WhatsAppControllerTest : public TemplatesTest {};

TEST_F(WhatsAppControllerTest, AForcedEmptyLoadClearsHasLoaded)
{
    backend.answer("GET", u"/templates/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{templateRow(1, u"WHATSAPP"_s)}}}));
    auto &controller = WhatsAppTemplateController::findOrPut();
    runTask(controller.loadTemplates());
    EXPECT_EQ(backend.lastRequest().queryValue(u"template_type"_s), u"WHATSAPP"_s);
    EXPECT_TRUE(controller.hasLoaded());
    backend.clearRequests();
    // The first load found a template, so a plain second one is met from the list and sends
    // nothing.
    runTask(controller.loadTemplates());
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
    // true forces a request in spite of the loaded list. The empty answer replaces the old rows
    // and puts hasLoaded() back to false, so the next plain load asks again: two requests since
    // the record was cleared.
    runTask(controller.loadTemplates(true));
    EXPECT_TRUE(controller.templates.isEmpty());
    EXPECT_FALSE(controller.hasLoaded());
    runTask(controller.loadTemplates());
    EXPECT_EQ(backend.requests().size(), 2);
}

TEST_F(WhatsAppControllerTest, PrewarmKeepsTheRegisteredInstanceAndSignOutEmptiesIt)
{
    registerTemplatesFeature();
    auto *existing = &WhatsAppTemplateController::findOrPut();
    backend.answer("GET", u"/templates/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{templateRow(1, u"WHATSAPP"_s)}}}));
    // The load started here is waited for by its effect, not run as a task. It has to fill the
    // instance already registered, since other code may hold a reference to that one.
    WhatsAppTemplateController::prewarm();
    EXPECT_EQ(&WhatsAppTemplateController::findOrPut(), existing);
    ASSERT_TRUE(waitUntil([&] { return existing->hasLoaded(); }));
    EXPECT_EQ(existing->templates.size(), 1);

    // Sign-out empties the controller in place: the same pointer is read afterwards, and the
    // templates of the last session are gone from it.
    runTask(auth().logout());
    EXPECT_TRUE(existing->templates.isEmpty());
    EXPECT_FALSE(existing->hasLoaded());
}

} // namespace

namespace {

// The picker and confirmation sheets' contents, without the overlay.
TEST_F(WhatsAppControllerTest, PickerSheetRowsAndNext)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    WhatsAppTemplate titled{1, u"Offer"_s, u"Hi {{name}}"_s};
    WhatsAppTemplate untitled{2, QString(), u"Plain {{customer_name}}"_s};
    controller.templates.assignAll({titled, untitled});

    WhatsAppTemplateBottomSheet sheet(u" Ann "_s);
    QList<QVariant> results;
    QObject::connect(&sheet, &WhatsAppTemplateBottomSheet::finished, [&](const QVariant &r) { results.append(r); });
    // Next without a pick still finishes, with an invalid value that can be told from any chosen
    // text, even an empty one.
    sheet.nextButton()->click(); // nothing chosen
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results[0].isValid());

    ASSERT_EQ(sheet.rowButtons().size(), 2);
    QStringList texts;
    for (QLabel *label : sheet.findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Offer"_s));
    EXPECT_TRUE(texts.contains(u"Plain Ann"_s));
    // Two labels for the titled row and one for the other. The search covers the whole sheet, so a
    // further QLabel anywhere in it would change this count.
    EXPECT_EQ(texts.size(), 3); // no title label for the untitled one
    sheet.resize(420, 480);
    // The qualified call is QWidget's own show(), whatever the sheet's class may declare under
    // that name, and puts the sheet up as a plain window.
    sheet.QWidget::show();
    QCoreApplication::processEvents();
    saveShot(sheet, u"templates"_s, u"whatsapp_picker"_s);
    sheet.rowButtons()[1]->click();
    sheet.nextButton()->click();
    // The result is the text ready for use, with the trimmed name filled in, not the template or
    // its id.
    EXPECT_EQ(results.last().toString(), u"Plain Ann"_s);
}

// Templates that arrive while the picker is read draw its rows again where
// the reader is.
TEST_F(WhatsAppControllerTest, PickerKeepsTheReadersPlaceAcrossAReload)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    QList<WhatsAppTemplate> templates;
    for (int id = 1; id <= 12; ++id)
        templates.append({id, u"Offer %1"_s.arg(id), u"Hi {{name}}, offer %1"_s.arg(id)});
    controller.templates.assignAll(templates);
    WhatsAppTemplateBottomSheet sheet(u"Ann"_s);
    sheet.resize(420, 360);
    sheet.QWidget::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    // The reload adds a 13th template at the end and leaves the first 12 as they were, so the
    // reader's row has not moved in the list and should not move on screen.
    EXPECT_TRUE(keepsPlace({.page = &sheet, .reload = [&] {
                                templates.append({13, u"Offer 13"_s, u"Hi {{name}}, offer 13"_s});
                                controller.templates.assignAll(templates);
                            }}));
}

// A load that adds a template above the one picked keeps the pick on it, and
// Next sends the template picked; one taken off the list leaves no pick.
TEST_F(WhatsAppControllerTest, PickerKeepsThePickedTemplateAcrossAReload)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    const WhatsAppTemplate first{1, u"Offer"_s, u"Hi {{name}}"_s};
    const WhatsAppTemplate second{2, u"Reminder"_s, u"See you {{name}}"_s};
    controller.templates.assignAll({first, second});
    WhatsAppTemplateBottomSheet sheet(u"Ann"_s);
    QList<QVariant> results;
    QObject::connect(&sheet, &WhatsAppTemplateBottomSheet::finished, [&](const QVariant &r) { results.append(r); });
    sheet.rowButtons()[1]->click();

    // The picked template, id 2, moves from index 1 to index 2. The rows are drawn again within
    // this call, so the buttons are fetched anew from the sheet; pointers held from before may be
    // stale.
    controller.templates.assignAll({{3, u"New"_s, u"Fresh {{name}}"_s}, first, second});
    ASSERT_EQ(sheet.rowButtons().size(), 3);
    EXPECT_TRUE(sheet.rowButtons()[2]->isChecked()) << "the pick stays on the template, not on its old place";
    EXPECT_FALSE(sheet.rowButtons()[1]->isChecked());
    sheet.nextButton()->click();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.last().toString(), u"See you Ann"_s);

    // The pick is dropped, not passed on to the row that remains.
    controller.templates.assignAll({first});
    EXPECT_FALSE(sheet.rowButtons()[0]->isChecked());
    sheet.nextButton()->click();
    ASSERT_EQ(results.size(), 2);
    EXPECT_FALSE(results.last().isValid()) << "a template gone from the list is no longer picked";
}

TEST_F(WhatsAppControllerTest, PickerWithoutTemplatesOffersRetry)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    WhatsAppTemplateBottomSheet sheet(u"Ann"_s);
    // No load has run yet; an empty list is enough for the button to be there.
    ASSERT_NE(sheet.retryButton(), nullptr);
    sheet.resize(420, 360);
    sheet.QWidget::show();
    QCoreApplication::processEvents();
    // The one action of the empty picker reads as a filled button.
    EXPECT_TRUE(textFitsButton(*qobject_cast<QPushButton *>(sheet.retryButton())));
    EXPECT_GE(drawnContrast(*sheet.retryButton()), 3.0);
    EXPECT_EQ(sheet.retryButton()->property("role").toString(), u"primary"_s);
    saveShot(sheet, u"templates"_s, u"whatsapp_picker_empty"_s);
    backend.answer("GET", u"/templates/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{templateRow(1, u"WHATSAPP"_s)}}}));
    sheet.retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return controller.hasLoaded(); }));
    EXPECT_EQ(sheet.rowButtons().size(), 1);
}

// A failed load is held and shown with its reason, never as "no templates";
// a tap anywhere on a row picks it.
TEST_F(WhatsAppControllerTest, PickerShowsAFailedLoadAndRowsPickOnATap)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    backend.answer("GET", u"/templates/"_s, Answer::detail(503, u"Templates are resting"_s));
    // The load fails before the sheet exists, so the sheet has to read the failure kept by the
    // controller. The task itself ends normally and leaves the reason in loadFailure().
    runTask(controller.loadTemplates(true));
    EXPECT_TRUE(controller.loadFailure().has_value());
    EXPECT_FALSE(controller.hasLoaded());

    WhatsAppTemplateBottomSheet sheet(u"Ann"_s);
    sheet.resize(420, 480);
    sheet.QWidget::show();
    QCoreApplication::processEvents();
    saveShot(sheet, u"templates"_s, u"whatsapp_picker_failed"_s);
    QStringList texts;
    // Only visible labels count, since a notice may be present in the sheet but hidden.
    for (QLabel *label : sheet.findChildren<QLabel *>())
        if (label->isVisibleTo(&sheet))
            texts.append(label->text());
    EXPECT_FALSE(texts.contains(u"No WhatsApp templates found"_s));
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString &t) { return t.contains(u"Templates are resting"_s); }))
        << texts.join(u" | "_s).toStdString();
    ASSERT_NE(sheet.retryButton(), nullptr);

    backend.answer("GET", u"/templates/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{templateRow(1, u"WHATSAPP"_s), templateRow(2, u"WHATSAPP"_s)}}}));
    sheet.retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sheet.rowButtons().size() == 2; }));
    // A good load has to drop the held reason, or an old failure would stand beside the rows that
    // followed it.
    EXPECT_FALSE(controller.loadFailure().has_value());

    QList<QVariant> results;
    QObject::connect(&sheet, &WhatsAppTemplateBottomSheet::finished, [&](const QVariant &r) { results.append(r); });
    QWidget *second = sheet.row(1);
    ASSERT_NE(second, nullptr);
    // The click goes to the row widget itself, eight pixels from its right edge at half height,
    // and not to the radio button.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(second->width() - 8, second->height() / 2));
    EXPECT_TRUE(sheet.rowButtons()[1]->isChecked()) << "the row, not only its radio, picks";
    sheet.nextButton()->click();
    ASSERT_EQ(results.size(), 1);
    EXPECT_TRUE(results[0].isValid());
}

TEST(WhatsAppTemplatePreview, BackIsFalseAndNextIsTrue)
{
    WhatsAppTemplatePreviewBottomSheet sheet(u"<b>Hi</b>"_s);
    QList<QVariant> results;
    QObject::connect(&sheet, &WhatsAppTemplatePreviewBottomSheet::finished,
                     [&](const QVariant &r) { results.append(r); });
    // False is a real answer here, unlike the picker's invalid value. The sheet stands without its
    // overlay, so both buttons can be clicked on the same one.
    sheet.backButton()->click();
    sheet.nextButton()->click();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0], QVariant(false));
    EXPECT_EQ(results[1], QVariant(true));
    const auto labels = sheet.findChildren<QLabel *>();
    // The tags must show as typed. PlainText is needed for that: QLabel's default format would
    // detect rich text and draw a bold Hi.
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text() == u"<b>Hi</b>"_s && l->textFormat() == Qt::PlainText;
    }));
}

} // namespace
