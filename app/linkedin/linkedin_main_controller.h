#pragma once

// The signed-in business's LinkedIn agents and every action on one agent:
// load all or one, count and filter, pause or resume, remove, disconnect,
// re-sync the profile, the hub's tool cards and the LinkedIn connection flow.
//
// It is a base class: the dashboard controller and the agent-aware
// controllers of the lead and brain features extend it. Every instance owns
// its own list and selection.
//
// Loads of one kind supersede each other: the newest agent-list and detail
// request wins, an older answer is dropped. Nothing here raises to the
// screens; outcomes end in a toast or a debug line. After onClose no request
// starts and no answer or poll tick changes anything or shows a toast.

#include "app/core/paged_loads.h"
#include "app/linkedin/linkedin_account_model.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

class QWidget;

// A confirmation a destructive action asks first.
struct LinkedinConfirmRequest
{
    QString title;
    QString text;
    QString confirmLabel;
};

class LinkedinMainController : public platform::Controller
{
    Q_OBJECT

public:
    // The poll after an account was connected without an id.
    static constexpr int kPollAttempts = 20;
    static constexpr int kPollIntervalMs = 3000;
    // A cached sign-in address is reused while younger than this.
    static constexpr qint64 kAuthUrlLifetimeMs = 60 * 60 * 1000;

    explicit LinkedinMainController(QObject *parent = nullptr);
    ~LinkedinMainController() override;

    platform::Rx<QString> errorText;
    platform::Rx<bool> isConnected{false};
    platform::Rx<bool> isLoading{true};
    platform::RxList<LinkedinAgent> agents;
    platform::Rx<LinkedinAgent> selectedAgent;
    platform::Rx<LinkedinAgent> agentDetail;
    platform::Rx<QString> searchText;
    platform::Rx<QString> statusFilter{QStringLiteral("Total")};
    platform::Rx<bool> isRemoving{false};
    platform::Rx<bool> isDetailLoading{false};
    // Why the last agent-list load failed; empty once one works. The agent
    // list stays as it was, so a page with no agents to show tells this in
    // place of offering a first connection.
    platform::Rx<QString> agentsFailure;

    struct Card
    {
        QString title;
        QString subtitle;
        QString image;
        QString route;
    };
    static const QList<Card> &cards();

    int totalAgents() const { return int(agents.size()); }
    int activeAgents() const;
    int pausedAgents() const;
    int connectedAgents() const;
    QList<LinkedinAgent> filteredAgents() const;
    LinkedinAgent getAgentById(qint64 id) const;

    virtual QCoro::Task<void> fetchAgents();
    QCoro::Task<void> fetchAgentById(qint64 id);
    QCoro::Task<void> toggleAgentActive(LinkedinAgent agent, bool active);
    QCoro::Task<void> deleteAccount(LinkedinAgent agent);
    QCoro::Task<void> disconnectAccount(LinkedinAgent agent);
    QCoro::Task<bool> syncAgentProfile(qint64 agentId);
    void onCardTap(int position);
    QCoro::Task<void> onAddAccount();
    void onAgentDetailTap(const LinkedinAgent &agent);

    // The connection flow: sign-in page, register or poll, reload.
    QCoro::Task<void> handleLinkedinConnect();
    bool isConnecting() const { return m_connecting; }
    bool isClosed() const { return m_closed; }

    // Seams the screens fill and tests replace. `confirm` asks a yes/no
    // question (default: the in-window dialog over the active window).
    // `showConnectPage` shows the sign-in page and gives its outcome: none
    // when it was left with the back arrow, else {"success", "account_id"}.
    std::function<QCoro::Task<bool>(LinkedinConfirmRequest)> confirm;
    std::function<QCoro::Task<std::optional<QVariantMap>>(QString authUrl)> showConnectPage;

protected:
    void onInit() override;
    void onClose() override;

    // Where the connection flow writes its error; a subclass with an error
    // field of its own returns that one.
    virtual platform::Rx<QString> &connectErrorText() { return errorText; }

    // The base list load, for subclasses that extend fetchAgents.
    QCoro::Task<void> fetchAgentsBase();

private:
    QCoro::Task<std::optional<QString>> getAuthUrl();
    QCoro::Task<bool> registerAccount(QString accountId);
    QCoro::Task<void> pollUntilConnected();
    void replaceAgent(qint64 id, const LinkedinAgent &with);
    // By value: the agent may be one held by `agents`, which this changes.
    void forgetAgent(LinkedinAgent agent);

    NewestLoad m_agentLoads;
    NewestLoad m_detailLoads;
    bool m_connecting = false;
    bool m_closed = false;
};

// The hub controller the agent-aware screens share: the registered one, else
// a registered dashboard controller (which is a hub too), else a new one
// registered now.
LinkedinMainController &findOrRegisterLinkedinHub();
