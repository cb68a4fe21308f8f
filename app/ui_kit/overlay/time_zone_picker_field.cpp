/*
 * Lets the user choose a time zone from a searchable sheet and writes the choice into two
 * observable strings, an id and a label. A click or key press on the field calls pick(), which
 * awaits showTimeZoneSheet; the sheet emits picked, the overlay handle closes with the zone's id,
 * and the id is looked up again to give the full entry. The field keeps no copy of the choice: it
 * paints from the label string and repaints when a watch fires. Both strings belong to the caller.
 */
#include "app/ui_kit/overlay/time_zone_picker_field.h"

#include "app/ui_kit/overlay/overlay_icons.h"
#include "app/ui_kit/overlay/overlay_look.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/overlay/overlay_host.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>

using namespace widget_style;

namespace {
// Share of the window's height for the search box and list together: a window 800 high gives 480.
// Heading and margins come on top.
constexpr qreal kSheetHeightFactor = 0.6;
// Share of the window's height for the closed field: 800 gives 52.
constexpr qreal kFieldHeightFactor = 0.065;
constexpr int kSheetRadius = 16;
const QString kPlaceholder = QStringLiteral("Select Time Zone");
} // namespace

// ---- TimeZoneSheet ---------------------------------------------------------

TimeZoneSheet::TimeZoneSheet(const QString &title, int listHeight, QWidget *parent)
    : QWidget(parent)
    , m_search(new QLineEdit(this))
    , m_list(new QListWidget(this))
{
    useWhiteSurface(this);
    auto *heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(uiFont(16, 600));
    QPalette palette = heading->palette();
    palette.setColor(QPalette::WindowText, kDarkGrey);
    heading->setPalette(palette);

    m_search->setObjectName(QStringLiteral("timeZoneSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search time zone"));
    overlay_icons::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), overlay_icons::Glyph::Magnifier,
                           kHintGrey, 18);
    m_search->setFont(uiFont(14));
    m_search->setMinimumHeight(44);
    m_search->setStyleSheet(QStringLiteral("QLineEdit#timeZoneSearch { background: white; border: 1px solid #BDBDBD;"
                                           " border-radius: 8px; padding: 0 8px; color: #2A2A2A; }"
                                           "QLineEdit#timeZoneSearch:focus { border: 2px solid #2196F3; }"));
    connect(m_search, &QLineEdit::textChanged, this, &TimeZoneSheet::setQuery);

    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setFont(uiFont(14));
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    useSlimScrollBar(m_list);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; color: #2A2A2A; }"
                                         "QListWidget::item { padding: 12px 8px; border: none; }"
                                         "QListWidget::item:hover { background: #F8FAFC; }"));
    // A mouse click and a keyboard activation both end in pickShownRow, which works from the row,
    // not from the item's text.
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { pickShownRow(m_list->row(item)); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) { pickShownRow(m_list->row(item)); });

    auto *box = new QWidget(this);
    // The floor of 120 keeps some list in view in a very low window: one 150 high would give only
    // 90.
    box->setFixedHeight(std::max(120, listHeight));
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    boxLayout->setSpacing(12);
    boxLayout->addWidget(m_search);
    boxLayout->addWidget(m_list, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    layout->addWidget(heading);
    layout->addWidget(box);
    setFocusProxy(m_search);

    // The signal connected above fires only when the text changes, so the first, unfiltered fill
    // has to be requested here.
    setQuery(QString());
}

// Rebuilds the list from scratch, ignoring case. An empty query is contained in every label and so
// shows all zones. m_shown is filled in step with the list: entry n holds the index in
// kTimeZones() of the zone on row n, and the two must change together.
void TimeZoneSheet::setQuery(const QString &query)
{
    const QString needle = query.toLower();
    const QList<TimeZoneEntry> &zones = kTimeZones();
    m_shown.clear();
    m_list->clear();
    for (qsizetype i = 0; i < zones.size(); ++i) {
        if (zones.at(i).label.toLower().contains(needle)) {
            m_shown.append(int(i));
            m_list->addItem(zones.at(i).label);
        }
    }
}

QStringList TimeZoneSheet::shownLabels() const
{
    QStringList labels;
    for (const int i : m_shown)
        labels << kTimeZones().at(i).label;
    return labels;
}

void TimeZoneSheet::pickShownRow(int row)
{
    if (row < 0 || row >= m_shown.size())
        return;
    // The row is translated through m_shown: if only zones 3 and 7 match the query, m_shown is {3,
    // 7} and row 1 picks zone 7.
    emit picked(kTimeZones().at(m_shown.at(row)));
}

void TimeZoneSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF r = rect();
    shape.moveTo(r.left(), r.bottom() + 1);
    shape.lineTo(r.left(), r.top() + kSheetRadius);
    // Only the two top corners are rounded, each by a curve whose control point is the square
    // corner itself.
    shape.quadTo(r.topLeft(), QPointF(r.left() + kSheetRadius, r.top()));
    shape.lineTo(r.right() + 1 - kSheetRadius, r.top());
    shape.quadTo(QPointF(r.right() + 1, r.top()), QPointF(r.right() + 1, r.top() + kSheetRadius));
    shape.lineTo(r.right() + 1, r.bottom() + 1);
    shape.closeSubpath();
    p.fillPath(shape, Qt::white);
}

// Runs as a coroutine and gives no value when there is no host or window, when the sheet closes
// without a pick, or when the id is unknown. The context and title are read only before the
// co_await, so they need not live until the sheet closes.
QCoro::Task<std::optional<TimeZoneEntry>> showTimeZoneSheet(QWidget *context, const QString &title)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    if (!host || !host->window())
        co_return std::nullopt;
    const int listHeight = int(std::lround(host->window()->height() * kSheetHeightFactor));
    auto *sheet = new TimeZoneSheet(title, listHeight);
    const platform::OverlayHandle handle = host->showSheet(sheet);
    // The sheet's result travels as a QVariant, so just the id string is passed and the entry is
    // found again afterwards.
    QObject::connect(sheet, &TimeZoneSheet::picked, sheet,
                     [handle](const TimeZoneEntry &entry) { handle.close(entry.id); });
    const QVariant chosen = co_await handle.result();
    if (!chosen.isValid())
        co_return std::nullopt;
    const TimeZoneEntry *entry = findTimeZone(chosen.toString());
    if (!entry)
        co_return std::nullopt;
    co_return *entry;
}

// ---- TimeZonePickerField ---------------------------------------------------

TimeZonePickerField::TimeZonePickerField(const QString &sheetTitle, platform::RxString &zoneId,
                                         platform::RxString &zoneLabel, const QColor &borderColor, qreal radius,
                                         std::optional<QColor> fillColor, QWidget *parent)
    : QWidget(parent)
    , m_title(sheetTitle)
    , m_zoneId(&zoneId)
    , m_zoneLabel(&zoneLabel)
    , m_border(borderColor)
    , m_radius(radius)
    , m_fill(fillColor)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_idWatch = m_zoneId->watch(this, [this] { update(); });
    // The label is the text on show, so its watch also renews the accessible name; a change of id
    // only repaints.
    m_labelWatch = m_zoneLabel->watch(this, [this] {
        setAccessibleName(shownText());
        update();
    });
    setAccessibleName(shownText());
}

QString TimeZonePickerField::shownText() const
{
    return showsPlaceholder() ? kPlaceholder : m_zoneLabel->value();
}

bool TimeZonePickerField::showsPlaceholder() const
{
    // The watch is tested before m_zoneLabel is dereferenced, so an inactive watch gives the
    // placeholder without touching the string.
    return !m_labelWatch.isActive() || m_zoneLabel->value().isEmpty();
}

QSize TimeZonePickerField::sizeHint() const
{
    return {240, height() > 0 ? height() : 48};
}

void TimeZonePickerField::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // 6.5 % of the window's height, following it when the window resizes.
    if (window() != m_window) {
        // The field may have been moved to another window since it was last shown; the old one
        // must stop driving its height.
        if (m_window)
            m_window->removeEventFilter(this);
        m_window = window();
        m_window->installEventFilter(this);
    }
    fitHeight();
}

bool TimeZonePickerField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::Resize)
        fitHeight();
    return QWidget::eventFilter(watched, event);
}

void TimeZonePickerField::fitHeight()
{
    // Rounded to whole pixels and at least 1, so a tiny window cannot reduce the field to nothing.
    if (m_window)
        setFixedHeight(std::max(1, int(std::lround(m_window->height() * kFieldHeightFactor))));
}

void TimeZonePickerField::pick()
{
    // One sheet at a time: m_picking stays set until the awaited sheet has closed, and further
    // clicks or key presses are ignored meanwhile.
    if (m_picking || !isEnabled())
        return;
    m_picking = true;
    // The field is passed as a parameter, not captured: parameters are copied into the coroutine's
    // frame, while captures would die with this temporary lambda at the first suspension. The
    // QPointer then shows whether the field survived the wait.
    [](QPointer<TimeZonePickerField> self) -> QCoro::Task<void> {
        const std::optional<TimeZoneEntry> entry = co_await showTimeZoneSheet(self, self->m_title);
        if (!self)
            co_return;
        // Cleared before the entry is checked, so a dismissed sheet can be opened again.
        self->m_picking = false;
        if (!entry)
            co_return;
        // The label is what the box reads; it is written last.
        if (self->m_idWatch.isActive())
            self->m_zoneId->set(entry->id);
        if (self->m_labelWatch.isActive())
            self->m_zoneLabel->set(entry->label);
    }(this);
}

void TimeZonePickerField::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the field cancels the click, as with an ordinary button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
    QWidget::mouseReleaseEvent(event);
}

void TimeZonePickerField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        pick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TimeZonePickerField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_border, 1));
    p.setBrush(m_fill ? QBrush(*m_fill) : QBrush(Qt::NoBrush));
    // The half-pixel inset centres the 1-wide pen within the outermost pixels, so the border is
    // neither blurred nor cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);

    const int arrow = 24;
    const QRect arrowBox(width() - 12 - arrow, (height() - arrow) / 2, arrow, arrow);
    overlay_icons::paint(p, arrowBox, overlay_icons::Glyph::ChevronDown, kBrandBlue);

    // Leaves 12 on the left and 8 before the arrow: at a width of 300 the arrow starts at 264, and
    // the text gets 244, from 12 to 256. Longer labels are elided to that width.
    const QRect textBox(12, 0, arrowBox.left() - 8 - 12, height());
    p.setFont(uiFont(14));
    p.setPen(showsPlaceholder() ? kHintGrey : kDarkGrey);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(shownText(), Qt::ElideRight, textBox.width()));
}
