/*
 * Shows one campaign in three columns that follow a CampaignDetailController. The page watches the
 * controller: the campaign, its failure and its loading flag lead to rebuild(), which picks one of
 * four stacked views, while the recipient values lead to rebuildRecipients(). The columns are
 * built once, when there is first a campaign to show, and register sections made of a key and a
 * builder; updateSections() then replaces just the cards whose key changed. Recipients stand
 * outside the sections and are compared row by row. A saved edit makes the controller fetch again,
 * and the result comes back through the same watches.
 */
#include "app/campaigns/desktop/campaign_profile_screen_desktop.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/campaigns/campaign_detail_controller.h"
#include "app/campaigns/campaign_display.h"
#include "app/campaigns/desktop/campaign_edit_drawers.h"
#include "app/campaigns/desktop/campaign_page_parts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/template_display.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include "platform/locator/locator.h"

#include "app/campaigns/campaign_time.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QLocale>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace cd = campaign_display;

namespace {

// Wraps by default, so long values grow downwards in the narrow columns. Callers that need one
// line, such as the status chip and the avatar, switch the wrapping off again.
QLabel *profileText(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    QLabel *shown = campaign_page::label(text, size, weight, color, parent);
    shown->setWordWrap(true);
    return shown;
}

// Returns the card and hands its layout back through `column`, which must not be null. The caller
// fills that layout and may change its margins, as the cover card does to reach the edges.
QWidget *profileCard(QWidget *parent, QVBoxLayout **column)
{
    auto *card = new QWidget(parent);
    card->setObjectName(u"profileCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the border and background on the card itself; without it the rules
    // would also reach the widgets inside. A caller that renames the card must therefore set a new
    // sheet, as the statistics tiles do.
    card->setStyleSheet(u"#profileCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(16, 14, 16, 14);
    (*column)->setSpacing(10);
    return card;
}

// A section header: the icon in blue, the title and, when given, a blue "Edit".
QWidget *profileHeader(const QString &icon, const QString &title, std::function<void()> onEdit, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(app_icon::view(icon, 16, dtColor(kAccent), row));
    line->addWidget(profileText(title, 14, 700, u"#0F172A"_s, row), 1);
    // An empty function means a section that cannot be edited: Record Info and Template Preview
    // pass {} and get no button.
    if (onEdit) {
        auto *edit = new QPushButton(dtGlyphIcon(DtGlyph::Edit, dtColor(kAccent), 14), u"Edit"_s, row);
        // The name is built from the title, for example "edit_Time Span", so changing a title also
        // changes the name by which its button can be found.
        edit->setObjectName(u"edit_"_s + title);
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:12px;font-weight:600;}"_s);
        // The row is the context object, so the connection ends with the row when its card is
        // replaced. onEdit is moved from here and must not be used after this line.
        QObject::connect(edit, &QPushButton::clicked, row, std::move(onEdit));
        line->addWidget(edit);
    }
    return row;
}

// The header strip of an overview section: the icon on a pale blue tile,
// the title in bold, and a thin line between the strip and the body.
QWidget *profileSectionStrip(const QString &icon, const QString &title, QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(u"sectionStrip"_s);
    // A fixed vertical policy keeps the strip at its own height, so spare height in the card goes
    // to the body below it.
    strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(strip);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *line = new QHBoxLayout;
    line->setSpacing(10);
    QLabel *tile = app_icon::view(icon, 16, dtColor(kAccent), strip);
    tile->setObjectName(u"sectionTile"_s);
    tile->setFixedSize(30, 30);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(u"background:#E3F2FD;border-radius:8px;"_s);
    line->addWidget(tile);
    line->addWidget(profileText(title, 14, 700, u"#0F172A"_s, strip), 1);
    column->addLayout(line);
    auto *rule = new QFrame(strip);
    rule->setObjectName(u"sectionRule"_s);
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E2E8F0;border:none;"_s);
    column->addWidget(rule);
    return strip;
}

// A row's caption: a small grey icon, when given, and the label.
QWidget *profileCaption(const QString &icon, const QString &label, QWidget *parent)
{
    auto *caption = new QWidget(parent);
    auto *line = new QHBoxLayout(caption);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    // An empty icon name leaves out the picture and its spacing, so the label starts at the left
    // edge.
    if (!icon.isEmpty())
        line->addWidget(app_icon::view(icon, 12, QColor(0x94, 0xA3, 0xB8), caption));
    line->addWidget(campaign_page::elidedLabel(label, 11, 500, u"#64748B"_s, caption), 1);
    return caption;
}

// A caption with its value below it. The value is trimmed first, so a missing one and one made of
// spaces alone both end as the pale dash, and callers can pass an empty string for "not set".
QWidget *profileField(const QString &label, const QString &value, QWidget *parent, const QString &icon = {})
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(profileCaption(icon, label, box));
    const QString shown = value.trimmed();
    if (shown.isEmpty()) {
        column->addWidget(profileText(cd::kDash, 13, 600, u"#CBD5E1"_s, box));
        return box;
    }
    // Three lines at most; "Read more" shows the whole text under the label.
    auto *text = new ClampedTextReadMore(shown, label, 3, TextStyle::make(QFont::DemiBold, 13, QColor(0x0F, 0x17, 0x2A)),
                                         u"Read more"_s, box);
    text->setObjectName(u"profileValue"_s);
    // The widget may show a shortened text, so the whole value is also kept as a property;
    // shownTexts() reads it from there under this same property name.
    text->setProperty("fullText", shown);
    column->addWidget(text);
    return box;
}

// The accent of a campaign status on this page.
QColor profileStatusAccent(const QString &status)
{
    // Matching is by part of the lower-cased status, and the first group that fits wins: "Running"
    // gives green, "PAUSED" holds "pause" and gives amber, and "Cancelled" gives red. A status
    // that fits no group, including an empty one, takes the page's accent blue.
    const QString s = status.toLower();
    if (s.contains(u"active") || s.contains(u"running") || s.contains(u"complete"))
        return QColor(0x16, 0xA3, 0x4A);
    if (s.contains(u"pause") || s.contains(u"pending") || s.contains(u"draft"))
        return QColor(0xD9, 0x77, 0x06);
    if (s.contains(u"fail") || s.contains(u"stop") || s.contains(u"cancel"))
        return QColor(0xDC, 0x26, 0x26);
    return dtColor(kAccent);
}

// A recipient's delivery state: a small pill coloured by what the state says.
QWidget *recipientStatusPill(const QString &shown, QWidget *parent)
{
    // The grey pair set first stays for a state that none of the tests recognise. Text and
    // background are chosen together, so a new state needs both.
    const QString s = shown.toLower();
    QString text = u"#475569"_s;
    QString fill = u"#F1F5F9"_s;
    if (s.contains(u"deliver")) {
        text = u"#15803D"_s;
        fill = u"#DCFCE7"_s;
    } else if (s.contains(u"fail")) {
        text = u"#DC2626"_s;
        fill = u"#FEE2E2"_s;
    } else if (s.contains(u"pending") || s.contains(u"queue")) {
        text = u"#B45309"_s;
        fill = u"#FEF3C7"_s;
    }
    auto *cell = new QWidget(parent);
    // Ignoring the width hint lets the column's share alone decide the cell's width. With a normal
    // hint, a long state would widen its cell and push that row out of line with the header.
    cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    ElidedLabel *pill = campaign_page::elidedLabel(shown, 11, 700, text, cell);
    pill->setObjectName(u"recipientStatus"_s);
    pill->setStyleSheet(u"QLabel{color:%1;background:%2;border:none;border-radius:4px;padding:2px 8px;}"_s.arg(text, fill));
    // The pill may shrink below its text but not grow past it; the stretch after it takes the rest
    // of the cell.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    line->addWidget(pill);
    line->addStretch();
    return cell;
}

// The status pill: a small flag and the status, both in its accent.
QWidget *profileStatusChip(const QString &status, QWidget *parent)
{
    // The label falls back to a dash for a blank status, and the accent is then the default one,
    // since a blank matches no group.
    const QString label = status.trimmed().isEmpty() ? cd::kDash : status.trimmed().toUpper();
    const QColor accent = profileStatusAccent(status);
    QColor fill = accent;
    fill.setAlphaF(0.12f);
    QColor border = accent;
    border.setAlphaF(0.3f);
    auto *chip = new QWidget(parent);
    chip->setObjectName(u"statusChip"_s);
    chip->setAttribute(Qt::WA_StyledBackground);
    // The colours go in with their alpha part, since the short form of name() drops it and would
    // give a solid fill. The result is a background at about 12 percent and a border at about 30
    // percent of the same accent.
    chip->setStyleSheet(u"#statusChip{background:%1;border:1px solid %2;border-radius:8px;}"_s.arg(
        fill.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    auto *line = new QHBoxLayout(chip);
    line->setContentsMargins(8, 2, 10, 2);
    line->setSpacing(4);
    line->addWidget(app_icon::view(u"flag"_s, 11, accent, chip));
    auto *text = profileText(label, 11, 700, accent.name(), chip);
    text->setObjectName(u"statusChipText"_s);
    text->setWordWrap(false);
    line->addWidget(text);
    // The chip keeps to the size of its text. In a vertical layout a growing policy would stretch
    // it over the whole card.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

// "Mar 5, 2025, 14:30" in local time; empty when missing.
QString profileDate(const std::optional<QString> &text)
{
    // An empty result leaves the wording to the caller: profileField() turns it into a dash, the
    // Record Info rows into "Not Available", and a recipient's cell stays blank.
    return text && !text->isEmpty() ? cd::formatCreatedOn(text) : QString();
}

// Takes the first letter of the first two words: "spring sale 2025" gives "SS" and "newsletter"
// gives "N". A name without words gives "?", so the avatar is not left blank.
QString profileInitials(const QString &name)
{
    const QStringList words = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return u"?"_s;
    QString initials = words.at(0).left(1);
    if (words.size() > 1)
        initials += words.at(1).left(1);
    return initials.toUpper();
}

// The profile card's cover: an 80 high banner with a blue diagonal gradient
// and two faint circles, and over its lower edge the round avatar with the
// campaign's initials on a colour of its name.
class CampaignProfileCover : public QWidget
{
public:
    static constexpr int kBanner = 80;
    static constexpr int kAvatar = 80;

    CampaignProfileCover(const QString &initials, const QString &name, QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"profileCover"_s);
        // The height is 80 + 40 + 4 = 124: the banner, the half of the avatar that hangs below it,
        // and 4 pixels of air.
        setFixedHeight(kBanner + kAvatar / 2 + 4);
        static const QColor colours[] = {QColor(0x4A, 0x90, 0xE2), QColor(0x9B, 0x59, 0xB6), QColor(0x27, 0xAE, 0x60),
                                         QColor(0xE6, 0x7E, 0x22), QColor(0xE7, 0x4C, 0x3C), QColor(0x1A, 0xBC, 0x9C)};
        // The divisor must equal the number of colours above, or the index could run past the
        // array or leave entries unused. The same name gives the same index while the page is
        // open, so a rebuilt card keeps its colour.
        const QColor tint = colours[qHash(name) % 6];
        auto *avatar = profileText(initials, 24, 700, u"white"_s, this);
        avatar->setObjectName(u"profileAvatar"_s);
        avatar->setWordWrap(false);
        avatar->setFixedSize(kAvatar, kAvatar);
        avatar->setAlignment(Qt::AlignCenter);
        avatar->setStyleSheet(u"color:white;background:%1;border:4px solid white;border-radius:40px;"_s.arg(tint.name()));
        auto *shadow = new QGraphicsDropShadowEffect(avatar);
        shadow->setBlurRadius(14);
        shadow->setOffset(0, 3);
        shadow->setColor(QColor(0, 0, 0, 40));
        avatar->setGraphicsEffect(shadow);
        m_avatar = avatar;
    }

protected:
    // Centres the avatar on the new width and puts its top at 80 - 40 = 40, so the banner's lower
    // edge runs through its middle. It is placed by hand because the cover has no layout.
    void resizeEvent(QResizeEvent *) override { m_avatar->move((width() - kAvatar) / 2, kBanner - kAvatar / 2); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF banner(0, 0, width(), kBanner);
        QLinearGradient blue(banner.topLeft(), banner.bottomRight());
        blue.setColorAt(0, QColor(0x1E, 0x9B, 0xE1));
        blue.setColorAt(1, QColor(0x25, 0x63, 0xEB));
        QPainterPath top;
        // The rounded shape reaches 12 pixels below the banner, as far as its corner radius, so
        // its lower corners fall outside the clip. What remains has round upper corners, matching
        // the card, and a straight lower edge.
        top.addRoundedRect(banner.adjusted(0.5, 0.5, -0.5, 12), 12, 12);
        QPainterPath clip;
        clip.addRect(banner);
        painter.fillPath(top.intersected(clip), blue);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 28));
        // The circles reach past the banner. The right one is centred at y 10 with radius 46, so
        // its top is cut off by the widget's edge, and both follow the width because their x is a
        // share of it.
        painter.drawEllipse(QPointF(width() * 0.85, 10), 46, 46);
        painter.drawEllipse(QPointF(width() * 0.12, kBanner - 6), 30, 30);
    }

private:
    QWidget *m_avatar;
};

// A side column 280 wide that scrolls on its own; `content` takes its cards.
QScrollArea *profileSideColumn(QWidget *parent, QWidget **content)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFixedWidth(280);
    // The content follows the width of the scroll area, so its cards fill the column instead of
    // keeping their own preferred width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    *content = new QWidget;
    scroll->setWidget(*content);
    // Callers cast content->layout() back to QVBoxLayout without a check, so this must stay a
    // QVBoxLayout.
    auto *column = new QVBoxLayout(*content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    return scroll;
}

// A row of the record times: a small blue dot, the label in grey and the
// value below it in bold.
QWidget *profileTimelineRow(const QString &label, const QString &value, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"timelineRow"_s);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    line->addWidget(app_icon::view(u"dot"_s, 8, dtColor(kAccent), row), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(campaign_page::elidedLabel(label, 11, 500, u"#64748B"_s, row));
    QLabel *shown = profileText(value, 13, 700, u"#0F172A"_s, row);
    shown->setObjectName(u"timelineValue"_s);
    texts->addWidget(shown);
    line->addLayout(texts, 1);
    return row;
}

// The key of the Record Info section: the same four values its rows show. A time added to that
// card must be added here too, or a change in it alone would not redraw the card.
QStringList profileTimes(const Campaign &c)
{
    return {c.createdOn.value_or(QString()), c.updatedAt.value_or(QString()), c.startDatetime.value_or(QString()),
            c.lastExecutedAt.value_or(QString())};
}

} // namespace

CampaignProfileScreenDesktop::CampaignProfileScreenDesktop(qint64 campaignId, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CampaignProfileScreenDesktop"_s);
    campaign_page::paintPageBackground(this);
    // The page holds on to this controller but does not own it outright: it is registered in the
    // locator, and m_ctrl is tested before use in the callbacks that may run later.
    m_ctrl = &CampaignDetailController::replaceRegistered();
    m_ctrl->setCampaignId(campaignId);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    // The three fixed views are made up front and kept, because rebuild() switches between them
    // and state() tells them apart by comparing pointers. The columns join the stack later.
    m_loading = pageLoadingView({.diameter = 32}, m_stack);
    m_stack->addWidget(m_loading);
    m_missing = pageMessageView({.picture = PagePicture{.svg = u"assets/svg/megaphone.svg"_s, .size = 56},
                                 .text = u"Campaign not found"_s,
                                 .textColor = QColor(0x94, 0xA3, 0xB8)},
                                m_stack);
    m_stack->addWidget(m_missing);
    m_failed = pageFailureView(u"the campaign"_s, {}, [this] {
        if (m_ctrl)
            m_ctrl->fetchAll();
    }, m_stack);
    m_stack->addWidget(m_failed);

    // The watches are in place before fetchAll(), so a value it sets straight away is not missed.
    // The id was set earlier still, since the fetch depends on it.
    m_ctrl->campaign.watch(this, [this] { rebuild(); });
    m_ctrl->campaignFailure.watch(this, [this] { rebuild(); });
    m_ctrl->recipientsFailure.watch(this, [this] { rebuildRecipients(); });
    m_ctrl->isLoadingDetail.watch(this, [this] { rebuild(); });
    m_ctrl->recipients.watch(this, [this] { rebuildRecipients(); });
    m_ctrl->isLoadingRecipients.watch(this, [this] { rebuildRecipients(); });
    m_ctrl->fetchAll();
    // Picks the first view explicitly, so the page does not depend on a notification having come
    // from the fetch.
    rebuild();
}

CampaignProfileScreenDesktop::~CampaignProfileScreenDesktop()
{
    // Only this page's controller leaves the locator, never a later page's.
    auto &locator = platform::Locator::instance();
    if (m_ctrl && locator.tryFind<CampaignDetailController>() == m_ctrl.data())
        locator.remove<CampaignDetailController>();
}

// Passed to both edit drawers as their saved callback. It leaves the cards alone; they change when
// the fetched record differs from the one shown.
void CampaignProfileScreenDesktop::reloadAfterEdit()
{
    // After a saved edit the profile loads its campaign again.
    if (m_ctrl)
        m_ctrl->fetchAll();
}

// Names the view on top of the stack. With the three fixed views ruled out, the remaining one is
// the columns.
QString CampaignProfileScreenDesktop::state() const
{
    return m_stack->currentWidget() == m_loading ? u"loading"_s
           : m_stack->currentWidget() == m_missing ? u"missing"_s
           : m_stack->currentWidget() == m_failed  ? u"failed"_s
                                                   : u"shown"_s;
}

// Gathers texts by kind of widget, labels first, then HTML views, then clamped values, so the
// order is not the order on screen. It is empty until the columns exist, and it still reads them
// when another view lies on top.
QStringList CampaignProfileScreenDesktop::shownTexts() const
{
    QStringList texts;
    if (!m_columns)
        return texts;
    for (const QLabel *label : m_columns->findChildren<QLabel *>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    for (const AppHtmlView *html : m_columns->findChildren<AppHtmlView *>())
        texts.append(html->shownText());
    for (const ClampedTextReadMore *value : m_columns->findChildren<ClampedTextReadMore *>())
        texts.append(value->property("fullText").toString());
    return texts;
}

int CampaignProfileScreenDesktop::recipientRows() const
{
    // Counts widgets by object name below the table, which leaves out the header because that has
    // a name of its own. The name here must match the one given in rebuildRecipients().
    return m_recipients ? int(m_recipients->parentWidget()->findChildren<QWidget *>(u"recipientRow"_s).size()) : 0;
}

void CampaignProfileScreenDesktop::editBasicDetails()
{
    if (m_ctrl && m_ctrl->campaign()) {
        // The drawer can stay open after this page is gone. The guarded pointer turns null in that
        // case, so a late save does nothing instead of calling into a deleted page.
        const QPointer<CampaignProfileScreenDesktop> self(this);
        [[maybe_unused]] auto showing = showCampaignBasicDetailsEditDrawer(*m_ctrl->campaign(), this, [self] {
            if (self)
                self->reloadAfterEdit();
        });
    }
}

void CampaignProfileScreenDesktop::editTimeSpan()
{
    // Without a loaded campaign there is no record to hand to the drawer, so the click is ignored.
    if (m_ctrl && m_ctrl->campaign()) {
        const QPointer<CampaignProfileScreenDesktop> self(this);
        [[maybe_unused]] auto showing = showCampaignTimeSpanEditDrawer(*m_ctrl->campaign(), this, [self] {
            if (self)
                self->reloadAfterEdit();
        });
    }
}

void CampaignProfileScreenDesktop::rebuild()
{
    if (!m_ctrl)
        return;
    // "Campaign not found" only after a load that worked; a failed load
    // shows no earlier record either.
    if (const std::optional<QString> failure = m_ctrl->campaignFailure(); failure && !m_ctrl->isLoadingDetail()) {
        // This view wins over a campaign still held from before. While a new load runs the failure
        // is passed over, so a retry shows the ring, or the columns if a campaign is held.
        m_failed->setReason(*failure);
        m_stack->setCurrentWidget(m_failed);
        return;
    }
    if (!m_ctrl->campaign()) {
        // No campaign means two different things: while a load runs the answer is still open, and
        // after it the campaign does not exist.
        m_stack->setCurrentWidget(m_ctrl->isLoadingDetail() ? m_loading : m_missing);
        return;
    }
    // A reload that keeps a campaign keeps the columns on screen; the cards
    // follow the record when it arrives.
    if (!m_columns)
        buildColumns();
    // The sections are brought up to date before the columns come to the front, so the first
    // showing already has its cards.
    updateSections(*m_ctrl->campaign());
    m_stack->setCurrentWidget(m_columns);
}

// Must run once per page: the column functions append to m_sections, so a second run would
// register the sections twice. rebuild() ensures this by testing m_columns.
void CampaignProfileScreenDesktop::buildColumns()
{
    // Set before the column functions are called, since they use it as the parent of their scroll
    // areas.
    m_columns = new QWidget(m_stack);
    auto *row = new QHBoxLayout(m_columns);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(leftColumn());
    row->addWidget(middleColumn(), 1);
    row->addWidget(rightColumn());
    m_stack->addWidget(m_columns);
    // Recipients may have arrived before there was a table; those calls returned early because
    // m_recipients was null. This call draws what the controller holds by now.
    rebuildRecipients();
}

// Registers a card without making it; the first updateSections() does that. keyOf must list the
// campaign values that build reads, because a value left out can change without the card being
// drawn again.
QVBoxLayout *CampaignProfileScreenDesktop::addSection(QVBoxLayout *column, QWidget *parent,
                                                      std::function<QStringList(const Campaign &)> keyOf,
                                                      std::function<QWidget *(const Campaign &, QWidget *)> build)
{
    // The holder keeps the section's place in the column. Cards come and go inside it, so a
    // replaced card does not move behind its neighbours.
    auto *holder = new QWidget(parent);
    auto *slot = new QVBoxLayout(holder);
    slot->setContentsMargins(0, 0, 0, 0);
    slot->setSpacing(0);
    column->addWidget(holder);
    m_sections.append(Section{slot, std::move(keyOf), std::move(build), {}, false});
    return slot;
}

void CampaignProfileScreenDesktop::updateSections(const Campaign &campaign)
{
    for (Section &section : m_sections) {
        QStringList key = section.keyOf(campaign);
        // The built flag is needed beside the key: a campaign without a template gives an empty
        // key, equal to the initial one, and the template card would otherwise not be made the
        // first time.
        if (section.built && key == section.key)
            continue;
        QWidget *holder = section.slot->parentWidget();
        // The old card leaves the slot before the new one is made, so the slot holds a single
        // card.
        clearLayoutNow(section.slot);
        QWidget *card = section.build(campaign, holder);
        section.slot->addWidget(card);
        // A widget added to a layout that is already on screen is otherwise shown only on a later
        // pass of the event loop.
        card->show();
        section.key = std::move(key);
        section.built = true;
        // Counts the cards made, across all sections, so a reload that brings the same record
        // leaves it unchanged.
        ++m_cardBuilds;
    }
}

QWidget *CampaignProfileScreenDesktop::leftColumn()
{
    QWidget *content = nullptr;
    QScrollArea *scroll = profileSideColumn(m_columns, &content);
    auto *column = static_cast<QVBoxLayout *>(content->layout());

    // The cover card uses name, type and status only, so an edit of the description or the dates
    // leaves it standing.
    addSection(
        column, content, [](const Campaign &c) { return QStringList{c.campaignName, c.campaignType, c.campaignStatus}; },
        [](const Campaign &c, QWidget *parent) {
            QVBoxLayout *inner = nullptr;
            QWidget *card = profileCard(parent, &inner);
            // The cover runs to the card's edges; the rest keeps the card's inset.
            inner->setContentsMargins(0, 0, 0, 14);
            inner->addWidget(new CampaignProfileCover(profileInitials(c.campaignName), c.campaignName, card));
            auto *details = new QVBoxLayout;
            details->setContentsMargins(16, 0, 16, 0);
            details->setSpacing(10);
            inner->addLayout(details);
            auto *name = profileText(c.campaignName.isEmpty() ? cd::kDash : c.campaignName, 15, 700, u"#0F172A"_s, card);
            name->setAlignment(Qt::AlignCenter);
            details->addWidget(name);
            // A campaign without a type gets no row here, whereas the Basic Details card below
            // shows a dash for it.
            if (const QString type = cd::humanise(c.campaignType); !type.isEmpty()) {
                auto *typeRow = new QHBoxLayout;
                typeRow->setSpacing(6);
                typeRow->addStretch(1);
                typeRow->addWidget(app_icon::view(u"megaphone"_s, 12, QColor(0x64, 0x74, 0x8B), card));
                ElidedLabel *typeLine = campaign_page::elidedLabel(type, 12, 400, u"#64748B"_s, card);
                typeLine->setObjectName(u"profileTypeLine"_s);
                // As wide as its text, narrower (cut with "…") only when the card is.
                typeLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
                typeRow->addWidget(typeLine);
                typeRow->addStretch(1);
                details->addLayout(typeRow);
            }
            auto *rule = new QFrame(card);
            rule->setFixedHeight(1);
            rule->setStyleSheet(u"background:#E2E8F0;"_s);
            details->addWidget(rule);
            details->addWidget(profileStatusChip(c.campaignStatus, card));
            return card;
        });

    addSection(
        column, content,
        [](const Campaign &c) {
            return QStringList{c.campaignName,
                               c.campaignType,
                               c.description.value_or(QString()),
                               c.campaignStatus,
                               c.startDatetime.value_or(QString()),
                               c.lastExecutedAt.value_or(QString())};
        },
        [this](const Campaign &c, QWidget *parent) {
            QVBoxLayout *inner = nullptr;
            QWidget *card = profileCard(parent, &inner);
            inner->addWidget(profileHeader(u"flag"_s, u"Basic Details"_s, [this] { editBasicDetails(); }, card));
            inner->addWidget(profileField(u"Campaign Name"_s, c.campaignName, card, u"megaphone"_s));
            inner->addWidget(profileField(u"Campaign Type"_s, cd::humanise(c.campaignType), card, u"category"_s));
            inner->addWidget(profileField(u"Description"_s, c.description.value_or(QString()), card));
            inner->addWidget(profileCaption(u"flag"_s, u"Status"_s, card));
            inner->addWidget(profileStatusChip(c.campaignStatus, card));
            inner->addWidget(profileField(u"Start Date"_s, profileDate(c.startDatetime), card, u"play"_s));
            inner->addWidget(profileField(u"End Date"_s, profileDate(c.lastExecutedAt), card, u"stop"_s));
            return card;
        });

    // Keeps a missing number apart from zero: no value gives an empty text and so a dash, while 0
    // is shown as "0". The lambdas below capture it by value because they are stored in m_sections
    // and outlive this function.
    const auto number = [](const std::optional<qint64> &value) { return value ? QString::number(*value) : QString(); };
    addSection(
        column, content,
        [number](const Campaign &c) {
            return QStringList{c.timeSpanType.value_or(QString()), number(c.timeSpanStartRange),
                               number(c.timeSpanEndRange)};
        },
        [this, number](const Campaign &c, QWidget *parent) {
            QVBoxLayout *inner = nullptr;
            QWidget *card = profileCard(parent, &inner);
            inner->addWidget(profileHeader(u"clock"_s, u"Time Span"_s, [this] { editTimeSpan(); }, card));
            inner->addWidget(profileField(u"Unit"_s, c.timeSpanType.value_or(QString()).toUpper(), card));
            inner->addWidget(profileField(u"Start Range"_s, number(c.timeSpanStartRange), card));
            inner->addWidget(profileField(u"End Range"_s, number(c.timeSpanEndRange), card));
            return card;
        });
    column->addStretch();
    return scroll;
}

QWidget *CampaignProfileScreenDesktop::middleColumn()
{
    m_middleScroll = new QScrollArea(m_columns);
    m_middleScroll->setWidgetResizable(true);
    m_middleScroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    m_middleScroll->setWidget(content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);

    addSection(
        column, content,
        [](const Campaign &c) {
            // Missing counters count as zeros, both in the key and on the tiles. A record that
            // changes from no counters to zero counters therefore keeps its row.
            const RecipientStats counters = c.recipientStats.value_or(RecipientStats{});
            return QStringList{QString::number(c.totalRecipients.value_or(0)), QString::number(counters.delivered),
                               QString::number(counters.pending), QString::number(counters.failed)};
        },
        [](const Campaign &c, QWidget *parent) {
            auto *row = new QWidget(parent);
            auto *stats = new QHBoxLayout(row);
            stats->setContentsMargins(0, 0, 0, 0);
            stats->setSpacing(12);
            const RecipientStats counters = c.recipientStats.value_or(RecipientStats{});
            const struct
            {
                QString label;
                qint64 count;
                QString colour;
            } cards[] = {{u"Total Recipients"_s, c.totalRecipients.value_or(0), u"#0F172A"_s},
                         {u"Delivered"_s, counters.delivered, u"#16A34A"_s},
                         {u"Pending"_s, counters.pending, u"#D97706"_s},
                         {u"Failed"_s, counters.failed, u"#DC2626"_s}};
            for (const auto &card : cards) {
                QVBoxLayout *inner = nullptr;
                QWidget *box = profileCard(row, &inner);
                // A pale tile inside the white column.
                box->setObjectName(u"statCard"_s);
                // Renaming the box took it out of reach of the #profileCard rules, so the sheet is
                // replaced along with the name.
                box->setStyleSheet(u"#statCard{background:#F8FAFC;border:1px solid #EEF2F6;border-radius:12px;}"_s);
                inner->addWidget(profileText(QString::number(card.count), 22, 700, card.colour, box));
                inner->addWidget(profileText(card.label, 11, 500, u"#64748B"_s, box));
                stats->addWidget(box, 1);
            }
            return row;
        });

    addSection(
        column, content,
        [](const Campaign &c) {
            return QStringList{c.campaignStatus, c.createdOn.value_or(QString()), c.updatedAt.value_or(QString())};
        },
        [](const Campaign &c, QWidget *parent) {
            QVBoxLayout *inner = nullptr;
            QWidget *card = profileCard(parent, &inner);
            inner->addWidget(profileSectionStrip(u"info"_s, u"Campaign Overview"_s, card));
            auto *grid = new QGridLayout;
            grid->addWidget(profileCaption(u"flag"_s, u"Campaign Status"_s, card), 0, 0);
            grid->addWidget(profileStatusChip(c.campaignStatus, card), 1, 0, Qt::AlignLeft);
            // Spans rows 0 and 1 so that the field stands beside the status caption and the chip
            // together; in row 0 alone it would push the two apart.
            grid->addWidget(profileField(u"Created On"_s, profileDate(c.createdOn), card), 0, 1, 2, 1, Qt::AlignTop);
            grid->addWidget(profileField(u"Updated At"_s, profileDate(c.updatedAt), card), 2, 0);
            inner->addLayout(grid);
            return card;
        });

    // The recipients card is made once; its rows follow the controller's list.
    QVBoxLayout *inner = nullptr;
    column->addWidget(profileCard(content, &inner));
    inner->addWidget(profileSectionStrip(u"groups"_s, u"Recipients List"_s, content));
    m_recipientsScroll = new QScrollArea(content);
    m_recipientsScroll->setObjectName(u"recipientsScroll"_s);
    m_recipientsScroll->setWidgetResizable(true);
    m_recipientsScroll->setFrameShape(QFrame::NoFrame);
    // The vertical bar can stay off because fitRecipientsHeight() makes the area as tall as its
    // rows.
    m_recipientsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_recipientsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Its height is set from the rows it holds; a scroll area's own policy
    // would let the card take up spare page height around it.
    m_recipientsScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *rows = new QWidget;
    rows->setObjectName(u"recipientsTable"_s);
    // Below this width the table stops shrinking and scrolls sideways instead of squeezing its six
    // columns.
    rows->setMinimumWidth(campaign_profile::kRecipientsMinWidth);
    // m_recipients doubles as the sign that the table exists: rebuildRecipients() returns while it
    // is null. The scroll area is assigned before it, so code past that test can use both.
    m_recipients = new QVBoxLayout(rows);
    m_recipients->setContentsMargins(0, 0, 0, 0);
    m_recipients->setSpacing(0);
    m_recipientsScroll->setWidget(rows);
    inner->addWidget(m_recipientsScroll);
    column->addStretch();
    // The next page of recipients when the list is scrolled to its end.
    connect(m_middleScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (m_ctrl && value >= m_middleScroll->verticalScrollBar()->maximum() && m_ctrl->hasMoreRecipients())
            m_ctrl->loadMoreRecipients();
    });
    // Paging listens to this scroll area, not to the table's, since the table has no vertical
    // scrolling of its own.
    return m_middleScroll;
}

// Empties the table and puts `state` in it, or nothing when it is null. The present state is
// deleted on the way, so it must not be passed in again. The header goes too and is made anew with
// the next rows.
void CampaignProfileScreenDesktop::showRecipientState(QWidget *state)
{
    for (QWidget *row : std::as_const(m_recipientRows))
        delete row;
    // The two lists run side by side, one widget and one recipient per index, so they are cleared
    // together.
    m_recipientRows.clear();
    m_shownRecipients.clear();
    delete m_recipientHeader;
    m_recipientHeader = nullptr;
    delete m_recipientState;
    m_recipientState = state;
    if (state) {
        m_recipients->addWidget(state);
        state->show();
    }
}

// The recipients' rows stand in a bordered table; a state (a ring, the
// empty note, a failure) stands without the border.
void CampaignProfileScreenDesktop::showTableFrame(bool framed)
{
    // A property that was never set reads as false, so a first call without a border does nothing.
    if (!m_recipientsScroll || m_recipientsScroll->property("framed").toBool() == framed)
        return;
    m_recipientsScroll->setProperty("framed", framed);
    m_recipientsScroll->setStyleSheet(
        framed ? u"#recipientsScroll{border:1px solid #E2E8F0;border-radius:8px;background:white;}"_s : QString());
    // Applies the new sheet now rather than at the next showing, because fitRecipientsHeight()
    // soon reads the frame width.
    m_recipientsScroll->ensurePolished();
}

// Brings the table in line with the controller's recipients. An empty list leads to one of three
// states, a ring, a failure or a note; otherwise the rows are compared with those on screen. Each
// path that changes the table ends by fitting its height.
void CampaignProfileScreenDesktop::rebuildRecipients()
{
    if (!m_recipients || !m_ctrl)
        return;
    QWidget *parent = m_recipients->parentWidget();
    const QList<CampaignRecipient> &rows = m_ctrl->recipients();
    if (rows.isEmpty()) {
        const bool loading = m_ctrl->isLoadingRecipients();
        // A failure left from an earlier load is passed over while a new one runs, so a retry
        // shows the ring.
        const std::optional<QString> failure = loading ? std::nullopt : m_ctrl->recipientsFailure();
        // The reason is part of the key, so a second failure with another text replaces the first,
        // while a repeated notification of the same state changes nothing.
        const QString stateKey = loading ? u"loading"_s : failure ? u"failed\n"_s + *failure : u"empty"_s;
        if (m_recipientState && m_recipientStateKey == stateKey && m_recipientRows.isEmpty())
            return;
        // While a reload runs, the state keeps the height of the rows it
        // replaces, so the column under the reader does not jump.
        const int keptHeight = m_recipientRows.isEmpty() ? 0 : parent->height();
        m_recipientStateKey = stateKey;
        showTableFrame(false);
        // A note or a failure spans the visible width; a ring stands in the
        // table's width, so a reload keeps the table where it was scrolled.
        if (!loading)
            parent->setMinimumWidth(0);
        if (failure) {
            // Clears the table first, so that the failure widget placed next is the layout's last
            // item.
            showRecipientState(nullptr);
            if (dtPlaceSectionFailure(m_recipients, u"recipients"_s, failure, [this] {
                    if (m_ctrl)
                        [[maybe_unused]] auto again = m_ctrl->fetchRecipients();
                })) {
                // The helper adds the widget itself, so it is fetched back from the end of the
                // layout. Kept as the current state, it is removed like the others when rows or
                // another state come. If nothing was placed, the code goes on to the empty note.
                m_recipientState = m_recipients->itemAt(m_recipients->count() - 1)->widget();
                fitRecipientsHeight();
                return;
            }
        }
        QWidget *state = loading ? pageLoadingView({.diameter = 24, .stroke = 2}, parent)
                                 : pageMessageView({.picture = PagePicture{.svg = u"assets/svg/group_off.svg"_s, .size = 28},
                                                    .text = u"No recipients yet"_s, .textPx = 13, .textWeight = 400,
                                                    .textColor = QColor(0x94, 0xA3, 0xB8)},
                                                   parent);
        state->setObjectName(u"recipientsEmpty"_s);
        // The ring stands in a band 140 high; the empty note in a pale box
        // across the width.
        state->setMinimumHeight(std::max(loading ? 140 : 120, keptHeight));
        if (!loading) {
            state->setAttribute(Qt::WA_StyledBackground);
            state->setStyleSheet(u"#recipientsEmpty{background:#F8FAFC;border-radius:8px;}"_s);
        }
        showRecipientState(state);
        fitRecipientsHeight();
        return;
    }
    // Rows are about to be shown, so a ring, note or failure goes first; left in place it would
    // take up the header's position in the layout.
    if (m_recipientState) {
        delete m_recipientState;
        m_recipientState = nullptr;
        m_recipientStateKey.clear();
    }
    showTableFrame(true);
    // Restores the width that a note or a failure had set to 0.
    parent->setMinimumWidth(campaign_profile::kRecipientsMinWidth);
    const QStringList titles{u"Recipient Name"_s, u"Contact"_s, u"Type"_s, u"Status"_s, u"Scheduled Date"_s, u"Sent At"_s};
    constexpr int kStatusColumn = 3;
    // Stretch factors in the order of the titles, 16 parts in all, so the status column gets about
    // an eighth of the free width. Header and rows share them, which keeps the columns in line.
    const int shares[] = {3, 3, 2, 2, 3, 3};
    const auto line = [&](const QStringList &cells, bool header, int index) {
        auto *row = new QWidget(parent);
        row->setObjectName(header ? u"recipientHeader"_s : u"recipientRow"_s);
        row->setAttribute(Qt::WA_StyledBackground);
        // The header and the odd rows are pale grey, the even rows white: row 0 is white, row 1
        // grey. The stripe is fixed when the row is made, so a row must keep its index.
        row->setStyleSheet(u"#%1{background:%2;border-bottom:1px solid #E2E8F0;}"_s.arg(
            row->objectName(), header || index % 2 ? u"#F8FAFC"_s : u"white"_s));
        auto *cellsRow = new QHBoxLayout(row);
        cellsRow->setContentsMargins(12, 10, 12, 10);
        cellsRow->setSpacing(12);
        for (int i = 0; i < cells.size(); ++i) {
            // A missing status stays a plain dash in the cell's own colour instead of a pill
            // around a dash.
            if (!header && i == kStatusColumn && cells.at(i) != cd::kDash) {
                cellsRow->addWidget(recipientStatusPill(cells.at(i), row), shares[i]);
                continue;
            }
            const QString colour = header ? u"#475569"_s
                : i == 1                  ? u"#2196F3"_s
                : i == 0                  ? u"#0F172A"_s
                                          : u"#64748B"_s;
            ElidedLabel *cell = campaign_page::elidedLabel(
                cells.at(i), header ? 11 : 12, header ? 700 : (i == 0 ? 500 : 400), colour, row);
            cellsRow->addWidget(cell, shares[i]);
        }
        return row;
    };
    // Missing on the first fill and after any state, because showRecipientState() deletes it.
    // Otherwise the same header is kept.
    if (!m_recipientHeader) {
        m_recipientHeader = line(titles, true, 0);
        m_recipients->insertWidget(0, m_recipientHeader);
        // Shown now, so that the table's height counts it at once.
        m_recipientHeader->show();
    }
    // The contact is the e-mail address if there is one, else the phone number, else a dash; an
    // empty string counts as missing.
    const auto recipientCells = [](const CampaignRecipient &r) {
        const QString contact = r.recipientEmail && !r.recipientEmail->isEmpty()   ? *r.recipientEmail
                                : r.recipientPhone && !r.recipientPhone->isEmpty() ? *r.recipientPhone
                                                                                   : cd::kDash;
        const QString status = r.messageStatus.value_or(QString()).trimmed();
        return QStringList{r.recipientName.isEmpty() ? cd::kDash : r.recipientName, contact, cd::humanise(r.modelName),
                           status.isEmpty() ? cd::kDash : cd::humanise(status), profileDate(r.scheduledTime),
                           profileDate(r.sentAt)};
    };
    // Row by row: an unchanged recipient keeps its row (and its place, so its
    // stripe); a changed one gets a new row; rows past the list go.
    while (m_recipientRows.size() > rows.size()) {
        // Deleted at once and not later, so the height measured at the end no longer counts these
        // rows. Both lists drop their last entry together.
        delete m_recipientRows.takeLast();
        m_shownRecipients.removeLast();
    }
    // With 20 rows shown and a list grown to 40, the first 20 compare equal and are skipped, and
    // only rows 20 to 39 are made. A recipient inserted at the top shifts the others, so the rows
    // after it are made again.
    for (int i = 0; i < rows.size(); ++i) {
        if (i < m_shownRecipients.size() && m_shownRecipients.at(i) == rows.at(i))
            continue;
        QWidget *row = line(recipientCells(rows.at(i)), false, i);
        // The header is the layout's first item, row i its (i + 1)th.
        m_recipients->insertWidget(i + 1, row);
        row->show();
        if (i < m_recipientRows.size()) {
            // The new row went in just before the old one, which moved to position i + 2. Deleting
            // the old widget takes it out of the layout, and the rows behind it return to their
            // places.
            delete m_recipientRows.at(i);
            m_recipientRows[i] = row;
            m_shownRecipients[i] = rows.at(i);
        } else {
            m_recipientRows.append(row);
            m_shownRecipients.append(rows.at(i));
        }
    }
    fitRecipientsHeight();
}

// Needs the scroll area and its table to exist, which rebuildRecipients() has checked through
// m_recipients.
void CampaignProfileScreenDesktop::fitRecipientsHeight()
{
    // The table shows every row; the page scrolls it up and down, its own
    // bar only sideways.
    QWidget *rows = m_recipientsScroll->widget();
    rows->adjustSize();
    // Room for the sideways bar is set aside even when it is hidden, so it does not cover the last
    // row when it appears. Rows of 300, a bar of 14 and a frame of 1 give 300 + 14 + 2 = 316.
    m_recipientsScroll->setFixedHeight(rows->sizeHint().height()
                                       + m_recipientsScroll->horizontalScrollBar()->sizeHint().height()
                                       + 2 * m_recipientsScroll->frameWidth());
}

QWidget *CampaignProfileScreenDesktop::rightColumn()
{
    QWidget *content = nullptr;
    QScrollArea *scroll = profileSideColumn(m_columns, &content);
    auto *column = static_cast<QVBoxLayout *>(content->layout());
    // profileTimes serves directly as the key function; it reads the same four times as the rows
    // made here.
    addSection(column, content, profileTimes, [](const Campaign &c, QWidget *parent) {
        QVBoxLayout *inner = nullptr;
        QWidget *card = profileCard(parent, &inner);
        inner->setSpacing(12);
        inner->addWidget(profileHeader(u"fingerprint"_s, u"Record Info"_s, {}, card));
        const std::pair<QString, std::optional<QString>> times[] = {{u"Created On"_s, c.createdOn},
                                                                    {u"Updated At"_s, c.updatedAt},
                                                                    {u"Start Date"_s, c.startDatetime},
                                                                    {u"End Date"_s, c.lastExecutedAt}};
        for (const auto &[label, value] : times) {
            const QString shown = profileDate(value);
            inner->addWidget(profileTimelineRow(label, shown.isEmpty() ? u"Not Available"_s : shown, card));
        }
        return card;
    });

    addSection(
        column, content,
        [](const Campaign &c) {
            const auto &info = c.messageTemplateInfo;
            // The type belongs to the key because it decides whether the body is drawn as HTML or
            // as plain text.
            return info ? QStringList{info->templateType, info->templateSubject.value_or(QString()),
                                      info->templateBody.value_or(QString())}
                        : QStringList{};
        },
        [](const Campaign &c, QWidget *parent) {
            QVBoxLayout *inner = nullptr;
            QWidget *card = profileCard(parent, &inner);
            inner->addWidget(profileHeader(u"document"_s, u"Template Preview"_s, {}, card));
            const auto &info = c.messageTemplateInfo;
            if (info && info->templateSubject && !info->templateSubject->isEmpty())
                inner->addWidget(profileText(*info->templateSubject, 12, 700, u"#0F172A"_s, card));
            // Trimming makes a body of spaces and line breaks count as none, so it gets the note
            // below instead of an empty box.
            const QString body = info ? info->templateBody.value_or(QString()).trimmed() : QString();
            // The body, or the note that there is none, in a pale blue box
            // across the card.
            auto *box = new QFrame(card);
            box->setObjectName(u"templatePreviewBox"_s);
            box->setStyleSheet(u"#templatePreviewBox{background:#EFF6FF;border:none;border-radius:8px;}"_s);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(12, 10, 12, 10);
            inner->addWidget(box);
            if (body.isEmpty()) {
                boxColumn->addWidget(profileText(u"No template attached"_s, 12, 400, u"#94A3B8"_s, box));
            } else {
                // A body that is not empty can only have come from info, so info is set on this
                // path and can be read without another test.
                AppHtmlView::Options options;
                // The preview draws the body as HTML; a WhatsApp template's parts
                // are plain text, so one of those reads as typed.
                options.html = template_display::typeKind(info->templateType) == template_display::TypeKind::WhatsApp
                    ? platform::ViewText::plain(body)
                    : platform::ViewText::html(body);
                options.color = QColor(0x1E, 0x29, 0x3B);
                options.fontPx = 12;
                options.lineHeightPercent = 140;
                options.paragraphGap = 6;
                auto *preview = new AppHtmlView(options, box);
                preview->setObjectName(u"templatePreview"_s);
                boxColumn->addWidget(preview);
            }
            return card;
        });
    // Takes up the spare height, so the cards stay at the top at their own size.
    column->addStretch();
    return scroll;
}
