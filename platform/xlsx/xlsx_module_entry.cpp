// The "spreadsheet" module's one exported entry (see xlsx_on_demand.h).
#include "platform/xlsx/xlsx_on_demand.h"

extern "C" __attribute__((visibility("default"))) void rivevad_xlsx_read_first_sheet(const QByteArray &bytes,
                                                                                     platform::xlsx::XlsxResult &result)
{
    result = platform::xlsx::readFirstSheet(bytes);
}
