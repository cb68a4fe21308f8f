#pragma once

// The account tests' fixture: the shared window one (the data layer's stores,
// plug-ins, router with "/login" and "/home", AuthController and loopback
// backend, and a main window showing the toasts) with the toasts read as
// records and an AccountController on demand.

#include "tests/app/auth/auth_fixture.h"
#include "tests/support/test_clock.h"

#include "app/auth/account/account_controller.h"

#include "platform/overlay/overlay_host.h"

#include <QJsonArray>
#include <QTest>
#include <QJsonObject>
#include <QWidget>

#include <memory>

struct ShownToast
{
    QString title; // "Success", "Error" or "Notice"
    QString message;
    friend bool operator==(const ShownToast &, const ShownToast &) = default;
    friend void PrintTo(const ShownToast &toast, std::ostream *out)
    {
        *out << toast.title.toStdString() << ": " << toast.message.toStdString();
    }
};

class AccountTest : public AuthWindowTest
{
protected:
    // The toast cards shown in the main window so far, oldest first.
    QList<ShownToast> toasts() const
    {
        QList<ShownToast> shown;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            shown.append({card->title(), card->message()});
        return shown;
    }
    static ShownToast success(const QString &message) { return {QStringLiteral("Success"), message}; }
    static ShownToast error(const QString &message) { return {QStringLiteral("Error"), message}; }
    static ShownToast notice(const QString &message) { return {QStringLiteral("Notice"), message}; }

    // An AccountController as the initial binding registers it, without its
    // start-up load (tests start what they need).
    AccountController &controller()
    {
        if (!m_controller) {
            auto owned = std::make_unique<AccountController>();
            m_controller = owned.get();
            platform::Locator::instance().put(std::move(owned), platform::Lifetime::Permanent);
            // The start-up load runs from the next turn on: let it end.
            bool loadEnded = false;
            platform::Subscription watch = m_controller->isLoading.watch(nullptr, [&](bool loading) {
                if (!loading)
                    loadEnded = true;
            });
            EXPECT_TRUE(waitUntil([&] { return loadEnded; }));
            watch.cancel();
            TestClock::flush();
        }
        return *m_controller;
    }

    static QJsonObject businessRecord(int id = 7)
    {
        return QJsonObject{
            {QStringLiteral("id"), id},
            {QStringLiteral("first_name"), QStringLiteral("Ada")},
            {QStringLiteral("last_name"), QStringLiteral("Lovelace")},
            {QStringLiteral("email"), QStringLiteral("ada@example.com")},
            {QStringLiteral("contact"), QStringLiteral("+441234567890")},
            {QStringLiteral("country"), QStringLiteral("United Kingdom")},
            {QStringLiteral("state"), QStringLiteral("London")},
            {QStringLiteral("city"), QStringLiteral("Marylebone")},
            {QStringLiteral("business_name"), QStringLiteral("Analytical Engines")},
            {QStringLiteral("website"), QStringLiteral("engines.example")},
            {QStringLiteral("contact_person"), QStringLiteral("Charles Babbage")},
        };
    }

private:
    AccountController *m_controller = nullptr;
};
