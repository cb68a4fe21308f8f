/*
 * Keeps the searched, selectable rows of a paged company list and leaves the page loads to derived
 * controllers. Text entry ends in a start of m_searchDebounce, whose action a derived class must
 * set up; selection changes and the bulk delete go through shared helpers.
 */
#include "app/companies/company_rows_controller.h"

#include "app/companies/company_list_steps.h"

CompanyRowsController::CompanyRowsController(QObject *parent, Options options)
    : SearchedListController(parent), m_options(options)
{
    // Just one of two triggers is wired: this watch, or the direct start in onSearchChanged. With
    // both, one changed entry would start the debounce twice.
    if (!m_options.searchOnEveryEntry)
        searchQuery.watch(this, [this] { m_searchDebounce.start(); });
}

void CompanyRowsController::onSearchChanged(const QString &text)
{
    searchQuery.set(text);
    if (m_options.searchOnEveryEntry)
        m_searchDebounce.start();
}

void CompanyRowsController::clearSearch()
{
    onSearchChanged(QString());
}

void CompanyRowsController::toggleSelectionMode()
{
    flipCompanySelectionMode(isSelectionMode, selectedCompanyIds);
}

void CompanyRowsController::toggleCompanySelection(qint64 id)
{
    toggleSelected(selectedCompanyIds, id);
}

void CompanyRowsController::clearSelection()
{
    endSelection(selectedCompanyIds, isSelectionMode);
}

QCoro::Task<ActionResult> CompanyRowsController::deleteSelectedCompanies()
{
    // A second call while a delete runs is answered at once, without starting another.
    if (isDeleting())
        co_return deleteAlreadyRunning();
    auto deleting = deleteSelectedCompanyRows(this, {companies, selectedCompanyIds, totalCompanies, isDeleting,
                                                     isSelectionMode,
                                                     m_options.tellDeleteFailures ? &errorMessage : nullptr});
    co_return co_await deleting;
}

QCoro::Task<ObjectsPage> CompanyRowsController::fetchCompanyLists(int page, QString search)
{
    co_return co_await fetchCompanyListObjects(m_api, page, std::move(search));
}
