/*
 * Draws circular avatars as plain painted widgets, and lines several of them up in an overlapping
 * stack. A single avatar settles what it shows each time it is painted: a check mark in selectable
 * mode, else its picture once the image cache holds it, else an icon, a letter or a person glyph.
 * The cache's ready signal triggers the repaint that swaps the fallback for the picture. The stack
 * builds its children once, in its constructor, and has a fixed size from then on.
 */
#include "app/lists/panels/circular_avatars.h"

#include "app/lists/table/dt_icons.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_icon.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

qreal sr(qreal v) { return ScreenScale::current().r(v); }

const QColor kBlue = QColor::fromRgba(0xFF2196F3);
const QColor kPaleBlue = QColor::fromRgba(0xFFE3F2FD);

} // namespace

// The widget is a fixed square, twice the scaled radius. A selectable avatar never draws its
// picture, so it does not listen to the cache.
CircularCommonWidget::CircularCommonWidget(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    const int side = qRound(2 * sr(m_params.radius));
    setFixedSize(side, side);
    if (!m_params.isSelectable && !m_params.imageUrl.isEmpty()) {
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
            // The cache is shared and announces every URL, so other avatars' pictures are ignored
            // here.
            if (url == m_params.imageUrl)
                update();
        });
    }
}

// A name of nothing but spaces counts as blank. The result may still be empty, and fallback() then
// picks the person glyph.
QString CircularCommonWidget::letter() const
{
    if (m_params.name.trimmed().isEmpty())
        return m_params.blankLetter;
    return StringInitialExtension::safeInitial(m_params.name);
}

CircularCommonWidget::Shows CircularCommonWidget::fallback() const
{
    if (!m_params.iconPath.isEmpty())
        return Shows::Icon;
    return letter().isEmpty() ? Shows::Person : Shows::Letter;
}

// Reports what paintEvent draws, so the order of the cases here must stay the same as there:
// check, picture, fallback.
CircularCommonWidget::Shows CircularCommonWidget::shows() const
{
    if (m_params.isSelectable)
        return Shows::Check;
    if (!m_params.imageUrl.isEmpty()
        && NetworkImageCache::instance().state(m_params.imageUrl) == NetworkImageCache::State::Ready)
        return Shows::Picture;
    return fallback();
}

void CircularCommonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(rect());
    if (m_params.isSelectable) {
        p.setPen(Qt::NoPen);
        // fromRgba keeps the 0x33 alpha (51 of 255, a fifth); QColor built straight from the
        // number would drop it and paint opaque.
        p.setBrush(m_params.isSelected ? kBlue : QColor::fromRgba(0x332196F3));
        p.drawEllipse(circle);
        const qreal mark = circle.width() * 0.55;
        paintDtGlyph(p, QRectF(circle.center().x() - mark / 2, circle.center().y() - mark / 2, mark, mark),
                     DtGlyph::Check, m_params.isSelected ? QColor(Qt::white) : kBlue);
        return;
    }
    if (!m_params.imageUrl.isEmpty()) {
        const QPixmap picture = NetworkImageCache::instance().pixmap(m_params.imageUrl);
        if (!picture.isNull()) {
            QPainterPath clip;
            clip.addEllipse(circle);
            p.setClipPath(clip);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // Expanding fills the circle without distortion and the clip cuts the excess: a
            // 200x100 picture in a 40 pixel circle becomes 80x40 and loses 20 pixels on each side.
            const QSizeF scaled = QSizeF(picture.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
            p.drawPixmap(QRectF(circle.center().x() - scaled.width() / 2, circle.center().y() - scaled.height() / 2,
                                scaled.width(), scaled.height()),
                         picture, QRectF(picture.rect()));
            return;
        }
    }
    // The letter avatar.
    QColor fill = m_params.backgroundColor.value_or(kPaleBlue);
    // A given background is only a faint tint here (20 of 255), and the letter is drawn in the
    // same colour at full strength.
    if (m_params.backgroundColor)
        fill.setAlpha(20);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(circle);
    const qreal radius = sr(m_params.radius);
    switch (fallback()) {
    case Shows::Icon: {
        // A given icon size is used unscaled; without one the icon takes the scaled radius, half
        // the circle's width.
        const int size = qRound(m_params.iconSize.value_or(radius));
        app_icon::paint(p, QRectF(circle.center().x() - size / 2.0, circle.center().y() - size / 2.0, size, size),
                        app_icon::nameOf(m_params.iconPath), m_params.iconColor.value_or(QColor()));
        break;
    }
    case Shows::Letter: {
        QFont font = p.font();
        // QFont rejects a pixel size of zero, which a tiny radius could round to.
        font.setPixelSize(qMax(1, qRound(radius)));
        font.setWeight(QFont::Normal);
        p.setFont(font);
        p.setPen(m_params.backgroundColor.value_or(m_params.foregroundColor.value_or(kBlue)));
        p.drawText(circle, Qt::AlignCenter, letter());
        break;
    }
    default: {
        const qreal size = radius;
        paintDtGlyph(p, QRectF(circle.center().x() - size / 2, circle.center().y() - size / 2, size, size),
                     DtGlyph::Person, m_params.foregroundColor.value_or(kBlue));
        break;
    }
    }
}

namespace {

// A filled disc that holds an avatar or the overflow count. Its side must match `ring` in
// AvatarStack, which centres and spaces by that value.
class Ring : public QWidget
{
public:
    Ring(QColor fill, QWidget *parent) : QWidget(parent), m_fill(fill)
    {
        const int side = qRound(2 * sr(16));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_fill);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_fill;
};

} // namespace

AvatarStack::AvatarStack(const QStringList &imageUrls, const QStringList &names, int maxVisible, QWidget *parent)
    : QWidget(parent)
{
    // A negative maxVisible counts as zero. Five URLs with maxVisible 3 give 3 shown and a rest of
    // 2, so the bubble reads "+2".
    m_shown = int(qMin<qsizetype>(imageUrls.size(), qMax(0, maxVisible)));
    m_rest = int(imageUrls.size()) - m_shown;
    const int step = qRound(sr(14));
    const int ring = qRound(2 * sr(16));
    for (int i = 0; i < m_shown; ++i) {
        auto *holder = new Ring(Qt::white, this);
        // Steps are shorter than rings, so at scale 1 neighbours overlap by 32 - 14 = 18 pixels,
        // the later sibling on top.
        holder->move(i * step, 0);
        CircularCommonWidget::Params params;
        params.radius = 14;
        params.imageUrl = imageUrls.at(i);
        // value() gives an empty string when there are fewer names than URLs, where at() would
        // assert.
        params.name = names.value(i);
        auto *avatar = new CircularCommonWidget(params, holder);
        avatar->move((ring - avatar->width()) / 2, (ring - avatar->height()) / 2);
    }
    int width = step * m_shown + ring;
    if (m_rest > 0) {
        auto *bubble = new Ring(QColor(0xEE, 0xEE, 0xEE), this);
        bubble->move(m_shown * step, 0);
        auto *text = new QLabel(overflowText(), bubble);
        text->setObjectName(QStringLiteral("overflow"));
        text->setAlignment(Qt::AlignCenter);
        AppTextStyle::text12StyleW400().applyTo(text);
        text->setGeometry(bubble->rect());
        width += step;
    }
    setFixedSize(width, ring);
}

QString AvatarStack::overflowText() const
{
    return m_rest > 0 ? QStringLiteral("+") + QString::number(m_rest) : QString();
}
