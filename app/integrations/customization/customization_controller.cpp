/*
 * Holds the fixed catalogue of customisable lists and the state of the index that shows it. A
 * search copies the matching part of allSections() into filteredSections and the titles of those
 * sections into expandedSections. Section titles serve as the keys of expandedSections, so two
 * sections must not share one.
 */
#include "app/integrations/customization/customization_controller.h"

#include "platform/locator/locator.h"

#include <algorithm>

using namespace Qt::StringLiterals;

const QList<CustomizationSectionData> &CustomizationController::allSections()
{
    using Sub = CustomizationSubCategory;
    using Cat = CustomizationCategory;
    // Built on the first call and shared by reference afterwards. The second string of a section
    // is a symbol name, which the screen maps to an icon, while the items carry the path of their
    // asset directly.
    static const QList<CustomizationSectionData> sections{
        {u"Contacts"_s, u"contacts"_s,
         {{u"Call Remark"_s, Sub::callRemark, Cat::contacts, u"assets/svg/call_remarks.svg"_s},
          {u"Call Status"_s, Sub::callStatus, Cat::contacts, u"assets/svg/call-status.svg"_s},
          {u"Bulk Import Mappings"_s, Sub::bulkImportMappings, Cat::contacts, u"assets/svg/bulk_import.svg"_s}}},
        {u"Leads"_s, u"person"_s,
         {{u"Call Remark"_s, Sub::leadCallRemark, Cat::leads, u"assets/svg/call_remarks.svg"_s},
          {u"Lead Stage"_s, Sub::leadStage, Cat::leads, u"assets/svg/flow_chart.svg"_s},
          {u"Bulk Import Mappings"_s, Sub::leadBulkImportMappings, Cat::leads, u"assets/svg/bulk_import.svg"_s}}},
        {u"Deals"_s, u"money"_s,
         {{u"Deal Stage"_s, Sub::dealStage, Cat::deals, u"assets/svg/flow_chart.svg"_s},
          {u"Referral Source"_s, Sub::referralSource, Cat::deals, u"assets/svg/refferal_source.svg"_s},
          {u"Deal Type"_s, Sub::dealType, Cat::deals, u"assets/svg/deal_type.svg"_s},
          {u"Deal Pipeline"_s, Sub::dealPipeline, Cat::deals, u"assets/svg/deal_pipeline.svg"_s},
          {u"Deal Priority"_s, Sub::dealPriority, Cat::deals, u"assets/svg/deal_priority.svg"_s}}},
        {u"Tasks"_s, u"task"_s,
         {{u"Task Type"_s, Sub::taskType, Cat::tasks, u"assets/svg/task_type.svg"_s},
          {u"Priority"_s, Sub::priority, Cat::tasks, u"assets/svg/deal_priority.svg"_s},
          {u"Status"_s, Sub::status, Cat::tasks, u"assets/svg/status.svg"_s}}},
    };
    return sections;
}

CustomizationController &CustomizationController::findOrRegister()
{
    auto &locator = platform::Locator::instance();
    // An existing registration is kept, so callers share its state. After a lazy registration the
    // find() below creates the controller.
    if (!locator.tryFind<CustomizationController>())
        locator.lazyPut<CustomizationController>([] { return std::make_unique<CustomizationController>(); },
                                                 platform::Lifetime::Permanent);
    return locator.find<CustomizationController>();
}

void CustomizationController::onInit()
{
    filteredSections.assignAll(allSections());
}

void CustomizationController::onSearchChanged(const QString &query)
{
    const QString q = query.trimmed().toLower();
    // A blank search brings back the whole catalogue and closes every section, those opened by
    // hand included.
    if (q.isEmpty()) {
        filteredSections.assignAll(allSections());
        expandedSections.clear();
        return;
    }
    QList<CustomizationSectionData> kept;
    QList<QString> open;
    for (const CustomizationSectionData &section : allSections()) {
        CustomizationSectionData shown = section;
        // A match in the section's title keeps all its items. Otherwise the matching items stay,
        // and a section without any is left out. "stage" gives Leads with Lead Stage and Deals
        // with Deal Stage; "deals" gives the whole Deals section.
        if (!section.title.toLower().contains(q)) {
            shown.items.clear();
            for (const CustomizationItem &item : section.items)
                if (item.title.toLower().contains(q))
                    shown.items.append(item);
            if (shown.items.isEmpty())
                continue;
        }
        kept.append(shown);
        open.append(shown.title);
    }
    filteredSections.assignAll(kept);
    expandedSections.assignAll(open);
}

void CustomizationController::toggleSection(const QString &title)
{
    // removeOne() reports whether the title was there, so one call both tests for an open section
    // and closes it.
    if (!expandedSections.removeOne(title))
        expandedSections.add(title);
}

int CustomizationController::gridColumns(int width)
{
    // One column for each full 232 of width, held between 1 and 6: 200 gives 0 and is raised to 1,
    // 700 gives 3, and 2000 gives 8 and is lowered to 6.
    return std::clamp(width / 232, 1, 6);
}

qreal CustomizationController::cardWidth(int width)
{
    const int columns = gridColumns(width);
    // The gaps between the columns come off first: at 700, three columns have two gaps, so (700 -
    // 24) / 3 is about 225.3. gridColumns() returns at least 1, so the division is defined.
    return qreal(width - (columns - 1) * 12) / columns;
}
