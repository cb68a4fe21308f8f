#pragma once

// The device contact book reduced to what the backend keeps of it, and the
// fingerprint that tells whether it changed since the last upload.

#include "platform/json/ordered_json.h"
#include "platform/plugins/device_contacts_plugin.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct ContactUploadEntry
{
    QString name;   // the display name, empty when none
    QString mobile; // the first phone number, empty when none
    QString email;  // the first e-mail address, empty when none

    friend bool operator==(const ContactUploadEntry &, const ContactUploadEntry &) = default;
};

namespace ContactBook {

// By display name without regard to case (no name sorts as empty); stable.
QList<platform::DeviceContact> sortedForDisplay(QList<platform::DeviceContact> contacts);

ContactUploadEntry reduce(const platform::DeviceContact &contact);
// Every entry reduced, sorted by name in code-unit order (case-sensitive);
// stable.
QList<ContactUploadEntry> uploadEntries(const QList<platform::DeviceContact> &contacts);
// An array of {name, mobile, email} in that key order, and its compact JSON.
platform::OrderedJsonArray uploadArray(const QList<ContactUploadEntry> &entries);
QByteArray uploadJson(const QList<ContactUploadEntry> &entries);
// SHA-256 of uploadJson() as 64 lower-case hexadecimal digits.
QString hash(const QList<ContactUploadEntry> &entries);

} // namespace ContactBook
