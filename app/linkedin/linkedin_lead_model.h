#pragma once

// A LinkedIn lead of "/ai-sdr/leads/": one person an agent works on, with the
// provider's profile of them, their scores, pipeline status and times.
//
// The reader is strict where the backend promises a type: a key that must be
// a text, an object or a list and holds something else makes the whole lead
// (and the page that carries it) unreadable. Everything else is read
// leniently.

#include <QJsonObject>
#include <QMetaType>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace platform::json {
class StrictReader;
}

class LinkedinLeadReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct UnipileCompanyModel
{
    std::optional<QString> logoUrl;
    static UnipileCompanyModel read(platform::json::StrictReader &reader);
    friend bool operator==(const UnipileCompanyModel &, const UnipileCompanyModel &) = default;
};

struct UnipileDataModel
{
    std::optional<QString> id;
    std::optional<QString> headline;
    std::optional<QString> location;
    std::optional<QString> publicProfileUrl;
    std::optional<QString> profilePictureUrl;
    std::optional<QString> networkDistance;
    std::optional<UnipileCompanyModel> company;

    static UnipileDataModel read(platform::json::StrictReader &reader);
    friend bool operator==(const UnipileDataModel &, const UnipileDataModel &) = default;
};

struct LinkedinLeadModel
{
    qint64 id = 0;
    qint64 agent = 0;
    std::optional<QString> sourceType;
    std::optional<QString> personLinkedinUrl;
    std::optional<QString> fullName;
    std::optional<QString> title;
    std::optional<QString> company;
    std::optional<QString> location;
    std::optional<QString> latestPost;
    std::optional<QString> latestPostUrl;
    std::optional<QString> latestComment;
    bool latestCommentPosted = false;
    UnipileDataModel rawUnipileData;
    std::optional<qint64> leadScore;
    std::optional<qint64> icpScore;
    std::optional<qint64> hotLeadScore;
    std::optional<QString> hotLeadReason;
    std::optional<QString> hotLeadSignal;
    std::optional<QString> sdrStatus;
    std::optional<QString> sdrLastActionAt;
    bool agentPaused = false;
    std::optional<QString> inviteSentAt;
    std::optional<QString> connectedAt;
    std::optional<QString> messagedAt;
    std::optional<QString> lastReplyAt;
    std::optional<QString> followUpAt;
    qint64 messagePhase = 0;
    std::optional<qint64> crmRecordId;
    std::optional<QString> createdAt;
    QStringList leadPlan;

    // Throws LinkedinLeadReadError when a strict key has the wrong type.
    static LinkedinLeadModel fromJson(const QJsonObject &json);
    static LinkedinLeadModel read(platform::json::StrictReader &reader);

    QString fullNameText() const { return fullName.value_or(QString()); }
    friend bool operator==(const LinkedinLeadModel &, const LinkedinLeadModel &) = default;
};

struct LinkedinLeadsPaginatedModel
{
    qint64 count = 0;
    QList<LinkedinLeadModel> results;

    static LinkedinLeadsPaginatedModel fromJson(const QJsonObject &json);
};

Q_DECLARE_METATYPE(LinkedinLeadModel)
