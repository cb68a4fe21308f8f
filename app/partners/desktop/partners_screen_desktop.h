#pragma once

// The desktop "Manage Partners" page: the partner users and the saved
// partner lists, each tab a searchable, sortable table paged over the rows
// its controller has loaded, with row selection and deletion.

#include "app/lists/table/dt_paged_tab.h"

#include <QList>
#include <QString>
#include <QWidget>

class PartnersController;
class PartnerListController;
class QStackedLayout;
class QVBoxLayout;

// One tab of the page (the shared desktop list tab).
using PartnersTabBase = DtPagedTabBase;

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
