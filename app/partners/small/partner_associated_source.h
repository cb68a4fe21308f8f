#pragma once

// The partner kind of the shared small-screen profile page ("/partner-profile").

#include "app/business/small/associated_profile_sources.h"
#include "app/partners/partner_model.h"

// The view of a loaded partner profile; its "Edit" opens "/add-new-partner"
// for the partner.
AssociatedProfileView partnerAssociatedView(const PartnerDetails &details);
// Fills in the "partner" kind.
void registerPartnerAssociatedSource();
