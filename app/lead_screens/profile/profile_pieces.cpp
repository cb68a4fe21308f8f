/*
 * Builds the small widgets the lead profile is put together from: labels, pills, cards, field
 * rows, link values and placeholders. The label helpers set font and ink in one place, and the
 * larger pieces are assembled from them and from GlyphView. Children are mostly made without a
 * parent and get one when their layout is attached to a widget, so a piece owns what was added to
 * it. Blank values are replaced by kNoValue in the field row and the link value, so callers can
 * pass on raw text.
 */
#include "app/lead_screens/profile/profile_pieces.h"

#include "app/core/link_launcher.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/lead_screens/profile/profile_rules.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/text_style.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/text/plain_labels.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace lead_profile {

QLabel *textLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a value such as "<b>x</b>" would be rendered as
    // markup rather than shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setFont(widget_style::uiFont(pixelSize, weight));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color.name()));
    return label;
}

QLabel *elidedLabel(const QString &text, qreal pixelSize, int weight, const QColor &color, QWidget *parent)
{
    auto *label = new ElidedLabel(text, parent);
    label->setFont(widget_style::uiFont(pixelSize, weight));
    label->setStyleSheet(u"color: %1; background: transparent;"_s.arg(color.name()));
    // The label may show a shortened text, so the tooltip carries the whole of it.
    label->setToolTip(text);
    return label;
}

// Starts from textLabel and then replaces its style sheet, which is why the ink is set again
// below. An invalid `border` colour means no border. Fill and border are written as #AARRGGBB to
// keep their alpha, while the ink is written without alpha.
QLabel *pillLabel(const QString &text, qreal pixelSize, const QColor &ink, const QColor &fill, const QColor &border,
                  QWidget *parent)
{
    QLabel *label = textLabel(text, pixelSize, 600, ink, parent);
    // A style-sheet radius above half the height is dropped, which leaves
    // square corners; a fixed height keeps the pill round.
    const int height = QFontMetrics(label->font()).height() + 6;
    // With a font height of 15 the pill is 21 high and its radius 21 / 2 = 10; integer division
    // rounds down, so the radius stays within half the height.
    label->setFixedHeight(height);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"color: %1; background: %2; border: %3; border-radius: %4px; padding: 0 8px;"_s.arg(
        ink.name(), fill.name(QColor::HexArgb),
        border.isValid() ? u"1px solid %1"_s.arg(border.name(QColor::HexArgb)) : u"none"_s,
        QString::number(height / 2)));
    return label;
}

QLabel *coverTag(const QString &text, const CoverTagLook &look, const QString &tooltip, QWidget *parent)
{
    auto *tag = new QLabel(text, parent);
    tag->setObjectName(u"coverBadge"_s);
    tag->setTextFormat(Qt::PlainText);
    QFont font = widget_style::uiFont(8, QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    tag->setFont(font);
    tag->setAlignment(Qt::AlignCenter);
    // The selector names the badge because a widget's style sheet also reaches its tooltip; bare
    // properties would give the tooltip the same border and padding.
    tag->setStyleSheet(u"QLabel#coverBadge { color: %1; background: %2; border: 1px solid %3; border-radius: 3px;"
                       " padding: 2px 5px; }"_s.arg(look.ink.name(), look.fill.name(), look.border.name()));
    tag->setToolTip(tooltip);
    return tag;
}

// With both flags false this returns an empty row, not null.
QWidget *coverTagRow(bool openToWork, const CoverTagLook &openToWorkLook, bool premium, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"coverBadges"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    if (openToWork)
        layout->addWidget(coverTag(u"OPEN TO WORK"_s, openToWorkLook));
    if (premium)
        layout->addWidget(coverTag(u"PREMIUM"_s, kPremiumTag, u"LinkedIn Premium"_s));
    // Gives the row its size right away, so it can be placed by hand without a parent layout.
    row->adjustSize();
    return row;
}

StyledText *centredLines(const QString &text, qreal pixelSize, int weight, const QColor &color, int maxLines,
                         QWidget *parent)
{
    const QFont font = widget_style::uiFont(pixelSize, weight);
    auto *label = new StyledText(text, TextStyle{font, color, pixelSize}, parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A limit of zero or less is raised to one line.
    label->setMaxLines(qMax(1, maxLines));
    label->setOverflow(TextOverflow::Ellipsis);
    label->setToolTip(text);
    return label;
}

// `content` may be null: OverviewSection passes null and fills the column itself. The column is
// installed here in every case, and that subclass depends on it.
Card::Card(QWidget *content, int padding, QWidget *parent) : QFrame(parent)
{
    setObjectName(u"profileCard"_s);
    // Styled by its type, so a card given a name of its own stays a card.
    setStyleSheet(u"lead_profile--Card { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(12);
    if (content)
        column->addWidget(content);
}

// Trims the value first, so "  Pune " shows "Pune" and a value of spaces counts as missing.
// m_valueText records the text chosen, placeholder included, while the view may clamp a long one
// to three lines.
OverviewFieldRow::OverviewFieldRow(Glyph glyph, const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_label(label)
{
    const QString text = value.trimmed();
    QWidget *view = nullptr;
    if (text.isEmpty()) {
        m_valueText = kNoValue;
        view = textLabel(kNoValue, 13, 500, colors::kFaint);
    } else {
        m_valueText = text;
        view = new ClampedTextReadMore(text, label, 3, TextStyle::make(QFont::DemiBold, 13, colors::kInk));
    }
    build(glyph, view);
}

// For a value that is already a widget, such as a badge or a link; m_valueText is not set on this
// path.
OverviewFieldRow::OverviewFieldRow(Glyph glyph, const QString &label, QWidget *value, QWidget *parent)
    : QWidget(parent), m_label(label)
{
    build(glyph, value);
}

// Shared end of both constructors, to be run once per row since it installs the layout. It reads
// m_label, which the initialiser lists set beforehand, and expects a non-null `value`.
void OverviewFieldRow::build(Glyph glyph, QWidget *value)
{
    setObjectName(u"overviewFieldRow"_s);
    m_value = value;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption = new QHBoxLayout;
    caption->setSpacing(6);
    caption->addWidget(new GlyphView(glyph, colors::kMuted, 14));
    caption->addWidget(elidedLabel(m_label, 12, 400, colors::kMuted), 1);
    column->addLayout(caption);
    auto *valueLine = new QHBoxLayout;
    valueLine->setContentsMargins(0, 0, 0, 0);
    valueLine->addWidget(value, 1);
    column->addLayout(valueLine);
}

// Derives the whole chip from one colour: fill at 10 % opacity, edge at 35 %, glyph and text at
// full strength. HexArgb is needed for the first two, as the plain colour name would drop the
// alpha and paint them solid.
StatusChip::StatusChip(const QColor &color, Glyph glyph, const QString &label, QWidget *parent)
    : QFrame(parent), m_text(label)
{
    setObjectName(u"statusChip"_s);
    QColor fill = color;
    fill.setAlphaF(0.10f);
    QColor edge = color;
    edge.setAlphaF(0.35f);
    setStyleSheet(u"QFrame#statusChip { background: %1; border: 1px solid %2; border-radius: 12px; }"_s.arg(
        fill.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
    // Maximum keeps the chip from being stretched wider than its content by a roomy layout.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The radius must stay within half the height for the corners to show.
    setFixedHeight(24);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 10, 0);
    row->setSpacing(5);
    row->addWidget(new GlyphView(glyph, color, 14));
    row->addWidget(textLabel(label, 12, 700, color));
}

// Fills left to right, then down: the fourth widget (i = 3) lands in row 1, column 1, and an odd
// count leaves the last right-hand cell empty. Equal stretch shares spare width evenly, and top
// alignment keeps a short row level with the start of a taller neighbour.
TwoColGrid::TwoColGrid(const QList<QWidget *> &rows, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    for (qsizetype i = 0; i < rows.size(); ++i)
        grid->addWidget(rows.at(i), int(i / 2), int(i % 2), Qt::AlignTop);
}

// Passes Card no content and no padding, then builds its own strip, divider and body in Card's
// column. The style sheet set here replaces the one from Card.
OverviewSection::OverviewSection(Glyph glyph, const QString &title, QWidget *content, std::function<void()> onEdit,
                                 QWidget *parent)
    : Card(nullptr, 0, parent), m_title(title)
{
    setObjectName(u"profileCard"_s);
    setStyleSheet(u"lead_profile--OverviewSection { background: white; border: 1px solid #E5E7EB; border-radius: 10px; }"_s);
    // The cast holds because Card's constructor installs a QVBoxLayout; giving Card another kind
    // of layout would break it.
    auto *column = static_cast<QVBoxLayout *>(layout());
    // Inside the card's one-pixel border, which the strip must not cover.
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    // The header strip, a one-pixel divider and the content under them.
    auto *strip = new QFrame;
    strip->setObjectName(u"sectionHeader"_s);
    // The radius is the card's 10px less its 1px border, so the strip's corners follow the inside
    // of the outline.
    strip->setStyleSheet(u"QFrame#sectionHeader { background: #FAFBFC; border: none;"
                         " border-top-left-radius: 9px; border-top-right-radius: 9px; }"_s);
    auto *header = new QHBoxLayout(strip);
    header->setContentsMargins(16, 10, 12, 10);
    header->setSpacing(10);
    auto *tile = new QFrame;
    tile->setObjectName(u"iconTile"_s);
    tile->setFixedSize(26, 26);
    QColor tint = colors::kBlue;
    tint.setAlphaF(0.10f);
    tile->setStyleSheet(u"QFrame#iconTile { background: %1; border-radius: 7px; }"_s.arg(tint.name(QColor::HexArgb)));
    auto *tileLayout = new QHBoxLayout(tile);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->addWidget(new GlyphView(glyph, colors::kBlue, 15), 0, Qt::AlignCenter);
    header->addWidget(tile);
    header->addWidget(textLabel(title, 14, 700, colors::kInk), 1);
    // An empty callback gives a section without an Edit button.
    if (onEdit) {
        m_edit = new QPushButton(u"Edit"_s);
        m_edit->setObjectName(u"editLink"_s);
        m_edit->setCursor(Qt::PointingHandCursor);
        m_edit->setFlat(true);
        m_edit->setFont(widget_style::uiFont(13, 600));
        // Drawn at 32 pixels and shown at 14, so there is detail to spare on a screen scaled to
        // 200 % (28 pixels). The pixmap must be cleared first, as a new one has undefined
        // contents.
        m_edit->setIcon(QIcon([] {
            QPixmap pixmap(32, 32);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            paintGlyph(painter, QRectF(0, 0, 32, 32), Glyph::Edit, colors::kLink);
            return pixmap;
        }()));
        m_edit->setIconSize(QSize(14, 14));
        m_edit->setStyleSheet(u"QPushButton { color: #2196F3; border: none; background: transparent; padding: 2px 4px; }"
                              "QPushButton:hover { text-decoration: underline; }"_s);
        // The callback is moved into the connection, so `onEdit` must not be tested or called
        // after this.
        connect(m_edit, &QPushButton::clicked, this, [onEdit = std::move(onEdit)] { onEdit(); });
        header->addWidget(m_edit);
    }
    column->addWidget(strip);
    auto *divider = new QFrame;
    divider->setObjectName(u"sectionDivider"_s);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"QFrame#sectionDivider { background: #E5E7EB; border: none; }"_s);
    column->addWidget(divider);
    auto *body = new QVBoxLayout;
    // Together with the card's 1px margin this puts the content 16 pixels from the outer edge.
    body->setContentsMargins(15, 15, 15, 15);
    body->setSpacing(12);
    if (content)
        body->addWidget(content);
    column->addLayout(body);
}

InitialsCircle::InitialsCircle(const QString &name, int diameter, const QColor &color, QWidget *parent)
    : QWidget(parent), m_initials(initials(name)), m_color(color)
{
    setFixedSize(diameter, diameter);
}

// Leaves m_color invalid, which is how paintEvent knows to use the gradient.
InitialsCircle::InitialsCircle(const QString &name, int diameter, const GradientStops &gradient, QWidget *parent)
    : QWidget(parent), m_initials(initials(name)), m_gradient(gradient)
{
    setFixedSize(diameter, diameter);
}

void InitialsCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so the smoothed edge of the circle is not cut at the
    // widget's border.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_color.isValid()) {
        painter.setBrush(m_color);
    } else {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, m_gradient.from);
        gradient.setColorAt(1, m_gradient.to);
        painter.setBrush(gradient);
    }
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(box);
    painter.setPen(Qt::white);
    // The letters scale with the circle but stop shrinking at 9: a diameter of 30 gives 10.8,
    // while 20 would give 7.2 and is raised to 9.
    painter.setFont(widget_style::uiFont(qMax(9.0, height() * 0.36), 700));
    painter.drawText(box, Qt::AlignCenter, m_initials);
}

// Formats the action and time once and keeps the results, so the members hold the same strings the
// labels are given. A blank actor is shown as `noActor`, but the circle still receives the actor
// as passed.
ActivityRow::ActivityRow(const QString &actor, const QString &action, const QString &timestamp, QWidget *parent,
                         const QString &noActor, const GradientStops &avatar)
    : QWidget(parent), m_action(humanize(action)), m_time(formatDateTimeReadable(timestamp))
{
    setObjectName(u"activityRow"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(10);
    row->addWidget(new InitialsCircle(actor, 30, avatar), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(5);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    QLabel *who = elidedLabel(actor.trimmed().isEmpty() ? noActor : actor.trimmed(), 13, 700, colors::kInk);
    who->setObjectName(u"activityActor"_s);
    // The name takes the spare width and gives way when space is short, though not below 40
    // pixels.
    who->setMinimumWidth(40);
    top->addWidget(who, 1);
    top->addWidget(textLabel(m_time, 12, 400, colors::kMuted));
    column->addLayout(top);
    QLabel *pill = pillLabel(m_action, 11, QColor(0x15803D), QColor(0xDCFCE7));
    auto *pillLine = new QHBoxLayout;
    pillLine->addWidget(pill);
    // The stretch takes up the rest of the line, so the pill stays at the left and as wide as its
    // text needs.
    pillLine->addStretch(1);
    column->addLayout(pillLine);
    // The labels added to `column` get this row as their parent here, when the column joins a
    // layout already installed on a widget.
    row->addLayout(column, 1);
}

// Equal stretches above and below keep the glyph and text together in the middle of the tab.
PlaceholderTab::PlaceholderTab(Glyph glyph, const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setObjectName(u"placeholderTab"_s);
    auto *column = new QVBoxLayout(this);
    column->addStretch(1);
    column->addWidget(new GlyphView(glyph, colors::kFaint, 48), 0, Qt::AlignHCenter);
    QLabel *label = textLabel(text, 14, 500, colors::kMuted);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

// Makes either the placeholder label or the link button, not both, and labelText() tells the cases
// apart by m_button. The address is trimmed before the test, so one made of spaces counts as
// empty.
LinkValue::LinkValue(const QString &address, QWidget *parent) : QWidget(parent), m_address(address.trimmed())
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (m_address.isEmpty()) {
        m_empty = textLabel(kNoValue, 13, 500, colors::kFaint);
        row->addWidget(m_empty);
    } else {
        // A button reads "&" in its text as a shortcut marker, which an address with query
        // parameters may well contain. The tooltip gives the full address, since the button shows
        // only the label made from it.
        m_button = new QPushButton(platform::mnemonicSafe(linkLabel(m_address)));
        m_button->setObjectName(u"linkValue"_s);
        m_button->setCursor(Qt::PointingHandCursor);
        m_button->setFlat(true);
        m_button->setToolTip(m_address);
        QFont font = widget_style::uiFont(13, 600);
        font.setUnderline(true);
        m_button->setFont(font);
        m_button->setStyleSheet(u"QPushButton { color: #2196F3; border: none; background: transparent; padding: 0; text-align: left; }"_s);
        // Ignored drops the button's own width from the layout's reckoning, so a long link cannot
        // force the column wider; the stretch of 1 below gives it the room there is.
        m_button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(m_button, &QPushButton::clicked, this, [address = m_address] { LinkLauncher::open(address); });
        row->addWidget(m_button, 1);
    }
}

// Returns the button's text as set, after linkLabel and mnemonicSafe, rather than the address.
QString LinkValue::labelText() const
{
    return m_button ? m_button->text() : kNoValue;
}

// The 24px minimum keeps the handle large enough to grab when the content is very long. The
// zero-sized line controls remove the arrow buttons, and the page areas are cleared so that only
// the handle shows.
QString thinScrollBarStyle()
{
    return QStringLiteral(
        "QScrollBar:vertical { width: 6px; background: transparent; margin: 2px; }"
        "QScrollBar:horizontal { height: 4px; background: transparent; margin: 0 2px; }"
        "QScrollBar::handle { background: #CBD5E1; border-radius: 2px; min-height: 24px; min-width: 24px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }");
}

// The spinner sits in a holder that can take the full width offered, so it stays centred. Callers
// get the holder, not the spinner, and own it when `parent` is null.
QWidget *smallSpinner(QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 12, 0, 12);
    auto *spinner = new LoadingSpinner;
    spinner->setObjectName(u"smallSpinner"_s);
    spinner->setDiameter(22);
    spinner->setColor(colors::kLink);
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return holder;
}

} // namespace lead_profile
