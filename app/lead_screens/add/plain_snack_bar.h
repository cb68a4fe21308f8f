#pragma once

// The plain snackbar lives with the contact actions, whose Call button
// tells a failed dial with it; the small-screen forms reach it here too.
#include "app/contact_actions/plain_snack_bar.h"
