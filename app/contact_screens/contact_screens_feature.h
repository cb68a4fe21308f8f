#pragma once

// Registers the contact screens: the desktop pages with the shell, the
// small-screen routes with the route table, the contact controllers with the
// bindings, and the home controller behind the contact controllers' hooks.
void registerContactScreensFeature();
