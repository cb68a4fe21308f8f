/*
 * Builds the two side columns of a lead's profile as scroll areas filled with cards. Each
 * sidebar's constructor wraps every card in a slot made of a build function and a comparison,
 * draws the first lead through it, and keeps the slot in m_slots. A later setLead passes the new
 * lead to those same slots, and the comparison decides whether a card is built again. A field that
 * a build function reads therefore has to be covered by its comparison too, or the card would keep
 * showing the old value. The cards are put together from the small helper functions at the top,
 * which return widgets without a parent and leave placing them to the caller.
 */
#include "app/lead_screens/profile/lead_profile_sidebars.h"

#include "app/core/link_launcher.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/leads/leads_controller.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lead_profile {

namespace {

// The height follows from the other sizes: the avatar widget is 80 + 2 * 4 = 88 high and half of
// it hangs below the banner, so 80 + 44 = 124. Change one of these constants and this one has to
// follow, or the avatar's centre leaves the banner's lower edge.
constexpr int kCoverHeight = 124;
constexpr int kBannerHeight = 80;
constexpr int kAvatarSize = 80;
// The ring is added outside the avatar's 80 pixels on every side, so it makes the widget larger
// instead of the coloured face smaller.
constexpr int kAvatarRing = 4;

// Takes a finished column: `content` must already have its layout, because a layout added after
// setWidget would leave the content invisible. The area becomes the owner of `content`.
QScrollArea *sidebarScroll(QScrollArea *area, QWidget *content)
{
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    content->setObjectName(u"sidebarColumn"_s);
    // The rule is bound to the object name because a plain background rule would also pass down to
    // the cards inside the column and make them transparent.
    content->setStyleSheet(u"QWidget#sidebarColumn { background: transparent; }"_s);
    area->setWidget(content);
    return area;
}

// The round avatar with a white ring and, for a verified lead, the tick.
class AvatarWithBorder : public QWidget
{
public:
    // The initials and the colour are worked out from the name once, here, and have no setter. A
    // changed name needs a new avatar, which the profile card gets by being built again.
    AvatarWithBorder(const QString &name, bool verified, QWidget *parent)
        : QWidget(parent), m_initials(initials(name)), m_color(avatarColor(name))
    {
        setFixedSize(kAvatarSize + 2 * kAvatarRing, kAvatarSize + 2 * kAvatarRing);
        // The tick exists only for a verified lead. A null m_tick is how showsTick and paintEvent
        // know that there is none.
        if (verified) {
            m_tick = new GlyphView(Glyph::Verified, colors::kLink, 22, this);
            m_tick->setObjectName(u"verifiedMark"_s);
            // On the 88 pixel widget this puts the tick's corner at 62, so a 22 pixel glyph ends
            // at 84. The white halo painted 2 pixels around it ends at 86 and is not clipped by
            // the widget's edge.
            m_tick->move(width() - 26, height() - 26);
        }
    }
    QString initialsText() const { return m_initials; }
    bool showsTick() const { return m_tick != nullptr; }

protected:
    // The order makes the picture: a full white disc first, then the coloured face 4 pixels
    // smaller on each side, so that the white left over is the ring. The tick's halo can be
    // painted here because child widgets are drawn after their parent and land on top of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(rect()));
        const QRectF face = QRectF(rect()).adjusted(kAvatarRing, kAvatarRing, -kAvatarRing, -kAvatarRing);
        painter.setBrush(m_color);
        painter.drawEllipse(face);
        painter.setPen(Qt::white);
        painter.setFont(widget_style::uiFont(28, 700));
        painter.drawText(face, Qt::AlignCenter, m_initials);
        if (m_tick) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRectF(m_tick->geometry()).adjusted(-2, -2, 2, 2));
        }
    }

private:
    QString m_initials;
    QColor m_color;
    GlyphView *m_tick = nullptr;
};

// The banner across the top with the badges at its right and the avatar
// over its lower edge.
class CoverHeader : public QWidget
{
public:
    // The avatar and the badges are plain children without a layout, so they have no useful
    // position until the first resizeEvent.
    CoverHeader(const LeadDetails &lead, const QString &name, QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(kCoverHeight);
        m_avatar = new AvatarWithBorder(name, lead.verified.value_or(false), this);
        // The cover tags the contact profile shares; "OPEN TO WORK" is orange on a lead.
        m_badges = coverTagRow(lead.openToWork.value_or(false),
                               CoverTagLook{QColor(0xC2, 0x41, 0x0C), QColor(0xFF, 0xED, 0xD5), QColor(0xFD, 0xBA, 0x74)},
                               lead.isPremium.value_or(false), this);
    }
    AvatarWithBorder *avatar() const { return m_avatar; }
    QWidget *badges() const { return m_badges; }

protected:
    // Places both children by hand whenever the width changes. At a width of 300 the avatar goes
    // to x = (300 - 88) / 2 = 106 and y = 124 - 88 = 36, which leaves its lower edge on the
    // cover's own.
    void resizeEvent(QResizeEvent *) override
    {
        m_avatar->move((width() - m_avatar->width()) / 2, kCoverHeight - m_avatar->height());
        // No layout sizes the badge row, so it has to take its own size before its width is used
        // to line it up 10 pixels from the right edge.
        m_badges->adjustSize();
        m_badges->move(width() - m_badges->width() - 10, 10);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath banner;
        // The rounded shape is drawn 12 pixels too tall and the strip from 80 to 92 is cut off
        // again. The lower rounded corners go with that strip, which leaves round corners at the
        // top and a straight edge at 80.
        banner.addRoundedRect(QRectF(0, 0, width(), kBannerHeight + 12), 12, 12);
        QPainterPath cut;
        cut.addRect(QRectF(0, kBannerHeight, width(), 12));
        QLinearGradient gradient(0, 0, width(), kBannerHeight);
        gradient.setColorAt(0, QColor(0x0A66C2));
        gradient.setColorAt(1, QColor(0x60A5FA));
        painter.fillPath(banner.subtracted(cut), gradient);
        // A few soft rings for texture.
        painter.setPen(QPen(QColor(255, 255, 255, 40), 2));
        // The radii are 30, 48 and 66 around a centre at y = 10, so the largest ring reaches down
        // to 76 and stays inside the 80 pixel banner. No brush has been set on this painter, so
        // only outlines appear.
        for (int i = 0; i < 3; ++i)
            painter.drawEllipse(QPointF(width() * 0.18 + i * 16, 10), 30.0 + i * 18, 30.0 + i * 18);
    }

private:
    AvatarWithBorder *m_avatar = nullptr;
    QWidget *m_badges = nullptr;
};

// A grey label and a bold value behind a blue dot.
QWidget *timelineRow(const QString &label, const QString &value)
{
    auto *holder = new QWidget;
    holder->setObjectName(u"timelineRow"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *dot = new QLabel;
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(u"background: #2196F3; border-radius: 4px;"_s);
    // Aligned to the top, the dot stays beside the label when a long value wraps onto more lines.
    row->addWidget(dot, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(textLabel(label, 12, 400, colors::kMuted));
    // An empty value reads as "Deleted On" does without a date.
    QLabel *shown = textLabel(value.isEmpty() ? u"Not Available"_s : value, 13, 700, colors::kInk);
    shown->setObjectName(u"timelineValue"_s);
    // The sidebar has no horizontal scroll bar, so a long value has to grow downwards instead of
    // widening the row.
    shown->setWordWrap(true);
    column->addWidget(shown);
    row->addLayout(column, 1);
    return holder;
}

// The shared frame of the right column's cards: a glyph and a title over `content`, which becomes
// a child of the card. The title is also stored as a dynamic property, so one card can be told
// from another without reading its labels.
QWidget *rightCard(Glyph glyph, const QString &title, QWidget *content)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new GlyphView(glyph, colors::kBlue, 18));
    header->addWidget(textLabel(title, 14, 700, colors::kInk), 1);
    column->addLayout(header);
    column->addWidget(content);
    auto *card = new Card(holder, 14);
    card->setProperty("cardTitle", title);
    return card;
}

QLabel *hintText(const QString &text)
{
    QLabel *label = textLabel(text, 12, 400, colors::kMuted);
    label->setObjectName(u"cardHint"_s);
    label->setWordWrap(true);
    return label;
}

// Stacks the widgets in the order given and becomes their parent, so each must be a real widget
// that is not in use elsewhere.
QWidget *column(std::initializer_list<QWidget *> children, int spacing)
{
    auto *holder = new QWidget;
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *child : children)
        layout->addWidget(child);
    return holder;
}

// An empty value becomes plain muted text and not a link, so there is nothing to click. Only
// isEmpty is tested, so a value of blanks would count as present; the caller trims the email for
// that reason.
QWidget *infoLine(Glyph glyph, const QString &value, LinkType type)
{
    auto *holder = new QWidget;
    holder->setObjectName(u"infoLine"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(new GlyphView(glyph, colors::kMuted, 14));
    if (value.isEmpty())
        row->addWidget(textLabel(u"Not Available"_s, 12, 400, colors::kMuted), 1);
    else
        row->addWidget(new LinkText(value, type, widget_style::uiFont(12, 600)), 1);
    return holder;
}

// The partner is read through PartnerView, as in the allocation tab, so both places take the name
// and email from the same fields. Without an email the second line is left out and no placeholder
// is shown.
QWidget *allocatedEntry(const QJsonObject &assignment)
{
    const PartnerView partner = PartnerView::from(assignment);
    auto *holder = new QWidget;
    holder->setObjectName(u"allocatedEntry"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new InitialsCircle(partner.name, 30, colors::kLink));
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    names->addWidget(elidedLabel(partner.name, 13, 700, colors::kInk));
    if (!partner.email.isEmpty())
        names->addWidget(elidedLabel(partner.email, 12, 400, colors::kMuted));
    row->addLayout(names, 1);
    return holder;
}

} // namespace

// ---- Quick actions ---------------------------------------------------------

ActionTile::ActionTile(const QString &label, Glyph glyph, const QColor &color, bool available,
                       std::function<void()> action, QWidget *parent)
    : PaintedTextButton(parent), m_glyph(glyph), m_color(color), m_available(available)
{
    setObjectName(u"actionTile"_s);
    setLabel(label);
    // The tile is never disabled as a widget. An unavailable one differs by its tooltip, cursor
    // and colours, and by having no action connected.
    setToolTip(available ? label : label + u" unavailable"_s);
    setCursor(available ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFont(widget_style::uiFont(10, 600));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without this test a click on an unavailable tile would start an action with an empty
    // address. The action is moved into the connection, which ends with the tile.
    if (available && action)
        connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

// Stores the flag and asks for a repaint; whether the dot appears is decided by showsMark while
// painting.
void ActionTile::setMarked(bool marked)
{
    m_marked = marked;
    update();
}

QSize ActionTile::sizeHint() const
{
    // The height holds what paintEvent draws: the circle from 4 to 44, the label from 50 to 68 and
    // 2 pixels to spare. The width is only a wish, as the size policy lets tiles share the row.
    return {56, 70};
}

void ActionTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // At the hinted width of 56 the circle starts at 28 - 20 = 8 and ends at 48. A wider tile
    // keeps the circle at 40 pixels and only centres it.
    const QRectF circle(width() / 2.0 - 20, 4, 40, 40);
    if (m_available) {
        // A soft shadow in the tile's own colour.
        SoftShadow{m_color, 0x59, {0, 3}, 6}.paint(painter, circle, 20);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isDown() ? m_color.darker(115) : m_color);
    } else {
        painter.setPen(QPen(colors::kBorder, 1));
        painter.setBrush(Qt::white);
    }
    // The half pixel inset makes room for the 1 pixel border of an unavailable tile: 39 pixels
    // plus the pen give 40 again.
    painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    paintGlyph(painter, circle.adjusted(11, 11, -11, -11), m_glyph, m_available ? QColor(Qt::white) : colors::kFaint);
    if (showsMark()) {
        // With the circle ending at 48 the dot covers x from 37 to 49, so it overlaps the upper
        // right of the circle. The inset below keeps its 2 pixel white outline inside these 12
        // pixels.
        const QRectF dot(circle.right() - 11, circle.top() - 1, 12, 12);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(0x15803D));
        painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
    }
    painter.setPen(m_available ? colors::kInk : colors::kFaint);
    painter.setFont(font());
    painter.drawText(QRectF(0, 50, width(), 18), Qt::AlignHCenter | Qt::AlignVCenter, text());
}

QWidget *quickActionsRow(const LeadDetails &lead)
{
    // The strings are copied because the click handlers run long after the `lead` reference may
    // have gone. All four tiles are always created, and an empty string only makes its tile
    // unavailable.
    const QString email = lead.email;
    const QString phone = quickActionPhone(lead);
    const QString linkedin = lead.personLinkedinUrl;
    auto *holder = new QWidget;
    holder->setObjectName(u"quickActions"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ActionTile(u"Email"_s, Glyph::Mail, QColor(0xEA4335), !email.isEmpty(),
                                  [email] { LinkLauncher::email(email); }));
    row->addWidget(new ActionTile(u"Call"_s, Glyph::Phone, QColor(0x22C55E), !phone.isEmpty(),
                                  [phone] { LinkLauncher::phone(phone); }));
    // Call and WhatsApp share one number, so they are available or unavailable together. The host
    // is looked up at the click, not when the tile is built.
    row->addWidget(new ActionTile(u"WhatsApp"_s, Glyph::Chat, QColor(0x25D366), !phone.isEmpty(), [phone] {
        LinkLauncher::open(u"https://"_s + LinkLauncher::addresses().whatsappHost + u'/' + digitsOnly(phone));
    }));
    row->addWidget(new ActionTile(u"LinkedIn"_s, Glyph::Briefcase, QColor(0x0A66C2), !linkedin.isEmpty(),
                                  [linkedin] { LinkLauncher::open(linkedin); }));
    return holder;
}

// ---- Profile card ----------------------------------------------------------

ProfileCard::ProfileCard(const LeadDetails &lead, QWidget *parent) : Card(nullptr, 0, parent)
{
    const QString name = displayName(lead);
    // The card is created without content and its existing layout is filled here. The cast holds
    // only as long as Card installs a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    // The side margins are zero so that the cover reaches the card's edges; the body below brings
    // its own 14 pixels.
    layout->setContentsMargins(0, 0, 0, 14);
    layout->setSpacing(6);
    auto *cover = new CoverHeader(lead, name);
    // The getters below find their widgets by these object names and use the result without a null
    // check, so a name must be changed in both places.
    cover->setObjectName(u"coverHeader"_s);
    layout->addWidget(cover);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(14, 4, 14, 0);
    body->setSpacing(6);
    // At most two lines each, the rest cut with an ellipsis.
    QLabel *title = centredLines(name.isEmpty() ? kNoValue : name, 17, 700, colors::kInk, 2);
    title->setObjectName(u"profileName"_s);
    body->addWidget(title);

    QStringList subtitleParts;
    // Empty parts are skipped, so the separator stands only between two real values: "Director"
    // and "Sales" give "Director · Sales", while "Sales" alone stays as it is. With neither, the
    // line is not created at all.
    for (const QString &part : {lead.seniority, lead.title})
        if (!part.isEmpty())
            subtitleParts.append(part);
    if (!subtitleParts.isEmpty()) {
        QLabel *subtitle = centredLines(subtitleParts.join(u" · "_s), 12, 400, colors::kMuted, 2);
        subtitle->setObjectName(u"profileSubtitle"_s);
        body->addWidget(subtitle);
    }
    if (!lead.company.isEmpty()) {
        auto *companyLine = new QHBoxLayout;
        companyLine->setSpacing(6);
        // This stretch and its twin behind the name keep the glyph and the company centred as a
        // pair.
        companyLine->addStretch(1);
        companyLine->addWidget(new GlyphView(Glyph::Building, colors::kMuted, 14));
        QLabel *company = elidedLabel(lead.company, 12, 500, colors::kMuted);
        company->setObjectName(u"profileCompany"_s);
        // Its own width when that fits, less (with an ellipsis) when not.
        company->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        companyLine->addWidget(company);
        companyLine->addStretch(1);
        body->addLayout(companyLine);
    }
    body->addSpacing(6);
    body->addWidget(CustomDivider::rule(1));
    body->addSpacing(6);
    body->addWidget(quickActionsRow(lead));
    layout->addLayout(body);
}

QString ProfileCard::nameText() const
{
    return findChild<QLabel *>(u"profileName"_s)->text();
}

QString ProfileCard::avatarInitials() const
{
    // CoverHeader has no Q_OBJECT macro, so it is looked up by name as a plain QWidget and then
    // cast. The cast is valid because the constructor gives this name to the CoverHeader.
    return static_cast<CoverHeader *>(findChild<QWidget *>(u"coverHeader"_s))->avatar()->initialsText();
}

bool ProfileCard::showsVerifiedMark() const
{
    // The mark is created only for a verified lead, so finding it is the whole answer.
    return findChild<QWidget *>(u"verifiedMark"_s) != nullptr;
}

QStringList ProfileCard::badges() const
{
    QStringList texts;
    auto *cover = static_cast<CoverHeader *>(findChild<QWidget *>(u"coverHeader"_s));
    for (QLabel *label : cover->badges()->findChildren<QLabel *>(u"coverBadge"_s, Qt::FindDirectChildrenOnly))
        texts.append(label->text());
    return texts;
}

QList<ActionTile *> ProfileCard::tiles() const
{
    // The tiles come in the order in which the row was filled: Email, Call, WhatsApp, LinkedIn.
    return findChildren<ActionTile *>();
}

// ---- Left column -----------------------------------------------------------

LeftSidebar::LeftSidebar(const LeadsController &controller, const LeadDetails &first, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"leftSidebar"_s);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    // Used only inside this constructor, so capturing locals by reference is enough. Showing the
    // first lead here means that the column is filled before it is ever displayed.
    const auto add = [&](LeadSlot::Build build, LeadSlot::Same same) {
        auto *slot = new LeadSlot(std::move(build), std::move(same));
        column->addWidget(slot);
        slot->showRecord(first);
        m_slots.append(slot);
    };
    add([](const LeadDetails &lead) -> QWidget * { return new ProfileCard(lead); },
        sameBy<LeadDetails>([](const LeadDetails &l) {
            // The phones and the LinkedIn address belong here because the quick action tiles hold
            // their own copies, and only a new card brings them a new number or link.
            return std::tie(l.name, l.lastName, l.seniority, l.title, l.company, l.openToWork, l.isPremium, l.verified,
                            l.email, l.mobilePhone, l.corporatePhone, l.personLinkedinUrl);
        }));
    // The two functions below are kept by the slot after this constructor has returned, so they
    // hold a pointer to the controller, which must outlive the sidebar.
    const LeadsController *stages = &controller;
    add([stages](const LeadDetails &lead) { return statusCard(*stages, lead); },
        sameBy<LeadDetails>([stages](const LeadDetails &l) {
            // The stage's label is compared along with the stage, so the card is built again when
            // the controller gives another label for the same stage. The label is computed on the
            // spot, hence make_tuple, which stores values, where the other comparisons use tie.
            return std::make_tuple(l.stage, stages->getStageLabel(l.stage.trimmed()), l.businessInfo, l.source);
        }));
    column->addStretch(1);
    sidebarScroll(this, content);
}

void LeftSidebar::setLead(const LeadDetails &lead)
{
    for (LeadSlot *slot : std::as_const(m_slots))
        slot->showRecord(lead);
}

QWidget *LeftSidebar::statusCard(const LeadsController &controller, const LeadDetails &lead)
{
    auto *status = new QWidget;
    status->setObjectName(u"leadStatusSection"_s);
    auto *statusColumn = new QVBoxLayout(status);
    statusColumn->setContentsMargins(0, 0, 0, 0);
    statusColumn->setSpacing(14);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(new GlyphView(Glyph::Flag, colors::kBlue, 18));
    header->addWidget(textLabel(u"Lead Status"_s, 14, 700, colors::kInk), 1);
    statusColumn->addLayout(header);

    // The stretch behind the chip keeps it at its own width instead of letting it fill the row.
    const auto chipRow = [](const QColor &color, Glyph glyph, const QString &label) {
        auto *holder = new QWidget;
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(new StatusChip(color, glyph, label));
        line->addStretch(1);
        return holder;
    };
    // Trimming makes a stage of blanks count as none, and the same trimmed text is used for the
    // label in the comparison above.
    const QString stage = lead.stage.trimmed();
    statusColumn->addWidget(stage.isEmpty()
                                ? new OverviewFieldRow(Glyph::Timeline, u"Stage"_s, QString())
                                : new OverviewFieldRow(Glyph::Timeline, u"Stage"_s,
                                                       chipRow(colors::kBlue, Glyph::Timeline, controller.getStageLabel(stage))));
    // Two things may be absent, the business info and the remark within it. Either way the result
    // is an empty string, and a remark of blanks ends up the same.
    const QString remark = lead.businessInfo ? lead.businessInfo->callRemark.value_or(QString()).trimmed() : QString();
    statusColumn->addWidget(remark.isEmpty()
                                ? new OverviewFieldRow(Glyph::Voice, u"Call remark"_s, QString())
                                : new OverviewFieldRow(Glyph::Voice, u"Call remark"_s,
                                                       chipRow(colors::kAmber, Glyph::Voice, remark)));
    statusColumn->addWidget(new OverviewFieldRow(Glyph::Source, u"Source"_s, lead.source));
    return new Card(status, 14);
}

// ---- Right column ----------------------------------------------------------

RightSidebar::RightSidebar(const LeadDetails &first, QWidget *parent) : QScrollArea(parent)
{
    setObjectName(u"rightSidebar"_s);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    const auto add = [&](LeadSlot::Build build, LeadSlot::Same same) {
        auto *slot = new LeadSlot(std::move(build), std::move(same));
        layout->addWidget(slot);
        slot->showRecord(first);
        m_slots.append(slot);
    };
    using L = LeadDetails;
    add([](const L &lead) -> QWidget * {
        // A lead that does not say whether it is deleted is shown as "No".
        const bool deleted = lead.deleted.value_or(false);
        return rightCard(Glyph::Fingerprint, u"Record Info"_s, column({
            timelineRow(u"Created On"_s, formatDateTimeReadable(lead.createdOn)),
            timelineRow(u"Updated At"_s, formatDateTimeReadable(lead.updatedAt)),
            timelineRow(u"Deleted"_s, deleted ? u"Yes"_s : u"No"_s),
            timelineRow(u"Deleted On"_s, lead.deletedOn.isEmpty() ? u"Not Available"_s : formatDateTimeReadable(lead.deletedOn)),
        }, 12));
    }, sameBy<L>([](const L &l) { return std::tie(l.createdOn, l.updatedAt, l.deleted, l.deletedOn); }));

    add([](const L &lead) -> QWidget * {
        auto *allocated = new QWidget;
        auto *allocatedColumn = new QVBoxLayout(allocated);
        allocatedColumn->setContentsMargins(0, 0, 0, 0);
        allocatedColumn->setSpacing(10);
        // The hint below appears only when this list is empty; otherwise there is one entry per
        // assignment, in the order of the list.
        const QList<QJsonObject> assignments = assignmentObjects(lead.partnerAssignments);
        for (const QJsonObject &assignment : assignments)
            allocatedColumn->addWidget(allocatedEntry(assignment));
        if (assignments.isEmpty())
            allocatedColumn->addWidget(hintText(u"See the allocations associated with this lead."_s));
        return rightCard(Glyph::Groups, u"Allocated to"_s, allocated);
    }, sameBy<L>([](const L &l) { return std::tie(l.partnerAssignments); }));

    add([](const L &lead) -> QWidget * {
        const QString company = associatedCompanyName(lead);
        QWidget *companyContent = nullptr;
        if (company.isEmpty()) {
            companyContent = hintText(u"See the company associated with this lead."_s);
        } else {
            QLabel *name = textLabel(company, 13, 700, colors::kLink);
            name->setObjectName(u"associatedCompanyName"_s);
            name->setWordWrap(true);
            // This branch relies on a company name going together with a set
            // associatedCompanyInfo, which is dereferenced here.
            const QString industry = jsonText(lead.associatedCompanyInfo->value(u"industry"));
            auto *box = new QWidget;
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(0, 0, 0, 0);
            boxColumn->setSpacing(6);
            boxColumn->addWidget(name);
            if (!industry.isEmpty()) {
                auto *line = new QHBoxLayout;
                line->setSpacing(8);
                line->addWidget(new GlyphView(Glyph::Factory, colors::kMuted, 14));
                QLabel *industryText = textLabel(industry, 12, 400, colors::kMuted);
                industryText->setWordWrap(true);
                line->addWidget(industryText, 1);
                boxColumn->addLayout(line);
            }
            companyContent = box;
        }
        return rightCard(Glyph::Building, u"Associated Company"_s, companyContent);
    }, sameBy<L>([](const L &l) { return std::tie(l.associatedCompanyInfo); }));

    add([](const L &lead) -> QWidget * {
        QWidget *contactContent = nullptr;
        // The test is for the contact itself, not for its name, so a contact without a name still
        // gets its card, with kNoValue as the title.
        if (!lead.associatedContactInfo) {
            contactContent = hintText(u"See the contacts associated with this lead."_s);
        } else {
            const QJsonObject &contact = *lead.associatedContactInfo;
            const QString name = contactDisplayName(contact);
            QLabel *title = textLabel(name.isEmpty() ? kNoValue : name, 13, 700, colors::kLink);
            title->setObjectName(u"associatedContactName"_s);
            title->setWordWrap(true);
            // The mobile number wins and the corporate one is used only when it is empty. With
            // neither, the phone line stays and reads "Not Available".
            QString phone = presentText(contact.value(u"mobile_phone"));
            if (phone.isEmpty())
                phone = presentText(contact.value(u"corporate_phone"));
            contactContent = column({title, infoLine(Glyph::Mail, jsonText(contact.value(u"email")).trimmed(), LinkType::email),
                                     infoLine(Glyph::Phone, phone, LinkType::phone)},
                                    8);
        }
        return rightCard(Glyph::Contacts, u"Associated Contacts"_s, contactContent);
    }, sameBy<L>([](const L &l) { return std::tie(l.associatedContactInfo); }));
    layout->addStretch(1);
    sidebarScroll(this, content);
}

void RightSidebar::setLead(const LeadDetails &lead)
{
    for (LeadSlot *slot : std::as_const(m_slots))
        slot->showRecord(lead);
}

} // namespace lead_profile
