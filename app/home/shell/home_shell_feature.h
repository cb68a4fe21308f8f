#pragma once

// Wires the desktop shell into the core: the page of "/home" and the
// BottomNavController of its binding.
void registerHomeShellFeature();
