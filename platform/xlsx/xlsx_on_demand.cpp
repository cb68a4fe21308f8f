/*
 * Resolves the reader's entry in the module and lets it fill the result; when that fails, the
 * reason becomes the result's error.
 */
#include "platform/xlsx/xlsx_on_demand.h"

#include "platform/plugins/lazy_module.h"

namespace platform::xlsx {

XlsxResult readFirstSheetOnDemand(const QByteArray &bytes)
{
    XlsxResult result;
    QString failure;
    const auto entry = LazyModule::resolve<ReadFirstSheetEntry>(u"spreadsheet", kReadFirstSheetEntry, &failure);
    if (!entry) {
        result.error = failure;
        return result;
    }
    entry(bytes, result);
    return result;
}

} // namespace platform::xlsx
