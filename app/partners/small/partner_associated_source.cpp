/*
 * Turns a loaded partner into the view of the shared profile page and registers the callbacks
 * through which that page opens, reads and watches PartnersController. Opening starts the
 * controller on the given arguments, and the view callback yields nothing until the loaded detail
 * belongs to the partner currently asked for.
 */
#include "app/partners/small/partner_associated_source.h"

#include "app/business/small/associated_builtin_sources.h"
#include "app/partners/partners_controller.h"

#include <QPointer>

using namespace Qt::StringLiterals;

AssociatedProfileView partnerAssociatedView(const PartnerDetails &d)
{
    const PartnerUser &u = d.user;
    QString name = u.name.trimmed();
    // A blank name falls back to first and last name. The outer trim drops the joining space when
    // one is empty, so "" and "Lee" give "Lee".
    if (name.isEmpty())
        name = (u.firstName + u' ' + u.lastName).trimmed();
    AssociatedProfileView view;
    view.title = u"Partner Details"_s;
    view.name = name;
    view.email = u.email;
    view.contactName = name;
    view.active = true;
    view.contact = u.contact;
    view.editRoute = u"/add-new-partner"_s;
    view.editArguments = {{u"id"_s, d.id}};
    view.sections = associatedMemberSections(name, u, d);
    return view;
}

void registerPartnerAssociatedSource()
{
    AssociatedProfileSources::registerSource(u"partner"_s, [] {
        PartnersController *ctrl = &PartnersController::findOrPut();
        AssociatedProfileSource source;
        source.notFoundText = AssociatedProfileSources::notFoundTextOf(u"partner"_s);
        source.tabs = AssociatedProfileSources::tabsOf(u"partner"_s);
        // Once the controller is destroyed, the guarded pointer makes the callbacks report no
        // loading, no error and no view.
        const QPointer<PartnersController> guard(ctrl);
        source.open = [guard](const QVariantMap &args) {
            if (guard)
                guard->initPartnerProfile(args);
        };
        source.isLoading = [guard] { return guard && guard->isDetailLoading(); };
        source.error = [guard] { return guard ? guard->detailError() : QString(); };
        source.view = [guard]() -> std::optional<AssociatedProfileView> {
            // Only the partner the page was opened for.
            if (!guard || !guard->partnerDetail() || guard->partnerDetail()->id != guard->currentPartnerId())
                return std::nullopt;
            return partnerAssociatedView(*guard->partnerDetail());
        };
        // The callbacks above read these three values, so a change in one of them has to reach the
        // owner.
        source.watch = [guard](QObject *owner, std::function<void()> changed) {
            if (!guard)
                return;
            guard->partnerDetail.watch(owner, changed);
            guard->isDetailLoading.watch(owner, changed);
            guard->detailError.watch(owner, changed);
        };
        return source;
    });
}
