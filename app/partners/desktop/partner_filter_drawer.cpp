/*
 * Lets the user edit the partner filters directly in PartnersController's fields, then apply or
 * clear them. Each row is bound to a controller field, so the drawer holds no copy of the values;
 * apply() closes the drawer and has the controller apply the filters, while clear() empties the
 * fields and leaves it open.
 */
#include "app/partners/desktop/partner_filter_drawer.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/partners/partners_controller.h"
#include "app/teams/desktop/team_filter_drawer.h"
#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PartnerFilterBody::PartnerFilterBody(QWidget *parent) : QWidget(parent), m_ctrl(PartnersController::findOrPut())
{
    setObjectName(u"partnerFilterBody"_s);
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    countries.ensureCountries();

    m_rows = layOutFilterBody(
        this, u"partnerFilterRows"_s, [this] { clear(); }, [this] { [[maybe_unused]] auto applying = apply(); });
    buildRows();
    // The country row follows the list as it loads; the rows typed in stay.
    countries.countries.watch(this, [this] {
        // The names are handed over when the row is built, so a newly loaded list needs a new row.
        // The chosen countries survive the swap because they live in filterCountries.
        replaceFilterRow(m_rows, m_countryRow, new FilterCsvMultiSelectRow(u"Country"_s, teamFilterCountryNames(),
                                                                          m_ctrl.filterCountries));
    });
}

void PartnerFilterBody::buildRows()
{
    PartnersController *ctrl = &m_ctrl;
    m_rows->addWidget(new FilterTextRow(u"Name"_s, ctrl->filterNameController));
    m_rows->addWidget(new FilterTextRow(u"Business Name"_s, ctrl->filterBusinessNameController));
    m_rows->addWidget(new FilterTextRow(u"Email"_s, ctrl->filterEmailController));
    m_rows->addWidget(new FilterTextRow(u"Status Count"_s, ctrl->filterStatusCountController));
    m_rows->addWidget(new FilterTextRow(u"Type"_s, ctrl->filterTypeController));
    // Kept in a member so that the watch can find and replace it.
    m_countryRow = new FilterCsvMultiSelectRow(u"Country"_s, teamFilterCountryNames(), ctrl->filterCountries);
    m_rows->addWidget(m_countryRow);
    m_rows->addStretch(1);
}

QCoro::Task<void> PartnerFilterBody::apply()
{
    // Closing can destroy this body, so the controller is held in a local pointer and m_ctrl is
    // not read afterwards.
    const QPointer<PartnersController> ctrl(&m_ctrl);
    // The drawer closes first; the list reloads behind it.
    closeFilterDrawer(this);
    if (ctrl)
        co_await ctrl->applyPartnerFilters();
}

void PartnerFilterBody::clear()
{
    // The rows follow the controller's fields: they empty where they stand.
    m_ctrl.clearPartnerFilter();
}

QCoro::Task<void> showPartnerFilterDrawerDesktop(QWidget *context)
{
    auto *body = new PartnerFilterBody;
    co_await showFilterDrawer(body, context);
}
