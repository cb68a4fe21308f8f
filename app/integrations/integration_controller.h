#pragma once

// The client's one view of the signed-in user's outside connections (Gmail
// through the Google account, WhatsApp Business, Meta Ads): it loads their
// status, starts the Google sign-in in the user's browser and asks the
// backend to drop a connection.
//
// Creating it (registering it in the locator) starts the three status loads;
// while it is registered every return of the user to the window starts them
// again, which is how the end of a Google sign-in in the browser reaches the
// client. What callers may rely on:
// - `gmailStatus` is none until the first good Gmail answer; a failed load
//   never changes it, and awaiting fetchStatus() returns once the answer has
//   been processed.
// - `gmailFailure`, `whatsappFailure` and `metaFailure` hold why the newest
//   load of each kind failed (none once one worked), so a status never read
//   is told as a failure, not as "not connected".
// - A good answer that says what the last one said changes nothing and
//   notifies no watcher.
// - Loads of one kind may overlap; the answer to the newest request stays
//   (an older one arriving later is dropped), and the loading flag clears
//   when the newest has ended (NewestLoad).
// No operation throws to its caller.

#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/integrations/integration_service.h"
#include "app/integrations/integration_status.h"

#include "platform/locator/controller.h"
#include "platform/locator/locator.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QMetaObject>

#include <optional>

class IntegrationController : public platform::Controller
{
    Q_OBJECT

public:
    explicit IntegrationController(QObject *parent = nullptr);
    ~IntegrationController() override;

    // The registered controller, or a new one registered (and started) now.
    static IntegrationController &findOrPut(platform::Lifetime lifetime = platform::Lifetime::Permanent);

    platform::RxBool isGmailLoading{false};
    platform::RxBool isGmailDisconnecting{false};
    platform::RxBool isGmailConnecting{false};
    platform::Rx<std::optional<GmailStatus>> gmailStatus;
    platform::RxBool isWhatsappLoading{false};
    platform::RxBool isWhatsappDisconnecting{false};
    platform::Rx<std::optional<WhatsappStatus>> whatsappStatus;
    platform::RxBool isMetaLoading{false};
    platform::RxBool isMetaDisconnecting{false};
    platform::Rx<std::optional<MetaAdsStatus>> metaAdsStatus;
    platform::Rx<std::optional<MetaAdsAccount>> metaAdsAccount;
    LoadFailure gmailFailure;
    LoadFailure whatsappFailure;
    LoadFailure metaFailure;

    // True only when the last good Gmail answer said connected.
    bool isGmailConnected() const { return gmailStatus().has_value() && gmailStatus()->connected; }

    QCoro::Task<void> fetchStatus();
    QCoro::Task<void> fetchWhatsappStatus();
    QCoro::Task<void> fetchMetaStatus();
    // The connected account, for the status load `statusLoad`.
    QCoro::Task<void> fetchMetaAccount(NewestLoad::Ticket statusLoad);
    QCoro::Task<void> connectGmail();
    QCoro::Task<void> disconnectGmail();
    QCoro::Task<void> disconnectWhatsapp();
    QCoro::Task<void> disconnectMeta();

    // The resumed state (the application became active) starts the three
    // loads; other states do nothing.
    void didChangeAppLifecycleState(Qt::ApplicationState state);

protected:
    void onInit() override;
    void onClose() override;

private:
    void startAllLoads();
    // Ends a Google sign-in attempt, telling `message` when there is one.
    void finishGmailConnect(const QString &message);
    enum class Connection { Gmail, Whatsapp, Meta };

    // Overlapping loads of one kind: the newest request's answer lands.
    NewestLoad m_gmailLoads;
    NewestLoad m_whatsappLoads;
    NewestLoad m_metaLoads;
    NewestLoad m_metaAccountLoads;
    QCoro::Task<void> disconnect(Connection connection);

    IntegrationService m_service;
    QMetaObject::Connection m_lifecycle;
};
