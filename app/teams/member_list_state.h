#pragma once

// The state of a paged list of people or their groups (team members, roles,
// partners, saved partner lists): the load state every paged list holds,
// the server's total, the search text and the selection mode. Each list adds
// its rows, page counter and selected ids under its own names.

#include "app/core/paged_loads.h"

#include "platform/rx/rx.h"

#include <QString>

#include <functional>
#include <optional>

struct PagedListState : PagedTabState {
    platform::RxInt totalCount{0};
    platform::RxString searchQuery;
    platform::RxString searchController;
    platform::RxBool isSelectionMode{false};

    // The page load to send now through `loads` (none while its rule holds
    // it back); a load that starts forgets the last failure.
    std::optional<HeldFirstPageLoads::Load> beginPageLoad(HeldFirstPageLoads &loads, bool loadMore,
                                                          const std::function<void()> &clearRows)
    {
        std::optional<HeldFirstPageLoads::Load> load = loads.begin(loadMore, clearRows);
        if (load) {
            errorMessage.set(QString());
            loadError.set(std::nullopt);
        }
        return load;
    }

    // A failed page: its reason shown and kept as the load's failure.
    void failPageLoad(const QString &reason)
    {
        errorMessage.set(reason);
        loadError.set(reason);
    }
};
