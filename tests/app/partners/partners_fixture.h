#pragma once

// The partner tests' fixture: the data layer against the loopback backend, a
// signed-in user, and builders of partner rows and pages.

#include "tests/app/core/data_layer_fixture.h"

#include "app/business/business_controller.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/overlay/overlay_host.h"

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

class PartnersTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
    }

    QList<loopback::RecordedRequest> listRequests() const
    {
        return backend.requestsTo("GET", QStringLiteral("/partners/"));
    }
};

// The same with a window holding the overlay layer and the toasts, and a
// backend serving `rows` partners in pages.
class PartnersWindowTest : public PartnersTest
{
protected:
    void SetUp() override
    {
        PartnersTest::SetUp();
        backend.handle("GET", QStringLiteral("/partners/"), [this](const loopback::RecordedRequest &request) {
            const int size = request.queryValue(QStringLiteral("page_size")).toInt();
            const int page = request.queryValue(QStringLiteral("page")).toInt();
            const int first = (page - 1) * size + 1;
            const int count = std::clamp(rows - first + 1, 0, size);
            return loopback::Answer::json(partnersPageJson(first, count, rows));
        });
        window = std::make_unique<QWidget>();
        window->resize(1400, 900);
        new QVBoxLayout(window.get());
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
    }

    void TearDown() override
    {
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        platform::Locator::instance().reset();
        QTest::qWait(5);
        PartnersTest::TearDown();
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
        const QString dir = QStringLiteral("/work/wt/shots/f35");
        if (QDir().mkpath(dir))
            window->grab().save(dir + u'/' + name);
    }

    int rows = 45;
    std::unique_ptr<QWidget> window;
};
