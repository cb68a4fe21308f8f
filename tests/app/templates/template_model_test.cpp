// The template record's readers and write form, and the placeholder rules.

#include "app/templates/template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Checks how a template is read from an answer and written back, together with the rules for
// placeholder names. fromJson() reads one parsed record, while fromBody() also has the answer's
// raw bytes, from which the order of the variables is kept; toJson() picks the keys to write by
// the template's type. parse() gives an empty object for text that is not valid JSON or not an
// object, so a slip in a literal shows up as missing fields and not as an error.
QJsonObject parse(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

TEST(TemplateModel, ReadsIdsBooleansAndTheCreator)
{
    struct Case
    {
        const char *json;
        qint64 id;
        bool isDefault;
        std::optional<QString> creator;
    };
    const Case cases[] = {
        {R"({"id": 5, "is_default": true, "created_by_name": "Ann"})", 5, true, u"Ann"_s},
        {R"({"id": "12", "is_default": "true", "created_by": 7})", 12, false, u"7"_s},
        {R"({"id": "abc", "is_default": 1, "created_by_name": null, "created_by": "Bo"})", 0, false, u"Bo"_s},
        {R"({"id": null})", 0, false, std::nullopt},
        {R"({})", 0, false, std::nullopt},
    };
    for (const Case &c : cases) {
        // Only a JSON true makes a default template: the text "true" and the number 1 both read as
        // false. The creator comes from created_by_name, or from created_by when that is null or
        // missing, so the number 7 becomes "7".
        const Template t = Template::fromJson(StoredRecord::fromAnswer(parse(c.json)));
        EXPECT_EQ(t.id, c.id) << c.json;
        EXPECT_EQ(t.isDefault, c.isDefault) << c.json;
        EXPECT_FALSE(t.isActive) << c.json;
        EXPECT_EQ(t.createdByName, c.creator) << c.json;
        EXPECT_EQ(t.templateName, QString()) << c.json;
    }
}

TEST(TemplateModel, NonObjectButtonsOrVariablesFailTheWholeAnswer)
{
    // An array or a text where an object is expected throws, whereas null is accepted below.
    EXPECT_THROW(Template::fromJson(StoredRecord::fromAnswer(parse(R"({"template_buttons": []})"))), std::invalid_argument);
    EXPECT_THROW(Template::fromJson(StoredRecord::fromAnswer(parse(R"({"template_variables": "name"})"))), std::invalid_argument);
    EXPECT_NO_THROW(Template::fromJson(StoredRecord::fromAnswer(parse(R"({"template_buttons": null, "template_variables": {}})"))));
    // One bad row fails the whole list, even though the row before it is fine.
    EXPECT_THROW(TemplatesModel::fromBody(R"({"results": [{"id": 1}, {"template_buttons": 3}]})"),
                 std::invalid_argument);
    EXPECT_THROW(TemplatesModel::fromBody(R"({"results": [1]})"), std::invalid_argument);

    const TemplatesModel empty = TemplatesModel::fromBody("{}");
    EXPECT_EQ(empty.count, 0);
    EXPECT_TRUE(empty.results.isEmpty());
    // A count sent as text is read as a number too.
    EXPECT_EQ(TemplatesModel::fromBody(R"({"count": "7", "next": "http://x/?page=2"})").count, 7);
}

TEST(TemplateModel, DerivedTexts)
{
    Template t;
    EXPECT_EQ(t.contentPreview(), QString());
    EXPECT_TRUE(t.variablesList().isEmpty());
    // Each run of line breaks, tabs and blanks becomes a single blank, and the blank at the end
    // goes.
    t.templateBody = u"one\r\n\r\n  two\tthree "_s;
    EXPECT_EQ(t.contentPreview(), u"one two three"_s);
    t.templateVariables = QJsonObject{{u"date"_s, u""_s}, {u"name"_s, u""_s}};
    EXPECT_EQ(t.variablesList(), (QStringList{u"date"_s, u"name"_s}));

    t.templateButtons = parse(R"({"type": "BUTTONS", "buttons": [{"text": "Yes"}, {"type": "QUICK_REPLY"}]})");
    // A button without a text keeps its place as an empty label, so the labels still match the
    // buttons by position.
    EXPECT_EQ(t.buttonLabels(), (QStringList{u"Yes"_s, u""_s}));
    t.templateButtons = parse(R"({"type": "BUTTONS"})");
    EXPECT_TRUE(t.buttonLabels().isEmpty());
}

// The variables keep the order the answer wrote them in, in a page and in a
// details answer; rows without variables take no order of another's.
TEST(TemplateModel, VariablesKeepTheAnswersOrder)
{
    // QJsonObject holds its keys sorted, so the written order has to come from the bytes. Row 2
    // has no variables and must not shift the orders of its neighbours. Row 3 adds escaped quotes
    // and braces inside a text, and a key with an escape that has to be decoded before it matches.
    const QByteArray page = R"({"count": 3, "results": [
        {"id": 1, "template_variables": {"name": "", "date": "", "company size": ""}},
        {"id": 2, "template_variables": null, "template_buttons": {"type": "BUTTONS", "buttons": []}},
        {"id": 3, "template_body": "a \"quoted\" {x}", "template_variables": {"zeta\u00e9": "", "alpha": ""}}]})";
    const TemplatesModel model = TemplatesModel::fromBody(page);
    ASSERT_EQ(model.results.size(), 3);
    EXPECT_EQ(model.results[0].variablesList(), (QStringList{u"name"_s, u"date"_s, u"company size"_s}));
    EXPECT_TRUE(model.results[1].variablesList().isEmpty());
    EXPECT_EQ(model.results[2].variablesList(), (QStringList{u"zeta\u00e9"_s, u"alpha"_s}));

    const QByteArray details = R"({"id": 9, "template_variables": {"phone": "", "email": ""}})";
    // Takes the parsed object for the values and the same answer's bytes for the order.
    const Template one = Template::fromBody(QJsonDocument::fromJson(details).object(), details);
    EXPECT_EQ(one.variablesList(), (QStringList{u"phone"_s, u"email"_s}));
    // Without the answer's text the names come sorted.
    EXPECT_EQ(Template::fromJson(StoredRecord::fromAnswer(QJsonDocument::fromJson(details).object())).variablesList(),
              (QStringList{u"email"_s, u"phone"_s}));
}

TEST(TemplateModel, WriteFormFollowsTheType)
{
    Template t;
    // The id is set but does not appear in any of the written forms.
    t.id = 9;
    t.templateName = u"Hi"_s;
    t.templateType = u"WHATSAPP"_s;
    // A subject left on a WhatsApp template must not be written; once the type is EMAIL the same
    // text is. The header set below is the reverse case.
    t.templateSubject = u"never"_s;
    t.templateBody = u"Hello"_s;
    t.templateVariables = QJsonObject{{u"name"_s, u""_s}};
    EXPECT_EQ(t.toJson().toJson(),
              QByteArray(R"({"template_name":"Hi","template_type":"WHATSAPP","is_default":false,"is_active":false,)"
                         R"("template_body":"Hello","template_variables":{"name":""}})"));

    t.templateType = u"EMAIL"_s;
    t.templateHeader = u"never"_s;
    EXPECT_EQ(t.toJson().toJson(),
              QByteArray(R"({"template_name":"Hi","template_type":"EMAIL","is_default":false,"is_active":false,)"
                         R"("template_subject":"never","template_body":"Hello","template_variables":{"name":""}})"));

    // Any other type writes only the name, the type and the two flags; the body is still "Hello"
    // and stays out.
    t.templateType = u"OUTREACH"_s;
    t.templateVariables.reset();
    EXPECT_EQ(t.toJson().toJson(),
              QByteArray(R"({"template_name":"Hi","template_type":"OUTREACH","is_default":false,"is_active":false})"));
}

TEST(TemplateModel, Placeholders)
{
    EXPECT_EQ(templates::placeholderFor(u"Sender's Company"_s), u"{{senders_company}}"_s);
    EXPECT_EQ(templates::placeholderFor(u"Name"_s), u"{{name}}"_s);
    // A name keeps the blanks inside its braces, so " date " is not "date". The repeated name is
    // listed once, and {{}} and {x} are no placeholders.
    EXPECT_EQ(templates::placeholderNames(u"Hi {{name}}, {{ date }} and {{name}} {{}} {x}"_s),
              (QStringList{u"name"_s, u" date "_s}));
}

} // namespace
