// The desktop lead edit drawers against the loopback backend: what each
// group sends, the checks, the outcome toasts and a drawer dismissed while
// its save runs.

#include "tests/app/lead_screens/fields_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"

#include "app/lead_screens/fields/fields_registration.h"
#include "app/lead_screens/fields/lead_edit_drawers.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/phone_number_field.h"

#include <QPointer>
#include <QScopeGuard>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

// Each test opens a drawer, edits its fields and saves, then looks at what the backend received,
// the toasts and the saved counter.
class DrawersTest : public FieldsTest
{
protected:
    // Opens the drawer of `group` through the installed editors.
    LeadEditDrawerForm *open(LeadFieldGroup group, const LeadDetails &lead = sampleLead())
    {
        // Runs again for each drawer a test opens, so registering must bear being repeated within
        // one process.
        registerFieldsLeadScreens();
        // This callback is what the drawer's owner would use to reload the page; here it only
        // counts.
        EXPECT_TRUE(LeadEditors::openDrawer(group, window.get(), lead, [this] { ++saved; }));
        settle();
        // The result is null when no drawer was built, so callers assert on it before use. Tests
        // that open several drawers close the earlier one and settle first, so that the last match
        // is the new one.
        const auto forms = window->findChildren<LeadEditDrawerForm *>();
        return forms.isEmpty() ? nullptr : forms.last();
    }

    // Sets a field the way the user would: types a text, a number, or
    // picks a name.
    static void edit(LeadEditDrawerForm *form, const QString &key, const QString &value)
    {
        // The key alone decides the kind of field: each lookup gives null when the form has no
        // field of that kind under the key, and the next is tried.
        if (DrawerTextField *text = form->textField(key))
            retype(text, value);
        else if (PhoneNumberField *phone = form->phoneField(key))
            retype(phone, value);
        else if (DrawerPickerField<QString> *picker = form->pickerField(key)) {
            // The value is appended first, so a name the loaded lists don't offer, such as the
            // state "MH", can still be picked. The index is taken after that: three countries plus
            // one appended give index 3. Emitting picked directly spares the test from opening the
            // list.
            QList<QString> items = picker->items();
            items.append(value);
            picker->setItems(items);
            emit picker->picked(int(picker->items().size() - 1));
        } else
            ADD_FAILURE() << "no field " << key.toStdString();
    }

    // Fits only saves that reach the backend. One stopped by a check, or sent to a closed backend,
    // would never raise the count, and the wait would fail.
    void saveAndWait(LeadEditDrawerForm *form)
    {
        // Taken before the save, so that requests from earlier drawers in the same test can't end
        // the wait.
        const qsizetype before = updateCount();
        // A successful save closes and destroys the drawer, so the wait looks through a guarded
        // pointer. Callers must not touch their own raw pointer after a save that succeeds.
        const QPointer<LeadEditDrawerForm> watched(form);
        form->save();
        // Sent, answered and taken in: the form is no longer saving (or gone).
        EXPECT_TRUE(waitUntil([&] { return updateCount() > before && (!watched || !watched->isSaving()); }));
        settle();
    }

    // Counts the runs of the callback handed to openDrawer, over all drawers of one test.
    int saved = 0;
};

// The edits are applied in order through edit(), and the body is the whole object expected, not
// just the changed keys.
struct BodyCase {
    const char *name;
    LeadFieldGroup group;
    LeadDetails lead;
    QList<std::pair<QString, QString>> edits;
    QJsonObject body;
};

// Holds an id and nothing else, which shows what a group sends when the stored record has no
// identity, company or values.
LeadDetails emptyLead()
{
    return LeadDetails::fromJson(StoredRecord::fromAnswer({{u"id"_s, 7}}));
}

} // namespace

TEST_F(DrawersTest, EachGroupSendsItsExactBody)
{
    // Both controllers are in place before the first drawer opens, so its pickers work from fixed
    // lists.
    countries();
    home();
    // The same number sampleLead stores: no case edits it, so it has to come back unchanged in
    // each body that expects it.
    const QString phone = u"+919876543210"_s;
    // A value the user left alone goes back as stored: the echoed company
    // untrimmed, the bare website without a scheme added.
    const BodyCase cases[] = {
        {"basic: trimmed, a cleared city sent cleared, company echoed",
         LeadFieldGroup::BasicInfo,
         sampleLead(),
         {{u"name"_s, u" Asha "_s}, {u"city"_s, u""_s}, {u"title"_s, u"CTO "_s}, {u"state"_s, u"MH"_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"title", "CTO"}, {"country", "India"}, {"state", "MH"}, {"city", ""}, {"company", " Acme "}}},
        {"professional: identity copied, company phone round trip, no second company",
         LeadFieldGroup::ProfessionalDetails,
         sampleLead(),
         {{u"employees"_s, u" 50 "_s}, {u"company_address"_s, u"1 Main St\nSuite 2"_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"company", " Acme "}, {"industry", "Software"}, {"employees", "50"}, {"company_phone", "+14155550100"},
          {"company_country", "United States"}, {"company_address", "1 Main St\nSuite 2"}}},
        {"professional: a picked industry and a cleared company phone",
         LeadFieldGroup::ProfessionalDetails,
         sampleLead(),
         {{u"industry"_s, u"Retail"_s}, {u"company_phone"_s, u""_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"company", " Acme "}, {"industry", "Retail"}, {"company_phone", ""}, {"company_country", "United States"}}},
        {"social: typed links normalised, any scheme case kept, an untouched one as stored",
         LeadFieldGroup::SocialMedia,
         sampleLead(),
         {{u"person_linkedin_url"_s, u"HTTPS://linkedin.com/in/asha"_s}, {u"facebook_url"_s, u"http://fb.com/a"_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"person_linkedin_url", "HTTPS://linkedin.com/in/asha"}, {"facebook_url", "http://fb.com/a"},
          {"website", "acme.example"}, {"company", " Acme "}}},
        {"technologies: one text, commas kept",
         LeadFieldGroup::Technologies,
         sampleLead(),
         {},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"technologies", "Qt, C++"}, {"company", " Acme "}}},
        {"technologies: empty identity keys still sent, no company",
         LeadFieldGroup::Technologies,
         emptyLead(),
         {{u"technologies"_s, u" Rust "_s}},
         {{"name", ""}, {"last_name", ""}, {"email", ""}, {"mobile_phone", ""}, {"technologies", "Rust"}}},
        {"engagement: cleared keywords sent cleared",
         LeadFieldGroup::Engagement,
         sampleLead(),
         {{u"keywords"_s, u" "_s}, {u"lists"_s, u"Hot Leads"_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"stage", "Qualified"}, {"lists", "Hot Leads"}, {"keywords", ""}, {"company", " Acme "}}},
        {"financial: typed letters sent as typed",
         LeadFieldGroup::FinancialInfo,
         sampleLead(),
         {{u"total_funding"_s, u" 5M "_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"annual_revenue", "1000000"}, {"total_funding", "5M"}, {"company", " Acme "}}},
        {"retail",
         LeadFieldGroup::RetailInfo,
         sampleLead(),
         {{u"number_of_retail_locations"_s, u"14"_s}},
         {{"name", "Asha"}, {"last_name", "Rao"}, {"email", "asha@example.com"}, {"mobile_phone", phone},
          {"number_of_retail_locations", "14"}, {"company", " Acme "}}},
    };
    // All cases share one window and one backend; a save that succeeds closes its drawer and so
    // clears the way for the next.
    for (const BodyCase &c : cases) {
        SCOPED_TRACE(c.name);
        LeadEditDrawerForm *form = open(c.group, c.lead);
        ASSERT_TRUE(form);
        for (const auto &[key, value] : c.edits)
            edit(form, key, value);
        saveAndWait(form);
        // Whole objects are compared, so a key too many fails as surely as a missing one. The
        // retail body, for example, must not carry the lead's city.
        EXPECT_EQ(lastUpdateBody(), c.body)
            << QJsonDocument(lastUpdateBody()).toJson(QJsonDocument::Compact).toStdString();
        settle();
    }
    // One callback for each case: none of the saves was refused, and none reported twice.
    EXPECT_EQ(saved, int(std::size(cases)));
}

// The code on the button is for display as long as the number is untouched: +91 and +49 are shown
// in turn, and both times the ten stored digits are sent without a code.
TEST_F(DrawersTest, TheDialCodeSentIsTheOneTheButtonShows)
{
    const LeadDetails lead = sampleLead({{u"mobile_phone"_s, u"9876543210"_s}}); // stored without a code

    // Nothing detected: the button shows India's code; a number the user
    // did not touch goes back as it was stored.
    countries();
    LeadEditDrawerForm *form = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->phoneField(u"mobile_phone"_s)->dialCodeText(), u"+91"_s);
    saveAndWait(form);
    // Adding the shown code here would change a stored number just because the drawer was opened
    // and saved.
    EXPECT_EQ(lastUpdateBody().value("mobile_phone").toString(), u"9876543210"_s);
    settle();

    // A detected country's code is taken and shown.
    platform::Locator::instance().remove<CountryController>();
    // The earlier controller was taken out of the locator just before, so the new drawer finds
    // this one with its German values.
    countries(u"Germany"_s, u"49"_s);
    form = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->phoneField(u"mobile_phone"_s)->dialCodeText(), u"+49"_s);
    saveAndWait(form);
    EXPECT_EQ(lastUpdateBody().value("mobile_phone").toString(), u"9876543210"_s);
}

TEST_F(DrawersTest, ALeadWithoutCountryStartsOnTheDetectedOneAndKeepsItsOwnUntilPicked)
{
    countries(u"Germany"_s, u"49"_s);
    // An undefined value removes the key from the answer, which is not the same as a lead with an
    // empty country.
    const LeadDetails lead = sampleLead({{u"country"_s, QJsonValue::Undefined}});
    LeadEditDrawerForm *form = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->pickerField(u"country"_s)->shownText(), u"Germany"_s);
    screenshot(u"fields_drawer_basic"_s);
    saveAndWait(form);
    // The key must be absent altogether. Sending the shown default would write the user's own
    // location into the lead.
    EXPECT_FALSE(lastUpdateBody().contains("country")) << "the detected country shown is not the lead's";
    settle();

    form = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(form);
    // Picking the very country already shown still counts as a choice. What matters is that the
    // user picked, not that the text changed.
    edit(form, u"country"_s, u"Germany"_s);
    saveAndWait(form);
    EXPECT_EQ(lastUpdateBody().value("country").toString(), u"Germany"_s);
}

TEST_F(DrawersTest, PickersShowTheLoadingHintsUntilTheirListsArrive)
{
    // The name list is empty as well as loading, so the picker has nothing but the hint to show.
    CountryController &list = countries({}, {}, {});
    list.isLoading.set(true);
    HomeController &industries = home({});
    industries.isIndustriesLoading.set(true);
    // Without these two keys the pickers have no stored value that would be shown in place of the
    // hint.
    const LeadDetails lead =
        sampleLead({{u"company_country"_s, QJsonValue::Undefined}, {u"industry"_s, QJsonValue::Undefined}});
    LeadEditDrawerForm *form = open(LeadFieldGroup::ProfessionalDetails, lead);
    ASSERT_TRUE(form);
    DrawerPickerField<QString> *country = form->pickerField(u"company_country"_s);
    DrawerPickerField<QString> *industry = form->pickerField(u"industry"_s);
    EXPECT_EQ(country->shownText(), u"Loading countries…"_s);
    EXPECT_EQ(industry->shownText(), u"Loading industries…"_s);
    screenshot(u"fields_drawer_professional_loading"_s);

    // The drawer is already open here. The checks below follow without any wait, so the pickers
    // have to take in the new lists and flags at once.
    list.countries.assignAll({u"India"_s, u"Germany"_s});
    list.isLoading.set(false);
    industries.industries.assignAll({u"retail"_s, u"Aviation"_s});
    industries.isIndustriesLoading.set(false);
    // With no stored and no detected country the picker falls back to India, whereas an industry
    // has no default and shows its example text.
    EXPECT_EQ(country->shownText(), u"India"_s);
    EXPECT_EQ(country->items(), (QList<QString>{u"India"_s, u"Germany"_s}));
    EXPECT_EQ(industry->shownText(), u"eg: Technology"_s);
    // Industries are sorted by name for the picker; the countries above keep the order they
    // arrived in.
    EXPECT_EQ(industry->items(), (QList<QString>{u"Aviation"_s, u"retail"_s}));
}

TEST_F(DrawersTest, AFailedCheckSendsNothingAndMarksTheField)
{
    countries();
    LeadEditDrawerForm *form = open(LeadFieldGroup::BasicInfo);
    ASSERT_TRUE(form);
    retype(form->textField(u"name"_s), u"  "_s);
    retype(form->textField(u"secondary_email"_s), u"asha@"_s);
    // saveAndWait would not do here, as no request is going to be sent.
    form->save();
    settle();
    EXPECT_EQ(form->textField(u"name"_s)->shownError(), u"Please enter first name"_s);
    EXPECT_EQ(form->textField(u"secondary_email"_s)->shownError(), u"Please enter a valid email"_s);
    // Two fields fail but only one toast appears; the particular messages stand at the fields.
    EXPECT_EQ(toasts(), QStringList{u"Please fill all required fields"_s});
    EXPECT_FALSE(form->isSaving());
    EXPECT_EQ(updateCount(), 0);
}

TEST_F(DrawersTest, ARefusedSaveTellsTheServerTextAndKeepsTheDrawer)
{
    // The three ways a refusal gets its text: a detail is shown as it is, other JSON is shown
    // whole in compact form, and a body that is not JSON gives way to the group's own message.
    const std::pair<loopback::Answer, QString> cases[] = {
        {loopback::Answer::detail(400, u"Lead is locked"_s), u"Lead is locked"_s},
        {loopback::Answer::json(QJsonObject{{"technologies", "too long"}}, 400), uR"({"technologies":"too long"})"_s},
        {loopback::Answer::raw("<html>oops</html>", "text/html", 502), u"Failed to update technologies"_s},
    };
    for (const auto &[answer, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        // Replaces the answer set for this path by the fixture or by the previous case.
        backend.answer("PUT", u"/records/*/"_s, answer);
        LeadEditDrawerForm *form = open(LeadFieldGroup::Technologies);
        ASSERT_TRUE(form);
        retype(form->textField(u"technologies"_s), u"Go"_s);
        saveAndWait(form);
        // Looks for the text among all toasts, since those of earlier cases may still be on
        // screen.
        EXPECT_TRUE(toasts().contains(text)) << toasts().join(u" | ").toStdString();
        EXPECT_FALSE(form->isSaving());
        EXPECT_FALSE(form->header()->isBusy());
        // The typed text has to survive the refusal, so that the user can correct it and save
        // again.
        EXPECT_EQ(form->textField(u"technologies"_s)->text(), u"Go"_s);
        EXPECT_EQ(saved, 0);
        // A refused drawer stays open, so it is closed by hand before the next case opens its own.
        closeDesktopEditDrawer(form);
        settle();
    }
}

TEST_F(DrawersTest, NoAnswerTellsTheExceptionPrefix)
{
    // Closed before the save, so the request fails without any answer, which is a different path
    // from a refusal with a status.
    backend.close();
    LeadEditDrawerForm *form = open(LeadFieldGroup::FinancialInfo);
    ASSERT_TRUE(form);
    form->save();
    // The backend can count no request now, so the end of saving is the only thing to wait for.
    ASSERT_TRUE(waitUntil([&] { return !form->isSaving(); }));
    ASSERT_EQ(toasts().size(), 1);
    EXPECT_TRUE(toasts().first().startsWith(u"Error updating financial information: "_s)) << toasts().first().toStdString();
    // Some text must follow the prefix. Its wording depends on the network layer and is left open.
    EXPECT_GT(toasts().first().size(), QString(u"Error updating financial information: "_s).size());
}

TEST_F(DrawersTest, ASuccessfulSaveClosesReloadsAndTells)
{
    // The delay of 300 ms holds the request open long enough to look at the busy state and to try
    // a second save.
    backend.answer("PUT", u"/records/*/"_s, loopback::Answer::json(QJsonObject{{"id", 7}}).withDelay(std::chrono::milliseconds(300)));
    // Guarded, because the test goes on to check that the drawer was destroyed.
    QPointer<LeadEditDrawerForm> form = open(LeadFieldGroup::SocialMedia);
    ASSERT_TRUE(form);
    form->save();
    // While the request runs the header is busy and neither button reacts.
    EXPECT_TRUE(form->header()->isBusy());
    EXPECT_FALSE(form->header()->closeButton()->isEnabled());
    EXPECT_FALSE(form->header()->actionButton()->isEnabled());
    form->save(); // a second SAVE sends nothing more
    // Waits for the callback, which marks the whole success path, and not just for the request to
    // arrive.
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    settle();
    EXPECT_TRUE(form.isNull());
    // Also proves that the second save() was ignored while the first was running.
    EXPECT_EQ(updateCount(), 1);
    EXPECT_EQ(toasts(), QStringList{u"Social media links updated successfully"_s});
}

// The save must outlive its drawer: neither the reload callback nor the toast may depend on the
// form still being there.
TEST_F(DrawersTest, ADrawerDismissedWhileSavingStillReloadsThePage)
{
    // The drawer has to be dismissed before this answer comes, hence the delay.
    backend.answer("PUT", u"/records/*/"_s, loopback::Answer::json(QJsonObject{{"id", 7}}).withDelay(std::chrono::milliseconds(200)));
    QPointer<LeadEditDrawerForm> form = open(LeadFieldGroup::RetailInfo);
    ASSERT_TRUE(form);
    form->save();
    platform::OverlayHost::of(window.get())->closeTopLayer(); // a click outside
    settle();
    EXPECT_TRUE(form.isNull());
    // The server has taken the change, so the page must reload even though nobody is looking at
    // the drawer any more.
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    EXPECT_EQ(updateCount(), 1);

    // A refused save of a dismissed drawer reloads nothing and still tells
    // the refusal, in the window, as a success is told either way.
    DesktopToasts::setMainWindow(window.get());
    // A guard and not a plain call at the end, because a failing ASSERT leaves the test early.
    const auto unset = qScopeGuard([] { DesktopToasts::setMainWindow(nullptr); });
    backend.answer("PUT", u"/records/*/"_s, loopback::Answer::detail(400, u"No"_s).withDelay(std::chrono::milliseconds(200)));
    form = open(LeadFieldGroup::RetailInfo);
    ASSERT_TRUE(form);
    form->save();
    platform::OverlayHost::of(window.get())->closeTopLayer();
    // The count includes the first half's request, so the second save brings it to 2.
    ASSERT_TRUE(waitUntil([&] { return updateCount() == 2; }));
    settle();
    EXPECT_EQ(saved, 1);
    // The refusal comes 200 ms after the request, so the toast gets a wait of its own.
    EXPECT_TRUE(waitUntil([&] { return toasts().contains(u"No"_s); })) << toasts().join(u'|').toStdString();
}

// A field being typed in keeps its caret, and the drawer where it is read at
// its foot, as the drawer's picker lists arrive and as a refused save's
// checks show.
TEST_F(DrawersTest, TheDrawerKeepsThePlaceAsItsListsArriveAndItsChecksShow)
{
    // A low window makes the drawer taller than its view, so there is a scroll position to lose.
    window->resize(1280, 420);
    // Both lists start empty, so that filling them is a real change to a drawer already open. Each
    // list is filled by only one case, which leaves the industries still empty when the second
    // case begins.
    CountryController &list = countries({}, {}, {});
    HomeController &industries = home({});
    const LeadDetails lead =
        sampleLead({{u"company_country"_s, QJsonValue::Undefined}, {u"industry"_s, QJsonValue::Undefined}});
    // reload sets off the change and landed tells when it has reached the form. The third case has
    // no landed, as its change is the checks of save() itself.
    const struct {
        const char *name;
        LeadFieldGroup group;
        const char *typedInto;
        std::function<void(LeadEditDrawerForm *)> reload;
        std::function<bool(LeadEditDrawerForm *)> landed;
    } cases[] = {
        {"countries", LeadFieldGroup::ProfessionalDetails, "company_city",
         [&](LeadEditDrawerForm *) { list.countries.assignAll({u"India"_s, u"Germany"_s}); },
         [](LeadEditDrawerForm *form) { return form->pickerField(u"company_country"_s)->items().size() == 2; }},
        {"industries", LeadFieldGroup::ProfessionalDetails, "company_city",
         [&](LeadEditDrawerForm *) { industries.industries.assignAll({u"retail"_s, u"Aviation"_s}); },
         [](LeadEditDrawerForm *form) { return form->pickerField(u"industry"_s)->items().size() == 2; }},
        {"a refused save's checks", LeadFieldGroup::BasicInfo, "department",
         [&](LeadEditDrawerForm *form) { form->save(); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LeadEditDrawerForm *form = open(c.group, lead);
        ASSERT_TRUE(form);
        // Blanked before the place is measured, so that only the save's reaction can move
        // anything: the name's error shows while the caret is in another field.
        if (c.group == LeadFieldGroup::BasicInfo)
            retype(form->textField(u"name"_s), u"  "_s); // what the save refuses
        // An empty landed is handed on as null, not wrapped in a lambda that would throw when
        // called. The lambda refers to this round's form and case, so it may be used only within
        // the round.
        const std::function<bool()> landed = c.landed ? std::function<bool()>([&] { return c.landed(form); }) : nullptr;
        // The field gets "ab" typed into it and the page is read at its foot (at = 1), where any
        // change of height further up would show as a jump.
        EXPECT_TRUE(keepsPlace({.page = form, .field = form->textField(QString::fromLatin1(c.typedInto)), .typed = u"ab"_s,
                                .reload = [&] { c.reload(form); }, .at = 1, .landed = landed}));
        // No case ends in a successful save, so the drawer is still open and has to be closed
        // before the next one.
        closeDesktopEditDrawer(form);
        settle();
    }
}
