/*
 * Answers what is fixed about each option list (names, module, endpoint path, picture) from one
 * constant table. The lookups use the enum value as the row number, so rows and enum must keep the
 * same order. Longer texts and the bulk-sync path are put together from the row at each call. The
 * import-mapping check alone does not use the table.
 */
#include "app/lists/customization/customization_category.h"

#include <QtGlobal>

using namespace Qt::StringLiterals;

namespace {

struct ListFacts {
    // Read only by all(); the lookups go by position and do not compare it, so a misplaced row
    // would give another list's facts without any error.
    CustomizationSubCategory sub;
    QString name;
    CustomizationCategory module;
    QString title;
    // Begins and ends with a slash; bulkSyncPath relies on the last one.
    QString listPath;
    // Not unique to a list: lead and deal stages share one picture, as do both call-remark lists.
    QString image;
};

const QList<ListFacts> &facts()
{
    using C = CustomizationCategory;
    using S = CustomizationSubCategory;
    // Built once at the first call and kept until the program ends, so references into it stay
    // valid. A new list needs its row at the same position as its enum value.
    static const QList<ListFacts> table = {
        {S::callRemark, u"callRemark"_s, C::contacts, u"Call Remark"_s, u"/contacts/call_remark/"_s,
         u"assets/svg/call_remarks.svg"_s},
        {S::callStatus, u"callStatus"_s, C::contacts, u"Call Status"_s, u"/contacts/call_status/"_s,
         u"assets/svg/call-status.svg"_s},
        {S::bulkImportMappings, u"bulkImportMappings"_s, C::contacts, u"Contact Import Mapping"_s,
         u"/contacts/contact_import_mapping/"_s, u"assets/svg/bulk_import.svg"_s},
        {S::leadStage, u"leadStage"_s, C::leads, u"Lead Stage"_s, u"/leads/lead_stage/"_s,
         u"assets/svg/flow_chart.svg"_s},
        {S::leadCallRemark, u"leadCallRemark"_s, C::leads, u"Lead Call Remark"_s, u"/leads/call_remark/"_s,
         u"assets/svg/call_remarks.svg"_s},
        {S::leadBulkImportMappings, u"leadBulkImportMappings"_s, C::leads, u"Lead Import Mapping"_s,
         u"/leads/lead_import_mapping/"_s, u"assets/svg/bulk_import.svg"_s},
        {S::dealStage, u"dealStage"_s, C::deals, u"Deal Stage"_s, u"/deals/deal_stage/"_s,
         u"assets/svg/flow_chart.svg"_s},
        {S::referralSource, u"referralSource"_s, C::deals, u"Referral Source"_s, u"/deals/referral_source/"_s,
         u"assets/svg/refferal_source.svg"_s},
        {S::dealType, u"dealType"_s, C::deals, u"Deal Type"_s, u"/deals/type/"_s, u"assets/svg/deal_type.svg"_s},
        {S::dealPipeline, u"dealPipeline"_s, C::deals, u"Deal Pipeline"_s, u"/deals/pipeline/"_s,
         u"assets/svg/deal_pipeline.svg"_s},
        {S::dealPriority, u"dealPriority"_s, C::deals, u"Deal Priority"_s, u"/deals/priority/"_s,
         u"assets/svg/deal_priority.svg"_s},
        {S::taskType, u"taskType"_s, C::tasks, u"Task Type"_s, u"/tasks/task_type/"_s, u"assets/svg/task_type.svg"_s},
        {S::priority, u"priority"_s, C::tasks, u"Task Priority"_s, u"/tasks/priority/"_s,
         u"assets/svg/deal_priority.svg"_s},
        {S::status, u"status"_s, C::tasks, u"Task Status"_s, u"/tasks/status/"_s, u"assets/svg/status.svg"_s},
    };
    return table;
}

const ListFacts &factsOf(CustomizationSubCategory sub)
{
    // The table is in index order.
    return facts().at(static_cast<qsizetype>(sub));
}

} // namespace

namespace CustomizationSubCategoryExt {

const QList<CustomizationSubCategory> &all()
{
    // Taken from the table once, so a list added there appears here without further work.
    static const QList<CustomizationSubCategory> subs = [] {
        QList<CustomizationSubCategory> out;
        for (const ListFacts &f : facts())
            out.append(f.sub);
        return out;
    }();
    return subs;
}

QString title(CustomizationSubCategory sub)
{
    return factsOf(sub).title;
}

QString description(CustomizationSubCategory sub)
{
    // For leadCallRemark this gives "Define and manage lead call remark".
    return u"Define and manage "_s + title(sub).toLower();
}

QString name(CustomizationSubCategory sub)
{
    return factsOf(sub).name;
}

QString text(CustomizationSubCategory sub)
{
    return u"CustomizationSubCategory."_s + name(sub);
}

CustomizationCategory module(CustomizationSubCategory sub)
{
    return factsOf(sub).module;
}

QString listPath(CustomizationSubCategory sub)
{
    return factsOf(sub).listPath;
}

QString bulkSyncPath(CustomizationSubCategory sub)
{
    // "/leads/lead_stage/" becomes "/leads/lead_stage/bulk-sync/".
    return listPath(sub) + u"bulk-sync/"_s;
}

QString emptyStateImage(CustomizationSubCategory sub)
{
    return factsOf(sub).image;
}

bool isImportMapping(CustomizationSubCategory sub)
{
    // Named one by one because the table has no column for this; a further import-mapping list
    // must be added here as well.
    return sub == CustomizationSubCategory::bulkImportMappings
        || sub == CustomizationSubCategory::leadBulkImportMappings;
}

} // namespace CustomizationSubCategoryExt
