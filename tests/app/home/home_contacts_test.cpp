// HomeController: the three contact lists, the device contact book and its
// upload, and the actions on contacts.
#include "tests/app/home/home_fixture.h"

#include "app/core/box_store.h"
#include "app/home/controller/contact_book.h"
#include "app/home/controller/home_lead_form_sources.h"
#include "app/contacts/contact_data.h"
#include "app/leads/leads_controller.h"

#include "platform/stores/key_value_store.h"
#include "tests/support/test_clock.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

platform::DeviceContact person(const QString &name, const QString &phone, const QString &email = {})
{
    return {name, phone.isEmpty() ? QStringList() : QStringList{phone, u"+000"_s},
            email.isEmpty() ? QStringList() : QStringList{email}};
}

QList<qint64> idsOf(const QList<ContactData> &rows)
{
    QList<qint64> ids;
    for (const ContactData &row : rows)
        ids.append(row.id);
    return ids;
}

} // namespace

class HomeContactsTest : public HomeTest
{
public:
    HomeController home;

    // The three lists filled with pages of the given rows.
    void fillLists(const QList<QJsonObject> &manual, const QList<QJsonObject> &device, const QList<QJsonObject> &all)
    {
        backend.handle("GET", u"/contacts/"_s, [=](const loopback::RecordedRequest &request) {
            if (request.hasQueryItem(u"source_not_in"_s))
                return Answer::json(contactPage(manual, int(manual.size())));
            if (request.hasQueryItem(u"source"_s))
                return Answer::json(contactPage(device, int(device.size())));
            return Answer::json(contactPage(all, int(all.size())));
        });
        runTask(home.getManualContacts());
        runTask(home.getDeviceContacts());
        runTask(home.getContactData());
    }
};

// ---- the record ------------------------------------------------------------------

TEST(ContactDataTest, ReadsRowsStrictlyAndTheEnvelopeByCount)
{
    const ContactData bare = ContactData::fromJson(StoredRecord::fromAnswer(QJsonObject{{u"id"_s, 7}}));
    EXPECT_EQ(bare.id, 7);
    EXPECT_TRUE(bare.name.isEmpty() && bare.countryCode.isEmpty());
    EXPECT_FALSE(bare.city || bare.createdBy || bare.isConversationStarted);
    EXPECT_FALSE(bare.verified);

    const auto countryCode = [](QJsonObject json) { return ContactData::fromJson(StoredRecord::fromAnswer(json)).countryCode; };
    EXPECT_EQ(countryCode({{u"country_object"_s, QJsonObject{{u"code"_s, u"IN"_s}}}, {u"country_code"_s, u"US"_s}}), u"IN"_s);
    EXPECT_EQ(countryCode({{u"country_object"_s, QJsonObject{}}, {u"country_code"_s, u"US"_s}}), u"US"_s);

    const auto whatsapp = [](QJsonValue value) {
        return ContactData::fromJson(StoredRecord::fromAnswer({{u"is_conversation_started"_s, QJsonObject{{u"whatsapp"_s, value}}}}))
            .isConversationStarted->whatsapp;
    };
    EXPECT_TRUE(whatsapp(u"Yes "_s));
    EXPECT_FALSE(whatsapp(u"no"_s));
    EXPECT_TRUE(whatsapp(2));
    EXPECT_FALSE(whatsapp(0));
    EXPECT_FALSE(ContactData::fromJson(StoredRecord::fromAnswer({{u"is_conversation_started"_s, true}})).isConversationStarted);

    for (const QJsonObject &bad : {QJsonObject{{u"id"_s, u"12"_s}}, QJsonObject{{u"verified"_s, u"true"_s}},
                                   QJsonObject{{u"tags"_s, u"a"_s}}, QJsonObject{{u"created_by"_s, 3}},
                                   QJsonObject{{u"created_by"_s, QJsonObject{{u"name"_s, 4}}}}})
        EXPECT_THROW(ContactData::fromJson(StoredRecord::fromAnswer(bad)), std::invalid_argument);

    const ContactModel model = ContactModel::fromJson(StoredRecord::fromAnswer({{u"totalData"_s, 40}, {u"count"_s, 25}, {u"results"_s, QJsonValue()}}));
    EXPECT_EQ(model.count, 25);
    EXPECT_TRUE(model.results.isEmpty());
    EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer({{u"next"_s, 2}})), std::invalid_argument);
    EXPECT_THROW(ContactModel::fromJson(StoredRecord::fromAnswer({{u"results"_s, QJsonArray{1}}})), std::invalid_argument);

    const ContactData changed = bare.copyWith({.callStatus = u""_s});
    EXPECT_EQ(changed, bare); // an empty text replaces an empty text
    EXPECT_EQ(bare.copyWith({.remark = u"hi"_s}).remark, u"hi"_s);
}

// ---- loading the lists --------------------------------------------------------------

TEST_F(HomeContactsTest, EachListAsksForItsOwnPage)
{
    HomeController filtered;
    for (ContactFilterController *filter :
         {&filtered.manualContactsFilter(), &filtered.deviceContactsFilter(), &filtered.allContactsFilter()})
        filter->selectedCountries.assignAll({u"India"_s});
    filtered.searchQuery.set(u"ann lee"_s);
    filtered.allContactsPageSize.set(50);
    runTask(filtered.getManualContacts());
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"page=1&page_size=20&search=ann%20lee&country__in=India&ordering=-createdAt&all=false&source_not_in=Mobile"_s);
    runTask(filtered.getDeviceContacts());
    EXPECT_EQ(backend.lastRequest().rawQuery,
              u"page=1&page_size=20&search=ann%20lee&country__in=India&ordering=-createdAt&all=false&source=Mobile"_s);
    runTask(filtered.getContactData());
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=50&search=ann%20lee&country__in=India&ordering=-createdAt&all=false"_s);
    EXPECT_FALSE(backend.lastRequest().bearerToken().isEmpty());

    filtered.clearAllContactFilters();
    EXPECT_TRUE(waitUntil([&] { return backend.lastRequest().rawQuery.startsWith(u"page=1&page_size=50&search=ann%20lee&ordering"_s); }));
}

TEST_F(HomeContactsTest, PagesFillCountAndAppend)
{
    backend.answerSequence("GET", u"/contacts/"_s,
                           {Answer::json(contactPage(contactRows(1, 20), 45)), Answer::json(contactPage(contactRows(21, 20), 45)),
                            Answer::json(contactPage(contactRows(41, 5), 45))});
    EXPECT_TRUE(runTask(home.getContactData()));
    EXPECT_EQ(home.allContacts.size(), 20);
    EXPECT_EQ(home.allContactsCount(), 45);
    EXPECT_TRUE(home.allContactsHasMore());
    runTask(home.loadMoreContacts());
    runTask(home.loadMoreContacts());
    EXPECT_EQ(backend.lastRequest().queryValue(u"page"_s), u"3"_s);
    EXPECT_EQ(home.allContacts.size(), 45);
    EXPECT_FALSE(home.allContactsHasMore());
    EXPECT_FALSE(home.isLoading() || home.isAllContactsLoading() || home.isAllContactsLoadingMore());
    const qsizetype asked = backend.requests().size();
    runTask(home.loadMoreContacts()); // no next page
    EXPECT_EQ(backend.requests().size(), asked);
}

TEST_F(HomeContactsTest, AnAnswerToASupersededLoadIsDropped)
{
    TestClock clock; // the first answer waits until the test moves time on
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactPage(contactRows(1, 3), 3)).withDelay(std::chrono::milliseconds(150)));
    const qsizetype before = backend.countOf("GET", u"/contacts/"_s);
    auto first = home.getContactData();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/"_s) == before + 1; }));
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactPage(contactRows(100, 2), 2)));
    EXPECT_TRUE(runTask(home.getContactData()));
    clock.step(150);
    EXPECT_FALSE(runTask(std::move(first)));
    EXPECT_EQ(idsOf(home.allContacts()), (QList<qint64>{100, 101}));
    EXPECT_EQ(home.allContactsCount(), 2);
}

TEST_F(HomeContactsTest, TheNewestManualLoadWinsAndFailuresAreToldWithoutTheRawBody)
{
    // Asked again while it loads (a search, a refresh): the newer load is
    // sent, and the older answer is void.
    TestClock clock;
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactPage(contactRows(1, 2), 2)).withDelay(std::chrono::milliseconds(500)));
    auto first = home.getManualContacts();
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/"_s) == 1; }));
    backend.answer("GET", u"/contacts/"_s, Answer::json(contactPage(contactRows(7, 1), 1)));
    EXPECT_TRUE(runTask(home.getManualContacts()));
    EXPECT_FALSE(home.isManualContactsLoading());
    clock.step(500);
    EXPECT_FALSE(runTask(std::move(first)));
    EXPECT_EQ(backend.countOf("GET", u"/contacts/"_s), 2);
    ASSERT_EQ(home.manualContacts.size(), 1);
    EXPECT_EQ(home.manualContacts.at(0).id, 7);
    EXPECT_FALSE(home.isManualContactsLoading());

    backend.answer("GET", u"/contacts/"_s,
                   Answer::json(QJsonObject{{u"detail"_s, u"Try later"_s}, {u"trace"_s, u"internal stack"_s}}, 503));
    EXPECT_FALSE(runTask(home.getManualContacts()));
    EXPECT_TRUE(home.manualContacts.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{u"Failed to fetch contacts: 503\nTry later"_s});
    EXPECT_FALSE(home.isManualContactsLoading());

    // The device and all-contacts lists fail silently.
    messages.clear();
    EXPECT_FALSE(runTask(home.getDeviceContacts()));
    EXPECT_FALSE(runTask(home.getContactData()));
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(HomeContactsTest, TheLeadFormsContactPickerKnowsAFailedListFromAnEmptyOne)
{
    auto owned = std::make_unique<HomeController>();
    HomeController *started = owned.get();
    platform::Locator::instance().put(std::move(owned));
    ASSERT_TRUE(waitUntil([&] { return !started->isAllContactsLoading(); }));
    HomeLeadFormSources sources;

    backend.answer("GET", u"/contacts/"_s, Answer::detail(500, u"down"_s));
    EXPECT_FALSE(runTask(started->getContactData()));
    EXPECT_TRUE(sources.contacts().isEmpty());
    ASSERT_TRUE(sources.contactsFailure().has_value());
    EXPECT_FALSE(sources.contactsFailure()->isEmpty());

    backend.answer("GET", u"/contacts/"_s, Answer::json(contactPage({}, 0)));
    EXPECT_TRUE(runTask(started->getContactData()));
    EXPECT_FALSE(sources.contactsFailure().has_value()) << "an empty list that loaded is not a failure";
}

TEST_F(HomeContactsTest, ASearchReloadsTheViewOnScreenOnceItSettles)
{
    auto owned = std::make_unique<HomeController>();
    HomeController *started = owned.get();
    platform::Locator::instance().put(std::move(owned));
    ASSERT_TRUE(waitUntil([&] { return !started->isLoading() && !started->isManualContactsLoading(); }));
    TestClock clock;
    backend.clearRequests();
    started->onSearchChanged(u"an"_s);
    clock.step(200);
    started->onSearchChanged(u"ann"_s);
    clock.step(HomeController::kSearchDebounce.count() - 1);
    EXPECT_TRUE(backend.requestsTo("GET", u"/contacts/"_s).isEmpty()) << "the search has not settled yet";
    clock.step(1);
    ASSERT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", u"/contacts/"_s).isEmpty(); }));
    const QList<loopback::RecordedRequest> asked = backend.requestsTo("GET", u"/contacts/"_s);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].queryValue(u"search"_s), u"ann"_s);
    EXPECT_TRUE(asked[0].hasQueryItem(u"source_not_in"_s)); // "Manual" is on screen

    started->currentContactView.set(u"Contact Lists"_s);
    started->onSearchChanged(u"anna"_s);
    clock.step(1000);
    EXPECT_EQ(backend.requestsTo("GET", u"/contacts/"_s).size(), 1);
}

// ---- the contact book ---------------------------------------------------------------

TEST(ContactBookTest, TheFingerprintIsTheSha256OfTheNameSortedUploadList)
{
    const QList<platform::DeviceContact> book{person(u"alice"_s, u"+1 555"_s), person(u"Bob"_s, {}, u"bob@x.example"_s),
                                              person(u"Zoë \"Z\""_s, u"+49"_s)};
    const QList<ContactUploadEntry> entries = ContactBook::uploadEntries(book);
    const QByteArray json = ContactBook::uploadJson(entries);
    EXPECT_EQ(json, (uR"([{"name":"Bob","mobile":"","email":"bob@x.example"},)"
                     uR"({"name":"Zoë \"Z\"","mobile":"+49","email":""},)"
                     uR"({"name":"alice","mobile":"+1 555","email":""}])"_s)
                        .toUtf8());
    EXPECT_EQ(ContactBook::hash(entries), QString::fromLatin1(QCryptographicHash::hash(json, QCryptographicHash::Sha256).toHex()));
    const QList<platform::DeviceContact> shown = ContactBook::sortedForDisplay(book);
    EXPECT_EQ(shown[0].displayName, u"alice"_s);
    EXPECT_EQ(shown[1].displayName, u"Bob"_s);
}

TEST_F(HomeContactsTest, TheBookIsUploadedWhenItChangedAndItsHashKeptOnlyOnSuccess)
{
    deviceContacts->entries = {person(u"Bob"_s, u"+2"_s), person(u"alice"_s, u"+1"_s)};
    backend.answerSequence("POST", u"/contacts/create_mobile_contact/"_s,
                           {Answer::detail(500, u"down"_s), Answer::json(QJsonObject{}, 201)});

    runTask(home.fetchContacts());
    EXPECT_EQ(home.contactBook.at(0).displayName, u"alice"_s);
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/contacts/create_mobile_contact/"_s) == 1; }));
    const loopback::RecordedRequest upload = backend.lastRequest();
    EXPECT_EQ(upload.json.toArray().at(0).toObject().value(u"name"_s), u"Bob"_s);
    EXPECT_EQ(upload.body, QByteArray(R"([{"name":"Bob","mobile":"+2","email":""},{"name":"alice","mobile":"+1","email":""}])"));
    ASSERT_TRUE(waitUntil([&] { return !messages.texts().isEmpty(); }));
    EXPECT_EQ(messages.texts(), QStringList{u"down"_s});
    EXPECT_FALSE(box->contains(BoxKeys::contactHash));
    EXPECT_FALSE(box->contains(HomeController::kContactsSyncedKey));

    // Refused before: tried again, and this time kept.
    EXPECT_TRUE(runTask(home.callContactSync()));
    EXPECT_EQ(box->getString(BoxKeys::contactHash), ContactBook::hash(ContactBook::uploadEntries(home.contactBook())));
    EXPECT_EQ(box->getBool(HomeController::kContactsSyncedKey), true);

    // Unchanged: nothing sent. One more contact: the whole book again.
    EXPECT_FALSE(runTask(home.callContactSync()));
    EXPECT_EQ(backend.countOf("POST", u"/contacts/create_mobile_contact/"_s), 2);
    deviceContacts->entries.append(person(u"Cy"_s, u"+3"_s));
    runTask(home.fetchContacts());
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/contacts/create_mobile_contact/"_s) == 3; }));
    EXPECT_EQ(backend.lastRequest().json.toArray().size(), 3);
}

TEST_F(HomeContactsTest, ARejectedUploadTellsWhyAndRefreshesTheToken)
{
    backend.answer("POST", u"/token/refresh/"_s, Answer::json(QJsonObject{{u"access"_s, u"access-2"_s}}));
    home.contactBook.assignAll({person(u"Ann"_s, u"+1"_s)});
    backend.answer("POST", u"/contacts/create_mobile_contact/"_s, Answer::raw("Unauthorized", "text/plain", 400));
    EXPECT_FALSE(runTask(home.callContactSync()));
    EXPECT_EQ(messages.texts(), QStringList{u"Authentication failed"_s});
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("POST", u"/token/refresh/"_s) == 1; }));

    signIn(QString(), QString());
    SharedPref::saveString(PrefKeys::userAccessTokenKey, QString());
    EXPECT_FALSE(runTask(home.callContactSync())); // signed out: nothing sent
    EXPECT_EQ(backend.countOf("POST", u"/contacts/create_mobile_contact/"_s), 1);
}

TEST_F(HomeContactsTest, AContactBookThatCannotBeReadSaysWhy)
{
    struct Case
    {
        platform::PermissionStatus status;
        bool plugin;
        QString text;
    };
    const QList<Case> cases{
        {platform::PermissionStatus::Denied, true, u"Access to contact data denied"_s},
        {platform::PermissionStatus::PermanentlyDenied, true, u"Permission permanently denied. Please enable it in settings."_s},
        {platform::PermissionStatus::Restricted, true, u"Unknown permission error"_s},
    };
    for (const Case &c : cases) {
        messages.clear();
        permissions->current = platform::PermissionStatus::Denied;
        permissions->afterRequest = c.status;
        HomeController fresh;
        runTask(fresh.requestContactBook());
        EXPECT_EQ(fresh.errorMessage(), c.text);
        EXPECT_EQ(messages.texts(), QStringList{c.text});
        EXPECT_FALSE(fresh.isLoading());
    }
    // Granted, but the platform has no contact book.
    messages.clear();
    registry.registerPlugin<platform::DeviceContactsPlugin>(nullptr);
    permissions->current = platform::PermissionStatus::Granted;
    HomeController desktop;
    runTask(desktop.requestContactBook());
    EXPECT_TRUE(desktop.errorMessage().startsWith(u"Failed to load contacts: "_s));
    EXPECT_EQ(messages.texts(), QStringList{desktop.errorMessage()});
}

// ---- actions ----------------------------------------------------------------------------

TEST_F(HomeContactsTest, DeletingDropsRowsAtOnceAndPutsThemBackWhenRefused)
{
    fillLists(contactRows(1, 3), contactRows(10, 1, u"Mobile"_s), {contactRow(1), contactRow(2), contactRow(10)});
    home.manualContactsCount.set(1); // counts never go below 0
    for (const qint64 id : {1, 2, 99})
        home.toggleContactSelection(id);
    home.isSelectionMode.set(true);

    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::noContent());
    EXPECT_TRUE(runTask(home.deleteSelectedContacts()));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"id__in":[1,2,99]})"));
    EXPECT_EQ(idsOf(home.manualContacts()), QList<qint64>{3});
    EXPECT_EQ(idsOf(home.allContacts()), QList<qint64>{10});
    EXPECT_EQ(home.manualContactsCount(), 0);
    EXPECT_EQ(home.allContactsCount(), 0);
    EXPECT_TRUE(home.selectedContactIds.isEmpty());
    EXPECT_FALSE(home.isSelectionMode());

    home.allContactsCount.set(1);
    home.toggleContactSelection(10);
    backend.answer("DELETE", u"/contacts/bulk_delete/"_s, Answer::detail(403, u"Not allowed"_s));
    backend.clearRequests();
    EXPECT_FALSE(runTask(home.deleteSelectedContacts()));
    EXPECT_EQ(home.errorMessage(), u"Not allowed"_s);
    EXPECT_TRUE(home.selectedContactIds.isEmpty());
    EXPECT_EQ(idsOf(home.deviceContacts()), QList<qint64>{10}); // put back
    EXPECT_EQ(home.allContactsCount(), 1);
    EXPECT_FALSE(home.isDeleting());
    // And the view on screen ("Manual") is loaded again from the server.
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/contacts/"_s) == 1; }));

    EXPECT_TRUE(runTask(home.deleteSelectedContacts())); // nothing selected: nothing to do
}

TEST_F(HomeContactsTest, MovingToLeadsRemovesTheContactsEverywhere)
{
    fillLists(contactRows(1, 2), contactRows(5, 2, u"Mobile"_s), {contactRow(1), contactRow(5), contactRow(7)});
    home.allContactsCount.set(3);
    ASSERT_TRUE(startEmptyLeads<LeadsController>());
    const qsizetype leadLoads = backend.countOf("GET", u"/records/"_s);

    EXPECT_FALSE(runTask(home.moveContactsToLeads())); // nothing selected
    home.toggleContactSelection(1);
    home.toggleContactSelection(5);
    home.toggleContactSelection(1); // unticked again
    home.toggleContactSelection(1);
    home.currentContactView.set(u"My Contacts"_s); // its reload belongs to another feature
    backend.answer("POST", u"/contacts/move_to_leads/"_s, Answer::json(QJsonObject{}, 201));
    EXPECT_TRUE(runTask(home.moveContactsToLeads()));
    EXPECT_EQ(backend.requestsTo("POST", u"/contacts/move_to_leads/"_s).first().body, QByteArray(R"({"contact_ids":[5,1]})"));
    // Gone from all three lists before the refresh answers.
    EXPECT_EQ(idsOf(home.manualContacts()), QList<qint64>{2});
    EXPECT_EQ(idsOf(home.deviceContacts()), QList<qint64>{6});
    EXPECT_EQ(idsOf(home.allContacts()), QList<qint64>{7});
    EXPECT_EQ(home.manualContactsCount(), 1);
    EXPECT_EQ(home.deviceContactsCount(), 1);
    EXPECT_EQ(home.allContactsCount(), 1);
    EXPECT_FALSE(home.isSelectionMode());
    EXPECT_TRUE(waitUntil([&] { return backend.countOf("GET", u"/records/"_s) == leadLoads + 1; }));

    home.toggleContactSelection(2);
    backend.answer("POST", u"/contacts/move_to_leads/"_s, Answer::detail(400, u"Already a lead"_s));
    EXPECT_FALSE(runTask(home.moveContactsToLeads()));
    EXPECT_EQ(home.errorMessage(), u"Already a lead"_s);
    EXPECT_EQ(home.selectedContactIds(), QList<qint64>{2});
}

TEST_F(HomeContactsTest, SavingARemarkOrCallFieldPatchesEveryCopy)
{
    fillLists({contactRow(1)}, {}, {contactRow(2), contactRow(1)});
    QList<qint64> patchedElsewhere;
    HomeNeighbours::current().patchMyContact = [&](qint64 id, const ContactData::Changes &) { patchedElsewhere.append(id); };
    HomeNeighbours::current().patchOpenContact = [&](qint64 id, const ContactData::Changes &) { patchedElsewhere.append(-id); };

    backend.answer("PUT", u"/contacts/update_remarks/"_s, Answer::json(QJsonObject{}));
    runTask(home.updateRemark(1, u"  call on Monday "_s));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"contact_id":1,"remark":"call on Monday"})"));
    EXPECT_EQ(home.allContacts.at(1).remark, u"  call on Monday "_s);
    EXPECT_EQ(home.manualContacts.at(0).remark, u"  call on Monday "_s);
    EXPECT_EQ(patchedElsewhere, (QList<qint64>{1, -1}));

    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::json(QJsonObject{}));
    runTask(home.updateContactStatus(1, u"CONNECTED"_s, true));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"contact_id":1,"call_status":"CONNECTED"})"));
    EXPECT_EQ(home.allContacts.at(1).callStatus, u"CONNECTED"_s);
    runTask(home.updateContactStatus(2, u"LATER"_s, false));
    EXPECT_EQ(backend.lastRequest().body, QByteArray(R"({"contact_id":2,"call_remark":"LATER"})"));
    EXPECT_EQ(home.allContacts.at(0).callRemark, u"LATER"_s);

    runTask(home.updateRemark(404, u"x"_s)); // in none of the lists
    backend.answer("PUT", u"/contacts/update_call_status/"_s, Answer::detail(500, u"down"_s));
    runTask(home.updateContactStatus(1, u"BUSY"_s, false));
    backend.answer("PUT", u"/contacts/update_remarks/"_s, Answer::detail(400, u"bad"_s));
    runTask(home.updateRemark(1, u"x"_s));
    EXPECT_EQ(messages.texts(), (QStringList{u"Remark updated successfully"_s, u"Call Status updated!"_s,
                                             u"Call Remark updated!"_s, u"Remark updated successfully"_s,
                                             u"Failed to update Call Remark"_s, u"Failed to update remark"_s}));
    EXPECT_EQ(home.allContacts.at(1).callRemark, QString());
}
