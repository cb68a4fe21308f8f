#pragma once

// Registers the add-lead pages and the saved-list detail page: the desktop
// pages with ShellPages, the small-screen form with the "/add-new-lead" route.
void registerAddLeadScreens();
