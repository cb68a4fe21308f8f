/*
 * Checks how LinkLauncher turns what a user typed into addresses, and what it does when they open
 * or fail. Each call builds one or more candidate addresses and tries them through a fake launcher
 * that records every attempt, first in an external application and then in the platform's default
 * way. The first success ends the run; if none opens, one failure message is shown, provided the
 * context widget is still there. The last test drives the same path by clicking a LinkText.
 */
#include "app/core/link_launcher.h"

#include "tests/app/core/data_layer_fixture.h"
#include "tests/support/test_clock.h"

#include <QTest>

#include <gtest/gtest.h>

using platform::LaunchMode;

namespace {

using LinkLauncherTest = DataLayerTest;

const QString kExternal = QStringLiteral("external");
const QString kDefault = QStringLiteral("default");

// Puts mode and address into one string per attempt, so that a single list comparison covers both
// what was tried and in which order.
QStringList described(const QList<FakeUrlLauncher::Attempt> &attempts)
{
    QStringList out;
    for (const auto &attempt : attempts)
        out.append((attempt.mode == LaunchMode::ExternalApplication ? kExternal : kDefault) + u' ' + attempt.url);
    return out;
}

} // namespace

TEST(LinkLauncherDetect, DetectType)
{
    struct Case
    {
        const char *text;
        LinkType expected;
    };
    // The pairs mark the borders between types. Five digits are a website and six a phone number,
    // but letters among the digits, as in "call 1234567", make it a website again. An "@" means an
    // email only without a blank or a scheme in the text. The LinkedIn host is found in any letter
    // case.
    const Case cases[] = {
        {"ada@example.com", LinkType::email},
        {"  ada@example.com  ", LinkType::email},
        {"ada @example.com", LinkType::website},
        {"http://x.io/@ada", LinkType::website},
        {"+91 98765 43210", LinkType::phone},
        {"(555) 123-4567", LinkType::phone},
        {"12345", LinkType::website},
        {"123456", LinkType::phone},
        {"example.io", LinkType::website},
        {"www.example.com", LinkType::website},
        {"https://www.LinkedIn.com/in/ada", LinkType::linkedin},
        {"linkedin.com/company/x", LinkType::linkedin},
        {"12.io 1234567", LinkType::website},
        {"call 1234567", LinkType::website},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinkLauncher::detectType(c.text), c.expected) << c.text;
}

TEST(LinkLauncherDetect, SanitizePhone)
{
    EXPECT_EQ(LinkLauncher::sanitizePhone(" +1 (555) 123-4567 "), "+15551234567");
    EXPECT_EQ(LinkLauncher::sanitizePhone("555.123"), "555123");
    // A plus sign with no digits after it gives an empty string, not "+", so callers can test for
    // emptiness to know there is nothing to dial.
    EXPECT_EQ(LinkLauncher::sanitizePhone("+ext"), "");
    EXPECT_EQ(LinkLauncher::sanitizePhone("   "), "");
}

TEST_F(LinkLauncherTest, CandidatesInOrderWhenNothingOpens)
{
    struct Case
    {
        const char *name;
        // The context is a parameter so that each row can run twice, once with a widget and once
        // with null.
        std::function<QCoro::Task<void>(QWidget *context)> call;
        QStringList candidates;
        QString message;
    };
    // Some rows show a rewrite. WhatsApp numbers lose the plus that a phone call keeps, and the
    // message is trimmed and percent-encoded, so " hello world " becomes "hello%20world". A chat
    // link given to open() gets the app's own scheme as its first candidate, but without a number
    // it stays an ordinary link with the ordinary message.
    const QList<Case> cases = {
        {"phone", [](QWidget *c) { return LinkLauncher::phone(" +1 (555) 123-4567 ", c); }, {"tel:+15551234567"}, "Unable to open dialer"},
        {"email", [](QWidget *c) { return LinkLauncher::email(" ada@example.com ", c); }, {"mailto:ada@example.com"}, "Unable to open email app"},
        {"website bare", [](QWidget *c) { return LinkLauncher::website("example.com/a", c); }, {"https://example.com/a"}, "Unable to open link"},
        {"website kept", [](QWidget *c) { return LinkLauncher::website("http://example.com", c); }, {"http://example.com"}, "Unable to open link"},
        {"linkedin url", [](QWidget *c) { return LinkLauncher::linkedin("https://linkedin.com/in/ada", c); }, {"https://linkedin.com/in/ada"}, "Unable to open LinkedIn"},
        {"linkedin domain", [](QWidget *c) { return LinkLauncher::linkedin("linkedin.com/in/ada", c); }, {"https://linkedin.com/in/ada"}, "Unable to open LinkedIn"},
        {"linkedin www", [](QWidget *c) { return LinkLauncher::linkedin("www.linkedin.com/in/ada", c); }, {"https://www.linkedin.com/in/ada"}, "Unable to open LinkedIn"},
        {"linkedin handle", [](QWidget *c) { return LinkLauncher::linkedin("ada-lovelace", c); }, {"https://www.linkedin.com/in/ada-lovelace"}, "Unable to open LinkedIn"},
        // A handle is one path step: it cannot add steps, a query or a fragment.
        {"linkedin handle encoded", [](QWidget *c) { return LinkLauncher::linkedin("ada?x=1#y z", c); },
         {"https://www.linkedin.com/in/ada%3Fx%3D1%23y%20z"}, "Unable to open LinkedIn"},
        {"linkedin domain in capitals", [](QWidget *c) { return LinkLauncher::linkedin("WWW.LinkedIn.com/in/ada", c); },
         {"https://www.linkedin.com/in/ada"}, "Unable to open LinkedIn"}, // the host as the address reads it
        // Only the LinkedIn domain takes "https://": another site's address is read as a handle.
        {"linkedin field holding another site", [](QWidget *c) { return LinkLauncher::linkedin("example.com/ada", c); },
         {"https://www.linkedin.com/in/example.com%2Fada"}, "Unable to open LinkedIn"},
        {"linkedin with a screen's wording", [](QWidget *c) { return LinkLauncher::linkedin("ada", c, "Failed to launch URL"); },
         {"https://www.linkedin.com/in/ada"}, "Failed to launch URL"},
        {"whatsapp", [](QWidget *c) { return LinkLauncher::whatsapp("+91 98765 43210", c, " hello world "); },
         {"whatsapp://send?phone=919876543210&text=hello%20world", "https://wa.me/919876543210?text=hello%20world"}, "Unable to open WhatsApp"},
        {"whatsapp without message", [](QWidget *c) { return LinkLauncher::whatsapp("98765", c); },
         {"whatsapp://send?phone=98765", "https://wa.me/98765"}, "Unable to open WhatsApp"},
        {"open bare", [](QWidget *c) { return LinkLauncher::open(" example.com ", c); }, {"https://example.com"}, "Unable to open link"},
        {"open mailto", [](QWidget *c) { return LinkLauncher::open("mailto:ada@example.com", c); }, {"mailto:ada@example.com"}, "Unable to open link"},
        {"open chat link", [](QWidget *c) { return LinkLauncher::open("https://wa.me/15551234567?text=hi%20there", c); },
         {"whatsapp://send?phone=15551234567&text=hi%20there", "https://wa.me/15551234567?text=hi%20there"}, "Unable to open WhatsApp"},
        {"open chat host without number", [](QWidget *c) { return LinkLauncher::open("https://wa.me/", c); }, {"https://wa.me/"}, "Unable to open link"},
    };
    QWidget context;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        launcher->attempts.clear();
        messages.clear();
        runTask(c.call(&context));
        QStringList expected;
        // The mode is the outer loop: all candidates are tried externally before any is tried the
        // default way. The two WhatsApp candidates therefore make four attempts: app, web, app,
        // web.
        for (const QString &mode : {kExternal, kDefault}) {
            for (const QString &candidate : c.candidates)
                expected.append(mode + u' ' + candidate);
        }
        EXPECT_EQ(described(launcher->attempts), expected);
        // However many attempts fail, the user sees exactly one message.
        EXPECT_EQ(messages.messages(), (QList<RecordingUserMessages::Message>{{c.message, MessageKind::Failed}}));

        // Without a context nothing is shown.
        messages.clear();
        runTask(c.call(nullptr));
        EXPECT_TRUE(messages.messages().isEmpty());
    }
}

TEST_F(LinkLauncherTest, StopsAtTheFirstThatOpens)
{
    QWidget context;
    // Refused in an external application, opened the default way.
    launcher->accept = [](const QString &, LaunchMode mode) { return mode == LaunchMode::PlatformDefault; };
    runTask(LinkLauncher::whatsapp("12345678", &context, "hi"));
    // The third attempt is the first in default mode and succeeds, so the web address is not tried
    // a fourth time.
    EXPECT_EQ(described(launcher->attempts),
              (QStringList{"external whatsapp://send?phone=12345678&text=hi", "external https://wa.me/12345678?text=hi",
                           "default whatsapp://send?phone=12345678&text=hi"}));
    EXPECT_TRUE(messages.messages().isEmpty());

    // A candidate that throws moves on to the next.
    launcher->attempts.clear();
    launcher->accept = [](const QString &url, LaunchMode) {
        // The exception counts as a refusal of this one candidate; it must not leave the task or
        // end the search.
        if (url.startsWith(u"whatsapp:"))
            throw platform::PluginError("no handler");
        return true;
    };
    runTask(LinkLauncher::whatsapp("12345678", &context));
    // The web address opens on the second attempt, still in external mode, so no default-mode
    // attempt follows.
    EXPECT_EQ(launcher->urls(), (QStringList{"whatsapp://send?phone=12345678", "https://wa.me/12345678"}));
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(LinkLauncherTest, NothingToOpenAndUnusableAddresses)
{
    QWidget context;
    // Blank text is one way to have nothing to open. The other is input that sanitizes to nothing:
    // "call me" and "+" hold no digits.
    const std::function<QCoro::Task<void>(QWidget *)> blanks[] = {
        [](QWidget *c) { return LinkLauncher::open("   ", c); },
        [](QWidget *c) { return LinkLauncher::website(" ", c); },
        [](QWidget *c) { return LinkLauncher::email("", c); },
        [](QWidget *c) { return LinkLauncher::linkedin("\t", c); },
        [](QWidget *c) { return LinkLauncher::phone("call me", c); },
        [](QWidget *c) { return LinkLauncher::whatsapp("+", c, "hi"); },
    };
    for (const auto &call : blanks) {
        messages.clear();
        runTask(call(&context));
        EXPECT_EQ(messages.texts(), QStringList{"Nothing to open"});
        messages.clear();
        runTask(call(nullptr));
        EXPECT_TRUE(messages.messages().isEmpty());
    }
    // The attempts are not cleared inside the loop, so this covers all the calls above, with and
    // without a context.
    EXPECT_TRUE(launcher->attempts.isEmpty());

    // A host with a blank inside is no address: nothing opens it.
    launcher->accept = [](const QString &, LaunchMode) { return true; };
    // The launcher would now accept anything, so the empty attempt list shows that the address was
    // rejected before reaching it. The text is not blank, so the message is the failure one and
    // not "Nothing to open".
    runTask(LinkLauncher::website("my site.com", &context));
    EXPECT_TRUE(launcher->attempts.isEmpty());
    EXPECT_EQ(messages.texts(), QStringList{"Unable to open link"});
}

TEST_F(LinkLauncherTest, NoMessageOnceTheContextIsGone)
{
    // The delay keeps the launch unfinished long enough for the context to be destroyed while it
    // is pending.
    launcher->delay = std::chrono::milliseconds(20);
    auto context = std::make_unique<QWidget>();
    // A QCoro task starts running when it is called, so the widget is alive at the start and gone
    // by the time the launch has failed.
    auto launching = LinkLauncher::email("ada@example.com", context.get());
    context.reset();
    runTask(std::move(launching));
    // Losing the context does not cancel the launch: the external and the default attempt are both
    // made, and just the message is dropped.
    EXPECT_EQ(launcher->attempts.size(), 2);
    EXPECT_TRUE(messages.messages().isEmpty());
}

TEST_F(LinkLauncherTest, LinkTextShowsAndOpensByType)
{
    launcher->accept = [](const QString &, LaunchMode) { return true; };
    struct Case
    {
        QString text;
        // Without a value the type is detected from the text. The "ada" row needs it given, since
        // nothing in the text says it is a LinkedIn handle.
        std::optional<LinkType> type;
        QString shown;
        QStringList opened;
    };
    const Case cases[] = {
        {"  ada@example.com ", std::nullopt, "ada@example.com", {"mailto:ada@example.com"}},
        {"+1 555 123 4567", std::nullopt, "+1 555 123 4567", {"tel:+15551234567"}},
        {"example.com", std::nullopt, "example.com", {"https://example.com"}},
        {"ada", LinkType::linkedin, "ada", {"https://www.linkedin.com/in/ada"}},
        {"   ", std::nullopt, QStringLiteral("—"), {}},
        {{}, LinkType::email, QStringLiteral("—"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        launcher->attempts.clear();
        LinkText link(c.text, c.type);
        // The click below lands at the widget's centre, so the link gets a definite size first.
        link.resize(300, 20);
        EXPECT_EQ(link.displayedText(), c.shown);
        QTest::mouseClick(&link, Qt::LeftButton);
        // For the rows that show a dash the expected count is 0 and this wait ends at once, so
        // what proves that the click opened nothing is the comparison after the flush.
        ASSERT_TRUE(waitUntil([&] { return launcher->attempts.size() == c.opened.size(); }));
        TestClock::flush();
        EXPECT_EQ(launcher->urls(), c.opened);
    }
    // Checked once for all rows: neither an opened link nor a click on a dash shows a message.
    EXPECT_TRUE(messages.messages().isEmpty());
}
