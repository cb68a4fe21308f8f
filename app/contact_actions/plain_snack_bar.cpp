/*
 * Draws a dark rounded bar with a wrapped message and hands it to a window's overlay host, which
 * shows it for a set time. The static show is the way in: it finds the host, builds the bar and
 * passes it on.
 */
#include "app/contact_actions/plain_snack_bar.h"

#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

PlainSnackBar::PlainSnackBar(const QString &message, QWidget *parent)
    : QWidget(parent), m_text(new QLabel(message, this))
{
    setObjectName(QStringLiteral("plainSnackBar"));
    // Leaves the corners outside the rounded rectangle that paintEvent draws see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    m_text->setWordWrap(true);
    m_text->setFont(widget_style::uiFont(14));
    m_text->setStyleSheet(QStringLiteral("color:white;"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->addWidget(m_text);
    setMinimumWidth(240);
    setMaximumWidth(420);
}

QString PlainSnackBar::message() const
{
    return m_text->text();
}

void PlainSnackBar::show(QWidget *context, const QString &message)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host)
        host = platform::OverlayHost::of(DesktopToasts::mainWindow());
    if (!host)
        return;
    // The bar is created only after a host is found, so no parentless widget is left over
    // otherwise.
    host->showToast(new PlainSnackBar(message), int(kDuration.count()), Qt::BottomLeftCorner);
}

void PlainSnackBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x32, 0x32, 0x32));
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
}
