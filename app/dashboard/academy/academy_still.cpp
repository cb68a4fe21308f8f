#include "app/dashboard/academy/academy_still.h"

#include "app/lists/table/network_image_cache.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

AcademyStill::AcademyStill(QString url, int radius, QWidget *parent)
    : QWidget(parent), m_url(std::move(url)), m_radius(radius)
{
    setFixedSize(96, 56);
    auto &cache = NetworkImageCache::instance();
    connect(&cache, &NetworkImageCache::imageReady, this, [this](const QString &ready) {
        if (ready == m_url)
            update();
    });
}

bool AcademyStill::showsPicture() const
{
    return NetworkImageCache::instance().state(m_url) == NetworkImageCache::State::Ready;
}

void AcademyStill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.setClipPath(clip);
    const QPixmap picture = NetworkImageCache::instance().pixmap(m_url);
    if (!picture.isNull()) {
        // Cover: fill the box, cutting what overflows.
        const QPixmap scaled = picture.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        p.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
        return;
    }
    p.fillRect(rect(), QColor(0xCB, 0xD5, 0xE1));
    QPolygonF play;
    const QPointF c = rect().center();
    play << QPointF(c.x() - 6, c.y() - 8) << QPointF(c.x() + 9, c.y()) << QPointF(c.x() - 6, c.y() + 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(play);
}

QLabel *academyTextLabel(const QString &text, int pixelSize, const QString &colour, int weight)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(colour));
    return label;
}
