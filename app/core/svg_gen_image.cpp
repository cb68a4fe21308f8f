#include "app/core/svg_gen_image.h"

#include "platform/log/logger.h"
#include "platform/text/missing_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QCache>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace {

QString &assetRootStorage()
{
    static QString root;
    return root;
}

QSize targetSize(QSize natural, const SvgGenImage::Options &options)
{
    if (natural.isEmpty())
        natural = QSize(24, 24);
    if (options.width && options.height)
        return {*options.width, *options.height};
    if (options.width)
        return {*options.width, qMax(1, qRound(qreal(*options.width) * natural.height() / natural.width()))};
    if (options.height)
        return {qMax(1, qRound(qreal(*options.height) * natural.width() / natural.height())), *options.height};
    return natural;
}

} // namespace

void SvgGenImage::setAssetRoot(const QString &dir) { assetRootStorage() = dir; }

QString SvgGenImage::assetRoot()
{
    const QString &root = assetRootStorage();
    if (!root.isEmpty())
        return root;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"));
}

QString SvgGenImage::filePath() const { return QDir(assetRoot()).filePath(path()); }

QImage SvgGenImage::image(const Options &options, qreal devicePixelRatio) const
{
    // Icons are drawn from paint events: each picture is read, parsed and
    // rendered once per file, size, tint and pixel ratio, then reused (an
    // unreadable asset is remembered too, so it is reported once).
    static QCache<QString, QImage> rendered(512);
    const QString key = filePath() + u'|' + QString::number(options.width.value_or(-1)) + u'|'
        + QString::number(options.height.value_or(-1)) + u'|'
        + (options.color ? QString::number(options.color->rgba(), 16) : QString()) + u'|'
        + QString::number(devicePixelRatio);
    if (const QImage *hit = rendered.object(key))
        return *hit;
    const QImage picture = render(options, devicePixelRatio);
    rendered.insert(key, new QImage(picture));
    return picture;
}

QImage SvgGenImage::render(const Options &options, qreal devicePixelRatio) const
{
    QSvgRenderer renderer(filePath());
    if (!renderer.isValid()) {
        platform::log::warning(u"SvgGenImage: cannot read ", filePath());
        return {};
    }

    const QSize logical = targetSize(renderer.defaultSize(), options);
    if (logical.isEmpty())
        return {};
    QImage image(logical * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    // Fit inside the box keeping the aspect ratio, centred, as icons expect.
    QSizeF drawn = QSizeF(renderer.defaultSize()).scaled(QSizeF(logical), Qt::KeepAspectRatio);
    if (drawn.isEmpty())
        drawn = QSizeF(logical);
    const QPointF origin((logical.width() - drawn.width()) / 2, (logical.height() - drawn.height()) / 2);
    renderer.render(&painter, QRectF(origin, drawn));
    if (options.color) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(logical)), *options.color);
    }
    painter.end();
    return image;
}

QLabel *SvgGenImage::svg(const Options &options, QWidget *parent) const
{
    auto *label = new QLabel(parent);
    const qreal ratio = parent ? parent->devicePixelRatioF() : qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QImage picture = image(options, ratio);
    // Named as the UI kit names its icons ("assets/svg/mail.svg" is "mail"),
    // so a test finds the picture a page shows; a picture the assets lack is
    // reported as a missing icon is.
    QString name = path();
    if (name.startsWith(u"assets/svg/"))
        name.remove(0, 11);
    if (name.endsWith(u".svg"))
        name.chop(4);
    if (!name.isEmpty())
        label->setProperty("iconName", name);
    if (!picture.isNull()) {
        label->setPixmap(QPixmap::fromImage(picture));
        label->setFixedSize(picture.deviceIndependentSize().toSize());
    } else if (!name.isEmpty()) {
        platform::reportMissingIcon(name);
    }
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}
