/*
 * Builds the body of the filter drawer for the companies page and for the master companies page
 * with one widget, switched by its Kind. The constructor finds the controllers, starts loading the
 * option lists and has buildRows bind each row to a controller field. The two sliders are the
 * exception: they work on ranges held by the widget, which showRanges fills from the controller
 * and whose watches pass each move back to it. apply closes the drawer and then fetches, reading
 * only locals once the drawer is closed. clear resets the filters and reloads while the drawer
 * stays open, then copies the ranges again.
 */
#include "app/companies/ui/desktop/company_filter_drawers.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/companies/companies_controller.h"
#include "app/companies/master_company_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace company_filters {

QStringList staticOptions(const QStringList &options, int page, const QString &search)
{
    // Everything that matches goes out as page 1, so a later page has to be empty or the same
    // options would be listed twice.
    if (page > 1)
        return {};
    // Both sides are lower-cased: "IL" keeps "BuiltWith", "Mobile" and "Gmail" from the source
    // names. The search is not trimmed, so a single space keeps only options that hold a space.
    const QString needle = search.toLower();
    if (needle.isEmpty())
        return options;
    QStringList kept;
    for (const QString &option : options)
        if (option.toLower().contains(needle))
            kept.append(option);
    return kept;
}

const QStringList &sourceNames()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid for callers that hold on to it.
    static const QStringList names{u"Apollo"_s, u"KSA"_s, u"BuiltWith"_s, u"Mobile"_s,
                                   u"Gmail"_s,  u"Form"_s, u"Manual"_s};
    return names;
}

QString partnerDisplay(const QJsonObject &record)
{
    // When "user" is an object, name and e-mail are both read from it alone; a field missing there
    // is not looked up in the outer record.
    const QJsonValue user = record.value(u"user");
    const QJsonObject source = user.isObject() ? user.toObject() : record;
    const QString name = source.value(u"name").toString();
    const QString email = source.value(u"email").toString();
    return email.isEmpty() ? name : name + u" • "_s + email;
}

QString dollarFormat(double value) { return u"$"_s + filterRangeFormat(value); }

} // namespace company_filters

using namespace company_filters;

namespace {

QString companyFilterRecordId(const QJsonObject &record)
{
    // The id becomes text whether the JSON holds it as a number or as a string: 42 and "42" both
    // give "42", so they count as the same record. A record without an id gives an empty string.
    const QJsonValue id = record.value(u"id");
    return id.isDouble() ? QString::number(id.toInteger()) : id.toString();
}

// Stands where the partner rows pass a display function and an id function: a plain name is its
// own label and its own id.
QString companyFilterSame(const QString &text) { return text; }

// The country row over the country list as it loads: its choices follow the
// list and the stored country shows once it is among them; the other rows
// and what is typed in them stay.
class CompanyCountryRow : public FilterNullableSingleSelectRow
{
public:
    CompanyCountryRow(platform::RxList<QString> &countries, platform::Rx<std::optional<QString>> &value)
        : FilterNullableSingleSelectRow(u"Country"_s, countries.values(), value)
    {
        // The country list may outlast the controller whose field this is.
        countries.watch(this, [this, &countries, &value, kept = value.guard()] {
            // The choices are built anew from the whole list on each change, with the name as both
            // value and label.
            QList<Choice> choices;
            for (const QString &name : countries.values())
                choices.append({name, name});
            // The guard is tested before the field is read: once the field's owner is gone the
            // reference must not be touched, and the row falls back to no country.
            setChoices(std::move(choices), kept ? value() : std::nullopt);
        });
    }
};

} // namespace

QCoro::Task<void> showCompanyFilterDrawerDesktop(QWidget *context)
{
    // This kind edits CompaniesController, so every page that opens the drawer through here
    // changes the same set of filters.
    co_await showFilterDrawer(new CompanyFilterBody(CompanyFilterBody::Kind::Companies), context);
}

QCoro::Task<void> showMasterCompanyFilterDrawerDesktop(QWidget *context)
{
    co_await showFilterDrawer(new CompanyFilterBody(CompanyFilterBody::Kind::Master), context);
}

CompanyFilterBody::CompanyFilterBody(Kind kind, QWidget *parent) : QWidget(parent), m_kind(kind)
{
    setObjectName(u"companyFilterBody"_s);
    // The companies page finds its controller by the same call, so the rows edit the state that
    // page works with. It is needed for the master kind too, whose industry and business options
    // come from it.
    m_companies = &CompaniesController::findOrPut();
    if (kind == Kind::Master)
        m_master = &MasterCompanyController::findOrPut();
    // The country controller is registered here if it is absent, because buildRows fetches it with
    // a plain find that is given no way to make one.
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    countries.ensureCountries();
    // Industries and business names are requested only while their lists are empty, so reopening
    // the drawer does not load them again. Nothing waits for the answers here; the pickers wait
    // through the ensure functions in buildRows.
    if (m_companies->industries.isEmpty())
        m_companies->getIndustries();
    if (m_companies->businessNames.isEmpty())
        m_companies->getBusinessName();

    // The first callback clears and the second applies. Each drops the task it starts, which is
    // fine for QCoro: a task begins at once and runs on without its handle.
    m_rows = layOutFilterBody(this, u"companyFilterRows"_s, [this] { clear(); }, [this] { apply(); });
    m_rows->setSpacing(0);
    // The widget that carries the rows is what row searches, so it is noted before the first row
    // is added.
    m_content = m_rows->parentWidget();
    buildRows();
}

void CompanyFilterBody::addRow(const QString &label, QWidget *row)
{
    // The label doubles as the object name by which row finds the widget again, so labels have to
    // be unique within one drawer.
    row->setObjectName(label);
    m_rows->addWidget(row);
}

// Gives null for a label that this kind has no row for, such as "Website" in the master drawer.
QWidget *CompanyFilterBody::row(const QString &label) const { return m_content->findChild<QWidget *>(label); }

void CompanyFilterBody::buildRows()
{
    const ColumnChange change(m_rows); // the new rows show at once, the place held
    // takeAt hands over the layout item but not the widget in it, so both are deleted. For the
    // stretch at the end widget() is null, and deleting null does nothing.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The controllers are held weakly. With a needed one gone the drawer stays without rows, since
    // each row would be bound to a field that no longer exists.
    if (!m_companies || (m_kind == Kind::Master && !m_master))
        return;
    CompaniesController &c = *m_companies;
    // The callbacks below run later and test this guarded copy first; the plain reference c is
    // used only within this call.
    QPointer<CompaniesController> companies(m_companies);
    platform::RxList<QString> &countryNames = platform::Locator::instance().find<CountryController>().countries;
    // The industries and business names as loaded: a failed load shows as
    // the picker's failure, not as no options.
    using HeldNames = QCoro::Task<LoadResult<QStringList>> (CompaniesController::*)();
    // Makes the fetch function of a picker whose list is loaded whole: it waits for the given
    // ensure function, then pages and searches what came back. Taking the function as a member
    // pointer lets industries and business names share it.
    const auto loadedNames = [companies](HeldNames ensure) {
        return [companies, ensure](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
            if (!companies)
                co_return LoadResult<QList<QString>>::failed(QString());
            auto loading = (companies.data()->*ensure)();
            // After this wait only the result and the coroutine's own parameters are read. The
            // captures belong to the lambda object, not to the coroutine, so they are used up
            // before it.
            const LoadResult<QStringList> held = co_await loading;
            co_return held.map([&](const QStringList &all) { return staticOptions(all, page, search); });
        };
    };
    const auto industries = loadedNames(&CompaniesController::ensureIndustries);
    const auto businesses = loadedNames(&CompaniesController::ensureBusinessNames);
    // Partners are paged and searched by the controller, unlike the lists above. With the
    // controller gone this reports an empty page, where the lists above report a failure.
    const auto partners = [companies](int page, QString search) -> QCoro::Task<ObjectsPage> {
        if (!companies)
            co_return ObjectsPage::loaded({});
        co_return co_await companies->fetchPartners(page, search);
    };
    // The slider edits m_employees, and the watch hands every change to onMove. The two kinds of
    // drawer differ only in what onMove does with the range.
    const auto employeesRow = [this](std::function<void(FilterRange)> onMove) {
        auto *row = new FilterRangeSliderRow(u"Employees"_s, m_employees, 0, CompaniesController::kMaxEmployees, 100);
        m_employees.watch(row, [onMove](const FilterRange &range) { onMove(range); });
        return row;
    };
    const auto revenueRow = [this](std::function<void(FilterRange)> onMove) {
        auto *row = new FilterRangeSliderRow(u"Annual Revenue"_s, m_revenue, 0,
                                             double(CompaniesController::kMaxRevenue), 100, dollarFormat);
        m_revenue.watch(row, [onMove](const FilterRange &range) { onMove(range); });
        return row;
    };

    // The ranges are filled before the sliders and their watches exist, so the sliders start from
    // the controller's bounds and nothing is written back yet.
    showRanges();
    if (m_kind == Kind::Companies) {
        addRow(u"Company Name"_s, new FilterTextRow(u"Company Name"_s, c.companyNameFilter));
        addRow(u"Website"_s, new FilterTextRow(u"Website"_s, c.websiteFilter));
        addRow(u"Employees"_s, employeesRow([companies](FilterRange r) {
                   // The range goes on as the slider gives it; only the master branch turns it
                   // into whole numbers.
                   if (companies)
                       companies->updateRange({r.start, r.end});
               }));
        addRow(u"Industry"_s, new FilterMultiSelectRow<QString>(u"Industry"_s, c.selectedIndustries, companyFilterSame,
                                                               industries, companyFilterSame));
        addRow(u"Country"_s, new CompanyCountryRow(countryNames, c.selectedCountry));
        addRow(u"Annual Revenue"_s, revenueRow([companies](FilterRange r) {
                   if (companies)
                       companies->updateAnnualRange({r.start, r.end});
               }));
        addRow(u"Created By"_s, new FilterMultiSelectRow<QJsonObject>(u"Created By"_s, c.selectedCreatedBy,
                                                                     partnerDisplay, partners, companyFilterRecordId));
        addRow(u"Updated By"_s, new FilterMultiSelectRow<QJsonObject>(u"Updated By"_s, c.selectedUpdatedBy,
                                                                     partnerDisplay, partners, companyFilterRecordId));
        addRow(u"Created On"_s, new FilterDateRangeRow(u"Created On"_s, c.createdFromText, c.createdToText));
        addRow(u"Source"_s, new FilterMultiSelectRow<QString>(
                                u"Source"_s, c.selectedSources, companyFilterSame,
                                [](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
                                    // The names are fixed, so this coroutine never waits and has
                                    // no failure to report.
                                    co_return LoadResult<QList<QString>>::loaded(staticOptions(sourceNames(), page, search));
                                },
                                companyFilterSame));
        addRow(u"Business"_s, new FilterMultiSelectRow<QString>(u"Business"_s, c.selectedBusinessNames,
                                                               companyFilterSame, businesses,
                                                               companyFilterSame));
    } else {
        MasterCompanyController &m = *m_master;
        QPointer<MasterCompanyController> master(m_master);
        addRow(u"Employees"_s, employeesRow([master](FilterRange r) {
                   if (!master)
                       return;
                   // The master bounds are whole numbers: the lower one is rounded to the nearest
                   // and the upper one is cut off, so 120.6 to 480.9 becomes 121 to 480.
                   master->minEmployees.set(int(std::round(r.start)));
                   master->maxEmployees.set(int(std::trunc(r.end)));
               }));
        addRow(u"Industry"_s, new FilterMultiSelectRow<QString>(u"Industry"_s, m.selectedIndustries, companyFilterSame,
                                                               industries, companyFilterSame));
        addRow(u"Country"_s, new CompanyCountryRow(countryNames, m.selectedCountry));
        addRow(u"Annual Revenue"_s, revenueRow([master](FilterRange r) {
                   if (!master)
                       return;
                   // Rounded like the employees but in 64 bits: 1000.5 to 2000.9 becomes 1001 to
                   // 2000, and an amount above 2,147,483,647 still fits.
                   master->minRevenue.set(std::llround(r.start));
                   master->maxRevenue.set(qint64(std::trunc(r.end)));
               }));
        // The label is the nested user's name alone. A record without a "user" map gets an empty
        // label here, where partnerDisplay would read the record itself.
        const auto userName = [](const QJsonObject &record) {
            return record.value(u"user").toObject().value(u"name").toString();
        };
        // The master database is filtered by the partners who wrote it.
        const auto masterPartners = [master](int page, QString search) -> QCoro::Task<ObjectsPage> {
            if (!master)
                co_return ObjectsPage::loaded({});
            co_return co_await master->fetchPartners(page, search);
        };
        addRow(u"Updated By"_s, new FilterMultiSelectRow<QJsonObject>(u"Updated By"_s, m.selectedUpdatedBy, userName,
                                                                     masterPartners, companyFilterRecordId));
        addRow(u"Created By"_s, new FilterMultiSelectRow<QJsonObject>(u"Created By"_s, m.selectedCreatedBy, userName,
                                                                     masterPartners, companyFilterRecordId));
        addRow(u"Business"_s, new FilterMultiSelectRow<QString>(u"Business"_s, m.selectedBusinessNames,
                                                               companyFilterSame, businesses,
                                                               companyFilterSame));
    }
    // The stretch takes the spare height, so the rows stay packed at the top.
    m_rows->addStretch(1);
}

QCoro::Task<void> CompanyFilterBody::apply()
{
    // The drawer goes first; the controllers outlive it.
    QPointer<CompaniesController> companies(m_companies);
    QPointer<MasterCompanyController> master(m_master);
    // The chips are worked out while the drawer is still open, ahead of the fetch; the master kind
    // has no such step here.
    if (m_kind == Kind::Companies && companies)
        companies->calculateAppliedFilters();
    // Closing can delete this body, so the kind is copied first and no member is read after
    // closeFilterDrawer.
    const Kind kind = m_kind;
    closeFilterDrawer(this);
    if (kind == Kind::Master) {
        if (master)
            co_await master->applyMasterCompanyFilter();
    } else if (companies) {
        co_await companies->fetchFilteredCompanies();
    }
}

QCoro::Task<void> CompanyFilterBody::clear()
{
    // The drawer can be closed during the waits below; this pointer tells afterwards whether the
    // body is still there.
    QPointer<CompanyFilterBody> self(this);
    if (m_kind == Kind::Master) {
        QPointer<MasterCompanyController> master(m_master);
        if (!master)
            co_return;
        co_await master->clearMasterCompanyFilter();
    } else {
        QPointer<CompaniesController> companies(m_companies);
        if (!companies)
            co_return;
        // The form is emptied first, so that the chips are worked out from the defaults. In the
        // other order the chips of the old filters would remain.
        companies->clearFilterForm();
        companies->calculateAppliedFilters();
        co_await companies->fetchCompanies();
    }
    // The rows follow the controller's fields; the sliders' own copies are
    // set again, so the drawer keeps its rows and where it was scrolled.
    if (self)
        self->showRanges();
}

void CompanyFilterBody::showRanges()
{
    if (m_kind == Kind::Master) {
        if (m_master) {
            // Once the sliders exist, a change made here also reaches their watches, which write
            // the bounds back to the controller. A whole bound such as 120 passes the rounding
            // there unchanged.
            m_employees.set({double(m_master->minEmployees()), double(m_master->maxEmployees())});
            m_revenue.set({double(m_master->minRevenue()), double(m_master->maxRevenue())});
        }
        return;
    }
    // With the controller gone the sliders keep the ranges they last had.
    if (!m_companies)
        return;
    m_employees.set({m_companies->employeeRange().first, m_companies->employeeRange().second});
    m_revenue.set({m_companies->revenueRange().first, m_companies->revenueRange().second});
}
