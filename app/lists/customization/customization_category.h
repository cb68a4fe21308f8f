#pragma once
// The customisable option lists: four modules and fourteen lists, each read
// from its list endpoint and written back whole to its bulk-sync endpoint.

#include <QList>
#include <QString>

// The modules of the customization screen. Travels beside the list; here it
// only tells the contacts' call-remark list apart.
enum class CustomizationCategory { contacts, leads, deals, tasks };

// The fourteen lists; the order is their index.
enum class CustomizationSubCategory {
    callRemark,
    callStatus,
    bulkImportMappings,
    leadStage,
    leadCallRemark,
    leadBulkImportMappings,
    dealStage,
    referralSource,
    dealType,
    dealPipeline,
    dealPriority,
    taskType,
    priority,
    status,
};

// The per-list constants of the customization feature.
namespace CustomizationSubCategoryExt {

// Every list, in index order.
const QList<CustomizationSubCategory> &all();

// "Call Remark", "Lead Import Mapping", "Task Status"…
QString title(CustomizationSubCategory sub);
// "Define and manage " and the title in lower case.
QString description(CustomizationSubCategory sub);
// The value name: "callRemark", "leadStage"…
QString name(CustomizationSubCategory sub);
// "CustomizationSubCategory." followed by the value name.
QString text(CustomizationSubCategory sub);
// The module the customization screen passes with the list.
CustomizationCategory module(CustomizationSubCategory sub);
// The path of the list endpoint, appended to BASE_URL ("/leads/lead_stage/").
QString listPath(CustomizationSubCategory sub);
// The list path followed by "bulk-sync/".
QString bulkSyncPath(CustomizationSubCategory sub);
// The asset of the list's empty state ("assets/svg/flow_chart.svg").
QString emptyStateImage(CustomizationSubCategory sub);
// The two import-mapping lists, which take no new entries from the pages.
bool isImportMapping(CustomizationSubCategory sub);

} // namespace CustomizationSubCategoryExt
