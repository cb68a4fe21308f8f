#pragma once

// Makes the sign-up wizard and the password reset path available: their
// controllers to the route bindings and their pages to the route table.
void registerRegistrationFeature();
