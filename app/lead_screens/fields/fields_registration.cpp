/*
 * Fills the drawer and sheet slots of the shared LeadEditors with one opener per field group,
 * using the group's number as the index.
 */
#include "app/lead_screens/fields/fields_registration.h"

#include "app/lead_screens/fields/lead_edit_drawers.h"
#include "app/lead_screens/fields/lead_edit_sheets.h"
#include "app/lead_screens/lead_screen_links.h"

#include <utility>

void registerFieldsLeadScreens()
{
    LeadEditors &editors = LeadEditors::current();
    for (int i = 0; i < kLeadFieldGroupCount; ++i) {
        // Relies on the LeadFieldGroup values running from 0 without gaps. Each opener captures
        // its group by value, since it is called after the loop has ended.
        const auto group = static_cast<LeadFieldGroup>(i);
        editors.drawers[i] = [group](QWidget *context, const LeadDetails &lead, std::function<void()> onSaved) {
            showLeadEditDrawer(group, context, lead, std::move(onSaved));
        };
        editors.sheets[i] = [group](QWidget *context, const LeadDetails &lead, std::function<void()> onSaved) {
            // The sheet runs on by itself; its task is not awaited here.
            LeadEditSheet::show(group, context, lead, std::move(onSaved));
        };
    }
}
