#include "host/plugins/web_engine_view.h"
#include "tests/support/task_runner.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(WebEngineView, ReportsLoadsAndConsoleAndRunsScriptsWithItsOwnUserAgent)
{
    host::WebEngineViewPlugin plugin;
    QWidget parent;
    parent.resize(400, 300);
    QStringList events;
    platform::WebViewCallbacks callbacks;
    callbacks.loadStarted = [&](const QUrl &) { events.append(QStringLiteral("started")); };
    callbacks.loadFinished = [&](const QUrl &) { events.append(QStringLiteral("finished")); };
    callbacks.consoleMessage = [&](const QString &message) { events.append(QStringLiteral("console ") + message); };
    auto view = plugin.createWebView(QUrl(QStringLiteral("data:text/html,<script>console.log('ready')</script>")),
                                     {QStringLiteral("RivevadTestAgent/1.0"), false}, callbacks, &parent);
    parent.show();

    ASSERT_TRUE(waitUntil([&] { return events.contains(QStringLiteral("finished")); }, 30s));
    EXPECT_EQ(events, (QStringList{QStringLiteral("started"), QStringLiteral("console ready"),
                                   QStringLiteral("finished")}));
    EXPECT_EQ(runTask(view->runJavaScript(QStringLiteral("1 + 2"))).toInt(), 3);
    EXPECT_EQ(runTask(view->runJavaScript(QStringLiteral("navigator.userAgent"))).toString(),
              QStringLiteral("RivevadTestAgent/1.0"));
    EXPECT_FALSE(runTask(view->runJavaScript(QStringLiteral("missingFunction();"))).isValid());

    // A script still running when its view goes gives no result, and the
    // waiting caller resumes afterwards, not inside the view's destruction.
    auto pending = view->runJavaScript(QStringLiteral("1"));
    view.reset();
    EXPECT_FALSE(runTask(std::move(pending)).isValid());
}
