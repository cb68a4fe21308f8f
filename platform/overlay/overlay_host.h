#pragma once
// The layer above a window's contents that carries modal dialogs, side
// drawers, bottom sheets and toasts.
//
//   OverlayHost::install(mainWindow);                       // once, after the window is filled
//   auto *overlay = OverlayHost::of(anyWidgetInTheWindow);  // nullptr when none
//   const QVariant saved = co_await overlay->showDrawerForResult(new EditForm);
//   // inside EditForm: OverlayHost::of(this)->closeLayerOf(this, value);
//
// Modal layers (dialogs, drawers, sheets) cover the whole window with a
// dimmed barrier and stack in the order they open, the newest on top, so a
// dialog opened from a drawer shows above it. A tap on the barrier of a
// dismissible layer closes it with an invalid QVariant. Toasts are always
// above every modal layer and take input only on their own area.
//
// Content widgets are reparented into the layer and deleted after it closed
// (its closing animation played). Closing resolves the layer's result at
// once; awaiting coroutines resume on the next event-loop turn.

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <memory>

namespace platform {

class PendingResult;
class OverlayHost;

struct OverlayBarrier
{
    QColor color = QColor(0, 0, 0, 138); // black at 54 %
    bool dismissible = true;             // a tap on it closes the layer
    QString label;                       // accessible name of the barrier
};

struct DialogOptions
{
    OverlayBarrier barrier;
    int margin = 20;      // least distance from the window's edges
    int durationMs = 150; // fade in and out
    int marginY = -1;     // least distance from the top and bottom; -1 keeps `margin`
};

// A panel at the right edge, as high as the window, sliding in from the
// right on an ease-out-cubic curve.
struct DrawerOptions
{
    int width = 460;
    int durationMs = 220;
    OverlayBarrier barrier{QColor(0, 0, 0, 82)}; // black at 32 %
};

// A panel at the bottom edge, as wide as the window, as high as its content
// asks (at most maxHeightFactor of the window), sliding up.
struct SheetOptions
{
    double maxHeightFactor = 1.0;
    int durationMs = 250;
    OverlayBarrier barrier;
};

// Names one shown layer or toast. Copyable; stays safe after the layer (or
// the whole host) is gone.
class OverlayHandle
{
public:
    OverlayHandle() = default;
    bool isValid() const { return id_ != 0; }
    // True until a close was asked for (by anyone) or the host went away.
    bool isOpen() const;
    void close(const QVariant &result = {}) const;
    // Completes with the value the layer was closed with; invalid when it was
    // dismissed, when the host went away, or for an invalid handle.
    QCoro::Task<QVariant> result() const;

private:
    friend class OverlayHost;
    QPointer<OverlayHost> host_;
    quint64 id_ = 0;
    std::shared_ptr<PendingResult> result_;
};

class OverlayHost : public QObject
{
    Q_OBJECT

public:
    // Creates the host of `window` (or returns the one it already has).
    static OverlayHost *install(QWidget *window);
    // The host of the window that `widget` is in; nullptr for null or when the
    // window has none.
    static OverlayHost *of(const QWidget *widget);
    ~OverlayHost() override;

    QWidget *window() const { return window_; }

    // A null `content` shows nothing and gives an invalid handle.
    OverlayHandle showDialog(QWidget *content, const DialogOptions &options = {});
    OverlayHandle showDrawer(QWidget *content, const DrawerOptions &options = {});
    OverlayHandle showSheet(QWidget *content, const SheetOptions &options = {});
    QCoro::Task<QVariant> showDialogForResult(QWidget *content, DialogOptions options = {});
    QCoro::Task<QVariant> showDrawerForResult(QWidget *content, DrawerOptions options = {});
    QCoro::Task<QVariant> showSheetForResult(QWidget *content, SheetOptions options = {});
    // Shows `page` as a sheet that covers the whole window `context` is in
    // (a pushed page on a small screen), with `options` for its barrier and
    // slide; deletes `page` when that window has no host.
    static void showFullPage(const QWidget *context, QWidget *page, SheetOptions options = {});

    // Shows `toast` at `corner`, 20 px from the edges, stacked with the other
    // toasts of that corner 10 px apart in the order shown (oldest at the top).
    // It fades and slides in, stays `msecs` (until closed when <= 0), then
    // fades and slides out and is deleted. The toast's contents margins are
    // room it paints outside its card (a shadow's blur): the card, not the
    // room, stands 20 px from the edges and 10 px from the next card.
    OverlayHandle showToast(QWidget *toast, int msecs, Qt::Corner corner = Qt::BottomRightCorner);

    // Each returns false when there was nothing (left) to close.
    bool close(const OverlayHandle &handle, const QVariant &result = {});
    bool closeLayerOf(const QWidget *widgetInside, const QVariant &result = {});
    bool closeTopLayer(const QVariant &result = {});
    void closeAllLayers(); // modal layers only; results invalid

    int layerCount() const; // open modal layers
    int toastCount() const; // toasts not yet closing

    // The in/out animation of toasts, 200 ms by default.
    void setToastTransitionDuration(int msecs) { toastTransitionMs_ = msecs; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit OverlayHost(QWidget *window);

    struct Layer
    {
        quint64 id = 0;
        QPointer<QWidget> widget; // the layer, owning the content
        std::shared_ptr<PendingResult> result;
        QPointer<QWidget> previousFocus;
    };
    struct Toast
    {
        quint64 id = 0;
        QPointer<QWidget> slot;
        Qt::Corner corner = Qt::BottomRightCorner;
        std::shared_ptr<PendingResult> result;
        bool closing = false;
    };

    OverlayHandle openLayer(QWidget *layer);
    OverlayHandle handleFor(quint64 id, std::shared_ptr<PendingResult> result);
    bool closeLayer(quint64 id, const QVariant &result);
    bool closeToast(quint64 id, const QVariant &result);
    void removeToast(quint64 id);
    void layoutToasts();
    void raiseToasts();

    QPointer<QWidget> window_;
    QList<Layer> layers_; // open ones, bottom first
    QList<Toast> toasts_; // in the order shown
    quint64 nextId_ = 0;
    int toastTransitionMs_ = 200;
};

} // namespace platform
