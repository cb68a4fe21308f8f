#pragma once
#include "app/ui_kit/country_catalogue.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

// The country names for pickers (from the packaged asset
// "assets/files/countries.json") and a default country for phone numbers,
// guessed once per instance from the machine's public address with India as
// the fallback. The guess asks the IP-geolocation service that the ".env"
// names (UiKitSettings::kIpGeolocationUrlKey); with none named nothing is
// sent and India is the default at once. Forms opened before the guess arrives watch `dialCode`,
// which is written last, so its watchers read the matching other fields.
class CountryController : public platform::Controller
{
    Q_OBJECT
public:
    struct Options {
        QString assetFile;   // the JSON array of country names
        QUrl lookupUrl;      // the IP-geolocation service; empty: no lookup
        std::chrono::milliseconds lookupTimeout{6000};

        // From UiKitSettings::current(), the address from the ".env".
        static Options fromSettings();
    };

    explicit CountryController(QObject *parent = nullptr);
    explicit CountryController(Options options, QObject *parent = nullptr);

    platform::RxList<QString> countries;
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    platform::Rx<std::optional<Country>> selectedCountry;
    platform::RxString dialCode;    // digits without "+": "91" for India
    platform::RxString countryName;
    platform::RxString isoCode;     // as the service returned it; "IN" for the default

    // Reads the asset again and replaces `countries`. A missing or broken
    // asset leaves the list as it was (a packaging fault, logged).
    QCoro::Task<void> loadCountries();
    // Reads the asset unless the countries are held or being read: what a
    // form or a filter does when it opens.
    void ensureCountries();
    // Asks the service and sets the detected country, India when it gives nothing usable.
    QCoro::Task<void> detectCountry();
    // The ISO code of the machine's public address; "IN" on every failure
    // and, without sending anything, when no service is set.
    QCoro::Task<QString> getCountryFromIP();

    std::optional<QString> getDialCodeByCountryName(const QString &name) const;

protected:
    void onInit() override;
    void onClose() override;

private:
    void setDefaultCountry();
    void setCountry(const Country &country);

    Options m_options;
};
