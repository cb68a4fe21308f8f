#pragma once

// "/pelmorav2": the outreach workspace, nine tabs over one PelmoraV2Controller
// (Dashboard, Pipeline, Leads, Add Leads, Senders, Templates, Settings, Spam
// Protection, Activity). The four setup tabs come from PelmoraSetupTabs.

#include "app/bulk_import/ui/pickers/add_leads_tab.h"

#include "platform/rx/rx.h"

#include <QWidget>

class PelmoraV2Controller;
class QStackedWidget;
class QVBoxLayout;
class QToolButton;
class QGridLayout;
class AppTabBarCommonWidget;

class PelmoraV2Screen : public QWidget
{
    Q_OBJECT
public:
    static inline const QStringList kTabs{
        QStringLiteral("Dashboard"), QStringLiteral("Pipeline"),        QStringLiteral("Leads"),
        QStringLiteral("Add Leads"), QStringLiteral("Senders"),         QStringLiteral("Templates"),
        QStringLiteral("Settings"),  QStringLiteral("Spam Protection"), QStringLiteral("Activity")};

    explicit PelmoraV2Screen(QWidget *parent = nullptr);

    PelmoraV2Controller *controller() const { return m_ctrl; }
    QStackedWidget *pages() const { return m_pages; }
    AppTabBarCommonWidget *tabBar() const { return m_tabBar; }
    void selectTab(int index);

    // The registered controller, registered first when the page was opened
    // without its binding.
    static PelmoraV2Controller &findController();

private:
    PelmoraV2Controller *m_ctrl;
    platform::RxInt m_tab{0};
    AppTabBarCommonWidget *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
};

// Counters, funnel and the drafting button for the current date range.
class PelmoraV2DashboardTab : public QWidget
{
    Q_OBJECT
public:
    explicit PelmoraV2DashboardTab(PelmoraV2Controller *controller, QWidget *parent = nullptr);

    QToolButton *draftButton() const { return m_draft; }
    QCoro::Task<void> startDrafting();
    QCoro::Task<bool> refresh();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The loading, failed or loaded state; the loaded list is made once
    // (buildContent) and its counters and funnel follow the controller.
    void rebuild();
    void buildContent();
    void placeButton();

    PelmoraV2Controller *m_ctrl;
    QVBoxLayout *m_column = nullptr;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    QWidget *m_content = nullptr;
    QGridLayout *m_kpis = nullptr;
    QToolButton *m_draft = nullptr;
    class PelmoraV2Funnel *m_funnel = nullptr;
    class DtLoadErrorPanel *m_emailsFailure = nullptr;
    class PelmoraV2DateFilterBar *m_dateBar = nullptr;
};

// The shared add-leads cards without callbacks: each imports into the
// workspace through its controller.
class PelmoraV2AddLeadsTab : public AddLeadsTab
{
    Q_OBJECT
public:
    explicit PelmoraV2AddLeadsTab(QWidget *parent = nullptr) : AddLeadsTab({}, parent) {}
};
