#pragma once

// The contact tests' fixture: the data layer against the loopback backend,
// a signed-in user, and builders of contact rows and pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/contacts/contact_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

inline QJsonObject contactRow(qint64 id)
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), QStringLiteral("Contact %1").arg(id)},
        {QStringLiteral("email"), QStringLiteral("contact%1@example.com").arg(id)},
    };
}

// A contact list page of `size` rows starting at `first`.
inline QJsonObject contactsPage(qint64 first, int size, int count)
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(contactRow(first + i));
    return QJsonObject{{QStringLiteral("count"), count}, {QStringLiteral("results"), results}};
}

class ContactsTest : public SignedInTest
{
protected:
    void TearDown() override
    {
        ContactService::setSearchHost(std::nullopt);
        SignedInTest::TearDown();
    }
};
