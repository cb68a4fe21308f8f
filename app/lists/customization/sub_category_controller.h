#pragma once
#include "platform/clock/timer.h"
// The one controller of the option list being customised. It loads a list,
// narrows it by the search text, applies every change to its copy at once
// and writes the whole list back: 500 ms after the last change, or at once
// when a page asks.
//
// What keeps the stored list whole:
// - Nothing is saved before the list was read successfully: after a failed
//   or refused load the lists are empty, and saving them would wipe it.
// - A save is bound to the list it was made for. A pending delayed save is
//   sent before another list loads; pages send theirs when they close.
// - Saves run one after another, each with the entries of the moment it was
//   asked for, so the backend keeps the latest.
// - Every save tells its outcome: the success notices given for it after it
//   succeeded, the failed toast otherwise.

#include "app/core/dropdown_option_model.h"
#include "app/core/paged_loads.h"
#include "app/core/section_load.h"
#include "app/lists/customization/customization_category.h"
#include "app/lists/customization/customization_service.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace platform {
class PendingResult;
}

class SubCategoryController : public platform::Controller
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSyncDelay{500};
    static inline const QString kSaveFailed = QStringLiteral("Something went wrong. Please try again later");

    explicit SubCategoryController(QObject *parent = nullptr);
    ~SubCategoryController() override;

    // The registered controller, or a new one registered now.
    static SubCategoryController &ensureRegistered();
    // Whether the signed-in user may change option lists: Master Admins and
    // Admins. The customization pages and the inline "Add" entries of option
    // pickers are offered to them only.
    static bool mayChangeOptionLists();

    // Every entry in display order; this is what is saved.
    platform::RxList<DropdownOptionModel> allItems;
    // allItems narrowed by the search text; what the pages draw.
    platform::RxList<DropdownOptionModel> visibleItems;
    platform::RxBool isLoading{false};
    // The current list was read successfully; changes may be saved.
    platform::RxBool isLoaded{false};
    // Why the newest load failed; none once one worked. While it stands the
    // pages show the failure with Retry, never "No ... yet.".
    LoadFailure loadFailure;
    // The search text of the pages.
    platform::RxString searchController;

    std::optional<CustomizationSubCategory> type() const { return m_type; }

    // Switches to `sub` and reads it. A delayed save still waiting for the
    // previous list is sent first. The search text is neither changed nor
    // applied.
    QCoro::Task<void> loadData(CustomizationSubCategory sub, CustomizationCategory category);

    // An empty text shows every entry; otherwise the entries whose label
    // contains the text, both in lower case (not trimmed).
    void onSearchChanged(const QString &text);
    // A new last entry: the next id, `value` the label in lower case with
    // each blank turned into "-", colour "#RRGGBB".
    void addItem(const QString &colorHex, const QString &label);
    // What the user changed of an entry: a field left out stays as stored.
    struct ItemEdit {
        std::optional<QString> label;
        std::optional<QString> colorHex;
    };
    void editItem(int id, const ItemEdit &edit);
    // Both fields as the user set them.
    void editItem(const QString &colorHex, int id, const QString &label)
    {
        editItem(id, ItemEdit{label, colorHex});
    }
    // Removes the entry; the save leaves it out. "Deleted successfully" is
    // told once that save succeeded.
    void deleteItem(int id);
    // Indexes as a reorderable list reports them (the target slot counted
    // before the entry is taken out), within visibleItems. During a search
    // the entries the search hides keep their places.
    void reorder(int oldIndex, int newIndex);
    void setDefaultItem(int id);
    void toggleHidden(int id);
    // Opens or closes the action row of one entry of visibleItems (at most
    // one is open); never saved.
    void toggleActions(int id);

    // Cancels the pending delayed save and saves now; true when the backend
    // took the list. Completes when the answer came and the reload, if any,
    // has started.
    QCoro::Task<bool> syncImmediate();
    bool hasPendingSync() const { return m_syncTimer.isActive(); }
    // A success message to tell once the next save has succeeded.
    void tellAfterSave(const QString &message);

    static QString imageSelector(CustomizationSubCategory sub);

protected:
    void onClose() override;

private:
    struct SaveRequest {
        std::optional<CustomizationSubCategory> type;
        bool loaded = false;
        QList<DropdownOptionModel> items;
        QStringList notices;
    };

    void reapplySearch();
    void renumber(QList<DropdownOptionModel> &items) const;
    // Starts or restarts the 500 ms timer.
    void syncWithBackend();
    // Takes what is to be saved now and queues it behind the saves before.
    QCoro::Task<bool> performSync();
    void tellOutcome(const SaveRequest &request, bool saved) const;

    CustomizationService m_service;
    std::optional<CustomizationSubCategory> m_type;
    platform::Timer m_syncTimer;
    QStringList m_pendingNotices;
    // Completed when the last save asked for has been answered.
    std::shared_ptr<platform::PendingResult> m_lastSave;
    NewestLoad m_loads;
};
