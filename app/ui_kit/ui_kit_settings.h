#pragma once
#include <QString>
#include <QUrl>

#include <chrono>

// Settings of the UI kit's routines: outside addresses and the asset folder.
// The start-up code sets them once; tests point them at their own fixtures.
struct UiKitSettings {
    // The ".env" key of the IP-geolocation service: a GET there answers a
    // JSON object for the caller's own public address ({"status": "success",
    // "countryCode": "DE", ...}). Unset, no lookup is made.
    static inline const QString kIpGeolocationUrlKey = QStringLiteral("IP_GEOLOCATION_URL");

    // Folder holding the packaged assets ("files/countries.json", "fonts/").
    QString assetsDir;
    // The time limit of the IP-geolocation lookup, whose address is the
    // ".env" setting kIpGeolocationUrlKey.
    std::chrono::milliseconds ipGeolocationTimeout{6000};
    // Base address of the favicon service (its path is "/s2/favicons").
    QString faviconBaseUrl = QStringLiteral("https://www.google.com");
    // Sample address shown in the message of `validateUrl`.
    QString sampleUrl = QStringLiteral("https://www.example.com");
    // LinkedIn's public web domain that `validateLinkedinUrl` looks for.
    QString linkedinDomain = QStringLiteral("linkedin.com");

    static UiKitSettings &current();
    QString assetPath(const QString &relative) const;
};
