/*
 * Draws a round avatar from a name and an optional picture address. paintDtAvatar() asks the
 * shared image cache for the picture and falls back to initials on a tinted circle while the cache
 * returns a null pixmap. Both the initials and the colour are derived from the name alone, so they
 * need no stored state. The widget adds only a fixed size and a repaint when the cache reports its
 * picture.
 */
#include "app/lists/table/dt_avatar.h"

#include "app/lists/table/network_image_cache.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringList>

#include <array>

QString dtAvatarInitials(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("?");
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = trimmed.split(blanks, Qt::SkipEmptyParts);
    QString initials;
    // Trimming and SkipEmptyParts leave no empty word, so at(0) is valid. "Jean-Paul van Dam"
    // gives "JV": the hyphen does not split and the third word is ignored.
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        const QString &word = words.at(i);
        // A character outside the basic plane takes two code units.
        initials += word.left(word.at(0).isHighSurrogate() ? 2 : 1);
    }
    // Upper-casing can lengthen the text, as "ß" becomes "SS", so the result may exceed two
    // characters.
    return initials.toUpper();
}

quint32 dtStableTextHash(const QString &text)
{
    // FNV-1a over the UTF-16 code units: cheap, and fixed across runs.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        // XOR comes before the multiplication, which wraps modulo 2^32 by the rules of unsigned
        // arithmetic. Changing the order or either constant would give existing names other
        // colours.
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QColor dtAvatarColor(const QString &name)
{
    static constexpr std::array<QRgb, 8> palette{0xFF3B82F6, 0xFF8B5CF6, 0xFF22C55E, 0xFFF59E0B,
                                                 0xFFEF4444, 0xFF14B8A6, 0xFFEC4899, 0xFF2980B9};
    // The remainder keeps the index within 0 to 7. An empty name hashes to the start value, and
    // 2166136261 % 8 = 5 picks 0xFF14B8A6. Resizing or reordering the palette recolours names.
    return QColor::fromRgba(palette[dtStableTextHash(name) % palette.size()]);
}

void paintDtInitials(QPainter &painter, const QRectF &square, const QString &initials, const QColor &color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = color;
    tint.setAlphaF(0.18f);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawEllipse(square);
    QFont font = painter.font();
    // Qt rejects a pixel size of 0 or less, so tiny squares get 1; a 40 px square gives 14.4,
    // rounded to 14.
    font.setPixelSize(qMax(1, qRound(square.width() * 0.36)));
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(square, Qt::AlignCenter, initials);
    painter.restore();
}

void paintDtAvatar(QPainter &painter, const QRectF &square, const QString &name, const QString &imageUrl)
{
    if (!imageUrl.isEmpty()) {
        const QPixmap picture = NetworkImageCache::instance().pixmap(imageUrl);
        if (!picture.isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            QPainterPath circle;
            circle.addEllipse(square);
            // Intersecting keeps a clip the caller has already set, so the picture cannot spill
            // outside it.
            painter.setClipPath(circle, Qt::IntersectClip);
            // Cover: scale so the shorter side fills the square, centre the rest.
            const QSizeF scaled = QSizeF(picture.size()).scaled(square.size(), Qt::KeepAspectRatioByExpanding);
            // A 200 x 100 picture in a 40 px square scales to 80 x 40, so the target starts 20 px
            // left of the square and the clip cuts 20 px from each side.
            const QRectF target(square.center().x() - scaled.width() / 2, square.center().y() - scaled.height() / 2,
                                scaled.width(), scaled.height());
            painter.drawPixmap(target, picture, QRectF(picture.rect()));
            painter.restore();
            return;
        }
    }
    paintDtInitials(painter, square, dtAvatarInitials(name), dtAvatarColor(name));
}

DtAvatar::DtAvatar(const QString &name, const QString &imageUrl, int size, QWidget *parent)
    : QWidget(parent), m_name(name), m_imageUrl(imageUrl)
{
    setFixedSize(size, size);
    if (!m_imageUrl.isEmpty()) {
        // The cache is shared, so the signal also arrives for other avatars' addresses; the
        // comparison avoids needless repaints. Passing `this` as context ends the connection with
        // the widget.
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
            if (url == m_imageUrl)
                update();
        });
    }
}

bool DtAvatar::showsPicture() const
{
    return !m_imageUrl.isEmpty() && NetworkImageCache::instance().state(m_imageUrl) == NetworkImageCache::State::Ready;
}

void DtAvatar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintDtAvatar(painter, QRectF(rect()), m_name, m_imageUrl);
}
