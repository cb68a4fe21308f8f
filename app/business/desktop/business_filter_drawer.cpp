/*
 * Shows the business list's filter rows in a drawer. The rows are bound to the fields of the
 * shared BusinessController, so the drawer holds no filter values of its own: reopening it shows
 * what was entered before, and apply() and clear() only have to call the controller. The country
 * list is requested on opening if it is still empty.
 */
#include "app/business/desktop/business_filter_drawer.h"

#include "app/business/business_controller.h"
#include "app/business/business_phone_link.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/teams/desktop/team_filter_drawer.h"
#include "app/ui_kit/country_controller.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Country options are plain strings, so both mapping functions the row takes hand the text back
// unchanged.
QString businessFilterSame(const QString &text)
{
    return text;
}

} // namespace

BusinessFilterBody::BusinessFilterBody(QWidget *parent) : QWidget(parent), m_ctrl(BusinessController::findOrPut())
{
    setObjectName(u"businessFilterBody"_s);
    CountryController &countries = businessCountryController();
    if (countries.countries.isEmpty())
        countries.loadCountries();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new FilterDrawerHeader(
        u"Filter"_s, [this] { clear(); }, [this] { apply(); }, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    content->setObjectName(u"businessFilterRows"_s);
    // Limited to this widget by its object name, so the white ground doesn't cascade into the
    // rows.
    content->setStyleSheet(u"#businessFilterRows{background:white;}"_s);
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(20, 12, 20, 20);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    // The country picker reads the countries when it opens: the rows stay
    // as they are while the list loads.
    buildRows();
}

// Needs m_rows, so the constructor calls it only after the scroll content has its layout.
void BusinessFilterBody::buildRows()
{
    BusinessController *ctrl = &m_ctrl;
    m_rows->addWidget(new FilterTextRow(u"Business Name"_s, ctrl->businessNameFilter));
    m_rows->addWidget(new FilterTextRow(u"Contact Person"_s, ctrl->contactPersonFilter));
    m_rows->addWidget(new FilterTextRow(u"Email"_s, ctrl->emailFilter));
    m_rows->addWidget(new FilterMultiSelectRow<QString>(
        u"Country"_s, ctrl->countryFilter, businessFilterSame,
        [](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
            // Read on each call, so countries that arrive after the drawer was built are offered
            // too. The lambda captures nothing, so its coroutine doesn't depend on the lambda
            // object staying alive.
            const QStringList names = businessCountryController().countries.values();
            co_return LoadResult<QList<QString>>::loaded(TeamFilterBody::staticOptions(names, page, search));
        },
        businessFilterSame));
    m_rows->addWidget(new FilterSingleSelectRow(u"State"_s, BusinessController::stateOptions(), ctrl->stateFilter));
    m_rows->addWidget(new FilterSingleSelectRow(u"City"_s, BusinessController::cityOptions(), ctrl->cityFilter));
    m_rows->addWidget(new FilterSingleSelectRow(u"Status"_s, BusinessController::statusOptions(), ctrl->statusFilter));
    m_rows->addStretch(1);
}

QCoro::Task<void> BusinessFilterBody::apply()
{
    // Closing the drawer may delete this body, so the controller is held in a local guarded
    // pointer first; no member is touched after the close.
    const QPointer<BusinessController> ctrl(&m_ctrl);
    closeFilterDrawer(this);
    if (ctrl)
        co_await ctrl->applyFilter();
}

QCoro::Task<void> BusinessFilterBody::clear()
{
    // The rows follow the controller's fields: the drawer stays open with
    // the rows it has emptied.
    co_await m_ctrl.clearDealFilterAndReload();
}

QCoro::Task<void> showBusinessFilterDrawerDesktop(QWidget *context)
{
    co_await showFilterDrawer(new BusinessFilterBody, context);
}
