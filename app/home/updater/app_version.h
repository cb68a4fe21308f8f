#pragma once

#include <QString>
#include <QVersionNumber>

#include <compare>
#include <optional>

// A release as the update feed and the program name it: dotted numbers,
// optionally followed by "+" and a build number ("1.4.2+57"). Releases order
// by their numbers first (trailing zeros do not count: 1.4 equals 1.4.0),
// then by build; a missing build counts as 0.
struct AppVersion
{
    QVersionNumber numbers;
    qint64 build = 0;

    // None for anything else: an empty text, letters, a suffix ("1.2-beta"),
    // an empty or non-numeric build.
    static std::optional<AppVersion> parse(const QString &text);
    // The program's own version and build number as the package reports them.
    static std::optional<AppVersion> fromParts(const QString &version, const QString &buildNumber);

    QString toString() const;

    friend std::strong_ordering operator<=>(const AppVersion &a, const AppVersion &b);
    friend bool operator==(const AppVersion &a, const AppVersion &b) { return (a <=> b) == 0; }
};
