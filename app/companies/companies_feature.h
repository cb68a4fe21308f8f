#pragma once

// Companies: the company controllers, the desktop company pages and the
// hooks the home shell and the lead form read.
void registerCompaniesFeature();
// Fills CompanyPickerSource (the company pickers of the deal and lead forms)
// over CompaniesController; part of registerCompaniesFeature.
void installCompanyPickerSource();
