/*
 * Leaves after a save; with neither a page nor a router nothing happens.
 */
#include "app/ui_kit/forms/record_form_hooks.h"

#include "platform/router/router.h"

void RecordFormHooks::leaveAfterSave() const
{
    if (closeAfterSave)
        closeAfterSave();
    else if (auto *router = platform::Router::instance())
        router->back(true);
}
