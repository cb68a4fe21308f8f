#pragma once
// The device's own contact book. No desktop implementation is registered.

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct DeviceContact
{
    QString displayName;
    QStringList phoneNumbers;
    QStringList emails;
    friend bool operator==(const DeviceContact &, const DeviceContact &) = default;
};

class DeviceContactsPlugin
{
public:
    static constexpr const char *kChannel = "device_contacts";

    virtual ~DeviceContactsPlugin() = default;

    // Every entry, with phone numbers and e-mails when `withProperties`.
    virtual QCoro::Task<QList<DeviceContact>> contacts(bool withProperties) = 0;
};

} // namespace platform
