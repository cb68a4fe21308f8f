#pragma once

// One deal's desktop page: the profile card, snapshot and associations on
// the left, the Overview, Allocation, Activity Logs and Meeting tabs in the
// middle, record info on the right. Everything is drawn from
// DealsController's dealDetail and dealLogs, which the page loads for its
// deal; the About and Business Record drawers save through the controller
// and reload them.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DealsController;
class DtTabStrip;
class KeptSection;
template <typename Key, typename Record>
class KeyedRows;
struct DealDetailModel;
struct DealLog;
class QStackedWidget;
class QVBoxLayout;

// The new-meeting address the "Meet" tile opens; only an https address opens.
struct DealProfileSettings
{
    QString meetAddress = QStringLiteral("https://meet.google.com/new");
    static DealProfileSettings &current();
};

// "BS" for "big summer deal"; "D" for a blank name.
QString dealInitials(const QString &name);
// A log entry's action as its chip shows it: "STAGE__CHANGED" reads "Stage Changed".
QString dealActionText(const QString &code);
// The short label of a web address: no scheme, no LinkedIn "/in/" or
// "/company/" prefix nor Facebook, Twitter or X host, and nothing from the
// first "/" on; "—" for a blank address.
QString dealLinkLabel(const QString &address);
// Whom a meeting or an e-mail about the deal goes to: the first e-mail given
// of the contact, the lead, the company and the business record; "" for none.
QString dealAttendeeEmail(const DealDetailModel &deal);
// The failure of `dealId`'s newest log load with Retry (which loads it
// again), in the activity's place ("dealLogsFailure"); null while none stands.
QWidget *dealLogsFailure(DealsController &controller, qint64 dealId);
// What a log entry shows, as one text: entries with the same text draw alike.
QString dealLogKey(const DealLog &log);

class DealProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum Tab { Overview = 0, Allocation = 1, Logs = 2, Meeting = 3 };

    explicit DealProfileScreenDesktop(qint64 dealId, QWidget *parent = nullptr);
    ~DealProfileScreenDesktop() override;

    qint64 dealId() const { return m_dealId; }
    int activeTab() const { return m_tab; }
    void selectTab(int tab);
    void refresh();
    // What the page shows: "loading", "deal" or "missing".
    QString state() const { return m_state; }

    void openAboutDrawer();
    void openBusinessRecordDrawer();

    // The body of a tab (the meeting tab's is a placeholder until first chosen).
    QWidget *tabBody(int tab) const;

private:
    void rebuild();
    void buildColumns();
    void showDeal(const DealDetailModel &deal);
    void showTab();
    void showLogs();
    QWidget *buildProfileCard(const DealDetailModel &deal);
    QWidget *buildSnapshot(const DealDetailModel &deal);
    QWidget *buildAssociations(const DealDetailModel &deal);
    QWidget *buildRecordInfo(const DealDetailModel &deal);
    QWidget *buildCompanyCard(const DealDetailModel &deal);
    QWidget *buildContactCard(const DealDetailModel &deal);
    QWidget *buildLeadCard(const DealDetailModel &deal);
    QWidget *buildRecentActivity();
    QWidget *buildAboutDeal(const DealDetailModel &deal);
    QWidget *buildBusinessRecord(const DealDetailModel &deal);
    QWidget *buildNotes(const DealDetailModel &deal);
    QWidget *buildAllocation(const DealDetailModel &deal);
    void showLogsTab();

    qint64 m_dealId;
    QPointer<DealsController> m_ctrl;
    int m_tab = Overview;
    QString m_state;
    QStackedWidget *m_stack = nullptr;
    QWidget *m_stateView = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_middle = nullptr;
    QStackedWidget *m_tabs = nullptr;
    QWidget *m_scheduler = nullptr;
    // Each section is remade only when what it shows changed.
    KeptSection *m_profileCard = nullptr;
    KeptSection *m_snapshot = nullptr;
    KeptSection *m_associations = nullptr;
    KeptSection *m_recordInfo = nullptr;
    KeptSection *m_companyCard = nullptr;
    KeptSection *m_contactCard = nullptr;
    KeptSection *m_leadCard = nullptr;
    DtTabStrip *m_strip = nullptr;
    KeptSection *m_recentActivity = nullptr;
    KeptSection *m_aboutDeal = nullptr;
    KeptSection *m_businessRecord = nullptr;
    KeptSection *m_notes = nullptr;
    KeptSection *m_allocation = nullptr;
    // The Activity Logs tab: its scroll area, the card of entries kept by
    // what they show, and the state that stands in the list's place.
    QWidget *m_logsArea = nullptr;
    QWidget *m_logsCard = nullptr;
    std::unique_ptr<KeyedRows<QString, DealLog>> m_logRows;
    KeptSection *m_logsState = nullptr;
};

// The drawers, also opened by other pages; `onSaved` runs after a saved change.
QCoro::Task<void> showDealAboutEditDrawer(QWidget *context, qint64 dealId, std::function<void()> onSaved);
QCoro::Task<void> showDealBusinessRecordEditDrawer(QWidget *context, qint64 dealId, std::function<void()> onSaved);
// The same forms as small-screen sheets: the About sheet also asks for every
// choice and the date, the Business Record sheet for the business name.
QCoro::Task<void> showDealAboutSheet(QWidget *context, qint64 dealId, std::function<void()> onSaved);
QCoro::Task<void> showDealBusinessRecordSheet(QWidget *context, qint64 dealId, std::function<void()> onSaved);
