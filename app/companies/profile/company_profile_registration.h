#pragma once

// Puts the company pages under their names: the desktop page
// "CompanyProfileScreenDesktop" and the small-screen route "/company-profile".
void registerCompanyProfilePages();
