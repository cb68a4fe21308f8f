#pragma once

// Gives the small-screen LinkedIn routes their pages and bindings.
void registerLinkedinMobilePages();
