#pragma once

// Wires the invoices in: the three routes' pages and both controllers.
void registerInvoicesFeature();
