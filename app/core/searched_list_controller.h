#pragma once

// The base of a list controller whose search waits for typing to pause: it
// owns the search debounce (the controller wires it with
// platform::makeDebounce) and stops it when the controller closes.

#include "platform/clock/timer.h"
#include "platform/locator/controller.h"

class SearchedListController : public platform::Controller
{
public:
    using platform::Controller::Controller;

    // The search debounce, for tests to inspect or fire.
    platform::Timer &searchDebounceTimer() { return m_searchDebounce; }

protected:
    void onClose() override { m_searchDebounce.stop(); }

    platform::Timer m_searchDebounce;
};
