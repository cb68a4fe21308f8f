/*
 * Turns an activity-log action code into a title, a pair of tag colours and a sentence. Each
 * public routine normalises the code and looks it up in one constant table, whose entries hold the
 * title, the tag and a function that builds the sentence. Codes without an entry fall back to the
 * code itself with blanks and to the grey tag. Sentences from the table are HTML:
 * buildLogDescription escapes the name and actor once, and the entries treat the texts they read
 * from the data themselves.
 */
#include "app/ui_kit/activity_log.h"

#include "platform/text/view_text.h"

#include <QHash>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>

#include <functional>

namespace {
// Names a colour family rather than a colour; tagColor() gives the text colour and
// getLogTagColors() derives the background from it, except for Grey.
enum class Tag { Green, Purple, Red, Blue, Orange, Amber, Grey };

// An entry must have a sentence function, since buildLogDescription calls it unchecked and an
// empty std::function throws.
struct LogEntry {
    QString title; // empty: the default title
    Tag tag = Tag::Grey;
    // Builds the sentence from the escaped name and actor and the data; an
    // empty optional means the default sentence.
    std::function<std::optional<QString>(const QString &name, const QJsonObject &data, const QString &actor)> sentence;
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// Gives text for strings, numbers and booleans: 2.5 becomes "2.5" and true becomes "true". A
// missing key, null, array or object gives an empty string. The result is not escaped.
QString dataText(const QJsonObject &data, const QString &key)
{
    const QJsonValue value = data.value(key);
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// This and the next two make sentence functions. They capture their texts by value, because the
// functions live in the table long after the call that made them.
auto fixed(QString text)
{
    return [text](const QString &, const QJsonObject &, const QString &) -> std::optional<QString> { return text; };
}

auto byActor(QString prefix)
{
    return [prefix](const QString &, const QJsonObject &, const QString &actor) -> std::optional<QString> {
        return prefix + actor;
    };
}

// For "Lead " and " created by ", name Acme and actor Ann give "Lead Acme created by Ann". Both
// arrive escaped; the fixed parts go into the HTML as they are, so they must be valid HTML
// themselves.
auto withName(QString before, QString middle)
{
    return [before, middle](const QString &name, const QJsonObject &, const QString &actor) -> std::optional<QString> {
        return before + name + middle + actor;
    };
}

// Built on the first call and shared from then on; returning a reference lets callers compare
// constFind() with cend() of the same hash. Keys must be in the form normalizeLogAction()
// produces, or no lookup finds them.
const QHash<QString, LogEntry> &entries()
{
    static const QHash<QString, LogEntry> table = {
        {QStringLiteral("contact_created"),
         {QStringLiteral("Created Contact"), Tag::Green, withName(QStringLiteral("Created contact "), QStringLiteral(" added by "))}},
        {QStringLiteral("contact_updated"),
         {QStringLiteral("Contact Updated"), Tag::Purple, byActor(QStringLiteral("Contact details updated by "))}},
        {QStringLiteral("contact_company_assign"),
         {QStringLiteral("Contact Company Assign"), Tag::Red, fixed(QStringLiteral("contact company assign"))}},
        {QStringLiteral("company_created"),
         {QStringLiteral("Created Company"), Tag::Green, withName(QStringLiteral("Created company "), QStringLiteral(" added by "))}},
        {QStringLiteral("company_updated"),
         {QStringLiteral("Company Updated"), Tag::Purple, byActor(QStringLiteral("Company details updated by "))}},
        {QStringLiteral("company_deleted"), {QStringLiteral("Company Deleted"), Tag::Red, byActor(QStringLiteral("Company deleted by "))}},
        {QStringLiteral("company_contact_assign"),
         {QStringLiteral("Contact Assigned"), Tag::Red, byActor(QStringLiteral("Contact assigned to company by "))}},
        {QStringLiteral("lead_created"),
         {QStringLiteral("Lead Created"), Tag::Green, withName(QStringLiteral("Lead "), QStringLiteral(" created by "))}},
        {QStringLiteral("lead_updated"), {QStringLiteral("Lead Updated"), Tag::Purple, byActor(QStringLiteral("Lead details updated by "))}},
        {QStringLiteral("lead_deleted"), {QStringLiteral("Lead Deleted"), Tag::Red, byActor(QStringLiteral("Lead deleted by "))}},
        {QStringLiteral("lead_partner_assign"),
         {QStringLiteral("Partner Assigned"), Tag::Blue, byActor(QStringLiteral("Partner assigned to lead by "))}},
        {QStringLiteral("lead_partner_unassign"),
         {QStringLiteral("Partner Unassigned"), Tag::Orange, byActor(QStringLiteral("Partner unassigned from lead by "))}},
        {QStringLiteral("deal_created"),
         {QStringLiteral("Deal Created"), Tag::Green, withName(QStringLiteral("Deal "), QStringLiteral(" created by "))}},
        {QStringLiteral("deal_updated"), {QStringLiteral("Deal Updated"), Tag::Purple, byActor(QStringLiteral("Deal details updated by "))}},
        {QStringLiteral("deal_deleted"), {QStringLiteral("Deal Deleted"), Tag::Red, byActor(QStringLiteral("Deal deleted by "))}},
        {QStringLiteral("deal_partner_assign"),
         {QStringLiteral("Partner Assigned"), Tag::Blue, byActor(QStringLiteral("Partner assigned to deal by "))}},
        {QStringLiteral("deal_partner_unassign"),
         {QStringLiteral("Partner Unassigned"), Tag::Orange, byActor(QStringLiteral("Partner unassigned from deal by "))}},
        {QStringLiteral("deal_stage_updated"), {QString(), Tag::Red, fixed(QStringLiteral("deal stage updated"))}},
        {QStringLiteral("custom_log"),
         {QStringLiteral("Custom Log"), Tag::Amber,
          [](const QString &, const QJsonObject &data, const QString &) -> std::optional<QString> {
              // Only an absent key leads to the default sentence "custom log"; a key holding null
              // goes on as an empty text.
              if (!data.contains(QLatin1String("custom_log_message")))
                  return std::nullopt;
              // A note is stored as HTML (the composers write it so) or as
              // plain text typed elsewhere: each reads as what it is.
              return platform::ViewText::stored(dataText(data, QStringLiteral("custom_log_message"))).markup();
          }}},
        {QStringLiteral("remark_added"),
         {QString(), Tag::Grey,
          [](const QString &, const QJsonObject &data, const QString &actor) -> std::optional<QString> {
              // The remark comes raw from the data and is escaped here, while the actor is already
              // escaped: doing it twice would show the entity of an "&" instead of the sign.
              return QStringLiteral("Remark '") + escaped(dataText(data, QStringLiteral("new_remark"))) + QStringLiteral("' added by ") + actor;
          }}},
        {QStringLiteral("remark_edited"),
         {QString(), Tag::Grey,
          [](const QString &, const QJsonObject &data, const QString &actor) -> std::optional<QString> {
              // Either remark may be missing from the data; its quotes then stand empty.
              return QStringLiteral("Remark updated from '") + escaped(dataText(data, QStringLiteral("previous_contact_remark")))
                  + QStringLiteral("' to '") + escaped(dataText(data, QStringLiteral("new_remark"))) + QStringLiteral("' by ") + actor;
          }}},
    };
    return table;
}

QColor tagColor(Tag tag)
{
    // Without a default label, compilers that check enum switches can point out a new tag that has
    // no colour. Grey leaves the switch for the return below.
    switch (tag) {
    case Tag::Green: return QColor(0x2E, 0x7D, 0x32);
    case Tag::Purple: return QColor(0x80, 0x00, 0x80);
    case Tag::Red: return QColor(0xDB, 0x00, 0x00);
    case Tag::Blue: return QColor(0x21, 0x96, 0xF3);
    case Tag::Orange: return QColor(0xE6, 0x51, 0x00);
    case Tag::Amber: return QColor(0xFF, 0x6F, 0x00);
    case Tag::Grey: break;
    }
    return QColor(0x67, 0x74, 0x89);
}

QString withBlanks(const QString &normalized)
{
    return QString(normalized).replace(QLatin1Char('_'), QLatin1Char(' '));
}
} // namespace

// Trimming comes first, so that outer blanks do not become underscores: " Deal-Stage  Updated "
// gives "deal_stage_updated". A run of white space becomes one underscore, but each hyphen is
// replaced singly, so "a - b" gives "a___b".
QString normalizeLogAction(const QString &code)
{
    static const QRegularExpression whiteSpace(QStringLiteral(R"(\s+)"));
    return code.trimmed().toLower().replace(whiteSpace, QStringLiteral("_")).replace(QLatin1Char('-'), QLatin1Char('_'));
}

// A known code with an empty title is treated like an unknown one: "deal_stage_updated" gives
// "DEAL STAGE UPDATED".
QString getLogTitleByAction(const QString &code)
{
    const QString action = normalizeLogAction(code);
    const auto it = entries().constFind(action);
    if (it != entries().cend() && !it->title.isEmpty())
        return it->title;
    return withBlanks(action).toUpper();
}

LogTagColors getLogTagColors(const QString &code)
{
    const auto it = entries().constFind(normalizeLogAction(code));
    const Tag tag = it != entries().cend() ? it->tag : Tag::Grey;
    // Grey, also used for unknown codes, has a background colour of its own; the other tags use a
    // faint tint of their text colour.
    if (tag == Tag::Grey) {
        QColor bg(0xE2, 0xE8, 0xF0);
        bg.setAlpha(128); // 50 %
        return {bg, tagColor(Tag::Grey)};
    }
    QColor bg = tagColor(tag);
    // Only the copy for the background becomes translucent (31 of 255); the text colour is fetched
    // again and stays opaque.
    bg.setAlpha(31); // 12 %
    return {bg, tagColor(tag)};
}

platform::ViewText buildLogDescription(const QString &code, const QString &name, const QJsonObject &data,
                                       const QString &actor)
{
    const QString action = normalizeLogAction(code);
    const auto it = entries().constFind(action);
    if (it != entries().cend()) {
        if (auto sentence = it->sentence(escaped(name), data, escaped(actor)))
            return platform::ViewText::html(*sentence);
    }
    // Reached for an unknown code or when the entry declines. The code has not been escaped, so it
    // must go out as plain text and not as HTML.
    return platform::ViewText::plain(withBlanks(action));
}
