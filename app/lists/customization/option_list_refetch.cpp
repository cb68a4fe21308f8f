/*
 * Keeps one reload function per option list in a table shared by the whole process, and runs it on
 * request. SubCategoryController asks for it after a successful save.
 */
#include "app/lists/customization/option_list_refetch.h"

#include <QHash>

namespace {

QHash<int, OptionListRefetch::Refetch> &refetches()
{
    static QHash<int, OptionListRefetch::Refetch> registered;
    return registered;
}

} // namespace

void OptionListRefetch::setRefetch(CustomizationSubCategory sub, Refetch refetch)
{
    if (refetch)
        refetches().insert(static_cast<int>(sub), std::move(refetch));
    else
        refetches().remove(static_cast<int>(sub));
}

bool OptionListRefetch::run(CustomizationSubCategory sub)
{
    // A copy: the reload may register or remove reloads itself.
    const Refetch refetch = refetches().value(static_cast<int>(sub));
    if (!refetch)
        return false;
    refetch();
    return true;
}

void OptionListRefetch::clear()
{
    refetches().clear();
}
