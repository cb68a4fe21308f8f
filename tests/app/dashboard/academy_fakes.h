/*
 * Stands in for the web view and the small-screen player, so that tests need neither a browser nor
 * a real video. A plug-in owns a log and hands a reference to it to whatever it makes, and calls
 * are noted there in the order they come. The plug-in must therefore outlive its views and
 * players.
 */
#pragma once

// Plug-ins that record what the academy asks of them: the web view of the
// desktop players and the small-screen player.

#include "app/dashboard/academy/academy_player.h"
#include "platform/plugins/web_view_plugin.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWidget>

// The first three lists grow together, one entry for a view made, so the same index in them
// describes the same view.
struct FakePlayerWebLog {
    QList<QUrl> created;
    QStringList userAgents;
    QList<bool> gestureNeeded;
    QStringList scripts;
    // The answer to a getTime(); script. A test sets it before the position is asked for.
    QVariant time;
};

class FakePlayerWebView final : public platform::WebView
{
public:
    FakePlayerWebView(FakePlayerWebLog &log, QUrl url, QWidget *parent) : m_log(log), m_url(std::move(url)),
                                                                          m_widget(new QWidget(parent)) {}
    // The parent may have deleted the widget already. The QPointer is null by then, and deleting
    // null does nothing, so the widget is not freed twice.
    ~FakePlayerWebView() override { delete m_widget; }
    QWidget *widget() const override { return m_widget; }
    // Changes the address without a log entry, so a test sees new views and scripts but not a
    // plain load.
    void load(const QUrl &url) override { m_url = url; }
    void reload() override {}
    QUrl url() const override { return m_url; }
    QCoro::Task<QVariant> runJavaScript(QString script) override
    {
        m_log.scripts.append(script);
        // The script must match to the letter; for other text the result is an invalid QVariant.
        co_return script == QStringLiteral("getTime();") ? m_log.time : QVariant();
    }

private:
    FakePlayerWebLog &m_log;
    QUrl m_url;
    QPointer<QWidget> m_widget;
};

class FakePlayerWebPlugin final : public platform::WebViewPlugin
{
public:
    FakePlayerWebLog log;
    // The callbacks are ignored, so no page event is ever reported to the player.
    std::unique_ptr<platform::WebView> createWebView(const QUrl &url, const platform::WebViewSettings &settings,
                                                     platform::WebViewCallbacks, QWidget *parent) override
    {
        log.created.append(url);
        log.userAgents.append(settings.userAgent);
        log.gestureNeeded.append(settings.mediaPlaybackRequiresUserGesture);
        return std::make_unique<FakePlayerWebView>(log, url, parent);
    }
};


class FakeAcademyPlayer final : public AcademyPlayer
{
public:
    explicit FakeAcademyPlayer(QStringList &log) : m_log(log) {}
    void load(const QString &id) override { m_log.append(QStringLiteral("load ") + id); }
    void close() override { m_log.append(QStringLiteral("close")); }
    // There is no widget to show, so callers get null.
    QWidget *createView(QWidget *) override { return nullptr; }

private:
    QStringList &m_log;
};

class FakeAcademyPlayerPlugin final : public AcademyPlayerPlugin
{
public:
    QStringList log;
    std::unique_ptr<AcademyPlayer> create(const QString &id) override
    {
        // Logged before the player exists, so "create" comes ahead of its "load" and "close"
        // entries.
        log.append(QStringLiteral("create ") + id);
        return std::make_unique<FakeAcademyPlayer>(log);
    }
};

