#include "app/lists/controls/common_network_avatar_widget.h"
#include "platform/clock/timer.h"

#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <cmath>

CommonNetworkAvatarWidget::CommonNetworkAvatarWidget(const QString &imageUrl, const QIcon &fallbackIcon, qreal size,
                                                     qreal radius, Qt::AspectRatioMode fit, QWidget *parent)
    : QWidget(parent), m_url(imageUrl.trimmed()), m_fallback(fallbackIcon), m_radius(radius), m_fit(fit)
{
    setFixedSize(qRound(size), qRound(size));
    if (m_url.isEmpty())
        return; // nothing to load: the fallback at once
    NetworkImageCache &cache = NetworkImageCache::instance();
    const auto mine = [this](const QString &url) {
        if (url == m_url)
            update();
    };
    connect(&cache, &NetworkImageCache::imageReady, this, mine);
    connect(&cache, &NetworkImageCache::imageFailed, this, mine);
    cache.pixmap(m_url); // starts the fetch
    auto *spinner = new platform::Timer(this);
    spinner->setInterval(50);
    connect(spinner, &platform::Timer::timeout, this, [this, spinner] {
        if (shows() != Shows::Loading) {
            spinner->stop();
            return;
        }
        m_spin = std::fmod(m_spin + 30, 360);
        update();
    });
    spinner->start();
}

CommonNetworkAvatarWidget::Shows CommonNetworkAvatarWidget::shows() const
{
    if (m_url.isEmpty())
        return Shows::Fallback;
    switch (NetworkImageCache::instance().state(m_url)) {
    case NetworkImageCache::State::Ready:
        return Shows::Picture;
    case NetworkImageCache::State::Loading:
    case NetworkImageCache::State::Unknown:
        return Shows::Loading;
    case NetworkImageCache::State::Failed:
        break;
    }
    return Shows::Fallback;
}

void CommonNetworkAvatarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QColor primary = widget_style::kBrandBlue; // the theme's primary colour
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(shape);
    QColor tint = primary;
    tint.setAlphaF(0.12f);
    painter.fillRect(rect(), tint);

    switch (shows()) {
    case Shows::Picture: {
        const QPixmap picture = NetworkImageCache::instance().pixmap(m_url);
        const QSize scaled = picture.size().scaled(size(), m_fit);
        const QRect target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                           scaled.height());
        painter.drawPixmap(target, picture);
        break;
    }
    case Shows::Loading: {
        const qreal ring = width() * 0.4;
        const QRectF box((width() - ring) / 2, (height() - ring) / 2, ring, ring);
        painter.setPen(QPen(primary, 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(box, int(-m_spin * 16), 270 * 16);
        break;
    }
    case Shows::Fallback: {
        const int side = qRound(width() * 0.57);
        const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
        QPixmap icon = m_fallback.pixmap(box.size(), devicePixelRatioF());
        // Drawn in the primary colour whatever the icon's own.
        QPainter tinter(&icon);
        tinter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tinter.fillRect(icon.rect(), primary);
        tinter.end();
        painter.drawPixmap(box, icon);
        break;
    }
    }
}
