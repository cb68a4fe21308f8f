#pragma once

// The two desktop company filter drawers: the companies page's, over
// CompaniesController's filter state, and the master companies page's, over
// MasterCompanyController's. Every row edits the controller's field at once,
// so a drawer closed without "Apply" keeps what was set; the chips and the
// list change on "Apply", "Clear All" or a chip's removal.

#include "app/lists/filters/filter_rows.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class CompaniesController;
class MasterCompanyController;
class QVBoxLayout;

QCoro::Task<void> showCompanyFilterDrawerDesktop(QWidget *context);
QCoro::Task<void> showMasterCompanyFilterDrawerDesktop(QWidget *context);

namespace company_filters {
// The options of a list loaded up front: all of page 1 (those whose text
// holds `search`, any case, in list order), nothing after it.
QStringList staticOptions(const QStringList &options, int page, const QString &search);
// The fixed source names.
const QStringList &sourceNames();
// A user record: its name and " • " and its e-mail (the name alone without
// one), from its nested "user" map when it has one.
QString partnerDisplay(const QJsonObject &record);
// "$" and the short form of an amount: $2.5M, $750K, $0.
QString dollarFormat(double value);
} // namespace company_filters

class CompanyFilterBody : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Companies, Master };
    explicit CompanyFilterBody(Kind kind, QWidget *parent = nullptr);

    // Chips, close, then the filtered first page.
    QCoro::Task<void> apply();
    // Every filter back to its default and the list reloaded; stays open.
    QCoro::Task<void> clear();
    QWidget *row(const QString &label) const;

private:
    void buildRows();
    // The sliders' copies of the controller's ranges.
    void showRanges();
    void addRow(const QString &label, QWidget *row);

    Kind m_kind;
    QPointer<CompaniesController> m_companies;
    QPointer<MasterCompanyController> m_master;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_rows = nullptr;
    // The sliders' ranges; each move goes on to the controller's bounds.
    platform::Rx<FilterRange> m_employees;
    platform::Rx<FilterRange> m_revenue;
};
