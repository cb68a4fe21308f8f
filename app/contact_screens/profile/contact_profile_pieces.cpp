/*
 * Provides the small building blocks that the contact profile is put together from: text clean-up,
 * boxes, pills, status dots, partner headings and the slots that hold sections. Most helpers
 * return a new widget without a parent, which belongs to the caller until a layout or a parent
 * widget takes it. Several build on one another: a source pill is a pill label passed through
 * cpcLeadIcon, and cpcStack is a filled cpcBox. Some return null for "nothing to show", and
 * callers either test for that or pass it to a helper that accepts it.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_values.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace contact_profile {

// Folds an absent value, an empty one and one of nothing but spaces into the same empty string, so
// callers have a single case to test.
QString cpcText(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

// Hands back two things: the layout as the result and its new widget through the reference, whose
// earlier value is overwritten. The widget has no parent yet, so the caller has to place it.
QVBoxLayout *cpcBox(QWidget *&widget, int spacing)
{
    widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}


QFrame *cpcLine(const QString &color)
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1;"_s.arg(color));
    return line;
}

// A pill between two divider lines (day headers, enrich groups).
QWidget *cpcDividedPill(QLabel *pill, int verticalMargin)
{
    // Both lines have stretch 1 and the pill has none, so the pill keeps its own width in the
    // middle while the lines share what is left equally.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    row->addWidget(cpcLine(), 1);
    row->addWidget(pill);
    row->addWidget(cpcLine(), 1);
    return holder;
}

void cpcScrollInto(QScrollArea *scroll, QWidget *content)
{
    // Makes the content follow the width of the view. With the horizontal bar switched off below,
    // wider content would otherwise be cut off with no way to reach it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content. Qt expects the content to have its layout by
    // this point, so callers build the column first.
    scroll->setWidget(content);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
}

// A blue section icon, the title and optional controls at the right end.
QWidget *cpcSectionHeader(Glyph glyph, const QString &title, const QList<QWidget *> &trailing)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new GlyphView(glyph, colors::kBlue, 15));
    // Stretch 1 lets the title take the free width, which pushes the trailing controls to the
    // right end in list order.
    layout->addWidget(textLabel(title, 13, QFont::DemiBold, colors::kInk), 1);
    for (QWidget *w : trailing)
        layout->addWidget(w);
    return row;
}

QWidget *cpcEmptyHint(Glyph glyph, const QString &text, bool centred)
{
    auto [box, layout] = cpcPaleBox<QHBoxLayout>(u"emptyHint"_s, 8, 12, 8, u"#F8FAFC"_s, u"#E5E7EB"_s);
    layout->setContentsMargins(12, 10, 12, 10);
    if (centred)
        layout->addStretch(1);
    layout->addWidget(new GlyphView(glyph, colors::kFaint, 14));
    // When centred, the minimum width set below is the text width plus 2, capped at 320: a text
    // 150 wide gets 152 and stays on one line, one 400 wide gets 320 and may wrap.
    QLabel *label = textLabel(text, 12, QFont::Normal, colors::kMuted);
    label->setObjectName(u"emptyHintText"_s);
    label->setWordWrap(true);
    // Centred between two stretches, a wrapping label would take Qt's
    // narrow guess and break a short hint in two: it keeps its one-line
    // width (as much of it as a middle column has) and wraps only beyond.
    if (centred)
        label->setMinimumWidth(std::min(label->fontMetrics().horizontalAdvance(text) + 2, 320));
    // Uncentred, the label takes the rest of the row itself. Centred, it has no stretch, so the
    // stretches on either side share the free room.
    layout->addWidget(label, centred ? 0 : 1);
    if (centred)
        layout->addStretch(1);
    return box;
}

// Puts `icon` at the left inside a pill label, before its text.
QLabel *cpcLeadIcon(QLabel *pill, const QString &icon, const QColor &tint)
{
    // Made as a child of the pill, so it moves with the pill and is deleted with it.
    QLabel *shown = app_icon::view(icon, 12, tint, pill);
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pill's own look (border, padding, fill) is not the icon's. The
    // icon sits in the room the padding leaves before the text, placed by
    // hand: a layout would start after that padding.
    shown->setStyleSheet(u"QLabel { background: transparent; border: none; padding: 0px; }"_s);
    // Appended as a bare declaration, so the sheet before it must also be bare declarations ending
    // in a semicolon. Coming last, it overrides an earlier left padding.
    pill->setStyleSheet(pill->styleSheet() + u" padding-left: 24px;"_s);
    // Centres the 12-unit icon by the pill's present height, so that height must be settled before
    // the call: 22 gives a top of 5. Sideways the icon covers 9 to 21, clear of the 24 units of
    // padding before the text.
    shown->move(9, (pill->height() - 12) / 2);
    return pill;
}

// Returns null for a blank source, so wrap the result with cpcLeftAlignedOrNull and not with
// cpcLeftAligned.
QWidget *cpcSourcePill(const QString &source)
{
    const QString text = source.trimmed();
    if (text.isEmpty())
        return nullptr;
    if (!isAiSource(text)) {
        QLabel *pill = cpcLeadIcon(pillLabel(text, 11, colors::kBlue, QColor(0xEFF6FF), QColor(0xBFDBFE)), u"link"_s,
                                   colors::kBlue);
        pill->setObjectName(u"sourcePill"_s);
        return pill;
    }
    // An AI source: white on an indigo-to-violet gradient, with a soft
    // shadow of its own colour.
    QLabel *pill = pillLabel(text, 11, Qt::white, QColor(0x6366F1));
    // Replaces the whole sheet that pillLabel set, so it must run before cpcLeadIcon, whose added
    // left padding would otherwise be lost. Half the height as radius gives fully round ends: 22
    // high, 11 round.
    pill->setStyleSheet(u"color: white; border: none; border-radius: %1px; padding: 0 8px;"
                        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #6366F1, stop:1 #8B5CF6);"_s
                            .arg(pill->height() / 2));
    cpcLeadIcon(pill, u"sparkle"_s, Qt::white);
    auto *shadow = new QGraphicsDropShadowEffect(pill);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0x63, 0x66, 0xF1, 0x59));
    // The pill takes ownership of the effect. Its colour has alpha 0x59, 89 of 255, about 35 %.
    pill->setGraphicsEffect(shadow);
    pill->setObjectName(u"sourcePillAi"_s);
    return pill;
}

// The stretch on the right takes the spare width, so the widget is not pulled across the row. It
// needs a real widget.
QWidget *cpcLeftAligned(QWidget *widget)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch(1);
    return holder;
}

// Passes null on instead of wrapping it, so cpcViewRow can still tell that there is nothing to
// show.
QWidget *cpcLeftAlignedOrNull(QWidget *widget)
{
    return widget ? cpcLeftAligned(widget) : nullptr;
}

QWidget *cpcStatusDot(bool on, const QString &label)
{
    auto *holder = new QWidget;
    holder->setObjectName(on ? u"statusDotOn"_s : u"statusDotOff"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new CpcStatusDot(on));
    row->addWidget(textLabel(label, 12, QFont::DemiBold, on ? QColor(0x15803D) : colors::kMuted));
    row->addStretch(1);
    return holder;
}

CpcStatusDot::CpcStatusDot(bool on, QWidget *parent) : QWidget(parent), m_on(on)
{
    setObjectName(on ? u"statusDotMarkOn"_s : u"statusDotMarkOff"_s);
    // Room round the 6-unit dot for the glow of an "on" dot.
    setFixedSize(12, 12);
}

void CpcStatusDot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // QRectF gives the true middle of the 12-unit square, (6, 6). The integer QRect::center()
    // would give (5, 5) and set the dot off centre.
    const QPointF centre = QRectF(rect()).center();
    const QColor ink = m_on ? QColor(0x22, 0xC5, 0x5E) : QColor(0x94, 0xA3, 0xB8);
    if (m_on) {
        // A soft glow: the dot's green fading out round it.
        QRadialGradient glow(centre, 6);
        // 0.45 of the radius 6 is 2.7, just inside the dot's own radius of 3. The glow therefore
        // begins to fade under the dot and no ring shows between them.
        glow.setColorAt(0.45, QColor(0x22, 0xC5, 0x5E, 0x70));
        glow.setColorAt(1.0, QColor(0x22, 0xC5, 0x5E, 0));
        painter.setBrush(glow);
        painter.drawEllipse(centre, 6.0, 6.0);
    }
    // The dot is painted after the glow so that it covers the glow's strongest part.
    painter.setBrush(ink);
    painter.drawEllipse(centre, 3.0, 3.0);
}

// An absent conversation record counts as not started; the first test also guards the access in
// the second.
bool cpcWhatsappStarted(const ContactDetails &contact)
{
    return contact.isConversationStarted && contact.isConversationStarted->whatsapp;
}

// Blank parts are dropped before joining, so no stray comma is left: "Pune", " " and "India" give
// "Pune, India". With nothing kept, the result is empty.
QString cpcJoinNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(u", "_s);
}

// Treats NOT_STARTED, in any letter case, like no remark at all. Other codes come back trimmed but
// with their letter case unchanged.
QString cpcRemarkCode(const QString &remark)
{
    const QString code = remark.trimmed();
    if (code.isEmpty() || code.compare(u"NOT_STARTED"_s, Qt::CaseInsensitive) == 0)
        return {};
    return code;
}

// A text row of a partner entry (icon and text on one line).
QWidget *cpcTintedTile(Glyph glyph, const QColor &ink, int side, int iconSize)
{
    auto *tile = new QLabel;
    tile->setObjectName(u"tintedTile"_s);
    tile->setFixedSize(side, side);
    // The selector names the object, so the fill and the rounding don't spread to child widgets.
    // Alpha 30 of 255 makes a tint of about 12 %.
    tile->setStyleSheet(u"QLabel#tintedTile { background: rgba(%1,%2,%3,30); border-radius: %4px; }"_s
        .arg(QString::number(ink.red()), QString::number(ink.green()), QString::number(ink.blue()),
             QString::number(side / 4)));
    auto *tileLayout = new QHBoxLayout(tile);
    // Equal margins centre the icon: a side of 32 with an icon of 16 leaves 8 all round. An odd
    // difference is rounded down.
    const int inset = (side - iconSize) / 2;
    tileLayout->setContentsMargins(inset, inset, inset, inset);
    tileLayout->addWidget(new GlyphView(glyph, ink, iconSize));
    return tile;
}

QWidget *cpcIconLine(Glyph glyph, const QString &text)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new GlyphView(glyph, colors::kMuted, 12));
    // The text takes the remaining width and is elided when it doesn't fit, so a long value can't
    // widen the entry.
    row->addWidget(elidedLabel(text, 12, QFont::Normal, colors::kMuted), 1);
    return holder;
}

// The first line of a partner entry: avatar, name, business, status badge.
QWidget *cpcPartnerHead(const PartnerView &partner, int avatar, const PartnerHeadLook &look)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // kNoValue is placeholder text and not a name, so the circle gets an empty string instead of
    // initials drawn from the placeholder.
    row->addWidget(new InitialsCircle(partner.name == kNoValue ? QString() : partner.name, avatar, kContactAvatarGradient));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = elidedLabel(partner.name, look.nameSize, QFont::Bold, colors::kInk);
    name->setObjectName(u"partnerName"_s);
    names->addWidget(name);
    if (partner.showsBusiness()) {
        QLabel *business = elidedLabel(partner.business, look.businessSize, QFont::Normal, colors::kMuted);
        business->setObjectName(u"partnerBusiness"_s);
        names->addWidget(business);
    }
    row->addLayout(names, 1);
    if (!partner.status.isEmpty()) {
        const QColor c = partnerStatusColor(partner.status);
        const QColor tint(c.red(), c.green(), c.blue(), 31); // 12 %
        const QColor edge(c.red(), c.green(), c.blue(), 77); // 30 %
        // Without an outline, an invalid QColor is passed as the edge; the heavier, wider-spaced
        // font below goes with the outlined look alone.
        QLabel *badge = pillLabel(partner.status.toUpper(), 10, c, tint, look.outlinedStatus ? edge : QColor());
        if (look.outlinedStatus) {
            QFont heavy = badge->font();
            heavy.setWeight(QFont::Black);
            heavy.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
            badge->setFont(heavy);
        }
        badge->setObjectName(u"partnerStatus"_s);
        row->addWidget(badge);
    }
    return holder;
}


// Stacks the items in list order. The layout takes them over as they are, so null entries have to
// be filtered out or replaced beforehand.
QWidget *cpcStack(const QList<QWidget *> &items, int spacing)
{
    QWidget *content = nullptr;
    auto *l = cpcBox(content, spacing);
    for (QWidget *w : items)
        l->addWidget(w);
    return content;
}

// Fills the slot at once, so the section is there before the column is first shown. `held` keeps
// plain pointers and doesn't own the slots: they belong to the column's widget, and the list must
// not be used after that widget is gone.
ContactSlot *cpcAddSlot(QVBoxLayout *column, QList<ContactSlot *> &held, ContactSlot::Build build, ContactSlot::Same same,
                        const ContactDetails &contact)
{
    auto *slot = new ContactSlot(std::move(build), std::move(same));
    column->addWidget(slot);
    slot->showRecord(contact);
    held.append(slot);
    return slot;
}

// Offers the record to the slots in the order they were added; each one holds the build and the
// comparison given to it in cpcAddSlot.
void cpcShowInSlots(const QList<ContactSlot *> &held, const ContactDetails &contact)
{
    for (ContactSlot *slot : held)
        slot->showRecord(contact);
}

} // namespace contact_profile
