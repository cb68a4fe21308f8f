#pragma once

// The small-screen page of one company (route "/company-profile", {id} and,
// from the master list, isMaster): a collapsing header with the avatar,
// website, status and the "Email" button, then the Overview, Associated
// Contacts and Activity Logs tabs. It keeps no data of its own: it shows the
// shared CompaniesController's company when that is this page's company.
// A master company is read from the master-company resource and shown
// read-only.

#include "app/companies/company_model.h"

#include <QVariantMap>
#include <QWidget>

#include <optional>

class DtLoadErrorPanel;
class CompanyActivityLogsTab;
class CompanyAssociatedContactsTab;
class CompanyOverviewTab;
class CustomSliverAppBar;
class EmailButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

class CompanyProfileScreen : public QWidget
{
    Q_OBJECT
public:
    enum class State { invalidId, loading, noData, failed, profile };

    explicit CompanyProfileScreen(const QVariantMap &arguments = {}, QWidget *parent = nullptr);

    // The open header's height by the screen's height.
    static int expandedHeaderHeight(int screenHeight);

    State state() const { return m_state; }
    std::optional<qint64> companyId() const { return m_id; }
    bool isMaster() const { return m_isMaster; }
    CustomSliverAppBar *header() const { return m_header; }
    EmailButton *emailButton() const { return m_email; }
    QTabBar *tabBar() const { return m_tabBar; }
    CompanyOverviewTab *overviewTab() const { return m_overview; }
    CompanyAssociatedContactsTab *contactsTab() const { return m_contacts; }
    CompanyActivityLogsTab *logsTab() const { return m_logs; }

private:
    void updateState();
    void showState(State state);
    QWidget *plainPage(QWidget *body, const QString &objectName);
    void buildProfile(const CompanyDetailsModel &company);
    void rebuildHeader(const CompanyDetailsModel &company);
    const CompanyDetailsModel *held() const;

    std::optional<qint64> m_id;
    bool m_isMaster = false;
    State m_state = State::loading;
    std::optional<CompanyDetailsModel> m_shown;
    QStackedWidget *m_states = nullptr;
    QWidget *m_invalidPage = nullptr;
    QWidget *m_loadingPage = nullptr;
    QWidget *m_noDataPage = nullptr;
    QWidget *m_failedPage = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
    QWidget *m_profilePage = nullptr;
    QVBoxLayout *m_profileLayout = nullptr;
    CustomSliverAppBar *m_header = nullptr;
    QString m_headerKey;
    EmailButton *m_email = nullptr;
    QTabBar *m_tabBar = nullptr;
    QStackedWidget *m_tabs = nullptr;
    CompanyOverviewTab *m_overview = nullptr;
    CompanyAssociatedContactsTab *m_contacts = nullptr;
    CompanyActivityLogsTab *m_logs = nullptr;
};
