#pragma once

// The partial update an agent editor sends. An editor builds the body of
// what it shows; a value the user left as it opened goes back as the agent
// stores it, so a field that opens at a default (a cap clamped to its
// slider, a stored 0 shown as a suggested hour) never rewrites the stored
// value on a save that changed something else.

#include "app/linkedin/linkedin_account_model.h"

#include "platform/json/ordered_json.h"

#include <QStringList>

namespace agent_update {

// `shown`: the body of the editor's values now; `opened`: the same body as
// the editor opened, before any edit. Every key of `shown` whose value
// differs from `opened` is sent as shown. A key left as opened is sent with
// the value the agent stores under it, and left out when the agent holds
// nothing there (no value, an empty text or an empty list), which leaves
// the stored emptiness as it is. Keys keep the order of `shown`.
platform::OrderedJsonObject sendChangedAndStored(const platform::OrderedJsonObject &shown,
                                                 const platform::OrderedJsonObject &opened,
                                                 const LinkedinAccountModel &stored);

// Puts a list under `key` when it holds something, and as [] when the user
// emptied a stored one; a list empty before and after stays out.
void putList(platform::OrderedJsonObject &body, const char16_t *key, const QStringList &now, bool storedAny);

} // namespace agent_update
