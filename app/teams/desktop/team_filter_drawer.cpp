/*
 * Builds the member filter form and lets it write straight into the filter state of
 * TeamsController, so the widget keeps no copy of the choices. The constructor first makes sure of
 * the picker lists, then lays out the drawer body, fills it with rows and watches the country list
 * to swap the one row that depends on it. Applying closes the drawer before it runs the filters,
 * so the work after that point leans on the controller alone.
 */
#include "app/teams/desktop/team_filter_drawer.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString teamFilterSame(const QString &text)
{
    return text;
}

} // namespace

TeamFilterBody::TeamFilterBody(QWidget *parent) : QWidget(parent), m_ctrl(TeamsController::findOrPut())
{
    setObjectName(u"teamFilterBody"_s);
    CountryController &countries = m_ctrl.ensurePickerLists();

    m_rows = layOutFilterBody(
        this, u"teamFilterRows"_s, [this] { clear(); }, [this] { [[maybe_unused]] auto applying = apply(); });
    // Runs after m_rows is set and before the watch, since the watcher can only swap a country row
    // that already has a place in that layout.
    buildRows();
    // The country row follows the list as it loads; the rows typed in stay.
    countries.countries.watch(this, [this] {
        replaceFilterRow(m_rows, m_countryRow, new FilterCsvMultiSelectRow(u"Country"_s, teamFilterCountryNames(),
                                                                          m_ctrl.selectedCountries));
    });
}

QStringList teamFilterCountryNames()
{
    return platform::Locator::instance().find<CountryController>().countries.values();
}

void replaceFilterRow(QVBoxLayout *rows, QPointer<QWidget> &row, QWidget *fresh)
{
    // A null row, or one that is not in the layout, gives -1. The fresh widget has no owner yet,
    // so it is deleted here rather than leaked.
    const int at = row ? rows->indexOf(row) : -1;
    if (at < 0) {
        delete fresh;
        return;
    }
    rows->insertWidget(at, fresh);
    rows->removeWidget(row);
    // removeWidget() only takes the old row out of the layout; it is still a visible child until
    // deleteLater() runs, so it is hidden at once.
    row->hide();
    row->deleteLater();
    row = fresh;
}

QStringList TeamFilterBody::staticOptions(const QStringList &names, int page, const QString &search)
{
    // The first page already holds the whole list, so a later page is empty; otherwise the names
    // would repeat.
    if (page > 1)
        return {};
    if (search.isEmpty())
        return names;
    QStringList out;
    for (const QString &name : names) {
        // With names "Acme" and "Beta", the search "AC" keeps only "Acme".
        if (name.toLower().contains(search.toLower()))
            out.append(name);
    }
    return out;
}

void TeamFilterBody::buildRows()
{
    TeamsController *ctrl = &m_ctrl;
    m_rows->addWidget(new FilterTextRow(u"Name"_s, ctrl->filterNameController));
    m_rows->addWidget(new FilterTextRow(u"Business Name"_s, ctrl->filterBusinessNameController));
    m_rows->addWidget(new FilterTextRow(u"Email"_s, ctrl->filterEmailController));
    m_rows->addWidget(new FilterTextRow(u"Status Count"_s, ctrl->filterStatusCountController));
    m_countryRow = new FilterCsvMultiSelectRow(u"Country"_s, teamFilterCountryNames(), ctrl->selectedCountries);
    m_rows->addWidget(m_countryRow);
    const QPointer<TeamsController> guard(ctrl);
    m_rows->addWidget(new FilterMultiSelectRow<QString>(
        u"Business"_s, ctrl->selectedFilterBusinesses, teamFilterSame,
        [guard](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {
            // The guard lives in the closure and is read only before the first suspension; page
            // and search are parameters held by the coroutine, so they can still be used after the
            // await.
            if (!guard)
                co_return LoadResult<QList<QString>>::failed(QString());
            auto loading = guard->ensureBusinessNames();
            const LoadResult<QStringList> held = co_await loading;
            co_return held.map([&](const QStringList &all) { return staticOptions(all, page, search); });
        },
        teamFilterSame));
    m_rows->addStretch(1);
}

QCoro::Task<void> TeamFilterBody::apply()
{
    const QPointer<TeamsController> ctrl(&m_ctrl);
    // Closing may end this widget, so nothing after this line touches it; the controller is
    // reached through the local pointer.
    closeFilterDrawer(this);
    if (ctrl)
        co_await ctrl->applyTeamFilters();
}

void TeamFilterBody::clear()
{
    // The rows follow the controller's fields: the drawer stays open with
    // the rows it has emptied.
    m_ctrl.clearTeamFilter();
}

QCoro::Task<void> showTeamFilterDrawerDesktop(QWidget *context)
{
    auto *body = new TeamFilterBody;
    co_await showFilterDrawer(body, context);
}
