#pragma once

// Makes the login slice's controllers available to the route bindings and
// gives "/onboarding", "/login" and "/otp-login" their pages. Called once at
// start-up, before the first route opens.
void registerLoginFeature();
