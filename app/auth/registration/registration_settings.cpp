/*
 * Hands out one shared, modifiable settings object, created on first use.
 */
#include "app/auth/registration/registration_settings.h"

RegistrationSettings &RegistrationSettings::current()
{
    static RegistrationSettings settings;
    return settings;
}
