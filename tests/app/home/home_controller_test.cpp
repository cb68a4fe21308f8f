// HomeController: start-up, the self detail, the option lists and loaders,
// saved-list creation and the company tab count.
#include "tests/app/home/home_fixture.h"

#include "app/auth/access/access_controller.h"
#include "app/auth/login/login_controller.h"
#include "app/core/box_store.h"
#include "app/core/session_cache.h"
#include "app/core/shared_pref.h"
#include "app/home/controller/industry_names.h"
#include "app/leads/leads_controller.h"
#include "app/ui_kit/country_controller.h"

#include "platform/stores/key_value_store.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using loopback::Answer;

namespace {

// Builds one entry of an option answer. `hidden` has three states: true, false (the default) and
// Undefined, which leaves the key out altogether; a null QJsonValue would still be inserted as
// null.
QJsonObject option(int id, const QString &value, int order, QJsonValue hidden = false,
                   const QString &color = u"#123456"_s)
{
    // The label is the lower-cased value, so "LATER" is expected to come back labelled "later".
    QJsonObject entry{{u"id"_s, id}, {u"value"_s, value}, {u"label"_s, value.toLower()}, {u"order"_s, order},
                      {u"color"_s, color}};
    if (!hidden.isUndefined())
        entry.insert(u"is_hidden"_s, hidden);
    return entry;
}

} // namespace

// googletest constructs the fixture before it calls SetUp(), so `home` exists before the sign-in,
// the reset hooks and the fake plug-ins do. It is not put in the Locator, so a test that needs a
// registered controller makes its own. Its members are public because a test body is a subclass,
// and C++ does not let that reach protected members through a HomeControllerTest reference.
class HomeControllerTest : public HomeTest
{
public:
    // A controller that has not started: its operations are called one by one.
    HomeController home;
};

// ---- self detail ----------------------------------------------------------------

TEST_F(HomeControllerTest, SelfDetailStoresTheUsersValuesInBothStores)
{
    // Registers the role controller before the request runs, so the "Admin" group in the answer
    // has somewhere to land; the reference is read again at the end.
    AccessController &role = access();
    // The answer mixes types on purpose: `id` is a string but is expected as the int 42, while
    // `form_id` is a number but is expected as the string "9". `full_name` and `business` are
    // null, so the values must come from `name` and from the object under `business_id`.
    backend.answer("GET", u"/user/self_detail/"_s,
                   Answer::json(QJsonObject{{u"id"_s, u"42"_s},
                                            {u"form_id"_s, 9},
                                            {u"partner_id"_s, 7},
                                            {u"email"_s, u"sam@rivevad.local"_s},
                                            {u"first_name"_s, u"Sam"_s},
                                            {u"last_name"_s, u"Sample"_s},
                                            {u"contact"_s, u"+15555550100"_s},
                                            {u"business_name"_s, u"Sample Business"_s},
                                            {u"full_name"_s, QJsonValue()},
                                            {u"name"_s, u"Sam S."_s},
                                            {u"invite_code"_s, u"SAM-1"_s},
                                            {u"business"_s, QJsonValue()},
                                            {u"business_id"_s, QJsonObject{{u"id"_s, u"7"_s}}},
                                            {u"groups"_s, QJsonArray{QJsonObject{{u"name"_s, u"Admin"_s}}}}}));
    runTask(home.getUserSelfDetail());

    // The user id is kept in three places: the preferences, the box and the session cache. A
    // change that updates just one of them fails here.
    EXPECT_EQ(SharedPref::readInt(PrefKeys::userIdKey), 42);
    EXPECT_EQ(BoxStore::store().getInt(BoxKeys::userIdKey), 42);
    EXPECT_EQ(SessionCache::userId, 42);
    EXPECT_EQ(SharedPref::readInt(HomeController::kPartnerIdKey), 7);
    EXPECT_EQ(BoxStore::store().getInt(BoxKeys::partnerIdKey), 7);
    EXPECT_EQ(SessionCache::partnerId, 7);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userFormIdKey), u"9"_s);
    EXPECT_EQ(SessionCache::formId, u"9"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userEmailKey), u"sam@rivevad.local"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userContactKey), u"+15555550100"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::businessNameKey), u"Sample Business"_s);
    // With `full_name` null the name is taken from `name`.
    EXPECT_EQ(SharedPref::readString(PrefKeys::userNameKey), u"Sam S."_s);
    EXPECT_EQ(SessionCache::userName, u"Sam S."_s);
    EXPECT_EQ(BoxStore::store().getString(BoxKeys::invitationCode), u"SAM-1"_s);
    // The invitation code goes to the box alone; the preferences must not gain that key.
    EXPECT_FALSE(preferences->contains(BoxKeys::invitationCode));
    // `business` is null, so the id is read from inside `business_id`: {"id": "7"} gives "7".
    EXPECT_EQ(SharedPref::readString(PrefKeys::userBusinessIdKey), u"7"_s);
    EXPECT_EQ(SessionCache::businessId, u"7"_s);
    EXPECT_EQ(SharedPref::readString(PrefKeys::userGroupKey), u"Admin"_s);
    EXPECT_EQ(role.role(), UserRole::admin);
}

TEST_F(HomeControllerTest, SelfDetailSkipsWhatIsZeroEmptyOrUnreadable)
{
    // One answer and the check of what it leaves behind. The check receives the fixture as an
    // argument because the lambdas in the table capture nothing.
    struct Case
    {
        const char *name;
        QJsonObject answer;
        std::function<void(HomeControllerTest &)> check;
    };
    const QList<Case> cases{
        {"id 0", {{u"id"_s, 0}}, [](HomeControllerTest &t) { EXPECT_FALSE(t.preferences->contains(PrefKeys::userIdKey)); }},
        {"id x", {{u"id"_s, u"x"_s}}, [](HomeControllerTest &t) {
             // A non-numeric id must reach neither store, rather than being saved as 0.
             EXPECT_FALSE(t.preferences->contains(PrefKeys::userIdKey));
             EXPECT_FALSE(t.box->contains(BoxKeys::userIdKey));
         }},
        {"partner 0", {{u"partner_id"_s, 0}}, [](HomeControllerTest &t) {
             // A partner id of 0 counts as no partner: nothing is written to the box and the
             // session stays at 0.
             EXPECT_FALSE(t.box->contains(BoxKeys::partnerIdKey));
             EXPECT_EQ(SessionCache::partnerId, 0);
         }},
        {"business 0", {{u"business"_s, 0}}, [](HomeControllerTest &t) {
             EXPECT_FALSE(t.preferences->contains(PrefKeys::userBusinessIdKey));
         }},
        {"empty groups", {{u"groups"_s, QJsonArray()}}, [](HomeControllerTest &t) {
             EXPECT_FALSE(t.preferences->contains(PrefKeys::userGroupKey));
             // An empty group list leaves the role as the loop set it, instead of resetting it.
             EXPECT_EQ(t.access().role(), UserRole::subAdmin);
         }},
        {"groups not a list", {{u"email"_s, u"a@b.c"_s}, {u"groups"_s, u"Admin"_s}}, [](HomeControllerTest &t) {
             EXPECT_EQ(SharedPref::readString(PrefKeys::userEmailKey), u"a@b.c"_s); // saved before the bad value
             EXPECT_FALSE(t.preferences->contains(PrefKeys::userGroupKey));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both stores and the session are emptied before each case, because the checks ask whether
        // a key is absent and a value left by the previous case would hide the result.
        preferences->clear();
        box->clear();
        blankSession();
        // A known starting role, different from the "Admin" that the bad `groups` value names, so
        // an unwanted role change would show.
        access().role.set(UserRole::subAdmin);
        // The capture has to exist before the request so that it sees what the load logs.
        LogCapture log;
        backend.answer("GET", u"/user/self_detail/"_s, Answer::json(c.answer));
        // A new controller for each case, so nothing a previous load kept in the object can
        // influence the next.
        HomeController fresh;
        runTask(fresh.getUserSelfDetail());
        c.check(*this);
        // Just the zero partner id has a log line to look for, so the case is picked out by its
        // name; renaming it in the table would silently drop this check.
        if (QString::fromLatin1(c.name) == u"partner 0") {
            EXPECT_TRUE(log.contains(u"partner_id is 0"_s));
        }
    }
    // A null partner id is neither stored nor logged.
    LogCapture log;
    // Null and 0 are told apart: both store nothing, but 0 is logged and null is not. The box
    // holds no partner id at this point, since the last case cleared it and its answer had none.
    backend.answer("GET", u"/user/self_detail/"_s, Answer::json(QJsonObject{{u"partner_id"_s, QJsonValue()}}));
    runTask(home.getUserSelfDetail());
    EXPECT_FALSE(log.contains(u"partner_id is 0"_s));
    EXPECT_FALSE(box->contains(BoxKeys::partnerIdKey));
}

TEST_F(HomeControllerTest, AFailedSelfDetailStillReloadsLeadsAndDeals)
{
    // Comes first because the leads controller loads its own list when it is registered; that load
    // must be over before the requests are counted.
    ASSERT_TRUE(startEmptyLeads<LeadsController>());
    QList<bool> dealLoads;
    HomeNeighbours::current().hasDeals = [] { return true; };
    // Records the `force` flag of each call. The hook refers to a local list, and TearDown()
    // replaces the hooks afterwards.
    HomeNeighbours::current().fetchDeals = [&dealLoads](bool force) -> QCoro::Task<void> {
        dealLoads.append(force);
        co_return;
    };
    // The baseline after the leads controller's own loading, so the later comparison counts just
    // the reload caused by the self-detail.
    const qsizetype leadLoadsBefore = backend.countOf("GET", u"/records/"_s);

    backend.answer("GET", u"/user/self_detail/"_s, Answer::detail(500, u"down"_s));
    runTask(home.getUserSelfDetail());
    // Exactly one more lead request, and one forced deal load, even though the self-detail itself
    // answered 500.
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), leadLoadsBefore + 1);
    EXPECT_EQ(dealLoads, QList<bool>{true});
    // The failure stays silent for the user.
    EXPECT_TRUE(messages.messages().isEmpty());
}

// A partner's first sign-in: the token answer names no group and nothing is
// stored, so the lead list waits for the user self-detail (answering late)
// and every "/records/" list request carries the partner scope.
TEST_F(HomeControllerTest, APartnersSignInSendsNoUnscopedLeadList)
{
    // Undoes the sign-in that SetUp() did, so no stored role or partner id can supply the scope
    // early.
    SharedPref::resetData();
    backend.answer("POST", u"/token/obtain/"_s,
                   Answer::json(QJsonObject{{u"access"_s, u"access-p"_s}, {u"refresh"_s, u"refresh-p"_s},
                                            {u"name"_s, u"Pat"_s}, {u"email"_s, u"pat@example.com"_s}}));
    // The delay holds the role back until both controllers are registered. Without it the role
    // could be known before the lead controller starts, and the waiting would not be exercised.
    backend.answer("GET", u"/user/self_detail/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 5}, {u"partner_id"_s, 101},
                                            {u"groups"_s, QJsonArray{QJsonObject{{u"name"_s, u"Partner"_s}}}}})
                       .withDelay(1500ms));
    backend.answer("GET", u"/leads/lead_stage/"_s, Answer::json(QJsonArray()));
    backend.answer("GET", u"/leads/call_remark/"_s, Answer::json(QJsonArray()));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));

    LoginController login;
    ASSERT_TRUE(runTask(login.loginWithCredentials(u"pat@example.com"_s, u"pw"_s)));
    // The token answer had no groups, so a successful login still leaves the role unknown.
    EXPECT_FALSE(access().roleKnown());
    // The "/home" binding: HomeController, then the lead controller.
    platform::Locator::instance().put(std::make_unique<HomeController>());
    platform::Locator::instance().put(std::make_unique<LeadsController>());
    LeadsController &leads = platform::Locator::instance().find<LeadsController>();
    // The lead list reports that it is loading while it waits for the role, before the self-detail
    // has arrived.
    EXPECT_TRUE(leads.isLoading());
    // Five seconds leaves ample room for the 1.5 second delay of the self-detail.
    ASSERT_TRUE(waitUntil([&] { return access().roleKnown() && !leads.isLoading(); }, 5s));
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/records/"_s) >= 2; }, 5s))
        << "the role's arrival and the self-detail's end each load the first page";

    EXPECT_TRUE(access().isPartner());
    // Looks at the whole request history, not just the last request, since a single early list
    // request without the scope would be the failure. Requests with `distinct_field` go to the
    // same path but ask for industry names, so they are passed over.
    for (const loopback::RecordedRequest &request : backend.requests()) {
        if (request.path == u"/records/"_s && !request.hasQueryItem(u"distinct_field"_s)) {
            EXPECT_EQ(request.queryValue(u"partner_id"_s), u"101"_s) << request.rawQuery.toStdString();
            EXPECT_EQ(request.queryValue(u"include_partners"_s), u"true"_s);
        }
    }
}

// ---- option lists -----------------------------------------------------------------

TEST_F(HomeControllerTest, CallOptionsKeepTheVisibleEntriesInOrder)
{
    // Only entries whose `is_hidden` is false survive, sorted by `order`: C(3), A(1) and B(2)
    // become A, B, C. HIDDEN and NO_FLAG both have order 0 and would come first if they were let
    // through, so a missing flag counts as hidden.
    backend.answer("GET", u"/contacts/call_status/"_s,
                   Answer::json(QJsonArray{option(1, u"C"_s, 3), option(2, u"A"_s, 1), option(3, u"HIDDEN"_s, 0, true),
                                           option(4, u"NO_FLAG"_s, 0, QJsonValue::Undefined), option(5, u"B"_s, 2, false, u"nothex"_s)}));
    runTask(home.fetchCallStatusFromApi());
    QStringList values;
    for (const DropdownOptionModel &entry : home.callStatusOptions)
        values.append(entry.value);
    EXPECT_EQ(values, (QStringList{u"A"_s, u"B"_s, u"C"_s}));

    // A failed reload keeps what was there.
    backend.answer("GET", u"/contacts/call_status/"_s, Answer::detail(500, u"down"_s));
    runTask(home.fetchCallStatusFromApi());
    EXPECT_EQ(home.callStatusOptions.size(), 3);

    // The backend still answers 500 here, so this page can only come from the list kept in memory,
    // filtered by the search text.
    const QList<OptionEntry> page = runTask(home.fetchCallStatusOptions(1, u"B"_s)).value();
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page[0].value, u"B"_s);
    EXPECT_EQ(page[0].color, QColor(u"#9E9E9E"_s)); // not a hex colour
    // All three entries fit on page 1, so page 2 is empty, which tells a paging drop-down to stop.
    EXPECT_TRUE(runTask(home.fetchCallStatusOptions(2, QString())).value().isEmpty());
}

TEST_F(HomeControllerTest, CallRemarkPagesLoadTheListFirstWhenEmpty)
{
    backend.answer("GET", u"/contacts/call_remark/"_s, Answer::json(QJsonArray{option(1, u"LATER"_s, 1)}));
    // Nothing has loaded the remarks yet, so asking for a page must first fetch the list and then
    // cut the page from it.
    const QList<OptionEntry> page = runTask(home.fetchCallRemarkOptions(1, QString())).value();
    ASSERT_EQ(page.size(), 1);
    EXPECT_EQ(page[0], (OptionEntry{u"LATER"_s, u"later"_s, QColor(u"#123456"_s)}));
    EXPECT_EQ(backend.countOf("GET", u"/contacts/call_remark/"_s), 1);
}

TEST_F(HomeControllerTest, ServerPagedLoadersSendTheirExactQueries)
{
    backend.answer("GET", u"/business/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Biz"_s}}}}}));
    // Four companies, two of them unreadable: the second has a string id and the third has a
    // number as its `website`. The fourth has no name, which is allowed and reads as an empty one.
    backend.answer("GET", u"/companies/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"company_name"_s, u"Acme"_s}},
                                                                      QJsonObject{{u"id"_s, u"2"_s}, {u"company_name"_s, u"Bad id"_s}},
                                                                      QJsonObject{{u"id"_s, 3}, {u"website"_s, 5}},
                                                                      QJsonObject{{u"id"_s, 4}}}}}));
    backend.answer("GET", u"/partners/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"id"_s, 8}, {u"name"_s, u"Pat"_s}}}}}));

    // The search text is percent-encoded: "a b&c" becomes "a%20b%26c". An unencoded "&" would end
    // the search value and start another parameter.
    const QList<QJsonObject> businesses = runTask(home.fetchBusinessOptions(2, u"a b&c"_s)).value();
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-createdAt&page=2&page_size=20&search=a%20b%26c"_s);
    ASSERT_EQ(businesses.size(), 1);
    EXPECT_EQ(businesses[0].value(u"name"_s), u"Biz"_s);

    const QList<CompanyInfo> companies = runTask(home.fetchCompanyOptions(1, QString())).value();
    // An empty search leaves the `search` parameter out. The comparison is on the raw query, so
    // the order of the parameters matters too.
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=20&ordering=-createdAt&all=false"_s);
    // The unreadable companies are left out, the page stays.
    EXPECT_EQ(companies, (QList<CompanyInfo>{{1, u"Acme"_s}, {4, QString()}}));

    const QList<QJsonObject> partners = runTask(home.fetchPartners(3, u"pat"_s)).value();
    EXPECT_EQ(backend.lastRequest().path, u"/partners/"_s);
    EXPECT_EQ(backend.lastRequest().rawQuery, u"user_group=Partner&all=false&page_size=20&page=3&search=pat"_s);
    EXPECT_EQ(partners.size(), 1);

    // A refused or unreadable page fails: it never reads as an empty one.
    backend.answer("GET", u"/business/"_s, Answer::detail(403, u"no"_s));
    EXPECT_EQ(runTask(home.fetchBusinessOptions(1, QString())).failure(), u"no"_s);
    backend.answer("GET", u"/companies/"_s, Answer::raw("not json", "text/plain"));
    EXPECT_FALSE(runTask(home.fetchCompanyOptions(1, QString())).ok());
}

TEST_F(HomeControllerTest, CountryPagesAreCutFromThePackagedList)
{
    // The country list is a file made for this test, so the expected pages do not depend on the
    // real packaged one.
    QTemporaryDir dir;
    QJsonArray names;
    // The numbers are padded to two digits, "Country 00" to "Country 44"; the search further down
    // relies on that.
    for (int i = 0; i < 45; ++i)
        names.append(u"Country %1"_s.arg(i, 2, 10, QChar(u'0')));
    QFile file(dir.filePath(u"countries.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(names).toJson());
    // Closed before the controller is created, so that buffered data is on disk when the file is
    // read.
    file.close();
    CountryController::Options options;
    options.assetFile = file.fileName();
    // Sends the lookup to the loopback backend, which keeps the test off the network.
    options.lookupUrl = QUrl(backend.url(u"/ip"_s));
    platform::Locator::instance().put(std::make_unique<CountryController>(options));

    // With 20 names a page, page 3 starts at index 40, so 45 names leave five: 40 to 44.
    const QStringList page3 = runTask(home.fetchCountryOptions(3, QString())).value();
    ASSERT_EQ(page3.size(), 5);
    EXPECT_EQ(page3.first(), u"Country 40"_s);
    EXPECT_EQ(page3.last(), u"Country 44"_s);
    EXPECT_TRUE(runTask(home.fetchCountryOptions(4, QString())).value().isEmpty());
    // The search ignores case and matches "Country 10" to "Country 19", ten names. "Country 01"
    // does not match because of its padding.
    EXPECT_EQ(runTask(home.fetchCountryOptions(1, u"country 1"_s)).value().size(), 10);
}

TEST_F(HomeControllerTest, SourceOptionsComeOncePageOneOnlyWithFallbacks)
{
    const QStringList fallbacks{u"Linkedin"_s, u"Manual"_s, u"Bulk Upload"_s, u"Website"_s};
    backend.answer("GET", u"/contacts/sources/"_s, Answer::json(QJsonArray()));
    // When the server has no sources the four fallbacks come back whole: the search "web" does not
    // narrow them to "Website".
    EXPECT_EQ(runTask(home.fetchSourceOptions(1, u"web"_s)).value(), fallbacks);
    EXPECT_TRUE(runTask(home.fetchSourceOptions(2, QString())).value().isEmpty());

    // A source name may be under `source`, `name` or `value`, or be a bare value such as 7, which
    // becomes "7". The empty object yields no name and is dropped, so 4 names plus the 25 added
    // below make 29.
    QJsonArray sources{QJsonObject{{u"source"_s, u"Inbound"_s}}, QJsonObject{{u"name"_s, u"Linkedin"_s}},
                       QJsonObject{{u"value"_s, u"Mobile"_s}}, QJsonObject{}, 7};
    for (int i = 0; i < 25; ++i)
        sources.append(u"Import %1"_s.arg(i));
    backend.answer("GET", u"/contacts/sources/"_s, Answer::json(QJsonObject{{u"results"_s, sources}}));
    // The fallbacks were not kept as the list, so this call asks the server again and now gets
    // real names.
    const QStringList all = runTask(home.fetchSourceOptions(1, QString())).value();
    // Counted once the names have arrived; the searches that follow must leave this number
    // unchanged.
    const qsizetype fetches = backend.countOf("GET", u"/contacts/sources/"_s);
    EXPECT_EQ(all.mid(0, 4), (QStringList{u"Inbound"_s, u"Linkedin"_s, u"Mobile"_s, u"7"_s}));
    EXPECT_EQ(all.size(), 29);
    EXPECT_EQ(runTask(home.fetchSourceOptions(1, u"IN"_s)).value(), (QStringList{u"Inbound"_s, u"Linkedin"_s}));
    // Matches "Import 0" to "Import 24". That is more than the 20 of the other loaders, so this
    // list is not cut into pages and page 2 is empty.
    EXPECT_EQ(runTask(home.fetchSourceOptions(1, u"iM"_s)).value().size(), 25); // page 1 holds every match
    EXPECT_TRUE(runTask(home.fetchSourceOptions(2, u"im"_s)).value().isEmpty());
    EXPECT_EQ(runTask(home.fetchSourceOptions(1, QString())).value(), all);
    EXPECT_EQ(backend.countOf("GET", u"/contacts/sources/"_s), fetches); // kept once it held names
}

TEST_F(HomeControllerTest, IndustriesLoadTidyAndReportFailures)
{
    // Names are trimmed, blanks and duplicates removed, and the sort ignores case: a plain
    // character sort would put "Retail" before "banking".
    EXPECT_EQ(IndustryModel::sortedNames({u" Retail"_s, u"Retail"_s, u"banking"_s, u""_s}),
              (QStringList{u"banking"_s, u"Retail"_s}));
    backend.answer("GET", u"/records/"_s,
                   Answer::json(QJsonObject{{u"results"_s, QJsonArray{QJsonObject{{u"industry"_s, u" Retail "_s}},
                                                                      u"Banking"_s, QJsonObject{{u"industry"_s, u"Retail"_s}},
                                                                      QJsonObject{{u"industry"_s, QJsonValue()}}}}}));
    runTask(home.ensureIndustriesLoaded());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"ordering=-createdAt&distinct_field=industry"_s);
    // The loaded names are trimmed and merged too, but stay in the order the server sent: Retail,
    // then Banking. The null industry is left out and the bare string is accepted.
    EXPECT_EQ(home.industries(), (QList<QString>{u"Retail"_s, u"Banking"_s}));
    EXPECT_FALSE(home.isIndustriesLoading());

    // A second call finds names in place and sends nothing, so the request count stays at 1.
    runTask(home.ensureIndustriesLoaded()); // loaded already
    EXPECT_EQ(backend.countOf("GET", u"/records/"_s), 1);

    backend.answer("GET", u"/records/"_s, Answer::detail(500, u"down"_s));
    // Unlike ensureIndustriesLoaded(), this fetches even when names are present. On failure it
    // sets a fixed error text, keeps the two old names and still clears the loading flag.
    runTask(home.fetchIndustries());
    EXPECT_EQ(home.industriesError(), u"Failed to load industries"_s);
    EXPECT_EQ(home.industries().size(), 2);
    EXPECT_FALSE(home.isIndustriesLoading());
}

// ---- saved lists and screen state ---------------------------------------------------

TEST_F(HomeControllerTest, CreateListSendsTheListAndExplainsRefusals)
{
    backend.answer("POST", u"/lists/"_s, Answer::json(QJsonObject{{u"id"_s, 5}}, 201));
    // The arguments are description, name, model, in that order: "Hot ones" ends up in
    // `list_description` and "Q3" in `list_name`. Swapping the first two would compile, as both
    // are strings.
    EXPECT_TRUE(runTask(home.createList(u"Hot ones"_s, u"Q3"_s, u"lead.Company"_s)));
    // Compared byte for byte, so the order of the fields counts. A QJsonObject would sort its keys
    // and put `list_description` first.
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"list_name":"Q3","list_description":"Hot ones","source_model_name":"lead.Company"})"));
    EXPECT_FALSE(backend.lastRequest().bearerToken().isEmpty());

    struct Case
    {
        Answer answer;
        QString message;
    };
    // Three kinds of refusal: a `message` is shown as it is, JSON without one (a `detail` is not
    // used) gives a general text, and a body that is not JSON gives a different general text.
    const QList<Case> cases{{Answer::json(QJsonObject{{u"message"_s, u"Name taken"_s}}, 400), u"Name taken"_s},
                            {Answer::json(QJsonObject{{u"detail"_s, u"x"_s}}, 400), u"Failed to create list"_s},
                            {Answer::raw("<html>", "text/html", 502), u"An error occurred while creating the list"_s}};
    for (const Case &c : cases) {
        backend.answer("POST", u"/lists/"_s, c.answer);
        EXPECT_FALSE(runTask(home.createList(QString(), u"L"_s, u"lead.Contact"_s)));
        EXPECT_EQ(home.errorMessage(), c.message);
    }
}

TEST_F(HomeControllerTest, CompanyTabCountFollowsTheRoleAndTab)
{
    HomeNeighbours &neighbours = HomeNeighbours::current();
    // Each hook returns a different number, so the count shows which neighbour was asked.
    neighbours.companiesLoaded = [] { return std::optional<int>(11); };
    neighbours.myCompaniesLoaded = [] { return std::optional<int>(22); };
    neighbours.companyListsLoaded = [] { return std::optional<int>(33); };
    struct Case
    {
        UserRole role;
        int tab;
        int count;
    };
    // The same index means different things by role: tab 1 is the user's own companies (22) for a
    // master admin but the company lists (33) for an admin, who has one tab fewer. An index beyond
    // the role's tabs counts 0, as for admin 2 and partner 3.
    const Case cases[] = {{UserRole::masterAdmin, 0, 11}, {UserRole::masterAdmin, 1, 22}, {UserRole::masterAdmin, 2, 33},
                          {UserRole::admin, 1, 33},       {UserRole::admin, 2, 0},        {UserRole::partner, 3, 0}};
    for (const Case &c : cases) {
        access().role.set(c.role);
        home.companyTabIndex.set(c.tab);
        EXPECT_EQ(home.getCurrentCompanyTabCount(), c.count) << int(c.role) << " tab " << c.tab;
    }
    // An empty optional stands for a neighbour that is not there, and the count falls back to 0
    // instead of failing.
    neighbours.companyListsLoaded = [] { return std::optional<int>(); }; // not registered
    access().role.set(UserRole::admin);
    home.companyTabIndex.set(1);
    EXPECT_EQ(home.getCurrentCompanyTabCount(), 0);
    EXPECT_EQ(home.activeCompanyTab(), u"Companies"_s);
}

// ---- start-up --------------------------------------------------------------------

TEST_F(HomeControllerTest, StartUpStartsEveryLoad)
{
    // Every hook appends to this one list, so it shows both which loads ran and in what order.
    QStringList hooks;
    HomeNeighbours &neighbours = HomeNeighbours::current();
    neighbours.startCompanies = [&] { hooks.append(u"companies"_s); };
    neighbours.fetchMyContacts = [&] {
        hooks.append(u"my contacts"_s);
        return true;
    };
    neighbours.fetchContactLists = [&] {
        hooks.append(u"contact lists"_s);
        return true;
    };
    neighbours.hasDeals = [] { return true; };
    // Separates the plain load at start-up from the forced one that follows the self-detail.
    neighbours.fetchDeals = [&](bool force) -> QCoro::Task<void> {
        hooks.append(force ? u"deals forced"_s : u"deals"_s);
        co_return;
    };
    backend.answer("GET", u"/user/self_detail/"_s, Answer::json(QJsonObject{{u"id"_s, 1}}));
    for (const QString &path : {u"/contacts/call_status/"_s, u"/contacts/call_remark/"_s})
        backend.answer("GET", path, Answer::json(QJsonArray{option(1, u"X"_s, 1)}));
    // A bare array of strings, where the earlier industry answer was an object with `results`;
    // both forms must be readable.
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonArray{u"Retail"_s}));

    auto owned = std::make_unique<HomeController>();
    // The pointer is taken before the move, because put() receives the ownership and `owned` is
    // empty afterwards.
    HomeController *started = owned.get();
    platform::Locator::instance().put(std::move(owned));
    // The loads run side by side and end in no fixed order, so the wait covers several of them,
    // including the forced deal load, which comes only after the self-detail has ended.
    ASSERT_TRUE(waitUntil([&] {
        return !started->isLoading() && started->callRemarkOptions.size() == 1 && started->industries.size() == 1
            && hooks.contains(u"deals forced"_s);
    }));
    EXPECT_EQ(backend.countOf("GET", u"/user/self_detail/"_s), 1);
    EXPECT_EQ(backend.countOf("GET", u"/contacts/"_s), 3);
    EXPECT_EQ(started->callStatusOptions.size(), 1);
    // The whole list is compared: each hook ran once, except the deals, which load plainly first
    // and then again by force at the end.
    EXPECT_EQ(hooks, (QStringList{u"companies"_s, u"my contacts"_s, u"contact lists"_s, u"deals"_s, u"deals forced"_s}));
    EXPECT_TRUE(messages.texts().isEmpty());
}
