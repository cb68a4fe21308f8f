#pragma once

// Makes the lead controllers available to the route bindings ("/home"
// registers LeadsController, MyLeadsController and LeadListController).
void registerLeadsFeature();
