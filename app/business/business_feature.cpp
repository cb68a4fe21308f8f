/*
 * Registers the business pages and links the business list to the business picker of the member
 * form. Registration builds no page: it stores functions that run when a page is opened, and those
 * of the business pages pass through `businessPageOr`, which checks the role at that moment. The
 * picker link goes both ways through the `BusinessController` found in the locator, reading the
 * accounts it holds and adding newly fetched ones to the same list.
 */
#include "app/business/business_feature.h"

#include "app/auth/access/access_controller.h"
#include "app/business/business_controller.h"
#include "app/business/business_list_controllers.h"
#include "app/business/desktop/add_business_screen_desktop.h"
#include "app/business/desktop/business_profile_screen_desktop.h"
#include "app/business/desktop/business_screen_desktop.h"
#include "app/business/small/associated_builtin_sources.h"
#include "app/business/small/add_business_screen.h"
#include "app/business/small/associated_detail_screen.h"
#include "app/business/small/business_screen.h"
#include "app/core/app_pages.h"
#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/teams/teams_controller.h"

#include "platform/locator/locator.h"

#include <QJsonObject>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

bool businessAllowed()
{
    return AccessController::ensureRegistered().isMasterAdmin();
}

// `build` is called only for an allowed role, so otherwise no business screen is constructed and
// none of its loading starts. The notice is returned without a parent, so whoever shows the page
// has to take it over.
QWidget *businessPageOr(const std::function<QWidget *()> &build)
{
    if (businessAllowed())
        return build();
    auto *denied = new QLabel(u"Business accounts are not available for your role"_s);
    denied->setObjectName(u"businessDenied"_s);
    denied->setAlignment(Qt::AlignCenter);
    denied->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
    return denied;
}

// The member form's business picker starts from the accounts the business
// pages hold and hands on those it fetches.
void shareBusinessAccountsWithTeams()
{
    setTeamBusinessAccounts(
        {.held =
             [] {
                 QList<TeamBusinessPick> picks;
                 // `tryFind` is used so that opening the member form does not create the
                 // controller; without one the picker simply starts empty.
                 if (auto *business = platform::Locator::instance().tryFind<BusinessController>())
                     for (const Business &account : business->businessList())
                         picks.append({QString::number(account.id), account.businessName});
                 return picks;
             },
         .add =
             [](const QList<QJsonObject> &accounts) {
                 auto *business = platform::Locator::instance().tryFind<BusinessController>();
                 if (!business)
                     return;
                 for (const QJsonObject &account : accounts) {
                     const Business fetched = Business::fromJson(StoredRecord::fromAnswer(account));
                     // The list is searched again for every account, including those just added.
                     // With 4 held and 4, 9, 9 fetched, only one 9 is added. An account whose id
                     // reads as 0 is skipped, since it could not be told from others.
                     const bool held = std::any_of(business->businessList().cbegin(), business->businessList().cend(),
                                                   [&](const Business &known) { return known.id == fetched.id; });
                     if (fetched.id != 0 && !held)
                         business->businessList.add(fetched);
                 }
             }});
}

// The controllers are only offered to the catalog here, and the sharing functions look for one
// when they are called, so neither needs an existing controller at this point.
void registerBusinessFeature()
{
    registerBuiltinAssociatedSources();
    shareBusinessAccountsWithTeams();
    // The three profile routes share one page; the business one is for the
    // master admin, like the rest of the business pages.
    AppPages::registerPage(u"/business-profile"_s, [](const QVariantMap &args) {
        // The arguments are copied into the inner function, which `businessPageOr` calls before
        // returning.
        return businessPageOr([args] { return new AssociatedDetailScreen(args, u"/business-profile"_s); });
    });
    AppPages::registerPage(u"/business"_s, [](const QVariantMap &) {
        return businessPageOr([] { return new BusinessScreen; });
    });
    AppPages::registerPage(u"/add-new-business"_s, [](const QVariantMap &args) {
        return businessPageOr([args] { return new AddBusinessScreen(args); });
    });
    AppPages::registerPage(u"/partner-profile"_s, [](const QVariantMap &args) {
        return new AssociatedDetailScreen(args, u"/partner-profile"_s);
    });
    AppPages::registerPage(u"/team-profile"_s, [](const QVariantMap &args) {
        return new AssociatedDetailScreen(args, u"/team-profile"_s);
    });
    DependencyCatalog::provide<BusinessController>();
    DependencyCatalog::provide<BusinessListController>();
    ShellPages::registerPage(BusinessScreenDesktop::kPageId, [](const QVariantMap &) {
        return businessPageOr([] { return new BusinessScreenDesktop; });
    });
    ShellPages::registerPage(AddBusinessScreenDesktop::kPageId, [](const QVariantMap &) {
        return businessPageOr([] { return new AddBusinessScreenDesktop; });
    });
    ShellPages::registerPage(BusinessProfileScreenDesktop::kPageId, [](const QVariantMap &args) {
        // A missing or unreadable id becomes 0 here, and the screen is still built with it.
        const qint64 id = args.value(u"id"_s).toLongLong();
        return businessPageOr([id] { return new BusinessProfileScreenDesktop(id); });
    });
}
