#pragma once

// The conversation with one LinkedIn lead, kept by the AI service: the last
// 20 messages, reloaded every 10 seconds on the platform clock while the
// chat is open, and sending the lead a message.
//
// One history request runs at a time (a tick while one is out is skipped)
// and an answer never replaces the list of a newer one. After close() no
// request starts and no answer changes anything.

#include "app/core/section_load.h"
#include "app/core/paged_loads.h"
#include "app/linkedin/linkedin_lead_model.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

namespace platform {
class Timer;
}

struct LinkedInChatMessage
{
    std::optional<QString> id;
    QString text;
    bool isMe = false;
    QDateTime createdAt;

    // `now` dates a message without a readable time.
    static LinkedInChatMessage fromJson(const QJsonObject &json, const QDateTime &now);
    QString timeLabel() const { return createdAt.toString(QStringLiteral("HH:mm")); }
    friend bool operator==(const LinkedInChatMessage &, const LinkedInChatMessage &) = default;
};

class LinkedInLeadChatController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPollMs = 10'000;

    explicit LinkedInLeadChatController(LinkedinLeadModel lead, QObject *parent = nullptr);
    ~LinkedInLeadChatController() override;

    const LinkedinLeadModel &lead() const { return m_lead; }
    platform::RxList<LinkedInChatMessage> messages;
    platform::Rx<bool> isLoading{true};
    // A send is out (several may be: the desktop dialog allows one at a time
    // itself, the small page any number).
    platform::Rx<bool> isSending{false};
    // Why the newest history load failed; none once one worked. With no
    // message to show, the chat tells it with Retry instead of "no messages".
    LoadFailure loadFailure;

    // The first load with the progress shown, then the 10-second poll.
    void start();
    void close();
    bool isPolling() const;
    // A history request is out.
    bool isFetching() const { return m_loads.isRunning(); }

    QCoro::Task<void> loadMessages(bool showLoading = false);
    // Appends the message at once; false (and the message taken back) when
    // the service did not take it. Blank text sends nothing.
    QCoro::Task<bool> sendMessage(QString text);

    // The lead's LinkedIn address: its own, else the provider profile's.
    QString linkedInUrl() const;

private:
    LinkedinLeadModel m_lead;
    platform::Timer *m_poll = nullptr;
    NewestLoad m_loads;
    int m_sendsOut = 0;
    bool m_closed = false;
};
