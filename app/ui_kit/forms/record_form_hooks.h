#pragma once

// What an add-or-edit record controller asks of the page that shows its
// form: whether the form passes its checks, and how the page goes away
// after a save. A page sets both while it is open and clears them when it
// closes; without a page the checks fail and a save goes back a route.

#include <functional>

struct RecordFormHooks
{
    std::function<bool()> formValidator;
    std::function<void()> closeAfterSave;

    // Whether a page is set and its form passes.
    bool formPasses() const { return formValidator && formValidator(); }
    // The page's own close, else the router's back with a result.
    void leaveAfterSave() const;
};
