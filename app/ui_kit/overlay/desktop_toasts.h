#pragma once
// User messages as desktop toasts: small cards that slide in at the
// bottom-right corner of the window, above every page, drawer and dialog,
// stay for two seconds and slide out. Several stack upward from the corner,
// the newest at the bottom.
//
//   customSnackBar(this, QStringLiteral("Lead updated"), ToastType::success);
//   customSnackBar(QStringLiteral("Session expired"), ToastType::failed); // from a controller

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <chrono>
#include <functional>

class QToolButton;

// The kind of a user message; the order matters (see toastPalette).
enum class ToastType { success, failed, warning };

// What a card of one kind looks like.
struct ToastPalette
{
    QColor background;
    QColor messageColor;
    QColor accent;
    QString title;
};

// By the kind's position: 0 success (green "Success"), 1 failed (red
// "Error"), anything later warning (amber "Notice").
ToastPalette toastPalette(ToastType type);

// One toast card: the kind's icon, its title, the wrapping message and a
// close button. Between 280 and 360 pixels wide, as high as its text needs.
class ToastCard : public QWidget
{
    Q_OBJECT
public:
    // `title` in place of the kind's own when not empty.
    ToastCard(const QString &message, ToastType type, QWidget *parent = nullptr, const QString &title = {});

    ToastType type() const { return m_type; }
    QString title() const { return m_palette.title; }
    QString message() const { return m_message; }
    QColor accent() const { return m_palette.accent; }
    QToolButton *closeButton() const { return m_close; }
    // The card itself: the widget less the room its shadow is painted in.
    QRect cardRect() const;

    // What the close button runs.
    void setCloseAction(std::function<void()> action) { m_closeAction = std::move(action); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int textWidthFor(int cardWidth) const;
    qreal messageHeight(int textWidth) const;

    QString m_message;
    ToastType m_type;
    ToastPalette m_palette;
    QToolButton *m_close = nullptr;
    std::function<void()> m_closeAction;
};

// The toast host of the application.
class DesktopToasts
{
public:
    DesktopToasts() = delete;

    static constexpr std::chrono::milliseconds kDisplayDuration{2000};

    // Shows a card in the overlay layer of the window that holds `context`
    // for `duration` (plus 200 ms in and 200 ms out). Without a context, or
    // when its window has no overlay layer, nothing is shown.
    static void show(QWidget *context, const QString &message, ToastType type,
                     std::chrono::milliseconds duration = kDisplayDuration, const QString &title = {});

    // The window whose overlay shows the messages of code that has no
    // widget at hand (controllers, the core's user messages).
    static void setMainWindow(QWidget *window);
    static QWidget *mainWindow();
};

// Tells the user the outcome of an action: a toast of `type` with `message`
// for two seconds. The context is any widget of the window to show it in.
void customSnackBar(QWidget *context, const QString &message, ToastType type);
// The same in the main window, for controllers and services.
void customSnackBar(const QString &message, ToastType type);
// A toast with a title of its own over the message (in place of "Success",
// "Error" or "Notice"), in the kind's colours.
void titledSnackBar(QWidget *context, const QString &title, const QString &message, ToastType type);
