/*
 * Keeps the chat with one lead up to date by polling its history, and sends messages. start loads
 * at once and then on a timer, and close stops the timer and makes answers still out count for
 * nothing. A sent message appears in the list before the server confirms it and is taken back if
 * the send fails. Sending also makes history loads already under way stale, since their answers
 * would lack the new message.
 */
#include "app/linkedin/linkedin_lead_chat.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/ui_kit/iso_date.h"

#include "platform/clock/clock.h"
#include "platform/clock/timer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Turns a JSON scalar into text: 42 gives "42" without decimals, 1.5 gives "1.5". Null, arrays and
// objects give an empty string.
QString chatTextForm(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double n = value.toDouble();
        return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n);
    }
    if (value.isBool())
        return value.toBool() ? u"true"_s : u"false"_s;
    return {};
}

// The tail brings its own leading slash: lead 7 with "/send" ends in "leads/7/send".
QString chatPath(qint64 leadId, QStringView tail)
{
    return ApiPath::aiService(u"/api/sdr/chat/leads/"_s + QString::number(leadId) + tail.toString());
}

} // namespace

LinkedInChatMessage LinkedInChatMessage::fromJson(const QJsonObject &json, const QDateTime &now)
{
    LinkedInChatMessage m;
    const QJsonValue id = json.value(u"id");
    if (!id.isUndefined() && !id.isNull())
        m.id = chatTextForm(id);
    // The first key with a non-null value wins, even if its text is empty.
    for (QStringView key : {u"text", u"message", u"content"}) {
        const QJsonValue value = json.value(key);
        if (!value.isUndefined() && !value.isNull()) {
            m.text = chatTextForm(value);
            break;
        }
    }
    // Only a real JSON true marks the user's own message; 1 or "true" does not.
    m.isMe = json.value(u"is_me").isBool() && json.value(u"is_me").toBool();
    const auto parsed = IsoDate::parse(chatTextForm(json.value(u"created_at")));
    // A message without a readable time takes the time of loading, so it sorts after those with
    // earlier times.
    m.createdAt = parsed ? parsed->local() : now;
    return m;
}

LinkedInLeadChatController::LinkedInLeadChatController(LinkedinLeadModel lead, QObject *parent)
    : QObject(parent), m_lead(std::move(lead))
{
}

LinkedInLeadChatController::~LinkedInLeadChatController() = default;

QString LinkedInLeadChatController::linkedInUrl() const
{
    // Trimmed just for the test; the address is returned as stored.
    if (m_lead.personLinkedinUrl && !m_lead.personLinkedinUrl->trimmed().isEmpty())
        return *m_lead.personLinkedinUrl;
    return m_lead.rawUnipileData.publicProfileUrl.value_or(QString());
}

void LinkedInLeadChatController::start()
{
    // The timer doubles as the mark of having started, so a second start does nothing, and neither
    // does one after close.
    if (m_closed || m_poll)
        return;
    // Loaded directly, as the timer first fires after a full interval.
    [[maybe_unused]] auto first = loadMessages(true);
    m_poll = new platform::Timer(this);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &platform::Timer::timeout, this, [this] { [[maybe_unused]] auto tick = loadMessages(false); });
    m_poll->start();
}

void LinkedInLeadChatController::close()
{
    // Set as well as stopping the timer, because a request already out still returns and must find
    // the flag.
    m_closed = true;
    if (m_poll)
        m_poll->stop();
}

bool LinkedInLeadChatController::isPolling() const
{
    return m_poll && m_poll->isActive();
}

QCoro::Task<void> LinkedInLeadChatController::loadMessages(bool showLoading)
{
    // A tick while a load is out waits for the next one.
    if (m_closed || (m_loads.isRunning() && !showLoading))
        co_return;
    QPointer<LinkedInLeadChatController> alive(this);
    const NewestLoad::Ticket ticket = m_loads.begin();
    if (showLoading)
        isLoading.set(true);
    auto request = ApiService().getRequest(chatPath(m_lead.id, u"/history?limit=20"_s), true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return;
    // False for a load that a newer one or a send has overtaken; its answer is then dropped.
    if (m_loads.finish(ticket)) {
        const auto read = [](const ApiResponse &answer) -> std::optional<QList<LinkedInChatMessage>> {
            const QJsonValue list = QJsonDocument::fromJson(answer.body).object().value(u"messages");
            // A body that is not JSON or has no messages array is a failed load, not an empty
            // chat.
            if (!list.isArray())
                return std::nullopt;
            // One time for the whole batch: undated messages compare equal, and the stable sort
            // keeps them in the server's order.
            const QDateTime now = platform::Clock::currentDateTime();
            QList<LinkedInChatMessage> history;
            for (const QJsonValue &item : list.toArray())
                history.append(LinkedInChatMessage::fromJson(item.toObject(), now));
            std::stable_sort(history.begin(), history.end(),
                             [](const auto &a, const auto &b) { return a.createdAt < b.createdAt; });
            return history;
        };
        // Only a 200 carries the history; a failed poll keeps what shows.
        LoadResult<QList<LinkedInChatMessage>> history = response.statusCode == 200
            ? LoadResult<QList<LinkedInChatMessage>>::parsed(response, read)
            : LoadResult<QList<LinkedInChatMessage>>::failed(responseFailureReason(response));
        loadFailure.set(failureOf(history));
        if (history.ok())
            messages.assignAll(history.take());
    }
    if (showLoading)
        isLoading.set(false);
}

QCoro::Task<bool> LinkedInLeadChatController::sendMessage(QString text)
{
    const QString trimmed = text.trimmed();
    // No send waits for another: each has its own appended message.
    if (m_closed || trimmed.isEmpty())
        co_return false;
    QPointer<LinkedInLeadChatController> alive(this);
    LinkedInChatMessage mine;
    // The id stays empty, which is how the removal below tells this entry from one with a server
    // id.
    mine.text = trimmed;
    mine.isMe = true;
    mine.createdAt = platform::Clock::currentDateTime();
    messages.add(mine);
    ++m_sendsOut;
    isSending.set(true);
    // A history answer that is out now predates the message.
    m_loads.finish(m_loads.begin());
    QJsonObject body;
    body.insert(u"text"_s, trimmed);
    const QString address = chatPath(m_lead.id, u"/send"_s);
    auto request = ApiService().postRequest(body, address, true);
    const ApiResponse response = co_await request;
    if (!alive || m_closed)
        co_return false;
    // With two sends out, the first to end leaves the count at 1, so isSending stays true until
    // the second ends.
    isSending.set(--m_sendsOut > 0);
    if (response.statusCode == 200 || response.statusCode == 201)
        co_return true;
    // Take back the appended message (the newest unsent one with this text).
    QList<LinkedInChatMessage> shown = messages.values();
    // Searched by content, not by a remembered index, because a poll may have replaced the list
    // during the send. If the entry is already gone, nothing is removed.
    for (qsizetype i = shown.size() - 1; i >= 0; --i) {
        if (!shown.at(i).id && shown.at(i).isMe && shown.at(i).text == trimmed) {
            shown.removeAt(i);
            break;
        }
    }
    messages.assignAll(shown);
    co_return false;
}
