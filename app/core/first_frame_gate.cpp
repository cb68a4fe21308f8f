/*
 * Keeps start-up work back until the main window is first exposed, then queues it on the event
 * loop. holdUntilShown() puts an event filter on the native window, and while that watcher exists
 * afterFirstFrame() stores work instead of running it. The first expose event removes the watcher
 * and releases the list, so the hold must be set before work is handed in.
 */
#include "app/core/first_frame_gate.h"

#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

struct Pending
{
    QPointer<QObject> context;
    std::function<void()> work;
};

class ExposeWatcher final : public QObject
{
public:
    // The window is the parent, so the watcher goes with it and the QPointer in `Gate` turns null.
    explicit ExposeWatcher(QWindow *window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

struct Gate
{
    QPointer<ExposeWatcher> watcher;
    QList<Pending> pending;
};

Gate &gate()
{
    static Gate state;
    return state;
}

// Runs the kept work from the event loop, after the frame being handled.
void release()
{
    Gate &state = gate();
    // Deleted later, not here, because this runs inside the watcher's own eventFilter().
    if (state.watcher)
        state.watcher->deleteLater();
    // Clearing the pointer ends the hold at once; a second expose before the deletion finds an
    // empty list.
    state.watcher.clear();
    QList<Pending> pending = std::exchange(state.pending, {});
    for (Pending &entry : pending) {
        if (!entry.context)
            continue;
        QMetaObject::invokeMethod(
            entry.context.data(),
            [context = entry.context, work = std::move(entry.work)] {
                // The context is checked again because it may be destroyed between queuing and
                // running.
                if (context && work)
                    work();
            },
            Qt::QueuedConnection);
    }
}

bool ExposeWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose) {
        // Expose events also arrive when a window becomes hidden, so the event alone does not
        // prove it is on screen.
        if (auto *window = qobject_cast<QWindow *>(watched); window && window->isExposed())
            release();
    }
    // Never consumes the event; the window still has to handle it to paint.
    return false;
}

} // namespace

namespace FirstFrameGate {

void holdUntilShown(QWidget *window)
{
    // A window already visible sets no hold, so later work runs directly.
    if (!window || window->isVisible())
        return;
    window->winId(); // the native window, still hidden
    QWindow *handle = window->windowHandle();
    if (!handle)
        return;
    Gate &state = gate();
    if (state.watcher)
        state.watcher->deleteLater();
    state.watcher = new ExposeWatcher(handle);
}

bool holding()
{
    return gate().watcher != nullptr;
}

void afterFirstFrame(QObject *context, std::function<void()> work)
{
    if (!work)
        return;
    // Without a hold the work runs inside this call, before it returns; callers must cope with
    // both timings.
    if (!holding()) {
        work();
        return;
    }
    gate().pending.append({context, std::move(work)});
}

void reset()
{
    Gate &state = gate();
    // Deletes at once, which also removes the event filter, and the kept work is dropped without
    // running.
    delete state.watcher.data();
    state.watcher.clear();
    state.pending.clear();
}

} // namespace FirstFrameGate
