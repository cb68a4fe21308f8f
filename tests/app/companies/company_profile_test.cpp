// The company pages: the value rules, the edit forms' bodies and save flow,
// the desktop page and the small-screen page with its tabs, against the
// loopback backend.

#include "tests/app/companies/companies_fixture.h"
#include "tests/support/stored_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"

#include "app/lists/table/dt_load_error.h"
#include "tests/support/app_look.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/companies/profile/company_edit_forms.h"
#include "app/companies/profile/company_profile_rules.h"
#include "app/companies/profile/company_profile_screen.h"
#include "app/companies/profile/company_profile_screen_desktop.h"
#include "app/companies/profile/company_profile_tabs.h"
#include "app/contact_actions/contact_actions.h"
#include "app/core/session_cache.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/ui_kit/country_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/overlay/overlay_host.h"
#include "tests/support/countries.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"
#include "tests/support/shown_text.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace company_profile;
using loopback::Answer;

namespace {

// Tests the company pages from their plain value rules up to whole screens. companyOf and
// companyJson make the shared sample, company 7: the rule tests use it directly, while
// CompanyProfileTest serves it from the loopback backend and lays forms and pages into one window.
// The reload tests note widgets and scroll positions, change what the backend answers, load again
// and compare. An answer has to be registered before the load meant to see it, and widgets given
// to deleteLater are flushed before such comparisons.
CompanyDetailsModel companyOf(const QJsonObject &json)
{
    return CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(json));
}

// Tests copy this record and override single keys with insert. Two stored shapes matter to the
// forms: the funding is a JSON number, and "corporate_phone" holds an e-mail address. Keys such as
// "company_city" are absent, which is not the same as stored empty.
QJsonObject companyJson(qint64 id = 7)
{
    return QJsonObject{{u"id"_s, id},
                       {u"company_name"_s, u"Blue Harbor Group"_s},
                       {u"company_phone"_s, u"+447700900123"_s},
                       {u"corporate_phone"_s, u"info@blueharbor.io"_s},
                       {u"emails"_s, QJsonArray()},
                       {u"website"_s, u"https://blueharbor.io"_s},
                       {u"industry"_s, u"Shipping"_s},
                       {u"company_country"_s, u"United Kingdom"_s},
                       {u"total_funding"_s, 5000000},
                       {u"created_on"_s, u"2024-03-05T10:00:00Z"_s}};
}

TEST(CompanyProfileRules, InitialsAndLinks)
{
    // One word gives its first two letters, several give the first letter of the first two words
    // ("Blue Harbor Group" is "BH", the third word ignored), and a blank name gives "?".
    const QList<std::pair<QString, QString>> initialsCases{
        {u"orbit"_s, u"OR"_s}, {u"Blue Harbor Group"_s, u"BH"_s}, {u"x"_s, u"X"_s}, {u"   "_s, u"?"_s}};
    for (const auto &[name, expected] : initialsCases)
        EXPECT_EQ(initials(name), expected) << name.toStdString();
    // Checks that a name keeps its colour from call to call, not which colour it is.
    EXPECT_EQ(avatarColor(u"Acme"_s), avatarColor(u"Acme"_s));

    // Only http(s) is ever opened; a scheme in capitals stays the scheme.
    const QList<std::pair<QString, QString>> links{
        {u"acme.io"_s, u"https://acme.io"_s},
        {u"HTTPS://Acme.io/about"_s, u"https://Acme.io/about"_s},
        {u"http://acme.io"_s, u"http://acme.io"_s},
        {u"acme.io:8080/x"_s, u"https://acme.io:8080/x"_s},
        {u"javascript:alert(1)"_s, QString()},
        {u"file:///etc/passwd"_s, QString()},
        {u"mailto:a@b.io"_s, QString()},
        {u"ftp://acme.io"_s, QString()},
        {u"  "_s, QString()}};
    for (const auto &[text, expected] : links)
        EXPECT_EQ(webAddress(text), expected) << text.toStdString();
}

TEST(CompanyProfileRules, EmailAndPhoneOfACompany)
{
    // An e-mail held in "corporate_phone" is the e-mail, never a phone.
    CompanyDetailsModel company = companyOf(companyJson());
    // With the main phone gone, the one value left in a phone field is the e-mail, and
    // quickActionPhone must give nothing rather than offer that for a call.
    company.companyPhone.clear();
    EXPECT_EQ(company.primaryEmail(), u"info@blueharbor.io"_s);
    EXPECT_EQ(quickActionPhone(company), QString());
    EXPECT_EQ(meetingEmail(company), u"info@blueharbor.io"_s);

    QJsonObject json = companyJson();
    json.insert(u"corporate_phone"_s, u"+1 202 555 0100"_s);
    // Spaces alone count as no phone, so the quick action falls through to the corporate number.
    json.insert(u"company_phone"_s, u"  "_s);
    json.insert(u"emails"_s, QJsonArray());
    // The first contact has no e-mail and is passed over; the second one's is used, trimmed,
    // because the company has no address of its own.
    json.insert(u"associated_contacts"_s,
                QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"A"_s}},
                           QJsonObject{{u"id"_s, 2}, {u"name"_s, u"B"_s}, {u"email"_s, u" b@x.io "_s}}});
    company = companyOf(json);
    EXPECT_EQ(quickActionPhone(company), u"+1 202 555 0100"_s);
    EXPECT_EQ(meetingEmail(company), u"b@x.io"_s);
    // Here "emails" is plain text instead of a list. It is still read and trimmed, and it goes
    // before the addresses of the contacts.
    json.insert(u"emails"_s, u"  sales@x.io "_s);
    EXPECT_EQ(meetingEmail(companyOf(json)), u"sales@x.io"_s);
}

TEST(CompanyEditBodies, DetailsPhonesKeyOrderAndClearedFields)
{
    // The second argument is the code to fall back on. The stored number brings "+44" itself, so
    // "+91" is not used and the rest, "7700900123", becomes the number to edit.
    const PhoneStart uk = startPhone(u"+447700900123"_s, u"+91"_s);
    EXPECT_EQ(uk.number, u"7700900123"_s);
    EXPECT_EQ(uk.dialCode, u"+44"_s);
    // Unchanged: sent as stored; a new number takes the code shown.
    EXPECT_EQ(phoneValue(uk, u"+44"_s, u"7700900123"_s), u"+447700900123"_s);
    EXPECT_EQ(phoneValue(uk, u"+44"_s, u"7700900999"_s), u"+447700900999"_s);
    // A change of code alone counts as an edit: the same digits under "+1" are put together anew
    // as "+17700900123".
    EXPECT_EQ(phoneValue(uk, u"+1"_s, u"7700900123"_s), u"+17700900123"_s);
    EXPECT_EQ(phoneValue(uk, u"+44"_s, u"  "_s), QString());
    // A stored number without a code comes back untouched; typed anew it takes the code shown.
    const PhoneStart bare = startPhone(u"020 7946 0958"_s, u"+91"_s);
    EXPECT_EQ(phoneValue(bare, u"+91"_s, u"020 7946 0958"_s), u"020 7946 0958"_s);
    EXPECT_EQ(phoneValue(bare, u"+91"_s, u"9876543210"_s), u"+919876543210"_s);
    // An e-mail in a phone field starts as an empty number, so the address does not turn up as
    // text to dial.
    const PhoneStart mail = startPhone(u"info@x.io"_s, u"+91"_s);
    EXPECT_EQ(mail.number, QString());
    EXPECT_EQ(phoneValue(mail, u"+91"_s, QString()), QString());

    // A code the field only offers as its default goes before no typed number.
    EXPECT_EQ(phoneValue(bare, u"+91"_s, u"9876543210"_s, false), u"9876543210"_s);
    // A number typed with its own "+" already has a code and is sent as typed.
    EXPECT_EQ(phoneValue(bare, u"+91"_s, u"+449876543210"_s, false), u"+449876543210"_s);

    const CompanyDetailsModel company = companyOf(companyJson());
    // The values stand in the order of the keys listed below them. The third, the industry, is
    // nullopt for nothing chosen; since its key counts as edited it still goes out, as an empty
    // string.
    const platform::OrderedJsonObject body = detailsBody(
        {u" Blue "_s, u"a@b.io"_s, std::nullopt, u""_s, u"+447700900123"_s, u""_s, u"United Kingdom"_s, u""_s, u""_s},
        company,
        {u"company_name"_s, u"email"_s, u"industry"_s, u"employees"_s, u"phone"_s, u"corporate_phone"_s,
         u"company_country"_s, u"company_state"_s, u"company_city"_s})
                                                     .body();
    // The order is read from OrderedJsonObject because QJsonObject keeps its keys sorted and would
    // hide a change of order.
    EXPECT_EQ(body.keys(), (QStringList{u"company_name"_s, u"email"_s, u"industry"_s, u"employees"_s, u"phone"_s,
                                        u"corporate_phone"_s, u"company_country"_s, u"company_state"_s,
                                        u"company_city"_s}));
    EXPECT_EQ(body.toJsonObject().value(u"company_name"_s), u"Blue"_s);
    EXPECT_EQ(body.toJsonObject().value(u"industry"_s), u""_s);

    // A cleared funding value is sent as "" so that the server forgets it;
    // a value left alone goes back as stored (the number as a number).
    FinancialValues values = FinancialValues::of(company);
    // The form edits text, so the stored number 5000000 is shown as the string "5000000". Its JSON
    // type must come from the stored record when the field is not touched.
    EXPECT_EQ(values.totalFunding, u"5000000"_s);
    values.totalFunding.clear();
    values.latestFunding = u" Series C "_s;
    // Names the keys the user changed. financialBody takes these two from the values and the rest
    // from the stored record.
    const edit_body::EditedKeys funding{u"total_funding"_s, u"latest_funding"_s};
    const QJsonObject financial = financialBody(company, values, funding).body().toJsonObject();
    // Compares JSON values, not their text, so a stored number sent back as a string would fail
    // here.
    for (auto it = financial.begin(); it != financial.end(); ++it) {
        if (!funding.has(it.key()))
            EXPECT_EQ(it.value(), company.stored.value(it.key())) << it.key().toStdString(); // untouched: as stored
    }
    EXPECT_EQ(financial.value(u"total_funding"_s), u""_s);
    EXPECT_EQ(financial.value(u"latest_funding"_s), u"Series C"_s);
    EXPECT_EQ(financial.value(u"employees"_s), company.stored.value(u"employees"_s));

    // The website is cleared and the LinkedIn address given. "company_name" goes along, ahead of
    // both, although it is not among the edited keys.
    const platform::OrderedJsonObject social =
        socialBody(company, QString(), u"HTTPS://linkedin.com/company/bh"_s, {u"website"_s, u"linkedin"_s}).body();
    EXPECT_EQ(social.keys(), (QStringList{u"company_name"_s, u"website"_s, u"linkedin"_s}));
    EXPECT_EQ(social.toJsonObject().value(u"website"_s), u""_s);
    EXPECT_EQ(social.toJsonObject().value(u"linkedin"_s), u"HTTPS://linkedin.com/company/bh"_s);
    EXPECT_EQ(stripScheme(u"https://blueharbor.io"_s), u"blueharbor.io"_s);
    EXPECT_EQ(withScheme(u"blueharbor.io"_s), u"https://blueharbor.io"_s);
    EXPECT_EQ(checkUrl(u"nodot"_s), u"Please enter a valid URL"_s);
    // Nine digits are refused and ten pass, which pins the lower edge of the length; the sheet's
    // cases below add eleven digits for the upper one.
    EXPECT_EQ(checkTenDigits(u"770090012"_s), u"Please enter a valid 10-digit phone number"_s);
    EXPECT_EQ(checkTenDigits(u"7700900123"_s), std::nullopt);
    // Each row is the text typed, whether the phone has a code, and the message expected. A blank
    // phone passes even without a code, while ten good digits without one are refused.
    const QList<std::tuple<QString, bool, std::optional<QString>>> sheetPhones{
        {u"  "_s, false, std::nullopt},
        {u"7700900123"_s, false, u"Please select country code"_s},
        {u"770090012"_s, true, u"Please enter a valid 10-digit phone number"_s},
        {u"77009001234"_s, true, u"Please enter a valid 10-digit phone number"_s},
        {u"7700900123"_s, true, std::nullopt}};
    for (const auto &[typed, hasCode, expected] : sheetPhones)
        EXPECT_EQ(checkSheetPhone(typed, hasCode), expected) << typed.toStdString();
}

// Holds a plain window whose layout takes the forms and pages under test, with company 7 and a log
// of one entry ready on the backend. Widgets added to the layout become children of the window, so
// those a test does not delete go with it in TearDown, before the base fixture ends.
class CompanyProfileTest : public CompaniesTest
{
protected:
    void SetUp() override
    {
        CompaniesTest::SetUp();
        backend.answer("GET", u"/companies/7/"_s, Answer::json(companyJson()));
        backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logs}}));
        window = std::make_unique<QWidget>();
        window->resize(1280, 860);
        layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        platform::OverlayHost::install(window.get());
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        CompaniesTest::TearDown();
    }

    void shoot(const QString &name) const
    {
        // A layout places new widgets only when it is activated or events run, so it is forced
        // before a picture. Without a shots folder this is skipped.
        if (!shotsFolder(u"companies"_s).isEmpty())
            layout->activate();
        saveShot(*window, u"companies"_s, name);
    }

    // Gives the messages of all toasts in the window, so a test can look for one without knowing
    // how many came before it.
    QStringList toastTexts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    // Loads the company and its log to the end before returning, so a form can be built from
    // companyDetails() at once and a page for company 7 finds its record held. A second call is
    // allowed; the allocation test makes one.
    CompaniesController &loaded()
    {
        CompaniesController &ctrl = startCompanies();
        runTask(ctrl.fetchCompanyById(7));
        runTask(ctrl.fetchCompanyLogs(7));
        return ctrl;
    }

    // The message holds HTML and the author is "Ada Admin": the activity log test relies on both,
    // for the formatted text and for recognising the user's own entry.
    QJsonArray logs{QJsonObject{{u"action"_s, u"custom_log"_s},
                                {u"timestamp"_s, u"2024-03-05T10:00:00Z"_s},
                                {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"<b>call back</b>"_s}}},
                                {u"performed_by"_s, QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Ada Admin"_s}}}}};
    std::unique_ptr<QWidget> window;
    // Owned by the window; it must not be used after TearDown has reset that.
    QVBoxLayout *layout = nullptr;
};

TEST_F(CompanyProfileTest, DrawerSavesTheShownValuesAndRefreshesEvenWhenClosed)
{
    const CompanyDetailsModel company = loaded().companyDetails().value();
    backend.answer("PUT", u"/companies/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    int saved = 0;
    auto *form = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::drawer, company, [&] { ++saved; });
    layout->addWidget(form);
    // The corporate "phone" is an e-mail address: it starts as the e-mail, not as a phone.
    EXPECT_EQ(form->textField(u"email"_s)->text(), u"info@blueharbor.io"_s);
    EXPECT_EQ(form->phoneField(u"corporate_phone"_s)->number(), QString());
    EXPECT_EQ(form->phoneField(u"phone"_s)->dialCodeText(), u"+44"_s);
    EXPECT_TRUE(form->phoneField(u"phone"_s)->dialCodeButton()->flag().isEmpty()) << "the drawer shows the code alone";
    retype(form->textField(u"company_city"_s), u"Leeds"_s);
    shoot(u"company_details_drawer_form.png"_s);
    form->save();
    delete form; // dismissed while the save runs
    // The form is gone by now, so the callback can come only from a save that outlives it. The
    // wait also keeps the local counter alive until the callback has written to it.
    ASSERT_TRUE(waitUntil([&] { return saved == 1; }));
    const QJsonObject body = backend.requestsTo("PUT", u"/companies/7/"_s).first().jsonObject();
    EXPECT_EQ(body.value(u"phone"_s), u"+447700900123"_s);
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"info@blueharbor.io"_s) << "untouched: as stored";
    // The record lists no address: nothing is made up for the untouched e-mail.
    EXPECT_FALSE(body.contains(u"email"_s));
    EXPECT_EQ(body.value(u"company_city"_s), u"Leeds"_s);
}

// Each form that edits a company saves one touched field and sends every
// other key it sends as the company stores it (the phone read from
// "company_phone", the LinkedIn address from "company_linkedin_url").
TEST_F(CompanyProfileTest, EachEditFormSendsWhatItDidNotTouchAsStored)
{
    using namespace stored_fixture;
    // Gathers the stored shapes a form could spoil on the way back: padded text, null, a number
    // held as text and a value stored under another key than the one it is sent with.
    QJsonObject own = companyJson();
    own.insert(u"email"_s, u"info@blueharbor.io"_s);
    own.insert(u"company_state"_s, padded());
    own.insert(u"company_city"_s, QJsonValue::Null);
    own.insert(u"employees"_s, u"40"_s);
    own.insert(u"annual_revenue"_s, QJsonValue::Null);
    own.insert(u"company_linkedin_url"_s, u"linkedin.com/company/bh"_s);
    const QJsonObject company = record(own);
    // Maps a key of the sent body to the key it is stored under, so that the body's "phone" is
    // compared with the record's "company_phone" and not looked up under its own name.
    const StoredAt storedAt{{u"phone"_s, {u"company_phone"_s}}, {u"linkedin"_s, {u"company_linkedin_url"_s}}};
    backend.answer("PUT", u"/companies/7/"_s, Answer::json(company));
    struct Row {
        const char *form;
        CompanyEditSection section;
        QString key;
        QString typed;
        QJsonObject touched;
    };
    const QList<Row> rows{
        {"details drawer, the city", CompanyEditSection::details, u"company_city"_s, u"Leeds"_s,
         {{u"company_city"_s, u"Leeds"_s}}},
        {"financial drawer, the head count", CompanyEditSection::financial, u"employees"_s, u"50"_s,
         {{u"employees"_s, u"50"_s}}},
        {"social drawer, the website", CompanyEditSection::social, u"website"_s, u"bh.example"_s,
         {{u"website"_s, u"https://bh.example"_s}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.form);
        // Requests add up over the rows, so the wait asks for more than were there before;
        // otherwise the second row would be satisfied by the first one's save.
        const qsizetype before = backend.countOf("PUT", u"/companies/7/"_s);
        auto *form = new CompanyEditForm(row.section, CompanyEditLook::drawer,
                                         CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(company)), [] {});
        layout->addWidget(form);
        retype(form->textField(row.key), row.typed);
        form->save();
        ASSERT_TRUE(waitUntil([&] { return backend.countOf("PUT", u"/companies/7/"_s) > before; }));
        EXPECT_TRUE(sentPartKeepsStored(backend.requestsTo("PUT", u"/companies/7/"_s).last(), company, row.touched,
                                        storedAt));
        delete form;
    }
}

// The small details sheet: an empty country opens at the detected one and
// both dial-code buttons show it, yet a phone has no code of its own until
// stored or picked: a number typed without one is refused, and a code picked
// on a button is the one sent and moves the country. A save sends what was
// left alone as stored. The social sheet sends an untouched bare address as
// stored.
TEST_F(CompanyProfileTest, SheetsSendUntouchedValuesAsStoredAndAPhoneNeedsItsOwnCode)
{
    AppLookScope look(*window, QSize(400, 760));
    CountryController &countries = putQuietCountries();
    countries.countryName.set(u"India"_s);
    // The controller holds the code without a plus; the buttons show it as "+91".
    countries.dialCode.set(u"91"_s);
    QJsonObject json = companyJson();
    json.insert(u"company_name"_s, u" Blue Harbor "_s);
    json.insert(u"company_country"_s, u""_s);
    json.insert(u"company_phone"_s, u""_s);
    json.insert(u"website"_s, u"blueharbor.io"_s);
    const CompanyDetailsModel company = CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(json));
    backend.answer("PUT", u"/companies/7/"_s, Answer::json(QJsonObject{{u"id"_s, 7}}));
    auto *form = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::sheet, company, [] {});
    layout->addWidget(form);
    EXPECT_EQ(form->selectedCountry(), u"India"_s);
    PhoneNumberField *phone = form->phoneField(u"phone"_s);
    PhoneNumberField *corporate = form->phoneField(u"corporate_phone"_s);
    for (PhoneNumberField *field : {phone, corporate}) {
        EXPECT_EQ(field->dialCodeText(), u"+91"_s);
        EXPECT_EQ(field->dialCodeButton()->flag(), CountryCatalogue::byCode(u"IN")->flag);
    }
    // Fifteen digits are typed key by key; the last, the 8, does not get in.
    QTest::keyClicks(phone->numberInput(), u"770090012345678"_s);
    EXPECT_EQ(phone->number(), u"77009001234567"_s) << "at most 14 digits";
    retype(phone, u"7700900123"_s);
    form->save();
    EXPECT_EQ(phone->shownError(), u"Please select country code"_s);
    // The two phones show the same detected code, yet the blank one raises no error: the code is
    // demanded for a number, not for the field.
    EXPECT_EQ(corporate->shownError(), QString()) << "a blank phone passes";
    EXPECT_TRUE(toastTexts().contains(u"Please fill all required fields"_s));
    // The message sits under the phone, not over its field.
    EXPECT_TRUE(waitUntil([&] { return phone->height() >= phone->sizeHint().height(); }));
    shoot(u"company_details_sheet_no_code.png"_s);
    // The refusal comes from the form itself, before any request goes out.
    EXPECT_TRUE(backend.requestsTo("PUT", u"/companies/7/"_s).isEmpty());

    platform::OverlayHost::install(window.get());
    phone->pickCountry();
    CountryPickerDrawer *drawer = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (drawer = window->findChild<CountryPickerDrawer *>()) != nullptr; }));
    // Raises the drawer's own signal instead of clicking a row. The pick is made through one
    // phone, but the country belongs to the form, so the other phone's button follows.
    emit drawer->picked(*CountryCatalogue::byCode(u"GB"));
    EXPECT_EQ(form->selectedCountry(), u"United Kingdom"_s);
    EXPECT_EQ(corporate->dialCodeText(), u"+44"_s) << "both buttons show the form's country";
    form->save();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/companies/7/"_s).size() == 1; }));
    QJsonObject body = backend.requestsTo("PUT", u"/companies/7/"_s).last().jsonObject();
    // The digits typed before the pick are kept: "7700900123" is now joined to the picked "+44".
    EXPECT_EQ(body.value(u"phone"_s), u"+447700900123"_s);
    EXPECT_EQ(body.value(u"company_country"_s), u"United Kingdom"_s);
    EXPECT_EQ(body.value(u"corporate_phone"_s), u"info@blueharbor.io"_s) << "untouched: as stored";
    // The padding around the stored name survives, because an untouched value is taken from the
    // record and not from the trimmed text of the field.
    EXPECT_EQ(body.value(u"company_name"_s), u" Blue Harbor "_s);
    // Lets the save finish before its form is deleted and the next one is put in the same layout.
    EXPECT_TRUE(waitUntil([&] { return !form->isSaving(); }));
    delete form;

    // A stored number without a code shows as stored and is refused until a code is picked.
    json.insert(u"company_phone"_s, u"020 7946 0958"_s);
    form = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::sheet,
                               CompanyDetailsModel::fromJson(StoredRecord::fromAnswer(json)), [] {});
    layout->addWidget(form);
    EXPECT_EQ(form->phoneField(u"phone"_s)->number(), u"020 7946 0958"_s);
    form->save();
    EXPECT_EQ(form->phoneField(u"phone"_s)->shownError(), u"Please select country code"_s);
    // Still the one request of the first save, so the refused form sent nothing.
    EXPECT_EQ(backend.requestsTo("PUT", u"/companies/7/"_s).size(), 1);
    delete form;

    auto *social = new CompanyEditForm(CompanyEditSection::social, CompanyEditLook::sheet, company, [] {});
    layout->addWidget(social);
    retype(social->textField(u"linkedin"_s), u"linkedin.com/company/bh"_s);
    social->save();
    ASSERT_TRUE(waitUntil([&] { return backend.requestsTo("PUT", u"/companies/7/"_s).size() == 2; }));
    body = backend.requestsTo("PUT", u"/companies/7/"_s).last().jsonObject();
    EXPECT_EQ(body.value(u"website"_s), u"blueharbor.io"_s);
    EXPECT_EQ(body.value(u"linkedin"_s), u"https://linkedin.com/company/bh"_s);
    EXPECT_TRUE(waitUntil([&] { return !social->isSaving(); }));
}

TEST_F(CompanyProfileTest, RefusedSavesAndFailedChecksKeepTheForm)
{
    const CompanyDetailsModel company = loaded().companyDetails().value();
    // The server would refuse any save, but the first two attempts below are stopped by the form's
    // own checks; the third gets through and brings this detail back.
    backend.answer("PUT", u"/companies/7/"_s, Answer::json(QJsonObject{{u"detail"_s, u"Name taken"_s}}, 400));
    int saved = 0;
    auto *form = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::sheet, company, [&] { ++saved; });
    layout->addWidget(form);
    retype(form->textField(u"email"_s), u"not-an-email"_s);
    form->save();
    EXPECT_EQ(form->textField(u"email"_s)->shownError(), u"Please enter a valid email"_s);
    EXPECT_TRUE(toastTexts().contains(u"Please fill all required fields"_s));
    EXPECT_TRUE(backend.requestsTo("PUT", u"/companies/7/"_s).isEmpty());

    retype(form->textField(u"email"_s), u"a@b.io"_s);
    retype(form->phoneField(u"phone"_s), u"77009"_s);
    form->save();
    EXPECT_EQ(form->phoneField(u"phone"_s)->shownError(), u"Please enter a valid 10-digit phone number"_s);

    // Ten digits under the stored "+44" pass the checks, so this save reaches the server.
    retype(form->phoneField(u"phone"_s), u"7700900123"_s);
    form->save();
    ASSERT_TRUE(waitUntil([&] { return toastTexts().contains(u"Name taken"_s); }));
    // The form must leave its saving state after a refusal so that the user can try again, and the
    // saved callback must not have run.
    EXPECT_FALSE(form->isSaving());
    EXPECT_EQ(saved, 0);
}

TEST_F(CompanyProfileTest, DesktopPageShowsTheCompanyAndItsActions)
{
    AppLookScope look(*window, QSize(1280, 720)); // the shots as the program draws them
    QJsonObject json = companyJson();
    // Without the main phone just the e-mail in "corporate_phone" is left, which is what makes the
    // call tile unavailable.
    json.insert(u"company_phone"_s, u""_s);
    QJsonArray contacts;
    // Six contacts are one more than the card lists: five names are shown with "Show more" below
    // them, while the heading counts all six.
    for (int i = 1; i <= 6; ++i)
        contacts.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"Person %1"_s.arg(i)}});
    json.insert(u"associated_contacts"_s, contacts);
    backend.answer("GET", u"/companies/7/"_s, Answer::json(json));
    auto *page = new CompanyProfileScreenDesktop(7, false);
    layout->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == CompanyProfileScreenDesktop::State::columns; }));
    auto *call = page->findChild<lead_profile::ActionTile *>(u"actionTile_Call"_s);
    ASSERT_NE(call, nullptr);
    EXPECT_FALSE(call->isAvailable()); // the corporate "phone" is an e-mail address
    EXPECT_EQ(call->toolTip(), u"Call unavailable"_s);
    EXPECT_TRUE(page->findChild<lead_profile::ActionTile *>(u"actionTile_Website"_s)->isAvailable());
    auto *heading = page->findChild<ElidedLabel *>(u"associatedContactsCount"_s);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), u"Associated Contacts (6)"_s);
    // Runs the pending layout first, because whether the heading is cut depends on its final
    // width.
    QCoreApplication::processEvents();
    EXPECT_FALSE(heading->isCut()) << heading->shownText().toStdString(); // the count is never cut off
    EXPECT_NE(page->findChild<QLabel *>(u"showMore"_s), nullptr);
    EXPECT_EQ(page->findChildren<QLabel *>(u"cardContactName"_s).size(), 5);
    EXPECT_NE(page->findChild<QWidget *>(u"sectionCompanyDetails"_s), nullptr);
    // The tab pills, the website's copy button, "Add" and "Show more" carry their pictures.
    for (const QString &icon : {u"dashboard"_s, u"contacts"_s, u"note"_s, u"calender"_s, u"copy"_s, u"plus"_s,
                                u"arrow_right_small"_s}) {
        SCOPED_TRACE(icon.toStdString());
        EXPECT_NE(test_support::findIcon(page, icon), nullptr);
    }
    shoot(u"company_profile_desktop.png"_s);
    // "Add" links contacts through the contact picker.
    backend.answer("GET", u"/contacts/"_s, Answer::json(QJsonObject{{u"results"_s, QJsonArray()}}));
    // Calls the button's click slot by name; this opens the picker without needing the mouse over
    // the button.
    QMetaObject::invokeMethod(page->findChild<QPushButton *>(u"addContacts"_s), "click");
    ASSERT_TRUE(waitUntil([&] { return window->findChild<UnifiedPickerBottomSheet *>() != nullptr; }));
    EXPECT_TRUE(waitUntil([&] { return !backend.requestsTo("GET", u"/contacts/"_s).isEmpty(); }));
    EXPECT_EQ(backend.requestsTo("GET", u"/contacts/"_s).first().queryValue(u"ordering"_s), u"-createdAt"_s);
    // The picker lies over the page, so it is closed before the next tab is chosen and drawn.
    closeOwnLayer(window->findChild<UnifiedPickerBottomSheet *>());
    page->selectTab(CompanyProfileScreenDesktop::Tab::associatedContacts);
    shoot(u"company_profile_desktop_contacts.png"_s);
    // Hidden rather than deleted, which leaves the layout's room to the page added next.
    page->hide();

    // Another company: nothing of this one shows until it has arrived.
    backend.answer("GET", u"/companies/8/"_s, Answer::json(QJsonObject{{u"detail"_s, u"no"_s}}, 404));
    auto *other = new CompanyProfileScreenDesktop(8, false);
    // A 404 has a state of its own, notFound, apart from the failed state that the 500 below leads
    // to.
    layout->addWidget(other);
    ASSERT_TRUE(waitUntil([&] { return other->state() == CompanyProfileScreenDesktop::State::notFound; }));
    other->hide();

    // A load that failed is told with its reason and Retry, never "not found".
    backend.answer("GET", u"/companies/9/"_s, Answer::detail(500, u"down"_s));
    auto *failing = new CompanyProfileScreenDesktop(9, false);
    layout->addWidget(failing);
    ASSERT_TRUE(waitUntil([&] { return failing->state() == CompanyProfileScreenDesktop::State::failed; }));
    auto *failed = failing->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->reason(), u"down"_s);
    // The good answer replaces the failing one before Retry is clicked, so the same page goes from
    // failed to its columns.
    backend.answer("GET", u"/companies/9/"_s, Answer::json(QJsonObject{{u"id"_s, 9}, {u"company_name"_s, u"Ninth"_s}}));
    failed->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return failing->state() == CompanyProfileScreenDesktop::State::columns; }));
}

// A save's reload remakes only the sections whose values changed: the
// columns keep their scroll positions and the meeting tab keeps its editor,
// its text and the focus.
TEST_F(CompanyProfileTest, AReloadAfterASaveKeepsTheColumnsAndTheMeetingEditor)
{
    // The page registry is shared by the whole program, so it is emptied before the test registers
    // its page and again at the end.
    ShellPages::clear();
    // The meeting tab gets its page from the registry. A bare line edit takes that place here,
    // with a name by which it can be found, typed into and compared after the reload.
    ShellPages::registerPage(u"DesktopMeetingScheduler"_s, [](const QVariantMap &) {
        auto *editor = new QLineEdit;
        editor->setObjectName(u"schedulerInput"_s);
        return editor;
    });
    window->resize(1280, 600);
    auto *page = new CompanyProfileScreenDesktop(7, false);
    layout->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == CompanyProfileScreenDesktop::State::columns; }));
    page->selectTab(CompanyProfileScreenDesktop::Tab::meeting);
    auto *scheduler = page->findChild<QLineEdit *>(u"schedulerInput"_s);
    ASSERT_NE(scheduler, nullptr);
    // Keyboard focus belongs to the active window; without this, focusWidget() could be null and
    // the focus check below would fail for the wrong reason.
    QApplication::setActiveWindow(window.get());
    scheduler->setFocus();
    QTest::keyClicks(scheduler, u"Kick-off"_s);
    auto *left = page->findChild<QScrollArea *>(u"companyLeftColumn"_s);
    ASSERT_NE(left, nullptr);
    QApplication::processEvents();
    left->verticalScrollBar()->setValue(left->verticalScrollBar()->maximum());
    const int scrolled = left->verticalScrollBar()->value();
    // A column with nothing to scroll would stay at 0 and pass the later check without proving
    // anything.
    ASSERT_GT(scrolled, 0);
    QWidget *social = page->findChild<QWidget *>(u"sectionSocial"_s);
    QWidget *details = page->findChild<QWidget *>(u"sectionCompanyDetails"_s);

    QJsonObject json = companyJson();
    json.insert(u"company_city"_s, u"Leeds"_s);
    backend.answer("GET", u"/companies/7/"_s, Answer::json(json));
    page->_refreshCompany(7);
    // The new city shows that the answer has landed, and the loading flag that the controller is
    // done with it; the widgets are compared after both.
    ASSERT_TRUE(waitUntil([&] {
        const auto &held = CompaniesController::findOrPut().companyDetails();
        return held && held->companyCity == u"Leeds"_s && !CompaniesController::findOrPut().isLoadingDetails();
    }));
    // Destroys the widgets given to deleteLater now, so that findChild below cannot come upon a
    // section already replaced.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page->findChild<QLineEdit *>(u"schedulerInput"_s), scheduler);
    EXPECT_EQ(scheduler->text(), u"Kick-off"_s);
    EXPECT_EQ(QApplication::focusWidget(), scheduler);
    EXPECT_EQ(left->verticalScrollBar()->value(), scrolled);
    // The sections are compared by address: the same pointer means the widget was kept, another
    // one that it was built again. The old details pointer may be dangling by now and must not be
    // dereferenced.
    EXPECT_EQ(page->findChild<QWidget *>(u"sectionSocial"_s), social) << "unchanged: kept";
    EXPECT_NE(page->findChild<QWidget *>(u"sectionCompanyDetails"_s), details) << "the city changed: remade";
    ShellPages::clear();
}

TEST_F(CompanyProfileTest, MasterPageReadsTheMasterResourceReadOnly)
{
    backend.answer("GET", u"/mastercompanies/9/"_s, Answer::json(companyJson(9)));
    startCompanies();
    auto *page = new CompanyProfileScreen(QVariantMap{{u"id"_s, qint64(9)}, {u"isMaster"_s, true}});
    layout->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == CompanyProfileScreen::State::profile; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/9/"_s).size(), 1);
    // Read-only means that the controls are not there at all, rather than disabled: no edit
    // buttons, and a null pointer for the contacts tab's add button.
    EXPECT_TRUE(page->overviewTab()->editButtons().isEmpty());
    EXPECT_EQ(page->contactsTab()->addButton(), nullptr);

    auto *desktop = new CompanyProfileScreenDesktop(9, true);
    layout->addWidget(desktop);
    ASSERT_TRUE(waitUntil([&] { return desktop->state() == CompanyProfileScreenDesktop::State::columns; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/9/"_s).size(), 1); // the held record serves
    auto *details = desktop->findChild<lead_profile::OverviewSection *>(u"sectionCompanyDetails"_s);
    // The section has to exist first; its missing edit link would otherwise say nothing.
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->editLink(), nullptr);
}

TEST_F(CompanyProfileTest, AMasterCompanyOfTheSameIdIsReadFromItsOwnResource)
{
    QJsonObject master = companyJson(7);
    master.insert(u"company_name"_s, u"Master Seven"_s);
    backend.answer("GET", u"/mastercompanies/7/"_s, Answer::json(master));
    // Leaves the ordinary company 7 held by the controller. The master page asks for the same id,
    // so a check of the id alone would take the held record and show the wrong company.
    loaded();
    auto *page = new CompanyProfileScreenDesktop(7, true);
    layout->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == CompanyProfileScreenDesktop::State::columns; }));
    EXPECT_EQ(backend.requestsTo("GET", u"/mastercompanies/7/"_s).size(), 1);
    // The controller has room for one record, so the master company has now taken the place of the
    // ordinary one.
    EXPECT_EQ(CompaniesController::findOrPut().companyDetails()->companyName, u"Master Seven"_s);
}

// A log reload with a new entry adds its row to the recent-activities box:
// the rows shown stay, and so does the box's list where the reader left it.
TEST_F(CompanyProfileTest, TheSmallOverviewsActivityBoxKeepsItsRowsAndScrollAcrossALogReload)
{
    QJsonArray log;
    // The day is padded to two digits, day 3 giving "2024-03-03", so that the timestamps stay
    // valid ISO dates.
    for (int day = 1; day <= 8; ++day)
        log.append(QJsonObject{{u"action"_s, u"custom_log"_s},
                               {u"timestamp"_s, u"2024-03-%1T10:00:00Z"_s.arg(day, 2, 10, QChar(u'0'))},
                               {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"Call %1"_s.arg(day)}}},
                               {u"performed_by"_s, QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Bob"_s}}}});
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, log}}));
    CompaniesController &ctrl = loaded();
    window->resize(400, 820);
    auto *page = new CompanyProfileScreen(QVariantMap{{u"id"_s, 7}});
    layout->addWidget(page);
    // No wait is needed: loaded() has already fetched the record, and the page takes its state
    // from it while being built.
    ASSERT_EQ(page->state(), CompanyProfileScreen::State::profile);
    QScrollArea *list = page->overviewTab()->activityList();
    ASSERT_NE(list, nullptr);
    QScrollBar *bar = list->verticalScrollBar();
    // The range is known once the box has been laid out. With nothing to scroll, a kept position
    // would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return bar->maximum() > 0; })) << "the box has nothing to scroll";
    // Halfway, so that a jump to either end would be noticed.
    const int place = bar->maximum() / 2;
    bar->setValue(place);
    const QList<CompanyLogEntryView *> before = page->overviewTab()->entryViews();
    ASSERT_EQ(before.size(), 8);

    // The new entry goes to the front of the list, above the rows already shown, where it could
    // push the reader's place down.
    log.prepend(QJsonObject{{u"action"_s, u"custom_log"_s},
                            {u"timestamp"_s, u"2024-03-09T10:00:00Z"_s},
                            {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"Call 9"_s}}},
                            {u"performed_by"_s, QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Bob"_s}}}});
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, log}}));
    // The second argument asks for the log to be read again although company 7's log is already
    // held.
    runTask(ctrl.fetchCompanyLogs(7, true));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->overviewTab()->activityList(), list);
    const QList<CompanyLogEntryView *> after = page->overviewTab()->entryViews();
    EXPECT_EQ(after.size(), 9);
    // The old pointers must be among the new ones, so the rows were kept and not built again with
    // the same text.
    for (CompanyLogEntryView *row : before)
        EXPECT_TRUE(after.contains(row));
    EXPECT_EQ(bar->value(), place);
}

TEST_F(CompanyProfileTest, SmallScreenStatesAndNoRequestForTheHeldCompany)
{
    // Without an id in its arguments the page goes straight to invalidId, with no load to wait
    // for.
    auto *invalid = new CompanyProfileScreen(QVariantMap{});
    layout->addWidget(invalid);
    EXPECT_EQ(invalid->state(), CompanyProfileScreen::State::invalidId);

    CompaniesController &ctrl = loaded();
    // Counted after loaded(), so the checks below see only what the page itself asks for.
    const qsizetype before = backend.requestsTo("GET", u"/companies/7/"_s).size();
    const qsizetype logsBefore = backend.requestsTo("GET", u"/companies/get_company_logs/"_s).size();
    auto *page = new CompanyProfileScreen(QVariantMap{{u"id"_s, 7}});
    layout->addWidget(page);
    EXPECT_EQ(page->state(), CompanyProfileScreen::State::profile);
    EXPECT_EQ(backend.requestsTo("GET", u"/companies/7/"_s).size(), before);
    EXPECT_EQ(backend.requestsTo("GET", u"/companies/get_company_logs/"_s).size(), logsBefore);
    // The Email button and the overview use the company's e-mail.
    EXPECT_TRUE(page->emailButton()->mailLink(QDate(2025, 3, 5)).startsWith(u"mailto:info@blueharbor.io"_s));
    EXPECT_EQ(page->overviewTab()->editButtons().size(), 3);
    EXPECT_EQ(page->overviewTab()->entryViews().size(), 1);
    EXPECT_NE(test_support::findIcon(page->contactsTab(), u"plus"_s), nullptr); // allocates contacts
    invalid->hide();
    window->resize(400, 820);
    shoot(u"company_profile_small.png"_s);
    // The tabs are the overview at 0, the contacts at 1 and the log at 2.
    page->tabBar()->setCurrentIndex(2);
    shoot(u"company_profile_small_logs.png"_s);
    // Without log entries the overview and the log tab show the activity picture.
    ctrl.companyLogs.set(std::nullopt);
    EXPECT_NE(test_support::findIcon(page->overviewTab(), u"activity"_s), nullptr);
    EXPECT_NE(test_support::findIcon(page->logsTab(), u"activity"_s), nullptr);
    page->tabBar()->setCurrentIndex(0);
    shoot(u"company_profile_small_no_logs.png"_s);
    // A failed log load tells why in the overview's box, not the empty picture.
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::detail(500, u"logs down"_s));
    runTask(ctrl.fetchCompanyLogs(7, true));
    auto *why = page->overviewTab()->findChild<QLabel *>(u"activitiesFailure"_s);
    ASSERT_NE(why, nullptr);
    EXPECT_EQ(why->text(), u"logs down"_s);
    // isVisibleTo asks whether the label would show if the overview did, so the answer does not
    // depend on the page or window being visible.
    EXPECT_TRUE(why->isVisibleTo(page->overviewTab()));
    for (QWidget *empty : page->overviewTab()->findChildren<QWidget *>(u"activitiesEmpty"_s))
        EXPECT_FALSE(empty->isVisibleTo(page->overviewTab()));
    page->hide();
    // Pairs on both sides of each limit: below 700 the header is 380 high, from 700 to 819 it is
    // 360, and from 820 on 340.
    EXPECT_EQ(CompanyProfileScreen::expandedHeaderHeight(699), 380);
    EXPECT_EQ(CompanyProfileScreen::expandedHeaderHeight(700), 360);
    EXPECT_EQ(CompanyProfileScreen::expandedHeaderHeight(819), 360);
    EXPECT_EQ(CompanyProfileScreen::expandedHeaderHeight(820), 340);

    // A load that failed is told with Retry, never as "No company data provided";
    // a company the server does not have is "no data".
    backend.answer("GET", u"/companies/8/"_s, Answer::detail(500, u"down"_s));
    auto *failed = new CompanyProfileScreen(QVariantMap{{u"id"_s, 8}});
    layout->addWidget(failed);
    ASSERT_TRUE(waitUntil([&] { return failed->state() == CompanyProfileScreen::State::failed; }));
    auto *failure = failed->findChild<DtLoadErrorPanel *>();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->reason(), u"down"_s);
    // The same page now gets a 404 on Retry, and must move from failed to noData instead of
    // offering Retry again.
    backend.answer("GET", u"/companies/8/"_s, Answer::detail(404, u"Not found."_s));
    failure->retryButton()->click();
    ASSERT_TRUE(waitUntil([&] { return failed->state() == CompanyProfileScreen::State::noData; }));
}

// The small page after a reload (a save, an allocation): the overview keeps
// its scroll and its pinned header, a section that did not change keeps its
// card, the contacts tab keeps the cards of the contacts that stayed and the
// log box stays when no entry is new.
TEST_F(CompanyProfileTest, TheSmallPageKeepsItsSectionsAndCardsThroughAReload)
{
    QJsonObject json = companyJson();
    json.insert(u"associated_contacts"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Ana"_s}},
                                                    QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Ben"_s}}});
    backend.answer("GET", u"/companies/7/"_s, Answer::json(json));
    CompaniesController &ctrl = loaded();
    window->resize(400, 760);
    auto *page = new CompanyProfileScreen(QVariantMap{{u"id"_s, 7}});
    layout->addWidget(page);
    ASSERT_EQ(page->state(), CompanyProfileScreen::State::profile);
    auto *sections = qobject_cast<PinnedSectionsView *>(page->overviewTab()->scrollArea());
    ASSERT_TRUE(sections);
    ASSERT_EQ(sections->sectionCount(), 5);
    // The view has to be able to scroll past the top of section 1, or the value set next would be
    // held back at the maximum.
    ASSERT_TRUE(waitUntil([&] { return sections->verticalScrollBar()->maximum() > sections->sectionTop(1); }));
    // Twenty pixels beyond the top of section 1: its own header has left its place, so it is the
    // one held at the top of the view.
    sections->verticalScrollBar()->setValue(sections->sectionTop(1) + 20);
    EXPECT_EQ(sections->pinnedSection(), 1) << "Company Details stays on top while its card scrolls";
    EXPECT_EQ(sections->header(1)->height(), 56);
    const int scrolled = sections->verticalScrollBar()->value();
    // A KeptSection stays in place while its content can be swapped, so it is the content's
    // address that tells a kept card from a remade one.
    const auto cardOf = [&](int section) { return sections->body(section)->findChild<KeptSection *>()->content(); };
    QWidget *highlights = cardOf(0);
    QWidget *details = cardOf(1);
    const QList<CompanyLogEntryView *> entries = page->overviewTab()->entryViews();
    // Copied before the reload, so the names at that time can still be checked after the tab has
    // changed.
    const QStringList names = page->contactsTab()->cardNames();
    QList<QLabel *> cardLabels = page->contactsTab()->findChildren<QLabel *>(u"contactCardName"_s);
    const CustomSliverAppBar *header = page->header();

    // The new record touches two things: the city, shown in section 1, and the contacts, where 2
    // gives way to 3 while 1 stays.
    json.insert(u"company_city"_s, u"Leeds"_s);
    json.insert(u"associated_contacts"_s, QJsonArray{QJsonObject{{u"id"_s, 1}, {u"name"_s, u"Ana"_s}},
                                                    QJsonObject{{u"id"_s, 3}, {u"name"_s, u"Cleo"_s}}});
    backend.answer("GET", u"/companies/7/"_s, Answer::json(json));
    runTask(ctrl.fetchCompanyById(7, true));
    runTask(ctrl.fetchCompanyLogs(7));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sections->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(page->header(), header) << "the name, e-mail and website did not change";
    EXPECT_EQ(cardOf(0), highlights) << "unchanged: kept";
    EXPECT_NE(cardOf(1), details) << "the city changed: remade";
    EXPECT_EQ(page->overviewTab()->entryViews(), entries) << "the same log keeps its box";
    EXPECT_EQ(names, (QStringList{u"Ana"_s, u"Ben"_s}));
    EXPECT_EQ(page->contactsTab()->cardNames(), (QStringList{u"Ana"_s, u"Cleo"_s}));
    // The first label belongs to contact 1, who is in both answers, so that very label must still
    // be there.
    EXPECT_TRUE(page->contactsTab()->findChildren<QLabel *>(u"contactCardName"_s).contains(cardLabels.first()));
    settleAnimations();
    shoot(u"company_profile_small_pinned.png"_s);
}

TEST_F(CompanyProfileTest, ActivityLogsShowPlainTextAndPostACustomLog)
{
    // Differs from the entry's "Ada Admin" in case and by a trailing space, and must still be
    // recognised as the same person, shown as "You".
    SessionCache::userName = u"ada admin "_s;
    loaded();
    CompanyActivityLogsTab tab(7, false);
    // A fixed day keeps the labels steady: seen from 6 March, the entry of 5 March is "YESTERDAY".
    tab.setToday(QDate(2024, 3, 6));
    EXPECT_EQ(tab.dayLabels(), QStringList{u"YESTERDAY"_s});
    ASSERT_EQ(tab.entryViews().size(), 1);
    const CompanyLogEntryView *entry = tab.entryViews().first();
    EXPECT_TRUE(entry->isOwn());
    EXPECT_EQ(entry->authorText(), u"You"_s);
    EXPECT_EQ(entry->tagText(), u"Custom Log"_s);
    {
        // The company's log puts the tag under the sentence.
        auto *tag = entry->findChild<QWidget *>(u"tag"_s);
        auto *sentence = entry->findChild<QWidget *>(u"description"_s);
        ASSERT_TRUE(tag && sentence && tag->parentWidget()->layout());
        QLayout *inside = tag->parentWidget()->layout();
        // A greater index means a place further down in the vertical layout.
        EXPECT_GT(inside->indexOf(tag), inside->indexOf(sentence));
    }
    // A log is stored as the rich note editor wrote it (HTML) or as typed:
    // this one is HTML, and shows formatted, its tags not as text.
    EXPECT_TRUE(entry->descriptionHtml().contains(u"<b>call back</b>"_s)) << entry->descriptionHtml().toStdString();
    EXPECT_FALSE(entry->descriptionHtml().contains(u"&lt;b&gt;"_s));
    EXPECT_EQ(logDayLabel(u"2024-03-05T10:00:00Z"_s, QDate(2024, 3, 5)), u"TODAY"_s);
    // Older days are written out as "JAN 02, 2024". A timestamp that cannot be read gives an empty
    // label instead of a made-up day.
    EXPECT_EQ(logDayLabel(u"2024-01-02T10:00:00Z"_s, QDate(2024, 3, 5)), u"JAN 02, 2024"_s);
    EXPECT_EQ(logDayLabel(u"soon"_s, QDate(2024, 3, 5)), QString());

    // Spaces alone are not a message: the submit ends without a request.
    tab.messageField()->setText(u"   "_s);
    runTask(tab._submitCustomLog());
    EXPECT_TRUE(backend.requestsTo("POST", u"/companies/custom_log/"_s).isEmpty());

    backend.answer("POST", u"/companies/custom_log/"_s, Answer::json(QJsonObject{}, 201));
    tab.messageField()->setText(u"Met at the fair"_s);
    runTask(tab._submitCustomLog());
    ASSERT_EQ(backend.requestsTo("POST", u"/companies/custom_log/"_s).size(), 1);
    // The field is emptied once the log has been accepted, ready for the next message.
    EXPECT_EQ(tab.messageField()->text(), QString());
    // The cache is static and would otherwise carry this user name into the tests that follow.
    SessionCache::userName.clear();
}

// A log that fails to load says why, red and centred in the log's place,
// instead of passing for an empty log; a load that works shows it again.
TEST_F(CompanyProfileTest, AFailedLogLoadShowsItsReason)
{
    CompaniesController &ctrl = startCompanies();
    // Made on the heap because the layout hands it to the window, which deletes it in TearDown;
    // the reference merely spares the arrows.
    auto &tab = *new CompanyActivityLogsTab(7, false);
    layout->addWidget(&tab);
    // A detail sent by the server is shown word for word. An HTML error page has none, so the
    // general message takes its place.
    const struct { const char *what; Answer answer; QString shown; } failures[] = {
        {"the server's detail", Answer::detail(400, u"Not allowed to read this log"_s), u"Not allowed to read this log"_s},
        {"no detail", Answer::raw("<html>", "text/html", 500), u"Failed to load company logs"_s},
    };
    for (const auto &c : failures) {
        backend.answer("GET", u"/companies/get_company_logs/"_s, c.answer);
        runTask(ctrl.fetchCompanyLogs(7, true));
        EXPECT_EQ(tab.shownError(), c.shown) << c.what;
        // A failure and an empty log must not look alike, or the reader would believe that nothing
        // had happened yet.
        EXPECT_FALSE(tab.showsEmptyState()) << c.what;
    }
    auto *error = tab.findChild<QLabel *>(u"logsError"_s);
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->alignment() & Qt::AlignHCenter);
    // Only the red part of the colour is compared.
    EXPECT_EQ(error->palette().color(QPalette::WindowText).red(), 0xDB);
    EXPECT_FALSE(tab.messageField()->isVisibleTo(&tab)); // no composer beside a failure
    window->resize(400, 760);
    shoot(u"company_activity_log_failed.png"_s);

    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, logs}}));
    // A load that works has to clear the earlier reason as well as bring the entries back.
    runTask(ctrl.fetchCompanyLogs(7, true));
    EXPECT_EQ(tab.shownError(), QString());
    EXPECT_EQ(tab.entryViews().size(), 1);

    // No entries: the blue activity picture above the line, and no composer.
    backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, QJsonArray{}}}));
    runTask(ctrl.fetchCompanyLogs(7, true));
    ASSERT_TRUE(tab.showsEmptyState());
    auto *picture = tab.findChild<QLabel *>(u"pagePicture"_s);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->property("asset").toString(), u"assets/svg/activity.svg"_s);
    EXPECT_EQ(picture->size(), QSize(120, 120));
    const QImage drawn = picture->pixmap().toImage();
    ASSERT_FALSE(drawn.isNull());
    // Looks for one pixel in the exact blue. Edge pixels are partly transparent and blended, so
    // those with an alpha of 200 or less do not count; the loops stop at the first match.
    bool blue = false;
    for (int y = 0; y < drawn.height() && !blue; ++y)
        for (int x = 0; x < drawn.width() && !blue; ++x)
            blue = qAlpha(drawn.pixel(x, y)) > 200 && drawn.pixelColor(x, y).rgb() == QColor(0x21, 0x96, 0xF3).rgb();
    EXPECT_TRUE(blue) << "tinted blue";
    EXPECT_EQ(tab.findChild<QLabel *>(u"pageMessageText"_s)->text(), u"No activity logs available"_s);
    EXPECT_FALSE(tab.messageField()->isVisibleTo(&tab));
    shoot(u"company_activity_log_empty.png"_s);
}

// The small-screen details sheet's industry and country choices say why
// they offer nothing when tapped.
TEST_F(CompanyProfileTest, EmptyChoicesOfTheDetailsSheetSayWhy)
{
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonArray{})); // no industries at all
    const CompanyDetailsModel company = loaded().companyDetails().value();
    // findOrPut takes the registered controller or registers a new one, so the test changes the
    // same object that the form reads.
    auto &home = platform::Locator::instance().findOrPut<HomeController>([] { return std::make_unique<HomeController>(); });
    auto &countries = platform::Locator::instance().findOrPut<CountryController>(
        [] { return std::make_unique<CountryController>(); });
    window->resize(400, 760);
    auto *form = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::sheet, company, [] {});
    layout->addWidget(form);
    // Both loads must be over before the lists are changed by hand, since a late answer could fill
    // them again.
    ASSERT_TRUE(waitUntil([&] { return !home.isIndustriesLoading() && !countries.isLoading(); }));
    // An empty list after a failure would be another case, so the absence of an error is made sure
    // of first.
    ASSERT_TRUE(home.industriesError().isEmpty());
    ASSERT_TRUE(home.industryNameList().isEmpty());
    countries.countries.assignAll({});
    // Taps a choice and gives back what the snack bars then say. It deletes them before returning,
    // so the next tap cannot read an old message; if none appears, the empty list fails the
    // comparison.
    const auto tapped = [&](const QString &key) {
        CustomPickerField *picker = form->choiceField(key);
        EXPECT_NE(picker, nullptr);
        EXPECT_EQ(form->pickerField(key), nullptr) << "no drop-down on a small screen";
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->rect().center());
        QStringList said;
        waitUntil([&] {
            said.clear();
            for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
                said.append(bar->message());
            return !said.isEmpty();
        });
        for (PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
            delete bar;
        return said;
    };
    EXPECT_EQ(tapped(u"industry"_s), QStringList{u"No industries found"_s});
    EXPECT_EQ(tapped(u"company_country"_s), QStringList{u"No countries available"_s});
    // The country list is still empty, but while it is loading the message must say so rather than
    // claim that there are none.
    countries.isLoading.set(true);
    EXPECT_EQ(tapped(u"company_country"_s), QStringList{u"Loading countries..."_s});
    countries.isLoading.set(false);

    // With names, a tap opens the choice sheet under its title; the name
    // chosen becomes the field's and is sent.
    platform::OverlayHost::install(window.get());
    countries.countries.assignAll({u"India"_s, u"Japan"_s});
    CustomPickerField *country = form->choiceField(u"company_country"_s);
    QTest::mouseClick(country, Qt::LeftButton, {}, country->rect().center());
    PickListSheet *sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = window->findChild<PickListSheet *>()) != nullptr; }));
    settleAnimations();
    EXPECT_EQ(sheet->shownLabels(), (QStringList{u"India"_s, u"Japan"_s}));
    EXPECT_TRUE(test_support::labelsShowing(sheet, u"Select Country"_s).size() >= 1);
    QTest::mouseClick(sheet->row(1), Qt::LeftButton);
    settleAnimations();
    // The choice reaches the form after the sheet has closed, so it is waited for instead of read
    // at once.
    ASSERT_TRUE(waitUntil([&] { return form->selectedCountry() == std::optional<QString>(u"Japan"_s); }));
    EXPECT_EQ(country->shownText(), u"Japan"_s);
    EXPECT_EQ(form->body().body().toJsonObject().value(u"company_country"_s).toString(), u"Japan"_s);
    // The phone buttons follow the country; the phone keeps its own stored code.
    EXPECT_EQ(form->phoneField(u"phone"_s)->dialCodeText(), u"+81"_s);
    EXPECT_EQ(form->phoneField(u"phone"_s)->dialCodeButton()->flag(), CountryCatalogue::byCode(u"JP")->flag);
    retype(form->phoneField(u"phone"_s), u"7700900999"_s);
    // The button shows Japan's "+81", yet the new digits go out under "+44", the code the phone
    // was stored with.
    EXPECT_EQ(form->body().body().toJsonObject().value(u"phone"_s).toString(), u"+447700900999"_s);
}

TEST_F(CompanyProfileTest, AllocatingContactsPatchesAndReloads)
{
    loaded();
    backend.answer("PATCH", u"/companies/7/allocate_contacts/"_s, Answer::json(QJsonObject{}, 200));
    CompanyAssociatedContactsTab tab(loaded().companyDetails().value(), 7, false);
    layout->addWidget(&tab);
    // Taken after both calls of loaded(), so any further GET comes from the reload that follows
    // the allocation.
    const qsizetype before = backend.requestsTo("GET", u"/companies/7/"_s).size();
    runTask(tab.allocate({12, 15, 31}));
    const auto patches = backend.requestsTo("PATCH", u"/companies/7/allocate_contacts/"_s);
    ASSERT_EQ(patches.size(), 1);
    // The three ids travel in one request, as an array under "contact_id".
    EXPECT_EQ(patches.first().jsonObject().value(u"contact_id"_s).toArray(), (QJsonArray{12, 15, 31}));
    EXPECT_GT(backend.requestsTo("GET", u"/companies/7/"_s).size(), before);
    EXPECT_TRUE(toastTexts().contains(u"3 contact(s) allocated successfully"_s));
    // Adding the tab to the layout made the window its parent, though the tab lives on the stack.
    // It is taken out and left without a parent before its scope ends, so the window holds no
    // claim on it.
    layout->removeWidget(&tab);
    tab.setParent(nullptr);

    // The "&" and the space of the search are escaped so that they stay inside the value. With no
    // search text the parameter is left out entirely, as the second query shows.
    EXPECT_EQ(contactPickerQuery(2, u"a&b c"_s), u"page=2&page_size=20&search=a%26b%20c&ordering=-createdAt"_s);
    EXPECT_EQ(contactPickerQuery(1, QString()), u"page=1&page_size=20&ordering=-createdAt"_s);
}

} // namespace

namespace {

// Company 7 with `people` associated contacts and a log of `entries`
// custom logs, as the backend serves it: changed() serves it again with a
// new city and one contact more, logged() the log with one entry more.
struct ServedCompany
{
    // Registers both answers at once, so the object has to be built before the test's first load
    // if that load is to see them.
    ServedCompany(TestBackend &backend, int people, int entries) : backend(backend)
    {
        for (int i = 1; i <= people; ++i)
            contacts.append(QJsonObject{{u"id"_s, i}, {u"name"_s, u"Person %1"_s.arg(i)}});
        for (int day = 1; day <= entries; ++day)
            log.append(entry(day));
        serve();
        serveLog();
    }
    // The day gives both the date and the text: day 3 is "2024-03-03" with "Call 3".
    static QJsonObject entry(int day)
    {
        return QJsonObject{{u"action"_s, u"custom_log"_s},
                           {u"timestamp"_s, u"2024-03-%1T10:00:00Z"_s.arg(day, 2, 10, QChar(u'0'))},
                           {u"extra_info"_s, QJsonObject{{u"custom_log_message"_s, u"Call %1"_s.arg(day)}}},
                           {u"performed_by"_s, QJsonObject{{u"id"_s, 2}, {u"name"_s, u"Bob"_s}}}};
    }
    // Registers the answer from the record as it is now. A change to json or contacts reaches
    // later loads only through another call.
    void serve()
    {
        json.insert(u"associated_contacts"_s, contacts);
        backend.answer("GET", u"/companies/7/"_s, Answer::json(json));
    }
    void serveLog()
    {
        backend.answer("GET", u"/companies/get_company_logs/"_s, Answer::json(QJsonObject{{u"logs"_s, log}}));
    }
    // Returns the new city so that a caller can wait until that very value has arrived. The added
    // contacts get ids from 101 up, clear of the small numbers given to the first ones.
    QString changed()
    {
        const QString city = u"City %1"_s.arg(++version);
        json.insert(u"company_city"_s, city);
        contacts.append(QJsonObject{{u"id"_s, 100 + version}, {u"name"_s, u"New %1"_s.arg(version)}});
        serve();
        return city;
    }
    // Shares its counter with changed(): after two changes the next entry is for day 20 + 3 = 23.
    // Together they can reach version 11, day 31, before the date stops being one in March.
    void logged()
    {
        log.prepend(entry(20 + ++version));
        serveLog();
    }

    // A reference: the fixture's backend must outlive this object.
    TestBackend &backend;
    QJsonObject json = companyJson();
    QJsonArray contacts;
    QJsonArray log;
    int version = 0;
};

} // namespace

// Each tab of the small page keeps the reader's place while the company or
// its log is read again with something new: the overview and the contacts
// tab across a reload of the company, the log tab, its field typed into,
// across a log reload.
TEST_F(CompanyProfileTest, EachSmallTabKeepsItsPlaceAcrossAReload)
{
    ServedCompany company(backend, 12, 12);
    CompaniesController &ctrl = loaded();
    window->resize(400, 760);
    auto *page = new CompanyProfileScreen(QVariantMap{{u"id"_s, 7}});
    layout->addWidget(page);
    QCoreApplication::processEvents();
    ASSERT_EQ(page->state(), CompanyProfileScreen::State::profile);
    // Changes the answer and then loads it to the end, so the page has the new company by the time
    // the place is checked.
    const auto companyChanged = [&] {
        company.changed();
        runTask(ctrl.fetchCompanyById(7, true));
    };
    EXPECT_TRUE(keepsPlace({.page = page->overviewTab(), .reload = companyChanged})) << "the overview";
    page->tabBar()->setCurrentIndex(1);
    EXPECT_TRUE(keepsPlace({.page = page->contactsTab(), .reload = companyChanged})) << "the contacts";
    page->tabBar()->setCurrentIndex(2);
    // The log tab is the one with a field to type into, so the typed text is checked along with
    // the scroll position.
    EXPECT_TRUE(keepsPlace({.page = page->logsTab(), .field = page->logsTab()->messageField(), .typed = u"Met"_s,
                            .reload = [&] {
                                company.logged();
                                runTask(ctrl.fetchCompanyLogs(7, true));
                            }}))
        << "the log";
}

// The desktop page keeps its columns' places across a reload after a save,
// on the overview and on the contacts tab.
TEST_F(CompanyProfileTest, TheDesktopPageKeepsItsPlaceAcrossItsReloads)
{
    ServedCompany company(backend, 14, 14);
    // Low enough for the columns to overflow; a page that fits whole would have no place to lose.
    window->resize(1280, 600);
    auto *page = new CompanyProfileScreenDesktop(7, false);
    layout->addWidget(page);
    ASSERT_TRUE(waitUntil([&] { return page->state() == CompanyProfileScreenDesktop::State::columns; }));
    const auto companyChanged = [&] {
        const QString city = company.changed();
        page->_refreshCompany(7);
        // The refresh is not waited for by the call itself. The city is new with every change, so
        // the record of an earlier reload cannot end this wait too soon.
        waitUntil([&] {
            const auto &held = CompaniesController::findOrPut().companyDetails();
            return held && held->companyCity == city && !CompaniesController::findOrPut().isLoadingDetails();
        });
    };
    EXPECT_TRUE(keepsPlace({.page = page, .reload = companyChanged})) << "the overview";
    page->selectTab(CompanyProfileScreenDesktop::Tab::associatedContacts);
    EXPECT_TRUE(keepsPlace({.page = page, .reload = companyChanged})) << "the contacts";
}

// The edit forms keep what is typed at their foot while their options
// arrive and while a refused save shows its message.
TEST_F(CompanyProfileTest, EditFormsKeepTheReadersPlaceAsOptionsAndChecksArrive)
{
    const CompanyDetailsModel company = loaded().companyDetails().value();
    CountryController &countries = putQuietCountries();
    HomeController &home = HomeController::ensureRegistered();
    // Small enough for the form to scroll, so that a message or an option arriving above the city
    // could move it.
    window->resize(480, 420);
    // Builds a reload step for the given form: it empties the company name, which the form's own
    // check refuses, and saves. The form is captured by pointer, so the step must run before the
    // form is deleted.
    const auto refusedSave = [](CompanyEditForm *form) {
        return [form] {
            form->textField(u"company_name"_s)->setText(QString());
            form->save();
        };
    };
    auto *drawer = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::drawer, company, [] {});
    layout->addWidget(drawer);
    QCoreApplication::processEvents();
    QWidget *city = drawer->textField(u"company_city"_s)->editor();
    // The country is added straight to the controller's list. The landed check waits until the
    // picker offers it, since a place compared any earlier would be that of the form before the
    // change.
    EXPECT_TRUE(keepsPlace({.page = drawer, .field = city, .typed = u"Lee"_s,
                            .reload = [&] { countries.countries.add(u"Atlantis"_s); }, .at = 1,
                            .landed = [&] {
                                return drawer->pickerField(u"company_country"_s)->items().contains(u"Atlantis"_s);
                            }}))
        << "countries arriving";
    EXPECT_TRUE(keepsPlace({.page = drawer, .field = city, .typed = u"ds"_s,
                            .reload = [&] { home.industries.add(u"Shipping"_s); }, .at = 1,
                            .landed = [&] { return drawer->pickerField(u"industry"_s)->items().contains(u"Shipping"_s); }}))
        << "industries arriving";
    EXPECT_TRUE(keepsPlace({.page = drawer, .field = city, .typed = u"x"_s, .reload = refusedSave(drawer), .at = 1}))
        << "a refused save in the drawer";
    delete drawer;

    // The drawer is deleted first, so the sheet is alone in the layout and gets the whole height.
    auto *sheet = new CompanyEditForm(CompanyEditSection::details, CompanyEditLook::sheet, company, [] {});
    layout->addWidget(sheet);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->textField(u"company_city"_s)->editor(), .typed = u"Lee"_s,
                            .reload = refusedSave(sheet), .at = 1}))
        << "a refused save in the sheet";
    delete sheet;
}
