#pragma once

// The small-screen page of one deal, the route "/deal-detail" ({id}). A
// collapsing header with the name, amount, stage and priority, the Email and
// Meet actions and a "more" menu that deletes the deal; under it the
// Overview, Allocation and Activity Logs tabs. Everything is drawn from
// DealsController: the page sets the open deal there, loads its detail and
// log, and shows only the detail of the deal it was opened for.

#include "app/deals/deal_model.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class CustomSliverAppBar;
class DealsController;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;
struct LeadLog;

namespace deal_mobile {
// The header's amount: "$" and the whole amount, "N/A" without one.
QString amountText(const std::optional<qint64> &amount);
// The contact's e-mail when not blank, else the lead's, else none.
std::optional<QString> emailOf(const DealDetailModel &deal);
// An entry is the signed-in user's own when its performer has the user's id.
bool isOwnEntry(const DealLog &entry, qint64 userId);
// The entry in the form the shared log-entry view draws.
LeadLog asLeadLog(const DealLog &entry);
} // namespace deal_mobile

// "Overview": recent activity, data highlights, about, business record,
// company and contact with their edit and associate actions.
class DealOverviewTab : public QWidget
{
    Q_OBJECT
public:
    DealOverviewTab(const DealDetailModel &deal, DealsController *controller, QWidget *parent = nullptr);
    QScrollArea *scrollArea() const { return m_area; }
    // The section titles with their action texts ("Edit", "Add"), in order.
    QStringList sectionActions() const { return m_actions; }

    QCoro::Task<void> associateContact(qint64 contactId);
    QCoro::Task<void> associateCompany(qint64 companyId);

private:
    void pickContact();
    void pickCompany();
    // Runs the assignment under a spinner and tells how it went.
    QCoro::Task<void> associate(QCoro::Task<bool> assigning, QString what);

    qint64 m_dealId = 0;
    DealsController *m_ctrl = nullptr;
    QScrollArea *m_area = nullptr;
    QStringList m_actions;
};

// "Allocation": the deal's partner and the allocation to partners.
class DealAllocationTab : public QWidget
{
    Q_OBJECT
public:
    DealAllocationTab(const DealDetailModel &deal, QWidget *parent = nullptr);
    QScrollArea *scrollArea() const { return m_area; }
    QCoro::Task<void> assignPartners(QList<int> partnerIds);

private:
    void pickPartners();
    qint64 m_dealId = 0;
    QScrollArea *m_area = nullptr;
};

// "Activity Logs": the whole log as a conversation and a custom-log input.
class DealActivityLogsTab : public QWidget
{
    Q_OBJECT
public:
    explicit DealActivityLogsTab(qint64 dealId, QWidget *parent = nullptr);
    QScrollArea *scrollArea() const { return m_area; }
    QLineEdit *input() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }
    QCoro::Task<void> submitCustomLog();
    int entryCount() const { return m_entries; }

private:
    void rebuild();
    void scrollToBottom();
    void showSending(bool sending);

    qint64 m_dealId;
    DealsController *m_ctrl = nullptr;
    QScrollArea *m_area = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_send = nullptr;
    bool m_submitting = false;
    int m_entries = 0;
};

class DealDetailScreen : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Empty, Deal, NotFound };

    explicit DealDetailScreen(const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    State state() const { return m_state; }
    std::optional<qint64> dealId() const { return m_dealId; }
    CustomSliverAppBar *header() const { return m_header; }
    QString headerLine() const { return m_headerLine; }
    QTabBar *tabBar() const { return m_tabBar; }
    DealOverviewTab *overviewTab() const { return m_overview; }
    DealAllocationTab *allocationTab() const { return m_allocation; }
    DealActivityLogsTab *activityTab() const { return m_activity; }

    // "Delete deal" of the more menu.
    QCoro::Task<void> deleteDeal();

private:
    void updateState();
    void showState(State state);
    const DealDetailModel *heldDeal() const;
    void buildDeal(const DealDetailModel &deal);
    QWidget *plainPage(QWidget *body, const QString &objectName);

    DealsController *m_ctrl = nullptr;
    std::optional<qint64> m_dealId;
    State m_state = State::Loading;
    QString m_headerLine;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_notFoundPage = nullptr;
    QWidget *m_dealPage = nullptr;
    CustomSliverAppBar *m_header = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    DealOverviewTab *m_overview = nullptr;
    DealAllocationTab *m_allocation = nullptr;
    DealActivityLogsTab *m_activity = nullptr;
};
