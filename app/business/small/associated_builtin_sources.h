#pragma once

#include "app/business/business_model.h"
#include "app/business/small/associated_profile_sources.h"

struct TeamDetails;
struct TeamUser;

// The profile views of a business account and of a team member.
AssociatedProfileView businessAssociatedView(const Business &business);
AssociatedProfileView teamAssociatedView(const std::optional<TeamDetails> &details, const std::optional<TeamUser> &user,
                                         std::optional<qint64> openId);
// Fills in the "business" and "team" kinds.
void registerBuiltinAssociatedSources();
