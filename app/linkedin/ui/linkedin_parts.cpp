/*
 * Supplies the small shared pieces of the LinkedIn pages: status texts and colours, badges,
 * avatars, an agent selector with its menu, a score, an arrow, a switch and helpers for scroll
 * areas and replaced widgets. A status code goes through one table that gives both text and
 * colour, and the badge builds its pill from the two. The selector keeps a list and a choice;
 * showChoice puts them on the button, entries turns them into menu rows, and choose only reports a
 * pick through the callback. What the button shows changes through setAgents.
 */
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/layout_clear.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_row_menu.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/network_image_cache.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include <algorithm>
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"

#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/eased_scroll.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QStyleOption>
#include <QStyle>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct StatusEntry
{
    QString label;
    QRgb color;
};

// Keys are trimmed lower-case codes, so a caller must bring its code to that form before the
// lookup. The table is built on the first call and shared by label and color, which keeps a
// status's text and hue together.
const QHash<QString, StatusEntry> &vocabulary()
{
    static const QHash<QString, StatusEntry> table{
        {u"enriched"_s, {u"Enriched"_s, 0xFF15803D}},
        {u"connected"_s, {u"Connected"_s, 0xFF16A34A}},
        {u"replied"_s, {u"Replied"_s, 0xFF0D9488}},
        {u"captured"_s, {u"Captured"_s, 0xFF0891B2}},
        {u"messaged_1"_s, {u"Messaged"_s, 0xFF1E9BE1}},
        {u"chitchat_active"_s, {u"Chitchat"_s, 0xFF2563EB}},
        {u"invited"_s, {u"Invited"_s, 0xFF6366F1}},
        {u"invite_sent"_s, {u"Invite Sent"_s, 0xFF7C3AED}},
        {u"warmed"_s, {u"Warmed"_s, 0xFFE65100}},
        {u"linkedin_rate_limited"_s, {u"Rate Limited"_s, 0xFFB45309}},
        {u"ghosted"_s, {u"Ghosted"_s, 0xFF64748B}},
        {u"disqualified"_s, {u"Disqualified"_s, 0xFFEC4899}},
        {u"opening_dm_failed"_s, {u"DM Failed"_s, 0xFFC2410C}},
        {u"invite_failed"_s, {u"Invite Failed"_s, 0xFFDB0000}},
        {u"active"_s, {u"Active"_s, 0xFF16A34A}},
        {u"paused"_s, {u"Paused"_s, 0xFF64748B}},
        {u"queued"_s, {u"Queued"_s, 0xFF6366F1}},
    };
    return table;
}

// The six entries match the upper limit of the clamp in paletteColor; a change in their number has
// to be made in both places.
constexpr QRgb kPalette[] = {0xFF3B82F6, 0xFF8B5CF6, 0xFF22C55E, 0xFFF59E0B, 0xFFEF4444, 0xFF14B8A6};

// A hash that stays the same across runs (FNV-1a over the UTF-16 text).
quint32 stableHash(const QString &text)
{
    // Unsigned arithmetic wraps at 32 bits by definition, and the hash relies on that. An empty
    // text runs no round and returns this start value.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

QString countLine(int count)
{
    return QString::number(count) + (count == 1 ? u" agent"_s : u" agents"_s);
}

} // namespace

namespace linkedin_status {

QString humanize(const QString &code)
{
    if (code.trimmed().isEmpty())
        return u"—"_s;
    // Runs of blanks and underscores count as one break, and the rest of each word is lowered:
    // "opening__DM sent" becomes "Opening Dm Sent".
    static const QRegularExpression separators(u"[\\s_]+"_s);
    QStringList words;
    for (const QString &piece : code.split(separators, Qt::SkipEmptyParts))
        words.append(piece.left(1).toUpper() + piece.mid(1).toLower());
    return words.join(u' ');
}

QString label(const QString &code)
{
    const auto found = vocabulary().constFind(code.trimmed().toLower());
    if (found != vocabulary().constEnd())
        return found->label;
    // The fallback gets the code as passed in, since humanize does its own splitting and casing.
    return humanize(code);
}

// Narrows down in steps: a blank code gets a fixed slate, a known code its table colour, an
// unknown code the colour of the first fragment it contains, and anything else a neutral grey.
QColor color(const QString &code)
{
    const QString key = code.trimmed().toLower();
    if (key.isEmpty())
        return QColor::fromRgba(0xFF94A3B8);
    const auto found = vocabulary().constFind(key);
    if (found != vocabulary().constEnd())
        return QColor::fromRgba(found->color);
    // The order decides when several fragments match: "invite_failed_twice" holds both "fail" and
    // "invite" and turns red because "fail" stands first. A code such as "messaged_2", absent from
    // the table, still gets the blue of "messaged_1".
    static const QList<std::pair<QString, QRgb>> rules{{u"fail"_s, 0xFFDB0000},
                                                         {u"disqualif"_s, 0xFFEC4899},
                                                         {u"messaged"_s, 0xFF1E9BE1},
                                                         {u"invite"_s, 0xFF7C3AED},
                                                         {u"warm"_s, 0xFFE65100}};
    for (const auto &[part, rgb] : rules) {
        if (key.contains(part))
            return QColor::fromRgba(rgb);
    }
    return QColor::fromRgba(0xFF64748B);
}

} // namespace linkedin_status

QLabel *linkedinPlainLabel(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Names and other outside text may hold angle brackets; plain format shows them as typed,
    // where automatic detection could read them as markup.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(style);
    return label;
}

// Takes the first and last word and skips those between: "Mary Jane Watson" gives "MW", a single
// "Ann" gives "A", and a blank name gives "?".
QString linkedinInitials(const QString &name)
{
    static const QRegularExpression blanks(u"\\s+"_s);
    const QStringList pieces = name.trimmed().split(blanks, Qt::SkipEmptyParts);
    if (pieces.isEmpty() || pieces.first().isEmpty())
        return u"?"_s;
    if (pieces.size() == 1)
        return pieces.first().left(1).toUpper();
    return (pieces.first().left(1) + pieces.last().left(1)).toUpper();
}

LinkedinStatusBadge::LinkedinStatusBadge(const QString &status, std::optional<QString> count, QWidget *parent)
    : QLabel(parent)
{
    setObjectName(u"linkedinStatusBadge"_s);
    // The count follows the label after a blank, so "messaged_1" with a count of 12 reads
    // "Messaged 12".
    QString text = linkedin_status::label(status);
    if (count)
        text += u' ' + *count;
    setText(text);
    setTextFormat(Qt::PlainText);
    const QColor fg = linkedin_status::color(status);
    const bool blank = status.trimmed().isEmpty();
    // A blank status gets a solid pale fill. Other pills reuse their text colour at 13 % opacity,
    // so one table colour serves both.
    QColor fill = blank ? QColor(0xF1, 0xF5, 0xF9) : fg;
    if (!blank)
        fill.setAlphaF(0.13f);
    // HexArgb carries the alpha into the style sheet; the default form of QColor::name() drops it
    // and would fill the pill with the full text colour.
    setStyleSheet(u"QLabel{color:%1;background:%2;border-radius:10px;padding:2px 10px;font-size:12px;font-weight:600;}"_s
                      .arg(fg.name(QColor::HexArgb), fill.name(QColor::HexArgb)));
    // Maximum lets a layout squeeze the badge below its size hint, down to minimumSizeHint, but
    // not stretch it wider than its text needs.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    keepPillRound(this, 10);
    // Holds the whole text, since paintEvent may show it cut.
    setToolTip(text);
}

// Returns the text unchanged when it fits; paintEvent compares the two to learn whether anything
// has to be cut.
QString LinkedinStatusBadge::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

// Lets the badge shrink, which QLabel's own hint would prevent by asking for the full text width.
QSize LinkedinStatusBadge::minimumSizeHint() const
{
    // Room for the first letter and the ellipsis inside the pill.
    const QMargins margins = contentsMargins();
    const int least = fontMetrics().horizontalAdvance(text().left(1) + QChar(0x2026));
    // The smaller width wins, so a text narrower than its first letter plus ellipsis does not
    // claim more room than it fills.
    return {std::min(least, fontMetrics().horizontalAdvance(text())) + margins.left() + margins.right(),
            QLabel::minimumSizeHint().height()};
}

// Cuts the text only while painting. Storing the cut text with setText would lose the rest, and
// the badge could not show more when it gets wider again.
void LinkedinStatusBadge::paintEvent(QPaintEvent *event)
{
    if (shownText() == text()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter); // the pill the style sheet draws
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment() | Qt::AlignVCenter | Qt::TextSingleLine),
                          option.palette, isEnabled(), shownText(), foregroundRole());
}

LinkedinMiniAvatar::LinkedinMiniAvatar(const QString &name, const QString &imageUrl, int size, bool bordered,
                                       QWidget *parent)
    : QWidget(parent), m_name(name), m_imageUrl(imageUrl), m_bordered(bordered)
{
    setFixedSize(size, size);
    if (!m_imageUrl.isEmpty()) {
        connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this, [this](const QString &url) {
            // The signal comes with the address of the picture that arrived, and only the avatar
            // that shows it needs a repaint. With `this` as context the connection ends with the
            // widget.
            if (url == m_imageUrl)
                update();
        });
    }
}

QString LinkedinMiniAvatar::letter() const
{
    const QString trimmed = m_name.trimmed();
    return trimmed.isEmpty() ? u"?"_s : trimmed.left(1).toUpper();
}

QColor LinkedinMiniAvatar::paletteColor() const
{
    // The same name gets the same colour each time. The clamp keeps the divisor at 1 or more and
    // the index inside the six palette entries.
    return QColor::fromRgba(kPalette[stableHash(m_name) % quint32(std::clamp(m_paletteSize, 1, 6))]);
}

void LinkedinMiniAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset of 1 px leaves room for the border: its 2 px pen is centred on the edge of this
    // box and so just reaches the edge of the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath circle;
    circle.addEllipse(box);
    // While the cache has no picture this is null and a fallback is drawn; the imageReady
    // connection then repaints the avatar once the picture is there.
    const QPixmap picture = m_imageUrl.isEmpty() ? QPixmap() : NetworkImageCache::instance().pixmap(m_imageUrl);
    if (!picture.isNull()) {
        p.setClipPath(circle);
        p.drawPixmap(box.toRect(), picture.scaled(box.size().toSize(), Qt::KeepAspectRatioByExpanding,
                                                  Qt::SmoothTransformation));
        // The clip is lifted before the border is drawn, or the outer half of the ring would be
        // cut away.
        p.setClipping(false);
    } else if (m_plainFallback) {
        p.fillPath(circle, QColor(0xE2, 0xE8, 0xF0));
    } else {
        QColor tint = paletteColor();
        tint.setAlphaF(0.15f);
        p.fillPath(circle, tint);
        QFont f = font();
        // The letter scales with the avatar but stays at 8 px or more: a width of 28 gives
        // int(11.76) = 11, a width of 16 gives 6 and is raised to 8.
        f.setPixelSize(qMax(8, int(width() * 0.42)));
        f.setBold(true);
        p.setFont(f);
        p.setPen(paletteColor());
        p.drawText(box, Qt::AlignCenter, letter());
    }
    if (m_bordered) {
        p.setPen(QPen(Qt::white, 2));
        // No brush was set on this painter, so only the ring is drawn and the picture or letter
        // under it stays.
        p.drawEllipse(box);
    }
}

LinkedinSimpleAvatar::LinkedinSimpleAvatar(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setObjectName(u"linkedinSimpleAvatar"_s);
    setFixedSize(kSize, kSize);
    // The text is only painted, so assistive tools learn it from this name.
    setAccessibleName(text);
}

void LinkedinSimpleAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE2, 0xE8, 0xF0));
    p.drawEllipse(QRectF(rect()));
    QFont f = font();
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x1B, 0x1B, 0x1B));
    p.drawText(rect(), Qt::AlignCenter, m_text);
}

LinkedinStackedMiniAvatars::LinkedinStackedMiniAvatars(const QList<LinkedinAgent> &agents, int size, QWidget *parent)
    : QWidget(parent)
{
    // At most three avatars are shown, however long the list. With no agents a general icon takes
    // their place and the widget is still one avatar wide.
    const int shown = int(std::min<qsizetype>(agents.size(), 3));
    if (shown == 0) {
        setFixedSize(size, size);
        app_icon::circle(u"multi_person"_s, int(size * 0.6), QColor(0x21, 0x96, 0xF3), QColor(0xDB, 0xEA, 0xFE), size, this);
        return;
    }
    // Each avatar covers part of the one before it, as later children lie on top. At size 28 the
    // step is int(15.4) = 15, and three avatars take 2 * 15 + 28 = 58 px.
    const int step = int(size * 0.55);
    setFixedSize((shown - 1) * step + size, size);
    for (int i = 0; i < shown; ++i) {
        auto *avatar = new LinkedinMiniAvatar(agents.at(i)->agentName, agents.at(i)->agentAvatarUrl, size, true, this);
        avatar->move(i * step, 0);
    }
}

LinkedinAgentSelectorDesktop::LinkedinAgentSelectorDesktop(QList<LinkedinAgent> agents, LinkedinAgent selected,
                                                           std::function<void(LinkedinAgent)> onChanged,
                                                           Options options, QWidget *parent)
    : QPushButton(parent), m_agents(std::move(agents)), m_selected(std::move(selected)),
      m_onChanged(std::move(onChanged)), m_options(options)
{
    setObjectName(u"linkedinAgentSelector"_s);
    setFixedSize(options.width, options.height);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QPushButton#linkedinAgentSelector{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                  "text-align:left;}QPushButton#linkedinAgentSelector:hover{border-color:#93C5FD;}"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 4, 10, 4);
    row->setSpacing(8);
    // The picture has a layout of its own, so showChoice can swap it without touching the labels
    // and the arrow.
    m_picture = new QHBoxLayout;
    m_picture->setContentsMargins(0, 0, 0, 0);
    row->addLayout(m_picture);
    auto *labels = new QVBoxLayout;
    labels->setSpacing(0);
    // Both lines keep to one line, cut with "…" in the fixed face.
    m_title = new ElidedLabel(QString(), this);
    m_title->setObjectName(u"title"_s);
    m_title->setStyleSheet(u"font-weight:600;color:#1B1B1B;font-size:13px;"_s);
    labels->addWidget(m_title);
    m_subtitle = new ElidedLabel(QString(), this);
    m_subtitle->setObjectName(u"subtitle"_s);
    m_subtitle->setStyleSheet(u"color:#677489;font-size:11px;"_s);
    labels->addWidget(m_subtitle);
    row->addLayout(labels, 1);
    row->addWidget(app_icon::view(u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89), this));
    // Has to come after the picture layout and both labels are made, as it fills all three.
    showChoice();
    connect(this, &QPushButton::clicked, this, &LinkedinAgentSelectorDesktop::openMenu);
}

// Updates the button in place and does not call the callback, so an owner may use it from inside
// that callback without a loop. A menu already open keeps the rows it was built with.
void LinkedinAgentSelectorDesktop::setAgents(QList<LinkedinAgent> agents, LinkedinAgent selected)
{
    m_agents = std::move(agents);
    m_selected = std::move(selected);
    showChoice();
}

void LinkedinAgentSelectorDesktop::showChoice()
{
    // The picture of the choice: its avatar, the stacked avatars of all
    // agents, or an empty disc.
    clearLayoutLater(m_picture);
    const int avatar = m_options.showDetails ? 28 : 22;
    if (m_selected)
        m_picture->addWidget(new LinkedinMiniAvatar(m_selected->agentName, m_selected->agentAvatarUrl, avatar, true, this));
    else if (m_options.showAllOption)
        m_picture->addWidget(new LinkedinStackedMiniAvatars(m_agents, avatar, this));
    else
        m_picture->addWidget(new LinkedinMiniAvatar(QString(), QString(), avatar, true, this));
    m_title->setText(titleText());
    const QString subtitle = m_options.showDetails ? subtitleText() : QString();
    m_subtitle->setText(subtitle);
    // Hidden rather than left empty, so the line takes no height and the title stands alone.
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString LinkedinAgentSelectorDesktop::titleText() const
{
    if (m_selected)
        return m_selected->agentName.isEmpty() ? u"Agent"_s : m_selected->agentName;
    return m_options.showAllOption ? u"All Agents"_s : u"Select Agent"_s;
}

QString LinkedinAgentSelectorDesktop::subtitleText() const
{
    if (m_selected)
        return m_selected->companyName;
    return m_options.showAllOption ? countLine(int(m_agents.size())) : QString();
}

// The order here is the order of the menu rows, and openMenu maps a row's index back to an entry
// through it. "All Agents" is checked when nothing is selected.
QList<LinkedinAgentSelectorDesktop::Entry> LinkedinAgentSelectorDesktop::entries() const
{
    QList<Entry> out;
    if (m_options.showAllOption)
        out.append({linkedinAllAgentsSentinel(), u"All Agents"_s, countLine(int(m_agents.size())), !m_selected});
    // The checked agent is matched by id, so the mark survives a reload that brings new objects
    // for the same agents.
    for (const LinkedinAgent &agent : m_agents)
        out.append({agent, agent->agentName.isEmpty() ? u"Agent"_s : agent->agentName, agent->companyName,
                    m_selected && m_selected->id == agent->id});
    return out;
}

void LinkedinAgentSelectorDesktop::choose(const LinkedinAgent &agent)
{
    // The entry for all agents has id 0 and reaches the callback as an empty LinkedinAgent, so the
    // receiver only has to test for one. m_selected is left alone: the button keeps its old face
    // until setAgents is called.
    if (m_onChanged)
        m_onChanged(agent && agent->id != 0 ? agent : LinkedinAgent());
}

namespace {

// One entry of the agent menu: the picture, the two lines and the check.
DtMenuRow *linkedinAgentMenuRow(const LinkedinAgentSelectorDesktop::Entry &entry, const QList<LinkedinAgent> &agents)
{
    auto *row = new DtMenuRow(56);
    row->setObjectName(u"agentMenuRow"_s);
    row->setLabel(entry.title);
    // An entry without a real agent, with none or id 0, shows the stacked avatars of the whole
    // list. The cast gives both branches one type.
    QWidget *picture = entry.agent && entry.agent->id != 0
                           ? static_cast<QWidget *>(
                                 new LinkedinMiniAvatar(entry.agent->agentName, entry.agent->agentAvatarUrl, 28, true, row))
                           : new LinkedinStackedMiniAvatars(agents, 28, row);
    // Lets a press on the picture go through to the row, which is the button that has to receive
    // it.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->content()->addWidget(picture);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    auto *title = new ElidedLabel(entry.title, row);
    title->setObjectName(u"title"_s);
    title->setFont(dt_style::dtFont(13, 600));
    title->setStyleSheet(u"color:#1B1B1B;background:transparent;"_s);
    lines->addWidget(title);
    if (!entry.subtitle.isEmpty()) {
        auto *subtitle = new ElidedLabel(entry.subtitle, row);
        subtitle->setObjectName(u"subtitle"_s);
        subtitle->setFont(dt_style::dtFont(11));
        subtitle->setStyleSheet(u"color:#677489;background:transparent;"_s);
        lines->addWidget(subtitle);
    }
    row->content()->addLayout(lines, 1);
    QWidget *check = dtGlyphView(DtGlyph::Check, QColor(0x21, 0x96, 0xF3), 16, row);
    check->setObjectName(u"check"_s);
    check->setVisible(entry.checked);
    row->content()->addWidget(check);
    return row;
}

} // namespace

void LinkedinAgentSelectorDesktop::openMenu()
{
    // One menu at a time: a click while the popup still exists does nothing.
    if (m_popup)
        return;
    const QList<Entry> shown = entries();
    QList<QAbstractButton *> rows;
    for (const Entry &entry : shown)
        rows.append(linkedinAgentMenuRow(entry, m_agents));
    // The pick may arrive after the selector is gone, so the callback holds a guarded pointer. It
    // also holds its own copy of the entries, so an index still means the row that was clicked
    // even if setAgents has replaced the list since.
    QPointer<LinkedinAgentSelectorDesktop> self(this);
    m_popup = openDtRowMenu(this, rows, std::max(width(), 200), 360, [self, shown](int index) {
        if (self && index >= 0 && index < shown.size())
            self->choose(shown.at(index).agent);
    });
}

DtRowMenu *LinkedinAgentSelectorDesktop::menu() const
{
    // Null both when no popup is open and when its panel is not a DtRowMenu.
    return m_popup ? qobject_cast<DtRowMenu *>(m_popup->panel()) : nullptr;
}

void openLinkedinContactProfile(const LinkedinLeadModel &lead)
{
    // The contact page is opened by the CRM record's id, so a lead without one gets a warning and
    // goes no further.
    if (!lead.crmRecordId) {
        titledSnackBar(DesktopToasts::mainWindow(), u"No contact linked"_s,
                       u"This LinkedIn lead has not been imported as a CRM contact yet."_s, ToastType::warning);
        return;
    }
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    // Without a registered navigation controller the call ends quietly, with no message.
    if (!nav)
        return;
    // "Contact" replaces only an unset name; a name that is set but empty is passed on as it is.
    nav->push(ShellPages::create(u"ContactProfileScreenDesktop"_s, lead.fullName.value_or(u"Contact"_s),
                                 {{u"id"_s, *lead.crmRecordId}, {u"isFromMaster"_s, false}}),
              lead.fullName.value_or(u"Contact"_s));
}

LinkedinFlameScore::LinkedinFlameScore(qint64 score, QWidget *parent) : QWidget(parent), m_score(score)
{
    setObjectName(u"flameScore"_s);
    setMinimumHeight(20);
}

QString LinkedinFlameScore::text() const
{
    // Zero and negative scores count as no score. paintEvent uses the same limit of 1 to drop the
    // flame, so the two tests must change together.
    return m_score < 1 ? u"—"_s : QString::number(m_score);
}

QSize LinkedinFlameScore::sizeHint() const
{
    return {60, 20};
}

void LinkedinFlameScore::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(m_score < 1 ? QFont::Normal : QFont::DemiBold);
    p.setFont(f);
    const qreal mid = height() / 2.0;
    if (m_score < 1) {
        p.setPen(QColor(0x94, 0xA3, 0xB8));
        p.drawText(QRectF(0, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        return;
    }
    // The orange flame before the score.
    app_icon::paint(p, QRectF(0, mid - 7, 14, 14), u"flame"_s, QColor(0xE6, 0x51, 0x00));
    p.setPen(QColor(0x1B, 0x1B, 0x1B));
    // The text starts at 16, which leaves 2 px after the 14 px flame.
    p.drawText(QRectF(16, 0, width() - 16, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

LinkedinTurningArrow::LinkedinTurningArrow(QColor colour, int size, QWidget *parent)
    : QWidget(parent), m_colour(std::move(colour)), m_size(size)
{
    setFixedSize(size, size);
    // Clicks pass through to the widget under the arrow.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    app_icon::markIcon(this, u"arrow_down"_s);
}

void LinkedinTurningArrow::setOpen(bool open, bool animate)
{
    // Asking for the present state ends here only when no turn is recorded. During a turn the call
    // goes on, so that animate = false can cut it short at the target.
    if (open == m_open && !m_turn)
        return;
    m_open = open;
    app_icon::markIcon(this, open ? u"arrow_up"_s : u"arrow_down"_s);
    // The old turn is stopped first, or two animations would write m_angle in the same period.
    if (m_turn)
        m_turn->stop();
    const qreal target = open ? 180 : 0;
    // An arrow that is not on show jumps straight to its target, as nobody would see it turn.
    if (!animate || !isVisible()) {
        m_angle = target;
        update();
        return;
    }
    auto *turn = new QVariantAnimation(this);
    turn->setDuration(300);
    turn->setEasingCurve(QEasingCurve::InOutCubic);
    // Starts from the angle on screen: closing while the arrow stands at 120 turns it from 120
    // back to 0, without a jump to 180 first.
    turn->setStartValue(m_angle);
    turn->setEndValue(target);
    connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
    m_turn = turn;
    platform::Clock::startAnimation(turn, QAbstractAnimation::DeleteWhenStopped);
}

void LinkedinTurningArrow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the origin to the centre, turns, and moves back, so the arrow spins in place and not
    // around its top left corner. The drawing is always the down arrow; at 180 degrees it points
    // up.
    p.translate(width() / 2.0, height() / 2.0);
    p.rotate(m_angle);
    p.translate(-width() / 2.0, -height() / 2.0);
    app_icon::paint(p, QRectF(0, 0, width(), height()), u"arrow_down"_s, m_colour);
}

// Hands back the scroll area and, through `rows`, the layout to which the caller adds its rows.
// `rows` must not be null, as it is written without a check.
QScrollArea *linkedinRowsArea(QWidget *parent, QVBoxLayout **rows)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *host = new QWidget(scroll);
    *rows = new QVBoxLayout(host);
    (*rows)->setContentsMargins(0, 0, 0, 0);
    (*rows)->setSpacing(0);
    // The scroll area takes ownership of the host here, and the layout goes with it.
    scroll->setWidget(host);
    return scroll;
}

LinkedinSwitch::LinkedinSwitch(QColor accent, QWidget *parent) : QCheckBox(parent), m_accent(accent)
{
    setFixedSize(36, 20);
}

void LinkedinSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    QColor fill = isChecked() ? m_accent : QColor(0xCB, 0xD5, 0xE1);
    // Only the track fades when disabled; the knob stays fully white.
    if (!isEnabled())
        fill.setAlphaF(0.5f);
    p.setBrush(fill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
    // At 36 x 20 the track is 34 x 18 from x = 1, so the knob is 14 wide with a gap of 2 around
    // it. Its left edge is at 1 + 2 = 3 when off and at 35 - 2 - 14 = 19 when on.
    const qreal knob = track.height() - 4;
    const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}

// Swaps `old` for `replacement` without losing the keyboard focus or the scroll position. The
// steps depend on their order: note the focus, release it, show the new widget, then hide the old
// one.
void linkedinRetireReplaced(QWidget *old, QWidget *replacement)
{
    if (!old)
        return;
    QWidget *focused = QApplication::focusWidget();
    const bool hadFocus = focused && old->isAncestorOf(focused);
    // The name is read while the focused widget is still in place; it is the only link to its
    // counterpart in the replacement.
    const QString name = hadFocus ? focused->objectName() : QString();
    // Hiding a focused widget would pass the focus on to the next one and
    // let a scroll area jump to it: the focus is let go first.
    if (hadFocus)
        focused->clearFocus();
    // The replacement shows now, not after the next layout pass: the column
    // never stands without both, so the scroll bar keeps its place.
    if (replacement && replacement->parentWidget() && replacement->parentWidget()->isVisible())
        replacement->show();
    old->hide();
    // Deletion waits for the event loop, so a handler of a button inside `old` can call this and
    // still return through a live object.
    old->deleteLater();
    // Focus returns only to a widget with the same object name that accepts focus. An unnamed one
    // stays without it, so controls that should keep focus through a rebuild need stable names.
    if (hadFocus && replacement && !name.isEmpty())
        if (QWidget *again = replacement->findChild<QWidget *>(name); again && again->focusPolicy() != Qt::NoFocus)
            again->setFocus(Qt::OtherFocusReason);
}

void linkedinScrollToEnd(QScrollArea *area)
{
    const QPointer<QScrollArea> scroll(area);
    // Waits for the event loop, so that rows just added can be laid out before the end is looked
    // up. With `area` as context the call is dropped if the area is destroyed first.
    QTimer::singleShot(0, area, [scroll] {
        if (scroll)
            eased_scroll::toEnd(scroll, 200);
    });
}
