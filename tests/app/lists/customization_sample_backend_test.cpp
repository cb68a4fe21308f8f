// The option-list controller against the sample backend's seeded lists: what
// a user of scripts/run sees and changes on the customization pages.

#include "tests/app/lists/sheets_fixture.h"
#include "tests/app/core/sample_backend_fixture.h"

#include "app/lists/customization/sub_category_controller.h"
#include "tools/sample_backend/routes.h"
#include "tools/sample_backend/sample_data.h"
#include "tools/sample_backend/sample_server.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using S = CustomizationSubCategory;

// Loads every option list through the one shared controller from OnSampleBackend, then edits the
// deal types and loads them again. The controller holds one list at a time, so each loadData()
// replaces the entries before it. An edit therefore has to be synced before the reload that looks
// for it.
class CustomizationSampleBackendTest : public OnSampleBackend<SheetsTest>
{
};

TEST_F(CustomizationSampleBackendTest, EveryListIsSeededAndASaveIsKept)
{
    SubCategoryController &controller = SubCategoryController::ensureRegistered();
    for (S sub : CustomizationSubCategoryExt::all()) {
        runTask(controller.loadData(sub, CustomizationSubCategoryExt::module(sub)));
        SCOPED_TRACE(CustomizationSubCategoryExt::text(sub).toStdString());
        EXPECT_TRUE(controller.isLoaded());
        EXPECT_GE(controller.allItems.size(), 2);
    }

    runTask(controller.loadData(S::leadStage, CustomizationCategory::leads));
    // The entry is found by its stored value, so a change of its label would not break the test.
    const auto qualified = std::find_if(controller.allItems.begin(), controller.allItems.end(),
                                        [](const DropdownOptionModel &e) { return e.value == u"SALES_QUALIFIED"_s; });
    ASSERT_NE(qualified, controller.allItems.end());
    EXPECT_TRUE(qualified->isRestricted);

    runTask(controller.loadData(S::dealType, CustomizationCategory::deals));
    const qsizetype before = controller.allItems.size();
    controller.addItem(u"#43A047"_s, u"Cross-sell"_s);
    // One entry in and one out leave the count as it was, so the size check below needs the label
    // check beside it to show that both edits were kept.
    controller.deleteItem(controller.allItems.at(0).id);
    EXPECT_TRUE(runTask(controller.syncImmediate()));
    // This load replaces the edited entries in memory with what the backend stored.
    runTask(controller.loadData(S::dealType, CustomizationCategory::deals));
    EXPECT_EQ(controller.allItems.size(), before);
    EXPECT_EQ(controller.allItems.values().last().label, u"Cross-sell"_s);
    EXPECT_EQ(controller.allItems.values().last().value, u"cross-sell"_s);
}
