#pragma once

// One LinkedIn agent: a connected LinkedIn account with its limits,
// automation switches, sleep window, identity, persona, targeting, knowledge,
// saved lead search and e-mail reports, as "/ai-sdr/agents/" serves it.
//
// The record is an immutable value: a change is a new record (copyWith or a
// fresh read). Records are shared as std::shared_ptr<const ...> so that the
// agent lists can remove an agent by identity.

#include "app/core/stored_record.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

enum class LinkedinMessagingMode { noMessages, openingOnly, fullChitchat };

struct LinkedinMessagingModeX
{
    // "no_messages"/"none", "full_chitchat"/"full", anything else opening-only.
    static LinkedinMessagingMode fromApi(const QString &text);
    static QString toApi(LinkedinMessagingMode mode);
    static QString label(LinkedinMessagingMode mode);
};

// A record whose shape cannot be read (an autopilot search that is neither
// an object nor null).
class LinkedinRecordError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct AutopilotSearchConfig
{
    QString name;
    QString company;
    QString industry;
    QString keywords;
    QString location;
    QString jobTitle;
    int maxResults = 0;
    QString sourceType;
    bool autoPipeline = false;
    QString networkDistance;
    QString unipileAccountId;

    static AutopilotSearchConfig fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

class LinkedinAccountModel;
using LinkedinAgent = std::shared_ptr<const LinkedinAccountModel>;

class LinkedinAccountModel
{
public:
    LinkedinAccountModel(qint64 id, QString agentName) : id(id), agentName(std::move(agentName)) {}

    // The agent as the answer held it: an edit's body starts from it.
    StoredRecord stored;
    qint64 id = 0;
    qint64 businessRecord = 0;
    QString businessName;
    std::optional<qint64> partner;
    QString partnerName;
    QString agentName;
    QString unipileAccountId;
    QString linkedinUsername;
    QString linkedinProviderId;
    QString agentAvatarUrl;
    QString commentTone;
    QStringList icpTitles;
    QStringList icpIndustries;
    QStringList allowedLanguages;
    QStringList monitoredPages;
    qint64 dailyInviteLimit = 0;
    qint64 dailyCommentLimit = 0;
    qint64 dailyMessageLimit = 0;
    qint64 dailyLeadCap = 0;
    qint64 commentMaxPostAgeDays = 7;
    qint64 inviteWithdrawAfterDays = 14;
    bool autoGenerateEnabled = false;
    bool autoInviteEnabled = false;
    bool autoCommentEnabled = false;
    bool autoReplyEnabled = false;
    bool sendInviteWithNote = false;
    bool likeBeforeInvite = false;
    bool handleNewInvitations = false;
    bool handleNonLeadMessages = false;
    bool autoCleanupStaleInvites = false;
    bool sleepTimeEnabled = false;
    qint64 sleepStartHour = 0;
    qint64 sleepEndHour = 0;
    QString sleepTimezone;
    bool isActive = false;
    QString companyName;
    QString productDescription;
    QString meetingLink;
    QString valueProposition;
    QString targetAudience;
    QString companyWebsite;
    QString openingMode = QStringLiteral("ai");
    QString openingTemplateText;
    QString messagingMode;
    QString personaText;
    QString customDirections;
    QString agentPurpose;
    QStringList stopKeywords;
    QStringList inclusionKeywords;
    QStringList exclusionKeywords;
    QJsonObject knowledgeBase;
    QJsonArray icps;
    QJsonObject stagePrompts;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<AutopilotSearchConfig> autopilotSearchConfig;
    QJsonObject autoPostingConfig;
    QJsonArray conversionEvents;
    QJsonArray webLinks;
    QJsonObject leadCounts;
    // The keys of lead_counts in the order the answer wrote them (a parsed
    // object keeps them sorted); empty when the answer's text was not read.
    QStringList leadCountsOrder;
    bool dailyEmailReportEnabled = false;
    QStringList dailyEmailReportRecipients;
    QString dailyEmailReportFrequency = QStringLiteral("daily");
    QString dailyEmailReportLastSentAt;

    // Throws LinkedinRecordError when autopilot_search_config is neither an
    // object nor null; no other input fails.
    // The agent as the server sent it; its stored record is kept for edits.
    static LinkedinAccountModel fromJson(const StoredRecord &answer);
    static LinkedinAgent shared(const StoredRecord &answer)
    {
        return std::make_shared<const LinkedinAccountModel>(fromJson(answer));
    }

    // The 57 written keys, in the backend's order (id and the bookkeeping
    // fields are never written).
    QJsonObject toJsonObject() const;
    QByteArray toJson() const;
    static QStringList writtenKeys();

    // The fields copyWith may change; everything else is copied as it is.
    struct Changes
    {
        std::optional<QString> commentTone;
        std::optional<QStringList> icpTitles, icpIndustries, allowedLanguages;
        std::optional<qint64> dailyInviteLimit, dailyCommentLimit, dailyMessageLimit, dailyLeadCap;
        std::optional<bool> autoCommentEnabled, autoReplyEnabled, sendInviteWithNote, likeBeforeInvite,
            handleNewInvitations, handleNonLeadMessages, autoCleanupStaleInvites, sleepTimeEnabled;
        std::optional<qint64> sleepStartHour, sleepEndHour;
        std::optional<bool> isActive;
        std::optional<QString> companyName, productDescription, meetingLink, valueProposition, openingMode,
            openingTemplateText;
        std::optional<QStringList> stopKeywords;
        std::optional<QJsonObject> knowledgeBase;
        std::optional<QJsonArray> icps, webLinks;
    };
    LinkedinAccountModel copyWith(const Changes &changes) const;

    LinkedinMessagingMode messagingModeEnum() const { return LinkedinMessagingModeX::fromApi(messagingMode); }
    // The count of leads under a pipeline status key; 0 when missing.
    qint64 getLeadCount(const QString &statusKey) const;
};

// The read rules of the agent record, shared with the records of the
// statistics answer.
namespace linkedin_read {
qint64 toInt(const QJsonValue &value);
QString toText(const QJsonValue &value);
bool toBool(const QJsonValue &value);
QStringList toUniqueStringList(const QJsonValue &value);
QJsonArray toList(const QJsonValue &value);
QJsonObject toMap(const QJsonValue &value);
std::optional<QDateTime> toDate(const QJsonValue &value);
} // namespace linkedin_read

// The "All Agents" choice of the agent pickers: id 0, name "All Agents".
const LinkedinAgent &linkedinAllAgentsSentinel();
