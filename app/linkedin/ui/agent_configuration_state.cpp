#include "app/linkedin/ui/agent_configuration_dialog_desktop.h"

#include "app/linkedin/agent_update_body.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using Section = AgentConfigurationState::Section;

// ---- Working copy ---------------------------------------------------------

namespace agent_config_detail {

QStringList cfgTextsOf(const QJsonArray &entries, const QString &first, const QString &second)
{
    QStringList out;
    for (const QJsonValue &entry : entries) {
        QString text;
        if (entry.isObject()) {
            const QJsonObject o = entry.toObject();
            const QJsonValue v = o.contains(first) && !o.value(first).isNull() ? o.value(first) : o.value(second);
            text = linkedin_read::toText(v);
        } else {
            text = linkedin_read::toText(entry);
        }
        text = text.trimmed();
        if (!text.isEmpty() && !out.contains(text))
            out.append(text);
    }
    return out;
}

QJsonArray cfgTextArray(const QStringList &list)
{
    QJsonArray out;
    for (const QString &text : list)
        out.append(text);
    return out;
}

// The stored conversion events that are still listed keep their objects;
// new ones go as {"keyword": text}.
QJsonArray cfgConversionEventsBody(const QStringList &list, const QJsonArray &stored)
{
    QJsonArray out;
    for (const QString &text : list) {
        QJsonValue kept;
        for (const QJsonValue &entry : stored) {
            if (entry.isObject() && cfgTextsOf(QJsonArray{entry}, u"keyword"_s, u"label"_s).value(0) == text) {
                kept = entry;
                break;
            }
        }
        out.append(kept.isObject() ? kept : QJsonValue(QJsonObject{{u"keyword"_s, text}}));
    }
    return out;
}

} // namespace agent_config_detail

using namespace agent_config_detail;

QString AgentConfigurationState::normaliseTone(const QString &text)
{
    if (text.isEmpty())
        return u"Professional"_s;
    return text.left(1).toUpper() + text.mid(1).toLower();
}

AgentConfigurationState AgentConfigurationState::fromAgent(const LinkedinAccountModel &a)
{
    AgentConfigurationState s;
    s.dailyLeads = std::clamp(a.dailyLeadCap > 0 ? double(a.dailyLeadCap) : 50.0, 1.0, 100.0);
    s.commentMaxPostAgeDays = a.commentMaxPostAgeDays > 0 ? int(a.commentMaxPostAgeDays) : 7;
    s.inviteWithdrawAfterDays = a.inviteWithdrawAfterDays > 0 ? int(a.inviteWithdrawAfterDays) : 14;
    if (!a.messagingMode.isEmpty())
        s.messagingMode = LinkedinMessagingModeX::fromApi(a.messagingMode);
    else
        s.messagingMode = a.autoReplyEnabled ? LinkedinMessagingMode::fullChitchat : LinkedinMessagingMode::openingOnly;
    s.autoGenerateLeads = a.autoGenerateEnabled;
    s.autoCommentOnPosts = a.autoCommentEnabled;
    s.autoInviteLeads = a.autoInviteEnabled;
    s.sendInviteWithNote = a.sendInviteWithNote;
    s.likePostBeforeInvite = a.likeBeforeInvite;
    s.handleNewInvitations = a.handleNewInvitations;
    s.handleNonLeadMessages = a.handleNonLeadMessages;
    s.autoCleanupStaleInvites = a.autoCleanupStaleInvites;
    s.icpTitles = a.icpTitles;
    s.icpIndustries = a.icpIndustries;
    s.monitoredPages = a.monitoredPages;
    s.meetingLink = a.meetingLink;
    s.customDirections = a.customDirections;
    s.conversionEvents = cfgTextsOf(a.conversionEvents, u"keyword"_s, u"label"_s);
    s.stopKeywords = a.stopKeywords;
    s.inclusionKeywords = a.inclusionKeywords;
    s.exclusionKeywords = a.exclusionKeywords;
    s.sleepEnabled = a.sleepTimeEnabled;
    // A stored hour of 0 opens at the suggested window, and is saved as shown.
    s.sleepFromHour = a.sleepStartHour == 0 ? 22 : int(std::clamp<qint64>(a.sleepStartHour, 0, 23));
    s.wakeAtHour = a.sleepEndHour == 0 ? 7 : int(std::clamp<qint64>(a.sleepEndHour, 0, 23));
    s.sleepTimezone = a.sleepTimezone.isEmpty() ? u"Asia/Calcutta (detected)"_s : a.sleepTimezone;
    s.commentTone = normaliseTone(a.commentTone);
    s.allowedLanguages = a.allowedLanguages.isEmpty() ? QStringList{u"English"_s} : a.allowedLanguages;
    s.sendDailyReport = a.dailyEmailReportEnabled;
    s.reportRecipients = a.dailyEmailReportRecipients;
    s.reportFrequency = a.dailyEmailReportFrequency.isEmpty() ? u"daily"_s : a.dailyEmailReportFrequency;
    s.initial = s.snapshot();
    return s;
}

QVariantMap AgentConfigurationState::snapshot() const
{
    return {{u"dailyLeads"_s, dailyLeads},
            {u"commentMaxPostAgeDays"_s, commentMaxPostAgeDays},
            {u"inviteWithdrawAfterDays"_s, inviteWithdrawAfterDays},
            {u"messagingMode"_s, int(messagingMode)},
            {u"autoGenerateLeads"_s, autoGenerateLeads},
            {u"autoCommentOnPosts"_s, autoCommentOnPosts},
            {u"autoInviteLeads"_s, autoInviteLeads},
            {u"sendInviteWithNote"_s, sendInviteWithNote},
            {u"likePostBeforeInvite"_s, likePostBeforeInvite},
            {u"handleNewInvitations"_s, handleNewInvitations},
            {u"handleNonLeadMessages"_s, handleNonLeadMessages},
            {u"autoCleanupStaleInvites"_s, autoCleanupStaleInvites},
            {u"icpTitles"_s, icpTitles},
            {u"icpIndustries"_s, icpIndustries},
            {u"monitoredPages"_s, monitoredPages},
            {u"meetingLink"_s, meetingLink},
            {u"customDirections"_s, customDirections},
            {u"conversionEvents"_s, conversionEvents},
            {u"stopKeywords"_s, stopKeywords},
            {u"inclusionKeywords"_s, inclusionKeywords},
            {u"exclusionKeywords"_s, exclusionKeywords},
            {u"sleepEnabled"_s, sleepEnabled},
            {u"sleepFromHour"_s, sleepFromHour},
            {u"wakeAtHour"_s, wakeAtHour},
            {u"sleepTimezone"_s, sleepTimezone},
            {u"commentTone"_s, commentTone},
            {u"allowedLanguages"_s, allowedLanguages},
            {u"sendDailyReport"_s, sendDailyReport},
            {u"reportRecipients"_s, reportRecipients},
            {u"reportFrequency"_s, reportFrequency}};
}

bool AgentConfigurationState::isDirty() const
{
    // QVariant compares lists item by item, in order.
    return snapshot() != initial;
}

void AgentConfigurationState::add(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list = list + QStringList{text};
}

void AgentConfigurationState::remove(QStringList &list, const QString &text)
{
    QStringList rest = list;
    rest.removeAll(text);
    list = rest;
}

QStringList AgentConfigurationState::keysOf(double AgentConfigurationState::*field)
{
    return field == &AgentConfigurationState::dailyLeads ? QStringList{u"daily_lead_cap"_s} : QStringList();
}

QStringList AgentConfigurationState::keysOf(int AgentConfigurationState::*field)
{
    using S = AgentConfigurationState;
    const std::pair<int S::*, const char16_t *> keys[] = {{&S::commentMaxPostAgeDays, u"comment_max_post_age_days"},
                                                          {&S::inviteWithdrawAfterDays, u"invite_withdraw_after_days"},
                                                          {&S::sleepFromHour, u"sleep_start_hour"},
                                                          {&S::wakeAtHour, u"sleep_end_hour"}};
    for (const auto &[each, key] : keys)
        if (each == field)
            return {QString::fromUtf16(key)};
    return {};
}

QStringList AgentConfigurationState::keysOf(bool AgentConfigurationState::*field)
{
    using S = AgentConfigurationState;
    const std::pair<bool S::*, const char16_t *> keys[] = {{&S::autoGenerateLeads, u"auto_generate_enabled"},
                                                           {&S::autoCommentOnPosts, u"auto_comment_enabled"},
                                                           {&S::autoInviteLeads, u"auto_invite_enabled"},
                                                           {&S::sendInviteWithNote, u"send_invite_with_note"},
                                                           {&S::likePostBeforeInvite, u"like_before_invite"},
                                                           {&S::handleNewInvitations, u"handle_new_invitations"},
                                                           {&S::handleNonLeadMessages, u"handle_non_lead_messages"},
                                                           {&S::autoCleanupStaleInvites, u"auto_cleanup_stale_invites"},
                                                           {&S::sleepEnabled, u"sleep_time_enabled"},
                                                           {&S::sendDailyReport, u"daily_email_report_enabled"}};
    for (const auto &[each, key] : keys)
        if (each == field)
            return {QString::fromUtf16(key)};
    return {};
}

QStringList AgentConfigurationState::keysOf(QString AgentConfigurationState::*field)
{
    using S = AgentConfigurationState;
    const std::pair<QString S::*, const char16_t *> keys[] = {{&S::meetingLink, u"meeting_link"},
                                                              {&S::customDirections, u"custom_directions"},
                                                              {&S::commentTone, u"comment_tone"},
                                                              {&S::reportFrequency, u"daily_email_report_frequency"}};
    for (const auto &[each, key] : keys)
        if (each == field)
            return {QString::fromUtf16(key)};
    return {};
}

QStringList AgentConfigurationState::keysOf(QStringList AgentConfigurationState::*field)
{
    using S = AgentConfigurationState;
    const std::pair<QStringList S::*, const char16_t *> keys[] = {
        {&S::icpTitles, u"icp_titles"},
        {&S::icpIndustries, u"icp_industries"},
        {&S::monitoredPages, u"monitored_pages"},
        {&S::conversionEvents, u"conversion_events"},
        {&S::stopKeywords, u"stop_after_keywords"},
        {&S::inclusionKeywords, u"inclusion_keywords"},
        {&S::exclusionKeywords, u"exclusion_keywords"},
        {&S::allowedLanguages, u"allowed_languages"},
        {&S::reportRecipients, u"daily_email_report_recipients"}};
    for (const auto &[each, key] : keys)
        if (each == field)
            return {QString::fromUtf16(key)};
    return {};
}

QStringList AgentConfigurationState::keysOf(LinkedinMessagingMode AgentConfigurationState::*)
{
    // One choice, two keys: the mode and the reply flag it implies.
    return {u"auto_reply_enabled"_s, u"messaging_mode"_s};
}

edit_body::EditBody AgentConfigurationState::body(const LinkedinAccountModel &a) const
{
    return agent_update::sendChangedAndStored(shownBody(a), edited, a);
}

platform::OrderedJsonObject AgentConfigurationState::shownBody(const LinkedinAccountModel &a) const
{
    const qint64 cap = qint64(dailyLeads);
    QString mode = u"opening_only"_s;
    if (messagingMode == LinkedinMessagingMode::noMessages)
        mode = u"none"_s;
    else if (messagingMode == LinkedinMessagingMode::fullChitchat)
        mode = u"full"_s;

    platform::OrderedJsonObject body{
        {u"daily_lead_cap", cap},
        {u"auto_generate_enabled", autoGenerateLeads},
        {u"auto_comment_enabled", autoCommentOnPosts},
        {u"auto_invite_enabled", autoInviteLeads},
        {u"auto_reply_enabled", messagingMode == LinkedinMessagingMode::fullChitchat},
        {u"messaging_mode", mode},
        {u"send_invite_with_note", sendInviteWithNote},
        {u"like_before_invite", likePostBeforeInvite},
        {u"handle_new_invitations", handleNewInvitations},
        {u"handle_non_lead_messages", handleNonLeadMessages},
        {u"auto_cleanup_stale_invites", autoCleanupStaleInvites},
        {u"comment_max_post_age_days", commentMaxPostAgeDays},
        {u"invite_withdraw_after_days", inviteWithdrawAfterDays},
        {u"sleep_time_enabled", sleepEnabled},
        {u"sleep_start_hour", sleepFromHour},
        {u"sleep_end_hour", wakeAtHour},
        {u"daily_email_report_enabled", sendDailyReport},
        {u"daily_email_report_recipients", cfgTextArray(reportRecipients)},
        {u"daily_email_report_frequency", reportFrequency},
    };
    const auto list = [&body](const char16_t *key, const QStringList &now, bool storedAny) {
        agent_update::putList(body, key, now, storedAny);
    };
    const auto trimmedText = [&body](const char16_t *key, const QString &now, const QString &stored) {
        const QString trimmed = now.trimmed();
        if (!trimmed.isEmpty() || !stored.trimmed().isEmpty())
            body.insert(key, trimmed);
    };
    list(u"icp_titles", icpTitles, !a.icpTitles.isEmpty());
    list(u"icp_industries", icpIndustries, !a.icpIndustries.isEmpty());
    list(u"allowed_languages", allowedLanguages, !a.allowedLanguages.isEmpty());
    if (!commentTone.isEmpty())
        body.insert(u"comment_tone", commentTone.toLower());
    trimmedText(u"meeting_link", meetingLink, a.meetingLink);
    trimmedText(u"custom_directions", customDirections, a.customDirections);
    list(u"monitored_pages", monitoredPages, !a.monitoredPages.isEmpty());
    const QStringList storedEvents = cfgTextsOf(a.conversionEvents, u"keyword"_s, u"label"_s);
    if (!conversionEvents.isEmpty() || !storedEvents.isEmpty())
        body.insert(u"conversion_events", cfgConversionEventsBody(conversionEvents, a.conversionEvents));
    list(u"stop_after_keywords", stopKeywords, !a.stopKeywords.isEmpty());
    list(u"inclusion_keywords", inclusionKeywords, !a.inclusionKeywords.isEmpty());
    list(u"exclusion_keywords", exclusionKeywords, !a.exclusionKeywords.isEmpty());
    return body;
}

