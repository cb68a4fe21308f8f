#pragma once

// "/partners": the small-screen partner page with the tabs "All Partners"
// (the partners of PartnersController with search, filters, chips,
// selection, delete and the bulk actions) and "Partner Lists" (the saved
// lists), and the page of one saved partner list.

#include "app/business/small/small_page_parts.h"
#include "app/partners/partner_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class PartnersController;
class PartnerListController;
class PartnerListDetailController;
class AppSmartRefresh;
class FloatingHeader;
class InlineSearchBar;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class AppTabBarCommonWidget;
class QVBoxLayout;
class SmallListRecords;

// "Orbit (3 partners)", or the name alone for an empty list.
QString partnerListPickLabel(const QString &name, qint64 recordCount);

class PartnerListTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerListTabContent(QWidget *parent = nullptr);
    QCoro::Task<void> confirmAndDelete();

    // "placeholder", "error", "list" or "empty".
    QString shownState() const { return m_shownState; }
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    InlineSearchBar *searchBar() const { return m_searchBar; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }

private:
    void rebuild();

    PartnerListController &m_ctrl;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    InlineSearchBar *m_searchBar = nullptr;
    // The search row floating over the rows.
    FloatingHeader *m_searchHeader = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_shownState;
};

class PartnersScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PartnersScreen(QWidget *parent = nullptr);

    int tab() const { return m_tab; }
    void selectTab(int index);
    QAbstractButton *selectButton() const { return m_select; }
    QAbstractButton *addButton() const { return m_add; }
    QWidget *allPartnersContent() const { return m_allContent; }
    InlineSearchBar *searchBar() const { return m_searchBar; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    // "placeholder", "error", "list" or "empty".
    QString shownState() const { return m_shownState; }

    void add();
    QCoro::Task<void> confirmAndDelete();
    QCoro::Task<void> bulkAssign();
    QCoro::Task<void> moveToTeams();
    QCoro::Task<void> addSelectedToList();
    void openFilter();

private:
    void rebuildAll();
    void refreshActions();
    QWidget *partnerCard(const SmallCardRow<Partner> &row);

    PartnersController &m_ctrl;
    PartnerListController &m_listCtrl;
    int m_tab = 0;
    AppTabBarCommonWidget *m_tabs = nullptr;
    QWidget *m_allContent = nullptr;
    QVBoxLayout *m_allColumn = nullptr;
    QVBoxLayout *m_body = nullptr;
    std::unique_ptr<SmallCardColumn<Partner>> m_column;
    InlineSearchBar *m_searchBar = nullptr;
    // The search row floating over the rows.
    FloatingHeader *m_searchHeader = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_shownState;
    QScrollArea *m_scroll = nullptr;
    QAbstractButton *m_select = nullptr;
    QAbstractButton *m_add = nullptr;
};

class PartnerListDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit PartnerListDetailScreen(const QVariantMap &args, QWidget *parent = nullptr);
    ~PartnerListDetailScreen() override;

    // "loading", "error", "noList", "empty" or "list".
    QString shownState() const { return m_state; }
    PartnerListDetailController *controller() const { return m_ctrl; }
    // The records' scroll area while the list shows records.
    QScrollArea *recordsArea() const;

private:
    void load();
    void rebuild();

    QVariantMap m_args;
    QPointer<PartnerListDetailController> m_ctrl;
    QWidget *m_titleBar = nullptr;
    QVBoxLayout *m_body = nullptr;
    QString m_state;
    std::unique_ptr<SmallListRecords> m_records;
};
