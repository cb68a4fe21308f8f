#pragma once

// The partial update an agent editor sends, built on edit_body::EditBody.
// An editor builds the body of what it shows; a value the user did not
// change goes back as the agent stores it, so a field that opens at a
// default (a cap clamped to its slider, a stored 0 shown as a suggested
// hour) never rewrites the stored value on a save that changed something
// else. What the user changed is marked by each edit as it is made (never
// by comparing what a form shows), so a value moved away and back, or set
// to what a default showed, is a change.

#include "app/core/edit_body.h"
#include "app/linkedin/linkedin_account_model.h"

#include "platform/json/ordered_json.h"

#include <QStringList>

namespace agent_update {

// `shown`: the body of the editor's values now. Every key of `shown` the
// user changed is sent as shown. Any other key is sent exactly as the agent's
// answer held it (a null stays null, a number a number), and left out when
// the answer had no such key. Keys keep the order of `shown`.
edit_body::EditBody sendChangedAndStored(const platform::OrderedJsonObject &shown, const edit_body::EditedKeys &edited,
                                         const LinkedinAccountModel &stored);

// Puts a list under `key` when it holds something, and as [] when the user
// emptied a stored one; a list empty before and after stays out.
void putList(platform::OrderedJsonObject &body, const char16_t *key, const QStringList &now, bool storedAny);

} // namespace agent_update
