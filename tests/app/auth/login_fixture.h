#pragma once

// The sign-in tests' fixture: the data layer's (stores, plug-ins,
// AuthController, the loopback backend) with a router that knows the routes
// the sign-in screens open, and a main window whose overlay shows the
// toasts, so a test reads the messages the way the user sees them.

#include "tests/app/core/data_layer_fixture.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <memory>

class LoginTest : public DataLayerTest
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
        for (const QString &name : QStringList{u"/login"_qs, u"/home"_qs, u"/otp-login"_qs, u"/forgot-password"_qs,
                                                 u"/registration"_qs, u"/onboarding"_qs})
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

    static QJsonObject tokenReply()
    {
        return {{QStringLiteral("access"), QStringLiteral("access-new")},
                {QStringLiteral("refresh"), QStringLiteral("refresh-new")},
                {QStringLiteral("name"), QStringLiteral("Sam Sample")},
                {QStringLiteral("email"), QStringLiteral("sam@example.com")},
                {QStringLiteral("expires_in"), 3600}};
    }

    std::unique_ptr<QWidget> window;
};

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
