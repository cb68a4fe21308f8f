#pragma once

// "/business": the small-screen business page with the tabs "All Business"
// (the accounts of BusinessController with search, chips, selection,
// delete and add-to-list) and "Business List" (the saved lists), and the
// page of one saved business list.

#include "app/business/business_model.h"
#include "app/business/small/small_page_parts.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <memory>

class BusinessController;
class BusinessListController;
class BusinessListDetailController;
class AppSmartRefresh;
class FloatingHeader;
class InlineSearchBar;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class AppTabBarCommonWidget;
class QVBoxLayout;
class SmallListRecords;

// The chips of the small-screen list: label and the key removeChip takes.
QList<std::pair<QString, QString>> businessFilterChips(const BusinessController &controller);
// "Orbit (4 business)", or the name alone for an empty list.
QString businessListPickLabel(const QString &name, qint64 recordCount);

class BusinessListTabContent : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessListTabContent(QWidget *parent = nullptr);
    QCoro::Task<void> confirmAndDelete();

    // "placeholder", "error", "list" or "empty".
    QString shownState() const { return m_shownState; }
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    InlineSearchBar *searchBar() const { return m_searchBar; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }

private:
    void rebuild();

    BusinessListController &m_ctrl;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_column = nullptr;
    InlineSearchBar *m_searchBar = nullptr;
    // The search row floating over the rows.
    FloatingHeader *m_searchHeader = nullptr;
    QLineEdit *m_search = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_shownState;
};

class BusinessScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessScreen(QWidget *parent = nullptr);

    int tab() const { return m_tab; }
    void selectTab(int index);
    QAbstractButton *selectButton() const { return m_select; }
    QAbstractButton *addButton() const { return m_add; }
    QLineEdit *searchField() const { return m_search; }
    InlineSearchBar *searchBar() const { return m_searchBar; }
    FloatingHeader *searchHeader() const { return m_searchHeader; }
    QWidget *allBusinessContent() const { return m_allContent; }
    AppSmartRefresh *smartRefresh() const { return m_smart; }
    // "placeholder", "error", "list" or "empty".
    QString shownState() const { return m_shownState; }

    void add();
    // The business filter sheet, over the window.
    void openFilter();
    QCoro::Task<void> confirmAndDelete();
    QCoro::Task<void> addSelectedToList();

private:
    void rebuildAll();
    void refreshActions();
    QWidget *businessCard(const SmallCardRow<Business> &row);

    BusinessController &m_ctrl;
    BusinessListController &m_listCtrl;
    int m_tab = 0;
    AppTabBarCommonWidget *m_tabs = nullptr;
    QWidget *m_allPage = nullptr;
    QWidget *m_allContent = nullptr;
    QVBoxLayout *m_allColumn = nullptr;
    QVBoxLayout *m_body = nullptr;
    std::unique_ptr<SmallCardColumn<Business>> m_column;
    QWidget *m_listPage = nullptr;
    InlineSearchBar *m_searchBar = nullptr;
    // The search row floating over the rows.
    FloatingHeader *m_searchHeader = nullptr;
    QLineEdit *m_search = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QString m_shownState;
    QScrollArea *m_scroll = nullptr;
    QAbstractButton *m_select = nullptr;
    QAbstractButton *m_add = nullptr;
};

class BusinessListDetailScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BusinessListDetailScreen(const QVariantMap &args = {}, QWidget *parent = nullptr);
    ~BusinessListDetailScreen() override;

    BusinessListDetailController *controller() const { return m_ctrl; }
    // "loading", "error", "noList", "list" or "empty".
    QString shownState() const { return m_state; }
    // The records' scroll area while the list shows records.
    QScrollArea *recordsArea() const;

private:
    void rebuild();
    void load();

    QVariantMap m_args;
    QPointer<BusinessListDetailController> m_ctrl;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_titleBar = nullptr;
    QString m_state;
    std::unique_ptr<SmallListRecords> m_records;
};
