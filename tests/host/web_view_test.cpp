/*
 * Checks that the web view plug-in loads its engine library late, and what its views do once it is
 * there. The first test follows one plug-in from unloaded to loaded, then drives two views through
 * callbacks and script tasks while the event loop runs. The second gives the plug-in paths that
 * cannot be loaded and expects an exception. The engine stays mapped in the process, so the checks
 * for its absence have to come before the first view.
 */
#include "host/plugins/lazy_web_view.h"
#include "platform/plugins/plugin_error.h"
#include "tests/support/task_runner.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Whether this process has the web engine mapped: the test program itself
// does not link it.
bool webEngineMapped()
{
    // Linux lists the files mapped into the process here, which gives an answer independent of
    // what the plug-in says about itself. A file that cannot be opened counts as not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

} // namespace

TEST(WebEngineView, LoadsTheEngineOnTheFirstAskThenReportsLoadsAndConsoleAndRunsScripts)
{
    host::LazyWebViewPlugin plugin(QStringLiteral(WEB_VIEW_MODULE));
    EXPECT_FALSE(plugin.isLoaded());
    EXPECT_FALSE(webEngineMapped());

    QWidget parent;
    parent.resize(400, 300);
    // Declared before the view because the callbacks hold a reference to it: locals are destroyed
    // in reverse order, so the list outlives the view.
    QStringList events;
    platform::WebViewCallbacks callbacks;
    callbacks.loadStarted = [&](const QUrl &) { events.append(QStringLiteral("started")); };
    callbacks.loadFinished = [&](const QUrl &) { events.append(QStringLiteral("finished")); };
    callbacks.consoleMessage = [&](const QString &message) { events.append(QStringLiteral("console ") + message); };
    auto view = plugin.createWebView(QUrl(QStringLiteral("data:text/html,<script>console.log('ready')</script>")),
                                     {QStringLiteral("RivevadTestAgent/1.0"), false}, callbacks, &parent);
    EXPECT_TRUE(plugin.isLoaded());
    EXPECT_TRUE(webEngineMapped());
    parent.show();

    ASSERT_TRUE(waitUntil([&] { return events.contains(QStringLiteral("finished")); }, 30s));
    // The inline script runs while the page is being parsed, so its console message has to lie
    // between the two load events.
    EXPECT_EQ(events, (QStringList{QStringLiteral("started"), QStringLiteral("console ready"),
                                   QStringLiteral("finished")}));
    EXPECT_EQ(runTask(view->runJavaScript(QStringLiteral("1 + 2"))).toInt(), 3);
    EXPECT_EQ(runTask(view->runJavaScript(QStringLiteral("navigator.userAgent"))).toString(),
              QStringLiteral("RivevadTestAgent/1.0"));
    // Calling an undefined function throws inside the page; the caller sees an invalid QVariant
    // instead of an exception.
    EXPECT_FALSE(runTask(view->runJavaScript(QStringLiteral("missingFunction();"))).isValid());

    // A second view comes from the engine already loaded, with the engine's
    // own user agent.
    QStringList second;
    platform::WebViewCallbacks secondCallbacks;
    secondCallbacks.loadFinished = [&](const QUrl &) { second.append(QStringLiteral("finished")); };
    auto other = plugin.createWebView(QUrl(QStringLiteral("data:text/html,two")), {}, secondCallbacks, &parent);
    ASSERT_TRUE(waitUntil([&] { return !second.isEmpty(); }, 30s));
    EXPECT_NE(runTask(other->runJavaScript(QStringLiteral("navigator.userAgent"))).toString(),
              QStringLiteral("RivevadTestAgent/1.0"));

    // A script still running when its view goes gives no result, and the
    // waiting caller resumes afterwards, not inside the view's destruction.
    auto pending = view->runJavaScript(QStringLiteral("1"));
    view.reset();
    EXPECT_FALSE(runTask(std::move(pending)).isValid());
}

TEST(WebEngineView, ALibraryThatCannotBeLoadedGivesThePluginErrorEachTimeItIsAsked)
{
    QTemporaryDir dir;
    QFile notALibrary(dir.filePath(QStringLiteral("broken.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    notALibrary.write("not a library");
    notALibrary.close();

    // The first path names a file that was never created, the second a file that exists but is no
    // library.
    for (const QString &path : {dir.filePath(QStringLiteral("web_view.so")), notALibrary.fileName()}) {
        SCOPED_TRACE(path.toStdString());
        host::LazyWebViewPlugin plugin(path);
        QWidget parent;
        // Asks twice on the same plug-in, so a failed first load must neither count as loaded nor
        // change the error of the second.
        for (int ask = 0; ask < 2; ++ask) {
            try {
                plugin.createWebView(QUrl(QStringLiteral("about:blank")), {}, {}, &parent);
                ADD_FAILURE() << "a view without its engine";
            } catch (const platform::PluginError &error) {
                // The message names the file without its folder, hence fileName() and not the
                // whole path.
                EXPECT_TRUE(QString::fromUtf8(error.what())
                                .startsWith(QStringLiteral("The web view library %1 cannot be loaded: ")
                                                .arg(QFileInfo(path).fileName())))
                    << error.what();
            }
            EXPECT_FALSE(plugin.isLoaded());
        }
    }
}
