#pragma once

// An ideal customer profile of "/leads/user-icps/": the companies (the
// firmographic bounds) and the people (the buying committee) an agent's
// outreach aims at, its tag lists and free-text requirements.
//
// The records are plain values. The reader never fails on a missing key; the
// one shape it refuses is a `data.personas` that is present but not a list
// (IcpReadError). The whole `data` map is kept, so the keys this client does
// not edit survive a write-back.

#include "app/core/stored_record.h"
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <stdexcept>

class IcpReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The reading rules of the profile records, shared with the brain's other
// records.
namespace icp_read {
QString text(const QJsonValue &value);
qint64 integer(const QJsonValue &value);
double number(const QJsonValue &value);
// true/false as it is, a text "true" in any case, the integer 1.
bool flag(const QJsonValue &value);
// The items' text forms, trimmed, empty ones dropped; not a list: empty.
QStringList textList(const QJsonValue &value);
QJsonObject map(const QJsonValue &value);
// A number without a fractional part as a whole number, else its shortest
// decimal form; a `real` number (one written with a decimal point) keeps
// its point, so a whole one reads 5.0.
QString numberText(double value, bool real = false);
} // namespace icp_read

struct IcpFirmographic
{
    QStringList hq;
    QStringList industries;
    double revenueMin = 0;
    double revenueMax = 0;
    // The bound was received as a decimal number (5.0, 2.5) rather than as
    // an integer; Qt's reader does not tell, keepIcpNumberKinds reads it
    // from the answer's text.
    bool revenueMinReal = false;
    bool revenueMaxReal = false;
    qint64 employeesMin = 0;
    qint64 employeesMax = 0;
    bool revenueUnlimited = false;
    bool employeesUnlimited = false;

    static IcpFirmographic fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    QString employeesLabel() const;
    QString revenueLabel() const;
    QString statLabel() const;
    // The bounds as their own decimal text, each of the kind it was received.
    QString revenueMinText() const { return icp_read::numberText(revenueMin, revenueMinReal); }
    QString revenueMaxText() const { return icp_read::numberText(revenueMax, revenueMaxReal); }
    friend bool operator==(const IcpFirmographic &, const IcpFirmographic &) = default;
};

struct IcpPersona
{
    QString id;
    QString name;
    QString titles; // comma-separated job titles in one text
    QString valueProp;
    QString description;
    QStringList roles;

    static IcpPersona fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
    QString displayLabel() const { return name.isEmpty() ? titles : name; }
    bool operator==(const IcpPersona &) const = default;
};

// The read-only view of a persona on the small-screen profile pages.
struct BuyingCommitteeMember
{
    QString name;
    QStringList roles;
    QString description;
    QString valueProp;
};

struct UserIcpModel
{
    // The profile as the answer held it: an edit's body starts from it.
    StoredRecord stored;
    qint64 id = 0; // 0: never stored (a proposal or a new profile)
    QString name;
    QString description;
    bool isDefault = false;
    IcpFirmographic firmographic;
    QList<IcpPersona> personas;
    QStringList techStack;
    QStringList exclusions;
    QStringList painPoints;
    QStringList fundingStage;
    QStringList growthSignals;
    QString additionalRequirements;
    QJsonObject data;

    // A profile as the server sent it (its stored record kept for edits).
    // Throws IcpReadError when data.personas is present but not a list.
    static UserIcpModel fromJson(const StoredRecord &answer);
    // An unsaved profile read from `json` (a proposal): no stored record.
    static UserIcpModel draft(const QJsonObject &json);

    // [employeesMin, employeesMax]; empty when both are 0.
    QList<qint64> headcountRange() const;
    // [revenueMin, revenueMax]; empty when both are 0.
    QList<double> revenueRangeUsdM() const;
    QList<BuyingCommitteeMember> buyingCommittee() const;

    // The `data` map as read, with the edited keys set from the record.
    QJsonObject writtenData() const;
    // The body of a create (with `is_default` false) or an update.
    QJsonObject toWrittenJson(bool creating) const;
    friend bool operator==(const UserIcpModel &, const UserIcpModel &) = default;
};

// Marks, in `icps` read from `answer` (one profile, a list of them, or an
// object holding the list under "results"), which revenue bounds the answer
// wrote as decimal numbers, matching the profiles by id.
void keepIcpNumberKinds(QList<UserIcpModel> &icps, const QByteArray &answer);

// The `data` map of a write: `base` with the seven edited keys set.
QJsonObject icpWrittenData(QJsonObject base, const IcpFirmographic &firmographic, const QList<IcpPersona> &personas,
                           const QStringList &techStack, const QStringList &fundingStage,
                           const QStringList &growthSignals, const QStringList &painPoints,
                           const QStringList &exclusions);
