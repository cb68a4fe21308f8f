#pragma once

// One company's desktop page, pushed on the page stack from the company
// tables (and, read-only, from the master companies). It asks the shared
// CompaniesController for the company and its log and shows the three
// columns once the controller holds this company: the profile card with its
// quick actions, Snapshot and About on the left; the Overview, Associated
// Contacts, Notes and Meeting tabs in the middle; Record Info and the
// associated contacts on the right. A spinner shows while it loads, and
// "Company not found" when the load ended without it.

#include "app/companies/company_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class CompaniesController;
class DtLoadErrorPanel;
class KeptSection;
class PillStrip;
class QAbstractButton;
class QStackedLayout;
class QStackedWidget;

class CompanyProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    enum class State { loading, columns, notFound, failed };
    enum class Tab { overview, associatedContacts, notes, meeting };

    CompanyProfileScreenDesktop(qint64 id, bool isMaster, QWidget *parent = nullptr);

    qint64 companyId() const { return m_id; }
    bool isMaster() const { return m_isMaster; }
    State state() const { return m_state; }
    Tab activeTab() const { return m_tab; }
    void selectTab(Tab tab);
    // The body of a tab; null until its first showing (the meeting tab is
    // made when it is first chosen).
    QWidget *tabBody(Tab tab) const;

    // The reload every edit form runs after a save.
    void _refreshCompany(qint64 companyId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void start();
    void evaluate();
    void buildColumns();
    void showCompany(const CompanyDetailsModel &company);
    QWidget *buildMiddle(QWidget *overview);
    QWidget *buildProfileCard(const CompanyDetailsModel &company);
    QWidget *buildSnapshot(const CompanyDetailsModel &company);
    QWidget *buildAbout(const CompanyDetailsModel &company);
    QWidget *buildActivity(const CompanyDetailsModel &company);
    QWidget *buildDetails(const CompanyDetailsModel &company);
    QWidget *buildFinancial(const CompanyDetailsModel &company);
    QWidget *buildSocial(const CompanyDetailsModel &company);
    QWidget *buildRecordInfo(const CompanyDetailsModel &company);
    QWidget *buildContactsCard(const CompanyDetailsModel &company);
    template <class Show>
    std::function<void()> sectionEditor(Show show);
    void showTab();

    qint64 m_id;
    bool m_isMaster;
    bool m_started = false;
    State m_state = State::loading;
    Tab m_tab = Tab::overview;
    CompaniesController *m_ctrl = nullptr;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_notFound = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
    QWidget *m_columns = nullptr;
    QStackedWidget *m_tabs = nullptr;
    PillStrip *m_strip = nullptr;
    QList<QWidget *> m_tabBodies;
    // The sections, each remade only when its values change.
    KeptSection *m_profileCard = nullptr;
    KeptSection *m_snapshot = nullptr;
    KeptSection *m_about = nullptr;
    KeptSection *m_activity = nullptr;
    KeptSection *m_details = nullptr;
    KeptSection *m_overviewContacts = nullptr;
    KeptSection *m_financial = nullptr;
    KeptSection *m_social = nullptr;
    KeptSection *m_contactsTab = nullptr;
    KeptSection *m_recordInfo = nullptr;
    KeptSection *m_contactsCard = nullptr;
    std::optional<CompanyDetailsModel> m_shown;
};

namespace company_profile {

// The company avatar: the favicon when its address is given and it loaded,
// else the initials in white on the name's colour, in a circle with a white
// border.
class CompanyAvatar : public QWidget
{
    Q_OBJECT
public:
    CompanyAvatar(const QString &name, const QString &imageUrl, int size, int border = 4, QWidget *parent = nullptr);
    QString initialsText() const;
    bool showsPicture() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_imageUrl;
    int m_border;
};

// The associated contacts as a table (Name, Headline, Location), or "No
// associated contacts".
QWidget *associatedContactsTable(const QList<AssociatedContact> &contacts);

} // namespace company_profile
