#pragma once

// The field-editor tests' fixture: the data layer's (stores, plug-ins, a
// signed-in user, the loopback backend answering the lead update), a shown
// window with its overlay layer as the toasts' main window, and quiet
// country and home controllers whose values the tests set.

#include "tests/app/core/data_layer_fixture.h"

#include "app/home/controller/home_controller.h"
#include "app/lead_screens/fields/lead_field_groups.h"
#include "app/leads/lead_details.h"
#include "app/ui_kit/country_controller.h"
#include "tests/support/countries.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/overlay/overlay_host.h"
#include "tests/support/test_clock.h"
#include "tests/support/screen_shots.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTest>
#include <QWidget>

#include <initializer_list>
#include <memory>
#include <utility>

class FieldsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        backend.answer("PUT", QStringLiteral("/records/*/"), loopback::Answer::json(QJsonObject{{"id", 7}}));
        window = std::make_unique<QWidget>();
        window->resize(1280, 720);
        platform::OverlayHost::install(window.get());
        DesktopToasts::setMainWindow(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        DesktopToasts::setMainWindow(nullptr);
        window.reset();
        QTest::qWait(5);
        DataLayerTest::TearDown();
    }

    // A country controller that looks nothing up; the test sets its values.
    CountryController &countries(const QString &detectedName = QString(), const QString &detectedCode = QString(),
                                 const QStringList &names = {QStringLiteral("India"), QStringLiteral("Germany"),
                                                             QStringLiteral("United States")})
    {
        CountryController &controller = putQuietCountries();
        controller.countries.assignAll(names);
        controller.countryName.set(detectedName);
        controller.dialCode.set(detectedCode);
        return controller;
    }

    // A home controller that loads nothing; the test sets its industries.
    HomeController &home(const QStringList &industries = {QStringLiteral("Software"), QStringLiteral("Retail")})
    {
        class Quiet : public HomeController
        {
        protected:
            void onInit() override {}
        };
        platform::Locator::instance().put(std::unique_ptr<HomeController>(new Quiet));
        auto &controller = platform::Locator::instance().find<HomeController>();
        controller.industries.assignAll(industries);
        return controller;
    }

    // The body of the last lead update the backend saw.
    QJsonObject lastUpdateBody() const
    {
        const auto puts = backend.requestsTo("PUT", QStringLiteral("/records/7/"));
        return puts.isEmpty() ? QJsonObject() : puts.last().jsonObject();
    }
    qsizetype updateCount() const { return backend.requestsTo("PUT", QStringLiteral("/records/7/")).size(); }

    // The messages of the toasts shown now, oldest first.
    QStringList toasts() const
    {
        QStringList texts;
        for (const ToastCard *card : window->findChildren<ToastCard *>())
            texts.append(card->message());
        return texts;
    }

    // Lets slides and fades come to rest, and what they set off run.
    static void settle() { ASSERT_TRUE(settleAnimations()); }

    void screenshot(const QString &name) const { saveSettledShot(*window, QStringLiteral("leads"), name); }

    std::unique_ptr<QWidget> window;
};

// A lead with every field of the seven groups filled, read as the profile
// reads the answer (so it keeps its stored record); `changes` put over the
// answer first (an undefined value takes the key out).
inline LeadDetails sampleLead(std::initializer_list<std::pair<QString, QJsonValue>> changes = {})
{
    QJsonObject answer{
        {QStringLiteral("id"), 7},
        {QStringLiteral("name"), QStringLiteral("Asha")},
        {QStringLiteral("last_name"), QStringLiteral("Rao")},
        {QStringLiteral("email"), QStringLiteral("asha@example.com")},
        {QStringLiteral("mobile_phone"), QStringLiteral("+919876543210")},
        {QStringLiteral("country"), QStringLiteral("India")},
        {QStringLiteral("city"), QStringLiteral("Pune")},
        {QStringLiteral("company"), QStringLiteral(" Acme ")},
        {QStringLiteral("industry"), QStringLiteral("Software")},
        {QStringLiteral("company_phone"), QStringLiteral("+14155550100")},
        {QStringLiteral("company_country"), QStringLiteral("United States")},
        {QStringLiteral("website"), QStringLiteral("acme.example")},
        {QStringLiteral("technologies"), QStringLiteral("Qt, C++")},
        {QStringLiteral("stage"), QStringLiteral("Qualified")},
        {QStringLiteral("keywords"), QStringLiteral("b2b")},
        {QStringLiteral("annual_revenue"), QStringLiteral("1000000")},
        {QStringLiteral("number_of_retail_locations"), QStringLiteral("12")},
    };
    for (const auto &[key, value] : changes) {
        if (value.isUndefined())
            answer.remove(key);
        else
            answer.insert(key, value);
    }
    return LeadDetails::fromJson(StoredRecord::fromAnswer(answer));
}
