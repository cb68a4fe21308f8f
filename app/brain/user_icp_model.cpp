/*
 * Turns profile JSON into typed fields, derives labels and ranges from them, and writes them back.
 * The icp_read functions accept loosely typed values and fall back to empty, zero or false, so
 * draft() refuses a profile only when its personas are neither a list nor null. The model keeps
 * the whole `data` object, and icpWrittenData lays the typed fields over it, so keys not read here
 * survive a save. keepIcpNumberKinds goes over the raw answer again for a detail that the parsed
 * JSON loses.
 */
#include "app/brain/user_icp_model.h"

#include "platform/json/json_text.h"

#include <QJsonDocument>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace icp_read {

QString text(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return {};
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? u"true"_s : u"false"_s;
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // Whole values lose their fraction: 5.0 becomes "5", while 0.5 stays "0.5".
        return numberText(d);
    }
    default:
        // An array or object becomes compact JSON text, so [1,2] reads as "[1,2]".
        return QString::fromUtf8(QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact));
    }
}

qint64 integer(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The round trip through qint64 tells whole numbers from others: 12.0 gives 12.
        if (d == double(qint64(d)))
            return qint64(d);
        return 0; // 12.7 is not a whole number
    }
    bool ok = false;
    // Other types go through their text: " 42 " gives 42, while "12.7", true and null do not parse
    // as integers and give 0.
    const qint64 parsed = text(value).trimmed().toLongLong(&ok);
    return ok ? parsed : 0;
}

double number(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    // The same lenient reading as integer(), but fractions count: " 3.5 " gives 3.5, and
    // unreadable text gives 0.
    const double parsed = text(value).trimmed().toDouble(&ok);
    return ok ? parsed : 0;
}

// True for true, for "true" in any letter case and for the number 1. The text "1" and the number 2
// are false.
bool flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString().toLower() == u"true";
    if (value.isDouble())
        return value.toDouble() == 1.0;
    return false;
}

QStringList textList(const QJsonValue &value)
{
    QStringList out;
    if (!value.isArray())
        return out;
    for (const QJsonValue &item : value.toArray()) {
        // Trimmed before the test, so blank and null items drop out: ["SaaS ", "", null, 7] gives
        // "SaaS" and "7".
        const QString t = text(item).trimmed();
        if (!t.isEmpty())
            out.append(t);
    }
    return out;
}

QJsonObject map(const QJsonValue &value)
{
    // An empty object for anything else lets callers look up nested keys without checking each
    // level.
    return value.isObject() ? value.toObject() : QJsonObject();
}

QString numberText(double value, bool real)
{
    // `real` matters for whole values alone: 10 is written "10" or, when real, "10.0"; 2.5 is
    // "2.5" either way.
    if (value == double(qint64(value)))
        return QString::number(qint64(value)) + (real ? u".0"_s : QString());
    // The shortest digits that read back as the same double, so 0.1 does not turn into a long
    // fraction.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace icp_read

IcpFirmographic IcpFirmographic::fromJson(const QJsonObject &json)
{
    IcpFirmographic f;
    f.hq = icp_read::textList(json.value(u"hq"));
    f.industries = icp_read::textList(json.value(u"industries"));
    f.revenueMin = icp_read::number(json.value(u"revenueMin"));
    f.revenueMax = icp_read::number(json.value(u"revenueMax"));
    // Head counts are whole numbers, so a fractional one reads as 0, while the revenue bounds
    // above keep fractions.
    f.employeesMin = icp_read::integer(json.value(u"employeesMin"));
    f.employeesMax = icp_read::integer(json.value(u"employeesMax"));
    f.revenueUnlimited = icp_read::flag(json.value(u"revenueUnlimited"));
    f.employeesUnlimited = icp_read::flag(json.value(u"employeesUnlimited"));
    return f;
}

QJsonObject IcpFirmographic::toJson() const
{
    return QJsonObject{{u"hq"_s, QJsonArray::fromStringList(hq)},
                       {u"industries"_s, QJsonArray::fromStringList(industries)},
                       {u"revenueMin"_s, revenueMin},
                       {u"revenueMax"_s, revenueMax},
                       {u"employeesMin"_s, employeesMin},
                       {u"employeesMax"_s, employeesMax},
                       {u"revenueUnlimited"_s, revenueUnlimited},
                       {u"employeesUnlimited"_s, employeesUnlimited}};
}

QString IcpFirmographic::employeesLabel() const
{
    // A maximum of 0 counts as no upper bound, and the unlimited flag wins over a stored maximum.
    // 50 and 200 give "50–200 employees"; with the flag set or a maximum of 0 it is "50+
    // employees".
    if (!employeesUnlimited && employeesMax != 0)
        return QString::number(employeesMin) + u"–"_s + QString::number(employeesMax) + u" employees"_s;
    return QString::number(employeesMin) + u"+ employees"_s;
}

QString IcpFirmographic::revenueLabel() const
{
    const QString min = u"$"_s + icp_read::numberText(revenueMin) + u"M"_s;
    // The same rule as for employees: 1 and 10 give "$1M–$10M", without an upper bound "$1M+".
    if (!revenueUnlimited && revenueMax != 0)
        return min + u"–$"_s + icp_read::numberText(revenueMax) + u"M"_s;
    return min + u"+"_s;
}

QString IcpFirmographic::statLabel() const
{
    return employeesLabel() + u" · "_s + revenueLabel();
}

IcpPersona IcpPersona::fromJson(const QJsonObject &json)
{
    IcpPersona p;
    p.id = icp_read::text(json.value(u"id"));
    p.name = icp_read::text(json.value(u"name"));
    p.titles = icp_read::text(json.value(u"titles"));
    p.valueProp = icp_read::text(json.value(u"valueProp"));
    p.description = icp_read::text(json.value(u"description"));
    p.roles = icp_read::textList(json.value(u"roles"));
    return p;
}

QJsonObject IcpPersona::toJson() const
{
    return QJsonObject{{u"id"_s, id},
                       {u"name"_s, name},
                       {u"titles"_s, titles},
                       {u"description"_s, description},
                       {u"valueProp"_s, valueProp},
                       {u"roles"_s, QJsonArray::fromStringList(roles)}};
}

UserIcpModel UserIcpModel::fromJson(const StoredRecord &answer)
{
    // Parsed like a draft, then the answer itself is attached; a model made by draft() alone has
    // `stored` as it was constructed.
    UserIcpModel m = draft(answer.json());
    m.stored = answer;
    return m;
}

UserIcpModel UserIcpModel::draft(const QJsonObject &json)
{
    UserIcpModel m;
    m.id = icp_read::integer(json.value(u"id"));
    m.name = icp_read::text(json.value(u"name"));
    m.description = icp_read::text(json.value(u"description"));
    m.isDefault = icp_read::flag(json.value(u"is_default"));
    // Kept whole, not just the keys read below, because writtenData() uses it as its base.
    m.data = icp_read::map(json.value(u"data"));
    // Without a firmographic object all bounds are 0, the lists are empty and both flags are
    // false.
    m.firmographic = IcpFirmographic::fromJson(icp_read::map(m.data.value(u"firmographic")));
    // A null list reads as none; any other value that is not a list fails the read.
    const QJsonValue personas = m.data.value(u"personas");
    if (!personas.isUndefined() && !personas.isNull()) {
        if (!personas.isArray())
            throw IcpReadError("data.personas is not a list");
        for (const QJsonValue &item : personas.toArray()) {
            // An item that is not an object is skipped and does not fail the profile.
            if (item.isObject())
                m.personas.append(IcpPersona::fromJson(item.toObject()));
        }
    }
    m.techStack = icp_read::textList(m.data.value(u"techStack"));
    m.exclusions = icp_read::textList(m.data.value(u"exclusions"));
    m.painPoints = icp_read::textList(m.data.value(u"painPoints"));
    m.fundingStage = icp_read::textList(m.data.value(u"fundingStage"));
    m.growthSignals = icp_read::textList(m.data.value(u"growthSignals"));
    // icpWrittenData takes no argument for this text, so a save carries it as it stands in `data`.
    m.additionalRequirements = icp_read::text(m.data.value(u"additional_requirements"));
    return m;
}

QList<qint64> UserIcpModel::headcountRange() const
{
    // Empty only when both bounds are 0. A single bound still gives a pair: 50 with no maximum
    // returns {50, 0}, so a reader must take the second 0 as open.
    if (firmographic.employeesMin == 0 && firmographic.employeesMax == 0)
        return {};
    return {firmographic.employeesMin, firmographic.employeesMax};
}

QList<double> UserIcpModel::revenueRangeUsdM() const
{
    // The same rule as headcountRange, with fractions kept.
    if (firmographic.revenueMin == 0 && firmographic.revenueMax == 0)
        return {};
    return {firmographic.revenueMin, firmographic.revenueMax};
}

QList<BuyingCommitteeMember> UserIcpModel::buyingCommittee() const
{
    QList<BuyingCommitteeMember> out;
    for (const IcpPersona &p : personas)
        out.append({p.name, p.roles, p.description, p.valueProp});
    return out;
}

QJsonObject icpWrittenData(QJsonObject base, const IcpFirmographic &firmographic, const QList<IcpPersona> &personas,
                           const QStringList &techStack, const QStringList &fundingStage,
                           const QStringList &growthSignals, const QStringList &painPoints,
                           const QStringList &exclusions)
{
    // `base` is a copy, so the caller's object stays as it was. Each insert replaces its key, and
    // an empty list is written as [], so clearing a list is saved too.
    base.insert(u"techStack"_s, QJsonArray::fromStringList(techStack));
    base.insert(u"fundingStage"_s, QJsonArray::fromStringList(fundingStage));
    base.insert(u"growthSignals"_s, QJsonArray::fromStringList(growthSignals));
    base.insert(u"painPoints"_s, QJsonArray::fromStringList(painPoints));
    base.insert(u"exclusions"_s, QJsonArray::fromStringList(exclusions));
    QJsonArray list;
    for (const IcpPersona &p : personas)
        list.append(p.toJson());
    // Personas and firmographic are replaced whole by what their toJson() writes; unlike at the
    // top level, other keys inside them are not carried over.
    base.insert(u"personas"_s, list);
    base.insert(u"firmographic"_s, firmographic.toJson());
    return base;
}

QJsonObject UserIcpModel::writtenData() const
{
    return icpWrittenData(data, firmographic, personas, techStack, fundingStage, growthSignals, painPoints,
                          exclusions);
}

QJsonObject UserIcpModel::toWrittenJson(bool creating) const
{
    QJsonObject out{{u"name"_s, name}, {u"description"_s, description}, {u"data"_s, writtenData()}};
    // Only a new profile states is_default. An update leaves the key out, and neither body
    // contains the id.
    if (creating)
        out.insert(u"is_default"_s, false);
    return out;
}

// QJsonDocument reads 10 and 10.0 as the same double, so the raw answer is parsed again to learn
// which revenue bounds were written as reals. Models are matched by id, and an answer that does
// not parse leaves their flags unchanged.
void keepIcpNumberKinds(QList<UserIcpModel> &icps, const QByteArray &answer)
{
    using platform::json::JsonText;
    const std::optional<JsonText> text = JsonText::parse(answer);
    if (!text)
        return;
    const auto take = [&](qsizetype icp) {
        // The profile's id as the model reads it: a number, a numeric text, none.
        const qsizetype id = text->member(icp, u"id");
        // Has to give the same id as icp_read::integer did for the model, or the match below finds
        // nothing. A missing id stays 0.
        qint64 icpId = 0;
        if (id >= 0 && text->type(id) == JsonText::Type::Number)
            icpId = text->integer(id).value_or(0);
        else if (id >= 0 && text->type(id) == JsonText::Type::String)
            icpId = text->string(id).trimmed().toLongLong();
        const qsizetype data = text->member(icp, u"data");
        if (data < 0 || text->type(data) != JsonText::Type::Object)
            return;
        const qsizetype firm = text->member(data, u"firmographic");
        if (firm < 0 || text->type(firm) != JsonText::Type::Object)
            return;
        const auto real = [&](QStringView key) {
            const qsizetype bound = text->member(firm, key);
            // A bound that is missing or sent as text counts as not real.
            return bound >= 0 && text->type(bound) == JsonText::Type::Number && text->isReal(bound);
        };
        // No stop at the first match: every model with this id gets the flags.
        for (UserIcpModel &model : icps)
            if (model.id == icpId) {
                model.firmographic.revenueMinReal = real(u"revenueMin");
                model.firmographic.revenueMaxReal = real(u"revenueMax");
            }
    };
    qsizetype list = JsonText::root();
    // Three shapes are accepted: an object with a `results` list, a single profile object, and a
    // bare list. An object without such a list is taken as the profile itself.
    if (text->type(list) == JsonText::Type::Object) {
        const qsizetype results = text->member(list, u"results");
        if (results < 0 || text->type(results) != JsonText::Type::Array) {
            take(list);
            return;
        }
        list = results;
    }
    if (text->type(list) != JsonText::Type::Array)
        return;
    // Values are addressed by index: the first element follows its list directly, and next() steps
    // over a whole value with its contents. The loop therefore visits direct elements only and
    // ends where the list does.
    for (qsizetype element = list + 1, last = text->next(list); element < last; element = text->next(element))
        if (text->type(element) == JsonText::Type::Object)
            take(element);
}
