#pragma once

// The partner scope of the lead lists: a partner sees the leads allocated to
// them, so their list requests carry their partner id. No list request goes
// out before the scope is settled: while the role is not known, or a
// partner's id is not, the scope is pending.

#include <QtGlobal>

#include <optional>

namespace LeadScope {

// True when AccessController is registered and its role is partner.
bool isPartner();

// The partner id of the run: SessionCache::partnerId, or, while that is 0,
// the box store's `partnerIdKey` when it holds a whole number other than 0
// (which then becomes the cached id). None when neither knows one.
std::optional<qint64> partnerId();

struct Scope
{
    enum class Kind {
        Open,            // a staff role: the lists are not scoped
        Partner,         // a partner with a known id: `partnerId`
        RolePending,     // the role is not known yet
        PartnerIdMissing // a partner whose id is not known
    };
    Kind kind = Kind::RolePending;
    qint64 partnerId = 0;

    bool settled() const { return kind == Kind::Open || kind == Kind::Partner; }
};

// The scope of the signed-in user. The role controller is registered when
// it is not yet (it then reads the stored group name).
Scope current();

// The id to scope the list requests by: the partner id for a partner, none
// for every other role (and while the scope is not settled).
std::optional<qint64> partnerScope();

} // namespace LeadScope
