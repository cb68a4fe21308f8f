// The pure rules of the leads data: stage and remark normalisers, the
// option-list reader, the filter query and chips, and the lead form body.

#include "app/leads/lead_filters.h"
#include "app/leads/lead_form.h"
#include "app/leads/lead_stages.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Sets just the three fields these rules read; the rest of the option keeps its defaults. The
// default colour matters to no test, since the colour checks pass their own.
DropdownOptionModel opt(const QString &value, const QString &label, const QString &color = u"#00FF00"_s)
{
    DropdownOptionModel o;
    o.value = value;
    o.label = label;
    o.colorHex = color;
    return o;
}

// ---- stages and remarks ---------------------------------------------------

struct NormaliseCase {
    QString text;
    // False hands over an empty option list, which leaves the normaliser with its built-in names
    // alone.
    bool withOptions;
    QString expected;
};

TEST(LeadStagesTest, StageValue)
{
    // NEW_LEAD stands first because unknown text falls to the first option: "nothing like it"
    // gives NEW_LEAD with this list and LEAD_CAPTURED without it.
    const QList<DropdownOptionModel> options{opt(u"NEW_LEAD"_s, u"Brand new"_s), opt(u"WON"_s, u"Closed Won"_s)};
    // Blank text gives LEAD_CAPTURED even when options exist, so it does not take the first-option
    // path. "won" matches an option by value and "CLOSED won" by label, both without regard to
    // case. "  Contacted " is trimmed and becomes OUTREACH_STARTED, a value that no option here
    // holds, so the built-in names still count when options are given.
    const QList<NormaliseCase> cases{
        {u""_s, true, u"LEAD_CAPTURED"_s},
        {u"   "_s, true, u"LEAD_CAPTURED"_s},
        {u"  Contacted "_s, true, u"OUTREACH_STARTED"_s},
        {u"won"_s, true, u"WON"_s},
        {u"CLOSED won"_s, true, u"WON"_s},
        {u"Responded / Interested"_s, false, u"RESPONDED"_s},
        {u"disqualified"_s, false, u"LOST"_s},
        {u"sales qualified"_s, false, u"SALES_QUALIFIED"_s},
        {u"nothing like it"_s, true, u"NEW_LEAD"_s},
        {u"nothing like it"_s, false, u"LEAD_CAPTURED"_s},
    };
    for (const NormaliseCase &c : cases)
        EXPECT_EQ(LeadStages::stageValue(c.text, c.withOptions ? options : QList<DropdownOptionModel>()), c.expected)
            << c.text.toStdString();
}

TEST(LeadStagesTest, CallRemarkValue)
{
    const QList<DropdownOptionModel> options{opt(u"CALL_BACK"_s, u"Call back"_s)};
    // A missing remark and a blank one both mean NOT_STARTED; the first option is not used for
    // them.
    EXPECT_EQ(LeadStages::callRemarkValue(std::nullopt, options), u"NOT_STARTED"_s);
    EXPECT_EQ(LeadStages::callRemarkValue(u"  "_s, options), u"NOT_STARTED"_s);
    // Two spellings, with a hyphen and with an underscore, must end in the same value without help
    // from any option.
    EXPECT_EQ(LeadStages::callRemarkValue(u"Follow-Up"_s, {}), u"FOLLOW_UP_QUESTION"_s);
    EXPECT_EQ(LeadStages::callRemarkValue(u"FOLLOW_UP"_s, {}), u"FOLLOW_UP_QUESTION"_s);
    EXPECT_EQ(LeadStages::callRemarkValue(u"call BACK"_s, options), u"CALL_BACK"_s);
    // A label of the fixed status map is no remark word: the first option, else the default.
    EXPECT_EQ(LeadStages::callRemarkValue(u"Referred to other person"_s, options), u"CALL_BACK"_s);
    EXPECT_EQ(LeadStages::callRemarkValue(u"Referred to other person"_s, {}), u"NOT_STARTED"_s);
}

TEST(LeadStagesTest, LabelAndColour)
{
    // With no option to name it, the label is the normalised value with its underscore shown as a
    // space: "qualified" becomes SALES_QUALIFIED, then "SALES QUALIFIED". The colour falls back to
    // grey.
    EXPECT_EQ(LeadStages::stageLabel(u"qualified"_s, {}), u"SALES QUALIFIED"_s);
    EXPECT_EQ(LeadStages::stageColor(u"qualified"_s, {}), QColor(0x9E, 0x9E, 0x9E));
    // The option is found through its value, since its label "Qualified!" does not match the text
    // "sales qualified".
    const QList<DropdownOptionModel> options{opt(u"SALES_QUALIFIED"_s, u"Qualified!"_s, u"#FF0000"_s)};
    EXPECT_EQ(LeadStages::stageLabel(u"sales qualified"_s, options), u"Qualified!"_s);
    EXPECT_EQ(LeadStages::stageColor(u"sales qualified"_s, options), QColor(0xFF, 0, 0));
}

TEST(LeadStagesTest, VisibleOptionsDropHiddenAndUnmarkedAndSortByOrder)
{
    // An option stays only if is_hidden is present and false, so N, which lacks the key, is
    // dropped like H. Both have order 0 and would lead the list if they slipped through.
    const QByteArray body = R"([
        {"id": 1, "value": "C", "label": "c", "order": 3, "is_hidden": false},
        {"id": 2, "value": "A", "label": "a", "order": 1, "is_hidden": false},
        {"id": 3, "value": "H", "label": "h", "order": 0, "is_hidden": true},
        {"id": 4, "value": "N", "label": "n", "order": 0},
        {"id": 5, "value": "B", "label": "b", "order": 2, "is_hidden": false}])";
    QStringList values;
    for (const DropdownOptionModel &option : LeadStages::visibleOptions(body))
        values.append(option.value);
    EXPECT_EQ(values, (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    // An object in place of the top-level array throws, so a wrong answer cannot pass for an empty
    // option list.
    EXPECT_THROW(LeadStages::visibleOptions(R"({"results": []})"), std::invalid_argument);
}

TEST(LeadStagesTest, RowChangeOnALeadWithoutBusinessInfo)
{
    Lead lead;
    lead.leadStage = u"LOST"_s;
    // The change names only a remark, so the lead's own stage stays LOST. The business info made
    // to hold the remark starts with id 0, an empty stage and both flags false; the lead's stage
    // is not copied into it.
    const Lead changed = LeadStages::withStageChange(lead, {.callRemark = u"REFERRED"_s});
    EXPECT_EQ(changed.leadStage, u"LOST"_s);
    ASSERT_TRUE(changed.businessInfo);
    EXPECT_EQ(changed.businessInfo->id, 0);
    EXPECT_EQ(changed.businessInfo->leadStage, u""_s);
    EXPECT_EQ(changed.businessInfo->callRemark, u"REFERRED"_s);
    EXPECT_FALSE(changed.businessInfo->noShow || changed.businessInfo->panShared);

    // Parts of the change that were not set leave no key in the body, so a stage change does not
    // send an empty remark along.
    EXPECT_EQ(LeadStages::stageUpdateBody(5, {.stage = u"LOST"_s}).toJson(), R"({"id":5,"stage":"LOST"})");
}

// ---- filters --------------------------------------------------------------

TEST(LeadFiltersTest, OnlyADate)
{
    LeadFilters filters;
    filters.createdAfter.set(QDate(2024, 3, 5));
    // Without a partner id in the last place, both partner_id and include_partners stay out of the
    // query.
    const LeadFilterQuery query = filters.buildQuery(LeadFilters::ListParts{u"-createdAt"_s, false, std::nullopt});
    EXPECT_EQ(query.withoutSearch(), u"created_on_after=2024-03-05&ordering=-createdAt&all=false&is_master=false"_s);
    const QList<AppliedFilter> chips = filters.chips({}, {});
    ASSERT_EQ(chips.size(), 1);
    // A filter with one value gives a chip with an invalid QVariant, as its key is enough to
    // remove it.
    EXPECT_EQ(chips[0], (AppliedFilter{u"created_after"_s, u"2024-03-05"_s, QVariant()}));
}

TEST(LeadFiltersTest, EveryValueIsEncodedAndTheSearchTakesItsPlace)
{
    LeadFilters filters;
    // Outer spaces are trimmed before encoding: " Ann & Bo " becomes Ann%20%26%20Bo. A raw & or =
    // in these values would start a new parameter, and a raw # would cut the query off.
    filters.nameFilter.set(u" Ann & Bo "_s);
    filters.selectedCompanies.set(u"Acme,Beta Co"_s);
    filters.selectedLeadStatuses.set(u"NOT_STARTED,REFERRED"_s);
    filters.selectedCallRemarks.set(u"A&B=1"_s);
    filters.selectedLeadStage.set(u"LOST#1"_s);
    filters.selectedCountries.set(u"India,Sri Lanka"_s);
    // A minimum of 0 is still written out, because the range goes as one parameter: 0-5000.
    filters.minEmployees.set(0);
    filters.maxEmployees.set(5000);
    filters.createdById.set(7);
    const LeadFilterQuery query = filters.buildQuery(LeadFilters::ListParts{u"-createdAt"_s, false, 12});
    // The search goes between employees_range and lead_status, not at the end, so the query has to
    // keep the parts before and after it apart.
    EXPECT_EQ(query.withSearch(u" lab two "_s),
              u"name=Ann%20%26%20Bo&company=Acme%2CBeta%20Co&employees_range=0-5000&search=lab%20two"
              "&lead_status=NOT_STARTED%2CREFERRED&call_remark=A%26B%3D1&lead_stage=LOST%231"
              "&country__in=India%2CSri%20Lanka&created_by=7&ordering=-createdAt&all=false&is_master=false"
              "&partner_id=12&include_partners=true"_s);
    // A blank search adds no search key at all, rather than an empty one.
    EXPECT_EQ(query.withSearch(u"  "_s), query.withoutSearch());
    // My leads: no list parts.
    EXPECT_FALSE(filters.buildQuery(std::nullopt).withoutSearch().contains(u"ordering"));
}

TEST(LeadFiltersTest, BlankTextGivesAChipButNoQueryPart)
{
    LeadFilters filters;
    filters.nameFilter.set(u"   "_s);
    // The query looks at the trimmed name, the chip at the raw text, so three spaces count as a
    // filter for the one and not for the other.
    EXPECT_EQ(filters.buildQuery(std::nullopt).withoutSearch(), u""_s);
    ASSERT_EQ(filters.chips({}, {}).size(), 1);
    EXPECT_EQ(filters.chips({}, {})[0].label, u"   "_s);
}

TEST(LeadFiltersTest, ChipsAreLabelledAndInOrder)
{
    LeadFilters filters;
    filters.selectedLeadStatuses.set(u"NOT_STARTED,REFERRED"_s);
    filters.selectedCallRemarks.set(u"CALL_BACK,UNKNOWN"_s);
    filters.selectedLeadStage.set(u"WON"_s);
    // The blank entry between the commas gives no chip, so this text yields two.
    filters.selectedCompanies.set(u"Acme, ,Beta"_s);
    filters.createdById.set(3);
    filters.createdByName.set(u"Sam"_s);
    QStringList shown;
    // Chips from list filters carry the entry to remove; the others carry no value and print as
    // "-".
    for (const AppliedFilter &chip :
         filters.chips({opt(u"CALL_BACK"_s, u"Call back"_s)}, {opt(u"WON"_s, u"Closed Won"_s)}))
        shown.append(chip.key + u':' + chip.label + u':' + (chip.value.isValid() ? chip.value.toString() : u"-"_s));
    // The order is fixed by chips(), not by the order of the set calls: the companies were set
    // fourth and come first. Status labels come from the fixed map, while remark and stage labels
    // come from the options passed in. UNKNOWN matches no option and shows its raw value, and
    // created_by shows the name instead of the id 3.
    EXPECT_EQ(shown, (QStringList{u"company:Acme:Acme"_s, u"company:Beta:Beta"_s, u"lead_status:Not started:NOT_STARTED"_s,
                                  u"lead_status:Referred to other person:REFERRED"_s,
                                  u"call_remark:Call back:CALL_BACK"_s, u"call_remark:UNKNOWN:UNKNOWN"_s,
                                  u"lead_stage:Closed Won:-"_s, u"created_by:Sam:-"_s}));
}

TEST(LeadFiltersTest, RemovingChips)
{
    LeadFilters filters;
    // For companies one removal takes out one entry, the first match, so the second Acme stays.
    filters.selectedCompanies.set(u"Acme,Beta,Acme"_s);
    filters.removeChip(u"company"_s, u"Acme"_s);
    EXPECT_EQ(filters.selectedCompanies(), u"Beta,Acme"_s);
    // Statuses behave differently from companies: both REFERRED entries go, and the space before
    // NOT_STARTED is trimmed away.
    filters.selectedLeadStatuses.set(u"REFERRED, NOT_STARTED,REFERRED"_s);
    filters.removeChip(u"lead_status"_s, u"REFERRED"_s);
    EXPECT_EQ(filters.selectedLeadStatuses(), u"NOT_STARTED"_s);
    // Removing a chip whose filter is unset must do no harm. With no value given, the whole filter
    // is emptied, as the second call shows.
    filters.removeChip(u"country"_s, std::nullopt);
    filters.selectedCountries.set(u"India"_s);
    filters.removeChip(u"country"_s, std::nullopt);
    EXPECT_EQ(filters.selectedCountries(), u""_s);

    filters.revenueRange.set({5, 500});
    // Moving the slider alone changes no filter; this call copies its positions into the minimum
    // and maximum.
    filters.takeRangeBounds();
    EXPECT_EQ(filters.minRevenue(), 5);
    filters.removeChip(u"revenue"_s, std::nullopt);
    EXPECT_EQ(filters.minRevenue(), 0);
    EXPECT_EQ(filters.maxRevenue(), LeadFilters::kRevenueMax);
    // The slider has to go back as well, or the next takeRangeBounds() would bring the removed
    // bounds of 5 and 500 back.
    EXPECT_EQ(filters.revenueRange(), (FilterRange{0, double(LeadFilters::kRevenueMax)}));

    filters.tagFilter.set(u"x"_s);
    filters.removeChip(u"no_such_chip"_s, std::nullopt);
    EXPECT_EQ(filters.tagFilter(), u"x"_s);
}

TEST(LeadFiltersTest, SliderPositionsBecomeTheBounds)
{
    LeadFilters filters;
    // Positions are rounded to the nearest whole number, not cut: 100.4 gives 100 and 4999.6 gives
    // 5000.
    filters.employeeRange.set({100.4, 4999.6});
    filters.takeRangeBounds();
    EXPECT_EQ(filters.minEmployees(), 100);
    EXPECT_EQ(filters.maxEmployees(), 5000);
    EXPECT_TRUE(filters.buildQuery(std::nullopt).withoutSearch().contains(u"employees_range=100-5000"));
    // Positions outside the scale are clamped to its ends, so -3 gives 0.
    filters.employeeRange.set({-3, 1e9});
    filters.takeRangeBounds();
    EXPECT_EQ(filters.minEmployees(), 0);
    EXPECT_EQ(filters.maxEmployees(), LeadFilters::kEmployeesMax);
}

TEST(LeadFiltersTest, ClearPutsEverythingBack)
{
    LeadFilters filters;
    int changes = 0;
    QObject owner;
    filters.watchAll(&owner, [&] { ++changes; });
    filters.emailFilter.set(u"a@b"_s);
    filters.updatedById.set(4);
    filters.createdBefore.set(QDate(2024, 1, 1));
    // One notification for each set, whether the filter holds text, an id or a date. The count is
    // not checked after clear(), which leaves open how many notifications a clear sends.
    EXPECT_EQ(changes, 3);
    filters.clear();
    EXPECT_TRUE(filters.chips({}, {}).isEmpty());
    EXPECT_EQ(filters.buildQuery(std::nullopt).withoutSearch(), u""_s);
}

// ---- the lead form --------------------------------------------------------

TEST(LeadFormTest, SchemesAndSnakeCase)
{
    EXPECT_EQ(LeadForm::withScheme(u" acme.com "_s), u"https://acme.com"_s);
    EXPECT_EQ(LeadForm::withScheme(u"http://acme.com"_s), u"http://acme.com"_s);
    // The scheme is recognised in any case and kept as typed, so no second one is put in front.
    EXPECT_EQ(LeadForm::withScheme(u"HTTP://acme.com"_s), u"HTTP://acme.com"_s);
    EXPECT_EQ(LeadForm::withScheme(u"  "_s), u""_s);
    EXPECT_EQ(LeadForm::snakeCase(u"personLinkedinUrl"_s), u"person_linkedin_url"_s);
    EXPECT_EQ(LeadForm::snakeCase(u"name"_s), u"name"_s);
}

TEST(LeadFormTest, StoredPhoneSplitsByTheLongestKnownCode)
{
    using Split = LeadForm::PhoneSplit;
    EXPECT_EQ(LeadForm::splitStoredPhone(u"+919876543210"_s), (Split{u"91"_s, u"9876543210"_s}));
    // Both 1 and 1876 are known codes that fit here; the longer one wins, or the number would keep
    // 876 in front.
    EXPECT_EQ(LeadForm::splitStoredPhone(u"+18765551234"_s), (Split{u"1876"_s, u"5551234"_s}));
    // The space stays with the number, so code and rest still join to the stored text.
    EXPECT_EQ(LeadForm::splitStoredPhone(u"+1 555"_s), (Split{u"1"_s, u" 555"_s}));
    EXPECT_EQ(LeadForm::splitStoredPhone(u"+4420794601"_s), (Split{u"44"_s, u"20794601"_s}));
    // No known code: the first four digits, which joins back to the same text.
    EXPECT_EQ(LeadForm::splitStoredPhone(u"+999912345678"_s), (Split{u"9999"_s, u"12345678"_s}));
    // Without a leading plus, or without digits after it, there is no split at all.
    EXPECT_FALSE(LeadForm::splitStoredPhone(u"+abc"_s));
    EXPECT_FALSE(LeadForm::splitStoredPhone(u"9876"_s));
}

TEST(LeadFormTest, BodyKeysOrderAndEmptyFields)
{
    LeadForm form;
    form.nameField.set(u" Ann "_s);
    form.lastNameField.set(u"  "_s);
    form.corporatePhoneField.set(u" 9876543210 "_s);
    // The dial code is held without its plus; the body adds it and joins the trimmed number,
    // giving +919876543210.
    form.phoneDialCode.set(u"91"_s);
    form.countryField.set(u"typed"_s);
    // A picked country wins over typed text, so "typed" never reaches the body.
    form.selectedCountry.set(u" India "_s);
    form.websiteField.set(u"acme.com"_s);
    form.twitterUrlField.set(u"http://x.com/a"_s);
    form.selectedCompanyId.set(7);
    form.setSelectedContacts({{3, u"Cy"_s}, {4, u"Di"_s}});
    // Tags are split at commas, trimmed, and dropped when blank, which leaves a and b.
    form.productTagsField.set(u" a , ,b, "_s);
    // The comparison is on the exact text, so key order counts too: twitter_url comes before
    // website although it was set after it. The blank last name has no key, and contacts are sent
    // by id without their names.
    EXPECT_EQ(form.buildBody().toJson(),
              R"({"name":"Ann","corporate_phone":"+919876543210","country":"India","twitter_url":"http://x.com/a",)"
              R"("website":"https://acme.com","associated_company":7,"associated_contact_ids":[3,4],)"
              R"("product_tags":["a","b"]})");
    form.clear();
    EXPECT_EQ(form.buildBody().toJson(), "{}");
}

TEST(LeadFormTest, PrefillFromALead)
{
    LeadForm form;
    // Set before prefill() to show that prefilling leaves it alone, even for a lead with another
    // country and dial code.
    form.phoneCountry.set(u"Nepal"_s);
    Lead lead;
    lead.name = u"Ann"_s;
    lead.corporatePhone = u" +919876543210 "_s;
    lead.seniority = u" CTO "_s;
    lead.country = u"India"_s;
    lead.associatedCompany = u"12"_s;
    lead.associatedContactIds = {3, 9};
    // The known contacts come in the opposite order to the lead's ids; the names must follow the
    // ids, 3 and then 9.
    form.prefill(lead, {{9, u"Nine"_s}, {3, u"Three"_s}});
    EXPECT_EQ(form.phoneDialCode(), u"91"_s);
    EXPECT_EQ(form.corporatePhoneField(), u"9876543210"_s);
    EXPECT_EQ(form.titleField(), u"CTO"_s);
    EXPECT_EQ(form.selectedCountry(), u"India"_s);
    EXPECT_EQ(form.phoneCountry(), u"Nepal"_s);
    // The lead's company is text, so even "12" goes into the name and is not taken for an id.
    EXPECT_EQ(form.selectedCompanyName(), u"12"_s);
    EXPECT_FALSE(form.selectedCompanyId().has_value());
    EXPECT_EQ(form.selectedContactNames.values(), (QStringList{u"Three"_s, u"Nine"_s}));
    // Saving unchanged sends the phone back as it was stored.
    EXPECT_TRUE(form.buildBody().toJson().contains(R"("corporate_phone":"+919876543210")"));

    Lead single;
    single.associatedContact = u"17"_s;
    // Prefilling the same form again must replace contacts 3 and 9. The single contact's text "17"
    // becomes an id, and as no known contact names it, the name map stays empty.
    form.prefill(single, {});
    EXPECT_EQ(form.selectedContactIds.values(), (QList<qint64>{17}));
    EXPECT_TRUE(form.selectedContactNames.isEmpty());
}

} // namespace
