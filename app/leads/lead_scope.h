#pragma once

// The partner scope of the lead lists: a partner sees the leads allocated to
// them, so their list requests carry their partner id.

#include <QtGlobal>

#include <optional>

namespace LeadScope {

// True when AccessController is registered and its role is partner.
bool isPartner();

// The partner id of the run: SessionCache::partnerId, or, while that is 0,
// the box store's `partnerIdKey` when it holds a whole number other than 0
// (which then becomes the cached id). None when neither knows one.
std::optional<qint64> partnerId();

// The id to scope the list requests by: partnerId() for a partner, none for
// every other role.
std::optional<qint64> partnerScope();

} // namespace LeadScope
