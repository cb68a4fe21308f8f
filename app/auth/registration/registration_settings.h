#pragma once
// Addresses the sign-up wizard needs but the backend does not give.

#include <QString>

struct RegistrationSettings
{
    // Sent as the company site when the sign-up has no domain.
    QString placeholderWebsite = QStringLiteral("https://www.example.com");
    // The public web site; its "/en/privacy-policy" page backs both legal links.
    QString publicSiteUrl = QStringLiteral("https://www.rivevad.com");

    static RegistrationSettings &current();
};
