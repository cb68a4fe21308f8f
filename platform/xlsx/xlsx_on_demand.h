#pragma once

// The XLSX reader as the application calls it: the reader and QuaZip live in
// the module "spreadsheet" of the data folder, loaded with the first workbook
// read (see platform/plugins/lazy_module.h). Same answer as readFirstSheet;
// a module that cannot be loaded gives ok false with the reason.

#include "platform/xlsx/xlsx_reader.h"

namespace platform::xlsx {

// The module's entry.
inline constexpr const char *kReadFirstSheetEntry = "rivevad_xlsx_read_first_sheet";
using ReadFirstSheetEntry = void (*)(const QByteArray &bytes, XlsxResult &result);

XlsxResult readFirstSheetOnDemand(const QByteArray &bytes);

} // namespace platform::xlsx
