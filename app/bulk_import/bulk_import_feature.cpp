#include "app/bulk_import/bulk_import_feature.h"

void registerBulkImportFeature() {}
