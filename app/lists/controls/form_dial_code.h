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
#include <utility>

// The copy is the form's own write, no edit of the user's: it runs with the
// form's `quiet` flag up, so a guess that arrives while a record is open
// marks nothing and never reaches its save.
inline void copyGuessedDialCode(QObject *owner, platform::Rx<std::optional<QString>> &dialCode,
                                platform::Rx<std::optional<QString>> &selectedCountry,
                                platform::Rx<std::optional<QString>> &phoneCountry, bool &quiet)
{
    auto *country = platform::Locator::instance().tryFind<CountryController>();
    if (!country)
        return;
    const auto copy = [&dialCode, &selectedCountry, &phoneCountry, &quiet, country] {
        const bool was = std::exchange(quiet, true);
        dialCode.set(country->dialCode());
        selectedCountry.set(country->countryName());
        phoneCountry.set(country->countryName());
        quiet = was;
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
