#pragma once

// What the seeded features of the sample backend share: a fixed
// pseudo-random sequence (every run from the same seed seeds the same data),
// the time as the server writes it, and the "performed_by" record of a
// logged action.

#include "tools/sample_backend/sample_data.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

class SampleSequence
{
public:
    explicit SampleSequence(unsigned seed) : m_state(seed) {}

    int next(int bound)
    {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) % unsigned(bound));
    }

private:
    unsigned m_state;
};

inline QString sampleNow()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// The user of `userId`, or the sample team when there is none.
inline QJsonObject samplePerformer(const SampleData &data, int userId)
{
    const SampleUser *user = data.userById(userId);
    return QJsonObject{{QStringLiteral("id"), userId},
                       {QStringLiteral("name"), user ? user->fullName() : QStringLiteral("Sample Team")},
                       {QStringLiteral("email"), user ? user->email : QString()}};
}
