#include "app/partners/small/partner_associated_source.h"

#include "app/partners/partners_controller.h"
#include "app/ui_kit/formatting.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

QString partnerAssociatedDate(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : formatDate(text);
}

QString partnerAssociatedYesNo(bool value)
{
    return value ? u"Yes"_s : u"No"_s;
}

} // namespace

AssociatedProfileView partnerAssociatedView(const PartnerDetails &d)
{
    const PartnerUser &u = d.user;
    QString name = u.name.trimmed();
    if (name.isEmpty())
        name = (u.firstName + u' ' + u.lastName).trimmed();
    AssociatedProfileView view;
    view.title = u"Partner Details"_s;
    view.name = name;
    view.email = u.email;
    view.active = true;
    view.contact = u.contact;
    view.editRoute = u"/add-new-partner"_s;
    view.editArguments = {{u"id"_s, d.id}};
    view.sections = {
        {u"About"_s,
         {{u"Contact Person"_s, name},
          {u"Email"_s, u.email},
          {u"Contact"_s, u.contact},
          {u"Country"_s, d.country},
          {u"NDA Signed"_s, partnerAssociatedYesNo(u.ndaSigned)},
          {u"Partnership Agreement"_s, partnerAssociatedYesNo(u.partnershipAgreement)}}},
        {u"Data Highlights"_s,
         {{u"Created On"_s, partnerAssociatedDate(d.createdOn)},
          {u"Updated At"_s, partnerAssociatedDate(d.updatedAt)},
          {u"Last Login"_s, u.customLastLogin},
          {u"Assigned Leads"_s, d.leadsCount ? QString::number(*d.leadsCount) : QString()},
          {u"User Type"_s, u.userType}}},
        {u"Business Details"_s,
         {{u"Business Name"_s, d.businessName},
          {u"Address"_s, d.address},
          {u"City"_s, d.city},
          {u"State"_s, d.state},
          {u"Country"_s, d.country},
          {u"Zip Code"_s, d.zipCode},
          {u"NDA Confirm"_s, partnerAssociatedYesNo(d.ndaConfirmed)}}},
    };
    return view;
}

void registerPartnerAssociatedSource()
{
    AssociatedProfileSources::registerSource(u"partner"_s, [] {
        PartnersController *ctrl = &PartnersController::findOrPut();
        AssociatedProfileSource source;
        source.notFoundText = AssociatedProfileSources::notFoundTextOf(u"partner"_s);
        source.tabs = AssociatedProfileSources::tabsOf(u"partner"_s);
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
