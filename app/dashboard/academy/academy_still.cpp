/*
 * Draws video stills and supplies the text and 16:9 box widgets around them. A still keeps no
 * picture of its own: it looks its address up in the shared NetworkImageCache at each paint and
 * repaints when the cache reports that address ready. The box instead reacts to resizing, deriving
 * its height and its rounded mask from the current width.
 */
#include "app/dashboard/academy/academy_still.h"

#include "app/lists/table/network_image_cache.h"

#include "app/ui_kit/styled_text.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

AcademyStill::AcademyStill(QString url, int radius, QWidget *parent)
    : QWidget(parent), m_url(std::move(url)), m_radius(radius)
{
    setFixedSize(96, 56);
    auto &cache = NetworkImageCache::instance();
    // The cache serves every still, so the signal is filtered by address. Passing `this` as
    // context ends the connection when the still is destroyed.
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
        // The offsets are zero or negative, which centres the overflow: a 100 by 100 picture
        // scales to 96 by 96 and is drawn at y = (56 - 96) / 2 = -20.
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

StyledText *academyTitleText(const QString &text, int pixelSize, const QColor &colour, int weight)
{
    auto *title = new StyledText(text, TextStyle::make(QFont::Weight(weight), pixelSize, colour));
    title->setMaxLines(2);
    title->setOverflow(TextOverflow::Ellipsis);
    return title;
}

AcademyAspectBox::AcademyAspectBox(QWidget *content, int radius, QWidget *parent)
    : QWidget(parent), m_content(content), m_radius(radius)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Passing the current content again must return early, or it would be deleted and then shown. A
// kept widget loses its parent, so the caller owns it until it is put back; anything else is
// deleted only once control returns to the event loop.
void AcademyAspectBox::setContent(QWidget *content, QWidget *keep)
{
    if (content == m_content)
        return;
    if (m_content) {
        layout()->removeWidget(m_content);
        if (m_content == keep) {
            m_content->setParent(nullptr);
        } else {
            m_content->hide();
            m_content->deleteLater();
        }
    }
    m_content = content;
    layout()->addWidget(content);
    // A widget given a new parent stays hidden until shown, as does a kept one that comes back.
    content->show();
}

void AcademyAspectBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int height = width() * 9 / 16;
    // Setting the height causes another resize; the comparison ends that cycle once the height
    // fits, such as 360 for a width of 640.
    if (height != minimumHeight())
        setFixedHeight(height);
    if (m_radius > 0) {
        QPainterPath corners;
        corners.addRoundedRect(QRectF(rect()), m_radius, m_radius);
        // The mask cuts the child widget too, which clipping in a paint event would not do. It
        // follows the current size, so each resize rebuilds it.
        setMask(QRegion(corners.toFillPolygon().toPolygon()));
    }
}
