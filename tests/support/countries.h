#pragma once
// Country controllers for tests, put in the locator in place of the one the
// program starts: a quiet one that looks nothing up (its values stay empty
// until the test sets them), or one that asks `backend` + "/geo/" where the
// test's loopback backend knows nothing (so the detection falls back).
//
//   CountryController &countries = putQuietCountries();
//   CountryController &country = putCountriesAsking(backend.baseUrl());

#include "app/ui_kit/country_controller.h"
#include "platform/locator/locator.h"

#include <QUrl>

#include <chrono>
#include <memory>

inline CountryController &putQuietCountries()
{
    class Quiet : public CountryController
    {
    public:
        Quiet() : CountryController(Options{QString(), QUrl(), std::chrono::milliseconds(1)}) {}

    protected:
        void onInit() override {}
    };
    platform::Locator::instance().put(std::unique_ptr<CountryController>(new Quiet));
    return platform::Locator::instance().find<CountryController>();
}

inline CountryController &putCountriesAsking(const QUrl &backend)
{
    CountryController::Options options = CountryController::Options::fromSettings();
    options.lookupUrl = QUrl(backend.toString() + QStringLiteral("/geo/"));
    return platform::Locator::instance().findOrPut<CountryController>(
        [options] { return std::make_unique<CountryController>(options); });
}
