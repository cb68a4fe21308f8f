#pragma once

// The country a member form starts with: the dial code and country name the
// country controller guessed, copied at once when it holds them, else as
// soon as they arrive while the form still has no dial code.

#include "app/ui_kit/country_controller.h"

#include "platform/locator/locator.h"
#include "platform/rx/rx.h"

#include <QObject>
#include <QString>

#include <optional>

inline void copyGuessedDialCode(QObject *owner, platform::Rx<std::optional<QString>> &dialCode,
                                platform::Rx<std::optional<QString>> &selectedCountry,
                                platform::Rx<std::optional<QString>> &phoneCountry)
{
    auto *country = platform::Locator::instance().tryFind<CountryController>();
    if (!country)
        return;
    const auto copy = [&dialCode, &selectedCountry, &phoneCountry, country] {
        dialCode.set(country->dialCode());
        selectedCountry.set(country->countryName());
        phoneCountry.set(country->countryName());
    };
    if (!country->dialCode().isEmpty()) {
        copy();
        return;
    }
    country->dialCode.watch(owner, [&dialCode, country, copy] {
        if (!country->dialCode().isEmpty() && !dialCode())
            copy();
    });
}
