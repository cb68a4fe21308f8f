#pragma once

// Registers the company forms, filters, saved-list details and small-screen
// company pages (called from registerCompaniesFeature).
void registerCompanyFormsFeature();
