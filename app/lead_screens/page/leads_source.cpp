/*
 * Puts the two lead tabs behind one interface, so a table can read rows, flags and selection
 * without knowing which controller holds them. Nearly every method hands out the controller's own
 * Rx object or passes the call on, so a change made through a source is a change to the
 * controller's state. Both sources take stage and call-remark options from LeadsController. They
 * differ in paging: AllLeadsSource leaves it to its controller, while MyLeadsSource works out how
 * many rows a page needs and loads until they are held.
 */
#include "app/lead_screens/page/leads_source.h"

#include "app/leads/leads_controller.h"
#include "app/leads/my_leads_controller.h"

#include <QPointer>

platform::RxList<DropdownOptionModel> &LeadsSource::leadStages()
{
    return m_options.leadStages;
}

platform::RxList<DropdownOptionModel> &LeadsSource::leadCallRemarks()
{
    return m_options.leadCallRemarks;
}

QString LeadsSource::getStageValue(const QString &text) const
{
    return m_options.getStageValue(text);
}

QString LeadsSource::getCallRemarkValue(const std::optional<QString> &text) const
{
    return m_options.getCallRemarkValue(text);
}

void LeadsSource::setShownSelected(const QList<qint64> &shownIds, bool select)
{
    // Works on a separate list and hands it back in one assignAll. With 1 and 2 selected and rows
    // 2 and 3 shown, selecting gives 1, 2, 3 without a second 2, and deselecting gives 1; the mode
    // then stays as it was, because an id remains.
    QList<qint64> ids = selectedIds().values();
    if (select) {
        for (qint64 id : shownIds)
            if (!ids.contains(id))
                ids.append(id);
    } else {
        ids.removeIf([&](qint64 id) { return shownIds.contains(id); });
    }
    selectedIds().assignAll(ids);
    if (select)
        selectionMode().set(true);
    else if (ids.isEmpty())
        selectionMode().set(false);
}

// ---- all leads --------------------------------------------------------------

AllLeadsSource::AllLeadsSource(LeadsController &controller) : LeadsSource(controller) {}

platform::RxList<Lead> &AllLeadsSource::items() { return m_options.leads; }
platform::RxBool &AllLeadsSource::isLoading() { return m_options.isLoading; }
platform::RxInt &AllLeadsSource::totalCount() { return m_options.totalCount; }
platform::RxInt &AllLeadsSource::pageSize() { return m_options.pageSize; }
platform::RxList<qint64> &AllLeadsSource::selectedIds() { return m_options.selectedIds; }
platform::RxBool &AllLeadsSource::selectionMode() { return m_options.isSelectionMode; }

void AllLeadsSource::toggleSelection(qint64 id)
{
    m_options.toggleLeadSelection(id);
}

void AllLeadsSource::clearSelection()
{
    m_options.clearSelection();
}

QCoro::Task<void> AllLeadsSource::goToPage(int page)
{
    return m_options.goToPage(page);
}

QCoro::Task<void> AllLeadsSource::updateBusinessStageWithId(qint64 leadId, LeadStageChange change)
{
    return m_options.updateBusinessStageWithId(leadId, std::move(change));
}

QCoro::Task<ActionResult> AllLeadsSource::deleteSelected()
{
    return m_options.deleteSelectedLeads();
}

// ---- my leads ---------------------------------------------------------------

MyLeadsSource::MyLeadsSource(MyLeadsController &controller, LeadsController &options)
    : LeadsSource(options), m_controller(controller)
{
}

platform::RxList<Lead> &MyLeadsSource::items() { return m_controller.leads; }
platform::RxBool &MyLeadsSource::isLoading() { return m_controller.isLoading; }
platform::RxInt &MyLeadsSource::totalCount() { return m_controller.totalCount; }
platform::RxList<qint64> &MyLeadsSource::selectedIds() { return m_controller.selectedIds; }
platform::RxBool &MyLeadsSource::selectionMode() { return m_controller.isSelectionMode; }

void MyLeadsSource::toggleSelection(qint64 id)
{
    m_controller.toggleLeadSelection(id);
}

void MyLeadsSource::clearSelection()
{
    m_controller.clearSelection();
}

namespace {

// A coroutine of its own over a guarded controller: the source (and the
// page holding it) may go while the loads run.
QCoro::Task<void> loadMyLeadsUntil(QPointer<MyLeadsController> controller, qsizetype wanted)
{
    // A load already running ends the loop at once rather than being waited for. With 40 rows held
    // and 60 wanted, one fetch that adds 20 is enough.
    while (controller && controller->leads.size() < wanted && controller->hasMore() && !controller->isLoadingMore()) {
        const qsizetype before = controller->leads.size();
        co_await controller->fetchMyLeads(true);
        // The controller may have been destroyed during the await, so the pointer is tested again
        // before its rows are read.
        if (!controller || controller->leads.size() <= before)
            break;
    }
}

} // namespace

QCoro::Task<void> MyLeadsSource::goToPage(int page)
{
    // Page 3 at 20 rows asks for 60. The page size is read once here, so a later change doesn't
    // affect a running load.
    return loadMyLeadsUntil(QPointer<MyLeadsController>(&m_controller), qsizetype(page) * m_pageSize());
}

QCoro::Task<void> MyLeadsSource::updateBusinessStageWithId(qint64 leadId, LeadStageChange change)
{
    return m_controller.updateBusinessStageWithId(leadId, std::move(change));
}

QCoro::Task<ActionResult> MyLeadsSource::deleteSelected()
{
    return m_controller.deleteSelectedLeads();
}
