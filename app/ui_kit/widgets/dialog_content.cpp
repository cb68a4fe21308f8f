/*
 * Paints a dialog body as a white rounded card and shows it in the window's overlay, handing back
 * the value that the content's finished signal carries.
 */
#include "app/ui_kit/widgets/dialog_content.h"

#include "platform/overlay/overlay_host.h"

#include <QPainter>
#include <QPointer>

DialogContent::DialogContent(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
}

void DialogContent::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void DialogContent::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), m_radius, m_radius);
}

QCoro::Task<QVariant> presentDialog(QWidget *anchor, DialogContent *content, DialogLook look)
{
    auto *host = platform::OverlayHost::of(anchor);
    if (!host) {
        qWarning("presentDialog => no overlay layer in this window; the dialog is not shown");
        // The call takes the content over even when it cannot be shown, so the caller must not use
        // it afterwards.
        delete content;
        co_return QVariant();
    }
    // The host is looked up again when the content finishes; if there is none by then, nothing is
    // closed.
    QObject::connect(content, &DialogContent::finished, content, [content](const QVariant &result) {
        if (auto *owner = platform::OverlayHost::of(content))
            owner->closeLayerOf(content, result);
    });
    platform::DialogOptions options;
    options.margin = look.margin;
    options.barrier.dismissible = look.dismissOnTapOutside;
    co_return co_await host->showDialogForResult(content, options);
}
