// How templates read on screen: labels, tones, sort keys, placeholder names
// and sample values.

#include "app/templates/desktop/template_table.h"
#include "app/templates/template_display.h"

#include <gtest/gtest.h>

#include <QJsonArray>

using namespace Qt::StringLiterals;
namespace td = template_display;

namespace {

// Checks the functions that turn a template's fields into screen text and tones, and the sorting
// and paging of the table. No controller or backend is needed: a test builds its templates by
// value, passes them in and compares what comes back. named() makes the rows for the sorting
// tests, with the code of the name's first character as id, so "b" gets 98 and "B" gets 66, and an
// empty name gives 0. It leaves the created date unset when none is given, which lets the date
// sort meet missing values.
Template named(const QString &name, const QString &created = {}, bool active = true)
{
    Template t;
    t.id = name.isEmpty() ? 0 : name.at(0).unicode();
    t.templateName = name;
    t.isActive = active;
    if (!created.isEmpty())
        t.createdOn = created;
    return t;
}

// One status can have different tones in different places: "disabled" is red in the table and
// neutral in the drawer, and "draft" is slate in the table and neutral in the drawer.
TEST(TemplateDisplay, StatusLabelsAndTones)
{
    struct Case {
        const char *status;
        const char *tableLabel;
        td::Tone table;
        td::Tone drawer;
    };
    // Underscores become blanks and each word gets one capital, so "pending_review" reads "Pending
    // Review". An empty status shows a dash, while "__", which holds no word at all, is shown as
    // it stands.
    for (const Case &c : std::initializer_list<Case>{
             {"pending_review", "Pending Review", td::Tone::Amber, td::Tone::Amber},
             {"INACTIVE", "Inactive", td::Tone::Neutral, td::Tone::Neutral},
             {"Approved", "Approved", td::Tone::Green, td::Tone::Green},
             {"active", "Active", td::Tone::Green, td::Tone::Green},
             {"disabled", "Disabled", td::Tone::Red, td::Tone::Neutral},
             {"draft", "Draft", td::Tone::Slate, td::Tone::Neutral},
             {"failed", "Failed", td::Tone::Red, td::Tone::Red},
             {"", "—", td::Tone::Neutral, td::Tone::Neutral},
             {"__", "__", td::Tone::Neutral, td::Tone::Neutral},
         }) {
        // The expected dash is not ASCII, so the literals are read as UTF-8.
        const QString status = QString::fromUtf8(c.status);
        EXPECT_EQ(td::tableStatusLabel(status), QString::fromUtf8(c.tableLabel)) << c.status;
        EXPECT_EQ(td::tableStatusTone(status), c.table) << c.status;
        EXPECT_EQ(td::drawerStatusTone(status), c.drawer) << c.status;
    }
    // The drawer puts the status in capitals where the table capitalises words; both show the dash
    // for an empty one.
    EXPECT_EQ(td::drawerStatusLabel(u"pending"_s), u"PENDING"_s);
    EXPECT_EQ(td::drawerStatusLabel(QString()), u"—"_s);
    EXPECT_EQ(td::cardStatusTone(u"APPROVED"_s), td::Tone::Green);
    EXPECT_EQ(td::cardStatusTone(QString()), td::Tone::Neutral);
    EXPECT_EQ(td::capitaliseWords(u"APPROVED"_s), u"Approved"_s);
    EXPECT_EQ(td::capitaliseWords(u"  "_s), QString());
}

TEST(TemplateDisplay, TypesAndWords)
{
    // EMAIL keeps its capitals in the table, whereas "whatsapp" is capitalised like a common word.
    EXPECT_EQ(td::tableTypeLabel(u"EMAIL"_s), u"EMAIL"_s);
    EXPECT_EQ(td::tableTypeLabel(u"whatsapp"_s), u"Whatsapp"_s);
    EXPECT_EQ(td::tableTypeLabel(QString()), u"—"_s);
    // The kind is found without regard to case, and a type that is neither email nor WhatsApp
    // counts as Other. bodyLabel() below likewise gives OUTREACH the general wording.
    EXPECT_EQ(td::typeKind(u"OUTREACH"_s), td::TypeKind::Other);
    EXPECT_EQ(td::typeKind(u"WhatsApp"_s), td::TypeKind::WhatsApp);
    EXPECT_EQ(td::humanise(u"WHATSAPP"_s), u"Whatsapp"_s);
    EXPECT_EQ(td::humanise(u"sender_company_name"_s), u"Sender Company Name"_s);
    EXPECT_EQ(td::bodyLabel(u"email"_s), u"Email Body"_s);
    EXPECT_EQ(td::bodyLabel(u"OUTREACH"_s), u"Message Body"_s);
}

TEST(TemplateDisplay, ContentDatesAndSamples)
{
    Template t;
    t.templateBody = u"<p>Hi {{name}}</p>"_s;
    // Without a subject the table shows the body, markup included.
    EXPECT_EQ(td::tableContent(t), u"<p>Hi {{name}}</p>"_s);
    t.templateSubject = u" "_s; // a subject of blanks still counts
    EXPECT_EQ(td::tableContent(t), u" "_s);
    EXPECT_EQ(td::tableDate(std::nullopt), u"—"_s);
    // A date that cannot be read is shown as the text it came as, not as a dash.
    EXPECT_EQ(td::tableDate(u"soon"_s), u"soon"_s);
    // The expected day is worked out in local time, because 22:30 UTC on 31 January is already 1
    // February in zones an hour and a half or more ahead. A fixed text would pass on some machines
    // only.
    EXPECT_EQ(td::tableDate(u"2025-01-31T22:30:00Z"_s),
              QDateTime(QDate(2025, 1, 31), QTime(22, 30), Qt::UTC).toLocalTime().toString(u"dd/MM/yyyy"_s));

    // Three cases in one text: a name with a sample shows the sample, a name without one keeps its
    // braces but is still wrapped in a span, and braces with blanks inside are left as plain text.
    const QString injected = td::injectSampleHighlights(u"{{name}} of {{company_size}} and {{ name }}"_s);
    EXPECT_TRUE(injected.contains(u">Jordan Avery</span>"_s));
    EXPECT_TRUE(injected.contains(u">{{company_size}}</span>"_s));
    EXPECT_TRUE(injected.endsWith(u"{{ name }}"_s));
    EXPECT_EQ(td::fillSamples(u"{{sender_company_name}} {{x}}"_s, td::drawerSampleValues()), u"Northwind Studio {{x}}"_s);
    // A sample value is text, not markup.
    EXPECT_EQ(td::fillSamples(u"{{a}}"_s, {{u"a"_s, u"<b>"_s}}), u"&lt;b&gt;"_s);
}

TEST(TemplateDisplay, CollectKeysInOrder)
{
    Template t;
    t.templateSubject = u"{{b}} {{a}}"_s;
    t.templateHeader = u"{{c}}"_s;
    t.templateBody = u"{{a}} {{ spaced }} {{B}} {{d}}"_s;
    t.templateFooter = u""_s;
    t.templateVariables = QJsonObject{{u"d"_s, u""_s}, {u"zz"_s, u""_s}};
    // Keys come from the subject, the header and the body, and last from the stored variables. The
    // body's {{a}} and the stored "d" are repeats and add nothing, the spaced name is passed over,
    // and "B" counts as different from "b".
    EXPECT_EQ(td::collectKeys(t), (QStringList{u"b"_s, u"a"_s, u"c"_s, u"B"_s, u"d"_s, u"zz"_s}));
}

TEST(TemplateDisplay, ButtonTexts)
{
    Template t;
    EXPECT_TRUE(td::buttonTexts(t).isEmpty());
    // An object without a buttons array gives no texts.
    t.templateButtons = QJsonObject{{u"type"_s, u"BUTTONS"_s}};
    EXPECT_TRUE(td::buttonTexts(t).isEmpty());
    t.templateButtons = QJsonObject{
        {u"buttons"_s, QJsonArray{QJsonObject{{u"text"_s, u"Yes"_s}}, QJsonObject{{u"type"_s, u"URL"_s}}}}};
    // A button without a text is shown as its compact JSON, so it does not vanish from the list.
    EXPECT_EQ(td::buttonTexts(t), (QStringList{u"Yes"_s, uR"({"type":"URL"})"_s}));
}

// The whole list is sorted before a page is cut from it. Sorting only the cut page would put the
// wrong rows on it.
TEST(TemplateTablePage, SortBeforeTheCutAndFlip)
{
    QList<Template> rows;
    // 42 names at 20 a page make pages of 20, 20 and 2, so page 4 is the first empty one. The
    // order is scrambled, and 16 letters come in both cases.
    const QString names = u"qwertyuiopasdfghjklzxcvbnmQWERTYUIOPASDFGH"_s; // 42
    for (QChar c : names)
        rows.append(named(QString(c) + u"-name"_s));
    // Page 2 sorted by name holds the 21st to 40th names in name order.
    QStringList sorted;
    for (const Template &t : rows)
        sorted.append(t.templateName.toLower());
    std::stable_sort(sorted.begin(), sorted.end());
    const QList<Template> page2 = templatePageRows(rows, 2, 20, {u"name"_s, true});
    ASSERT_EQ(page2.size(), 20);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(page2.at(i).templateName.toLower(), sorted.at(20 + i));
    EXPECT_TRUE(templatePageRows(rows, 4, 20, {}).isEmpty());
    // An empty sort key leaves the rows in loaded order.
    EXPECT_EQ(templatePageRows(rows, 1, 20, {}).first().templateName, rows.first().templateName);

    // Active ascending puts inactive first; created compares the stored
    // texts, missing dates first.
    const QList<Template> mixed{named(u"a"_s, u"2025-02-01T00:00:00Z"_s, true), named(u"b"_s, {}, false),
                                named(u"c"_s, u"2024-12-31T23:00:00Z"_s, true)};
    EXPECT_EQ(templatePageRows(mixed, 1, 20, {u"active"_s, true}).first().templateName, u"b"_s);
    const QList<Template> byDate = templatePageRows(mixed, 1, 20, {u"created"_s, true});
    EXPECT_EQ((QStringList{byDate[0].templateName, byDate[1].templateName, byDate[2].templateName}),
              (QStringList{u"b"_s, u"c"_s, u"a"_s}));
    const QList<Template> down = templatePageRows(mixed, 1, 20, {u"created"_s, false});
    EXPECT_EQ(down.first().templateName, u"a"_s);

    // Names equal without case keep their loaded order both ways, and the
    // full sort and the page agree.
    const QList<Template> ties{named(u"b"_s), named(u"B"_s), named(u"a"_s), named(u"A"_s)};
    const auto namesOf = [](const QList<Template> &list) {
        QStringList out;
        for (const Template &t : list)
            out.append(t.templateName);
        return out;
    };
    EXPECT_EQ(namesOf(templatePageRows(ties, 1, 20, {u"name"_s, true})), (QStringList{u"a"_s, u"A"_s, u"b"_s, u"B"_s}));
    // Descending is not the ascending list turned round, which would give B, b, A, a. Equal names
    // keep their loaded order, so "b" still stands before "B".
    EXPECT_EQ(namesOf(templatePageRows(ties, 1, 20, {u"name"_s, false})), (QStringList{u"b"_s, u"B"_s, u"a"_s, u"A"_s}));
    EXPECT_EQ(namesOf(td::sortedTemplates(ties, u"name"_s, false)), (QStringList{u"b"_s, u"B"_s, u"a"_s, u"A"_s}));
}

} // namespace
