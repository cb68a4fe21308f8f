#pragma once

// The partner tests' fixture: the data layer against the loopback backend, a
// signed-in user, and builders of partner rows and pages.

#include "tests/app/teams/member_fixture.h"
#include "tests/support/screen_shots.h"

#include "app/business/business_controller.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QVBoxLayout>

inline QJsonObject partnerRowJson(qint64 id)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("user_name"), QStringLiteral("Partner %1").arg(id)},
                       {QStringLiteral("user_email"), QStringLiteral("partner%1@example.com").arg(id)}};
}

inline QJsonObject partnersPageJson(qint64 first, int size, int total, const QJsonValue &next = QJsonValue())
{
    QJsonArray results;
    for (int i = 0; i < size; ++i)
        results.append(partnerRowJson(first + i));
    return QJsonObject{{QStringLiteral("totalData"), total}, {QStringLiteral("next"), next},
                       {QStringLiteral("results"), results}};
}

using PartnersTest = MemberRecordsTest;

// The same with a window holding the overlay layer and the toasts, and a
// backend serving `rows` partners in pages.
class PartnersWindowTest : public MemberWindowTest
{
protected:
    QJsonObject pageJson(qint64 first, int size, int total) const override
    {
        return partnersPageJson(first, size, total);
    }

    // Saves what the user sees for a look afterwards (not compared).
    void shot(const QString &name) const
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        window->layout()->activate();
        saveShot(*window, u"f35"_s, name);
    }

    int &rows = rowCount;
};
