/*
 * Puts a content widget up as a modal layer and suspends the caller until there is a result.
 * Escape finishes the content with dismissResult; its finished signal then closes the layer, and
 * the value comes back through the awaited handle.
 */
#include "app/lists/table/dt_dialog.h"

#include "platform/overlay/overlay_host.h"

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

QCoro::Task<QVariant> dtPresentDialog(QWidget *context, DialogContent *content, QVariant dismissResult,
                                      DtDialogLook look)
{
    auto *host = platform::OverlayHost::of(context);
    if (!host) {
        qWarning("dtPresentDialog => no overlay layer in this window; the dialog is not shown");
        delete content;
        co_return dismissResult;
    }
    // The host is looked up again from the content at that moment, so the lambda keeps no pointer
    // to it.
    QObject::connect(content, &DialogContent::finished, content, [content](const QVariant &result) {
        if (auto *owner = platform::OverlayHost::of(content))
            owner->closeLayerOf(content, result);
    });
    platform::DialogOptions options;
    options.margin = look.margin;
    options.marginY = look.marginY;
    options.barrier.color = look.barrier;
    options.barrier.dismissible = look.dismissible;
    const platform::OverlayHandle handle = host->showDialog(content, options);
    // The layer's panel holds the focus while the dialog is up.
    QWidget *panel = content->parentWidget() ? content->parentWidget() : content;
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), panel);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(escape, &QShortcut::activated, content,
                     [content, dismissResult] { content->finish(dismissResult); });
    const QVariant result = co_await handle.result();
    // An invalid QVariant counts as dismissed, so a content that finishes without a value also
    // yields dismissResult.
    co_return result.isValid() ? result : dismissResult;
}
