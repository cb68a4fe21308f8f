#pragma once

// The small-screen page of one deal, the route "/deal-detail" ({id}). A
// collapsing header with the name, amount, stage and priority, the Email and
// Meet actions and a "more" menu that deletes the deal; under it the
// Overview, Allocation and Activity Logs tabs. Everything is drawn from
// DealsController: the page sets the open deal there, loads its detail and
// log, and shows only the detail of the deal it was opened for.

#include "app/core/load_result.h"
#include "app/deals/deal_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class DtLoadErrorPanel;
class CustomSliverAppBar;
class DealsController;
class KeptSection;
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
// company and contact with their edit and associate actions. Made once for
// its deal; each record shown remakes only the sections whose values changed.
class DealOverviewTab : public QWidget
{
    Q_OBJECT
public:
    DealOverviewTab(qint64 dealId, DealsController *controller, QWidget *parent = nullptr);
    ~DealOverviewTab() override;
    void showDeal(const DealDetailModel &deal);
    QScrollArea *scrollArea() const { return m_area; }
    // The section titles with their action texts ("Edit", "Add"), in order.
    QStringList sectionActions() const;

    QCoro::Task<void> associateContact(qint64 contactId);
    QCoro::Task<void> associateCompany(qint64 companyId);

private:
    void pickContact();
    void pickCompany();
    // Runs the assignment under a spinner and tells how it went.
    QCoro::Task<void> associate(QCoro::Task<ActionResult> assigning, QString what);
    // The recent-activity box follows the log.
    void showActivity();

    struct Parts;
    qint64 m_dealId = 0;
    DealsController *m_ctrl = nullptr;
    QScrollArea *m_area = nullptr;
    QStringList m_actions;
    std::unique_ptr<Parts> m_parts;
};

// "Allocation": the deal's partner and the allocation to partners.
class DealAllocationTab : public QWidget
{
    Q_OBJECT
public:
    DealAllocationTab(qint64 dealId, QWidget *parent = nullptr);
    void showDeal(const DealDetailModel &deal);
    QScrollArea *scrollArea() const { return m_area; }
    QCoro::Task<void> assignPartners(QList<qint64> partnerIds);

private:
    void pickPartners();
    qint64 m_dealId = 0;
    QScrollArea *m_area = nullptr;
    KeptSection *m_partner = nullptr;
};

// "Activity Logs": the whole log as a conversation and a custom-log input.
class DealActivityLogsTab : public QWidget
{
    Q_OBJECT
public:
    explicit DealActivityLogsTab(qint64 dealId, QWidget *parent = nullptr);
    ~DealActivityLogsTab() override;
    QScrollArea *scrollArea() const { return m_area; }
    QLineEdit *input() const { return m_input; }
    QPushButton *sendButton() const { return m_send; }
    QCoro::Task<void> submitCustomLog();
    // The entries shown; none while the log loads, failed or is empty.
    int entryCount() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refresh();
    void scrollToBottom();
    void showSending(bool sending);

    struct Parts;
    qint64 m_dealId;
    DealsController *m_ctrl = nullptr;
    QScrollArea *m_area = nullptr;
    QLineEdit *m_input = nullptr;
    QPushButton *m_send = nullptr;
    bool m_submitting = false;
    bool m_openedAtEnd = false;
    std::unique_ptr<Parts> m_parts;
};

class DealDetailScreen : public QWidget
{
    Q_OBJECT
public:
    enum class State { Loading, Empty, Deal, NotFound, Failed };

    explicit DealDetailScreen(const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    State state() const { return m_state; }
    std::optional<qint64> dealId() const { return m_dealId; }
    CustomSliverAppBar *header() const;
    QString headerLine() const { return m_headerLine; }
    QTabBar *tabBar() const { return m_tabBar; }
    DealOverviewTab *overviewTab() const { return m_overview; }
    DealAllocationTab *allocationTab() const { return m_allocation; }
    DealActivityLogsTab *activityTab() const { return m_activity; }

    // "Delete deal" of the more menu.
    QCoro::Task<void> deleteDeal();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateState();
    void showState(State state);
    const DealDetailModel *heldDeal() const;
    void buildPage(qint64 dealId);
    void showDeal(const DealDetailModel &deal);
    // The open header's height: a share of the screen's.
    int expandedHeight() const;
    QWidget *plainPage(QWidget *body, const QString &objectName);

    DealsController *m_ctrl = nullptr;
    std::optional<qint64> m_dealId;
    State m_state = State::Loading;
    QString m_headerLine;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_emptyPage = nullptr;
    QWidget *m_notFoundPage = nullptr;
    QWidget *m_failedPage = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
    QWidget *m_dealPage = nullptr;
    KeptSection *m_headerSlot = nullptr;
    QPointer<CustomSliverAppBar> m_header;
    int m_shownExpanded = 0;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    DealOverviewTab *m_overview = nullptr;
    DealAllocationTab *m_allocation = nullptr;
    DealActivityLogsTab *m_activity = nullptr;
};
