#pragma once

// Wires the role and account part of sign-in into the core: the binding
// providers of AccountController and AccessController, the splash's
// AccessController prewarm, and the sign-out hook that empties the account
// controller. Runs once; later calls do nothing.
void registerAccountFeature();
