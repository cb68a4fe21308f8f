/*
 * Finds the placeholders in a text and fills them from one fixed table of samples. Listing and
 * filling share one pattern, so they agree on what a placeholder is. The map is built once from
 * the table and sorts by name, so the table's order can be had only from the table.
 */
#include "app/brain/brain_template.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace brain_template {

namespace {
const QRegularExpression &brainTemplatePattern()
{
    // Word characters only, without blanks: {{first_name}} matches, {{ first_name }} does not.
    static const QRegularExpression pattern(u"\\{\\{(\\w+)\\}\\}"_s);
    return pattern;
}
} // namespace

const QList<QPair<QString, QString>> &sampleTable()
{
    static const QList<QPair<QString, QString>> table{
        {u"first_name"_s, u"Alex"_s},
        {u"last_name"_s, u"Morgan"_s},
        {u"full_name"_s, u"Alex Morgan"_s},
        {u"company"_s, u"Northwind"_s},
        {u"job_title"_s, u"Head of Growth"_s},
        {u"your_name"_s, u"Sam"_s},
        {u"your_company"_s, u"Tolvenark"_s},
        {u"your_title"_s, u"Account Executive"_s},
        {u"your_phone"_s, u"+1 415 555 0134"_s},
        {u"your_website"_s, u"tolvenark.com"_s},
        {u"booking_link"_s, u"cal.com/sam-tolvenark"_s},
    };
    return table;
}

const QMap<QString, QString> &sampleValues()
{
    static const QMap<QString, QString> values = [] {
        QMap<QString, QString> map;
        for (const auto &[name, value] : sampleTable())
            map.insert(name, value);
        return map;
    }();
    return values;
}

QStringList variables(const QString &text)
{
    QStringList names;
    for (const QRegularExpressionMatch &match : brainTemplatePattern().globalMatch(text))
        if (!names.contains(match.captured(1)))
            names.append(match.captured(1));
    return names;
}

QString filled(const QString &text)
{
    QString out;
    qsizetype last = 0;
    for (const QRegularExpressionMatch &match : brainTemplatePattern().globalMatch(text)) {
        out += text.mid(last, match.capturedStart() - last);
        // A name without a sample falls back to the whole match and stays visible: "Hi
        // {{first_name}}, {{foo}}" becomes "Hi Alex, {{foo}}".
        out += sampleValues().value(match.captured(1), match.captured(0));
        last = match.capturedEnd();
    }
    return out + text.mid(last);
}

} // namespace brain_template
