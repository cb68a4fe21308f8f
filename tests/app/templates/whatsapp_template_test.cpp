// The WhatsApp templates: reading answers, the shared controller's loads,
// the splash's prewarm, sign-out and putting in a contact's name.

#include "tests/app/templates/templates_fixture.h"

#include "app/templates/templates_feature.h"
#include "app/templates/whatsapp_template.h"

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
