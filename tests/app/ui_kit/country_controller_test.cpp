/*
 * Drives the country controller against a loopback backend that plays the lookup service, and
 * checks the country it settles on, its list of names and what closing it does. Most tests set the
 * backend's answer, build a controller whose options point there, run one of its tasks to the end
 * and then read its observable values. A transport laid over the program's own counts the lookups
 * and keeps the last result. The locator, the installed transport and the settings outlive a test,
 * so whatever a test changes there has to be put back.
 */
#include "app/core/env_settings.h"
#include "app/core/net_transport.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/ui_kit_settings.h"
#include "platform/locator/locator.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_clock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Exposes the close hook, which the locator runs on disposal.
class TestCountryController : public CountryController
{
public:
    using CountryController::CountryController;
    using CountryController::onClose;
};

// The framework builds a new fixture for each test, so the backend's answers and request counts
// start afresh.
class CountryControllerTest : public ::testing::Test
{
protected:
    // Runs before the fixture's members are destroyed, so the locator lets go of its controllers
    // while the backend still exists.
    void TearDown() override { platform::Locator::instance().reset(); }

    // The timeout limits the lookup. Two seconds is ample for a loopback answer, and a test of
    // slowness passes less.
    CountryController::Options options(std::chrono::milliseconds timeout = 2s) const
    {
        return {QStringLiteral(RIVEVAD_SOURCE_DIR "/assets/files/countries.json"), QUrl(backend.url(QStringLiteral("/json"))),
                timeout};
    }

    // Call it before the lookup starts. The delay follows the test clock when a test holds one.
    void answer(const QJsonObject &body, std::chrono::milliseconds delay = 0ms)
    {
        backend.answer("GET", QStringLiteral("/json"), loopback::Answer::json(body).withDelay(delay));
    }

    // India is the fallback when detection fails. A failed assertion in here leaves only this
    // helper, not the calling test, and keeps the last line from reading an empty optional.
    static void expectIndia(const CountryController &c)
    {
        EXPECT_EQ(c.dialCode.value(), QStringLiteral("91"));
        EXPECT_EQ(c.countryName.value(), QStringLiteral("India"));
        EXPECT_EQ(c.isoCode.value(), QStringLiteral("IN"));
        ASSERT_TRUE(c.selectedCountry.value().has_value());
        EXPECT_EQ(c.selectedCountry.value()->code, QStringLiteral("IN"));
    }

    TestBackend backend;
};

TEST_F(CountryControllerTest, DetectsTheCountryTheServiceNames)
{
    answer({{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("US")}});
    TestCountryController controller(options());

    // Watchers woken by the dial code read the matching name.
    QString nameSeenWithDialCode;
    // Stores the name as it stands when the dial code's watchers wake. If the dial code were
    // announced while the name was still unset, this would hold an empty text although the final
    // values were right.
    controller.dialCode.watch(&controller, [&] { nameSeenWithDialCode = controller.countryName.value(); });
    runTask(controller.detectCountry());

    EXPECT_EQ(controller.isoCode.value(), QStringLiteral("US"));
    EXPECT_EQ(controller.dialCode.value(), QStringLiteral("1"));
    EXPECT_EQ(controller.countryName.value(), QStringLiteral("United States"));
    EXPECT_EQ(nameSeenWithDialCode, QStringLiteral("United States"));
    EXPECT_TRUE(controller.errorMessage.value().isEmpty());
    // The lookup carries none of the backend's headers.
    EXPECT_FALSE(backend.lastRequest().hasHeader("Authorization"));
}

TEST_F(CountryControllerTest, FallsBackToIndiaOnAnyUnusableAnswer)
{
    // Each answer fails at a different point: the status field, a blank code, a null code, a code
    // outside the catalogue, the HTTP status, the JSON type and the parsing. The 500 answer has an
    // otherwise good body naming US, so only its HTTP status can lead to India.
    const QList<loopback::Answer> answers = {
        loopback::Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("fail")}}),
        loopback::Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("  ")}}),
        loopback::Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QJsonValue::Null}}),
        loopback::Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("ZZ")}}),
        loopback::Answer::json(QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("US")}}, 500),
        loopback::Answer::json(QJsonArray{QStringLiteral("US")}),
        loopback::Answer::raw("not json", "text/plain"),
    };
    for (qsizetype i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        backend.answer("GET", QStringLiteral("/json"), answers[i]);
        // A new controller for each answer, so India can't be left over from the round before.
        TestCountryController controller(options());
        runTask(controller.detectCountry());
        expectIndia(controller);
        // Falling back is a normal outcome and is not reported to the user as an error.
        EXPECT_TRUE(controller.errorMessage.value().isEmpty());
    }
}

// Counts the lookups that go out and keeps how the last one ended, handing
// each to the program's transport.
class CountingTransport final : public NetTransport
{
public:
    // The inner transport is borrowed, not owned, and must outlive this object.
    explicit CountingTransport(NetTransport *inner) : m_inner(inner) {}
    int fetches = 0;
    // Raised only after the inner fetch has returned, so while it is below fetches a lookup is
    // still under way.
    int fetchesEnded = 0;
    NetFetch lastFetch;

    QCoro::Task<ApiResponse> send(QByteArray method, QString address, HeaderList headers,
                                  std::optional<QByteArray> body) override
    {
        return m_inner->send(std::move(method), std::move(address), std::move(headers), std::move(body));
    }
    QCoro::Task<ApiResponse> sendMultipart(QString address, HeaderList headers, FormFields fields,
                                           QList<MultipartFile> files) override
    {
        return m_inner->sendMultipart(std::move(address), std::move(headers), std::move(fields), std::move(files));
    }
    // The address is taken by value, so the coroutine keeps its own copy while it is suspended.
    QCoro::Task<NetFetch> fetch(QUrl url, std::chrono::milliseconds timeout) override
    {
        ++fetches;
        NetFetch result = co_await m_inner->fetch(std::move(url), timeout);
        // Stored before the count goes up, so a test that waits for fetchesEnded can read this
        // result.
        lastFetch = result;
        ++fetchesEnded;
        co_return result;
    }
    void fetchCached(QUrl url, int timeoutMs, QObject *context,
                     std::function<void(std::optional<QByteArray>)> done) override
    {
        m_inner->fetchCached(std::move(url), timeoutMs, context, std::move(done));
    }

private:
    NetTransport *m_inner;
};

// A CountingTransport over the program's transport, installed while it lives.
struct InstalledCountingTransport
{
    InstalledCountingTransport() { NetTransports::install(&counting); }
    // The destructor's body runs before the members are destroyed, so the program's transport is
    // back in place before the counting one goes.
    ~InstalledCountingTransport() { NetTransports::install(program); }

    // Must stay declared above counting: members are initialised in this order, and the wrapper
    // needs the pointer. Both are ready before the constructor's body installs the wrapper, so
    // this still reads the program's own transport.
    NetTransport *program = NetTransports::current();
    CountingTransport counting{program};
};

TEST_F(CountryControllerTest, ASlowOrUnreachableServiceGivesIndia)
{
    // The service's answer waits for the test clock, which stands still; the
    // lookup's own limit is the transport's timer of the machine's time.
    TestClock clock;
    // Declared before the controllers, so they are destroyed first and the wrapper outlives them.
    InstalledCountingTransport transport;
    answer({{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("US")}}, 1500ms);
    TestCountryController slow(options(300ms));
    runTask(slow.detectCountry());
    EXPECT_EQ(transport.counting.fetches, 1);
    // Tells a lookup cut off by its limit from one that failed in another way; both would end in
    // India.
    EXPECT_TRUE(transport.counting.lastFetch.timedOut);
    EXPECT_EQ(backend.answersSent(), 0); // India came before any answer
    expectIndia(slow);

    // Listening without a port lets the system pick a free one. Once closed, nothing listens
    // there, so the lookup meets a refused connection instead of waiting for its limit.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    auto opts = options();
    opts.lookupUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/json").arg(port));
    TestCountryController unreachable(opts);
    runTask(unreachable.detectCountry());
    expectIndia(unreachable);
    EXPECT_TRUE(unreachable.errorMessage.value().isEmpty());
}

// The service's address is the ".env" setting: with none (or a blank one)
// nothing is sent and India is the default; with one, that address is asked
// and its answer read.
TEST_F(CountryControllerTest, TheLookupAddressIsTheEnvSetting)
{
    NetTransport *program = NetTransports::current();
    ASSERT_NE(program, nullptr);
    CountingTransport counting(program);
    NetTransports::install(&counting);
    const QString key = UiKitSettings::kIpGeolocationUrlKey;
    // Restores the transport and the setting even when an assertion leaves the test early. It is
    // declared after the counting transport, so it runs before that object is destroyed.
    const auto restore = qScopeGuard([program, key] {
        NetTransports::install(program);
        EnvSettings::setValue(key, std::nullopt);
    });
    // The answer names Germany, so a lookup sent by mistake in the rounds below would show as DE
    // instead of India.
    answer({{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("DE")}});

    for (const std::optional<QString> &unset : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        EnvSettings::setValue(key, unset);
        // The options are read from the settings here, so the value has to be set first; a later
        // change doesn't reach a controller already built.
        const CountryController::Options fromEnv = CountryController::Options::fromSettings();
        EXPECT_TRUE(fromEnv.lookupUrl.isEmpty());
        TestCountryController controller(fromEnv);
        runTask(controller.detectCountry());
        expectIndia(controller);
    }
    // Neither round may reach the transport, so India comes from the missing address and not from
    // a failed request.
    EXPECT_EQ(counting.fetches, 0);

    // Not an http(s) address: refused before anything goes out.
    EnvSettings::setValue(key, QStringLiteral("file:///etc/hostname"));
    TestCountryController local(CountryController::Options::fromSettings());
    runTask(local.detectCountry());
    expectIndia(local);
    EXPECT_EQ(counting.fetches, 0);

    // The blanks around the address are deliberate: they have to be trimmed for the request to
    // arrive.
    EnvSettings::setValue(key, QStringLiteral(" %1 ").arg(backend.url(QStringLiteral("/json"))));
    TestCountryController asking(CountryController::Options::fromSettings());
    runTask(asking.detectCountry());
    EXPECT_EQ(counting.fetches, 1);
    // The backend's own count confirms that this was the only request of the whole test.
    EXPECT_EQ(backend.countOf("GET", QStringLiteral("/json")), 1);
    EXPECT_EQ(asking.isoCode.value(), QStringLiteral("DE"));
    EXPECT_EQ(asking.dialCode.value(), QStringLiteral("49"));
}

TEST_F(CountryControllerTest, StartsThroughTheLocatorAndClearsOnClose)
{
    answer({{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("JM")}});
    auto &locator = platform::Locator::instance();
    // The locator takes ownership, and no task is run by hand: being put there is enough to start
    // both the lookup and the loading of the names.
    locator.put(std::make_unique<TestCountryController>(options()));
    auto &controller = locator.find<TestCountryController>();
    // The two loads end independently, so the wait needs both; waiting for the dial code alone
    // could find the list still empty.
    ASSERT_TRUE(waitUntil([&] { return !controller.dialCode.value().isEmpty() && !controller.countries.isEmpty(); }));
    EXPECT_EQ(controller.dialCode.value(), QStringLiteral("1876"));
    EXPECT_EQ(controller.countries.size(), 246);
    EXPECT_FALSE(controller.isLoading.value());

    // Called directly instead of removing the controller, so that its values can still be read
    // afterwards.
    controller.onClose();
    EXPECT_TRUE(controller.dialCode.value().isEmpty());
    EXPECT_TRUE(controller.countryName.value().isEmpty());
    EXPECT_TRUE(controller.isoCode.value().isEmpty());
    EXPECT_FALSE(controller.selectedCountry.value().has_value());
    // Closing clears what was detected but keeps the loaded names.
    EXPECT_EQ(controller.countries.size(), 246);
}

TEST_F(CountryControllerTest, DisposedWhileTheLookupRuns)
{
    TestClock clock; // the service answers when the test moves time on
    InstalledCountingTransport transport;
    answer({{QStringLiteral("status"), QStringLiteral("success")}, {QStringLiteral("countryCode"), QStringLiteral("US")}}, 300ms);
    auto &locator = platform::Locator::instance();
    locator.put(std::make_unique<CountryController>(options()));
    // The request must have reached the backend before the controller is removed, or there would
    // be no running lookup to test.
    ASSERT_TRUE(waitUntil([&] { return backend.requests().size() == 1; }));
    locator.remove<CountryController>();
    // The answer arrives after the controller is gone, and the lookup goes on
    // past it; nothing may touch the controller.
    clock.step(300);
    ASSERT_TRUE(waitUntil([&] { return transport.counting.fetchesEnded == 1; }));
    TestClock::flush();
    // Shows that the answer really arrived after the removal; a lookup ended by its time limit
    // would not test that case.
    EXPECT_FALSE(transport.counting.lastFetch.timedOut);
    EXPECT_EQ(transport.counting.lastFetch.statusCode, 200);
    EXPECT_FALSE(locator.isRegistered<CountryController>());
}

TEST_F(CountryControllerTest, LoadingTheNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("countries.json"));
    {
        // The inner block closes the file at its end, so the text is on disk before the controller
        // reads it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(["India", "Nepal", 7])");
    }
    auto opts = options();
    opts.assetFile = path;
    TestCountryController controller(opts);
    int notifications = 0;
    // Counts the wake-ups: three names must arrive as one change, not one change per name. The 7
    // in the file becomes the text "7".
    controller.countries.watch(&controller, [&] { ++notifications; });
    runTask(controller.loadCountries());
    EXPECT_EQ(controller.countries.values(), (QList<QString>{QStringLiteral("India"), QStringLiteral("Nepal"), QStringLiteral("7")}));
    EXPECT_EQ(notifications, 1);

    // A broken asset leaves the list and clears the loading flag.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("{broken");
    }
    // The same controller loads again, so the three names from the first load are there to be
    // kept.
    runTask(controller.loadCountries());
    EXPECT_EQ(controller.countries.size(), 3);
    EXPECT_FALSE(controller.isLoading.value());

    opts.assetFile = dir.filePath(QStringLiteral("missing.json"));
    // A new controller starts with no names, so a missing file leaves the list empty, and the
    // loading flag must still be cleared.
    TestCountryController missing(opts);
    runTask(missing.loadCountries());
    EXPECT_TRUE(missing.countries.isEmpty());
    EXPECT_FALSE(missing.isLoading.value());
}

// No task runs first, so the answer can't depend on a lookup or on loaded names. An unknown name
// gives no value here, not the Indian code that detection falls back to.
TEST_F(CountryControllerTest, DialCodeByCountryName)
{
    TestCountryController controller(options());
    EXPECT_EQ(controller.getDialCodeByCountryName(QStringLiteral("India")), QStringLiteral("91"));
    EXPECT_EQ(controller.getDialCodeByCountryName(QStringLiteral("Jamaica")), QStringLiteral("1876"));
    EXPECT_EQ(controller.getDialCodeByCountryName(QStringLiteral("Atlantis")), std::nullopt);
}

} // namespace
