// The record pages a person walks through (the leads, contacts, companies
// and deals lists with each tab, their saved lists, the add forms and the
// small-screen company list), at the window sizes they are used at: each
// reads whole, with rows, with none and after a failed load. With
// RIVEVAD_SHOTS_DIR set, each page is saved as "records/<state>_<page>".

#include "tests/app/contact_screens/sample_fixture.h"

#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/desktop/add_new_company_screen_desktop.h"
#include "app/companies/ui/desktop/company_list_detail_screen_desktop.h"
#include "app/companies/ui/desktop/company_screen_desktop.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/contact_screens/add_new_contact_screen_desktop.h"
#include "app/contact_screens/contact_list_detail_screen_desktop.h"
#include "app/contact_screens/contacts_screen_desktop.h"
#include "app/contacts/contact_list_controller.h"
#include "app/deals/deal_list_controller.h"
#include "app/deals/page/add_deal_screen_desktop.h"
#include "app/deals/page/deal_list_detail_screen_desktop.h"
#include "app/deals/page/deals_screen_desktop.h"
#include "app/lead_screens/add/add_lead_screen_desktop.h"
#include "app/lead_screens/add/lead_list_detail_screen_desktop.h"
#include "app/lead_screens/page/leads_screen_desktop.h"
#include "app/leads/lead_list_controller.h"
#include "app/lists/table/dt_list_detail_page.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/skeletons/dt_list_shimmer.h"
#include "tests/support/app_look.h"
#include "tests/support/keeps_place.h"
#include "tests/support/readable_page.h"
#include "tests/support/shown_icons.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The first saved list a list controller holds; 1 when it holds none.
template <typename Controller, typename Lists>
qint64 firstListId(Lists Controller::*lists)
{
    auto *ctrl = platform::Locator::instance().tryFind<Controller>();
    return ctrl && !(ctrl->*lists).isEmpty() ? (ctrl->*lists).values().first().id : 1;
}

struct RecordPage {
    QString name;
    std::function<QWidget *()> open;
    QSize size{1280, 720};
    // The icons the page shows, by the walk's state ("rows", "empty").
    QHash<QString, QStringList> icons;
};

// Each list page with its three tabs (the saved-list tab last, so that the
// detail page after it finds a list to open), then the detail page, then the
// add form.
QList<RecordPage> recordPages()
{
    const auto tabbed = [](const QString &name, std::function<DtRecordListPage *()> make, int tab) {
        return RecordPage{name + u"_tab"_s + QString::number(tab), [make, tab]() -> QWidget * {
                              DtRecordListPage *page = make();
                              page->selectTab(tab);
                              return page;
                          }};
    };
    QList<RecordPage> pages;
    const auto lists = [&](const QString &name, std::function<DtRecordListPage *()> make) {
        for (int tab = 0; tab < 3; ++tab)
            pages.append(tabbed(name, make, tab));
    };
    lists(u"leads"_s, [] { return new LeadsScreenDesktop; });
    pages.append({u"lead_list"_s, [] {
                      return new LeadListDetailScreenDesktop(firstListId(&LeadListController::leadLists));
                  }});
    pages.append({u"add_lead"_s, [] { return new AddLeadScreenDesktop; }});
    lists(u"contacts"_s, [] { return new ContactsScreenDesktop; });
    // The contact pages' header and empty-state pictures.
    for (int tab = 0; tab < 3; ++tab)
        pages[pages.size() - 3 + tab].icons = {{u"rows"_s, {u"upload"_s, u"download"_s}},
                                               {u"empty"_s, {tab == 2 ? u"folder"_s : u"groups"_s}}};
    pages.append({u"contact_list"_s,
                  [] { return new ContactListDetailScreenDesktop(firstListId(&ContactListController::contactLists)); },
                  QSize(1280, 720),
                  {{u"rows"_s, {u"download"_s}}, {u"empty"_s, {u"download"_s, u"inbox"_s}}}});
    pages.append({u"add_contact"_s, [] { return new AddNewContactScreenDesktop; }});
    lists(u"companies"_s, [] { return new CompanyScreenDesktop; });
    pages.append({u"company_list"_s, [] {
                      return new CompanyListDetailScreenDesktop(firstListId(&CompanyListController::companyLists));
                  }});
    pages.append({u"add_company"_s, [] { return new AddNewCompanyScreenDesktop; }});
    lists(u"deals"_s, [] { return new DealsScreenDesktop; });
    pages.append({u"deal_list"_s, [] {
                      return new DealListDetailScreenDesktop(firstListId(&DealListController::dealLists));
                  }});
    pages.append({u"add_deal"_s, [] { return new AddDealScreenDesktop; }});
    pages.append({u"companies_small"_s, [] { return new CompanyScreen; }, QSize(400, 760)});
    return pages;
}

} // namespace

class RecordPagesTest : public ContactScreensSampleTest
{
protected:
    // Shows each page in turn in place of the one before, once its loads
    // have ended, and gives what does not read on it.
    void walk(const QString &state)
    {
        // A signed-in user's role is known (stored at sign-in); the lead
        // lists wait for it before they load.
        access().role.set(UserRole::masterAdmin);
        access().roleKnown.set(true);
        startHome();
        for (const RecordPage &entry : recordPages()) {
            AppLookScope look(*window, entry.size);
            delete shown;
            shown = show(entry.open());
            const QPointer<QWidget> page(shown);
            waitUntil([&] { return loaded(page); });
            settleAnimations();
            ASSERT_TRUE(page) << entry.name.toStdString();
            saveShot(*window, u"records"_s, state + u"_"_s + entry.name); // paints the tables' icons too
            for (const QString &icon : entry.icons.value(state))
                EXPECT_TRUE(test_support::findIcon(page, icon)) << (entry.name + u" "_s + icon).toStdString();
            EXPECT_EQ(unreadableParts(*window).join(u"; "_s), QString()) << (state + u" "_s + entry.name).toStdString();
            // The first tab loads as the page opens: its failure shows in the list's place.
            if (auto *list = dynamic_cast<DtRecordListPage *>(page.data()); list && state == u"failed"
                && entry.name.endsWith(u"_tab0"))
                EXPECT_TRUE(list->loadErrorPanel()) << entry.name.toStdString();
        }
    }

    // The loopback backend in place of the sample one: every list it is
    // asked for is empty.
    void serveNothing()
    {
        EnvSettings::setBaseUrl(backend.baseUrl().toString());
        signIn();
        const QJsonObject none{{u"count"_s, 0}, {u"results"_s, QJsonArray()}, {u"data"_s, QJsonArray()}};
        backend.answer("GET", u"/*/"_s, loopback::Answer::json(none));
        backend.answer("GET", u"/*/*/"_s, loopback::Answer::json(none));
    }

    // Each record a list shows gets a new name on the server, as another
    // user's edit would: what the next load brings differs from the first.
    void renameEverything()
    {
        for (SampleCollection &collection : data.collections)
            for (QJsonObject &record : collection.records)
                record = renamed(record).toObject();
    }
    static QJsonValue renamed(const QJsonValue &value, const QString &key = {})
    {
        if (value.isArray()) {
            QJsonArray items;
            for (const QJsonValue &item : value.toArray())
                items.append(renamed(item));
            return items;
        }
        if (value.isObject()) {
            QJsonObject object = value.toObject();
            for (const QString &inner : object.keys())
                object.insert(inner, renamed(object.value(inner), inner));
            return object;
        }
        if (value.isString() && !value.toString().isEmpty() && (key.contains(u"name"_s) || key == u"str") && !key.endsWith(u"_id"_s)
            && !key.contains(u"owner"_s) && !key.contains(u"by"_s) && !key.startsWith(u"user"_s)) // who owns a record stays: "My" tabs ask by it
            return value.toString() + u" 2"_s;
        return value;
    }

    // Whether the page's loads have ended (or it has gone): no placeholder shows.
    static bool loaded(const QPointer<QWidget> &page)
    {
        if (!page)
            return true;
        for (DtListShimmer *shimmer : page->findChildren<DtListShimmer *>())
            if (shimmer->isVisible())
                return false;
        return true;
    }

    // Refreshes a saved list's page, whichever records it lists.
    template <typename... Records>
    static bool refreshDetail(QWidget *page)
    {
        const auto one = [page]<typename Record>(std::type_identity<Record>) {
            auto *detail = dynamic_cast<DtListDetailPage<Record> *>(page);
            if (detail)
                detail->refresh();
            return detail != nullptr;
        };
        return (one(std::type_identity<Records>()) || ...);
    }

    QWidget *shown = nullptr;
};

TEST_F(RecordPagesTest, EveryPageReadsWholeWithTheSeededRows)
{
    walk(u"rows"_s);
}

TEST_F(RecordPagesTest, EveryPageReadsWholeWithNoRows)
{
    serveNothing();
    walk(u"empty"_s);
}

TEST_F(RecordPagesTest, EveryPageReadsWholeAfterAFailedLoad)
{
    // Nothing answered: every load meets "Not found.".
    EnvSettings::setBaseUrl(backend.baseUrl().toString());
    signIn();
    backend.answer("GET", u"/contacts/"_s, loopback::Answer::notFound());
    backend.answer("GET", u"/lists/"_s, loopback::Answer::notFound());
    walk(u"failed"_s);
}

// A reader part way down and across a list keeps the place when it is
// refreshed and the rows come back changed.
TEST_F(RecordPagesTest, EveryListKeepsTheReadersPlaceAcrossARefresh)
{
    access().role.set(UserRole::masterAdmin);
    access().roleKnown.set(true);
    startHome();
    for (const RecordPage &entry : recordPages()) {
        const std::function<void(QWidget *)> refresh = [&](QWidget *page) {
            if (auto *list = dynamic_cast<DtRecordListPage *>(page)) {
                runTask(list->refreshActiveTab());
            } else if (auto *deals = qobject_cast<DealListDetailScreenDesktop *>(page)) {
                deals->refresh();
            } else if (!refreshDetail<ListRecord, ContactListRecord, CompanyListRecord>(page)) {
                ADD_FAILURE() << "no refresh for " << entry.name.toStdString();
            }
        };
        if (entry.name.startsWith(u"add_"_s) || entry.name.endsWith(u"_small"_s))
            continue; // the forms and the small list have rows of their own
        // Short enough for the first page of every list to scroll.
        AppLookScope look(*window, QSize(1280, entry.name == u"lead_list" ? 400 : 560));
        delete shown;
        shown = show(entry.open());
        const QPointer<QWidget> page(shown);
        const auto loaded = [&] { return RecordPagesTest::loaded(page); };
        // Loaded, and the rows laid out (My Deals asks once the user is known).
        waitUntil([&] { return !page || (loaded() && !keeps_place_detail::scrollingBars(page).empty()); });
        settleAnimations();
        ASSERT_TRUE(page) << entry.name.toStdString();
        EXPECT_TRUE(keepsPlace({.page = page, .reload = [&] {
                                    const QStringList before = keeps_place_detail::shownTexts(page, nullptr);
                                    renameEverything();
                                    refresh(page);
                                    waitUntil([&] {
                                        return !page || (loaded() && keeps_place_detail::shownTexts(page, nullptr) != before);
                                    });
                                }}))
            << entry.name.toStdString();
    }
}
