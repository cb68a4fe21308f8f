#pragma once
// Wires the option-list customization, the sheets and the success page into
// the core: the controller for the initial binding, the page of "/success"
// and the UI kit's multi-select sheet.

void registerListsSheetsFeature();
