#pragma once
// The state a list shows in its own place when its last load failed: a
// warning mark, "Could not load <what>", the reason when one is known and a
// "Retry" button. A list page keeps one and shows it instead of its empty
// panel while its controller reports a failure; the page's footer then
// claims no rows (dtFooterTotalShown).

#include <QColor>
#include <QString>
#include <QWidget>

struct ApiResponse;

#include <functional>

class QLabel;
class QPushButton;

class DtLoadErrorPanel : public QWidget
{
    Q_OBJECT
public:
    // `what` names the records in the title: "contacts" gives "Could not load contacts".
    DtLoadErrorPanel(const QString &what, std::function<void()> onRetry, QWidget *parent = nullptr);

    void setWhat(const QString &what);
    // A title of the page's own in place of "Could not load <what>".
    void setTitle(const QString &title);
    // The picture above the title (an icon of assets/svg by name) in place of
    // the warning mark.
    void setIcon(const QString &iconName, const QColor &color);
    // The reason under the title (the server's detail, or empty).
    void setReason(const QString &reason);
    // At most `lines` lines of the reason, the last cut with "…" (the
    // tooltip then shows it whole); unlimited unless set.
    void setReasonMaxLines(int lines);
    void setOnRetry(std::function<void()> onRetry);

    QString title() const;
    QString reason() const;
    QPushButton *retryButton() const { return m_retry; }

    // "Could not load <what>".
    static QString titleFor(const QString &what);

private:
    QWidget *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_reason = nullptr;
    QPushButton *m_retry = nullptr;
    std::function<void()> m_onRetry;
};

// The total a footer may claim: none while the page shows a failed load.
inline qint64 dtFooterTotalShown(qint64 total, bool loadFailed)
{
    return loadFailed ? 0 : total;
}

// The reason a list shows for a failed load: the server's `detail`, else its
// status ("The server answered 500."), the transport's error, or that the
// answer could not be read (`unreadable`).
QString loadFailureReason(const ApiResponse &response, bool unreadable = false);
