#pragma once

// The page of the route "/web-view": a web address shown inside the
// application under a white top bar with a back button and the centred
// title. Only addresses the in-app view may open are loaded (see
// WebViewAddress); others are handed to the link launcher or refused, with
// a message on the page. A page that tries to navigate elsewhere is treated
// the same way and stays where it was.

#include "app/home/web_view/web_view_address.h"

#include "platform/rx/rx.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QStackedWidget;
class AppBarLoadingIndicator;
class CustomAppBar;

namespace platform {
class WebView;
}

class WebViewScreen : public QWidget
{
    Q_OBJECT

public:
    WebViewScreen(QString url, QString title, QWidget *parent = nullptr);
    ~WebViewScreen() override;

    const QString &url() const { return m_url; }
    const QString &title() const { return m_title; }

    // True from creation until the first page has loaded.
    platform::RxBool isLoading{true};

    // What the page shows instead of a web view; empty while it shows one.
    QString messageText() const;
    QLabel *titleLabel() const;
    QAbstractButton *backButton() const;
    platform::WebView *webView() const { return m_view.get(); }

private:
    void setUp();
    void showMessage(const QString &text);
    void onLoadStarted(const QUrl &url);
    void handOff(const QUrl &url);

    QString m_url;
    QString m_title;
    QUrl m_lastAllowed;
    CustomAppBar *m_bar = nullptr;
    AppBarLoadingIndicator *m_loadingBar = nullptr;
    QStackedWidget *m_body = nullptr;
    QLabel *m_message = nullptr;
    std::unique_ptr<platform::WebView> m_view;
};
