/*
 * Decides whose leads a request may cover from the registered role controller and the partner id,
 * where the cached id goes before the stored one. partnerScope() gives none for staff and for an
 * unsettled scope alike, so a caller that must hold a request back has to ask current() and its
 * settled().
 */
#include "app/leads/lead_scope.h"

#include "app/auth/access/access_controller.h"
#include "app/core/box_store.h"
#include "app/core/session_cache.h"
#include "platform/locator/locator.h"
#include "platform/stores/key_value_store.h"

namespace LeadScope {

bool isPartner()
{
    const AccessController *access = platform::Locator::instance().tryFind<AccessController>();
    return access && access->isPartner();
}

std::optional<qint64> partnerId()
{
    // A cached 0 means no id yet, so while nothing is found the store is asked again on the next
    // call.
    if (SessionCache::partnerId == 0) {
        if (const auto stored = BoxStore::store().getInt(BoxKeys::partnerIdKey); stored && *stored != 0)
            SessionCache::partnerId = *stored;
    }
    if (SessionCache::partnerId == 0)
        return std::nullopt;
    return SessionCache::partnerId;
}

Scope current()
{
    const AccessController &access = AccessController::ensureRegistered();
    if (!access.roleKnown())
        return {Scope::Kind::RolePending};
    if (!access.isPartner())
        return {Scope::Kind::Open};
    if (const auto id = partnerId())
        return {Scope::Kind::Partner, *id};
    return {Scope::Kind::PartnerIdMissing};
}

std::optional<qint64> partnerScope()
{
    const Scope scope = current();
    if (scope.kind == Scope::Kind::Partner)
        return scope.partnerId;
    return std::nullopt;
}

} // namespace LeadScope
