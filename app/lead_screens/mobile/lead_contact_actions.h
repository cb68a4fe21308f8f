#pragma once

// The small-screen lead header uses the shared record action buttons; the
// meeting seam lives with them.
#include "app/contact_actions/contact_actions.h"
