// The WhatsApp templates: reading answers, the shared controller's loads,
// the splash's prewarm, sign-out and putting in a contact's name.

#include "tests/app/templates/templates_fixture.h"

#include "app/templates/templates_feature.h"
#include "app/templates/whatsapp_template.h"
#include "app/templates/whatsapp_template_sheets.h"
#include "tests/support/readability.h"
#include "tests/support/screen_shots.h"

#include <QAbstractButton>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

TEST(WhatsAppTemplates, ReplaceContactName)
{
    struct Case
    {
        QString text, name, expected;
    };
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

TEST(WhatsAppTemplates, ReadsOnlyA2xxAnswerOfAnyKnownShape)
{
    const QByteArray list = R"([{"id": "4", "template_name": "Offer", "template_body": "<p>Hi <b>{{name}}</b></p>"}, 3])";
    const auto rows = WhatsAppService::readTemplates(200, list);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].id, std::optional<qint64>(4));
    EXPECT_EQ(rows[0].title, u"Offer"_s);
    EXPECT_EQ(rows[0].body, u"Hi {{name}}"_s); // an older HTML body reaches a composer as text
    EXPECT_EQ(WhatsAppService::readTemplates(200, R"({"data": [{"title": "T", "message": "m"}]})").size(), 1);
    EXPECT_EQ(WhatsAppService::readTemplates(200, R"({"templates": [{"id": "x"}]})")[0].id, std::nullopt);
    EXPECT_TRUE(WhatsAppService::readTemplates(500, R"({"results": [{"title": "T"}]})").isEmpty());
    EXPECT_TRUE(WhatsAppService::readTemplates(200, "not json").isEmpty());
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
    runTask(controller.loadTemplates());
    EXPECT_TRUE(backend.requests().isEmpty());

    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray{}}}));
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
    WhatsAppTemplateController::prewarm();
    EXPECT_EQ(&WhatsAppTemplateController::findOrPut(), existing);
    ASSERT_TRUE(waitUntil([&] { return existing->hasLoaded(); }));
    EXPECT_EQ(existing->templates.size(), 1);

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
    sheet.nextButton()->click(); // nothing chosen
    ASSERT_EQ(results.size(), 1);
    EXPECT_FALSE(results[0].isValid());

    ASSERT_EQ(sheet.rowButtons().size(), 2);
    QStringList texts;
    for (QLabel *label : sheet.findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(u"Offer"_s));
    EXPECT_TRUE(texts.contains(u"Plain Ann"_s));
    EXPECT_EQ(texts.size(), 3); // no title label for the untitled one
    sheet.resize(420, 480);
    sheet.QWidget::show();
    QCoreApplication::processEvents();
    saveShot(sheet, u"templates"_s, u"whatsapp_picker"_s);
    sheet.rowButtons()[1]->click();
    sheet.nextButton()->click();
    EXPECT_EQ(results.last().toString(), u"Plain Ann"_s);
}

TEST_F(WhatsAppControllerTest, PickerWithoutTemplatesOffersRetry)
{
    auto &controller = WhatsAppTemplateController::findOrPut();
    WhatsAppTemplateBottomSheet sheet(u"Ann"_s);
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

TEST(WhatsAppTemplatePreview, BackIsFalseAndNextIsTrue)
{
    WhatsAppTemplatePreviewBottomSheet sheet(u"<b>Hi</b>"_s);
    QList<QVariant> results;
    QObject::connect(&sheet, &WhatsAppTemplatePreviewBottomSheet::finished,
                     [&](const QVariant &r) { results.append(r); });
    sheet.backButton()->click();
    sheet.nextButton()->click();
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(results[0], QVariant(false));
    EXPECT_EQ(results[1], QVariant(true));
    const auto labels = sheet.findChildren<QLabel *>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel *l) {
        return l->text() == u"<b>Hi</b>"_s && l->textFormat() == Qt::PlainText;
    }));
}

} // namespace
