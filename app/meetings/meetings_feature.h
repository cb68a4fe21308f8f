#pragma once

// Registers the meeting controller, the meeting pages and the scheduling
// hand-off of the record pages.
void registerMeetingsFeature();
