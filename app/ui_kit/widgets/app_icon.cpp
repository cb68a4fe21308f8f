/*
 * Turns an icon name into a rendered picture and hands it out as a pixmap, an icon, a label, a
 * label on a coloured ground or a drawing on a painter. The drawing calls end in pixmap(), which
 * asks exists() first, renders the SVG once per name, size, tint and pixel ratio, and falls back
 * to an outlined square. Names travel beside the pictures, in a dynamic property on the widget or
 * action and in a table keyed by icon. The tables are function statics without a lock, and QPixmap
 * belongs to the GUI thread, so call from there.
 */
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/svg_gen_image.h"
#include "platform/text/missing_icon.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QCache>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace app_icon {
namespace {

const char *const kNameProperty = "iconName";
const char *const kPaintedProperty = "paintedIcons";

void reportMissing(const QString &name)
{
    platform::reportMissingIcon(name);
}

// What stands in for a missing picture: a faint outlined square, so the gap
// is visible without looking like a real icon.
QPixmap missingPixmap(int size, qreal ratio)
{
    // The pixmap is sized in device pixels but drawn on in logical ones: size 20 at ratio 2 gives
    // 40 by 40 pixels, painted as 20 by 20. The ratio must be set before the painter opens.
    QPixmap out(QSize(size, size) * ratio);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xCB, 0xD5, 0xE1), 1));
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 2, 2);
    return out;
}

// Paints the ground behind an icon. It holds its own copy of the Ground, so the caller's may be a
// temporary; an invalid border or fill colour leaves that part undrawn.
class GroundView : public QWidget
{
public:
    GroundView(const Ground &ground, QWidget *parent) : QWidget(parent), m_ground(ground)
    {
        setFixedSize(ground.side, ground.side);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(m_ground.border.isValid() ? QPen(m_ground.border, 1) : QPen(Qt::NoPen));
        p.setBrush(m_ground.fill.isValid() ? QBrush(m_ground.fill) : QBrush(Qt::NoBrush));
        // Half a pixel in on each side, so the widget's edge does not cut the one-pixel outline.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (m_ground.shape == Ground::Shape::Circle)
            p.drawEllipse(box);
        else
            p.drawRoundedRect(box, m_ground.radius, m_ground.radius);
    }

private:
    Ground m_ground;
};

} // namespace

QString assetPath(const QString &name)
{
    return QStringLiteral("assets/svg/") + name + QStringLiteral(".svg");
}

QString nameOf(const QString &assetPath)
{
    QString name = assetPath;
    // The prefix is 11 characters long. Each end is stripped on its own, so "close.svg" also gives
    // "close".
    if (name.startsWith(QStringLiteral("assets/svg/")))
        name.remove(0, 11);
    if (name.endsWith(QStringLiteral(".svg")))
        name.chop(4);
    return name;
}

bool exists(const QString &name)
{
    // Misses are remembered as well as hits, so a picture added while the program runs goes
    // unnoticed if its name was asked for earlier.
    static QHash<QString, bool> known;
    const auto hit = known.constFind(name);
    if (hit != known.constEnd())
        return *hit;
    const QString path = assetPath(name);
    const bool found = !name.isEmpty() && QFileInfo::exists(SvgGenImage(path).filePath());
    known.insert(name, found);
    return found;
}

QPixmap pixmap(const QString &name, int size, const QColor &tint, qreal devicePixelRatio)
{
    if (!exists(name)) {
        reportMissing(name);
        return missingPixmap(size, devicePixelRatio);
    }
    // Tables and painted cards draw the same few pictures on every repaint:
    // each size and tint is rendered once.
    static QCache<QString, QImage> rendered(512); // images: safe to outlive the application object
    // All four arguments shape the pixels, so all are in the key: an opaque black "close" of size
    // 20 at ratio 2 is "close|20|ff000000|2". Without a tint the third part is empty.
    const QString key = name + u'|' + QString::number(size) + u'|'
                        + (tint.isValid() ? QString::number(tint.rgba(), 16) : QString()) + u'|'
                        + QString::number(devicePixelRatio);
    if (const QImage *hit = rendered.object(key))
        return QPixmap::fromImage(*hit);
    const QString path = assetPath(name);
    SvgGenImage::Options options;
    if (tint.isValid())
        options.color = tint;
    options.width = size;
    options.height = size;
    const QImage image = SvgGenImage(path).image(options, devicePixelRatio);
    if (image.isNull()) {
        reportMissing(name);
        return missingPixmap(size, devicePixelRatio);
    }
    // The cache owns this copy and may delete it on a later insert. Each entry costs 1, so at most
    // 512 stay. A failed render is not stored and is tried again on the next call.
    rendered.insert(key, new QImage(image));
    return QPixmap::fromImage(image);
}

// The names of the icons `icon` has made, by the icon's cache key (copies
// of an icon share it), so a field handed an icon can name the button it
// puts it on. Kept small: a name lost from here only goes untagged.
QHash<qint64, QString> &madeIconNames()
{
    static QHash<qint64, QString> names;
    return names;
}

QIcon icon(const QString &name, int size, const QColor &tint)
{
    QIcon out;
    for (const qreal ratio : {1.0, 2.0}) {
        out.addPixmap(pixmap(name, size, tint, ratio), QIcon::Normal);
        // The disabled look has 40% of the tint's alpha, so 1.0 becomes 0.4. An icon without a
        // tint is faded as dark grey, not in its own colours.
        QColor faded = tint.isValid() ? tint : QColor(0x1B, 0x1B, 0x1B);
        faded.setAlphaF(faded.alphaF() * 0.4);
        out.addPixmap(pixmap(name, size, faded, ratio), QIcon::Disabled);
    }
    // The key is read after the last addPixmap, because adding a pixmap changes it.
    QHash<qint64, QString> &names = madeIconNames();
    // The whole table is dropped at once; icons made before that then give an empty name.
    if (names.size() > 4096)
        names.clear();
    names.insert(out.cacheKey(), name);
    return out;
}

void paint(QPainter &painter, const QRectF &target, const QString &name, const QColor &tint)
{
    // The picture is a square centred on the target: a 30 by 18 target gets side 18, starting 6 in
    // from the left. An empty target still asks for one pixel.
    const int side = qMax(1, qRound(qMin(target.width(), target.height())));
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap picture = pixmap(name, side, tint, qMax<qreal>(ratio, 1.0));
    const QRectF square(target.center().x() - side / 2.0, target.center().y() - side / 2.0, side, side);
    // The source rectangle counts the pixmap's device pixels, hence picture.size() and not side.
    painter.drawPixmap(square, picture, QRectF(QPointF(0, 0), QSizeF(picture.size())));
    // A painted cell has no widget of its own: the widget painted on keeps
    // the names it has drawn, so a test finds them as it finds a button's.
    if (auto *widget = dynamic_cast<QWidget *>(painter.device())) {
        // Names are only added, so the list tells what has been drawn so far, not what the last
        // repaint drew.
        QStringList names = widget->property(kPaintedProperty).toStringList();
        if (!names.contains(name)) {
            names << name;
            widget->setProperty(kPaintedProperty, names);
        }
    }
}

QLabel *view(const QString &name, int size, const QColor &tint, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(pixmap(name, size, tint, 2.0));
    label->setFixedSize(size, size);
    label->setAlignment(Qt::AlignCenter);
    label->setProperty(kNameProperty, name);
    return label;
}

QWidget *onGround(const QString &name, int iconSize, const QColor &tint, const Ground &ground, QWidget *parent)
{
    auto *base = new GroundView(ground, parent);
    auto *layout = new QVBoxLayout(base);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view(name, iconSize, tint, base), 0, Qt::AlignCenter);
    // The inner label carries the same name, so both widgets answer to it.
    base->setProperty(kNameProperty, name);
    return base;
}

void setIcon(QAbstractButton *button, const QString &name, int size, const QColor &tint)
{
    button->setIcon(icon(name, size, tint));
    button->setIconSize(QSize(size, size));
    button->setProperty(kNameProperty, name);
}

void setIcon(QAction *action, const QString &name, int size, const QColor &tint)
{
    action->setIcon(icon(name, size, tint));
    action->setProperty(kNameProperty, name);
}

QLabel *trailing(QWidget *host, const QString &name, int size, const QColor &tint, int rightMargin)
{
    // This installs a layout on the host, which must not have one already.
    auto *row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, rightMargin, 0);
    row->addStretch();
    QLabel *shown = view(name, size, tint, host);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(shown);
    return shown;
}

void markIcon(QWidget *widget, const QString &name)
{
    // A missing picture is reported, but the name is set either way.
    if (!exists(name))
        reportMissing(name);
    widget->setProperty(kNameProperty, name);
}

QString iconNameOf(const QObject *object)
{
    return object ? object->property(kNameProperty).toString() : QString();
}

QString iconNameOf(const QIcon &icon)
{
    return icon.isNull() ? QString() : madeIconNames().value(icon.cacheKey());
}

void nameShown(QObject *shower, const QIcon &icon)
{
    // An icon with no known name stores an empty string here, which overwrites the name of the
    // icon shown before.
    shower->setProperty(kNameProperty, iconNameOf(icon));
}

} // namespace app_icon
