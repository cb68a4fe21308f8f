/*
 * Shows a bottom sheet with a lead's avatar and name above a placeholder text.
 * AiJourneyBottomSheet::show finds the overlay host of the given context and hands it a new
 * AiJourneySheet2, whose constructor builds the layout from the lead. The close button asks the
 * host to remove the layer again. The sheet paints its own white background, and its accessors
 * read their answers from the child widgets.
 */
#include "app/lead_screens/mobile/ai_journey_sheet.h"

#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "platform/overlay/overlay_host.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;

AiJourneySheet2::AiJourneySheet2(AiJourneyLead lead, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"AiJourneySheet2"_s);
    const ScreenScale &s = ScreenScale::current();
    // A missing name becomes the empty text, which the avatar receives as it is and which leaves
    // out the name label further down.
    const QString name = lead.fullName.value_or(QString());
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(s.w(20)), 10, qRound(s.w(20)), 16);
    column->setSpacing(0);

    auto *handle = new QWidget(this);
    handle->setObjectName(u"dragHandle"_s);
    handle->setFixedSize(40, 4);
    // The 2px radius is half the handle's height of 4, which gives it fully round ends.
    handle->setStyleSheet(u"background: #D9DEE5; border-radius: 2px;"_s);
    column->addWidget(handle, 0, Qt::AlignHCenter);
    column->addSpacing(16);

    auto *header = new QHBoxLayout;
    header->setSpacing(12);
    CircularCommonWidget::Params avatar;
    avatar.radius = 20;
    avatar.name = name;
    avatar.imageUrl = lead.profilePictureUrl.value_or(QString());
    avatar.foregroundColor = kBlue;
    m_avatar = new CircularCommonWidget(avatar, this);
    header->addWidget(m_avatar);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(textLabel(u"AI Journey"_s, AppTextStyle::text18StyleW600().withColor(kDark), this));
    if (!name.isEmpty()) {
        // Cut with "…" to the room the sheet gives it, again at every width.
        m_name = new ElidedLabel(name, this);
        AppTextStyle::text14StyleW400().withColor(kGrey).applyTo(m_name);
        m_name->setObjectName(u"leadName"_s);
        titles->addWidget(m_name);
    }
    // Stretch 1 hands the spare width to the titles, which keeps the close button at the right
    // edge.
    header->addLayout(titles, 1);
    auto *close = new QToolButton(this);
    close->setObjectName(u"closeSheet"_s);
    setDtGlyphIcon(close, DtGlyph::Close, kDark, 20);
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    // The host is looked up at the click because the sheet is created without a parent in show()
    // and has no host while this constructor runs.
    connect(close, &QToolButton::clicked, this, [this] {
        if (auto *host = platform::OverlayHost::of(this))
            host->closeLayerOf(this);
    });
    m_close = close;
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    column->addSpacing(qRound(s.h(40)));
    auto *soon = textLabel(u"Coming Soon"_s, AppTextStyle::text16StyleW500().withColor(kGrey), this);
    soon->setObjectName(u"comingSoon"_s);
    soon->setAlignment(Qt::AlignCenter);
    column->addWidget(soon);
    column->addSpacing(qRound(s.h(40)));
}

QString AiJourneySheet2::nameText() const { return m_name ? m_name->text() : QString(); }

// The cast relies on the constructor storing a CircularCommonWidget in m_avatar; putting another
// widget type there would break both avatar accessors.
QString AiJourneySheet2::avatarLetter() const { return static_cast<CircularCommonWidget *>(m_avatar)->letter(); }

bool AiJourneySheet2::avatarUsesPicture() const
{
    return static_cast<CircularCommonWidget *>(m_avatar)->shows() == CircularCommonWidget::Shows::Picture;
}

// Only the top corners are rounded, each by a curve with the box corner as its control point. With
// a radius of 24, the left edge stops 24 below the top and the curve meets the top edge 24 from
// the left.
void AiJourneySheet2::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = ScreenScale::current().r(24);
    QPainterPath path;
    const QRectF box = rect();
    path.moveTo(box.left(), box.bottom());
    path.lineTo(box.left(), box.top() + radius);
    path.quadTo(box.topLeft(), QPointF(box.left() + radius, box.top()));
    path.lineTo(box.right() - radius, box.top());
    path.quadTo(box.topRight(), QPointF(box.right(), box.top() + radius));
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

void AiJourneyBottomSheet::show(QWidget *context, const AiJourneyLead &lead)
{
    // Checked before the sheet is created, so that without a host no parentless widget is left
    // behind.
    auto *host = platform::OverlayHost::of(context);
    if (!host)
        return;
    host->showSheet(new AiJourneySheet2(lead));
}
