/*
 * Builds the scrolling columns of a contact's profile from one ContactDetails: two sidebars, the
 * long overview, the partner allocation tab and the notes tab. The constructors draw the contact's
 * values once out of small helper widgets; a change to the contact is not tracked here, and the
 * drawers opened for edits receive the context's refresh callback instead. The activity log is the
 * exception: the overview and the notes tab watch the controller's logs, error and loading flag
 * and redraw that part. Click handlers outlive the constructor's arguments, so they hold copies of
 * the values they need. The expanded flags and the note draft belong to the caller.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_profile;

namespace contact_profile {

namespace {

// An unset value and one made of blanks both come out empty, so callers test isEmpty() and need
// not look at the optional itself.
QString cpcText(const std::optional<QString> &value)
{
    return value.value_or(QString()).trimmed();
}

// Makes a plain widget with a margin-free column and hands the widget back through the reference,
// the column as the result. The widget has no parent until the caller places it in a card, a
// section, a layout or a scroll area.
QVBoxLayout *cpcBox(QWidget *&widget, int spacing)
{
    widget = new QWidget;
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The pale bordered box the entries, cards and tiles of the profile sit in,
// with a layout of the given direction and inset.
template <class Layout>
std::pair<QFrame *, Layout *> cpcPaleBox(const QString &objectName, int radius, int inset, int spacing = 8,
                                         const QString &fill = QStringLiteral("#F8FAFC"),
                                         const QString &border = QStringLiteral("#E2E8F0"))
{
    auto *frame = new QFrame;
    // The style below selects the frame by this name, so labels and frames inside it do not take
    // on the border. The name has to stay as it is, or the fill and border no longer apply.
    frame->setObjectName(objectName);
    // The four values go into a single arg() call, which fills the places together and does not
    // search the inserted text for further place markers.
    frame->setStyleSheet(u"QFrame#%1 { background: %2; border: 1px solid %3; border-radius: %4px; }"_s
        .arg(objectName, fill, border, QString::number(radius)));
    auto *layout = new Layout(frame);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(spacing);
    return {frame, layout};
}

QFrame *cpcLine(const QString &color = QStringLiteral("#E2E8F0"))
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: %1;"_s.arg(color));
    return line;
}

// A pill between two divider lines (day headers, enrich groups).
QWidget *cpcDividedPill(QLabel *pill, int verticalMargin)
{
    // The lines on both sides have the same stretch, which keeps the pill in the middle at its own
    // width.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    row->addWidget(cpcLine(), 1);
    row->addWidget(pill);
    row->addWidget(cpcLine(), 1);
    return holder;
}

// Call this once the content has its layout, as QScrollArea needs that in place when the widget is
// set. The scroll area takes ownership of the content and makes it follow the viewport's width;
// the horizontal bar is off, so long texts have to wrap or be elided.
void cpcScrollInto(QScrollArea *scroll, QWidget *content)
{
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    // The selector stops at the content widget, which is a child of the viewport, so cards further
    // down keep their own backgrounds.
    scroll->setStyleSheet(u"QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget { background: transparent; }"_s);
}

// A blue section icon, the title and optional controls at the right end.
QWidget *cpcSectionHeader(Glyph glyph, const QString &title, const QList<QWidget *> &trailing = {})
{
    // The title takes the spare width, which pushes the trailing widgets to the right edge in the
    // order they are listed.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new GlyphView(glyph, colors::kBlue, 15));
    layout->addWidget(textLabel(title, 13, QFont::DemiBold, colors::kInk), 1);
    for (QWidget *w : trailing)
        layout->addWidget(w);
    return row;
}

// Stands where a section has nothing to list. By default the text takes the width of the row and
// wraps in it; when centred, equal stretches on both sides and none on the text keep icon and text
// together in the middle.
QWidget *cpcEmptyHint(Glyph glyph, const QString &text, bool centred = false)
{
    auto [box, layout] = cpcPaleBox<QHBoxLayout>(u"emptyHint"_s, 8, 12, 8, u"#F8FAFC"_s, u"#E5E7EB"_s);
    // Replaces the even inset of 12 from cpcPaleBox(), so the hint is a little lower than the
    // other boxes.
    layout->setContentsMargins(12, 10, 12, 10);
    if (centred)
        layout->addStretch(1);
    layout->addWidget(new GlyphView(glyph, colors::kFaint, 14));
    QLabel *label = textLabel(text, 12, QFont::Normal, colors::kMuted);
    label->setObjectName(u"emptyHintText"_s);
    label->setWordWrap(true);
    layout->addWidget(label, centred ? 0 : 1);
    if (centred)
        layout->addStretch(1);
    return box;
}

// The add button shows a blue "+"; any other `glyph` names the icon drawn.
QPushButton *cpcIconButton(const QString &objectName, const QString &glyph, std::function<void()> onTap)
{
    auto *button = new QPushButton(glyph == u"+"_s ? u"+"_s : QString());
    if (glyph != u"+"_s)
        app_icon::setIcon(button, glyph, 14, QColor(0x0A66C2));
    button->setObjectName(objectName);
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton { background: #EFF6FF; color: #0A66C2; border: none; border-radius: 6px; padding: 0; font-weight: 700; }"_s);
    // The button is the context object as well as the sender, so the handler and whatever it
    // captured go away with the button.
    QObject::connect(button, &QPushButton::clicked, button, [onTap = std::move(onTap)] { onTap(); });
    return button;
}

QLabel *cpcCountBadge(int count)
{
    QLabel *badge = pillLabel(QString::number(count), 11, colors::kBlue, QColor(0xEFF6FF));
    badge->setObjectName(u"countBadge"_s);
    return badge;
}

// A tile of a contact channel or a social address: a tinted icon, the label
// over the value, and a tap that opens `link`. Blank values are pale and inert.
class ChannelTile : public QFrame
{
public:
    // `shown` decides whether the tile is live. When it is empty the tile shows kNoValue in pale
    // grey and does not store the link, so open() has nothing to do even if a link was passed.
    ChannelTile(Glyph glyph, const QColor &color, const QString &label, const QString &shown, const QString &link)
    {
        setObjectName(u"channelTile"_s);
        setProperty("label", label);
        // The whole value, or the placeholder, can be read here even when the label below has
        // elided it.
        setProperty("shown", shown.isEmpty() ? kNoValue : shown);
        const bool live = !shown.isEmpty();
        setStyleSheet(u"QFrame#channelTile { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(10);
        const QColor ink = live ? color : QColor(0xE2E8F0);
        auto *tile = new QLabel;
        tile->setFixedSize(32, 32);
        // The icon's colour at an alpha of 30 out of 255, so the ground is a faint tint of the
        // same colour, also for the pale grey of a blank tile.
        tile->setStyleSheet(u"background: rgba(%1,%2,%3,30); border-radius: 8px;"_s
            .arg(QString::number(ink.red()), QString::number(ink.green()), QString::number(ink.blue())));
        auto *tileLayout = new QHBoxLayout(tile);
        tileLayout->setContentsMargins(8, 8, 8, 8);
        tileLayout->addWidget(new GlyphView(glyph, ink, 16));
        row->addWidget(tile);
        auto *text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(textLabel(label, 11, QFont::Normal, colors::kMuted));
        QLabel *value = elidedLabel(live ? shown : kNoValue, 13, QFont::DemiBold, live ? colors::kInk : QColor(0xE2E8F0));
        value->setObjectName(u"channelValue"_s);
        text->addWidget(value);
        row->addLayout(text, 1);
        if (live) {
            row->addWidget(app_icon::view(u"open_in_new"_s, 13, colors::kFaint));
            setCursor(Qt::PointingHandCursor);
            m_link = link;
        }
    }
    bool isLive() const { return !m_link.isEmpty(); }
    void open() const
    {
        if (isLive())
            LinkLauncher::open(m_link);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *) override { open(); }

private:
    QString m_link;
};

QString cpcSocialShown(const QString &address)
{
    QString text = address.trimmed();
    text.remove(QRegularExpression(u"^https?://"_s, QRegularExpression::CaseInsensitiveOption));
    text.remove(QRegularExpression(u"^www\\."_s, QRegularExpression::CaseInsensitiveOption));
    return text;
}

// Puts `icon` at the left inside a pill label, before its text.
QLabel *cpcLeadIcon(QLabel *pill, const QString &icon, const QColor &tint)
{
    QLabel *shown = app_icon::view(icon, 12, tint, pill);
    // The mouse passes through to the pill, as if the icon were part of its text.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The pill's own look (border, padding, fill) is not the icon's. The
    // icon sits in the room the padding leaves before the text, placed by
    // hand: a layout would start after that padding.
    shown->setStyleSheet(u"QLabel { background: transparent; border: none; padding: 0px; }"_s);
    // Added to the pill's own declarations, because setStyleSheet() replaces the whole sheet and
    // the border and fill would be lost. The icon starts at 9 and is 12 wide, so it ends at 21 and
    // a padding of 24 leaves 3 pixels before the text.
    pill->setStyleSheet(pill->styleSheet() + u" padding-left: 24px;"_s);
    shown->move(9, (pill->height() - 12) / 2);
    return pill;
}

// Returns null for a blank source, so no empty pill is drawn. Callers either test the result or
// pass it through cpcLeftAlignedOrNull().
QWidget *cpcSourcePill(const QString &source)
{
    const QString text = source.trimmed();
    if (text.isEmpty())
        return nullptr;
    QLabel *pill = isAiSource(text)
                       ? cpcLeadIcon(pillLabel(text, 11, Qt::white, QColor(0x7C, 0x6B, 0xF6)), u"sparkle"_s, Qt::white)
                       : cpcLeadIcon(pillLabel(text, 11, colors::kBlue, QColor(0xEFF6FF), QColor(0xBFDBFE)), u"link"_s,
                                     colors::kBlue);
    pill->setObjectName(isAiSource(text) ? u"sourcePillAi"_s : u"sourcePill"_s);
    return pill;
}

// The stretch after the widget takes the spare width, so pills and chips keep their natural size.
// It needs a real widget; one that may be null goes through cpcLeftAlignedOrNull().
QWidget *cpcLeftAligned(QWidget *widget)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(widget);
    row->addStretch(1);
    return holder;
}

// Passes null on, which cpcViewRow() then turns into a row with an empty value.
QWidget *cpcLeftAlignedOrNull(QWidget *widget)
{
    return widget ? cpcLeftAligned(widget) : nullptr;
}

// The state is kept in the object name as well as in the colours. The dot is a label of 6 by 6
// whose corner radius of 3 makes it a circle.
QWidget *cpcStatusDot(bool on, const QString &label)
{
    auto *holder = new QWidget;
    holder->setObjectName(on ? u"statusDotOn"_s : u"statusDotOff"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *dot = new QLabel;
    dot->setFixedSize(6, 6);
    dot->setStyleSheet(on ? u"background: #22C55E; border-radius: 3px;"_s : u"background: #94A3B8; border-radius: 3px;"_s);
    row->addWidget(dot);
    row->addWidget(textLabel(label, 12, QFont::DemiBold, on ? QColor(0x15803D) : colors::kMuted));
    row->addStretch(1);
    return holder;
}

// A contact without a conversation record counts as not started, the same as one whose whatsapp
// flag is false.
bool cpcWhatsappStarted(const ContactDetails &contact)
{
    return contact.isConversationStarted && contact.isConversationStarted->whatsapp;
}

// The mobile number wins and the corporate one is used when it is blank; otherPhone is not tried.
// The result is empty when both are blank, which cpcProfileCard() tests for its Call and WhatsApp
// tiles.
QString cpcPhoneForActions(const ContactDetails &contact)
{
    const QString mobile = cpcText(contact.mobilePhone);
    return mobile.isEmpty() ? cpcText(contact.corporatePhone) : mobile;
}

// Blank parts leave no stray comma: "Oslo", " " and "Norway" give "Oslo, Norway". With no part
// left the result is empty.
QString cpcJoinNonEmpty(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            kept.append(p.trimmed());
    return kept.join(u", "_s);
}

// NOT_STARTED, in upper or lower case, is treated as no remark: " not_started " gives an empty
// text, while " BUSY " gives "BUSY". Callers leave the remark blank or out when the result is
// empty.
QString cpcRemarkCode(const QString &remark)
{
    const QString code = remark.trimmed();
    if (code.isEmpty() || code.compare(u"NOT_STARTED"_s, Qt::CaseInsensitive) == 0)
        return {};
    return code;
}

// A text row of a partner entry (icon and text on one line).
QWidget *cpcIconLine(Glyph glyph, const QString &text)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(new GlyphView(glyph, colors::kMuted, 12));
    row->addWidget(elidedLabel(text, 12, QFont::Normal, colors::kMuted), 1);
    return holder;
}

// The first line of a partner entry: avatar, name, business, status badge.
QWidget *cpcPartnerHead(const PartnerView &partner, int avatar)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // When the name is kNoValue the circle gets an empty string, so the placeholder is not turned
    // into initials.
    row->addWidget(new InitialsCircle(partner.name == kNoValue ? QString() : partner.name, avatar));
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel *name = elidedLabel(partner.name, 13, QFont::Bold, colors::kInk);
    name->setObjectName(u"partnerName"_s);
    names->addWidget(name);
    if (partner.showsBusiness()) {
        QLabel *business = elidedLabel(partner.business, 11, QFont::Normal, colors::kMuted);
        business->setObjectName(u"partnerBusiness"_s);
        names->addWidget(business);
    }
    row->addLayout(names, 1);
    if (!partner.status.isEmpty()) {
        // One colour serves the whole badge: in full for the text and at alpha 31, about 12
        // percent, for the ground.
        const QColor c = partnerStatusColor(partner.status);
        QLabel *badge = pillLabel(partner.status.toUpper(), 10, c, QColor(c.red(), c.green(), c.blue(), 31));
        badge->setObjectName(u"partnerStatus"_s);
        row->addWidget(badge);
    }
    return holder;
}

// The record values of one section as "label → value" field rows.
struct CpcField {
    Glyph glyph;
    QString label;
    QString value;
};
// Turns plain values into field rows, so a section can be written as a table of glyph, label and
// text. Rows whose value is a widget are built with OverviewFieldRow or cpcViewRow() instead.
QWidget *cpcGrid(const QList<CpcField> &fields)
{
    QList<QWidget *> rows;
    for (const CpcField &f : fields)
        rows.append(new OverviewFieldRow(f.glyph, f.label, f.value));
    return new TwoColGrid(rows);
}

// An unset number gives an empty text and a stored 0 gives "0", so unknown and none stay apart in
// the overview. cpcStats() treats the two alike.
QString cpcCount(const std::optional<qint64> &value)
{
    return value ? QString::number(*value) : QString();
}

} // namespace

// ---------------------------------------------------------------- left

namespace {

// The banner with the badges at its top right and the avatar overlapping
// its lower edge, laid out for the width the card gives.
class CpcCover : public QWidget
{
public:
    // The pieces are children without a layout, since the avatar overlaps the banner, and
    // resizeEvent() places them. The order of creation is also the stacking order: the banner
    // comes first, so the badges, the avatar and the tick lie above it.
    CpcCover(const QString &name, const QString &picture, const QStringList &badges, bool verified)
    {
        setFixedHeight(124);
        m_banner = new QLabel(this);
        m_banner->setStyleSheet(u"background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #0A66C2, stop:1 #7C3AED); border-radius: 8px;"_s);
        for (const QString &text : badges) {
            QLabel *badge = text == u"PREMIUM"_s ? pillLabel(text, 8, QColor(0xB45309), QColor(0xFEF3C7), QColor(0xE5B968))
                                                  : pillLabel(text, 8, QColor(0x15803D), QColor(0xDCFCE7));
            badge->setParent(this);
            badge->setObjectName(u"coverBadge"_s);
            if (text == u"PREMIUM"_s)
                badge->setToolTip(u"LinkedIn Premium"_s);
            // resizeEvent() places the badges by their width, so their size has to be settled
            // here.
            badge->adjustSize();
            m_badges.append(badge);
        }
        m_avatar = new DtAvatar(name, picture, 80, this);
        m_avatar->setObjectName(u"contactAvatar"_s);
        if (verified) {
            m_tick = app_icon::circle(u"verified"_s, 14, QColor(0x22C55E), Qt::white, 20, this);
            m_tick->setObjectName(u"verifiedTick"_s);
        }
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // The parts fit the fixed height of 124: the banner covers 0 to 80 and the avatar 40 to
        // 120, half on the banner and half below it.
        m_banner->setGeometry(0, 0, width(), 80);
        int x = width() - 6;
        // Goes from the right edge leftwards, starting with the last badge, so that the badges
        // read in list order. At a width of 248 a last badge of 50 goes to x 192, and the one
        // before it ends at 187.
        for (auto it = m_badges.crbegin(); it != m_badges.crend(); ++it) {
            x -= (*it)->width();
            (*it)->move(x, 6);
            x -= 5;
        }
        m_avatar->move(width() / 2 - 40, 40);
        // The avatar ends at width / 2 + 40 and y 120, so a tick of 20 placed here ends at the
        // avatar's lower right corner. The tick is null for a contact that is not verified.
        if (m_tick)
            m_tick->move(width() / 2 + 20, 100);
    }

private:
    QLabel *m_banner;
    QList<QLabel *> m_badges;
    DtAvatar *m_avatar;
    QWidget *m_tick = nullptr;
};

// Draws the cover, name, role, company and quick actions from top to bottom. A blank role or
// company is left out without a gap, while a missing name is shown as kNoValue.
QWidget *cpcProfileCard(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 6);
    const QString fullName = contactFullName(contact);
    QStringList badgeTexts;
    // An unset flag counts as false, so a badge needs a stated yes.
    if (contact.openToWork.value_or(false))
        badgeTexts << u"OPEN TO WORK"_s;
    if (contact.isPremium.value_or(false))
        badgeTexts << u"PREMIUM"_s;
    auto *cover = new CpcCover(fullName, contact.profilePicture.trimmed(), badgeTexts, contact.verified.value_or(false));
    column->addWidget(cover);
    auto *name = centredLines(fullName.isEmpty() ? kNoValue : fullName, 17, QFont::DemiBold, colors::kInk, 2);
    name->setObjectName(u"contactName"_s);
    column->addWidget(name);
    // The headline wins and the job title is used when the headline is blank. cpcSummary() makes
    // the same choice, so the two cards show the same line.
    const QString role = cpcText(contact.headline).isEmpty() ? cpcText(contact.title) : cpcText(contact.headline);
    if (!role.isEmpty()) {
        auto *roleLine = centredLines(role, 13, QFont::Normal, colors::kMuted, 2);
        roleLine->setObjectName(u"roleLine"_s);
        column->addWidget(roleLine);
    }
    if (!contact.businessName.trimmed().isEmpty()) {
        auto *company = new QHBoxLayout;
        company->addStretch(1);
        company->addWidget(new GlyphView(Glyph::Building, colors::kMuted, 13));
        company->addWidget(textLabel(contact.businessName.trimmed(), 12, QFont::Medium, colors::kMuted));
        company->addStretch(1);
        column->addLayout(company);
    }
    column->addWidget(cpcLine());
    const QString email = cpcText(contact.email);
    const QString phone = cpcPhoneForActions(contact);
    const QString linkedin = contact.personLinkedinUrl.trimmed();
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(4);
    // The taps hold copies of the texts, as the contact is a reference that need not outlive the
    // card. A blank value passes false to its tile but does not remove it, so the row keeps its
    // four tiles.
    tiles->addWidget(new ActionTile(u"Email"_s, Glyph::Mail, QColor(0xEA4335), !email.isEmpty(), [email] { LinkLauncher::email(email); }));
    tiles->addWidget(new ActionTile(u"Call"_s, Glyph::Phone, QColor(0x22C55E), !phone.isEmpty(), [phone] { LinkLauncher::phone(phone); }));
    auto *whatsapp = new ActionTile(u"WhatsApp"_s, Glyph::Chat, QColor(0x25D366), !phone.isEmpty(), [phone] { LinkLauncher::whatsapp(phone); });
    // Records on the tile whether a WhatsApp conversation has begun. Without a phone number it is
    // false, whatever the contact says.
    whatsapp->setProperty("conversationStarted", !phone.isEmpty() && cpcWhatsappStarted(contact));
    tiles->addWidget(whatsapp);
    tiles->addWidget(new ActionTile(u"LinkedIn"_s, Glyph::Briefcase, QColor(0x0A66C2), !linkedin.isEmpty(),
                                    [linkedin] { LinkLauncher::linkedin(linkedin); }));
    column->addLayout(tiles);
    auto *card = new Card(content, 16);
    card->setObjectName(u"profileCard"_s);
    return card;
}

QWidget *cpcSummary(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 10);
    column->addWidget(cpcSectionHeader(Glyph::Person, u"About"_s));
    const QString role = cpcText(contact.headline).isEmpty() ? cpcText(contact.title) : cpcText(contact.headline);
    const QString summary = cpcText(contact.summary);
    // A location text is taken as it stands. If there is none, city, state and country are joined,
    // leaving out the blank ones.
    const QString location = cpcText(contact.location).isEmpty()
                                 ? cpcJoinNonEmpty({contact.city, contact.state, cpcText(contact.country)})
                                 : cpcText(contact.location);
    // One hint replaces the body of the card when role, bio and location are all missing. As soon
    // as one of them is there, the missing ones are left out without a hint.
    if (role.isEmpty() && summary.isEmpty() && location.isEmpty()) {
        column->addWidget(cpcEmptyHint(Glyph::Person, u"No bio yet. Enrich this contact to see their profile summary."_s));
        return new Card(content, 16);
    }
    if (!role.isEmpty()) {
        QLabel *quote = textLabel(role, 13, QFont::Medium, colors::kInk);
        quote->setObjectName(u"headlineQuote"_s);
        quote->setWordWrap(true);
        quote->setStyleSheet(u"border-left: 3px solid #0A66C2; padding-left: 8px;"_s);
        column->addWidget(quote);
    }
    if (!summary.isEmpty()) {
        column->addWidget(textLabel(u"BIO"_s, 10, QFont::Bold, colors::kMuted));
        auto *bio = new ClampedTextReadMore(summary, u"About"_s, 4, TextStyle::make(QFont::Normal, 13, colors::kInk));
        bio->setObjectName(u"bio"_s);
        column->addWidget(bio);
    }
    if (!location.isEmpty()) {
        auto *chip = cpcIconLine(Glyph::Map, location);
        chip->setObjectName(u"locationChip"_s);
        column->addWidget(chip);
    }
    return new Card(content, 16);
}

QWidget *cpcStats(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 10);
    column->addWidget(cpcSectionHeader(Glyph::Insights, u"LinkedIn Insights"_s));
    // Unset counts are taken as 0 here. The hint needs all three to be 0 or less; with one of them
    // above 0, all three boxes are drawn, including those whose count is 0.
    const qint64 followers = contact.followerCount.value_or(0);
    const qint64 connections = contact.connectionsCount.value_or(0);
    const qint64 posts = contact.recentPostCount.value_or(0);
    if (followers <= 0 && connections <= 0 && posts <= 0) {
        column->addWidget(cpcEmptyHint(Glyph::Insights, u"No LinkedIn data yet. Enrich this contact to see insights."_s));
        return new Card(content, 16);
    }
    // Puts the content of one box into the pale frame, so the three blocks below differ just in
    // what goes inside.
    auto box = [](QWidget *inner) {
        auto [frame, layout] = cpcPaleBox<QVBoxLayout>(u"statCard"_s, 8, 10, 8);
        layout->addWidget(inner);
        return frame;
    };
    {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 4);
        // The tier brings its label and colour together; the pill's ground is the same colour at
        // alpha 31.
        const Look tier = followerTier(followers);
        auto *top = new QHBoxLayout;
        top->addWidget(textLabel(u"Audience reach"_s, 11, QFont::Normal, colors::kMuted), 1);
        QLabel *badge = pillLabel(tier.label, 9, tier.color, QColor(tier.color.red(), tier.color.green(), tier.color.blue(), 31));
        badge->setObjectName(u"tierBadge"_s);
        top->addWidget(badge);
        l->addLayout(top);
        QLabel *count = textLabel(fmtCount(followers) + u" followers"_s, 18, QFont::Bold, colors::kInk);
        count->setObjectName(u"followersText"_s);
        l->addWidget(count);
        column->addWidget(box(inner));
    }
    {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 4);
        auto *top = new QHBoxLayout;
        top->addWidget(textLabel(u"Connections"_s, 11, QFont::Normal, colors::kMuted), 1);
        top->addWidget(textLabel(fmtCount(connections), 12, QFont::Bold, colors::kInk));
        l->addLayout(top);
        // The share of 30,000, held between 0 and 1. With 12,000 connections it is 0.4, so the bar
        // stands at 400 of 1000 and the text says 40%. From 27,000 on it is at least 0.9 and the
        // bar turns amber; 45,000 is cut to 1 and reads 100%.
        const double ratio = std::clamp(connections / 30000.0, 0.0, 1.0);
        auto *bar = new QProgressBar;
        bar->setObjectName(u"connectionsBar"_s);
        // A range of 1000 rather than 100 lets the bar move in tenths of a percent.
        bar->setRange(0, 1000);
        bar->setValue(int(ratio * 1000));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        // The same limit as for the bar's colour below, so the two have to be changed together.
        bar->setProperty("amber", ratio >= 0.9);
        bar->setStyleSheet(u"QProgressBar { background: #E2E8F0; border: none; border-radius: 2px; } QProgressBar::chunk { background: %1; border-radius: 2px; }"_s
                               .arg(ratio >= 0.9 ? u"#F59E0B"_s : u"#22C55E"_s));
        l->addWidget(bar);
        QLabel *cap = textLabel(u"%1% of LinkedIn cap (30K)"_s.arg(qRound(ratio * 100)), 11, QFont::Normal, colors::kMuted);
        cap->setObjectName(u"capText"_s);
        l->addWidget(cap);
        column->addWidget(box(inner));
    }
    {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 4);
        const Look level = postLevel(posts);
        auto *top = new QHBoxLayout;
        top->addWidget(textLabel(u"Recent posts"_s, 11, QFont::Normal, colors::kMuted), 1);
        top->addWidget(textLabel(fmtCount(posts), 12, QFont::Bold, colors::kInk));
        l->addLayout(top);
        auto *levelRow = new QHBoxLayout;
        levelRow->setSpacing(5);
        levelRow->addWidget(app_icon::view(level.icon, 13, level.color));
        QLabel *levelText = textLabel(level.label, 12, QFont::DemiBold, level.color);
        levelText->setObjectName(u"postLevel"_s);
        levelRow->addWidget(levelText);
        levelRow->addStretch(1);
        l->addLayout(levelRow);
        column->addWidget(box(inner));
    }
    return new Card(content, 16);
}

// A job or a school in one shape, so that cpcCareerSection() can draw both. Schools leave tenure,
// location and current at their defaults, which draw nothing.
struct CpcCareer {
    QString name;
    QString line;
    QString dates;
    // Drawn in the same line as the dates, so it appears only when there are dates too.
    QString tenure;
    QString location;
    QString logo;
    bool current = false;
};

QWidget *cpcCareerSection(const QString &title, Glyph glyph, const QList<CpcCareer> &entries, const QString &emptyText,
                          bool &expanded, const QString &objectName)
{
    // The section redraws itself when it is expanded or collapsed. `rebuild` is shared because the
    // toggle made in one run starts the next one. `expanded` is a reference to the caller's flag,
    // which must outlive the card; in return the choice can outlast the card.
    auto rebuild = std::make_shared<std::function<void()>>();
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 0);
    *rebuild = [=, &expanded]() {
        // This also runs inside the toggle's own clicked signal, so the old widgets, the toggle
        // among them, are deleted later rather than on the spot. Spacings have no widget, and just
        // their layout item is deleted.
        while (QLayoutItem *item = column->takeAt(0)) {
            if (item->widget())
                item->widget()->deleteLater();
            delete item;
        }
        column->addWidget(cpcSectionHeader(glyph, title));
        column->addSpacing(10);
        if (entries.isEmpty()) {
            column->addWidget(cpcEmptyHint(glyph, emptyText));
            return;
        }
        // At most two entries show while collapsed. Five entries give two rows and "+ Show 3
        // more"; expanded, they give five rows and "Show less". With two entries or fewer there is
        // no toggle.
        const int shown = expanded ? int(entries.size()) : std::min<int>(2, int(entries.size()));
        for (int i = 0; i < shown; ++i) {
            const CpcCareer &e = entries[i];
            auto *entry = new QFrame;
            // The name selects the rule in the style sheet below, so name and style have to change
            // together.
            entry->setObjectName(e.current ? u"careerEntryCurrent"_s : u"careerEntry"_s);
            entry->setStyleSheet(e.current ? u"QFrame#careerEntryCurrent { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 8px; }"_s
                                           : u"QFrame#careerEntry { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
            auto *l = new QVBoxLayout(entry);
            l->setContentsMargins(10, 8, 10, 8);
            l->setSpacing(4);
            auto *head = new QHBoxLayout;
            head->addWidget(new DtAvatar(e.name, e.logo, 28));
            head->addWidget(elidedLabel(e.name, 13, QFont::Bold, colors::kInk), 1);
            if (e.current)
                head->addWidget(pillLabel(u"CURRENT"_s, 9, colors::kBlue, QColor(0xDBEAFE)));
            l->addLayout(head);
            if (!e.line.isEmpty())
                l->addWidget(textLabel(e.line, 12, QFont::Medium, colors::kInk));
            if (!e.dates.isEmpty()) {
                auto *dates = new QHBoxLayout;
                dates->setSpacing(6);
                dates->addWidget(new GlyphView(Glyph::Calendar, colors::kMuted, 12));
                QLabel *range = textLabel(e.dates, 11, QFont::Normal, colors::kMuted);
                range->setObjectName(u"careerDates"_s);
                dates->addWidget(range);
                if (!e.tenure.isEmpty()) {
                    QLabel *chip = pillLabel(e.tenure, 10, colors::kBlue, QColor(0xEFF6FF));
                    chip->setObjectName(u"tenureChip"_s);
                    dates->addWidget(chip);
                }
                dates->addStretch(1);
                l->addLayout(dates);
            }
            if (!e.location.isEmpty())
                l->addWidget(cpcIconLine(Glyph::Map, e.location));
            column->addWidget(entry);
            // Space goes between entries, with none after the last one shown.
            if (i + 1 < shown)
                column->addSpacing(12);
        }
        if (entries.size() > 2) {
            // arg() applies to the second text alone, since a member call binds closer than the
            // conditional operator.
            auto *toggle = new QPushButton(platform::mnemonicSafe(expanded ? u"Show less"_s : u"+ Show %1 more"_s
                .arg(entries.size() - 2)));
            toggle->setObjectName(u"careerToggle"_s);
            toggle->setFlat(true);
            toggle->setCursor(Qt::PointingHandCursor);
            toggle->setStyleSheet(u"QPushButton { color: #0A66C2; border: none; text-align: left; font-weight: 600; padding-top: 8px; }"_s);
            // The flag is flipped before the rebuild, which reads it to decide how many entries to
            // draw.
            QObject::connect(toggle, &QPushButton::clicked, toggle, [rebuild, &expanded] {
                expanded = !expanded;
                (*rebuild)();
            });
            column->addWidget(toggle);
        }
    };
    (*rebuild)();
    // The toggles hold the rebuild, which holds them: let go with the content.
    QObject::connect(content, &QObject::destroyed, [rebuild] { *rebuild = nullptr; });
    auto *card = new Card(content, 16);
    card->setObjectName(objectName);
    return card;
}

} // namespace

// expanded.first belongs to the work history and expanded.second to the education. The two
// sections keep references to them, so the pair must outlive this sidebar. The contact's own
// values are copied into the widgets.
LeftSidebar::LeftSidebar(const ContactDetails &contact, std::pair<bool, bool> &expanded, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"contactLeftSidebar"_s);
    setFixedWidth(280);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    column->addWidget(cpcProfileCard(contact));
    column->addWidget(cpcSummary(contact));
    column->addWidget(cpcStats(contact));
    // Taken once from the app's clock, so the tenures are all measured to the same day.
    const QDate today = platform::Clock::currentDateTime().date();
    QList<CpcCareer> work;
    for (const ContactExperience &e : contact.experience) {
        CpcCareer c;
        c.name = cpcText(e.company).isEmpty() ? kNoValue : cpcText(e.company);
        c.line = cpcText(e.position);
        // A job without an end date counts as current, so more than one entry can carry the mark.
        c.current = cpcText(e.end).isEmpty();
        c.dates = CareerDates::range(e.start, e.end);
        c.tenure = CareerDates::tenure(e.start, e.end, today);
        c.location = cpcText(e.location);
        c.logo = cpcText(e.companyPictureUrl);
        work.append(c);
    }
    column->addWidget(cpcCareerSection(u"Experience"_s, Glyph::Briefcase, work,
                                       u"No work history yet. Enrich this contact to import it."_s, expanded.first,
                                       u"experienceSection"_s));
    QList<CpcCareer> schools;
    for (const ContactEducation &e : contact.education) {
        CpcCareer c;
        c.name = cpcText(e.school).isEmpty() ? kNoValue : cpcText(e.school);
        // Degree and field of study share a line, with the dot between them only when both are
        // there: "BSc" and "Physics" give "BSc · Physics", and "BSc" alone stays "BSc".
        QStringList line;
        if (!cpcText(e.degree).isEmpty())
            line << cpcText(e.degree);
        if (!cpcText(e.fieldOfStudy).isEmpty())
            line << cpcText(e.fieldOfStudy);
        c.line = line.join(u" · "_s);
        c.dates = CareerDates::yearRange(e.start, e.end);
        c.logo = cpcText(e.logo);
        schools.append(c);
    }
    column->addWidget(cpcCareerSection(u"Education"_s, Glyph::Medal, schools,
                                       u"No education on file. Enrich this contact to import it."_s, expanded.second,
                                       u"educationSection"_s));
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// ---------------------------------------------------------------- right

namespace {

QWidget *cpcMetaRow(Glyph glyph, const QColor &color, const QString &label, QWidget *value,
                    const QString &second = {})
{
    // An icon tile beside a caption, with the given value widget under it and a small second line
    // if there is one. The tile is held at the top, so it stays beside the caption however tall
    // the text gets.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *tile = new QLabel;
    tile->setFixedSize(28, 28);
    tile->setStyleSheet(u"background: rgba(%1,%2,%3,31); border-radius: 7px;"_s
        .arg(QString::number(color.red()), QString::number(color.green()), QString::number(color.blue())));
    auto *tl = new QHBoxLayout(tile);
    tl->setContentsMargins(7, 7, 7, 7);
    tl->addWidget(new GlyphView(glyph, color, 14));
    row->addWidget(tile, 0, Qt::AlignTop);
    auto *text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(textLabel(label, 11, QFont::Normal, colors::kMuted));
    text->addWidget(value);
    if (!second.isEmpty())
        text->addWidget(elidedLabel(second, 11, QFont::Normal, colors::kMuted));
    row->addLayout(text, 1);
    // The caption is kept on the row itself, as these rows have no object name to tell them apart.
    holder->setProperty("label", label);
    return holder;
}

// One line, elided with "…" in the sidebar's width and whole in its tooltip.
QLabel *cpcValue(const QString &text)
{
    QLabel *label = elidedLabel(text, 13, QFont::DemiBold, colors::kInk);
    label->setObjectName(u"metaValue"_s);
    return label;
}

} // namespace

// Draws five cards, from the record's dates down to the deals. With context.readOnly the add and
// edit buttons are left out and the values stay as they are.
RightSidebar::RightSidebar(const ContactDetails &contact, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"contactRightSidebar"_s);
    setFixedWidth(280);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    // A copy, as the context is a reference and the handlers of the buttons run after the
    // constructor has returned. The guarded pointer serves the same end for the sidebar, which the
    // handlers pass to the drawers.
    const auto refresh = context.refresh;
    QPointer<QWidget> self(this);

    { // Record
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 10);
        l->addWidget(cpcSectionHeader(Glyph::Fingerprint, u"Record"_s));
        // A blank source gives no pill, and then no empty row is added either.
        if (QWidget *pill = cpcSourcePill(contact.source))
            l->addWidget(cpcLeftAligned(pill));
        const QString createdBy = contact.createdBy ? contact.createdBy->name.trimmed() : QString();
        const QString updatedBy = contact.updatedBy ? contact.updatedBy->name.trimmed() : QString();
        // An empty time does not go to the formatter and gives an empty value. The line with "by"
        // is left out when the name is missing; the Updated row below follows the same rules.
        l->addWidget(cpcMetaRow(Glyph::Calendar, QColor(0x22C55E), u"Created"_s,
                                cpcValue(contact.createdOn.isEmpty() ? QString() : formatDateTimeReadable(contact.createdOn)),
                                createdBy.isEmpty() ? QString() : u"by "_s + createdBy));
        l->addWidget(cpcMetaRow(Glyph::History, colors::kBlue, u"Updated"_s,
                                cpcValue(contact.updatedAt.isEmpty() ? QString() : formatDateTimeReadable(contact.updatedAt)),
                                updatedBy.isEmpty() ? QString() : u"by "_s + updatedBy));
        column->addWidget(new Card(inner, 14));
    }
    { // Engagement
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 10);
        l->setObjectName(u"engagementRows"_s);
        l->addWidget(cpcSectionHeader(Glyph::Timeline, u"Engagement"_s));
        // WhatsApp has a row in either state. Call status, call remark and last contact get a row
        // only when they hold something.
        const bool started = cpcWhatsappStarted(contact);
        l->addWidget(cpcMetaRow(Glyph::Chat, QColor(0x25D366), u"WhatsApp"_s, cpcStatusDot(started, started ? u"Started"_s : u"Not started"_s)));
        if (!contact.callStatus.trimmed().isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Phone, QColor(0x22C55E), u"Call status"_s, cpcValue(humanize(contact.callStatus.trimmed()))));
        if (const QString remark = cpcRemarkCode(contact.callRemark); !remark.isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Flag, colors::kAmber, u"Call remark"_s, cpcValue(humanize(remark))));
        if (!contact.lastContacted.trimmed().isEmpty())
            l->addWidget(cpcMetaRow(Glyph::Event, QColor(0x8B5CF6), u"Last contacted"_s,
                                    cpcValue(formatDateDdMmmYyyy(contact.lastContacted.trimmed()))));
        auto *card = new Card(inner, 14);
        card->setObjectName(u"engagementCard"_s);
        column->addWidget(card);
    }
    { // Allocated to
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 0);
        // The badge and the entries below are taken from this same list, so the count agrees with
        // what is shown.
        const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
        QList<QWidget *> trailing;
        if (!assignments.isEmpty())
            trailing << cpcCountBadge(int(assignments.size()));
        if (!context.readOnly)
            trailing << cpcIconButton(u"allocatePartners"_s, u"+"_s, [self, id = contact.id, refresh] {
                if (self)
                    showAllocateContactToPartnersDrawer(id, self, refresh);
            });
        l->addWidget(cpcSectionHeader(Glyph::Groups, u"Allocated to"_s, trailing));
        l->addSpacing(12);
        if (assignments.isEmpty())
            l->addWidget(cpcEmptyHint(Glyph::Person, u"No partners allocated yet."_s));
        for (int i = 0; i < assignments.size(); ++i) {
            const PartnerView partner = PartnerView::from(assignments[i]);
            // The dividing line goes above an entry, so the first has none and nothing trails the
            // last.
            if (i > 0) {
                l->addSpacing(8);
                l->addWidget(cpcLine(u"#F1F5F9"_s));
                l->addSpacing(8);
            }
            auto *entry = new QWidget;
            entry->setObjectName(u"partnerEntry"_s);
            auto *el = new QVBoxLayout(entry);
            el->setContentsMargins(0, 0, 0, 0);
            el->setSpacing(4);
            el->addWidget(cpcPartnerHead(partner, 32));
            // Mail, phone and date get a line only when there is something to show; the head with
            // the name is there in any case.
            if (!partner.email.isEmpty()) {
                el->addSpacing(4);
                el->addWidget(cpcIconLine(Glyph::Mail, partner.email));
            }
            if (!partner.phone.isEmpty())
                el->addWidget(cpcIconLine(Glyph::Phone, partner.phone));
            if (const QString date = formatAssignedDate(assignments[i].value(u"assigned_at").toString()); !date.isEmpty())
                el->addWidget(cpcIconLine(Glyph::Calendar, u"Assigned "_s + date));
            l->addWidget(entry);
        }
        column->addWidget(new Card(inner, 14));
    }
    { // Company
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 12);
        QList<QWidget *> trailing;
        if (!context.readOnly) {
            // A linked company can be edited and a missing one added, so the header holds one of
            // the two buttons and not both.
            if (contact.associatedCompanyInfo) {
                // Copied whole into the handler, since the contact may be gone by the time the
                // button is clicked. The drawer therefore opens with the company as it was when
                // this column was drawn.
                const AssociatedCompanyInfo company = *contact.associatedCompanyInfo;
                trailing << cpcIconButton(u"editCompany"_s, u"edit"_s, [self, company, refresh] {
                    if (self)
                        showAssociatedCompanyEditDrawer(company, self, refresh);
                });
            } else {
                trailing << cpcIconButton(u"addCompany"_s, u"+"_s, [self, id = contact.id, refresh] {
                    if (self)
                        showAssociatedCompanyAddDrawer(id, self, refresh);
                });
            }
        }
        l->addWidget(cpcSectionHeader(Glyph::Building, u"Company"_s, trailing));
        if (!contact.associatedCompanyInfo) {
            l->addWidget(cpcEmptyHint(Glyph::Building, u"No company linked yet."_s));
        } else {
            auto [box, bl] = cpcPaleBox<QHBoxLayout>(u"companyBox"_s, 8, 10, 8);
            bl->addWidget(new GlyphView(Glyph::Building, colors::kBlue, 20));
            QLabel *name = textLabel(contact.associatedCompanyInfo->companyName, 13, QFont::Bold, colors::kInk);
            name->setObjectName(u"companyName"_s);
            name->setWordWrap(true);
            bl->addWidget(name, 1);
            l->addWidget(box);
        }
        column->addWidget(new Card(inner, 14));
    }
    { // Deals
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 12);
        QList<QWidget *> trailing;
        // The badge appears from the first deal on, while the plus depends on readOnly alone, so
        // further deals can be added to those already there.
        if (!contact.associatedDeals.isEmpty())
            trailing << cpcCountBadge(int(contact.associatedDeals.size()));
        if (!context.readOnly)
            trailing << cpcIconButton(u"associateDeal"_s, u"+"_s, [self, id = contact.id, refresh] {
                if (self)
                    showAssociateDealDrawer(id, self, refresh);
            });
        l->addWidget(cpcSectionHeader(Glyph::Handshake, u"Deals"_s, trailing));
        if (contact.associatedDeals.isEmpty()) {
            l->addWidget(cpcEmptyHint(Glyph::Handshake, u"No deals associated yet."_s));
        } else {
            // Just the number of deals is shown here; OverviewBody lists them by name, stage and
            // amount.
            auto *box = new QFrame;
            box->setObjectName(u"dealsBox"_s);
            box->setStyleSheet(u"QFrame#dealsBox { background: #EFF6FF; border-radius: 8px; }"_s);
            auto *bl = new QHBoxLayout(box);
            bl->setContentsMargins(10, 10, 10, 10);
            QLabel *count = textLabel(QString::number(contact.associatedDeals.size()), 14, QFont::Bold, Qt::white);
            count->setAlignment(Qt::AlignCenter);
            count->setFixedSize(32, 32);
            count->setStyleSheet(u"background: #0A66C2; border-radius: 8px;"_s);
            bl->addWidget(count);
            bl->addWidget(textLabel(u"Associated deal(s)"_s, 13, QFont::Medium, colors::kInk), 1);
            l->addWidget(box);
        }
        column->addWidget(new Card(inner, 14));
    }
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// ---------------------------------------------------------------- overview

namespace {

QWidget *cpcEnrichGroup(const QString &label, const QColor &color, const QColor &background)
{
    // The caller gives the text colour and the pale ground. The border is derived from the text
    // colour at alpha 77, about 30 percent.
    QLabel *pill = cpcLeadIcon(pillLabel(u"Enrich "_s + label, 11, color, background,
                                         QColor(color.red(), color.green(), color.blue(), 77)),
                               u"sparkle"_s, color);
    pill->setObjectName(u"enrichGroup"_s);
    return cpcDividedPill(pill, 4);
}

// Looks up a stored code among the options HomeController holds. The code has to match exactly.
// The result is empty when no HomeController is registered or the code is not listed, and callers
// then fall back to humanize().
QString cpcOptionLabel(bool callStatus, const QString &code)
{
    if (auto *home = platform::Locator::instance().tryFind<HomeController>()) {
        const auto &options = callStatus ? home->callStatusOptions : home->callRemarkOptions;
        for (const DropdownOptionModel &option : options.values())
            if (option.value == code)
                return option.label;
    }
    return {};
}

// Null for a blank label. cpcViewRow() makes a row with an empty text out of that, so the field
// keeps its place in the grid.
QWidget *cpcChipOrDash(const QColor &color, Glyph glyph, const QString &label)
{
    if (label.trimmed().isEmpty())
        return nullptr;
    return cpcLeftAligned(new StatusChip(color, glyph, label));
}

// Chooses between two ways to build the row: with a widget as its value, or with an empty text
// when there is no widget. Callers can therefore hand over the null of cpcChipOrDash() or
// cpcLeftAlignedOrNull() as it is.
OverviewFieldRow *cpcViewRow(Glyph glyph, const QString &label, QWidget *view)
{
    return view ? new OverviewFieldRow(glyph, label, view) : new OverviewFieldRow(glyph, label, QString());
}

// Puts the widgets below one another in the order given. Optional parts have to be turned into
// rows before they get here, as the entries are added without a test for null.
QWidget *cpcStack(const QList<QWidget *> &items, int spacing)
{
    QWidget *content = nullptr;
    auto *l = cpcBox(content, spacing);
    for (QWidget *w : items)
        l->addWidget(w);
    return content;
}

} // namespace

// Draws twelve sections from the contact. The first is filled by fillRecent(), because the log
// arrives on its own and can change while the view is open; the others stay as they were drawn.
OverviewBody::OverviewBody(const ContactDetails &contact, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent), m_contactId(contact.id), m_controller(context.controller)
{
    setObjectName(u"contactOverviewBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    column->setContentsMargins(20, 20, 20, 20);
    QPointer<QWidget> self(this);
    const auto refresh = context.refresh;
    // Makes the edit action of a section, and an empty function for a read-only profile. The
    // capture by reference is used only while the constructor runs; the function returned holds
    // its own copies of the contact and of refresh, and tests the view before opening the drawer.
    auto editor = [&](auto open) -> std::function<void()> {
        if (context.readOnly)
            return {};
        return [self, contact, refresh, open] {
            if (self)
                open(contact, self.data(), refresh);
        };
    };

    // 1. Recent Activity
    QWidget *recent = nullptr;
    // Kept as a member, since fillRecent() empties and refills this layout when the log changes.
    m_recent = cpcBox(recent, 10);
    column->addWidget(new OverviewSection(Glyph::Timeline, u"Recent Activity"_s, recent));

    // 2. Identity
    {
        QList<QWidget *> flags;
        if (contact.verified.value_or(false))
            flags << new StatusChip(QColor(0x22C55E), Glyph::Verified, u"Verified"_s);
        if (contact.isPremium.value_or(false))
            flags << new StatusChip(QColor(0xB45309), Glyph::Medal, u"Premium"_s);
        if (contact.openToWork.value_or(false))
            flags << new StatusChip(QColor(0xC2410C), Glyph::Briefcase, u"Open to Work"_s);
        // Stays null when no flag is set. cpcViewRow() then makes an empty row, so the "Status
        // flags" field is still there.
        QWidget *flagRow = nullptr;
        if (!flags.isEmpty()) {
            flagRow = new QWidget;
            auto *fl = new QHBoxLayout(flagRow);
            fl->setContentsMargins(0, 0, 0, 0);
            fl->setSpacing(6);
            for (QWidget *f : flags)
                fl->addWidget(f);
            fl->addStretch(1);
        }
        auto *grid = new TwoColGrid({new OverviewFieldRow(Glyph::Person, u"Full name"_s, contactFullName(contact)),
                                     new OverviewFieldRow(Glyph::Briefcase, u"Job title"_s, cpcText(contact.title)),
                                     new OverviewFieldRow(Glyph::Badge, u"Seniority"_s, cpcText(contact.seniority)),
                                     cpcViewRow(Glyph::Source, u"Source"_s, cpcLeftAlignedOrNull(cpcSourcePill(contact.source)))});
        column->addWidget(new OverviewSection(Glyph::Badge, u"Identity"_s,
                                              cpcStack({grid, cpcViewRow(Glyph::Flag, u"Status flags"_s, flagRow)}, 14),
                                              editor(showContactBasicInfoEditDrawer)));
    }

    // 3. Contact Channels
    {
        // The value is trimmed once and used for both the text and the link. The scheme is put
        // only in front of a value that is there, so a blank one has neither text nor link.
        auto tile = [](Glyph glyph, const QColor &color, const QString &label, const QString &value, const QString &scheme) {
            const QString v = value.trimmed();
            return static_cast<QWidget *>(new ChannelTile(glyph, color, label, v, v.isEmpty() ? QString() : scheme + v));
        };
        const QColor red(0xEA4335), green(0x22C55E);
        column->addWidget(new OverviewSection(
            Glyph::Contacts, u"Contact Channels"_s,
            cpcStack({cpcEnrichGroup(u"Email"_s, QColor(0x2563EB), QColor(0xEFF6FF)),
                      new TwoColGrid({tile(Glyph::Mail, red, u"Primary email"_s, cpcText(contact.email), u"mailto:"_s),
                                      tile(Glyph::Mail, red, u"Secondary email"_s, contact.secondaryEmail, u"mailto:"_s)}),
                      cpcEnrichGroup(u"Phone"_s, QColor(0xB45309), QColor(0xFEF3C7)),
                      new TwoColGrid({tile(Glyph::Phone, green, u"Mobile phone"_s, cpcText(contact.mobilePhone), u"tel:"_s),
                                      tile(Glyph::Phone, green, u"Corporate phone"_s, cpcText(contact.corporatePhone), u"tel:"_s),
                                      tile(Glyph::Phone, green, u"Other phone"_s, contact.otherPhone, u"tel:"_s)})},
                     10)));
    }

    // 4. Location
    column->addWidget(new OverviewSection(
        Glyph::Map, u"Location"_s,
        cpcGrid({{Glyph::Map, u"Composed"_s, cpcJoinNonEmpty({contact.city, contact.state, cpcText(contact.country)})},
                 {Glyph::Link, u"LinkedIn location"_s, cpcText(contact.location)},
                 {Glyph::City, u"City"_s, contact.city},
                 {Glyph::Map, u"State"_s, contact.state},
                 {Glyph::Globe, u"Country"_s, cpcText(contact.country)}})));

    // 5. CRM Activity
    {
        // The label from the options comes first, and humanize() makes a readable text of the code
        // when no option matches. For the remark, cpcRemarkCode() is asked beforehand, so
        // NOT_STARTED ends as an empty row rather than a chip.
        const QString statusCode = contact.callStatus;
        QString statusLabel = cpcOptionLabel(true, statusCode);
        if (statusLabel.isEmpty())
            statusLabel = humanize(statusCode.trimmed());
        QString remarkLabel;
        if (const QString code = cpcRemarkCode(contact.callRemark); !code.isEmpty()) {
            remarkLabel = cpcOptionLabel(false, contact.callRemark);
            if (remarkLabel.isEmpty())
                remarkLabel = humanize(code);
        }
        const bool started = cpcWhatsappStarted(contact);
        // These rows keep their places when the values are blank, unlike those of the Engagement
        // card in RightSidebar, which are left out.
        QList<QWidget *> rows{
            cpcViewRow(Glyph::Phone, u"Call status"_s, cpcChipOrDash(QColor(0x22C55E), Glyph::Phone, statusLabel)),
            cpcViewRow(Glyph::Flag, u"Call remark"_s, cpcChipOrDash(colors::kAmber, Glyph::Flag, remarkLabel)),
            new OverviewFieldRow(Glyph::Chat, u"WhatsApp"_s, cpcStatusDot(started, started ? u"Conversation started"_s : u"Not started"_s)),
            new OverviewFieldRow(Glyph::Event, u"Last contacted"_s,
                                 contact.lastContacted.trimmed().isEmpty() ? QString() : formatDateDdMmmYyyy(contact.lastContacted.trimmed())),
            new OverviewFieldRow(Glyph::List, u"Remarks"_s, contact.remark),
            new OverviewFieldRow(Glyph::Briefcase, u"Interested career"_s, contact.interestedCareer),
            new OverviewFieldRow(Glyph::Calendar, u"Time to start"_s, contact.timeToStart),
            new OverviewFieldRow(Glyph::Person, u"Age"_s, contact.age),
            new OverviewFieldRow(Glyph::Medal, u"Qualification"_s, contact.highestQualification),
            new OverviewFieldRow(Glyph::Voice, u"Lead feedback"_s, contact.leadFeedback),
        };
        column->addWidget(new OverviewSection(Glyph::Clipboard, u"CRM Activity"_s, new TwoColGrid(rows),
                                              editor(showContactOtherInfoEditDrawer)));
    }

    // 6. Business Context
    column->addWidget(new OverviewSection(
        Glyph::Briefcase, u"Business Context"_s,
        cpcGrid({{Glyph::Storefront, u"Business name"_s, contact.businessName},
                 {Glyph::Fingerprint, u"Business ID"_s, cpcCount(contact.businessId)},
                 {Glyph::Groups, u"Departments"_s, cpcText(contact.departments)},
                 {Glyph::Tag, u"Keywords"_s, contact.keywords}})));

    // 7. LinkedIn Profile
    {
        // The counts from LinkedIn go through cpcCount(), so a missing one is empty. Experience
        // and education are counted from the lists and read 0 when there are no entries.
        auto *grid = new TwoColGrid({new OverviewFieldRow(Glyph::Badge, u"Headline"_s, cpcText(contact.headline)),
                                     new OverviewFieldRow(Glyph::Map, u"Location"_s, cpcText(contact.location)),
                                     new OverviewFieldRow(Glyph::Groups, u"Followers"_s, cpcCount(contact.followerCount)),
                                     new OverviewFieldRow(Glyph::Share, u"Connections"_s, cpcCount(contact.connectionsCount)),
                                     new OverviewFieldRow(Glyph::Edit, u"Recent posts"_s, cpcCount(contact.recentPostCount)),
                                     new OverviewFieldRow(Glyph::Briefcase, u"Experience entries"_s, QString::number(contact.experience.size())),
                                     new OverviewFieldRow(Glyph::Medal, u"Education entries"_s, QString::number(contact.education.size())),
                                     new OverviewFieldRow(Glyph::Link, u"Profile URL"_s, new LinkValue(contact.personLinkedinUrl))});
        column->addWidget(new OverviewSection(
            Glyph::Insights, u"LinkedIn Profile"_s,
            cpcStack({grid, new OverviewFieldRow(Glyph::List, u"Summary"_s, cpcText(contact.summary))}, 14)));
    }

    // 8. Associated Company
    {
        // A contact without a company gets an empty record here, so the section draws the same
        // rows with empty values and needs no second path.
        const AssociatedCompanyInfo company = contact.associatedCompanyInfo.value_or(AssociatedCompanyInfo{});
        auto *grid = new TwoColGrid(
            {new OverviewFieldRow(Glyph::Building, u"Name"_s, company.companyName),
             new OverviewFieldRow(Glyph::Factory, u"Industry"_s, company.industry),
             new OverviewFieldRow(Glyph::Tag, u"Type"_s, cpcText(company.companyType)),
             new OverviewFieldRow(Glyph::Calendar, u"Founded"_s, cpcText(company.founded)),
             new OverviewFieldRow(Glyph::Groups, u"Employees"_s, company.employees),
             new OverviewFieldRow(Glyph::Money, u"Annual revenue"_s, company.annualRevenue),
             new OverviewFieldRow(Glyph::City, u"Headquarters"_s, cpcText(company.headquarters)),
             new OverviewFieldRow(Glyph::Map, u"Location"_s, cpcJoinNonEmpty({company.companyCity, company.companyState, company.companyCountry})),
             new OverviewFieldRow(Glyph::City, u"City"_s, company.companyCity),
             new OverviewFieldRow(Glyph::Map, u"State"_s, company.companyState),
             new OverviewFieldRow(Glyph::Globe, u"Country"_s, company.companyCountry),
             new OverviewFieldRow(Glyph::Person, u"Contact person"_s, cpcText(company.contactPerson)),
             new OverviewFieldRow(Glyph::Mail, u"Email"_s, company.companyEmail),
             new OverviewFieldRow(Glyph::Phone, u"Phone"_s, company.companyPhone),
             new OverviewFieldRow(Glyph::Globe, u"Website"_s, new LinkValue(company.website)),
             new OverviewFieldRow(Glyph::Link, u"LinkedIn"_s, new LinkValue(cpcText(company.linkedinUrl)))});
        // Stays empty unless there is a linked company and the profile can be edited. Without the
        // first test the drawer would open on the empty record made above.
        std::function<void()> edit;
        if (contact.associatedCompanyInfo && !context.readOnly)
            edit = [self, company, refresh] {
                if (self)
                    showAssociatedCompanyEditDrawer(company, self, refresh);
            };
        auto *section = new OverviewSection(
            Glyph::Building, u"Associated Company"_s,
            cpcStack({grid, new OverviewFieldRow(Glyph::List, u"Description"_s, cpcText(company.description))}, 14), edit);
        section->setObjectName(u"associatedCompanySection"_s);
        column->addWidget(section);
    }

    // 9. Partner Allocation
    {
        const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
        // The contact's own count is preferred, and the number of entries is used when it is
        // unset, so the figure can differ from the entries below. AllocationTabBody shows the
        // length of the list instead.
        QList<QWidget *> items{new OverviewFieldRow(
            Glyph::Groups, u"Partners count"_s, QString::number(contact.partnersCount.value_or(assignments.size())))};
        if (assignments.isEmpty())
            items << cpcEmptyHint(Glyph::Person, u"No partners allocated."_s, true);
        for (const QJsonObject &a : assignments) {
            const PartnerView partner = PartnerView::from(a);
            auto [box, bl] = cpcPaleBox<QVBoxLayout>(u"partnerOverviewEntry"_s, 8, 12, 8);
            bl->addWidget(cpcPartnerHead(partner, 34));
            bl->addWidget(new TwoColGrid({new OverviewFieldRow(Glyph::Mail, u"Email"_s, partner.email),
                                          new OverviewFieldRow(Glyph::Phone, u"Phone"_s, partner.phone),
                                          new OverviewFieldRow(Glyph::Event, u"Assigned at"_s, formatAssignedDate(a.value(u"assigned_at").toString())),
                                          new OverviewFieldRow(Glyph::List, u"Remarks"_s, presentText(a.value(u"remarks")))}));
            items << box;
        }
        column->addWidget(new OverviewSection(Glyph::Groups, u"Partner Allocation"_s, cpcStack(items, 10)));
    }

    // 10. Social Profiles
    {
        auto social = [](const QString &label, const QString &address, const QColor &color) {
            const QString a = address.trimmed();
            return static_cast<QWidget *>(new ChannelTile(Glyph::Link, color, label, cpcSocialShown(a), a));
        };
        column->addWidget(new OverviewSection(
            Glyph::Share, u"Social Profiles"_s,
            new TwoColGrid({social(u"LinkedIn"_s, contact.personLinkedinUrl, QColor(0x0A66C2)),
                            social(u"Facebook"_s, contact.facebookUrl, QColor(0x1877F2)),
                            social(u"Twitter / X"_s, contact.twitterUrl, QColor(0x0F172A)),
                            social(u"Website"_s, cpcText(contact.websiteUrl), QColor(0x64748B))}),
            editor(showContactSocialMediaEditDrawer)));
    }

    // 11. Associated Deals
    {
        // The count stands first and is 0 without deals, in which case a hint follows it instead
        // of rows.
        QList<QWidget *> items{new OverviewFieldRow(Glyph::Handshake, u"Deals count"_s, QString::number(contact.associatedDeals.size()))};
        if (contact.associatedDeals.isEmpty())
            items << cpcEmptyHint(Glyph::Handshake, u"No deals associated with this contact."_s, true);
        for (const AssociatedDeal &deal : contact.associatedDeals) {
            auto [row, rl] = cpcPaleBox<QHBoxLayout>(u"dealRow"_s, 8, 10, 8);
            rl->setContentsMargins(10, 8, 10, 8);
            rl->addWidget(app_icon::tile(u"handshake"_s, 18, colors::kBlue, QColor(0xEFF6FF), 32));
            auto *names = new QVBoxLayout;
            names->addWidget(elidedLabel(deal.dealName, 13, QFont::Bold, colors::kInk));
            if (!deal.dealStage.isEmpty())
                names->addWidget(textLabel(deal.dealStage, 11, QFont::Normal, colors::kMuted));
            rl->addLayout(names, 1);
            if (deal.dealAmount) {
                // Up to 15 significant digits, without trailing zeros or group separators: 12500.5
                // reads "$12500.5" and 1200 reads "$1200". An amount of 0 is shown too, as only an
                // unset one leaves the label out.
                QLabel *amount = textLabel(u"$"_s + QString::number(*deal.dealAmount, 'g', 15), 13, QFont::Bold, colors::kBlue);
                amount->setObjectName(u"dealAmount"_s);
                rl->addWidget(amount);
            }
            items << row;
        }
        column->addWidget(new OverviewSection(Glyph::Handshake, u"Associated Deals"_s, cpcStack(items, 8)));
    }

    // 12. Record Info
    {
        const QString createdBy = contact.createdBy ? contact.createdBy->name.trimmed() : QString();
        const QString updatedBy = contact.updatedBy ? contact.updatedBy->name.trimmed() : QString();
        column->addWidget(new OverviewSection(
            Glyph::Fingerprint, u"Record Info"_s,
            new TwoColGrid({new OverviewFieldRow(Glyph::Fingerprint, u"Record ID"_s, QString::number(contact.id)),
                            cpcViewRow(Glyph::Source, u"Source"_s, cpcLeftAlignedOrNull(cpcSourcePill(contact.source))),
                            new OverviewFieldRow(Glyph::Calendar, u"Created on"_s,
                                                 contact.createdOn.isEmpty() ? QString() : formatDateTimeReadable(contact.createdOn)),
                            new OverviewFieldRow(Glyph::Person, u"Created by"_s, createdBy),
                            new OverviewFieldRow(Glyph::History, u"Updated on"_s,
                                                 contact.updatedAt.isEmpty() ? QString() : formatDateTimeReadable(contact.updatedAt)),
                            new OverviewFieldRow(Glyph::Person, u"Updated by"_s, updatedBy)})));
    }
    column->addStretch(1);
    cpcScrollInto(this, content);
    // Entries, error and loading flag are separate values, and a change in one of them can alter
    // what belongs in the section. Without a controller there is nothing to watch.
    if (m_controller) {
        m_controller->contactLogs.watch(this, [this] { fillRecent(); });
        m_controller->logsErrorMessage.watch(this, [this] { fillRecent(); });
        m_controller->isLogsLoading.watch(this, [this] { fillRecent(); });
    }
    // Draws what is held already, as the log may have been loaded before this view was made.
    // Without a controller this gives the empty hint.
    fillRecent();
}

// Shows one of three things: the failure of the newest load, the empty hint, or the entries. The
// failure is asked for first, so it takes the place of entries that are still held.
void OverviewBody::fillRecent()
{
    while (QLayoutItem *item = m_recent->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // This contact's own entries only, never another contact's log held before.
    if (QWidget *failure = m_controller ? contactLogsFailure(*m_controller, m_contactId) : nullptr) {
        m_recent->addWidget(failure);
        return;
    }
    const QList<ContactLog> logs = m_controller ? m_controller->logsOf(m_contactId) : QList<ContactLog>();
    if (logs.isEmpty()) {
        m_recent->addWidget(cpcEmptyHint(Glyph::History, u"No activity recorded yet."_s, true));
        return;
    }
    // With eight entries held the first three are shown, with two both are. They stand in the
    // order logsOf() gives.
    for (int i = 0; i < std::min<int>(3, int(logs.size())); ++i) {
        const ContactLog &log = logs[i];
        m_recent->addWidget(new ActivityRow(log.performedBy.name, log.action, log.timestamp));
    }
}

// ---------------------------------------------------------------- allocation

AllocationTabBody::AllocationTabBody(const ContactDetails &contact, const ColumnContext &context, QWidget *parent)
    : QScrollArea(parent), m_contactId(contact.id), m_context(context)
{
    // Draws a card for each assignment, with a button to unassign the partner unless the profile
    // is read-only. The contact's id and the context are kept as members because unassign() needs
    // them later.
    setObjectName(u"contactAllocationBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 20);
    column->setContentsMargins(20, 20, 20, 20);
    const QList<QJsonObject> assignments = assignmentObjects(contact.partnerAssignments);
    QList<QWidget *> items{new TwoColGrid({new OverviewFieldRow(Glyph::Tag, u"Partners count"_s, QString::number(assignments.size())),
                                           new OverviewFieldRow(Glyph::Contacts, u"Contact ID"_s, QString::number(contact.id))})};
    if (assignments.isEmpty())
        items << cpcEmptyHint(Glyph::Person, u"No partners allocated to this contact yet."_s, true);
    for (const QJsonObject &a : assignments) {
        const PartnerView partner = PartnerView::from(a);
        auto [card, cl] = cpcPaleBox<QVBoxLayout>(u"allocationCard"_s, 10, 14, 8);
        cl->addWidget(cpcPartnerHead(partner, 40));
        cl->addSpacing(4);
        cl->addWidget(cpcLine());
        cl->addSpacing(4);
        // One line of icon, caption and value. A blank value turns the icon and the text pale and
        // shows kNoValue. The caption's fixed width of 100 lines the values up below one another.
        auto meta = [](Glyph glyph, const QColor &color, const QString &label, const QString &value) {
            const QString v = value.trimmed();
            const QColor ink = v.isEmpty() ? QColor(0xE2E8F0) : color;
            QLabel *valueLabel = elidedLabel(v.isEmpty() ? kNoValue : v, 13, QFont::DemiBold, v.isEmpty() ? QColor(0xE2E8F0) : colors::kInk);
            valueLabel->setObjectName(u"allocMetaValue"_s);
            auto *holder = new QWidget;
            auto *row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new GlyphView(glyph, ink, 14));
            QLabel *caption = textLabel(label, 12, QFont::Normal, colors::kMuted);
            caption->setFixedWidth(100);
            row->addWidget(caption);
            row->addWidget(valueLabel, 1);
            holder->setProperty("label", label);
            return holder;
        };
        cl->addWidget(meta(Glyph::Mail, QColor(0xEA4335), u"Email"_s, partner.email));
        cl->addWidget(meta(Glyph::Phone, QColor(0x22C55E), u"Phone"_s, partner.phone));
        // The text is replaced by a readable date only if logTime() can read it; otherwise it is
        // shown as it came. The English locale keeps the month names and AM or PM the same
        // whatever the system's language.
        QString assigned = a.value(u"assigned_at").toString().trimmed();
        if (!assigned.isEmpty()) {
            if (const QDateTime dt = logTime(assigned); dt.isValid())
                assigned = QLocale(QLocale::English).toString(dt, u"dd MMM yyyy, hh:mm AP"_s);
        }
        cl->addWidget(meta(Glyph::Event, QColor(0x8B5CF6), u"Assigned at"_s, assigned));
        // The one line that is left out when blank; email, phone and the assigned date show
        // kNoValue instead.
        if (const QString remarks = presentText(a.value(u"remarks")); !remarks.isEmpty())
            cl->addWidget(meta(Glyph::List, colors::kAmber, u"Remarks"_s, remarks));
        // A row that names its partner id, null included, is read by it
        // alone: a null one names no partner, so nothing can be unassigned.
        const QJsonValue idValue = a.contains(u"partner_id") ? a.value(u"partner_id") : a.value(u"id");
        // The id may come as a number or as digits in a string: 42 and "42" both give 42. Null,
        // and a string that is no number, give 0, and an id of 0 disables the button below.
        const qint64 partnerId = idValue.isString() ? idValue.toString().toLongLong() : idValue.toInteger();
        if (!m_context.readOnly) {
            auto *unassignButton = new QPushButton(u"Unassign"_s);
            unassignButton->setObjectName(u"unassignPartner"_s);
            app_icon::setIcon(unassignButton, u"person_remove"_s, 14, QColor(0xDC2626));
            unassignButton->setCursor(Qt::PointingHandCursor);
            unassignButton->setEnabled(partnerId != 0);
            unassignButton->setStyleSheet(u"QPushButton { color: #DC2626; background: white; border: 1px solid #FECACA; border-radius: 6px; padding: 6px 12px; font-weight: 700; }"
                                          " QPushButton:disabled { color: #FCA5A5; }"_s);
            // Just the id is captured, as the assignment itself is gone after the constructor. The
            // returned task is not awaited: unassign() carries on by itself once the click handler
            // has ended.
            connect(unassignButton, &QPushButton::clicked, this, [this, partnerId] { unassign(partnerId); });
            auto *bottom = new QHBoxLayout;
            bottom->addStretch(1);
            bottom->addWidget(unassignButton);
            cl->addSpacing(6);
            cl->addLayout(bottom);
        }
        items << card;
    }
    column->addWidget(new OverviewSection(Glyph::Groups, u"Partner Assignments"_s, cpcStack(items, 14)));
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// Asks for confirmation, unassigns the partner and then refreshes. The body can be gone by the
// time the dialog or the request has ended, so the contact's id and the context are copied before
// the first await and no member is read after it.
QCoro::Task<void> AllocationTabBody::unassign(qint64 partnerId)
{
    QPointer<AllocationTabBody> self(this);
    const qint64 contactId = m_contactId;
    const ColumnContext context = m_context;
    const bool confirmed = co_await dtConfirmDelete(
        this, {u"Unassign partner?"_s, u"Are you sure you want to unassign this partner from the contact?"_s},
        DtConfirmLook::TextButtons, u"unassignPartnerDialog"_s, u"Unassign"_s);
    // A cancelled dialog, or a profile without a controller, ends here before anything is changed.
    if (!confirmed || !context.controller)
        co_return;
    try {
        co_await context.controller->unassignPartnerFromContact(contactId, partnerId);
    } catch (...) {
        co_return; // told by the controller; no refresh
    }
    // Reached only after the request went through. This body does not remove the card itself, so
    // the refresh is what brings the list up to date.
    if (context.refresh)
        context.refresh();
}

// ---------------------------------------------------------------- notes

QString plainNoteHtml(const QString &text)
{
    // Turns a typed note into one paragraph. The lines are escaped before they are joined with
    // line breaks, since escaping the joined text would make the break tags visible. Blank lines
    // at the start and end are trimmed; a blank note gives an empty paragraph.
    QStringList lines;
    for (const QString &line : text.trimmed().split(u'\n'))
        lines << line.toHtmlEscaped();
    return u"<p>"_s + lines.join(u"<br>"_s) + u"</p>"_s;
}

namespace {

// The composer's tool strip: bold, italic, underline | bulleted and
// numbered list | link, attach. The tools answer the pointer and do nothing.
QWidget *cpcNoteToolbar()
{
    auto *strip = new QFrame;
    strip->setObjectName(u"noteToolbar"_s);
    strip->setStyleSheet(u"QFrame#noteToolbar { background: #FAFBFC; border: none; border-bottom: 1px solid #E2E8F0;"
                         " border-top-left-radius: 8px; border-top-right-radius: 8px; }"_s);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(2);
    // Adds to the end of the row as it stands at the time of the call, so a divider lands between
    // the tools placed before and after it.
    const auto divider = [row] {
        auto *line = new QFrame;
        line->setFixedSize(1, 16);
        line->setStyleSheet(u"background: #E2E8F0; border: none;"_s);
        row->addSpacing(4);
        row->addWidget(line);
        row->addSpacing(4);
    };
    // An empty pair marks the place of a divider; the loop knows it by its empty icon name.
    const QList<std::pair<QString, QString>> tools{{u"format_bold"_s, u"Bold"_s},     {u"format_italic"_s, u"Italic"_s},
                                                   {u"underline"_s, u"Underline"_s},  {},
                                                   {u"bullet_list"_s, u"Bulleted list"_s}, {u"list_numbers"_s, u"Numbered list"_s},
                                                   {},
                                                   {u"link"_s, u"Link"_s},            {u"attach_file"_s, u"Attach file"_s}};
    for (const auto &[icon, name] : tools) {
        if (icon.isEmpty()) {
            divider();
            continue;
        }
        auto *tool = new QToolButton;
        tool->setObjectName(u"noteTool"_s);
        // The buttons show an icon and no text, so this name is what assistive tools can read out.
        tool->setAccessibleName(name);
        tool->setAutoRaise(true);
        tool->setCursor(Qt::PointingHandCursor);
        tool->setFixedSize(28, 28);
        tool->setIconSize(QSize(16, 16));
        tool->setStyleSheet(u"QToolButton { border: none; border-radius: 6px; background: transparent; } QToolButton:hover { background: #EEF2F7; }"_s);
        app_icon::setIcon(tool, icon, 16, QColor(0x64748B));
        row->addWidget(tool);
    }
    row->addStretch(1);
    return strip;
}

} // namespace

// Shows the timeline and, unless the profile is read-only, a composer for a new note. The draft
// and the saving flag come with the NoteState of the caller. The saving itself is done by onSave,
// and this body draws the state through showSaving().
NotesTabBody::NotesTabBody(qint64 contactId, const ColumnContext &context, NoteState &note, std::function<void()> onSave,
                           QWidget *parent)
    : QScrollArea(parent), m_contactId(contactId), m_context(context), m_note(note)
{
    setObjectName(u"contactNotesBody"_s);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    column->setContentsMargins(20, 20, 20, 20);
    QWidget *timeline = nullptr;
    m_timeline = cpcBox(timeline, 0);
    column->addWidget(new OverviewSection(Glyph::History, u"Activity Timeline"_s, timeline));
    if (!context.readOnly) {
        QWidget *composer = nullptr;
        auto *cl = cpcBox(composer, 12);
        auto *box = new QFrame;
        box->setObjectName(u"noteBox"_s);
        box->setStyleSheet(u"QFrame#noteBox { background: white; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
        auto *bl = new QVBoxLayout(box);
        bl->setContentsMargins(0, 0, 0, 0);
        bl->setSpacing(0);
        bl->addWidget(cpcNoteToolbar());
        m_editor = new QPlainTextEdit;
        m_editor->setObjectName(u"noteEditor"_s);
        m_editor->setFrameShape(QFrame::NoFrame);
        m_editor->setPlaceholderText(u"Capture context, next steps, or anything worth remembering…"_s);
        // Set before textChanged is connected, so filling in the kept draft does not write it
        // back.
        m_editor->setPlainText(note.text);
        // The editor stays between 100 and 200 pixels tall; a longer note scrolls inside it.
        m_editor->setMinimumHeight(5 * 20);
        m_editor->setMaximumHeight(10 * 20);
        // The draft is written to m_note with each change of the text, so it does not depend on
        // Save being pressed.
        connect(m_editor, &QPlainTextEdit::textChanged, this, [this] { m_note.text = m_editor->toPlainText(); });
        bl->addWidget(m_editor);
        cl->addWidget(box);
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(12);
        buttons->addStretch(1);
        auto *clear = new QPushButton(u"Clear"_s);
        clear->setObjectName(u"clearNote"_s);
        clear->setStyleSheet(u"QPushButton { border: 1px solid #CBD5E1; border-radius: 6px; padding: 7px 14px; background: white; color: #475569; }"_s);
        // Clearing the editor fires textChanged, so the draft in m_note is emptied along with it.
        connect(clear, &QPushButton::clicked, this, [this] { m_editor->clear(); });
        buttons->addWidget(clear);
        m_save = new QPushButton;
        m_save->setObjectName(u"saveNote"_s);
        m_save->setCursor(Qt::PointingHandCursor);
        connect(m_save, &QPushButton::clicked, this, [onSave] { onSave(); });
        buttons->addWidget(m_save);
        cl->addLayout(buttons);
        column->addWidget(new OverviewSection(Glyph::Edit, u"Add Note"_s, composer));
        // Gives the save button its text, icon, style and enabled state, none of which are set
        // above.
        showSaving();
    }
    column->addStretch(1);
    cpcScrollInto(this, content);
    // fillTimeline() reads the failure and the entries afresh on each call, so it does not matter
    // which of the three values has changed.
    if (context.controller) {
        context.controller->contactLogs.watch(this, [this] { fillTimeline(); });
        context.controller->logsErrorMessage.watch(this, [this] { fillTimeline(); });
        context.controller->isLogsLoading.watch(this, [this] { fillTimeline(); });
    }
    fillTimeline();
}

// Brings the save button in line with m_note.saving, so it has to be called after that flag
// changes. A read-only body has no save button, and the call then does nothing.
void NotesTabBody::showSaving()
{
    if (!m_save)
        return;
    m_save->setText(u"Save Note"_s);
    // The send icon, or while saving a small white spinner in its place.
    app_icon::setIcon(m_save, u"send_icon"_s, 14, Qt::white);
    if (m_note.saving) {
        // A transparent icon of the same size keeps the label in its place, and the spinner is
        // laid over the room this leaves.
        m_save->setIcon(app_icon::icon(u"send_icon"_s, 14, Qt::transparent));
        // Made the first time it is needed; after that the same spinner is shown and hidden.
        if (!m_saveSpinner) {
            auto *spinner = new LoadingSpinner(m_save);
            spinner->setObjectName(u"saveNoteSpinner"_s);
            spinner->setColor(Qt::white);
            spinner->setDiameter(14);
            spinner->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_saveSpinner = spinner;
        }
        m_save->ensurePolished();
        // Icon, a gap of 4 and the text are taken as one centred block. With a button 120 wide and
        // a text of 60 the block is 78 wide, so the spinner starts at (120 - 78) / 2 = 21. At a
        // height of 32 it sits at (32 - 14) / 2 = 9.
        const QSize text = QFontMetrics(m_save->font()).size(Qt::TextSingleLine, m_save->text());
        const int width = std::max(m_save->width(), m_save->sizeHint().width());
        m_saveSpinner->move((width - (14 + 4 + text.width())) / 2, (std::max(m_save->height(), m_save->sizeHint().height()) - 14) / 2);
        m_saveSpinner->show();
    } else if (m_saveSpinner) {
        m_saveSpinner->hide();
    }
    // Disabled while a save is under way, so the button cannot start a second one.
    m_save->setEnabled(!m_note.saving);
    // Both styles have the same padding and font weight, so the button keeps its size when the
    // state changes; the saving one is the paler of the two.
    m_save->setStyleSheet(m_note.saving
                              ? u"QPushButton { background: rgba(33,150,243,102); color: white; border: none; border-radius: 6px; padding: 7px 16px; font-weight: 700; }"_s
                              : u"QPushButton { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2196F3, stop:1 #2563EB); color: white; border: none; border-radius: 6px; padding: 7px 16px; font-weight: 700; }"_s);
}

// Draws the contact's whole log, with a heading where the day changes. As in fillRecent(), a
// failure or the empty hint takes the place of the entries.
void NotesTabBody::fillTimeline()
{
    while (QLayoutItem *item = m_timeline->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // This contact's own entries only, never another contact's log held before.
    if (QWidget *failure = m_context.controller ? contactLogsFailure(*m_context.controller, m_contactId) : nullptr) {
        m_timeline->addWidget(failure);
        return;
    }
    const QList<ContactLog> logs = m_context.controller ? m_context.controller->logsOf(m_contactId) : QList<ContactLog>();
    if (logs.isEmpty()) {
        m_timeline->addWidget(cpcEmptyHint(Glyph::History, u"No activity recorded yet."_s, true));
        return;
    }
    // One date for the whole run, so the labels are all made against the same day.
    const QDate today = platform::Clock::currentDateTime().date();
    // Holds the label of the last heading drawn. `any` tells whether a card stands above already,
    // which decides the spacing.
    QString current;
    bool any = false;
    for (const ContactLog &log : logs) {
        const QDateTime when = logTime(log.timestamp);
        // An entry whose time cannot be read has no label. It gets no heading of its own and
        // stands under the one before it.
        const QString label = when.isValid() ? dayLabel(when.date(), today) : QString();
        // Compares with the last heading only and does not sort, so the entries have to come in
        // time order for a day to have one heading. Two entries of one day and one of another
        // give: heading, 8, card, 8, card, 12, heading, 8, card.
        if (!label.isEmpty() && label != current) {
            if (any)
                m_timeline->addSpacing(12);
            QLabel *pill = pillLabel(label.toUpper(), 10, colors::kMuted, QColor(0xF1F5F9), QColor(0xE2E8F0));
            pill->setObjectName(u"dayHeader"_s);
            QWidget *header = cpcDividedPill(pill, 0);
            m_timeline->addWidget(header);
            m_timeline->addSpacing(8);
            current = label;
        } else if (any) {
            m_timeline->addSpacing(8);
        }
        any = true;
        // The look brings the chip's label, icon and colour together. The ground is that colour at
        // alpha 31 and the border the same colour at alpha 77.
        const ActionLook look = actionLook(log.action);
        auto [card, cl] = cpcPaleBox<QHBoxLayout>(u"activityLogCard"_s, 8, 10, 10);
        cl->setContentsMargins(10, 8, 10, 8);
        cl->addWidget(new InitialsCircle(log.performedBy.name, 34), 0, Qt::AlignTop);
        auto *text = new QVBoxLayout;
        auto *top = new QHBoxLayout;
        // An entry without a performer's name is shown as "System", while the circle beside it is
        // given the name as it is.
        const QString who = log.performedBy.name.trimmed();
        top->addWidget(elidedLabel(who.isEmpty() ? u"System"_s : who, 13, QFont::Bold, colors::kInk), 1);
        if (when.isValid()) {
            // The English locale gives AM or PM whatever the system's language, and toLower()
            // makes it read like "02:05 pm". An entry whose time cannot be read has no time label.
            QLabel *time = textLabel(QLocale(QLocale::English).toString(when, u"hh:mm AP"_s).toLower(), 11, QFont::Normal, colors::kMuted);
            time->setObjectName(u"logTime"_s);
            top->addWidget(time);
        }
        text->addLayout(top);
        QLabel *chip = cpcLeadIcon(pillLabel(look.label, 11, look.color, QColor(look.color.red(), look.color.green(), look.color.blue(), 31),
                                             QColor(look.color.red(), look.color.green(), look.color.blue(), 77)),
                                   look.icon, look.color);
        chip->setObjectName(u"actionChip"_s);
        text->addWidget(cpcLeftAligned(chip));
        cl->addLayout(text, 1);
        m_timeline->addWidget(card);
    }
}

} // namespace contact_profile
