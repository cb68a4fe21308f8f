#pragma once

// The sign-up and password-reset tests' fixture: the data layer's (stores,
// plug-ins, the loopback backend) with a router that knows every route these
// screens open, and a main window whose overlay shows the toasts, so a test
// reads the messages the way the user sees them.

#include "tests/app/core/data_layer_fixture.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

class RegistrationTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        DesktopToasts::setMainWindow(window.get());

        const auto page = [](const QString &name) {
            return [name](const QVariantMap &) { return new QLabel(name); };
        };
        QList<platform::RouteDefinition> routes;
        const QStringList names{"/login",           "/home",           "/registration",        "/otp-registration",
                                "/create-password", "/create-fl-name", "/create-industry",     "/create-role",
                                "/create-company-info", "/success",    "/forgot-password",     "/otp-forgot-password",
                                "/new-password",    "/web-view"};
        for (const QString &name : names)
            routes.append({name, {}, page(name)});
        router = std::make_unique<platform::Router>(routes, &pages);
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
        router->offAllNamed(QStringLiteral("/login"));
    }

    void TearDown() override
    {
        DesktopToasts::setMainWindow(nullptr);
        platform::Locator::instance().reset();
        window.reset();
        DataLayerTest::TearDown();
    }

    // The messages shown so far as "Title: message", oldest first.
    QStringList toasts() const
    {
        QStringList shown;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            shown.append(card->title() + QStringLiteral(": ") + card->message());
        return shown;
    }

    // Points the backend address at a port where nothing listens.
    void unreachableBackend() { EnvSettings::setBaseUrl(QStringLiteral("http://127.0.0.1:9")); }

    static QJsonObject message(const QString &text) { return {{QStringLiteral("message"), text}}; }

    std::unique_ptr<QWidget> window;
};

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
