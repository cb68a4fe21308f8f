#include "app/home/controller/register_home_controller.h"

#include "app/core/app_pages.h"
#include "app/core/application.h"
#include "app/core/route_bindings.h"
#include "app/home/controller/home_controller.h"
#include "app/home/controller/home_lead_form_sources.h"
#include "app/home/notifications/notification_service.h"
#include "app/home/web_view/web_view_screen.h"
#include "app/lists/customization/option_list_refetch.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"

#include "platform/locator/locator.h"

#include <QPointer>

using namespace Qt::StringLiterals;

void registerHomeControllerFeature()
{
    DependencyCatalog::provide<HomeController>();

    Application::setNotificationStartup(NotificationService::startupSteps());

    HomeControllerSeam seam;
    seam.findOrCreate = [] {
        platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
    };
    seam.fetchContacts = []() -> QCoro::Task<void> {
        auto &home =
            platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
        auto reading = home.fetchContacts();
        co_await reading;
    };
    Application::setHomeControllerSeam(std::move(seam));

    OptionListRefetch::setRefetch(CustomizationSubCategory::callStatus, [] {
        if (auto *home = platform::Locator::instance().tryFind<HomeController>())
            [[maybe_unused]] auto loading = home->fetchCallStatusFromApi();
    });
    OptionListRefetch::setRefetch(CustomizationSubCategory::callRemark, [] {
        if (auto *home = platform::Locator::instance().tryFind<HomeController>())
            [[maybe_unused]] auto loading = home->fetchCallRemarkFromApi();
    });

    LeadFormSources::install(std::make_shared<HomeLeadFormSources>());

    CreateListBottomSheet::setCreator([](QString description, QString name, QString kind) -> QCoro::Task<ListCreation> {
        auto &home =
            platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
        QPointer<HomeController> alive(&home);
        auto creating = home.createList(description, name, kind);
        const bool created = co_await creating;
        co_return ListCreation{created, created || !alive ? QString() : alive->errorMessage()};
    });

    AppPages::registerPage(u"/web-view"_s, [](const QVariantMap &args) {
        return new WebViewScreen(args.value(u"url"_s).toString(), args.value(u"title"_s).toString());
    });
}
