/*
 * Builds the left column of the contact profile as a stack of cards: the profile card, About, the
 * LinkedIn figures, work history and education. Free functions turn a ContactDetails into one card
 * each, and small painted widgets draw the avatar, banner, logos and timeline. LeftSidebar pairs a
 * build function with a key of the fields it reads and puts both in a slot, so a later setContact
 * can leave unchanged cards alone. A key must therefore grow whenever its card starts to read
 * another field. The two "show more" flags live outside the cards and are read and flipped through
 * references, so their owner must outlive the sidebar.
 */
#include "app/contact_screens/profile/contact_profile_columns.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/contact_screens/profile/contact_profile_pieces.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/contact_screens/profile/contact_edit_drawers.h"
#include "app/contact_screens/profile/contact_logs_failure.h"
#include "app/contact_screens/profile/contact_profile_rules.h"
#include "app/contacts/contact_detail_controller.h"
#include "app/core/link_launcher.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/lead_screens/profile/profile_values.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_avatar.h"
#include "app/lists/table/network_image_cache.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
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

// The mobile number wins and the corporate one is used only when the mobile text is empty. The
// Call and WhatsApp tiles share this result, so both act on the same number, and an empty result
// means neither has one.
QString cpcPhoneForActions(const ContactDetails &contact)
{
    const QString mobile = cpcText(contact.mobilePhone);
    return mobile.isEmpty() ? cpcText(contact.corporatePhone) : mobile;
}

// A place: a pin and the text in grey, on up to `maxLines` lines, the last
// cut with an ellipsis.
QWidget *cpcPlaceLine(const QString &text, int maxLines)
{
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // Aligned to the top so that the pin stays beside the first line when the text takes two.
    row->addWidget(app_icon::view(u"location"_s, 12, colors::kMuted), 0, Qt::AlignTop);
    auto *label = new ElidedLabel(text);
    label->setObjectName(u"placeText"_s);
    label->setFont(widget_style::uiFont(12, QFont::Normal));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(colors::kMuted.name()));
    // The label may cut the text, so the tooltip keeps the whole place readable.
    label->setToolTip(text);
    label->setMaxLines(maxLines);
    row->addWidget(label, 1);
    return holder;
}

// The headline as a quote: an accent bar down its left side.
QWidget *cpcHeadlineQuote(const QString &role)
{
    auto *holder = new QWidget;
    holder->setObjectName(u"headlineQuote"_s);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto *bar = new QWidget;
    bar->setObjectName(u"quoteBar"_s);
    bar->setFixedWidth(3);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(u"background: #0A66C2; border-radius: 1px;"_s);
    // Added without an alignment, the bar is stretched to the row's height and so grows with the
    // wrapped headline beside it.
    row->addWidget(bar);
    QLabel *text = textLabel(role, 13, QFont::Medium, colors::kInk);
    text->setObjectName(u"headlineText"_s);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return holder;
}


// The 80 circle with a white ring: the picture when one is given and it
// loaded, else the initials in bold white on the name's colour (also while
// the picture loads and after it failed).
class CpcAvatar : public QWidget
{
public:
    CpcAvatar(const QString &name, const QString &picture, QWidget *parent)
        : QWidget(parent), m_initials(initials(name)), m_color(avatarColor(name)), m_picture(picture)
    {
        setObjectName(u"contactAvatar"_s);
        setFixedSize(80, 80);
        if (!m_picture.isEmpty()) {
            // The cache announces every picture it finishes, so the address is compared first and
            // other pictures cause no repaint. The signal only schedules a paint; paintEvent then
            // fetches the pixmap itself. With this widget as the context, the connection ends when
            // the avatar is destroyed.
            connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
                if (url == m_picture)
                    update();
            });
        }
    }
    QString initialsText() const { return m_initials; }
    QColor initialsColor() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(rect()));
        // The white disc fills the whole 80 square and the face is inset by 3 on each side, which
        // leaves a 3 pixel ring around a 74 pixel face.
        const QRectF face = QRectF(rect()).adjusted(3, 3, -3, -3);
        // The cache is asked on each paint and nothing is kept here. A null pixmap, whether the
        // picture is still loading or failed, falls through to the initials below.
        const QPixmap loaded = m_picture.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_picture);
        if (!loaded.isNull()) {
            QPainterPath circle;
            circle.addEllipse(face);
            painter.setClipPath(circle);
            // Scales the picture to cover the face and centres it, letting the circular clip cut
            // the overhang. A 200 by 100 picture becomes 148 by 74, so 37 pixels are lost on the
            // left and on the right and nothing is distorted.
            const QSizeF scaled = QSizeF(loaded.size()).scaled(face.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawPixmap(QRectF(face.center().x() - scaled.width() / 2, face.center().y() - scaled.height() / 2,
                                      scaled.width(), scaled.height()),
                               loaded, QRectF(loaded.rect()));
            return;
        }
        painter.setBrush(m_color);
        painter.drawEllipse(face);
        painter.setPen(Qt::white);
        painter.setFont(widget_style::uiFont(26, 700));
        painter.drawText(face, Qt::AlignCenter, m_initials);
    }

private:
    QString m_initials;
    QColor m_color;
    QString m_picture;
};

// The banner (a diagonal two-colour gradient with two faint circles) with
// the badges at its top right and the avatar overlapping its lower edge,
// laid out for the width the card gives.
class CpcCover : public QWidget
{
public:
    // Only creates the children; their places depend on the width, which is not known before the
    // first resize. They are children of the cover and are destroyed with it. The tick exists only
    // for a verified contact, so m_tick stays null otherwise and must be tested before use.
    CpcCover(const QString &name, const QString &picture, bool openToWork, bool premium, bool verified)
    {
        setObjectName(u"coverHeader"_s);
        setFixedHeight(124);
        // The cover tags the lead profile shares; "OPEN TO WORK" is green on a contact.
        m_badges = coverTagRow(openToWork, CoverTagLook{QColor(0x15803D), QColor(0xDCFCE7), QColor(0x86EFAC)}, premium, this);
        m_avatar = new CpcAvatar(name, picture, this);
        if (verified) {
            m_tick = app_icon::circle(u"verified"_s, 14, QColor(0x22C55E), Qt::white, 20, this);
            m_tick->setObjectName(u"verifiedTick"_s);
        }
    }

protected:
    // No layout manages the children, so they are placed by hand on each resize. The badges must
    // take their own size first, because their right edge is set 6 pixels from the cover's by
    // subtracting that width. At a width of 240 the avatar starts at x 80 and y 40, ending at 160
    // and 120; the 20 pixel tick goes to 140 and 100, which puts it in the avatar's lower right
    // corner.
    void resizeEvent(QResizeEvent *) override
    {
        m_badges->adjustSize();
        m_badges->move(width() - 6 - m_badges->width(), 6);
        m_avatar->move(width() / 2 - 40, 40);
        if (m_tick)
            m_tick->move(width() / 2 + 20, 100);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient covers the top 80 of the 124 pixels. The avatar spans 40 to 120, so its
        // upper half lies on the banner and its lower half on the card.
        const QRectF banner(0, 0, width(), 80);
        QPainterPath shape;
        shape.addRoundedRect(banner, 8, 8);
        QLinearGradient gradient(banner.topLeft(), banner.bottomRight());
        gradient.setColorAt(0, QColor(0x0A66C2));
        gradient.setColorAt(1, QColor(0x7C3AED));
        painter.fillPath(shape, gradient);
        // The clip keeps the two faint circles inside the rounded banner, since both reach past
        // its edges. Their centres follow the width: at 250 they lie at x 30 and x 215.
        painter.setClipPath(shape);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 26));
        painter.drawEllipse(QPointF(banner.width() * 0.12, 8), 44, 44);
        painter.drawEllipse(QPointF(banner.width() * 0.86, 74), 34, 34);
    }

private:
    QWidget *m_badges = nullptr;
    CpcAvatar *m_avatar;
    QWidget *m_tick = nullptr;
};

// Builds the card from top to bottom: cover, name, role, company, a dividing line and the action
// tiles. The role and company rows are left out when empty, while a missing name shows kNoValue so
// that the card keeps its heading. Each field read here has to appear in this card's key in the
// LeftSidebar constructor.
QWidget *cpcProfileCard(const ContactDetails &contact)
{
    // cpcBox sets this pointer to the new content widget and returns its column; the Card made at
    // the end takes the content. The other sections follow the same pattern.
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 6);
    const QString fullName = contactFullName(contact);
    // Flags absent from the record count as false, so an unknown state shows no badge and no tick.
    auto *cover = new CpcCover(fullName, contact.profilePicture.trimmed(), contact.openToWork.value_or(false),
                               contact.isPremium.value_or(false), contact.verified.value_or(false));
    column->addWidget(cover);
    auto *name = centredLines(fullName.isEmpty() ? kNoValue : fullName, 17, QFont::DemiBold, colors::kInk, 2);
    name->setObjectName(u"contactName"_s);
    column->addWidget(name);
    // The headline is preferred and the job title stands in for it. cpcSummary applies the same
    // rule, so a change here belongs there too or the two cards will disagree.
    const QString role = cpcText(contact.headline).isEmpty() ? cpcText(contact.title) : cpcText(contact.headline);
    if (!role.isEmpty()) {
        auto *roleLine = centredLines(role, 13, QFont::Normal, colors::kMuted, 2);
        roleLine->setObjectName(u"roleLine"_s);
        column->addWidget(roleLine);
    }
    if (!contact.businessName.trimmed().isEmpty()) {
        auto *company = new QHBoxLayout;
        // Equal stretches on both sides keep the glyph and the company name together in the
        // middle.
        company->addStretch(1);
        company->addWidget(new GlyphView(Glyph::Building, colors::kMuted, 13));
        QLabel *companyName = elidedLabel(contact.businessName.trimmed(), 12, QFont::Medium, colors::kMuted);
        companyName->setObjectName(u"profileCompany"_s);
        // Its own width when that fits, less (with an ellipsis) when not.
        companyName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        company->addWidget(companyName);
        company->addStretch(1);
        column->addLayout(company);
    }
    column->addWidget(cpcLine());
    const QString email = cpcText(contact.email);
    const QString phone = cpcPhoneForActions(contact);
    const QString linkedin = contact.personLinkedinUrl.trimmed();
    auto *tiles = new QHBoxLayout;
    tiles->setSpacing(4);
    // The tiles' actions run on a later click, when the record passed in may be gone, so each
    // captures its own copy of the text. The flag before the action tells the tile whether there
    // is anything to act on.
    tiles->addWidget(new ActionTile(u"Email"_s, Glyph::Mail, QColor(0xEA4335), !email.isEmpty(), [email] { LinkLauncher::email(email); }));
    tiles->addWidget(new ActionTile(u"Call"_s, Glyph::Phone, QColor(0x22C55E), !phone.isEmpty(), [phone] { LinkLauncher::phone(phone); }));
    auto *whatsapp = new ActionTile(u"WhatsApp"_s, Glyph::Chat, QColor(0x25D366), !phone.isEmpty(), [phone] { LinkLauncher::whatsapp(phone); });
    whatsapp->setObjectName(u"whatsappTile"_s);
    whatsapp->setMarked(cpcWhatsappStarted(contact));
    tiles->addWidget(whatsapp);
    tiles->addWidget(new ActionTile(u"LinkedIn"_s, Glyph::Briefcase, QColor(0x0A66C2), !linkedin.isEmpty(),
                                    [linkedin] { LinkLauncher::linkedin(linkedin); }));
    column->addLayout(tiles);
    auto *card = new Card(content, 16);
    card->setObjectName(u"profileCard"_s);
    return card;
}

// Shows the role as a quote, then the bio, then the place, each only when it has text. If all
// three are empty, one hint takes their place, so the card is never just a header.
QWidget *cpcSummary(const ContactDetails &contact)
{
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 10);
    column->addWidget(cpcSectionHeader(Glyph::Person, u"About"_s));
    const QString role = cpcText(contact.headline).isEmpty() ? cpcText(contact.title) : cpcText(contact.headline);
    const QString summary = cpcText(contact.summary);
    // The record's own location text is used whole when present. Otherwise the place is put
    // together from city, state and country, skipping the empty ones: a city and a country without
    // a state give just those two.
    const QString location = cpcText(contact.location).isEmpty()
                                 ? cpcJoinNonEmpty({contact.city, contact.state, cpcText(contact.country)})
                                 : cpcText(contact.location);
    if (role.isEmpty() && summary.isEmpty() && location.isEmpty()) {
        column->addWidget(cpcEmptyHint(Glyph::Person, u"No bio yet. Enrich this contact to see their profile summary."_s));
        return new Card(content, 16);
    }
    if (!role.isEmpty()) {
        column->addWidget(cpcHeadlineQuote(role));
    }
    if (!summary.isEmpty()) {
        column->addWidget(textLabel(u"BIO"_s, 10, QFont::Bold, colors::kMuted));
        auto *bio = new ClampedTextReadMore(summary, u"About"_s, 4, TextStyle::make(QFont::Normal, 13, colors::kInk));
        bio->setObjectName(u"bio"_s);
        column->addWidget(bio);
    }
    if (!location.isEmpty()) {
        auto *chip = cpcPlaceLine(location, 2);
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
    // A missing figure is treated as zero. The hint replaces the boxes only when none of the three
    // is above zero; with 1200 followers and the rest missing, all three boxes appear and the
    // other two show zero.
    const qint64 followers = contact.followerCount.value_or(0);
    const qint64 connections = contact.connectionsCount.value_or(0);
    const qint64 posts = contact.recentPostCount.value_or(0);
    if (followers <= 0 && connections <= 0 && posts <= 0) {
        column->addWidget(cpcEmptyHint(Glyph::Insights, u"No LinkedIn data yet. Enrich this contact to see insights."_s));
        return new Card(content, 16);
    }
    // Puts a finished block into a pale frame and returns the frame. Each block below has its own
    // scope, so `inner`, `l` and `top` can be reused as names without mixing the blocks' widgets.
    auto box = [](QWidget *inner) {
        auto [frame, layout] = cpcPaleBox<QVBoxLayout>(u"statCard"_s, 8, 10, 8);
        layout->addWidget(inner);
        return frame;
    };
    {
        QWidget *inner = nullptr;
        auto *l = cpcBox(inner, 4);
        const Look tier = followerTier(followers);
        auto *top = new QHBoxLayout;
        top->addWidget(textLabel(u"Audience reach"_s, 11, QFont::Normal, colors::kMuted), 1);
        // The pill's background is the tier's own colour at alpha 31 of 255, about 12 percent, so
        // label and background match for any tier.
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
        // The share of 30000 connections, held between 0 and 1 so that a larger count cannot
        // overrun the bar. 500 connections give about 0.0167: the bar is set to 16 of its 1000
        // steps and the text rounds to 2%. 45000 gives a full bar and 100%.
        const double ratio = std::clamp(connections / 30000.0, 0.0, 1.0);
        auto *bar = new QProgressBar;
        bar->setObjectName(u"connectionsBar"_s);
        bar->setRange(0, 1000);
        bar->setValue(int(ratio * 1000));
        bar->setTextVisible(false);
        bar->setFixedHeight(4);
        // The bar turns amber from a ratio of 0.9, that is from 27000 connections. The property
        // and the stylesheet each test this limit, so both have to change together.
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

// The common form of a job and a school, so that one function can draw both lists. An empty line,
// dates or location leaves its row out of the entry. Schools never set tenure, location or
// current, and so get no chip, no place and no highlight.
struct CpcCareer {
    QString name;
    QString line;
    QString dates;
    QString tenure;
    QString location;
    QString logo;
    bool current = false;
};

// The 28 rounded square of a career entry: the logo picture when its
// address is given and it loaded, else the name's first character.
class CpcCareerLogo : public QWidget
{
public:
    CpcCareerLogo(const QString &name, const QString &logo) : m_logo(logo)
    {
        setObjectName(u"careerLogo"_s);
        setFixedSize(28, 28);
        const QString trimmed = name.trimmed();
        // A character outside the basic plane takes two QChars, so both are kept when the first is
        // a high surrogate; taking one would leave half a character. A blank name gives a question
        // mark.
        m_letter = trimmed.isEmpty() ? u"?"_s : trimmed.left(trimmed.at(0).isHighSurrogate() ? 2 : 1).toUpper();
        if (!m_logo.isEmpty()) {
            connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
                if (url == m_logo)
                    update();
            });
        }
    }
    QString letter() const { return m_letter; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Inset by half a pixel, which makes the box 27 by 27. The picture covers it as in
        // CpcAvatar, cut by the rounded shape: a 200 by 100 logo is drawn at 54 by 27.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 6, 6);
        const QPixmap loaded = m_logo.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_logo);
        if (!loaded.isNull()) {
            painter.setClipPath(shape);
            const QSizeF scaled = QSizeF(loaded.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            painter.drawPixmap(QRectF(box.center().x() - scaled.width() / 2, box.center().y() - scaled.height() / 2,
                                      scaled.width(), scaled.height()),
                               loaded, QRectF(loaded.rect()));
            return;
        }
        painter.fillPath(shape, QColor(0xE2E8F0));
        painter.setPen(QColor(0x475569));
        painter.setFont(widget_style::uiFont(13, 700));
        painter.drawText(box, Qt::AlignCenter, m_letter);
    }

private:
    QString m_logo;
    QString m_letter;
};

// The left edge of a timeline row: a small dot (filled and ringed for a
// current job, hollow otherwise) and a thin line from it down to the next
// entry.
class CpcTimelineRail : public QWidget
{
public:
    CpcTimelineRail(bool highlighted, bool lineBelow) : m_highlighted(highlighted), m_lineBelow(lineBelow)
    {
        setObjectName(highlighted ? u"timelineDotCurrent"_s : u"timelineDot"_s);
        setFixedWidth(14);
    }
    bool drawsLine() const { return m_lineBelow; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The dot sits at a fixed height, near the entry's heading, and does not move when the
        // entry is taller. The line starts at y 22, the lower edge of the 7 pixel halo, and runs
        // to the bottom of the row, so its length follows the entry.
        const QPointF centre(width() / 2.0, 15);
        if (m_lineBelow) {
            painter.setPen(QPen(QColor(0xE2E8F0), 2));
            painter.drawLine(QPointF(centre.x(), centre.y() + 7), QPointF(centre.x(), height()));
        }
        if (m_highlighted) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xDBEAFE));
            painter.drawEllipse(centre, 7, 7);
            painter.setBrush(colors::kBlue);
            painter.drawEllipse(centre, 4, 4);
        } else {
            painter.setPen(QPen(QColor(0xCBD5E1), 2));
            painter.setBrush(Qt::white);
            painter.drawEllipse(centre, 4, 4);
        }
    }

private:
    bool m_highlighted;
    bool m_lineBelow;
};

// Draws a list of jobs or schools and redraws it in place when the toggle is pressed. `expanded`
// is captured by reference because it belongs to the page, so it must outlive the section; the
// entries and texts are copied into the rebuild function.
QWidget *cpcCareerSection(const QString &title, Glyph glyph, const QList<CpcCareer> &entries, const QString &emptyText,
                          bool &expanded, const QString &objectName)
{
    // The function sits behind a shared pointer because the toggle it creates must be able to call
    // it again. It is declared before the lambda so that the lambda can capture the pointer, and
    // filled afterwards.
    auto rebuild = std::make_shared<std::function<void()>>();
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 0);
    *rebuild = [=, &expanded]() {
        // Shown at once where it is read: "Show more" is pressed inside it.
        const ColumnRefill refill(column);
        column->addWidget(cpcSectionHeader(glyph, title));
        // The column itself is given no spacing, so that timeline rows touch and the rail is not
        // broken between them. Gaps are therefore added by hand, here and inside each row.
        column->addSpacing(10);
        if (entries.isEmpty()) {
            column->addWidget(cpcEmptyHint(glyph, emptyText));
            return;
        }
        // Collapsed, at most two entries are shown. With five entries that makes two rows and "+
        // Show 3 more"; with one or two there is no toggle and the flag makes no difference.
        const int shown = expanded ? int(entries.size()) : std::min<int>(2, int(entries.size()));
        for (int i = 0; i < shown; ++i) {
            const CpcCareer &e = entries[i];
            auto *entry = new QFrame;
            // The stylesheet selects the frame by this name. QLabel is a QFrame too, so a rule for
            // plain QFrame would also draw the border around the labels inside; name and selector
            // must stay the same.
            entry->setObjectName(e.current ? u"careerEntryCurrent"_s : u"careerEntry"_s);
            entry->setStyleSheet(e.current ? u"QFrame#careerEntryCurrent { background: #EFF6FF; border: 1px solid #BFDBFE; border-radius: 8px; }"_s
                                           : u"QFrame#careerEntry { background: #F8FAFC; border: 1px solid #E2E8F0; border-radius: 8px; }"_s);
            auto *l = new QVBoxLayout(entry);
            l->setContentsMargins(10, 8, 10, 8);
            l->setSpacing(4);
            auto *head = new QHBoxLayout;
            head->addWidget(new CpcCareerLogo(e.name, e.logo));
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
                // The tenure chip lives in the dates row, so it appears only when the entry also
                // has a date range.
                if (!e.tenure.isEmpty()) {
                    QLabel *chip = pillLabel(e.tenure, 10, colors::kBlue, QColor(0xEFF6FF));
                    chip->setObjectName(u"tenureChip"_s);
                    dates->addWidget(chip);
                }
                dates->addStretch(1);
                l->addLayout(dates);
            }
            if (!e.location.isEmpty())
                l->addWidget(cpcPlaceLine(e.location, 1));
            // This is the last row shown, not the last of the list: a collapsed list of five ends
            // its line at the second entry. The last row also gets no space below it.
            const bool last = i + 1 == shown;
            auto *timelineRow = new QWidget;
            timelineRow->setObjectName(u"careerTimelineRow"_s);
            auto *rowLayout = new QHBoxLayout(timelineRow);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            rowLayout->setSpacing(8);
            rowLayout->addWidget(new CpcTimelineRail(e.current, !last));
            // The space under the entry belongs to the row, so the rail's
            // line runs on to the next entry's dot.
            auto *entryColumn = new QVBoxLayout;
            entryColumn->setSpacing(0);
            entryColumn->addWidget(entry);
            if (!last)
                entryColumn->addSpacing(12);
            rowLayout->addLayout(entryColumn, 1);
            column->addWidget(timelineRow);
        }
        if (entries.size() > 2) {
            // The count is put into the second text only, since arg binds to that literal and not
            // to the whole choice.
            auto *toggle = new QPushButton(platform::mnemonicSafe(expanded ? u"Show less"_s : u"+ Show %1 more"_s
                .arg(entries.size() - 2)));
            toggle->setObjectName(u"careerToggle"_s);
            toggle->setFlat(true);
            toggle->setCursor(Qt::PointingHandCursor);
            toggle->setStyleSheet(u"QPushButton { color: #0A66C2; border: none; text-align: left; font-weight: 600; padding-top: 8px; }"_s);
            QObject::connect(toggle, &QPushButton::clicked, toggle, [rebuild, &expanded] {
                // Flipped before the rebuild, which reads the flag to choose the rows and the
                // button's text. The flag is the page's own, so the choice holds when the section
                // is built anew.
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


QWidget *cpcExperienceSection(const ContactDetails &contact, bool &expanded)
{
    // Read once, so that all open-ended jobs in the list are measured up to the same day.
    const QDate today = platform::Clock::currentDateTime().date();
    QList<CpcCareer> work;
    for (const ContactExperience &e : contact.experience) {
        CpcCareer c;
        c.name = cpcText(e.company).isEmpty() ? kNoValue : cpcText(e.company);
        c.line = cpcText(e.position);
        // A job without an end text counts as current, even if its start is missing too. Several
        // jobs can be current at once, and each is then highlighted.
        c.current = cpcText(e.end).isEmpty();
        c.dates = CareerDates::range(e.start, e.end);
        c.tenure = CareerDates::tenure(e.start, e.end, today);
        c.location = cpcText(e.location);
        c.logo = cpcText(e.companyPictureUrl);
        work.append(c);
    }
    return cpcCareerSection(u"Experience"_s, Glyph::Briefcase, work, u"No work history yet. Enrich this contact to import it."_s,
                            expanded, u"experienceSection"_s);
}

QWidget *cpcEducationSection(const ContactDetails &contact, bool &expanded)
{
    QList<CpcCareer> schools;
    for (const ContactEducation &e : contact.education) {
        CpcCareer c;
        c.name = cpcText(e.school).isEmpty() ? kNoValue : cpcText(e.school);
        // Degree and field are joined only where present, so the dot never stands alone: "BSc" and
        // "Physics" give "BSc · Physics", and a field on its own is shown as it is.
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
    return cpcCareerSection(u"Education"_s, Glyph::Medal, schools, u"No education on file. Enrich this contact to import it."_s,
                            expanded, u"educationSection"_s);
}

} // namespace

// Fills the column in display order, one slot for each card. A slot receives the build function,
// the comparison that decides whether a newer record changes the card, and the first record.
LeftSidebar::LeftSidebar(const ContactDetails &contact, std::pair<bool, bool> &expanded, QWidget *parent)
    : QScrollArea(parent)
{
    setObjectName(u"contactLeftSidebar"_s);
    setFixedWidth(280);
    QWidget *content = nullptr;
    auto *column = cpcBox(content, 14);
    const auto add = [&](ContactSlot::Build build, ContactSlot::Same same) {
        cpcAddSlot(column, m_slots, std::move(build), std::move(same), contact);
    };
    // The full name and the WhatsApp state are computed from the record and are not fields of it,
    // so make_tuple is used to hold values. The other keys consist of fields alone and can refer
    // to them through std::tie.
    add(cpcProfileCard, sameBy<ContactDetails>([](const ContactDetails &c) {
            return std::make_tuple(contactFullName(c), c.profilePicture, c.openToWork, c.isPremium, c.verified, c.headline,
                                   c.title, c.businessName, c.email, c.mobilePhone, c.corporatePhone, c.personLinkedinUrl,
                                   cpcWhatsappStarted(c));
        }));
    // City, state and country belong to the key although they show only when the location text is
    // empty; without them, a change to the city alone would leave an old place on the card.
    add(cpcSummary, sameBy<ContactDetails>([](const ContactDetails &c) {
            return std::tie(c.headline, c.title, c.summary, c.location, c.city, c.state, c.country);
        }));
    add(cpcStats, sameBy<ContactDetails>([](const ContactDetails &c) {
            return std::tie(c.followerCount, c.connectionsCount, c.recentPostCount);
        }));
    // The build functions are kept after this constructor returns, so they capture pointers to the
    // page's two flags. A rebuilt section thus opens in the state the user left it in.
    bool *work = &expanded.first;
    bool *schools = &expanded.second;
    add([work](const ContactDetails &c) { return cpcExperienceSection(c, *work); },
        sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.experience); }));
    add([schools](const ContactDetails &c) { return cpcEducationSection(c, *schools); },
        sameBy<ContactDetails>([](const ContactDetails &c) { return std::tie(c.education); }));
    // Takes up the spare height, so that short cards stay at the top instead of being spread over
    // the column.
    column->addStretch(1);
    cpcScrollInto(this, content);
}

// Passes the record to the slots made in the constructor. A card whose key is equal in both
// records keeps its widgets.
void LeftSidebar::setContact(const ContactDetails &contact)
{
    cpcShowInSlots(m_slots, contact);
}

} // namespace contact_profile
