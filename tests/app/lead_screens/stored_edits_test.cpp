// One field changed in a form that edits a stored record, and the save sends
// the rest as the record was stored: the small-screen lead edit of
// "/add-new-lead", the lead's basic-information drawer and the account page.
// Each record holds the shared awkward values (stored_fixture.h) and gives
// its own keys such values: padded text, a stored null, a phone without "+"
// while a dial code is detected, an empty country while a country is
// detected, links without a scheme. The task and meeting editors have their
// own journeys in their tests.

#include "tests/app/lead_screens/add_fixture.h"
#include "tests/support/form_fields.h"

#include "app/auth/account/account_controller.h"
#include "app/core/session_cache.h"
#include "app/lead_screens/add/add_lead_screen.h"
#include "app/lead_screens/fields/fields_registration.h"
#include "app/lead_screens/fields/lead_edit_drawers.h"
#include "app/lead_screens/fields/lead_edit_sheets.h"
#include "app/lead_screens/lead_screen_links.h"
#include "app/leads/lead_details.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "tests/support/countries.h"
#include "tests/support/stored_fixture.h"

#include <QLabel>

#include <functional>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// Runs one form at a time against the loopback backend. Each edit method queues the answers for a
// stored record, opens its form, changes one field, saves, and returns the last PUT the backend
// recorded. When the form did not open or nothing was sent, it returns a default-constructed
// request. The test body then compares that request with the stored record.
class StoredEditsTest : public AddScreensTest
{
protected:
    void SetUp() override
    {
        AddScreensTest::SetUp();
        routeAddNewLead();
        window->show();
        // Detected in the United Kingdom.
        CountryController &countries = putQuietCountries();
        // The detected country and dial code are set by hand, so no lookup decides them. They
        // differ from what the records hold: a form that filled an empty country or completed a
        // phone from the detected values would send "United Kingdom" or a 44, and the comparison
        // would show it.
        countries.countries.assignAll({u"India"_s, u"Germany"_s, u"United Kingdom"_s});
        countries.countryName.set(u"United Kingdom"_s);
        countries.dialCode.set(u"44"_s);
    }

public:
    // Sends real key events, so the editor's own input handling runs as it does for a user. The
    // text is added to what the field already holds; nothing is selected or removed first.
    static void typeInto(QWidget *editor, const QString &text)
    {
        editor->setFocus();
        QTest::keyClicks(editor, text);
    }
    // Select-all comes before the single Backspace, which on its own would take away just one
    // character. The field ends up as empty text.
    static void clear(QWidget *editor)
    {
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
    }

    // The small-screen edit of lead 12, loaded in the list, with `change`
    // made on the opened screen; the PUT it sent.
    loopback::RecordedRequest editOnAddNewLead(const QJsonObject &lead,
                                               const std::function<void(AddLeadScreen &)> &change)
    {
        backend.answer("GET", u"/records/"_s, loopback::Answer::json(recordsPage({lead}, 1)));
        // The PUT is answered with the record as it was before the change. The checks therefore
        // rest on the request that was sent and not on the answer. The address carries id 12, so
        // the lead passed in must have that id too.
        backend.answer("PUT", u"/records/12/"_s, loopback::Answer::json(lead));
        // Two rows of the same test come through here, and the second finds the controller of the
        // first still in the locator. Starting the leads again is needed only when none is there.
        if (!platform::Locator::instance().tryFind<LeadsController>())
            startLeads();
        EXPECT_TRUE(router->toNamed(u"/add-new-lead"_s, {{u"id"_s, 12}}));
        QCoreApplication::processEvents();
        // The cast gives null when another page is on top. The method then leaves with an empty
        // request, before the change or the save can touch a missing screen.
        auto *screen = qobject_cast<AddLeadScreen *>(pages.currentWidget());
        if (!screen)
            return {};
        change(*screen);
        // The save reports only success or failure, so the snack texts are printed to show what
        // the screen told the user.
        EXPECT_TRUE(runTask(screen->save())) << snackTexts().join(u'\n').toStdString();
        const auto puts = backend.requestsTo("PUT", u"/records/12/"_s);
        return puts.isEmpty() ? loopback::RecordedRequest{} : puts.last();
    }

    // The basic-information editor of lead 7 (the desktop drawer, or the
    // small-screen sheet) with its city changed.
    template <class Editor>
    loopback::RecordedRequest editBasicInfo(const QJsonObject &lead)
    {
        // The flag picks the opener at run time of the expression below, and both openers are
        // compiled for either type. An editor type therefore needs only textField() and save() to
        // be used here.
        constexpr bool sheet = std::is_same_v<Editor, LeadEditSheet>;
        backend.answer("PUT", u"/records/7/"_s, loopback::Answer::json(lead));
        registerFieldsLeadScreens();
        const LeadDetails details = LeadDetails::fromJson(StoredRecord::fromAnswer(lead));
        EXPECT_TRUE(sheet ? LeadEditors::openSheet(LeadFieldGroup::BasicInfo, window.get(), details, [] {})
                          : LeadEditors::openDrawer(LeadFieldGroup::BasicInfo, window.get(), details, [] {}));
        // The opening animation has to end before the editor is searched for and typed into.
        EXPECT_TRUE(settleAnimations());
        const auto editors = window->findChildren<Editor *>();
        if (editors.isEmpty())
            return {};
        Editor *editor = editors.last();
        retype(editor->textField(u"city"_s), u"Mumbai"_s);
        // This save is started without being awaited, unlike the other two forms, so the next line
        // waits until the PUT has reached the backend before the request is read.
        editor->save();
        EXPECT_TRUE(waitUntil([&] { return !backend.requestsTo("PUT", u"/records/7/"_s).isEmpty(); }));
        const auto puts = backend.requestsTo("PUT", u"/records/7/"_s);
        return puts.isEmpty() ? loopback::RecordedRequest{} : puts.last();
    }

    // The account page's company drawer saved with its city changed.
    loopback::RecordedRequest editAccount(const QJsonObject &business)
    {
        // The session is filled before the controller exists, so that its load asks for the
        // address answered below. The session name differs from the empty businessName of the
        // stored record: a save that fell back to the session would send "Session Co" and fail the
        // comparison.
        SessionCache::businessId = u"7"_s;
        SessionCache::businessName = u"Session Co"_s;
        backend.answer("GET", u"/business/7/"_s, loopback::Answer::json(business));
        backend.answer("PUT", u"/business/7/"_s, loopback::Answer::json(business));
        auto owned = std::make_unique<AccountController>();
        // The reference is taken before the pointer is moved into the locator. Moving the
        // unique_ptr leaves the object where it is, so the reference stays valid afterwards.
        AccountController &account = *owned;
        platform::Locator::instance().put(std::move(owned));
        // Both conditions matter: the account must be there and its load must be over, or values
        // arriving late could replace the city set on the next line.
        EXPECT_TRUE(waitUntil([&] { return account.account().has_value() && !account.isLoading(); }));
        account.cityCtrl.set(u"Mumbai"_s);
        EXPECT_TRUE(runTask(account.updateAccount(true)));
        const auto puts = backend.requestsTo("PUT", u"/business/7/"_s);
        return puts.isEmpty() ? loopback::RecordedRequest{} : puts.last();
    }
};

// One form and its expectation. The stored record serves twice, as the answer the form is filled
// from and as the measure for what it sends; touched holds the keys that may differ, with their
// new values.
struct Row {
    const char *form;
    QJsonObject stored;
    std::function<loopback::RecordedRequest(StoredEditsTest &, const QJsonObject &)> save;
    QJsonObject touched;
    QStringList alsoSent; // keys a changed form must still send as stored
};

} // namespace

TEST_F(StoredEditsTest, OneFieldChangedSendsTheRestAsStored)
{
    using namespace stored_fixture;
    const QJsonObject lead = record({
        {u"id"_s, 12},
        {u"name"_s, padded()},
        {u"last_name"_s, u"Lee"_s},
        {u"email"_s, u"ann@example.com"_s},
        {u"corporate_phone"_s, u"9876543210"_s},
        {u"seniority"_s, u"CTO"_s},
        {u"title"_s, u"Chief Technology Officer"_s},
        {u"company"_s, u" Acme "_s},
        {u"industry"_s, QJsonValue::Null},
        {u"person_linkedin_url"_s, u"linkedin.com/in/ann"_s},
        {u"facebook_url"_s, u"fb.com/ann "_s},
        {u"website"_s, u"acme.example"_s},
        {u"associated_contact_ids"_s, QJsonArray{4}},
    });
    const QJsonObject profile = record({
        {u"id"_s, 7},
        {u"name"_s, padded()},
        {u"last_name"_s, u"Rao"_s},
        {u"email"_s, u"asha@example.com"_s},
        {u"mobile_phone"_s, u"9876543210"_s},
        {u"seniority"_s, QJsonValue::Null},
        {u"city"_s, u"Pune"_s},
        {u"company"_s, u" Acme "_s},
    });
    // The double space in contactPerson matters: joining first_name and last_name would give "Ann
    // Lee" with one space, so a form that rebuilds the name is noticed. The leading space of the
    // email does the same for trimming.
    const QJsonObject business = record({
        {u"id"_s, 7},
        {u"businessName"_s, u""_s},
        {u"first_name"_s, u"Ann"_s},
        {u"last_name"_s, u"Lee"_s},
        {u"email"_s, u" ann@example.com"_s},
        {u"contact"_s, phoneWithoutPlus()},
        {u"state"_s, QJsonValue::Null},
        {u"city"_s, u"Pune"_s},
        {u"website"_s, u"acme.example"_s},
        {u"contactPerson"_s, u"Ann  Lee"_s},
    });
    // Comparing values alone could not tell a kept key from a dropped one, so these must be
    // present in the request. The title is missing because a row changes it and checks it as
    // touched.
    const QStringList leadKeys{u"name"_s, u"last_name"_s, u"email"_s, u"corporate_phone"_s, u"company"_s,
                               u"industry"_s, u"country"_s, u"person_linkedin_url"_s, u"facebook_url"_s,
                               u"website"_s, u"associated_contact_ids"_s};
    const Row rows[] = {
        {"\"/add-new-lead\": the job title typed on",
         lead,
         [](StoredEditsTest &t, const QJsonObject &stored) {
             return t.editOnAddNewLead(stored, [](AddLeadScreen &screen) {
                 // The record has seniority "CTO" and title "Chief Technology Officer". Typing "
                 // Lead" is expected to send the title "CTO Lead", so the field starts from the
                 // seniority and not from the stored title.
                 typeInto(screen.findChild<AppTextField *>(u"jobTitle"_s)->editor(), u" Lead"_s);
             });
         },
         {{u"title"_s, u"CTO Lead"_s}},
         leadKeys},
        {"\"/add-new-lead\": Facebook cleared",
         lead,
         [](StoredEditsTest &t, const QJsonObject &stored) {
             return t.editOnAddNewLead(stored, [](AddLeadScreen &screen) {
                 // Clearing must send facebook_url as empty text. The key is also in leadKeys, so
                 // leaving it out of the request would fail as well.
                 clear(screen.findChild<AppTextField *>(u"facebook"_s)->editor());
             });
         },
         {{u"facebook_url"_s, u""_s}},
         leadKeys},
        {"lead basic-information drawer: the city",
         profile,
         [](StoredEditsTest &t, const QJsonObject &stored) { return t.editBasicInfo<LeadEditDrawerForm>(stored); },
         {{u"city"_s, u"Mumbai"_s}},
         {u"name"_s, u"mobile_phone"_s, u"country"_s, u"seniority"_s, u"company"_s}},
        {"lead basic-information sheet: the city",
         profile,
         [](StoredEditsTest &t, const QJsonObject &stored) { return t.editBasicInfo<LeadEditSheet>(stored); },
         {{u"city"_s, u"Mumbai"_s}},
         {}},
        {"account page company drawer: the city",
         business,
         [](StoredEditsTest &t, const QJsonObject &stored) { return t.editAccount(stored); },
         {{u"city"_s, u"Mumbai"_s}},
         {u"businessName"_s, u"email"_s, u"contact"_s, u"country"_s, u"state"_s, u"contactPerson"_s, u"website"_s}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form);
        // Rows share one backend, and two pairs of them PUT to the same address. Without this, a
        // row that sent nothing would be judged by the request of the row before it.
        backend.clearRequests();
        const loopback::RecordedRequest sent = row.save(*this, row.stored);
        EXPECT_TRUE(sentPartKeepsStored(sent, row.stored, row.touched));
        for (const QString &key : row.alsoSent)
            EXPECT_TRUE(sent.jsonObject().contains(key)) << key.toStdString() << " left out";
        // A saved edit closes itself: back on "/home".
        QCoreApplication::processEvents();
        // An assertion, because the next row opens its form in the same window and cannot start
        // while this one is still closing.
        ASSERT_TRUE(settleAnimations());
    }
}
