/*
 * Turns the loaded business and team-member profiles into AssociatedProfileView data and registers
 * where they come from. Each registered factory finds its controller and wraps it in callbacks
 * that open a profile, report loading and errors, build the view and announce changes. A view is
 * built afresh from the controller's state whenever it is asked for, so nothing here caches a
 * profile. The callbacks hold the controller through a QPointer and give empty answers once it is
 * gone.
 */
#include "app/business/small/associated_builtin_sources.h"

#include "app/business/business_controller.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/formatting.h"

#include "platform/locator/locator.h"

using namespace Qt::StringLiterals;

// Blank text stays empty and does not reach formatDate().
QString associatedDate(const QString &text)
{
    return text.trimmed().isEmpty() ? QString() : formatDate(text);
}

QString associatedYesNo(bool value)
{
    return value ? u"Yes"_s : u"No"_s;
}

// An absent website or zip code becomes empty text, so the rows are the same for every account.
AssociatedProfileView businessAssociatedView(const Business &b)
{
    AssociatedProfileView view;
    view.title = u"Business Details"_s;
    view.name = b.businessName;
    view.email = b.user.email;
    view.contactName = b.user.name;
    view.active = b.isActive;
    view.whatsappRecordId = int(b.user.id);
    view.contact = b.user.contact;
    view.sections = {
        {u"About"_s,
         {{u"Business Name"_s, b.businessName},
          {u"Email"_s, b.user.email},
          {u"Website"_s, b.websiteUrl.value_or(QString())},
          {u"Country"_s, b.country}}},
        {u"Business Details"_s,
         {{u"Address"_s, b.address},
          {u"City"_s, b.city},
          {u"State"_s, b.state},
          {u"Country"_s, b.country},
          {u"Zip Code"_s, b.zipCode.value_or(QString())},
          {u"Last Login"_s, b.user.customLastLogin},
          {u"Status"_s, b.status},
          {u"Created On"_s, associatedDate(b.createdOn)},
          {u"Updated At"_s, associatedDate(b.updatedAt)},
          {u"Assigned Leads"_s, QString::number(b.assignedLeadsCount)}}},
    };
    return view;
}

AssociatedProfileView teamAssociatedView(const std::optional<TeamDetails> &details, const std::optional<TeamUser> &user,
                                         std::optional<qint64> openId)
{
    // An explicit user wins over the one inside `details`: if their emails differ, the view shows
    // the one from `user`. With neither, blank values are used.
    const TeamUser u = user.value_or(details ? details->user : TeamUser{});
    const TeamDetails d = details.value_or(TeamDetails{});
    AssociatedProfileView view;
    view.title = u"Team Member Details"_s;
    view.name = u.name;
    view.email = u.email;
    view.contactName = u.name;
    view.active = true;
    view.editRoute = u"/add-new-team"_s;
    // The id comes from the caller, not from the loaded details; without one the edit arguments
    // stay empty.
    if (openId)
        view.editArguments = {{u"id"_s, *openId}};
    view.sections = associatedMemberSections(u.name, u, d);
    return view;
}

void registerBuiltinAssociatedSources()
{
    AssociatedProfileSources::registerSource(u"business"_s, [] {
        BusinessController *ctrl = &BusinessController::findOrPut();
        AssociatedProfileSource source;
        source.notFoundText = AssociatedProfileSources::notFoundTextOf(u"business"_s);
        source.tabs = AssociatedProfileSources::tabsOf(u"business"_s);
        // The callbacks capture this guard instead of `ctrl`. Should the controller be deleted
        // before the source, `open` and `watch` do nothing, `isLoading` gives false, `error` an
        // empty text and `view` no value.
        const QPointer<BusinessController> guard(ctrl);
        source.open = [guard](const QVariantMap &args) {
            if (guard)
                guard->initBusinessProfile(args);
        };
        source.isLoading = [guard] { return guard && guard->isProfileLoading(); };
        source.error = [guard] { return guard ? guard->profileError() : QString(); };
        source.view = [guard]() -> std::optional<AssociatedProfileView> {
            // There is no view until a profile is loaded; a caller learns from `isLoading` and
            // `error` why it is absent.
            if (!guard || !guard->profileBusiness())
                return std::nullopt;
            return businessAssociatedView(*guard->profileBusiness());
        };
        source.watch = [guard](QObject *owner, std::function<void()> changed) {
            if (!guard)
                return;
            // These are the three values the callbacks above read. Another value read there needs
            // its own watch here, or `changed` would not run for it.
            guard->profileBusiness.watch(owner, changed);
            guard->isProfileLoading.watch(owner, changed);
            guard->profileError.watch(owner, changed);
        };
        return source;
    });
    AssociatedProfileSources::registerSource(u"team"_s, [] {
        TeamsController *ctrl = &TeamsController::findOrPut();
        AssociatedProfileSource source;
        source.notFoundText = AssociatedProfileSources::notFoundTextOf(u"team"_s);
        source.tabs = AssociatedProfileSources::tabsOf(u"team"_s);
        const QPointer<TeamsController> guard(ctrl);
        source.open = [guard](const QVariantMap &args) {
            if (guard)
                guard->initTeamProfile(args);
        };
        source.isLoading = [guard] { return guard && guard->isDetailLoading(); };
        source.error = [guard] { return guard ? guard->detailError() : QString(); };
        source.view = [guard]() -> std::optional<AssociatedProfileView> {
            // A user without details gives no view; details without a user give one, filled from
            // details->user.
            if (!guard || !guard->teamDetails())
                return std::nullopt;
            return teamAssociatedView(guard->teamDetails(), guard->teamUser(), guard->selectedTeamId());
        };
        source.watch = [guard](QObject *owner, std::function<void()> changed) {
            if (!guard)
                return;
            // teamUser is watched beside teamDetails because it takes precedence in the view: if
            // it arrives second, the view has to be built again.
            guard->teamDetails.watch(owner, changed);
            guard->teamUser.watch(owner, changed);
            guard->isDetailLoading.watch(owner, changed);
            guard->detailError.watch(owner, changed);
        };
        return source;
    });
}
