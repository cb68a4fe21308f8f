/*
 * Shows one figure on a small white card: a title, a value with an optional icon before it, and an
 * optional subtitle. The constructor creates the labels and the shadow, while `paintEvent` draws
 * the card behind them with a strip in the accent colour along its top. The strip's height appears
 * in both places and has to match.
 */
#include "app/lists/panels/kpi_card.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
int kpiCardSw(qreal v) { return qRound(ScreenScale::current().w(v)); }
int kpiCardSh(qreal v) { return qRound(ScreenScale::current().h(v)); }
qreal kpiCardSr(qreal v) { return ScreenScale::current().r(v); }
const QColor kKpiCardGrey(0x67, 0x74, 0x89);
const QColor kKpiCardDark(0x1B, 0x1B, 0x1B);
} // namespace

CommonKpiCard::CommonKpiCard(const QString &title, const QString &value, std::optional<QString> subtitle,
                             const QColor &accentColor, std::optional<QIcon> icon, QWidget *parent)
    : QWidget(parent), m_accent(accentColor), m_hasSubtitle(subtitle.has_value()), m_hasIcon(icon.has_value())
{
    auto *column = new QVBoxLayout(this);
    // The extra 3 units at the top are the height of the accent strip, so the text is centred in
    // the area below it.
    column->setContentsMargins(kpiCardSw(12), kpiCardSh(10) + qRound(kpiCardSr(3)), kpiCardSw(12), kpiCardSh(10));
    column->setSpacing(0);
    column->addStretch(1);
    auto *titleLabel = new ElidedLabel(title, this);
    titleLabel->setObjectName(QStringLiteral("title"));
    AppTextStyle::text10StyleW400().withColor(kKpiCardGrey).applyTo(titleLabel);
    column->addWidget(titleLabel);
    column->addSpacing(kpiCardSh(4));
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    if (icon) {
        auto *iconLabel = new QLabel(this);
        const int size = qRound(kpiCardSr(14));
        iconLabel->setPixmap(icon->pixmap(size, size));
        app_icon::nameShown(iconLabel, *icon);
        row->addWidget(iconLabel);
        row->addSpacing(kpiCardSw(4));
    }
    // A value wider than the card is cut with an ellipsis (the whole value
    // in its tooltip), as are the title and the subtitle.
    auto *valueLabel = new ElidedLabel(value, this);
    valueLabel->setObjectName(QStringLiteral("value"));
    AppTextStyle::text16StyleW700().withColor(kKpiCardDark).applyTo(valueLabel);
    // The stretch gives the value all the width the icon leaves, and a longer value is cut at that
    // width.
    row->addWidget(valueLabel, 1);
    column->addLayout(row);
    // An absent subtitle takes no room, but one that is present and empty still gets its label and
    // gap.
    if (subtitle) {
        column->addSpacing(kpiCardSh(2));
        auto *subtitleLabel = new ElidedLabel(*subtitle, this);
        subtitleLabel->setObjectName(QStringLiteral("subtitle"));
        AppTextStyle::text10StyleW400().withColor(kKpiCardGrey).applyTo(subtitleLabel);
        column->addWidget(subtitleLabel);
    }
    column->addStretch(1);
    // The widget takes ownership of the effect. The shadow follows what is painted, so it has the
    // card's rounded corners.
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 24));
    setGraphicsEffect(shadow);
}

void CommonKpiCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal radius = kpiCardSr(8);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(card, Qt::white);
    p.save();
    // The same rounded shape is filled again in the accent colour, clipped to the top strip. At a
    // scale of 1 that colours only the top 3 pixels, and the strip's ends follow the corners of
    // radius 8. A plain rectangle would stick out at the corners.
    p.setClipRect(QRectF(0, 0, width(), kpiCardSr(3)));
    p.fillPath(card, m_accent);
    // Ends the clip, so drawing added after this covers the whole card again.
    p.restore();
}
