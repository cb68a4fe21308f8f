#pragma once

// What the sign-in, sign-up and account fixtures share: the data layer's
// (stores, plug-ins, AuthController, the loopback backend) plus a main window
// whose overlay shows the toasts, so a test reads the messages the way the
// user sees them.

#include "tests/app/core/data_layer_fixture.h"

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QLabel>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>
#include "tests/support/qt_printers.h"

class AuthWindowTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        window = std::make_unique<QWidget>();
        window->resize(1280, 800);
        DesktopToasts::setMainWindow(window.get());
    }

    void TearDown() override
    {
        DesktopToasts::setMainWindow(nullptr);
        platform::Locator::instance().reset();
        window.reset();
        DataLayerTest::TearDown();
    }

    std::unique_ptr<QWidget> window;
};

// The screens' fixture: a router that knows the routes the screens under test
// open (each a label with its name), starting at "/login".
class AuthScreenTest : public AuthWindowTest
{
protected:
    void useRoutes(const QStringList &names)
    {
        const auto page = [](const QString &name) {
            return [name](const QVariantMap &) { return new QLabel(name); };
        };
        QList<platform::RouteDefinition> routes;
        for (const QString &name : names)
            routes.append({name, {}, page(name)});
        router = std::make_unique<platform::Router>(routes, &pages);
        router->setTransitionDuration(0);
        platform::Router::setInstance(router.get());
        router->offAllNamed(QStringLiteral("/login"));
    }

    // The messages shown so far as "Title: message", oldest first.
    QStringList toasts() const
    {
        QStringList shown;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            shown.append(card->title() + QStringLiteral(": ") + card->message());
        return shown;
    }
};

