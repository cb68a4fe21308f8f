/*
 * Builds the shared pieces of the small-screen LinkedIn pages: styled labels, cards, pills,
 * buttons, the lead tile with its menu, and the account picker. The helpers in linkedin_mobile
 * return widgets that belong to the given parent, and the larger widgets further down are put
 * together from them. Taps leave through callbacks handed in at construction, and an empty
 * callback is ignored. Agents come from whichever controller registeredAgents finds in the
 * locator, so tiles also work without one. The web address opener, the lead menu and the account
 * picker are coroutines that wait for a result from outside the widget.
 */
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/linkedin/linkedin_dashboard_controller.h"
#include "app/linkedin/linkedin_leads_controller.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace linkedin_mobile {

// Plain text is forced because QLabel otherwise guesses the format, and a scraped name or headline
// that contains tags would be rendered as rich text.
QLabel *text(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// The tooltip and the accessible name carry the whole value, since the label itself may show it
// cut.
QLabel *elidedText(const QString &value, const QString &style, QWidget *parent)
{
    auto *label = new ElidedLabel(value, parent);
    label->setStyleSheet(style);
    label->setToolTip(value);
    label->setAccessibleName(value);
    return label;
}

// A missing tint is passed on as an invalid QColor. The style keeps a background or border rule of
// a parent's stylesheet from being drawn around the icon.
QLabel *icon(const QString &asset, int size, std::optional<QColor> tint, QWidget *parent)
{
    QLabel *label = app_icon::view(app_icon::nameOf(asset), size, tint.value_or(QColor()), parent);
    label->setStyleSheet(u"background:transparent;border:none;"_s);
    return label;
}

// The rule is bound to the object name so that it stops at this frame. QLabel is a QFrame too, so
// a bare QFrame selector would draw the same border around each label inside the card.
QFrame *card(QWidget *parent, int radius, const QString &fill)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(u"linkedinCard"_s);
    frame->setStyleSheet(u"QFrame#linkedinCard{background:%1;border:1px solid #E5E7EB;border-radius:%2px;}"_s
        .arg(fill, QString::number(radius)));
    return frame;
}

// Writes a colour for a stylesheet. An opaque one becomes #rrggbb; that form has no alpha, so a
// translucent one is written as rgba with alpha as a fraction. Black with alpha 51 gives 51/255,
// so "rgba(0,0,0,0.200)".
QString css(const QColor &colour)
{
    if (colour.alpha() == 255)
        return colour.name(QColor::HexRgb);
    return u"rgba(%1,%2,%3,%4)"_s.arg(QString::number(colour.red()), QString::number(colour.green()),
                                      QString::number(colour.blue()), QString::number(colour.alphaF(), 'f', 3));
}

QCheckBox *switchBox(bool on, QWidget *parent)
{
    auto *box = new LinkedinSwitch(QColor(0x21, 0x96, 0xF3), parent);
    // Set before the caller can connect to the box, so the starting state doesn't reach the caller
    // as a toggle.
    box->setChecked(on);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

QWidget *activePill(bool active, QWidget *parent)
{
    auto *pill = new QFrame(parent);
    pill->setObjectName(u"activePill"_s);
    // Fixed in both directions, so that a layout with spare room doesn't stretch the pill beyond
    // its text.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    pill->setStyleSheet(active ? u"QFrame#activePill{background:#DCFCE7;border-radius:9px;}"_s
                               : u"QFrame#activePill{background:#F3F4F6;border-radius:9px;}"_s);
    keepPillRound(pill, 9);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    const QString colour = active ? u"#16A34A"_s : u"#6B7280"_s;
    auto *dot = new QLabel(pill);
    // A radius of 3 is half of the 6 pixel side, which makes the square a circle.
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(u"background:%1;border-radius:3px;"_s.arg(colour));
    row->addWidget(dot);
    auto *label = text(active ? u"ACTIVE"_s : u"PAUSED"_s, u"font-size:10px;font-weight:600;color:%1;"_s.arg(colour), pill);
    label->setObjectName(u"activePillText"_s);
    row->addWidget(label);
    return pill;
}

QWidget *progress(QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(u"linkedinProgress"_s);
    auto *centre = new QVBoxLayout(box);
    auto *spinner = new LoadingSpinner(box);
    spinner->setDiameter(36);
    spinner->setStrokeWidth(2);
    spinner->setColor(QColor(0x21, 0x96, 0xF3));
    // The equal stretches above and below keep the spinner in the middle whatever height the box
    // gets.
    centre->addStretch();
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    centre->addStretch();
    return box;
}

// Looks for the hub first and falls back to the dashboard controller, which is returned as a
// LinkedinMainController. The result is null when neither is registered, so callers must test it
// before use.
LinkedinMainController *registeredAgents()
{
    auto &locator = platform::Locator::instance();
    if (auto *hub = locator.tryFind<LinkedinMainController>())
        return hub;
    return locator.tryFind<LinkedinDashboardController>();
}

// Gives back two things: the white ground widget as the result, and its empty layout through
// column, which must not be null. The caller fills that layout; it has no margins or spacing, so
// the content reaches the edges.
QWidget *page(QBoxLayout **column, QWidget *parent)
{
    auto *ground = new QWidget(parent);
    // A plain QWidget paints its palette's window colour only with this on; without it the white
    // set below wouldn't show.
    ground->setAutoFillBackground(true);
    QPalette palette = ground->palette();
    palette.setColor(QPalette::Window, Qt::white);
    ground->setPalette(palette);
    auto *layout = new QVBoxLayout(ground);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    *column = layout;
    return ground;
}

} // namespace linkedin_mobile

using namespace linkedin_mobile;

// ---------------------------------------------------------------------------

QCoro::Task<void> linkedinOpenWebAddress(QString address)
{
    // The address is a by-value parameter, so the coroutine holds its own copy across the await. A
    // blank address ends here without a message.
    address = address.trimmed();
    if (address.isEmpty())
        co_return;
    if (!address.startsWith(u"http"_s, Qt::CaseInsensitive))
        address.prepend(u"https://"_s);
    const QUrl url(address);
    // Scraped addresses open only as web pages, whatever the case of the scheme.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
        customSnackBar(u"Failed to launch URL"_s, ToastType::failed);
        co_return;
    }
    // A missing registry or a missing launcher leaves opened false, which ends in the same message
    // as a failed launch.
    auto *registry = platform::PluginRegistry::instance();
    auto *launcher = registry ? registry->find<platform::UrlLaunchingPlugin>() : nullptr;
    bool opened = false;
    if (launcher) {
        // An exception from the launcher counts as "not opened". Callers may drop the task, and
        // then nobody would be there to catch it.
        try {
            auto launching = launcher->launch(url, platform::LaunchMode::ExternalApplication);
            opened = co_await launching;
        } catch (...) {
            opened = false;
        }
    }
    if (!opened)
        customSnackBar(u"Failed to launch URL"_s, ToastType::failed);
}

// Keeps the content at a fixed ratio of width to height. A ratio of zero or less is replaced by 1,
// because heightForWidth divides by it.
LinkedinAspectBox::LinkedinAspectBox(QWidget *content, qreal ratio, QWidget *parent)
    : QWidget(parent), m_ratio(ratio > 0 ? ratio : 1)
{
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    content->setParent(this);
    // With Ignored the content's own size hint has no say, so it fills the box and can't push it
    // out of its ratio.
    content->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    fill->addWidget(content);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A starting height for the hinted width of 168, until the first resize brings the real width.
    setFixedHeight(sizeHint().height());
}

// The height follows the width the layout gives. Fixing the height causes a second resize with the
// same width; by then wanted equals height, so the chain stops there.
void LinkedinAspectBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int wanted = heightForWidth(width());
    if (wanted != height())
        setFixedHeight(wanted);
}

// Adding 0.5 before the cut to int rounds to the nearest pixel: width 100 at ratio 1.5 gives
// 66.67, then 67.17, and so 67.
int LinkedinAspectBox::heightForWidth(int width) const
{
    return int(width / m_ratio + 0.5);
}

QSize LinkedinAspectBox::sizeHint() const
{
    return {168, heightForWidth(168)};
}

// One line of text that shrinks its font to fit its width. Pixel size and weight are the wanted
// look; the size really drawn is worked out again at each paint.
LinkedinFitLabel::LinkedinFitLabel(const QString &text, int pixelSize, int weight, const QColor &colour,
                                   QWidget *parent)
    : QWidget(parent), m_text(text), m_pixelSize(pixelSize), m_weight(weight), m_colour(colour)
{
    // Ignored across lets the layout make the label narrower than its text, which is what the
    // shrinking is there for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setAccessibleName(text);
}

// Unchanged text returns early and causes no new layout. A new text changes the size hints, so the
// layout is told as well as the painter; a new colour, in setColour, needs just a repaint.
void LinkedinFitLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void LinkedinFitLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

QFont LinkedinFitLabel::fontAt(int pixels) const
{
    QFont f = font();
    f.setPixelSize(pixels);
    f.setWeight(QFont::Weight(m_weight));
    return f;
}

// Steps down one pixel at a time from the wanted size until the text fits the current width or
// m_smallest is reached. At m_smallest the text may still be too wide, and paintEvent then cuts
// it.
int LinkedinFitLabel::drawnPixelSize() const
{
    int pixels = m_pixelSize;
    while (pixels > m_smallest && QFontMetrics(fontAt(pixels)).horizontalAdvance(m_text) > width())
        --pixels;
    return pixels;
}

// Measured at the wanted size, not the shrunken one, so that the label asks for enough room to
// show its text in full. The 2 extra pixels are slack.
QSize LinkedinFitLabel::sizeHint() const
{
    const QFontMetrics metrics(fontAt(m_pixelSize));
    return {metrics.horizontalAdvance(m_text) + 2, metrics.height()};
}

// Half the text's width at the smallest size is enough, since the rest can be cut. The height
// comes from the wanted size, as in sizeHint, so it stays the same while the font shrinks.
QSize LinkedinFitLabel::minimumSizeHint() const
{
    return {QFontMetrics(fontAt(m_smallest)).horizontalAdvance(m_text) / 2, QFontMetrics(fontAt(m_pixelSize)).height()};
}

void LinkedinFitLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont f = fontAt(drawnPixelSize());
    p.setFont(f);
    p.setPen(m_colour);
    // Still too wide at the smallest size: cut with an ellipsis.
    const QString shown = QFontMetrics(f).elidedText(m_text, Qt::ElideRight, width());
    p.drawText(rect(), int(m_alignment) | Qt::TextSingleLine, shown);
}

LinkedinTapFrame::LinkedinTapFrame(std::function<void()> onTap, QWidget *parent) : QFrame(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
}

// A tap counts when the left button is released inside the frame, so sliding off before letting go
// cancels it. The callback comes last, after the frame's own handling.
void LinkedinTapFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------

ActionButton::ActionButton(const QString &iconAsset, const QString &label, std::function<void()> onTap,
                           bool destructive, bool primary, QWidget *parent)
    : PaintedTextButton(parent), m_icon(app_icon::nameOf(iconAsset)), m_destructive(destructive), m_primary(primary)
{
    setLabel(label);
    // The icon is painted by hand in paintEvent and not set on the button, so it is marked here
    // separately.
    app_icon::markIcon(this, m_icon);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// Destructive is tested before primary, here, in fillColor and for the border in paintEvent. A
// button with both flags therefore comes out red throughout; the three places must keep the same
// order.
QColor ActionButton::contentColor() const
{
    if (m_destructive)
        return QColor(0xDC, 0x26, 0x26);
    if (m_primary)
        return Qt::white;
    return QColor(0x1F, 0x29, 0x37);
}

QColor ActionButton::fillColor() const
{
    if (m_destructive)
        return QColor(0xFE, 0xF2, 0xF2);
    if (m_primary)
        return QColor(0x21, 0x96, 0xF3);
    return Qt::white;
}

// The 64 pixels cover the 18 pixel icon and the 8 pixel gap and leave 38 for the two sides. The
// width is measured in the widget's own font, whereas paintEvent sets its own size and weight.
QSize ActionButton::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(text()) + 64, 46};
}

void ActionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border = m_destructive ? QColor(0xDC, 0x26, 0x26) : m_primary ? QColor(0x21, 0x96, 0xF3)
                                                                                : QColor(0xE5, 0xE7, 0xEB);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fillColor());
    // The inset of half a pixel puts the 1 pixel border on whole pixels and inside the widget; on
    // the bare rectangle half of it would be clipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text());
    const int iconSize = 18;
    // Icon, gap and text are centred as one block. In a button 200 wide with a text of 74, total
    // is 18 + 8 + 74 = 100, so the icon starts at 50 and the text at 76.
    const int total = iconSize + 8 + textWidth;
    int x = (width() - total) / 2;
    app_icon::paint(painter, QRectF(x, (height() - iconSize) / 2, iconSize, iconSize), m_icon, contentColor());
    painter.setPen(contentColor());
    // The 2 extra pixels keep rounding in the text measurement from clipping the last letter.
    painter.drawText(QRect(x + iconSize + 8, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---------------------------------------------------------------------------

LinkedinCommonList::LinkedinCommonList(const QString &title, const QString &subtitle, std::function<void()> onTap,
                                       Options options, QWidget *parent)
    : QFrame(parent), m_onTap(std::move(onTap))
{
    setObjectName(u"linkedinCommonList"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#linkedinCommonList{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:%1px;}"_s.arg(
        options.radius));
    setAccessibleName(title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // A leading widget wins over an image, and with neither the row starts with the texts. Leading
    // and trailing widgets become children of this row through its layout, so they are deleted
    // with it and can't be shared between rows.
    if (options.leading) {
        row->addWidget(options.leading);
    } else if (!options.image.isEmpty()) {
        auto *box = new QFrame(this);
        box->setFixedSize(40, 40);
        box->setStyleSheet(u"background:#F3F4F6;border:none;border-radius:8px;"_s);
        auto *inner = new QHBoxLayout(box);
        inner->setContentsMargins(10, 10, 10, 10);
        inner->addWidget(icon(options.image, 20, QColor(0x2A, 0x2A, 0x2A), box));
        row->addWidget(box);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(elidedText(title, u"font-size:14px;font-weight:500;color:#1B1B1B;border:none;"_s, this));
    texts->addWidget(elidedText(subtitle, u"font-size:12px;color:%1;border:none;"_s.arg(css(options.subtitleColor)), this));
    // The stretch gives the texts the spare width and so keeps the trailing widget or arrow at the
    // right edge.
    row->addLayout(texts, 1);
    if (options.trailing)
        row->addWidget(options.trailing);
    else
        row->addWidget(icon(u"assets/svg/right_arrow.svg"_s, 14, QColor(0x9C, 0xA3, 0xAF), this));
}

void LinkedinCommonList::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------

LeadScoreChip::LeadScoreChip(std::optional<qint64> score, bool highlighted, const QColor &textColor,
                             const QString &iconAsset, QWidget *parent)
    : QFrame(parent), m_highlighted(highlighted), m_textColor(textColor)
{
    setObjectName(u"leadScoreChip"_s);
    // No score and a score of 0 are treated alike: the chip hides itself, takes no room and
    // returns before it has a layout. Because it is hidden explicitly, showing the parent doesn't
    // bring it back. m_shows is set to true only past this point.
    if (!score || *score == 0) {
        setVisible(false);
        setFixedSize(0, 0);
        return;
    }
    m_shows = true;
    setStyleSheet(u"QFrame#leadScoreChip{background:%1;border-radius:10px;}"_s.arg(highlighted ? u"#FFF3E0"_s
                                                                                                 : u"#F3F4F6"_s));
    keepPillRound(this, 10);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 2, 8, 2);
    row->setSpacing(4);
    if (highlighted)
        row->addWidget(icon(iconAsset, 12, QColor(0xE6, 0x51, 0x00), this));
    auto *value = text(QString::number(*score), u"font-size:11px;font-weight:600;color:%1;"_s.arg(css(textColor)), this);
    value->setObjectName(u"leadScoreValue"_s);
    row->addWidget(value);
}

LeadScoreChip *LeadScoreChip::forScore(std::optional<qint64> score, QWidget *parent)
{
    // Both limits are exclusive. A score of 80 gets orange text, the flame and the warm fill; 75
    // keeps the orange text but is on grey without the flame; 30 is grey altogether.
    const qint64 value = score.value_or(0);
    return new LeadScoreChip(score, value > 75, value > 30 ? QColor(0xE6, 0x51, 0x00) : QColor(0x99, 0x99, 0x99),
                             u"assets/svg/fire_line.svg"_s, parent);
}

// ---------------------------------------------------------------------------

namespace {

// A small round button with an asset icon, or `glyph` where the asset is missing.
QToolButton *mobilePartsRoundButton(const QString &iconName, const QString &name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    // The style's radius of 14 is half of this side, so the button is round. Changing one means
    // changing the other.
    button->setFixedSize(28, 28);
    button->setCursor(Qt::PointingHandCursor);
    app_icon::setIcon(button, iconName, 14, QColor(0x67, 0x74, 0x89));
    button->setStyleSheet(u"QToolButton{background:#FFFFFF;border:1px solid #D1D5DB;border-radius:14px;color:#677489;font-size:11px;}"_s);
    return button;
}

} // namespace

// A title alone isn't enough: without a headline or a company the result is empty and the tile
// leaves the line out. The title "CTO" with the company "Shop" gives "CTO • Shop", while "CTO" on
// its own gives nothing.
QString LinkedinLeadListTile::subtitle(const LinkedinLeadModel &lead)
{
    const QString headline = lead.rawUnipileData.headline.value_or(QString()).trimmed();
    const QString company = lead.company.value_or(QString()).trimmed();
    if (headline.isEmpty() && company.isEmpty())
        return {};
    QStringList parts;
    if (lead.title && !lead.title->isEmpty())
        parts.append(*lead.title);
    if (!headline.isEmpty())
        parts.append(headline);
    if (!company.isEmpty())
        parts.append(company);
    return parts.join(u" • "_s);
}

// Joins what the tile draws from the lead into one string, so two equal results mean that a tile
// would look the same. A field newly drawn by the constructor has to be added here too, or its
// change won't show in the comparison.
QString LinkedinLeadListTile::look(const LinkedinLeadModel &lead)
{
    QString agentName;
    // The "@" in front tells an agent with an empty name from no agent at all, which leaves the
    // part empty.
    if (LinkedinMainController *hub = registeredAgents())
        if (const LinkedinAgent agent = hub->getAgentById(lead.agent))
            agentName = u"@"_s + agent->agentName;
    // Of the follow-up only its presence counts here, since the tile picks its icon by that; the
    // wording shown beside it comes in through priorityLabel.
    const QStringList parts{lead.fullNameText(),
                            lead.rawUnipileData.profilePictureUrl.value_or(QString()),
                            subtitle(lead),
                            LinkedinLeadsController::chatLabel(lead),
                            lead.sdrStatus.value_or(QString()),
                            lead.hotLeadScore ? QString::number(*lead.hotLeadScore) : QString(),
                            LinkedinLeadsController::priorityLabel(lead),
                            lead.followUpAt ? u"f"_s : QString(),
                            agentName,
                            lead.agentPaused ? u"paused"_s : u"running"_s};
    // A control character separates the parts, so text can't move from one to the next unnoticed:
    // "ab" and "c" differ from "a" and "bc".
    return parts.join(QChar(0x1f));
}

LinkedinLeadListTile::LinkedinLeadListTile(const LinkedinLeadModel &lead, Actions actions, bool isSelectionMode,
                                           bool isSelected, QWidget *parent)
    : QFrame(parent), m_lead(lead)
{
    setObjectName(u"linkedinLeadTile"_s);
    setProperty("selected", isSelected);
    setStyleSheet(isSelected ? u"QFrame#linkedinLeadTile{background:#E9F5FC;border:1px solid #2196F3;border-radius:10px;}"_s
                             : u"QFrame#linkedinLeadTile{background:#FFFFFF;border:1px solid #EEF0F3;border-radius:10px;}"_s);
    // While leads are being selected, the tile and its buttons let the mouse through to the widget
    // below, so a tap can't open the chat or pause the agent.
    if (isSelectionMode)
        setAttribute(Qt::WA_TransparentForMouseEvents);

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 10);
    outer->setSpacing(10);
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    avatar.isSelectable = isSelectionMode;
    avatar.isSelected = isSelected;
    avatar.name = lead.fullNameText();
    avatar.imageUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    auto *picture = new CircularCommonWidget(avatar, this);
    outer->addWidget(picture, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    outer->addLayout(column, 1);

    auto *top = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = elidedText(lead.fullNameText(), u"font-size:14px;font-weight:600;color:#1B1B1B;border:none;"_s, this);
    name->setObjectName(u"leadTileName"_s);
    names->addWidget(name);
    // An empty subtitle adds no label, which would otherwise leave a blank line under the name.
    const QString sub = subtitle(lead);
    if (!sub.isEmpty()) {
        auto *subLabel = elidedText(sub, u"font-size:12px;color:#677489;border:none;"_s, this);
        subLabel->setObjectName(u"leadTileSubtitle"_s);
        names->addWidget(subLabel);
    }
    top->addLayout(names, 1);
    const QString chat = LinkedinLeadsController::chatLabel(lead);
    // Without a chat label the tile shows a bare chevron in the same place. Both kinds of button
    // share the object name and m_chat, so the click hook and the chatLabel property below treat
    // them alike.
    if (chat.isEmpty()) {
        auto *chevron = mobilePartsRoundButton(u"right_arrow"_s, u"leadTileChat"_s, this);
        // Replaces the whole style set by the helper, so the white disc and its border go and just
        // the icon stays.
        chevron->setStyleSheet(u"QToolButton{background:transparent;border:none;color:#677489;font-size:16px;}"_s);
        m_chat = chevron;
    } else {
        // A push button reads "&" in its text as a shortcut mark, so the label goes through
        // mnemonicSafe first. The exact label "Chat" gets the blue look and other labels the grey
        // one.
        auto *button = new QPushButton(platform::mnemonicSafe(chat), this);
        button->setObjectName(u"leadTileChat"_s);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(chat == u"Chat"
                                  ? u"QPushButton{background:#2196F3;color:white;border:none;border-radius:12px;padding:4px 12px;font-size:12px;font-weight:600;}"_s
                                  : u"QPushButton{background:#F1F5F9;color:#677489;border:none;border-radius:12px;padding:4px 12px;font-size:12px;font-weight:600;}"_s);
        keepPillRound(button, 12);
        m_chat = button;
    }
    m_chat->setProperty("chatLabel", chat);
    top->addWidget(m_chat, 0, Qt::AlignTop);
    column->addLayout(top);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    const LeadStatusConfig status = LinkedinLeadsController::getStatusConfig(lead.sdrStatus);
    // One status colour serves twice: in full for the text and at 0.13 opacity for the fill. The
    // fill is translucent, so css writes it as rgba.
    auto *statusChip = text(status.label,
                            u"background:%1;color:%2;border-radius:9px;padding:2px 8px;font-size:11px;font-weight:600;"_s
                                .arg(css(widget_style::withOpacity(status.color, 0.13)), css(status.color)),
                            this);
    statusChip->setObjectName(u"leadTileStatus"_s);
    keepPillRound(statusChip, 9);
    chips->addWidget(statusChip);
    // The chip would hide itself for these scores anyway; testing here keeps an empty item out of
    // the row.
    if (lead.hotLeadScore && *lead.hotLeadScore != 0)
        chips->addWidget(LeadScoreChip::forScore(lead.hotLeadScore, this));
    chips->addStretch();
    column->addLayout(chips);

    const QString priority = LinkedinLeadsController::priorityLabel(lead);
    LinkedinAgent agent;
    // Without a registered controller, or when the lead's agent isn't found, agent stays null and
    // its line is left out.
    if (LinkedinMainController *hub = registeredAgents())
        agent = hub->getAgentById(lead.agent);
    if (!priority.isEmpty() || agent) {
        if (!priority.isEmpty()) {
            auto *line = new QHBoxLayout;
            line->setSpacing(4);
            // A lead with a follow-up gets the history icon; other leads that have a priority
            // label get the clock.
            line->addWidget(icon(lead.followUpAt ? u"assets/svg/history.svg"_s : u"assets/svg/clock.svg"_s, 12,
                                 QColor(0x67, 0x74, 0x89), this));
            auto *label = elidedText(priority, u"font-size:11px;color:#677489;border:none;"_s, this);
            label->setObjectName(u"leadTilePriority"_s);
            line->addWidget(label, 1);
            column->addLayout(line);
        }
        if (agent) {
            auto *line = new QHBoxLayout;
            line->setSpacing(4);
            line->addWidget(icon(u"assets/svg/robot_line.svg"_s, 12, QColor(0x67, 0x74, 0x89), this));
            auto *label = elidedText(agent->agentName, u"font-size:11px;color:#677489;border:none;"_s, this);
            label->setObjectName(u"leadTileAgent"_s);
            line->addWidget(label, 1);
            column->addLayout(line);
        }
    }

    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    // The icon shows what a tap will do and not the present state: a paused agent shows "play".
    // The property holds the state itself.
    m_pause = mobilePartsRoundButton(lead.agentPaused ? u"play"_s : u"pause"_s, u"leadTilePause"_s, this);
    m_pause->setProperty("paused", lead.agentPaused);
    m_more = mobilePartsRoundButton(u"more_vertical"_s, u"leadTileMore"_s, this);
    m_more->setStyleSheet(u"QToolButton{background:transparent;border:none;color:#677489;font-size:16px;}"_s);
    bottom->addWidget(m_pause);
    bottom->addWidget(m_more);
    column->addLayout(bottom);

    // The button is also the connection's context, so the link and its copy of the action go away
    // with the button. The action may be empty; the click then does nothing.
    const auto hook = [](QAbstractButton *button, std::function<void()> action) {
        QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] {
            if (action)
                action();
        });
    };
    hook(m_chat, actions.onChat);
    hook(m_pause, actions.onPauseToggle);
    hook(m_more, actions.onMore);
}

// ---------------------------------------------------------------------------

QCoro::Task<std::optional<LinkedinLeadMenuAction>> LinkedinLeadMenuBottomSheet::show(QWidget *context)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CustomDivider::line());
    // Adds one menu row. A click closes the sheet with the action's number as its result, which
    // the await below receives.
    const auto item = [content, column](const QString &asset, const QString &label, const QColor &colour,
                                        LinkedinLeadMenuAction action, const QString &name) {
        auto *button = new QPushButton(platform::mnemonicSafe(label), content);
        button->setObjectName(name);
        button->setCursor(Qt::PointingHandCursor);
        app_icon::setIcon(button, app_icon::nameOf(asset), 18, colour);
        button->setStyleSheet(u"QPushButton{text-align:left;padding:14px 16px;border:none;background:transparent;font-size:15px;color:%1;}"_s
                                  .arg(css(colour)));
        QObject::connect(button, &QPushButton::clicked, button, [button, action] {
            CustomBottomSheet::close(button, QVariant::fromValue(int(action)));
        });
        column->addWidget(button);
    };
    item(u"assets/svg/eye-line.svg"_s, u"View Details"_s, QColor(0x1B, 0x1B, 0x1B), LinkedinLeadMenuAction::viewDetails,
         u"leadMenuViewDetails"_s);
    column->addWidget(CustomDivider::line());
    item(u"assets/svg/delete.svg"_s, u"Delete Lead"_s, QColor(0xDC, 0x26, 0x26), LinkedinLeadMenuAction::deleteLead,
         u"leadMenuDelete"_s);
    // The kit's handle over the items, the sheet as tall as they are.
    CustomSheetHeading heading;
    heading.dragHandle = true;
    heading.titleRow = false;
    auto showing = CustomBottomSheet::showCustom(content, context, QString(), CustomBottomSheet::kFitContent, heading);
    const QVariant chosen = co_await showing;
    // An invalid result means that the sheet was closed without a choice. Validity is tested and
    // not the number, so an action numbered 0 isn't taken for a dismissal.
    if (!chosen.isValid())
        co_return std::nullopt;
    co_return LinkedinLeadMenuAction(chosen.toInt());
}

// ---------------------------------------------------------------------------

LinkedinAccountsSection::LinkedinAccountsSection(QObject *source, platform::RxList<LinkedinAgent> &agents,
                                                 platform::Rx<LinkedinAgent> &selectedAgent,
                                                 std::function<void(LinkedinAgent)> onChanged, const QString &caption,
                                                 QWidget *parent)
    : QWidget(parent), m_source(source), m_agents(agents), m_selected(selectedAgent), m_onChanged(std::move(onChanged))
{
    // A card that shows the selected agent and opens a picker when tapped. The section doesn't
    // write the selection itself: it reports a pick through onChanged, and the card changes when
    // the watched selection does.
    setObjectName(u"linkedinAccountsSection"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new SectionLabel(caption, this));

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);
    m_face = new QWidget(content);
    // The side of 36 is twice the avatar's radius of 18, so the name beside it stays in place when
    // rebuildFace swaps the picture.
    m_face->setFixedSize(36, 36);
    new QHBoxLayout(m_face);
    m_face->layout()->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_face);
    m_name = new ElidedLabel(QString(), content);
    m_name->setObjectName(u"accountsSectionName"_s);
    m_name->setStyleSheet(u"font-size:15px;font-weight:600;color:#1B1B1B;border:none;"_s);
    row->addWidget(m_name, 1);
    row->addWidget(icon(u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89), content));
    auto *card = new FormSectionCard(content, QMargins(12, 8, 12, 8), std::nullopt, this);
    card->setObjectName(u"accountsSectionCard"_s);
    card->setCursor(Qt::PointingHandCursor);
    column->addWidget(card);
    // The task is dropped at once; a QCoro task starts right away and runs on without its handle,
    // so the picker still finishes.
    runOnTap(card, [this] { [[maybe_unused]] auto picking = pick(); });

    // The watch covers later changes, and the call after it draws the present selection.
    m_selected.watch(this, [this] { rebuildFace(); });
    rebuildFace();
}

// Keeps the agents that can be picked, in their given order; null entries and inactive agents are
// left out.
QList<LinkedinAgent> LinkedinAccountsSection::offered(const QList<LinkedinAgent> &agents)
{
    QList<LinkedinAgent> active;
    for (const LinkedinAgent &agent : agents) {
        if (agent && agent->isActive)
            active.append(agent);
    }
    return active;
}

// Finds the text anywhere in the name, whatever the case: "AN" matches "Diana". An empty text
// matches every agent that isn't null, because any string contains the empty one.
QList<LinkedinAgent> LinkedinAccountsSection::matching(const QList<LinkedinAgent> &agents, const QString &text)
{
    const QString needle = text.toLower();
    QList<LinkedinAgent> found;
    for (const LinkedinAgent &agent : agents) {
        if (agent && agent->agentName.toLower().contains(needle))
            found.append(agent);
    }
    return found;
}

// Read from the label, so with no agent selected this is "Select Agent" and not an empty string.
QString LinkedinAccountsSection::shownName() const
{
    return m_name->text();
}

// Redraws the avatar and the name from the current selection. Without a source it returns before
// reading the selection and leaves what is on show.
void LinkedinAccountsSection::rebuildFace()
{
    if (!m_source)
        return;
    const LinkedinAgent agent = m_selected();
    // The old face has to leave the layout before the new one is added, or the two would share the
    // 36 pixels.
    clearLayoutLater(m_face->layout());
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    // The people icon stands in when there is no agent or when the agent has neither name nor
    // picture; one of the two is enough for an avatar.
    const bool faceless = !agent || (agent->agentName.isEmpty() && agent->agentAvatarUrl.isEmpty());
    if (faceless) {
        avatar.iconPath = u"assets/svg/multi_person.svg"_s;
        avatar.iconColor = QColor(0x21, 0x96, 0xF3);
        avatar.backgroundColor = QColor(0xE3, 0xF2, 0xFD);
    } else {
        avatar.name = agent->agentName;
        avatar.imageUrl = agent->agentAvatarUrl;
    }
    auto *face = new CircularCommonWidget(avatar, m_face);
    face->setObjectName(faceless ? u"accountsSectionPeople"_s : u"accountsSectionAvatar"_s);
    // Lets a tap on the avatar through to the card, which opens the picker.
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_face->layout()->addWidget(face);
    m_name->setText(agent ? agent->agentName : u"Select Agent"_s);
}

// Offers the active agents in a sheet and hands the choice to onChanged. Closing the sheet without
// a choice calls nothing, so the selection stays as it was.
QCoro::Task<void> LinkedinAccountsSection::pick()
{
    if (!m_source)
        co_return;
    // The agents are read once. The sheet works on these copies, so a change to the list while it
    // is open doesn't disturb it.
    const QList<LinkedinAgent> all = m_agents.values();
    const QList<LinkedinAgent> active = offered(all);
    if (active.isEmpty())
        co_return; // nothing to offer: the sheet stays shut
    // The section can be destroyed while the sheet is open, and this pointer then turns null.
    QPointer<LinkedinAccountsSection> self(this);
    CustomBottomSheet::SingleOptions<LinkedinAgent> options;
    options.heightFactor = 0.8;
    options.onSearch = [all](QString text) -> QCoro::Task<QList<LinkedinAgent>> { co_return matching(all, text); };
    options.leadingBuilder = [](const LinkedinAgent &agent) -> QWidget * {
        CircularCommonWidget::Params avatar;
        avatar.radius = 16;
        avatar.name = agent->agentName;
        avatar.imageUrl = agent->agentAvatarUrl;
        return new CircularCommonWidget(avatar);
    };
    // Label and avatar use the agent without a null test; that holds because offered and matching
    // both drop null entries.
    const std::function<QString(const LinkedinAgent &)> labelOf = [](const LinkedinAgent &agent) {
        return agent->agentName;
    };
    auto picking = CustomBottomSheet::showSingle<LinkedinAgent>(this, labelOf, active, u"Select Agent"_s, options);
    const std::optional<LinkedinAgent> picked = co_await picking;
    // The order matters: self comes first, since reading m_source from a destroyed section would
    // be invalid. The source is tested again because it may have gone during the wait.
    if (!self || !m_source || !picked)
        co_return;
    // A pick whose id is 0 stands for no agent.
    if (m_onChanged)
        m_onChanged(*picked && (*picked)->id != 0 ? *picked : LinkedinAgent());
}
