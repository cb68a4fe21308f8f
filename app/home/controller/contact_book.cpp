#include "app/home/controller/contact_book.h"

#include <QCryptographicHash>

#include <algorithm>

namespace ContactBook {

QList<platform::DeviceContact> sortedForDisplay(QList<platform::DeviceContact> contacts)
{
    std::stable_sort(contacts.begin(), contacts.end(),
                     [](const platform::DeviceContact &a, const platform::DeviceContact &b) {
                         return a.displayName.toLower() < b.displayName.toLower();
                     });
    return contacts;
}

ContactUploadEntry reduce(const platform::DeviceContact &contact)
{
    return {contact.displayName, contact.phoneNumbers.value(0), contact.emails.value(0)};
}

QList<ContactUploadEntry> uploadEntries(const QList<platform::DeviceContact> &contacts)
{
    QList<ContactUploadEntry> entries;
    entries.reserve(contacts.size());
    for (const platform::DeviceContact &contact : contacts)
        entries.append(reduce(contact));
    // QString's ordering compares UTF-16 code units.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const ContactUploadEntry &a, const ContactUploadEntry &b) { return a.name < b.name; });
    return entries;
}

platform::OrderedJsonArray uploadArray(const QList<ContactUploadEntry> &entries)
{
    platform::OrderedJsonArray array;
    for (const ContactUploadEntry &entry : entries)
        array.append(platform::OrderedJsonObject{{u"name", entry.name}, {u"mobile", entry.mobile}, {u"email", entry.email}});
    return array;
}

QByteArray uploadJson(const QList<ContactUploadEntry> &entries)
{
    return uploadArray(entries).toJson();
}

QString hash(const QList<ContactUploadEntry> &entries)
{
    return QString::fromLatin1(QCryptographicHash::hash(uploadJson(entries), QCryptographicHash::Sha256).toHex());
}

} // namespace ContactBook
