#pragma once

// The lead filter drawer of the leads page: fifteen rows bound straight to
// the filter fields of LeadsController, so what the user sets stays there
// between openings. "Apply" closes the drawer and applies the filters to
// the all-leads list; "Clear All" resets them and reloads at once.
//
// The Company choices are the backend's company list (paged and searched
// through HomeController); the State choices are the distinct states of all
// the user's leads, which the records endpoint lists.

#include "app/core/load_result.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <functional>

class LeadsController;
class QVBoxLayout;

// Opens the drawer over the window holding `context`; completes when it closes.
QCoro::Task<void> showLeadFilterDrawerDesktop(QWidget *context);

// One page (from 1) of choices matching a search.
using LeadFilterOptionLoader = PageFetch<QString>;

// The Company choices: the names of the backend's companies when the home
// shell's controller is there to load them; otherwise the companies of the
// leads loaded.
LeadFilterOptionLoader leadCompanyOptionLoader(LeadsController &controller);
// The State choices: the distinct states of every lead, asked of the
// records endpoint ("distinct_field=state") once per loader and searched
// here, with the states chosen already, sorted without regard to case; a
// failed request is the picker's failure, asked again on its Retry.
LeadFilterOptionLoader leadStateOptionLoader(LeadsController &controller);

class LeadFilterBody : public QWidget
{
    Q_OBJECT
public:
    explicit LeadFilterBody(LeadsController &controller, QWidget *parent = nullptr);

    // Closes the drawer, then applies the fields.
    QCoro::Task<void> apply();
    // Resets the fields and reloads; the drawer stays open.
    void clear();

    // The row holding the caption `label`, for tests.
    QWidget *row(const QString &label) const;

private:
    void addRow(const QString &label, QWidget *row);
    // The rows over the country and call-remark lists, each made again only
    // when its own list changed.
    void refillCountryRow();
    void refillRemarkRow();

    LeadsController &m_ctrl;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_stageSlot = nullptr;
    QWidget *m_countrySlot = nullptr;
    QWidget *m_remarkSlot = nullptr;
};
