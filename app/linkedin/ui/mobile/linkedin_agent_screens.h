#pragma once

// The small-screen pages of the LinkedIn agents: the hub with its accounts
// card and tool cards, the managed accounts list, one agent's detail page
// and the two announcement pages of the tools that are not offered yet.
// Each finds its controller by type (the route's binding registers it) and
// rebuilds when the fields it shows change.

#include "app/linkedin/ui/linkedin_keyed_rows.h"
#include "app/linkedin/linkedin_account_model.h"

#include <memory>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class LinkedinMainController;
class QVBoxLayout;

// The active agents offered by an agent picker, and what its search finds:
// every agent, active or not, whose name holds the text in any case.
QList<LinkedinAgent> linkedinPickableAgents(const QList<LinkedinAgent> &agents);
QList<LinkedinAgent> linkedinSearchAgents(const QList<LinkedinAgent> &agents, const QString &text);
// The "Select Agent" sheet over the active agents; none when there is none
// to offer or nothing is chosen.
QCoro::Task<std::optional<LinkedinAgent>> linkedinPickActiveAgent(QWidget *context, QList<LinkedinAgent> agents);

// The accounts summary: title, "n  Connected", up to five avatars, and the
// "Add Account" and "Manage Accounts" controls.
class LinkedinAccountsCard : public QFrame
{
    Q_OBJECT
public:
    LinkedinAccountsCard(const QString &title, const QStringList &avatarUrls, std::function<void()> onAddAccount,
                         std::function<void()> onManage, QWidget *parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onManage;
};

class LinkedinStatScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinStatScreen(QWidget *parent = nullptr);
    // What shows: "loading", "failed", "notConnected" or "hub".
    QString state() const { return m_state; }
    QCoro::Task<void> openSettings();

private:
    void rebuild();
    LinkedinMainController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    // The scrolled column of the hub while it shows.
    QVBoxLayout *m_hubColumn = nullptr;
    QString m_state;
};

struct FeatureItemData
{
    QString icon;
    QString text;
};

class LaunchingSoonBody : public QWidget
{
    Q_OBJECT
public:
    LaunchingSoonBody(const QString &icon, const QString &title, const QString &description,
                      const QList<FeatureItemData> &features, QWidget *parent = nullptr);
};

class AutoPostScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AutoPostScreen(QWidget *parent = nullptr);
    static const QList<FeatureItemData> &features();
};

class GrowYourPageScreen : public QWidget
{
    Q_OBJECT
public:
    explicit GrowYourPageScreen(QWidget *parent = nullptr);
    static const QList<FeatureItemData> &features();
};

// The controllers the two announcement routes register; they hold nothing.
class AutoPostController : public QObject
{
    Q_OBJECT
};
class GrowYourPageController : public QObject
{
    Q_OBJECT
};

class LinkedinAgentCard : public QFrame
{
    Q_OBJECT
public:
    LinkedinAgentCard(const LinkedinAgent &agent, std::function<void(bool)> onToggle, QWidget *parent = nullptr);
    const LinkedinAgent &agent() const { return m_agent; }
    // Shows another state of the same agent in place (its switch stays).
    void setAgent(const LinkedinAgent &agent);
    // What the card shows of an agent: two agents with the same look.
    static QString look(const LinkedinAccountModel &agent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    LinkedinAgent m_agent;
    class QLabel *m_name = nullptr;
    class QLabel *m_user = nullptr;
    class QLabel *m_limits = nullptr;
    class QCheckBox *m_switch = nullptr;
    class QHBoxLayout *m_first = nullptr;
    class QHBoxLayout *m_row = nullptr;
    QWidget *m_avatar = nullptr;
    QWidget *m_pill = nullptr;
};

class ManageLinkedinAccountsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit ManageLinkedinAccountsScreen(QWidget *parent = nullptr);
    ~ManageLinkedinAccountsScreen() override;
    // What shows: "loading", "empty", "list" or "noMatch".
    QString state() const { return m_state; }
    QList<LinkedinAgentCard *> cards() const;

private:
    void rebuild();
    void rebuildList();
    // The search, the chips and the pulled list: made once, kept while
    // there are agents.
    QWidget *buildListBody();
    LinkedinMainController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_listHost = nullptr;
    QVBoxLayout *m_list = nullptr;
    std::unique_ptr<LinkedinKeyedRows> m_rows;
    QPointer<QWidget> m_noMatch;
    QList<class QPushButton *> m_chips;
    QString m_state;
    bool m_closing = false;
};

class AgentDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AgentDetailScreen(QWidget *parent = nullptr);
    // What shows: "loading", "notFound" or "agent".
    QString state() const { return m_state; }

    struct PipelineEntry
    {
        QString key;
        QString label;
        QRgb color;
    };
    static const QList<PipelineEntry> &pipeline();

private:
    void rebuild();
    LinkedinMainController *m_ctrl = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QWidget *m_page = nullptr;
    QString m_state;
};
