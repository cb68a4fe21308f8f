// The small-screen lead edit sheets against the loopback backend: where
// they differ from the drawers (phone prefixes and their codes, the
// ten-digit company phone, the picker notices) and the save outcomes.

#include "app/lead_screens/add/plain_snack_bar.h"
#include "tests/app/lead_screens/fields_fixture.h"
#include "tests/support/form_fields.h"
#include "tests/support/keeps_place.h"

#include "app/lead_screens/fields/fields_registration.h"
#include "app/lead_screens/fields/lead_edit_sheets.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/custom_picker_field.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/widgets/app_text_field.h"

#include <QPointer>
#include <QJsonDocument>

using namespace Qt::StringLiterals;

namespace {

class SheetsTest : public FieldsTest
{
protected:
    void SetUp() override
    {
        FieldsTest::SetUp();
        window->resize(390, 800);
        settle();
    }

    LeadEditSheet *open(LeadFieldGroup group, const LeadDetails &lead = sampleLead())
    {
        registerFieldsLeadScreens();
        EXPECT_TRUE(LeadEditors::openSheet(group, window.get(), lead, [this] { ++updated; }));
        settle();
        const auto sheets = window->findChildren<LeadEditSheet *>();
        return sheets.isEmpty() ? nullptr : sheets.last();
    }

    void saveAndWait(LeadEditSheet *sheet)
    {
        const qsizetype before = updateCount();
        const QPointer<LeadEditSheet> watched(sheet);
        sheet->save();
        // Sent, answered and taken in: the sheet is no longer saving (or gone).
        EXPECT_TRUE(waitUntil([&] { return updateCount() > before && (!watched || !watched->isSaving()); }));
        settle();
    }

    static QString prefix(LeadEditSheet *sheet, const QString &key)
    {
        return sheet->phoneField(key)->dialCodeBox()->codeText();
    }

    int updated = 0;
};

} // namespace

TEST_F(SheetsTest, TitlesHeightsAndLabelsFollowTheGroup)
{
    countries(u"India"_s, u"91"_s);
    home();
    LeadEditSheet *sheet = open(LeadFieldGroup::BasicInfo);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), u"Edit Basic Information"_s);
    EXPECT_EQ(sheet->height(), qRound(800 * 0.85));
    // Risen whole: the layer holds all of it, from its share's top to the bottom edge.
    EXPECT_EQ(sheet->mapTo(window.get(), QPoint(0, 0)).y(), 800 - sheet->height());
    EXPECT_EQ(sheet->parentWidget()->height(), sheet->height());
    EXPECT_EQ(sheet->closeButton()->text(), u"CLOSE"_s);
    QStringList labels;
    for (const QLabel *label : sheet->findChildren<QLabel *>()) {
        if (label->text().endsWith(u" *"_s))
            labels.append(label->text());
    }
    EXPECT_EQ(labels, (QStringList{u"First Name *"_s, u"Last Name *"_s, u"Email ID *"_s, u"Mobile Phone *"_s}));
    screenshot(u"fields_sheet_basic"_s);
    platform::OverlayHost::of(window.get())->closeTopLayer();
    settle();

    sheet = open(LeadFieldGroup::RetailInfo);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->height(), qRound(800 * 0.45));
    EXPECT_EQ(sheet->mapTo(window.get(), QPoint(0, 0)).y(), 800 - sheet->height());
    screenshot(u"fields_sheet_retail"_s);
}

TEST_F(SheetsTest, ThePrefixShowsTheHeldCodeAndThatCodeIsSent)
{
    countries(u"India"_s, u"91"_s);
    // The lead lives in Germany but its phone carries India's code: the
    // prefix shows +91, not Germany's +49, and +91 is what goes back.
    const LeadDetails lead = sampleLead({{u"country"_s, u"Germany"_s}});
    LeadEditSheet *sheet = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(prefix(sheet, u"mobile_phone"_s), u"+91"_s);
    EXPECT_EQ(sheet->phoneField(u"mobile_phone"_s)->text(), u"9876543210"_s);
    saveAndWait(sheet);
    EXPECT_EQ(lastUpdateBody().value("mobile_phone").toString(), u"+919876543210"_s);
    EXPECT_EQ(lastUpdateBody().value("country").toString(), u"Germany"_s);
}

TEST_F(SheetsTest, AMobileWithoutAnyCodeIsRefusedUntilOneIsKnown)
{
    CountryController &detected = countries(); // detection not finished
    const LeadDetails lead = sampleLead({{u"mobile_phone"_s, u"9876543210"_s}});
    LeadEditSheet *sheet = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(prefix(sheet, u"mobile_phone"_s), u"+"_s);
    sheet->save();
    settle();
    EXPECT_EQ(sheet->phoneField(u"mobile_phone"_s)->phoneInput()->shownError(), u"Please select country code"_s);
    EXPECT_TRUE(toasts().contains(u"Please fill all required fields"_s));
    EXPECT_EQ(updateCount(), 0);

    // The detection ends: the prefix shows its code and the save goes out,
    // with the number the user did not touch as it was stored.
    detected.countryName.set(u"India"_s);
    detected.dialCode.set(u"91"_s);
    EXPECT_EQ(prefix(sheet, u"mobile_phone"_s), u"+91"_s);
    saveAndWait(sheet);
    EXPECT_EQ(lastUpdateBody().value("mobile_phone").toString(), u"9876543210"_s);
    // Typed again, the number goes with the code the prefix shows.
    sheet = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(sheet);
    retype(sheet->phoneField(u"mobile_phone"_s), u"9876543211"_s);
    saveAndWait(sheet);
    EXPECT_EQ(lastUpdateBody().value("mobile_phone").toString(), u"+919876543211"_s);
}

TEST_F(SheetsTest, AnUntouchedCompanyPhoneGoesBackAsStored)
{
    countries(u"India"_s, u"91"_s);
    home();
    // The prefix shows the company country's +1, but the user changes only
    // the industry: the phone keeps its stored text, without the code.
    const LeadDetails lead = sampleLead({{u"company_phone"_s, u"9876543210"_s}});
    LeadEditSheet *sheet = open(LeadFieldGroup::ProfessionalDetails, lead);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(prefix(sheet, u"company_phone"_s), u"+1"_s);
    sheet->pick(u"industry"_s);
    settle();
    const auto lists = window->findChildren<PickListSheet *>();
    ASSERT_EQ(lists.size(), 1);
    QTest::mouseClick(lists.first()->row(0), Qt::LeftButton);
    settle();
    saveAndWait(sheet);
    const QJsonObject body = lastUpdateBody();
    EXPECT_EQ(body.value("industry").toString(), u"Retail"_s);
    EXPECT_EQ(body.value("company_phone").toString(), u"9876543210"_s);
}

TEST_F(SheetsTest, ATypedDialCodeIsCutFromTheNumber)
{
    countries(u"India"_s, u"91"_s);
    const LeadDetails lead = sampleLead({{u"mobile_phone"_s, u""_s}});
    LeadEditSheet *sheet = open(LeadFieldGroup::BasicInfo, lead);
    ASSERT_TRUE(sheet);
    AppTextField *number = sheet->phoneField(u"mobile_phone"_s)->phoneInput();
    QTest::keyClicks(number->editor(), u"919876543210"_s);
    EXPECT_EQ(number->text(), u"9876543210"_s);
}

TEST_F(SheetsTest, TheCompanyPhoneHoldsTenDigitsAndFollowsItsPrefix)
{
    countries(u"India"_s, u"91"_s);
    home();
    const LeadDetails lead = sampleLead({{u"company_phone"_s, u"4155550100"_s}}); // stored without a code
    LeadEditSheet *sheet = open(LeadFieldGroup::ProfessionalDetails, lead);
    ASSERT_TRUE(sheet);
    // The prefix shows the company country's code; that code is sent.
    EXPECT_EQ(prefix(sheet, u"company_phone"_s), u"+1"_s);

    retype(sheet->phoneField(u"company_phone"_s), u"415555010"_s);
    sheet->save();
    settle();
    EXPECT_EQ(sheet->phoneField(u"company_phone"_s)->phoneInput()->shownError(), u"Enter a valid phone number"_s);
    EXPECT_EQ(updateCount(), 0);

    retype(sheet->phoneField(u"company_phone"_s), u"4155550100"_s);
    saveAndWait(sheet);
    const QJsonObject body = lastUpdateBody();
    EXPECT_EQ(body.value("company_phone").toString(), u"+14155550100"_s);
    EXPECT_EQ(body.value("company_country").toString(), u"United States"_s);
    EXPECT_EQ(body.value("industry").toString(), u"Software"_s);
    EXPECT_FALSE(body.contains("city")); // not a field of this group
}

// Each notice is a plain snackbar, not a titled toast.
TEST_F(SheetsTest, PickersTellWhyTheyCannotOpen)
{
    CountryController &list = countries();
    list.isLoading.set(true);
    HomeController &industries = home({});
    industries.industriesError.set(u"boom"_s);
    industries.isIndustriesLoading.set(true); // a load runs: nothing new is asked
    LeadEditSheet *sheet = open(LeadFieldGroup::ProfessionalDetails);
    ASSERT_TRUE(sheet);
    const auto bars = [this] {
        QStringList texts;
        for (const PlainSnackBar *bar : window->findChildren<PlainSnackBar *>())
            texts.append(bar->message());
        return texts;
    };
    runTask(sheet->pick(u"company_country"_s));
    runTask(sheet->pick(u"industry"_s));
    industries.isIndustriesLoading.set(false);
    runTask(sheet->pick(u"industry"_s));
    list.isLoading.set(false);
    list.countries.clear();
    runTask(sheet->pick(u"company_country"_s));
    EXPECT_EQ(bars(), (QStringList{u"Loading countries..."_s, u"Loading industries..."_s, u"Failed to load industries"_s,
                                   u"No countries available"_s}));
    EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(SheetsTest, APickedIndustryIsSent)
{
    countries(u"India"_s, u"91"_s);
    home();
    LeadEditSheet *sheet = open(LeadFieldGroup::ProfessionalDetails);
    ASSERT_TRUE(sheet);
    sheet->pick(u"industry"_s);
    settle();
    const auto lists = window->findChildren<PickListSheet *>();
    ASSERT_EQ(lists.size(), 1);
    EXPECT_EQ(lists.first()->shownLabels(), (QStringList{u"Retail"_s, u"Software"_s}));
    QTest::mouseClick(lists.first()->row(0), Qt::LeftButton);
    settle();
    EXPECT_EQ(sheet->pickerField(u"industry"_s)->shownText(), u"Retail"_s);
    saveAndWait(sheet);
    EXPECT_EQ(lastUpdateBody().value("industry").toString(), u"Retail"_s);
}

TEST_F(SheetsTest, SuccessTellsClosesAndReloads)
{
    LeadEditSheet *sheet = open(LeadFieldGroup::SocialMedia);
    ASSERT_TRUE(sheet);
    const QPointer<LeadEditSheet> guard(sheet);
    retype(sheet->textField(u"twitter_url"_s), u" www.x.com/asha "_s);
    retype(sheet->textField(u"website"_s), u""_s);
    saveAndWait(sheet);
    ASSERT_TRUE(waitUntil([&] { return updated == 1; }));
    settle();
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(toasts(), QStringList{u"Social media links updated successfully"_s});
    const QJsonObject body = lastUpdateBody();
    EXPECT_EQ(body.value("twitter_url").toString(), u"https://www.x.com/asha"_s);
    // A cleared field goes cleared; the untouched company as stored.
    EXPECT_EQ(body.value("website"), QJsonValue(u""_s));
    EXPECT_EQ(body.value("company").toString(), u" Acme "_s);
}

TEST_F(SheetsTest, ARefusedSaveKeepsTheSheetWithTheInput)
{
    backend.answer("PUT", u"/records/*/"_s, loopback::Answer::raw("<html/>", "text/html", 500));
    LeadEditSheet *sheet = open(LeadFieldGroup::Engagement);
    ASSERT_TRUE(sheet);
    retype(sheet->textField(u"stage"_s), u"Won"_s);
    saveAndWait(sheet);
    EXPECT_TRUE(toasts().contains(u"Failed to update lead engagement"_s));
    EXPECT_FALSE(sheet->isSaving());
    EXPECT_TRUE(sheet->closeButton()->isEnabled());
    EXPECT_EQ(sheet->textField(u"stage"_s)->text(), u"Won"_s);
    EXPECT_EQ(updated, 0);
}

TEST_F(SheetsTest, ASheetDismissedWhileSavingStillReloadsTheLead)
{
    backend.answer("PUT", u"/records/*/"_s,
                   loopback::Answer::json(QJsonObject{{"id", 7}}).withDelay(std::chrono::milliseconds(200)));
    QPointer<LeadEditSheet> sheet = open(LeadFieldGroup::FinancialInfo);
    ASSERT_TRUE(sheet);
    sheet->save();
    EXPECT_FALSE(sheet->closeButton()->isEnabled());
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    platform::OverlayHost::of(window.get())->closeTopLayer(); // dragged down
    settle();
    EXPECT_TRUE(sheet.isNull());
    ASSERT_TRUE(waitUntil([&] { return updated == 1; }));
    EXPECT_EQ(updateCount(), 1);
}

TEST_F(SheetsTest, TheProfessionalSheetNeedsTheHomeController)
{
    LeadEditSheet *sheet = open(LeadFieldGroup::ProfessionalDetails);
    EXPECT_EQ(sheet, nullptr);
    EXPECT_TRUE(toasts().contains(u"HomeController not registered. Ensure HomeScreen is loaded first."_s));
}

// A field being typed in keeps its caret, and the sheet where it is read at
// its foot, as the country detection ends and fills the phone's prefix, and
// as a refused save's checks show.
TEST_F(SheetsTest, TheSheetKeepsThePlaceAcrossADetectionAndItsChecks)
{
    CountryController &detected = countries(); // detection not finished
    LeadEditSheet *sheet = open(LeadFieldGroup::BasicInfo, sampleLead({{u"mobile_phone"_s, u"9876543210"_s}}));
    ASSERT_TRUE(sheet);
    retype(sheet->textField(u"name"_s), u"  "_s); // what the save refuses
    const struct {
        const char *name;
        std::function<void()> reload;
    } cases[] = {
        {"a detection", [&] {
             detected.countryName.set(u"India"_s);
             detected.dialCode.set(u"91"_s);
         }},
        {"a refused save's checks", [&] { sheet->save(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(keepsPlace({.page = sheet, .field = sheet->textField(u"department"_s), .typed = u"ab"_s,
                                .reload = c.reload, .at = 1}));
    }
    EXPECT_EQ(prefix(sheet, u"mobile_phone"_s), u"+91"_s);
    EXPECT_EQ(updateCount(), 0);
}
