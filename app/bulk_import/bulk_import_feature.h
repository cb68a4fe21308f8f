#pragma once

// Bulk import: the import controller, the desktop import pages and their
// places in the shell.
void registerBulkImportFeature();
