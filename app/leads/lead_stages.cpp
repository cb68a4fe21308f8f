/*
 * Resolves the stage and call-remark texts of leads to codes, and finds labels and colours for
 * those codes among the options. Option lists come in through visibleOptions(); stageValue() and
 * callRemarkValue() run the same normalise() over them, each with its own older words and
 * fallback. stageLabel() and stageColor() start from the resulting code. stageUpdateBody() and
 * withStageChange() serve the two ends of an inline edit and take its values as given, without
 * normalising them.
 */
#include "app/leads/lead_stages.h"

#include "platform/json/json_read.h"

#include <QHash>
#include <QJsonArray>

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace LeadStages {

namespace {

// The keys must be lower case, since normalise() lowers the text before the lookup and a key with
// a capital would not match. The map is built on the first call and shared afterwards.
const QHash<QString, QString> &olderStageWords()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> map;
        const auto add = [&map](std::initializer_list<const char16_t *> texts, const QString &code) {
            for (const char16_t *text : texts)
                map.insert(QString::fromUtf16(text), code);
        };
        add({u"new", u"created", u"lead_captured", u"lead captured"}, kLeadCaptured);
        add({u"outreach_started", u"outreach started", u"contacted", u"outreach"}, kOutreachStarted);
        add({u"responded", u"interested", u"responded/interested", u"responded / interested",
             u"responded_interested"},
            kResponded);
        add({u"qualified", u"sales_qualified", u"sales qualified"}, kSalesQualified);
        add({u"disqualified", u"not interested", u"lost"}, kLost);
        return map;
    }();
    return words;
}

const QHash<QString, QString> &olderRemarkWords()
{
    static const QHash<QString, QString> words = [] {
        QHash<QString, QString> map;
        const auto add = [&map](std::initializer_list<const char16_t *> texts, const char16_t *code) {
            for (const char16_t *text : texts)
                map.insert(QString::fromUtf16(text), QString::fromUtf16(code));
        };
        // Spellings with blanks and with underscores need separate keys, because normalise()
        // changes only the letter case and the outer blanks.
        add({u"not started", u"not_started"}, u"NOT_STARTED");
        add({u"in progress", u"in_progress"}, u"IN_PROGRESS");
        add({u"willing to meet", u"willing_to_meet"}, u"WILLING_TO_MEET");
        add({u"not potential", u"not_potential"}, u"NOT_POTENTIAL");
        add({u"unsubscribed"}, u"UNSUBSCRIBED");
        add({u"not interested", u"not_interested"}, u"NOT_INTERESTED");
        add({u"not the right person", u"not_right_person"}, u"NOT_RIGHT_PERSON");
        add({u"out of office", u"out_of_office"}, u"OUT_OF_OFFICE");
        add({u"referred"}, u"REFERRED");
        add({u"follow up", u"follow-up", u"follow_up"}, u"FOLLOW_UP_QUESTION");
        return map;
    }();
    return words;
}

// The shared normalisation: options by value, then by label, then the older
// words, then the first option, then the fallback.
QString normalise(const QString &text, const QList<DropdownOptionModel> &options,
                  const QHash<QString, QString> &olderWords, const QString &fallback)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty())
        return fallback;
    // Values are tried over the whole list before any label, so a label cannot hide another
    // option's value: with A labelled "Lost" and LOST labelled "Closed", the text "lost" gives
    // LOST.
    for (const DropdownOptionModel &option : options) {
        if (option.value.toLower() == t)
            return option.value;
    }
    for (const DropdownOptionModel &option : options) {
        if (option.label.toLower() == t)
            return option.value;
    }
    // The code of an older word is returned even when no option carries it, so a later lookup of
    // that code among the options can miss.
    if (const auto it = olderWords.constFind(t); it != olderWords.cend())
        return *it;
    return options.isEmpty() ? fallback : options.first().value;
}

const DropdownOptionModel *optionWithValue(const QString &value, const QList<DropdownOptionModel> &options)
{
    const auto it = std::find_if(options.cbegin(), options.cend(),
                                 [&](const DropdownOptionModel &option) { return option.value == value; });
    // The pointer leads into the caller's list and holds only while that list lives unchanged.
    return it == options.cend() ? nullptr : &*it;
}

} // namespace

const QList<std::pair<QString, QString>> &leadStatuses()
{
    static const QList<std::pair<QString, QString>> statuses{
        {u"NOT_STARTED"_s, u"Not started"_s},
        {u"IN_PROGRESS"_s, u"In Progress"_s},
        {u"NOT_POTENTIAL"_s, u"Not Potential"_s},
        {u"WILLING_TO_MEET"_s, u"Willing to meet"_s},
        {u"UNSUBSCRIBED"_s, u"Unsubscribed"_s},
        {u"NOT_INTERESTED"_s, u"Not interested"_s},
        {u"NOT_RIGHT_PERSON"_s, u"Not the right person"_s},
        {u"OUT_OF_OFFICE"_s, u"Out of office"_s},
        {u"REFERRED"_s, u"Referred to other person"_s},
        {u"FOLLOW_UP_QUESTION"_s, u"Follow-up question"_s},
    };
    return statuses;
}

std::optional<QString> leadStatusLabel(const QString &code)
{
    for (const auto &[key, label] : leadStatuses()) {
        if (key == code)
            return label;
    }
    return std::nullopt;
}

QList<DropdownOptionModel> visibleOptions(const QByteArray &body)
{
    const auto list = platform::json::parseArray(body);
    if (!list)
        throw std::invalid_argument("the answer is not a JSON list");
    QList<DropdownOptionModel> options;
    for (const QJsonValue entry : *list) {
        // For an entry that is no object, toObject() gives an empty one, so this read does no harm
        // and the test below skips the entry.
        const QJsonValue hidden = entry.toObject().value(u"is_hidden");
        if (!entry.isObject() || !hidden.isBool() || hidden.toBool())
            continue;
        options.append(DropdownOptionModel::fromJson(StoredRecord::fromAnswer(entry.toObject())));
    }
    // Entries with equal `order` keep their sequence from the answer. The sequence matters beyond
    // display, because normalise() gives the first option for an unknown text.
    std::stable_sort(options.begin(), options.end(),
                     [](const DropdownOptionModel &a, const DropdownOptionModel &b) { return a.order < b.order; });
    return options;
}

QString stageValue(const QString &text, const QList<DropdownOptionModel> &stages)
{
    return normalise(text, stages, olderStageWords(), kLeadCaptured);
}

QString callRemarkValue(const std::optional<QString> &text, const QList<DropdownOptionModel> &remarks)
{
    // A missing remark becomes an empty text, which gives NOT_STARTED before the options are
    // looked at.
    return normalise(text.value_or(QString()), remarks, olderRemarkWords(), kNotStarted);
}

QString stageLabel(const QString &text, const QList<DropdownOptionModel> &stages)
{
    const QString code = stageValue(text, stages);
    if (const DropdownOptionModel *option = optionWithValue(code, stages))
        return option->label;
    // Reached when there are no options or an older word led to a code outside them: "Contacted"
    // without options becomes OUTREACH_STARTED and is shown as "OUTREACH STARTED".
    return QString(code).replace(u'_', u' ').toUpper();
}

QColor stageColor(const QString &text, const QList<DropdownOptionModel> &stages)
{
    if (const DropdownOptionModel *option = optionWithValue(stageValue(text, stages), stages))
        return option->color();
    return QColor(0x9E, 0x9E, 0x9E);
}

std::optional<QString> optionLabel(const QString &value, const QList<DropdownOptionModel> &options)
{
    if (const DropdownOptionModel *option = optionWithValue(value, options))
        return option->label;
    return std::nullopt;
}

platform::OrderedJsonObject stageUpdateBody(qint64 leadId, const LeadStageChange &change)
{
    // A value that was not picked leaves its key out altogether instead of sending null, so the
    // request names just what changed.
    platform::OrderedJsonObject body{{u"id", leadId}};
    if (change.stage)
        body.insert(u"stage", *change.stage);
    if (change.callRemark)
        body.insert(u"call_remark", *change.callRemark);
    return body;
}

Lead withStageChange(const Lead &lead, const LeadStageChange &change)
{
    if (!change.stage && !change.callRemark)
        return lead;
    BusinessInfo info;
    if (lead.businessInfo) {
        info = lead.businessInfo->copyWith(change.stage, change.callRemark);
    } else {
        info.leadStage = change.stage.value_or(QString());
        info.callRemark = change.callRemark;
    }
    // The stage is held both on the lead and in its business info, so the two are written
    // together. A change of the remark alone keeps the lead's own stage.
    return lead.copyWith({.leadStage = change.stage.value_or(lead.leadStage), .businessInfo = info});
}

} // namespace LeadStages
