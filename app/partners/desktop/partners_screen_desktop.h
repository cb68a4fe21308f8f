#pragma once

// The desktop "Manage Partners" page: the partner users and the saved
// partner lists, each tab a searchable, sortable table paged over the rows
// its controller has loaded, with row selection and deletion.

#include <QList>
#include <QString>
#include <QWidget>

class PartnersController;
class PartnerListController;
class QStackedLayout;
class QVBoxLayout;

// What a test or the page asks of one tab.
class PartnersTabBase : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual int page() const = 0;
    virtual int pageSize() const = 0;
    virtual void choosePage(int page) = 0;
    virtual void choosePageSize(int size) = 0;
    // "table", "placeholder" or "empty".
    virtual QString shownState() const = 0;
    virtual QString emptyText() const = 0;
    // The ids of the rows shown on the current page, in order.
    virtual QList<qint64> shownIds() const = 0;
    virtual void toggleAllShown() = 0;
    virtual void sortBy(const QString &key) = 0;
    virtual QWidget *table() const = 0;
};

class PartnersScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("PartnersScreenDesktop");

    explicit PartnersScreenDesktop(QWidget *parent = nullptr);
    ~PartnersScreenDesktop() override;

    int tabIndex() const { return m_tab; }
    void switchTab(int index);
    // 0 the partners, 1 the saved lists.
    PartnersTabBase *tab(int index) const { return m_tabs.value(index); }

private:
    void makeTabStrip();

    PartnersController &m_partners;
    PartnerListController &m_lists;
    int m_tab = 0;
    QList<PartnersTabBase *> m_tabs;
    QStackedLayout *m_bodies = nullptr;
    QVBoxLayout *m_stripHolder = nullptr;
    QWidget *m_strip = nullptr;
};
