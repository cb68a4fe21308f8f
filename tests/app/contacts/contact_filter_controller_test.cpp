// ContactFilterController: the query suffix, its encoding, the chips and
// their removal.

#include "app/contacts/contact_filter_controller.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sets filters on the contact filter controller and reads them back in two forms: the query suffix
// for the contact list and the chips shown to the user. The suffix is built afresh from the fields
// at each call, while the chips are a stored list that calculateAppliedFilters() fills, so a test
// calls that before reading them. Removing a chip by its key, with or without a value, changes the
// underlying fields too. The two forms do not cover the same fields, and their order differs.
QJsonObject option(const QString &value, const QString &label)
{
    return {{u"value"_s, value}, {u"label"_s, label}, {u"color"_s, u"#fff"_s}};
}

// Reads the stored chips, so it shows the state of the last calculation and not of later edits.
QStringList chipTexts(const ContactFilterController &filter)
{
    QStringList out;
    for (const AppliedFilter &chip : filter.appliedFilters())
        out.append(dtAppliedFilterChipText(chip.key, chip.label));
    return out;
}

TEST(ContactFilter, NothingSetGivesNothing)
{
    ContactFilterController filter;
    EXPECT_EQ(filter.generateFilterParams(), u""_s);
    filter.calculateAppliedFilters();
    EXPECT_TRUE(filter.appliedFilters.isEmpty());
}

TEST(ContactFilter, EveryValueIsPercentEncodedInOrder)
{
    // One filter of many kinds is set, so a single comparison covers the names, the order and the
    // encoding of the parameters.
    ContactFilterController filter;
    filter.titleController.set(u"sales & ops"_s);
    filter.assignationStatus.set(ContactFilterController::kUnassigned);
    // The id is taken from the nested user object. The two ids, 4 and 6, are joined by a comma
    // that is itself encoded, hence 4%2C6.
    filter.selectedAssignedUsers.add({{u"user"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ann"_s}}}});
    filter.selectedAssignedUsers.add({{u"user"_s, QJsonObject{{u"id"_s, 6}}}});
    filter.selectedCreatedBy.add({{u"user"_s, QJsonObject{{u"id"_s, 1}}}});
    filter.selectedTags.add({{u"id"_s, 3}, {u"tag_name"_s, u"vip"_s}});
    // A tag without an id cannot be sent and is left out, so "tags" holds just 3.
    filter.selectedTags.add({{u"tag_name"_s, u"no id"_s}});
    filter.emailController.set(u"a+b@x.io"_s);
    // The value goes into the query; the label is for display.
    filter.selectedCallStatuses.add(option(u"Hot"_s, u"Hot lead"_s));
    filter.selectedCallStatuses.add(option(u"Cold"_s, u"Cold lead"_s));
    filter.selectedCompanies.add({9, u"Acme"_s});
    filter.selectedSources.add(u"Web form"_s);
    filter.selectedBusinesses.add({{u"id"_s, 2}, {u"name"_s, u"B"_s}});
    filter.selectedCountries.add(u"India"_s);
    filter.selectedCountries.add(u"Côte d'Ivoire"_s);
    filter.createdAfterController.set(u"2024-01-01"_s);
    filter.createdBeforeController.set(u"2024-02-01"_s);
    // This field has no part in the query, as the expected text shows.
    filter.productTagsController.set(u"ignored"_s);
    // Each value is encoded by its UTF-8 bytes, so "ô" becomes %C3%B4, and a space becomes %20 and
    // not a plus. The apostrophe stays as it is.
    EXPECT_EQ(filter.generateFilterParams(),
              u"&title=sales%20%26%20ops&assignation_status=unassigned&assigned_to_user=4%2C6&created_by=1"
              "&tags=3&email=a%2Bb%40x.io&call_status=Hot%2CCold&associated_company__id=9&source=Web%20form"
              "&business__id=2&country__in=India%2CC%C3%B4te%20d'Ivoire"
              "&created_on_after=2024-01-01&created_on_before=2024-02-01"_s);

    ContactFilterController tagsWithoutIds;
    tagsWithoutIds.selectedTags.add({{u"name"_s, u"x"_s}});
    // With no id left, the whole parameter is dropped; an empty "&tags=" would be a different
    // request.
    EXPECT_EQ(tagsWithoutIds.generateFilterParams(), u""_s);
    tagsWithoutIds.assignationStatus.set(ContactFilterController::kAssigned);
    EXPECT_EQ(tagsWithoutIds.generateFilterParams(), u"&assignation_status=assigned"_s);
}

TEST(ContactFilter, ChipsInTheirOrderWithLabels)
{
    ContactFilterController filter;
    // The last chip is set first, and the others are mixed as well, to show that the order of the
    // chips does not follow the order of setting.
    filter.createdBeforeController.set(u"2024-02-01"_s);
    filter.selectedAssignedUsers.add({{u"user"_s, QJsonObject{{u"id"_s, 4}, {u"name"_s, u"Ann"_s}}}});
    filter.selectedAssignedUsers.add(QJsonObject{{u"id"_s, 5}}); // no user object
    filter.assignationStatus.set(ContactFilterController::kUnassigned);
    filter.createdAfterController.set(u"2024-01-01"_s);
    // No name, so its chip reads UNKNOWN, as for the user without a user object.
    filter.selectedBusinesses.add({{u"id"_s, 2}});
    filter.selectedCompanies.add({9, u"Acme"_s});
    filter.selectedCallRemarks.add(option(u"cb"_s, u"Call back"_s));
    filter.seniorityController.set(u"senior"_s);
    filter.selectedTags.add({{u"id"_s, 3}, {u"name"_s, u"vip"_s}});
    // A tag without a name gives no chip, unlike a nameless business. The creator set below has
    // none either.
    filter.selectedTags.add({{u"id"_s, 4}});
    filter.titleController.set(u"CTO"_s);
    filter.selectedCreatedBy.add({{u"user"_s, QJsonObject{{u"id"_s, 1}}}});
    filter.calculateAppliedFilters();
    EXPECT_EQ(chipTexts(filter),
              (QStringList{u"TITLE : CTO"_s, u"TAGS : VIP"_s, u"SENIORITY : SENIOR"_s, u"CALL REMARK : CALL BACK"_s,
                           u"COMPANY : ACME"_s, u"BUSINESS : UNKNOWN"_s, u"CREATED AFTER : 2024-01-01"_s,
                           u"ASSIGNATION STATUS : UNASSIGNED CONTACTS"_s, u"ASSIGNED TO USER : ANN"_s,
                           u"ASSIGNED TO USER : UNKNOWN"_s, u"CREATED BEFORE : 2024-02-01"_s}));
    // The stored label keeps its own spelling; the capitals come from the function that makes the
    // chip's text.
    EXPECT_EQ(filter.appliedFilters()[7].label, u"UnAssigned Contacts"_s);
}

TEST(ContactFilter, RemovingAChip)
{
    ContactFilterController filter;
    filter.createdAfterController.set(u"2024-01-01"_s);
    filter.createdBeforeController.set(u"2024-02-01"_s);
    const QJsonObject vip{{u"id"_s, 3}, {u"name"_s, u"vip"_s}};
    filter.selectedTags.add(vip);
    filter.selectedTags.add({{u"id"_s, 4}, {u"name"_s, u"new"_s}});
    filter.selectedCompanies.add({9, u"Acme"_s});
    filter.selectedCompanies.add({10, u"Beta"_s});
    filter.calculateAppliedFilters();

    // The two dates are removed one by one: the other must stay.
    filter.removeAppliedFilter(u"created_after"_s);
    EXPECT_EQ(filter.createdAfterController(), u""_s);
    EXPECT_EQ(filter.createdBeforeController(), u"2024-02-01"_s);

    // With a value, just the matching entry goes and the other tag remains.
    filter.removeAppliedFilter(u"tags"_s, QJsonValue(vip));
    ASSERT_EQ(filter.selectedTags.size(), 1);
    EXPECT_EQ(filter.selectedTags[0].value(u"id").toInt(), 4);

    // No new calculation is asked for here, so the removals themselves must have refreshed the
    // chips: now "new", Acme, Beta and the date. It is a copy, because the next removal changes
    // the list it came from.
    const AppliedFilter beta = filter.appliedFilters()[2]; // after the tag "new" and Acme
    ASSERT_EQ(beta.label, u"Beta"_s);
    filter.removeAppliedFilter(beta.key, beta.value);
    EXPECT_EQ(filter.selectedCompanies.values(), (QList<FilterCompany>{{9, u"Acme"_s}}));

    // Without a value, the key clears its whole list.
    filter.removeAppliedFilter(u"tags"_s);
    EXPECT_TRUE(filter.selectedTags.isEmpty());
    // A key that no filter has changes nothing, as the remaining chips show.
    filter.removeAppliedFilter(u"unknown"_s);
    EXPECT_EQ(chipTexts(filter), (QStringList{u"COMPANY : ACME"_s, u"CREATED BEFORE : 2024-02-01"_s}));
}

TEST(ContactFilter, ClearKeepsTheTagOptionsCache)
{
    ContactFilterController filter;
    // The cache holds the tags on offer, not a choice of the user, so clearing the filters must
    // leave it alone.
    filter.tagOptionsCache = {QJsonObject{{u"id"_s, 1}}};
    filter.titleController.set(u"x"_s);
    filter.productTagsController.set(u"y"_s);
    filter.selectedSources.add(u"Web"_s);
    filter.assignationStatus.set(ContactFilterController::kAssigned);
    filter.calculateAppliedFilters();
    filter.clear();
    EXPECT_EQ(filter.generateFilterParams(), u""_s);
    EXPECT_TRUE(filter.appliedFilters.isEmpty());
    // Checked directly, since this field does not show in the query and the check above would miss
    // it.
    EXPECT_EQ(filter.productTagsController(), u""_s);
    EXPECT_EQ(filter.tagOptionsCache.size(), 1);
}

} // namespace
