#pragma once

// The in-window pages and questions of the LinkedIn agents: the yes/no
// confirmation of destructive actions, the LinkedIn sign-in page with its
// embedded web view, and the page shown while a business has no agent.

#include <QCoro/QCoroTask>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

namespace platform {
class WebView;
}
struct LinkedinConfirmRequest;
class QLabel;

// Asks over the window of `context`: "Cancel" and the red confirming
// button; true only for the confirming button.
QCoro::Task<bool> linkedinConfirm(QWidget *context, LinkedinConfirmRequest request);

// What a page address says about the sign-in: none while the user is still
// on the way; {"success": true, "account_id": …}, {"success": true} or
// {"success": false} once it closes. Only addresses on the scheme, host and
// port of `aiBase` count, so a foreign page cannot end the flow.
std::optional<QVariantMap> linkedinConnectOutcome(const QUrl &address, const QUrl &aiBase);

// The sign-in page: a top bar "Connect LinkedIn" with a back arrow over the
// web view of `authUrl`, with a spinner until the first load ends. It
// emits `closed` once: with the outcome of the first closing address, or
// with none for the back arrow.
class LinkedinConnectPage : public QWidget
{
    Q_OBJECT
public:
    LinkedinConnectPage(const QString &authUrl, QWidget *parent = nullptr);
    ~LinkedinConnectPage() override;

    // Examines one address the web view reported.
    void handleUrlChange(const QUrl &url);
    void goBack();
    bool isClosed() const { return m_closed; }
    bool isSpinnerShown() const;

signals:
    void closed(std::optional<QVariantMap> result);

private:
    void finish(std::optional<QVariantMap> result);

    std::unique_ptr<platform::WebView> m_view;
    QWidget *m_spinner = nullptr;
    QLabel *m_message = nullptr;
    bool m_closed = false;
};

// Shows the sign-in page over the whole window of `context` and gives its
// outcome when it closes.
QCoro::Task<std::optional<QVariantMap>> presentLinkedinConnectPage(QWidget *context, QString authUrl);

class LinkedinMainController;

// "Connect your LinkedIn account" with the "Connect LinkedIn" button that
// starts the flow on the registered hub controller.
class LinkedinNotConnectScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinNotConnectScreen(QWidget *parent = nullptr);
};
