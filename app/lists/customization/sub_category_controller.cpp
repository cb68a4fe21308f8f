#include "app/lists/customization/sub_category_controller.h"
#include "platform/clock/debounce.h"

#include "app/auth/access/access_controller.h"
#include "app/lists/customization/option_list_refetch.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/pending_result.h"

#include <QPointer>

#include <algorithm>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

QString subCategoryControllerErrorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

qsizetype indexOfId(const QList<DropdownOptionModel> &items, int id)
{
    const auto found = std::find_if(items.cbegin(), items.cend(), [id](const auto &item) { return item.id == id; });
    return found == items.cend() ? -1 : found - items.cbegin();
}

} // namespace

SubCategoryController::SubCategoryController(QObject *parent) : platform::Controller(parent)
{
    // The pages read the role through it; it is registered for the run when
    // nobody did so yet.
    AccessController::ensureRegistered();
    platform::makeDebounce(m_syncTimer, kSyncDelay, [this] { performSync(); });
}

SubCategoryController::~SubCategoryController() = default;

SubCategoryController &SubCategoryController::ensureRegistered()
{
    return platform::Locator::instance().findOrPut<SubCategoryController>(
        [] { return std::make_unique<SubCategoryController>(); });
}

bool SubCategoryController::mayChangeOptionLists()
{
    const AccessController &access = AccessController::ensureRegistered();
    return access.isMasterAdmin() || access.isAdmin();
}

QCoro::Task<void> SubCategoryController::loadData(CustomizationSubCategory sub, CustomizationCategory category)
{
    // A change still waiting belongs to the list shown so far: send it before
    // the lists switch (the request keeps its own copy).
    if (m_syncTimer.isActive()) {
        m_syncTimer.stop();
        performSync();
    }

    const QPointer<SubCategoryController> guard(this);
    const NewestLoad::Ticket ticket = m_loads.begin(isLoading);
    m_type = sub;
    isLoaded.set(false);

    LoadResult<QList<DropdownOptionModel>> loaded = co_await m_service.fetchSubCategoryData(sub);
    const std::optional<QString> failure = failureOf(loaded);
    if (failure)
        platform::log::error(u"Error loading customization data: ", *failure);
    // Gone, or another list was asked for meanwhile: that load decides.
    if (!guard)
        co_return;
    if (!m_loads.isCurrent(ticket)) {
        m_loads.finish(ticket, isLoading);
        co_return;
    }

    // A failed load leaves no entries (none of an earlier list) and keeps
    // its reason for the pages, which show it with Retry.
    loadFailure.set(failure);
    QList<DropdownOptionModel> items = loaded.ok() ? loaded.take() : QList<DropdownOptionModel>();
    for (DropdownOptionModel &item : items) {
        const QString label = item.label.toLower();
        if (sub == CustomizationSubCategory::leadStage && label == u"qualified"_s)
            item.isRestricted = true;
        if (sub == CustomizationSubCategory::callRemark && category == CustomizationCategory::contacts
            && label == u"interested"_s)
            item.isRestricted = true;
    }
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.order < b.order; });

    allItems.assignAll(items);
    visibleItems.assignAll(items);
    isLoaded.set(!loadFailure());
    m_loads.finish(ticket, isLoading);
}

void SubCategoryController::onSearchChanged(const QString &text)
{
    if (text.isEmpty()) {
        visibleItems.assignAll(allItems.values());
        return;
    }
    const QString needle = text.toLower();
    QList<DropdownOptionModel> found;
    for (const DropdownOptionModel &item : allItems)
        if (item.label.toLower().contains(needle))
            found.append(item);
    visibleItems.assignAll(found);
}

void SubCategoryController::reapplySearch()
{
    onSearchChanged(searchController());
}

void SubCategoryController::renumber(QList<DropdownOptionModel> &items) const
{
    // A row the change moved takes its new place as the user's change.
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = items[i].copyWithDerived({.order = int(i)});
}

void SubCategoryController::addItem(const QString &colorHex, const QString &label)
{
    int nextId = 1;
    if (!allItems.isEmpty()) {
        const auto &items = allItems.values();
        nextId = std::max_element(items.cbegin(), items.cend(), [](const auto &a, const auto &b) {
                     return a.id < b.id;
                 })->id + 1;
    }
    DropdownOptionModel entry;
    entry.id = nextId;
    entry.value = label.toLower().replace(u' ', u'-');
    entry.label = label;
    entry.colorHex = colorHex;
    entry.order = int(allItems.size());
    allItems.add(entry);
    reapplySearch();
    syncWithBackend();
}

void SubCategoryController::editItem(int id, const ItemEdit &edit)
{
    QList<DropdownOptionModel> items = allItems.values();
    const qsizetype index = indexOfId(items, id);
    if (index >= 0) {
        // Nothing given, or all of it as it is: no save to start.
        const bool sameLabel = !edit.label || *edit.label == items[index].label;
        const bool sameColor = !edit.colorHex || *edit.colorHex == items[index].colorHex;
        if (sameLabel && sameColor)
            return;
        items[index] = items[index].copyWith({.label = edit.label, .colorHex = edit.colorHex});
        allItems.assignAll(items);
    }
    reapplySearch();
    syncWithBackend();
}

void SubCategoryController::deleteItem(int id)
{
    QList<DropdownOptionModel> items = allItems.values();
    const qsizetype index = indexOfId(items, id);
    if (index >= 0) {
        items.removeAt(index);
        renumber(items);
        allItems.assignAll(items);
        // Told when the list without it has been saved.
        m_pendingNotices.append(u"Deleted successfully"_s);
    }
    reapplySearch();
    syncWithBackend();
}

void SubCategoryController::reorder(int oldIndex, int newIndex)
{
    if (oldIndex < newIndex)
        --newIndex;
    if (oldIndex == newIndex)
        return;
    QList<DropdownOptionModel> visible = visibleItems.values();
    if (oldIndex < 0 || oldIndex >= visible.size() || newIndex < 0 || newIndex >= visible.size())
        return;
    visible.move(oldIndex, newIndex);

    // The shown entries take the places the shown entries had in the whole
    // list, in their new order; the entries a search hides stay where they
    // are, so the saved list still holds every entry.
    QList<DropdownOptionModel> all = allItems.values();
    qsizetype next = 0;
    for (DropdownOptionModel &slot : all) {
        if (next < visible.size() && indexOfId(visible, slot.id) >= 0)
            slot = visible[next++];
    }
    renumber(all);
    // The moved entry's place is the user's change even where its number
    // stays the same.
    const qsizetype moved = indexOfId(all, visible[newIndex].id);
    if (moved >= 0)
        all[moved].editedKeys.insert(u"order"_s);
    allItems.assignAll(all);
    reapplySearch();
    syncWithBackend();
}

void SubCategoryController::setDefaultItem(int id)
{
    QList<DropdownOptionModel> items = allItems.values();
    const auto current = std::find_if(items.cbegin(), items.cend(), [](const auto &item) { return item.isDefault; });
    if (current != items.cend() && current->id == id)
        return;
    // An id that is not in the list would only clear the default.
    if (indexOfId(items, id) < 0)
        return;
    for (DropdownOptionModel &item : items)
        item = item.copyWithDerived({.isDefault = item.id == id});
    allItems.assignAll(items);
    reapplySearch();
    syncWithBackend();
}

void SubCategoryController::toggleHidden(int id)
{
    platform::log::debug(u"toggleHidden: ", u"Toggle hidden called for id: "_s + QString::number(id));
    QList<DropdownOptionModel> all = allItems.values();
    const qsizetype index = indexOfId(all, id);
    platform::log::debug(u"toggleHidden: ", u"Index: "_s + QString::number(index));
    if (index >= 0) {
        all[index] = all[index].copyWith({.isHidden = !all[index].isHidden});
        allItems.assignAll(all);
        QList<DropdownOptionModel> visible = visibleItems.values();
        const qsizetype shown = indexOfId(visible, id);
        if (shown >= 0) {
            visible[shown] = visible[shown].copyWith({.isHidden = !visible[shown].isHidden});
            visibleItems.assignAll(visible);
        }
    }
    syncWithBackend();
}

void SubCategoryController::toggleActions(int id)
{
    QList<DropdownOptionModel> visible = visibleItems.values();
    const qsizetype index = indexOfId(visible, id);
    if (index < 0)
        return;
    for (qsizetype i = 0; i < visible.size(); ++i)
        visible[i].showActions = i == index ? !visible[i].showActions : false;
    visibleItems.assignAll(visible);
}

void SubCategoryController::tellAfterSave(const QString &message)
{
    m_pendingNotices.append(message);
}

QString SubCategoryController::imageSelector(CustomizationSubCategory sub)
{
    return CustomizationSubCategoryExt::emptyStateImage(sub);
}

void SubCategoryController::syncWithBackend()
{
    m_syncTimer.start();
}

QCoro::Task<bool> SubCategoryController::syncImmediate()
{
    m_syncTimer.stop();
    co_return co_await performSync();
}

QCoro::Task<bool> SubCategoryController::performSync()
{
    // Everything the save needs is taken now, before the first suspension:
    // it goes out as asked for even when the lists switch meanwhile.
    SaveRequest request{m_type, isLoaded(), allItems.values(), m_pendingNotices};
    m_pendingNotices.clear();
    const CustomizationService service = m_service;
    const QPointer<SubCategoryController> guard(this);

    const std::shared_ptr<platform::PendingResult> previous = m_lastSave;
    const std::shared_ptr<platform::PendingResult> mine = platform::PendingResult::create();
    m_lastSave = mine;
    if (previous)
        co_await previous->wait();

    bool saved = false;
    if (!request.type) {
        platform::log::error(u"Error syncing customization data: ", u"no option list has been loaded"_s);
    } else if (!request.loaded) {
        platform::log::error(u"Error syncing customization data: ",
                             CustomizationSubCategoryExt::text(*request.type) + u" has not been read successfully"_s);
    } else {
        try {
            const ActionResult outcome = co_await service.updateSubCategoryData(*request.type, request.items);
            saved = outcome.ok();
            if (!saved)
                platform::log::error(u"Error syncing customization data: ", outcome.failure());
        } catch (...) {
            platform::log::error(u"Error syncing customization data: ", subCategoryControllerErrorText(std::current_exception()));
        }
    }
    mine->resolve();

    if (saved) {
        OptionListRefetch::run(*request.type);
        platform::log::debug(u"Sync successful for : ", CustomizationSubCategoryExt::text(*request.type));
    }
    if (guard)
        tellOutcome(request, saved);
    co_return saved;
}

void SubCategoryController::tellOutcome(const SaveRequest &request, bool saved) const
{
    if (!saved) {
        customSnackBar(kSaveFailed, ToastType::failed);
        return;
    }
    for (const QString &notice : request.notices)
        customSnackBar(notice, ToastType::success);
}

void SubCategoryController::onClose()
{
    // A change still waiting is dropped with the controller; the pages send
    // theirs when they close.
    m_syncTimer.stop();
}
