#pragma once
#include "platform/app_entry.h"

// Start-up of the application inside the host's window.
class Application
{
public:
    static int start(const platform::AppLaunch &launch);
};
