#pragma once

// The next-page step the business account list and the saved business
// lists share.

#include "platform/rx/rx.h"


// Starts a next page and tells whether it started: not while any page of
// the list loads, nor when no page is left (the next-page flag then drops).
// Otherwise the flag is set, the page counter steps on and the load draws
// its generation (`drawn`) from `generation`, which also becomes the newest
// next page's.
inline bool beginBusinessNextPage(platform::RxBool &isLoadMore, const platform::RxBool &isLoading,
                                  const platform::RxBool &hasMore, int &page, quint64 &moreGeneration,
                                  quint64 &generation, quint64 &drawn)
{
    if (isLoadMore() || isLoading())
        return false;
    if (!hasMore()) {
        isLoadMore.set(false);
        return false;
    }
    isLoadMore.set(true);
    page += 1;
    drawn = moreGeneration = ++generation;
    return true;
}
