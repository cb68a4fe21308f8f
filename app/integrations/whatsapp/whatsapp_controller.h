#pragma once

// The WhatsApp conversation with one contact, one controller per open chat
// (the "/whatsapp-chat" route's). It loads the messages, merges the server's
// list into them every 10 seconds, and hands each outgoing text to the
// backend; a refused text turns its bubble into a failed one.
//
// Polling: one fetch is out at a time (a tick while one runs is skipped) and
// the newest fetch wins (NewestLoad); the server's list wins, and a bubble
// just sent stays last until the server lists its own copy. A first load
// that fails is held in `loadFailure`, which the chat shows with Retry in
// place of an empty conversation; a failed poll changes nothing. A template's name placeholders are filled with the
// contact's name, or dropped when no name is known, before it is sent.

#include "app/core/api_service.h"
#include "app/core/load_result.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/integrations/whatsapp/whatsapp_message.h"

#include "platform/clock/timer.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

// The chat's two requests.
class WhatsAppChatService
{
public:
    // The answer's object, or why the fetch failed (a refused answer, or a
    // body that is not an object).
    static QCoro::Task<LoadResult<QJsonObject>> fetchMessagesBody(qint64 contactId);
    // True only for a 2xx answer whose `success` is the boolean true.
    static QCoro::Task<ActionResult> sendMessage(WhatsAppMessage message);
};

class WhatsAppController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr int kPollIntervalMs = 10000;

    explicit WhatsAppController(const QVariantMap &args = {}, QObject *parent = nullptr);

    platform::RxList<WhatsAppMessage> messages;
    platform::RxBool isLoading{false};
    // Why the newest load failed while no message is shown; none once a
    // load (or a poll) worked.
    LoadFailure loadFailure;
    platform::RxString phoneNumber;
    platform::RxString contactName;
    platform::Rx<qint64> contactId{0};
    platform::RxBool isTemplateLoading{false};
    platform::RxBool isTemplateApplied{false};
    // The composer's text.
    platform::RxString messageInput;

    QCoro::Task<void> loadMessages();
    QCoro::Task<void> refreshMessagesSilent();
    QCoro::Task<void> sendMessage();
    // The composer takes a chosen template's text and becomes read-only.
    void applyTemplate(const QString &text);
    // The app bar's template button: load the templates, pick one, preview
    // it; a confirmed text goes into the composer. Ignored while loading.
    QCoro::Task<void> chooseTemplate(QWidget *context);

    bool isPolling() const { return m_poll.isActive(); }
    bool isFetching() const { return m_loads.isRunning(); }

    // Asks the screen to show the newest message.
    platform::RxInt scrollRequests{0};

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void initializeArguments();
    QCoro::Task<void> ensureContactName();
    void startPolling();
    // `first`: the first load, whose failure is told; a poll's is not.
    QCoro::Task<void> fetchAndApply(bool first);
    void showMerged(QList<WhatsAppMessage> next);

    QVariantMap m_args;
    platform::Timer m_poll;
    NewestLoad m_loads;
    // The look-up of the contact's name, the chat's own request.
    NewestLoad m_nameLoad;
};
