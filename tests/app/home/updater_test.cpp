// The update check: versions, the feed reader, the signature check, the
// check itself against a fake transport, and the once-per-run start.
#include "app/core/env_settings.h"
#include "app/home/updater/app_version.h"
#include "app/home/updater/appcast.h"
#include "app/home/updater/auto_update_service.h"
#include "app/home/updater/desktop_updater.h"
#include "app/home/updater/update_signature.h"

#include "platform/plugins/auto_update_plugin.h"
#include "platform/plugins/plugin_error.h"
#include "platform/plugins/plugin_registry.h"
#include "tests/support/task_runner.h"
#include "tests/support/test_backend.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/dsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// ---- keys and signatures made the way a publisher makes them ---------------

struct KeyFree
{
    // unique_ptr calls its deleter only for a non-null pointer, so a Key left empty by a failed
    // generation needs no extra check here.
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;

Key makeDsaKey()
{
    // DSA keys are made in two stages: a first context generates the domain parameters, then a
    // second context, built from those parameters, generates the key pair itself.
    EVP_PKEY_CTX *paramContext = EVP_PKEY_CTX_new_from_name(nullptr, "DSA", nullptr);
    EVP_PKEY *params = nullptr;
    EVP_PKEY_paramgen_init(paramContext);
    // The 2048 bits size the prime modulus. The setting has to come after paramgen_init and before
    // paramgen, because it applies to the operation the context is currently prepared for.
    EVP_PKEY_CTX_set_dsa_paramgen_bits(paramContext, 2048);
    EVP_PKEY_paramgen(paramContext, &params);
    EVP_PKEY_CTX_free(paramContext);
    EVP_PKEY_CTX *keyContext = EVP_PKEY_CTX_new_from_pkey(nullptr, params, nullptr);
    EVP_PKEY *key = nullptr;
    EVP_PKEY_keygen_init(keyContext);
    EVP_PKEY_keygen(keyContext, &key);
    EVP_PKEY_CTX_free(keyContext);
    // The generated key carries its own domain parameters, so the parameter object can go before
    // the key is used. The raw key then passes into the returned Key, which owns it from here on.
    EVP_PKEY_free(params);
    return Key(key);
}

// Generating DSA parameters takes a moment: one key pair (and a second one)
// for the whole binary.
EVP_PKEY *publisherKey()
{
    static const Key key = makeDsaKey();
    // The pointer is borrowed from the static, which frees the key at program exit. Callers must
    // not free it or wrap it in a Key of their own, or it would be freed twice.
    return key.get();
}

EVP_PKEY *otherKey()
{
    static const Key key = makeDsaKey();
    return key.get();
}

// Gives the public half as PEM text, the form in which UpdateSignature::verify takes its key.
// Private parts are never written, so the result can stand for what ships beside a program.
QByteArray publicPem(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    // BIO_get_mem_data hands out a pointer into the BIO's own buffer, so the bytes are copied into
    // the QByteArray before BIO_free releases that buffer.
    QByteArray pem(data, size);
    BIO_free(bio);
    return pem;
}

// DSA over the SHA-1 digest of the file, as the common appcast tooling signs.
QByteArray sign(const QByteArray &file, EVP_PKEY *key)
{
    // SHA-1 runs twice in effect: the 20-byte digest made here becomes the message for
    // EVP_DigestSign, which hashes it again under EVP_sha1. The signature therefore covers
    // SHA1(SHA1(file)), and a verifier that hashes just once would refuse it.
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char *>(file.constData()), size_t(file.size()), digest);
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key);
    size_t length = 0;
    // The first call passes no buffer and reports only the largest size a signature can take; the
    // second one signs into a buffer of that size.
    EVP_DigestSign(context, nullptr, &length, digest, sizeof digest);
    QByteArray signature(qsizetype(length), '\0');
    EVP_DigestSign(context, reinterpret_cast<unsigned char *>(signature.data()), &length, digest, sizeof digest);
    EVP_MD_CTX_free(context);
    // A DSA signature is DER encoded and its two integers vary in length, so the result may be
    // shorter than the reported maximum. Without the cut, stray zero bytes would trail the
    // signature.
    signature.resize(qsizetype(length));
    return signature;
}

// Wraps item markup in a minimal RSS document. The sparkle prefix has to be declared on the root,
// otherwise the prefixed attributes in the items would make the XML ill-formed. An empty string
// gives a valid feed without releases.
QByteArray feedWith(const QString &items)
{
    return (u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<rss version=\"2.0\" xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
            "<channel><title>Updates</title>"_s
            + items + u"</channel></rss>"_s)
        .toUtf8();
}

QString item(const QString &version, const QString &url, const QByteArray &signature, qint64 length,
             const QString &os = u"windows"_s)
{
    // One arg call with all five values fills the placeholders in a single pass, so a percent sign
    // inside the URL is not taken for another placeholder. %1 occurs twice: in the title and as
    // the version attribute.
    return u"<item><title>Version %1</title><enclosure url=\"%2\" sparkle:version=\"%1\" length=\"%3\" "
           "sparkle:os=\"%4\" sparkle:dsaSignature=\"%5\" type=\"application/octet-stream\"/></item>"_s.arg(
               version, url, QString::number(length), os, QString::fromLatin1(signature.toBase64()));
}

// ---- fakes -------------------------------------------------------------------

class FakeTransport final : public UpdateTransport
{
public:
    // Maps the full URL text to the bytes served for it. A URL without an entry behaves like a
    // missing page.
    QMap<QString, QByteArray> answers;
    QStringList fetched;

    QCoro::Task<QByteArray> fetch(QUrl url, qint64) override
    {
        // The request is logged before the lookup, so a fetch that fails shows up in the list too.
        // The failing-step cases rely on this to tell how far a check got.
        fetched.append(url.toString());
        // The body is a coroutine, so this exception is kept in the task and surfaces where the
        // task is awaited, as a failure of a real transfer would.
        if (!answers.contains(url.toString()))
            throw UpdateError(u"404 for "_s + url.toString());
        co_return answers.value(url.toString());
    }
};

class FakeAutoUpdate final : public platform::AutoUpdatePlugin
{
public:
    QList<QUrl> feeds;
    int intervalCalls = 0;
    bool failing = false;

    QCoro::Task<void> setFeedUrl(QUrl feedUrl) override
    {
        // Throws before the feed is recorded, so feeds holds accepted URLs only and a failed start
        // leaves no trace in it.
        if (failing)
            throw platform::PluginError("the updater is not available");
        feeds.append(feedUrl);
        co_return;
    }
    // QList::value returns a default value for an index out of range, so with no feed set yet the
    // index -1 gives an empty QUrl instead of an assertion.
    QUrl feedUrl() const override { return feeds.value(feeds.size() - 1); }
    QCoro::Task<void> setScheduledCheckInterval(int) override
    {
        ++intervalCalls;
        co_return;
    }
    QCoro::Task<void> checkForUpdates(bool) override { co_return; }
    void setEventCallback(std::function<void(const platform::UpdaterEvent &)>) override {}
};

const QString kFeed = u"https://updates.rivevad.example/appcast.xml"_s;
const QString kInstallerUrl = u"https://updates.rivevad.example/Rivevad-1.5.0.exe"_s;

} // namespace

// ---- versions ------------------------------------------------------------------

TEST(AppVersionTest, ComparesDottedNumbersThenBuild)
{
    struct Case
    {
        const char *a;
        const char *b;
        int order; // -1: a older, 0: same, 1: a newer
    };
    // The rows fix the ordering rules. Parts compare as numbers (1.10.0 is above 1.9.9), missing
    // trailing parts count as zero (1.4 equals 1.4.0), and so does a missing build (2.0.0+0 equals
    // 2.0). The build decides only between equal dotted parts, so 1.0.1 beats 1.0+999. Outer
    // blanks are ignored.
    const Case cases[] = {
        {"1.2.3", "1.2.4", -1},   {"1.10.0", "1.9.9", 1},     {"1.4", "1.4.0", 0},     {"2.0+3", "2.0+10", -1},
        {"2.0+10", "2.0", 1},     {"2.0.0+0", "2.0", 0},      {"1.0.1", "1.0+999", 1}, {" 3.1+7 ", "3.1+7", 0},
    };
    for (const Case &c : cases) {
        const auto a = AppVersion::parse(QString::fromLatin1(c.a));
        const auto b = AppVersion::parse(QString::fromLatin1(c.b));
        ASSERT_TRUE(a && b) << c.a << " / " << c.b;
        const auto order = *a <=> *b;
        // The result of <=> can only be compared with literal zero, so it is turned into -1, 0 or
        // 1 to match the table and print readably.
        EXPECT_EQ(order < 0 ? -1 : (order > 0 ? 1 : 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST(AppVersionTest, RefusesWhatIsNotDottedNumbers)
{
    for (const char *text : {"", "v1.2", "1.2-beta", "1..2", "1.2+", "1.2+x", "1.2+3+4", "abc", "1.2.3."})
        EXPECT_FALSE(AppVersion::parse(QString::fromLatin1(text))) << text;
    // toString drops trailing zero parts, so 1.3.0 with build 30 prints as 1.3+30, and an empty
    // build leaves out the plus sign. Later tests depend on this when they expect 1.5 for a
    // release published as 1.5.0.
    EXPECT_EQ(AppVersion::fromParts(u"1.3.0"_s, u"30"_s)->toString(), u"1.3+30"_s);
    EXPECT_EQ(AppVersion::fromParts(u"1.3.0"_s, u""_s)->toString(), u"1.3"_s);
}

// ---- the feed ------------------------------------------------------------------

TEST(AppcastReaderTest, ReadsEnclosuresAndSkipsItemsItCannotUse)
{
    // The explicit length of 20 takes in the literal's closing zero byte: 4 escaped bytes, 15
    // letters and signs, and the terminator. The signature thus holds binary data that must
    // survive the Base64 round trip whole.
    const QByteArray signature("\x30\x2c\x02\x14signature-bytes", 20);
    const QByteArray xml = feedWith(item(u"1.5.0+12"_s, kInstallerUrl, signature, 4096)
                                    // no signature
                                    + u"<item><enclosure url=\"https://x.example/a.exe\" sparkle:version=\"1.6\"/></item>"_s
                                    // version as an element of the item
                                    + u"<item><sparkle:version>1.7.1</sparkle:version><enclosure url=\"https://x.example/b.msi\" "
                                      "sparkle:dsaSignature=\"MCwCFA==\"/></item>"_s
                                    // not a version
                                    + item(u"latest"_s, kInstallerUrl, signature, 1));
    const AppcastReader::Result read = AppcastReader::parse(xml);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    // Of the four items, 1.6 is dropped for its missing signature and "latest" because it does not
    // parse as a version. Neither turns into an error, so one bad entry does not cost the reader
    // the rest of the feed.
    EXPECT_EQ(read.skipped, 2);
    ASSERT_EQ(read.items.size(), 2);
    EXPECT_EQ(read.items[0].version.toString(), u"1.5+12"_s);
    EXPECT_EQ(read.items[0].url, QUrl(kInstallerUrl));
    EXPECT_EQ(read.items[0].length, 4096);
    EXPECT_EQ(read.items[0].dsaSignature, signature);
    EXPECT_EQ(read.items[0].os, u"windows"_s);
    EXPECT_EQ(read.items[1].version.toString(), u"1.7.1"_s);
    // The second enclosure has no length attribute. The field stays unset rather than becoming
    // zero, so a reader can tell "not stated" from "empty file".
    EXPECT_FALSE(read.items[1].length);

    // Two separate failures: XML that breaks off before its elements close, and well-formed markup
    // whose root is not an RSS feed. Both must be reported as errors, not as a feed with no items.
    EXPECT_FALSE(AppcastReader::parse("<rss><channel><item>").error.isEmpty());
    EXPECT_FALSE(AppcastReader::parse("<html><body/></html>").error.isEmpty());
}

TEST(AppcastReaderTest, NewestUpdateIsTheHighestNewerReleaseForThisPlatform)
{
    const auto release = [](const char *version, const char *os) {
        AppcastItem item;
        item.version = *AppVersion::parse(QString::fromLatin1(version));
        item.os = QString::fromLatin1(os);
        return item;
    };
    // The list is deliberately unsorted. An empty os fits any platform, and 1.5.10 must beat 1.5.2
    // although it sorts lower as text. The macos release 1.6.0 is the highest of all but must not
    // reach a windows run.
    const QList<AppcastItem> items{release("1.4.0", ""), release("1.6.0", "macos"), release("1.5.2", "windows"),
                                   release("1.5.10", ""), release("1.3.0", "windows")};
    // Build 3 puts the running program above the 1.4.0 entry, which has no build and so counts as
    // build 0.
    const AppVersion current = *AppVersion::parse(u"1.4.0+3"_s);
    EXPECT_EQ(AppcastReader::newestUpdate(items, current, u"windows"_s)->version.toString(), u"1.5.10"_s);
    EXPECT_EQ(AppcastReader::newestUpdate(items, current, u"macos"_s)->version.toString(), u"1.6"_s);
    EXPECT_FALSE(AppcastReader::newestUpdate(items, *AppVersion::parse(u"2.0"_s), u"windows"_s));
}

// ---- the signature ---------------------------------------------------------------

TEST(UpdateSignatureTest, AcceptsTheSignedFileAndNothingElse)
{
    const QByteArray installer = QByteArray("MZ installer payload ").repeated(500);
    const QByteArray signature = sign(installer, publisherKey());
    const QByteArray key = publicPem(publisherKey());

    EXPECT_TRUE(UpdateSignature::verify(installer, signature, key).valid);

    QByteArray tampered = installer;
    // Index 100 falls on the "l" of "payload" (the text repeats after 21 characters, and 100 mod
    // 21 is 16), so the byte really changes while the size stays the same.
    tampered[100] = 'X';
    EXPECT_FALSE(UpdateSignature::verify(tampered, signature, key).valid);
    // This line and the next mismatch the pair from both sides: a foreign signature against the
    // publisher's key, then the publisher's signature against a foreign key.
    EXPECT_FALSE(UpdateSignature::verify(installer, sign(installer, otherKey()), key).valid);
    EXPECT_FALSE(UpdateSignature::verify(installer, signature, publicPem(otherKey())).valid);
    EXPECT_FALSE(UpdateSignature::verify(installer, QByteArray(), key).valid);
    EXPECT_FALSE(UpdateSignature::verify(installer, signature, "not a key").valid);

    // An RSA key is well-formed PEM and loads without trouble, so it has to be turned down by its
    // type. The exact error text shows that the type was the reason and not a parse failure.
    const Key rsa(EVP_RSA_gen(2048));
    const UpdateSignature::Outcome rsaKey = UpdateSignature::verify(installer, signature, publicPem(rsa.get()));
    EXPECT_FALSE(rsaKey.valid);
    EXPECT_EQ(rsaKey.error, u"the public key is not a DSA key"_s);
}

TEST(UpdateSignatureTest, AMissingCryptoLibraryFailsTheCheckWithTheReason)
{
    const QByteArray installer = QByteArray("MZ installer payload ").repeated(50);
    // All inputs are valid, so the unloadable library is the only possible cause. The check must
    // end as not valid with a reason, and must never pass because it could not run.
    const UpdateSignature::Outcome missing = UpdateSignature::verifyWithLibrary(
        u"/nowhere/libcrypto-missing"_s, installer, sign(installer, publisherKey()), publicPem(publisherKey()));
    EXPECT_FALSE(missing.valid);
    EXPECT_TRUE(missing.error.startsWith(u"the signature check library cannot be loaded"_s)) << missing.error.toStdString();
}

// ---- the check -----------------------------------------------------------------

class DesktopUpdaterTest : public ::testing::Test
{
public: // the case table below arranges the fixture through a reference
    // The table of failing steps calls this again for its cases, on top of the call made by the
    // test framework. It replaces the transport, the environment and the key, but leaves accept,
    // offered and started alone.
    void SetUp() override
    {
        ASSERT_TRUE(downloads.isValid());
        transport = std::make_shared<FakeTransport>();
        environment.transport = transport;
        environment.currentVersion = [] { return AppVersion::parse(u"1.4.0+20"_s); };
        // The callbacks capture the fixture and read its members when called, so a test can change
        // publicKey or accept after SetUp and the next check sees the new value.
        environment.publicKey = [this] { return publicKey; };
        environment.os = u"windows"_s;
        environment.downloadDirectory = [this] { return downloads.path(); };
        environment.offer = [this](AppcastItem release) -> QCoro::Task<bool> {
            offered.append(release.version.toString());
            co_return accept;
        };
        environment.run = [this](QString path) -> QCoro::Task<bool> {
            started.append(path);
            co_return true;
        };
        publicKey = publicPem(publisherKey());
    }

    // Publishes version 1.5.0 with the true size of the given installer. A test that wants a
    // mismatch overwrites one of the two answers afterwards.
    void publish(const QByteArray &installer, const QByteArray &signature, const QString &url = kInstallerUrl)
    {
        transport->answers.insert(kFeed, feedWith(item(u"1.5.0"_s, url, signature, installer.size())));
        transport->answers.insert(url, installer);
    }

    DesktopUpdater::Outcome check()
    {
        // A new updater is built from the current environment on each call, so changes a test
        // makes to the environment between two checks take effect and no updater state carries
        // over.
        DesktopUpdater updater{QUrl(kFeed), environment};
        return runTask(updater.checkNow());
    }

    QTemporaryDir downloads;
    std::shared_ptr<FakeTransport> transport;
    UpdaterEnvironment environment;
    std::optional<QByteArray> publicKey;
    bool accept = true;
    QStringList offered;
    QStringList started;
    const QByteArray installer = QByteArray("MZ the 1.5.0 installer ").repeated(200);
};

TEST_F(DesktopUpdaterTest, AVerifiedReleaseIsOfferedSavedAndStarted)
{
    publish(installer, sign(installer, publisherKey()));
    EXPECT_EQ(check(), DesktopUpdater::Outcome::Started);
    EXPECT_EQ(offered, QStringList{u"1.5"_s});
    ASSERT_EQ(started.size(), 1);
    // The saved name is built from the printed version, hence 1.5 and not 1.5.0, and does not
    // reuse the file name from the download URL.
    EXPECT_EQ(started[0], QDir(downloads.path()).filePath(u"Rivevad-update-1.5.exe"_s));
    QFile saved(started[0]);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), installer);
}

TEST_F(DesktopUpdaterTest, ATamperedDownloadIsNeitherOfferedNorRun)
{
    QByteArray tampered = installer;
    tampered[10] = '!';
    // The feed states the size of the tampered file, which equals the original's 4600 bytes. The
    // length therefore agrees and the signature is what has to stop this download.
    transport->answers.insert(kFeed, feedWith(item(u"1.5.0"_s, kInstallerUrl, sign(installer, publisherKey()), tampered.size())));
    transport->answers.insert(kInstallerUrl, tampered);
    EXPECT_EQ(check(), DesktopUpdater::Outcome::Failed);
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    // The folder must stay empty as well: a download that fails the check may not be left on disk,
    // not even under a temporary name.
    EXPECT_TRUE(QDir(downloads.path()).isEmpty());
}

TEST_F(DesktopUpdaterTest, FailingStepsStopBeforeAnythingIsOffered)
{
    const QByteArray signature = sign(installer, publisherKey());
    struct Case
    {
        const char *name;
        std::function<void(DesktopUpdaterTest &)> arrange;
        // The URLs requested, in order, show where the check stopped. With only the feed listed,
        // the release was refused before its installer was downloaded.
        QStringList expectFetched;
    };
    const QList<Case> cases{
        {"plain http download",
         [&](DesktopUpdaterTest &t) { t.publish(installer, signature, u"http://updates.rivevad.example/R.exe"_s); },
         {kFeed}},
        {"no public key beside the program",
         [&](DesktopUpdaterTest &t) {
             t.publish(installer, signature);
             t.publicKey.reset();
         },
         {kFeed}},
        {"not an installer",
         [&](DesktopUpdaterTest &t) { t.publish(installer, signature, u"https://updates.rivevad.example/R.zip"_s); },
         {kFeed}},
        {"shorter than the feed says",
         [&](DesktopUpdaterTest &t) {
             t.publish(installer, signature);
             // The feed still announces 4600 bytes while the transport now delivers 100, so this
             // case gets as far as the download itself.
             t.transport->answers.insert(kInstallerUrl, installer.left(100));
         },
         {kFeed, kInstallerUrl}},
        {"unknown own version",
         [&](DesktopUpdaterTest &t) {
             t.publish(installer, signature);
             // Without its own version the program cannot tell what is newer, so the check has to
             // give up before it even asks for the feed.
             t.environment.currentVersion = [] { return std::optional<AppVersion>(); };
         },
         {}},
        {"feed unreachable", [](DesktopUpdaterTest &) {}, {kFeed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh transport drops the answers and the request log of the previous case. That is
        // also what makes the last case work: it publishes nothing, so the feed URL has no answer
        // and the fetch throws.
        SetUp();
        // SetUp does not empty this list, so it is cleared by hand to keep an offer in one case
        // from being reported again in the next.
        offered.clear();
        c.arrange(*this);
        EXPECT_EQ(check(), DesktopUpdater::Outcome::Failed);
        EXPECT_EQ(transport->fetched, c.expectFetched);
        EXPECT_TRUE(offered.isEmpty());
        EXPECT_TRUE(started.isEmpty());
    }
}

TEST_F(DesktopUpdaterTest, UpToDateAndDeclinedReleasesRunNothing)
{
    publish(installer, sign(installer, publisherKey()));
    environment.currentVersion = [] { return AppVersion::parse(u"1.5.0"_s); };
    EXPECT_EQ(check(), DesktopUpdater::Outcome::UpToDate);
    // The feed's 1.5.0 equals the running version and is not newer, so the installer is never
    // requested.
    EXPECT_EQ(transport->fetched, QStringList{kFeed});

    environment.currentVersion = [] { return AppVersion::parse(u"1.4.9"_s); };
    accept = false;
    EXPECT_EQ(check(), DesktopUpdater::Outcome::Declined);
    // A single entry covers both checks: the up-to-date one offered nothing, and the declined one
    // asked exactly once.
    EXPECT_EQ(offered, QStringList{u"1.5"_s});
    EXPECT_TRUE(started.isEmpty());
}

TEST(HttpsUpdateTransportTest, RefusesPlainHttpWithoutSendingAnything)
{
    TestBackend backend;
    // The backend has a good answer ready, so a request that did go out would succeed. The
    // exception together with the empty request list shows that the scheme is refused before
    // anything is sent.
    backend.answer("GET", u"/appcast.xml"_s, loopback::Answer::raw(feedWith({}), "application/rss+xml"));
    HttpsUpdateTransport transport;
    EXPECT_THROW(runTask(transport.fetch(QUrl(backend.url(u"/appcast.xml"_s)), 1024)), UpdateError);
    EXPECT_TRUE(backend.requests().isEmpty());
}

// ---- the once-per-run start --------------------------------------------------------

class AutoUpdateServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The service keeps its state in statics that outlive a test, so it is reset before the
        // options are set and once more in TearDown.
        AutoUpdateService::reset();
        AutoUpdateService::Options options;
        options.supported = true;
        // A factory rather than a finished environment, so each call yields its own transport. The
        // values are inert: no public key, and both offer and run answer false.
        options.environment = [] {
            UpdaterEnvironment environment;
            environment.transport = std::make_shared<FakeTransport>();
            environment.currentVersion = [] { return AppVersion::parse(u"1.0"_s); };
            environment.publicKey = [] { return std::optional<QByteArray>(); };
            environment.downloadDirectory = [] { return QDir::tempPath(); };
            environment.offer = [](AppcastItem) -> QCoro::Task<bool> { co_return false; };
            environment.run = [](QString) -> QCoro::Task<bool> { co_return false; };
            return environment;
        };
        AutoUpdateService::setOptions(options);
        registry.registerPlugin<platform::AutoUpdatePlugin>(plugin);
        platform::PluginRegistry::setInstance(&registry);
    }
    void TearDown() override
    {
        AutoUpdateService::reset();
        // The registry is a member of this fixture and the global instance merely points at it, so
        // the pointer must be cleared before the fixture is destroyed.
        platform::PluginRegistry::setInstance(nullptr);
        EnvSettings::clear();
    }

    platform::PluginRegistry registry;
    // Shared with the registry, which lets a test switch failing on and read the recorded feeds
    // while the service uses the same object.
    std::shared_ptr<FakeAutoUpdate> plugin = std::make_shared<FakeAutoUpdate>();
};

TEST_F(AutoUpdateServiceTest, ABlankOrPlainHttpFeedConfiguresNothing)
{
    // Covers an unset feed, one of blanks only, and a plain http one on the local machine, which
    // gets no exemption. There is no reset between the rounds, so a refused feed must leave
    // nothing behind that the next round could trip over.
    for (const std::optional<QString> &feed :
         {std::optional<QString>(), std::optional<QString>(u"   "_s), std::optional<QString>(u"http://127.0.0.1:8765/appcast.xml"_s)}) {
        EnvSettings::setAppcastUrl(feed);
        runTask(AutoUpdateService::initialize());
        EXPECT_FALSE(AutoUpdateService::isConfigured());
        EXPECT_TRUE(plugin->feeds.isEmpty());
        EXPECT_EQ(AutoUpdateService::updater(), nullptr);
    }
}

TEST_F(AutoUpdateServiceTest, ConfiguresOnceWithTheTrimmedFeedAndASixHourSchedule)
{
    EnvSettings::setAppcastUrl(u"  "_s + kFeed + u"\t"_s);
    runTask(AutoUpdateService::initialize());
    // The second call must find the service configured and do nothing. A repeated setup would show
    // as a second entry in the plugin's feed list.
    runTask(AutoUpdateService::initialize());
    ASSERT_TRUE(AutoUpdateService::isConfigured());
    EXPECT_EQ(plugin->feeds, QList<QUrl>{QUrl(kFeed)});
    ASSERT_NE(AutoUpdateService::updater(), nullptr);
    EXPECT_EQ(AutoUpdateService::updater()->feedUrl(), QUrl(kFeed));
    // 21600 seconds are 6 times 3600, the six hours of the test's name.
    EXPECT_EQ(AutoUpdateService::updater()->interval(), std::chrono::seconds(21600));
    EXPECT_TRUE(AutoUpdateService::updater()->isScheduled());
}

TEST_F(AutoUpdateServiceTest, AFailedStartIsTriedAgainLater)
{
    EnvSettings::setAppcastUrl(kFeed);
    plugin->failing = true;
    // The plugin throws here and initialize has to absorb it, since runTask passes exceptions on
    // and the test would fail at this line.
    runTask(AutoUpdateService::initialize());
    EXPECT_FALSE(AutoUpdateService::isConfigured());
    plugin->failing = false;
    runTask(AutoUpdateService::initialize());
    EXPECT_TRUE(AutoUpdateService::isConfigured());
    // One entry, from the second attempt: the failed start recorded no feed and did not mark the
    // service as configured, which would have blocked the retry.
    EXPECT_EQ(plugin->feeds, QList<QUrl>{QUrl(kFeed)});
}
