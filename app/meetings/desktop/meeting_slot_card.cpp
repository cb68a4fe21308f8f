/*
 * Shows a day's slots as tiles and replaces them with a spinner, a failure panel or a line of text
 * when there is nothing to pick. The card keeps no slot data of its own: six watched controller
 * values all lead to rebuild(), which works out the one state to show. A click on a tile writes
 * the controller's selectedSlot, and the watch on it brings rebuild() back to move the chosen
 * look. The free functions below the card make and style single tiles, wrap the month calendar,
 * put a spinner in a button and paint the glow under a chosen child.
 */
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/layout_clear.h"
#include "app/ui_kit/widgets/flow_layout.h"

#include "app/lists/table/dt_section_failure.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/meetings/window_share.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <cmath>
#include <QGridLayout>
#include <QEvent>
#include <QPainter>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Builds the state text, spinner, failure panel and tile layout once, stacked in one body; later
// changes show or hide them. The closing rebuild() is needed because nothing has been hidden by
// then.
MeetingSlotCard::MeetingSlotCard(MeetingController &controller, Look look, QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_look(look)
{
    setObjectName(u"slotCard"_s);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#slotCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    auto *title = new QLabel(m_look.title);
    m_title = title;
    title->setObjectName(u"slotTitle"_s);
    title->setStyleSheet(u"font-weight:700;font-size:14px;color:#1F2937;"_s);
    if (m_look.titleStrip) {
        // The small screens' look: a light-blue strip with the title (grey
        // border on top and sides) over a bordered box of tiles.
        setStyleSheet(u"#slotCard{background:transparent;border:none;}"_s);
        // The strip and the box draw their own borders and padding, so the card adds no room and
        // they meet without a gap.
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        title->setStyleSheet(u"#slotTitle{background:#E3F2FD;border:1px solid #E5E7EB;border-bottom:none;"
                             "border-top-left-radius:8px;border-top-right-radius:8px;padding:8px 12px;"
                             "font-weight:600;font-size:14px;color:#1F2937;}"_s);
    }
    column->addWidget(title);
    QScrollArea *scroll = plainScroll();
    scroll->setFixedHeight(m_look.bodyHeight);
    m_scroll = scroll;
    auto *body = new QWidget;
    m_body = body;
    body->setObjectName(u"slotBody"_s);
    // The filter is needed only when the tiles' height follows from the body's width; see
    // fitTileHeights().
    if (m_look.tileAspect > 0)
        body->installEventFilter(this); // tiles keep their proportion as the body's width changes
    body->setStyleSheet(u"#slotBody{background:white;}"_s);
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_state = new QLabel;
    m_state->setObjectName(u"slotState"_s);
    m_state->setAlignment(Qt::AlignCenter);
    // Twenty pixels less than the scroll area, 320 for the default 340, so the centred text fills
    // nearly the whole box without making it scroll.
    m_state->setMinimumHeight(m_look.bodyHeight - 20);
    bodyColumn->addWidget(m_state);
    // While the slots load, a spinner stands where the state text would.
    m_spinner = new QWidget;
    m_spinner->setMinimumHeight(m_look.bodyHeight - 20);
    auto *spinnerRow = new QVBoxLayout(m_spinner);
    auto *spinner = new LoadingSpinner;
    spinner->setObjectName(u"slotSpinner"_s);
    spinner->setDiameter(24);
    spinner->setColor(QColor(0x2196F3));
    spinnerRow->addWidget(spinner, 0, Qt::AlignCenter);
    bodyColumn->addWidget(m_spinner);
    // The callback reaches setBodyHeight(), which writes to m_scroll, m_state and m_spinner, so
    // this comes after all three are made.
    if (m_look.windowShare > 0)
        new WindowShare(this, m_look.windowShare, [this](int height) { setBodyHeight(height); }, 120);
    // A failed load: its reason and Retry where the tiles would be.
    MeetingController *ctrl = &m_ctrl;
    m_failure = new DtSectionFailure(u"time slots"_s, [ctrl] { ctrl->retrySlots(); });
    m_failure->setObjectName(u"slotFailure"_s);
    bodyColumn->addWidget(m_failure);
    m_grid = new QGridLayout;
    m_grid->setSpacing(8);
    // m_tiles points to whichever layout is in use, so tiles() and clearTiles() need not know
    // which. With no columns m_grid is deleted and set to null, and that null tells rebuild() and
    // fitTileHeights() that the tiles flow. A non-null m_grid therefore means columns is above 0,
    // and dividing by it is defined.
    if (m_look.columns > 0) {
        bodyColumn->addLayout(m_grid);
        m_tiles = m_grid;
    } else {
        auto *flowHost = new QWidget;
        flowHost->setObjectName(u"slotFlow"_s);
        m_tiles = new FlowLayout(flowHost, 8, 8);
        bodyColumn->addWidget(flowHost);
        delete m_grid;
        m_grid = nullptr;
    }
    // Takes up the spare height, so a few tiles stay at the top and are not spread over the box.
    bodyColumn->addStretch(1);
    scroll->setWidget(body);
    if (m_look.titleStrip) {
        auto *box = new QFrame;
        m_box = box;
        box->setObjectName(u"slotBox"_s);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(8, 8, 8, 8);
        boxColumn->addWidget(scroll);
        column->addWidget(box);
    } else {
        column->addWidget(scroll);
    }

    m_ctrl.timeSlots.watch(this, [this] { rebuild(); });
    m_ctrl.isSlotLoading.watch(this, [this] { rebuild(); });
    m_ctrl.isSlotAvailable.watch(this, [this] { rebuild(); });
    m_ctrl.slotLoadFailure.watch(this, [this] { rebuild(); });
    m_ctrl.selectedSlot.watch(this, [this] { rebuild(); });
    m_ctrl.selectedDate.watch(this, [this] { rebuild(); });
    rebuild();
}

// isVisibleTo() asks whether the label would show if the card did, so the answer holds even while
// the card itself is on a hidden page.
QString MeetingSlotCard::stateText() const { return m_state->isVisibleTo(this) ? m_state->text() : QString(); }

DtSectionFailure *MeetingSlotCard::failurePanel() const
{
    return m_failure->isVisibleTo(this) ? m_failure : nullptr;
}

// Walks the layout in order and skips items that are not buttons, so it works for the grid and the
// flow alike.
QList<QPushButton *> MeetingSlotCard::tiles() const
{
    QList<QPushButton *> shown;
    for (int i = 0; i < m_tiles->count(); ++i)
        if (auto *button = qobject_cast<QPushButton *>(m_tiles->itemAt(i)->widget()))
            shown.append(button);
    return shown;
}

// Compares with the "slot" property, which rebuild() sets without the busy prefix, so a busy slot
// is found by its bare time too. Returns null when no tile matches.
QPushButton *MeetingSlotCard::tile(const QString &label) const
{
    for (QPushButton *button : tiles())
        if (button->property("slot").toString() == label)
            return button;
    return nullptr;
}

void MeetingSlotCard::showStrip(bool shown)
{
    // The small screens' strip and bordered box frame the tiles only: the
    // spinner and the state text stand alone, centred where they would be.
    if (!m_look.titleStrip || !m_box)
        return;
    // Only the title is hidden. The box loses its border but stays visible, because the spinner,
    // the state text and the failure panel live in the scroll area inside it.
    m_title->setVisible(shown);
    m_box->setStyleSheet(shown ? u"#slotBox{background:white;border:1px solid #E5E7EB;"
                                 "border-bottom-left-radius:8px;border-bottom-right-radius:8px;}"_s
                               : u"#slotBox{background:white;border:none;}"_s);
}

// The order of the checks decides which state wins: a missing day, then loading, a failed load, a
// refused time zone, and last an empty list. Loading and failure show their own widgets and return
// early; the others share the text label, whose empty text means that tiles are shown.
void MeetingSlotCard::rebuild()
{
    // While the slots load the tiles give way to the spinner: the reader's
    // place in the slot box, and in the page around it, waits for the tiles.
    const bool waiting = m_ctrl.isSlotLoading() && !(m_look.needsDay && !m_ctrl.selectedDate());
    // A named local, so the hold lasts until the method returns, by the early returns too. The
    // condition for waiting has to match the loading branch below.
    const ScrollHold hold(m_body, waiting ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    QString state;
    bool framed = false;
    QString color = u"#6B7280"_s;
    if (m_look.needsDay && !m_ctrl.selectedDate())
        state = u"Pick a date first"_s;
    else if (m_ctrl.isSlotLoading()) {
        // This also forgets the entries, so tiles are made anew after the load even when the same
        // slots come back.
        clearTiles();
        showStrip(false);
        m_state->hide();
        m_failure->hide();
        m_spinner->show();
        return;
    } else if (const std::optional<QString> failure = m_ctrl.slotLoadFailure()) {
        clearTiles();
        showStrip(false);
        m_state->hide();
        m_spinner->hide();
        m_failure->setReason(*failure);
        m_failure->show();
        return;
    } else if (!m_ctrl.isSlotAvailable()) {
        state = u"Select Different Time Zone!"_s;
        color = u"#DB0000"_s;
    } else if (m_ctrl.timeSlots.isEmpty()) {
        state = u"No slots available"_s;
        framed = true; // the box stands, empty but for the note
    }
    m_spinner->hide();
    m_failure->hide();
    m_state->setText(state);
    m_state->setStyleSheet(u"color:%1;font-size:13px;"_s.arg(color));
    m_state->setVisible(!state.isEmpty());
    showStrip(state.isEmpty() || framed);
    if (!state.isEmpty()) {
        clearTiles();
        return;
    }
    // The same day's grid keeps its tiles: a pick only moves the chosen look.
    const QStringList entries = m_ctrl.timeSlots();
    // The busy prefix is part of an entry, so a slot that turns busy also counts as a changed
    // list. When nothing changed the pressed button survives its own click and keeps the focus.
    if (entries != m_tileEntries || m_tileList.size() != entries.size()) {
        clearTiles();
        int i = 0;
        for (const QString &entry : entries) {
            // "DISABLED|10:00" becomes a busy tile labelled "10:00"; an entry without the prefix
            // is its own label.
            const bool busy = MeetingTime::isDisabled(entry);
            const QString label = busy ? entry.mid(MeetingTime::kDisabledPrefix.size()) : entry;
            // Made as not chosen; the loop at the end gives the chosen look, for new and kept
            // tiles alike.
            auto *tile = meetingSlotTile(m_ctrl, label, label, busy, false, m_look.tiles);
            if (m_look.tileSize.isValid())
                tile->setFixedSize(m_look.tileSize);
            // Fills row by row: with 3 columns the entry at index 7 goes to row 2, column 1, both
            // counted from 0.
            if (m_grid)
                m_grid->addWidget(tile, i / m_look.columns, i % m_look.columns);
            else
                m_tiles->addWidget(tile);
            m_tileList.append(tile);
            ++i;
        }
        m_tileEntries = entries;
        // New tiles in a body whose width stays the same bring no resize event, so their heights
        // are set here.
        fitTileHeights();
    }
    for (QPushButton *tile : std::as_const(m_tileList)) {
        const bool busy = tile->property("busy").toBool();
        // A busy slot is not drawn as chosen even if the controller still holds it as the selected
        // one.
        const bool selected = !busy && m_ctrl.selectedSlot() == tile->property("slot").toString();
        // Moving the pick restyles the old and the new tile and leaves the others alone.
        if (tile->property("chosen").toBool() != selected || tile->styleSheet().isEmpty())
            styleMeetingSlotTile(tile, busy, selected, m_look.tiles);
    }
}

bool MeetingSlotCard::eventFilter(QObject *watched, QEvent *event)
{
    // The filter just listens: the event still goes on to the body.
    if (watched == m_body && event->type() == QEvent::Resize)
        fitTileHeights();
    return QWidget::eventFilter(watched, event);
}

void MeetingSlotCard::setBodyHeight(int height)
{
    // The height alone could match by chance of layout, so the minimum is compared too:
    // setFixedHeight() sets both.
    if (m_scroll->height() == height && m_scroll->minimumHeight() == height)
        return;
    m_scroll->setFixedHeight(height);
    m_state->setMinimumHeight(height - 20);
    m_spinner->setMinimumHeight(height - 20);
}

void MeetingSlotCard::fitTileHeights()
{
    // Applies just to grids whose tiles share the width; tiles of a given size and flowing tiles
    // keep theirs.
    if (m_look.tileAspect <= 0 || m_look.tileSize.isValid() || !m_body || !m_grid)
        return;
    // The columns share the body's width less the gaps between them.
    const int gaps = m_grid->horizontalSpacing() * (m_look.columns - 1);
    const int width = (m_body->width() - gaps) / std::max(1, m_look.columns);
    // With 3 columns, gaps of 8 and a body 316 wide, a tile is (316 - 16) / 3 = 100 wide; an
    // aspect of 2.5 makes it 40 high. An aspect of 4 would give 25, which is raised to 34, the
    // height meetingSlotTile() starts from.
    const int height = std::max(34, int(std::lround(width / m_look.tileAspect)));
    // New heights can resize the body and lead back here through the event filter; skipping tiles
    // that already match lets that come to rest.
    for (QPushButton *tile : std::as_const(m_tileList))
        if (tile->height() != height || tile->minimumHeight() != height)
            tile->setFixedHeight(height);
}

void MeetingSlotCard::clearTiles()
{
    clearLayoutLater(m_tiles);
    // Both lists go with the layout's tiles: m_tileList must not keep pointers to removed buttons,
    // and empty entries make the next rebuild() create tiles.
    m_tileList.clear();
    m_tileEntries.clear();
}

QPushButton *meetingSlotTile(MeetingController &controller, const QString &text, const QString &slot, bool busy,
                             bool selected, const MeetingSlotTileLook &look)
{
    auto *tile = new QPushButton(platform::mnemonicSafe(text));
    tile->setObjectName(u"slotTile"_s);
    tile->setProperty("slot", slot);
    tile->setFixedHeight(34);
    styleMeetingSlotTile(tile, busy, selected, look);
    MeetingController *ctrl = &controller;
    // Connected for busy tiles as well, since a disabled button emits no click. The slot is
    // captured by value and so does not depend on the caller's string.
    QObject::connect(tile, &QPushButton::clicked, tile, [ctrl, slot] { ctrl->selectedSlot.set(slot); });
    return tile;
}

void styleMeetingSlotTile(QPushButton *tile, bool busy, bool selected, const MeetingSlotTileLook &look)
{
    // These two properties are what MeetingSlotCard::rebuild() compares against, so a tile's look
    // has to change through this function to keep them true.
    tile->setProperty("busy", busy);
    tile->setProperty("chosen", selected);
    tile->setEnabled(!busy);
    tile->setCursor(busy ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
    // The tile's own padding: the time must fit its 34 pixels of height.
    const QMargins padding{4, 2, 4, 2};
    const QColor blue(0x21, 0x96, 0xF3);
    // The look of a free, unchosen tile. Each branch below replaces the whole struct, so it has to
    // repeat the padding and font size.
    ButtonLook drawn{.ink = QColor(0x1F2937), .ground = Qt::white, .border = QColor(0xD1D5DB), .radius = 6,
                     .padding = padding, .fontPx = look.fontPx, .weight = 400};
    if (busy)
        drawn = {.ink = QColor(0x64748B), .ground = look.busyGround, .border = QColor(0xE5E7EB), .radius = 6,
                 .padding = padding, .fontPx = look.fontPx, .weight = 400};
    else if (selected && look.filledChoice)
        drawn = {.ink = Qt::white, .ground = blue, .radius = 6, .padding = padding, .fontPx = look.fontPx,
                 .weight = look.choiceWeight};
    else if (selected)
        drawn = {.ink = QColor(0x1565C0), .ground = QColor(0xE3F2FD), .border = blue, .radius = 6, .padding = padding,
                 .fontPx = look.fontPx, .weight = look.choiceWeight};
    // A busy tile cannot be pressed, yet its time must still read: its ink
    // stays whole rather than fading as a disabled button's does.
    tile->setStyleSheet(buttonLookSheet(drawn)
                        + (busy ? u"QPushButton:disabled{color:%1;}"_s.arg(drawn.ink.name()) : QString()));
    // The ring takes precedence over the check mark. Each branch sets the icon, because tiles are
    // reused and a tile that loses the choice would otherwise keep its check mark.
    if (look.ringMark)
        // A round mark before the time: a blue ring with a dot when chosen,
        // a grey ring otherwise.
        app_icon::setIcon(tile, selected ? u"radio_on"_s : u"radio_off"_s, 14,
                          selected ? blue : QColor(0x9C, 0xA3, 0xAF));
    else if (selected && !busy && look.checkWhenChosen)
        app_icon::setIcon(tile, u"circle_check"_s, 14, drawn.ink);
    else
        tile->setIcon(QIcon());
}

QWidget *meetingCalendarCard(MeetingController &controller, bool anyDay, MeetingMonthCalendar *&calendar)
{
    auto *card = new QFrame;
    card->setObjectName(u"calendarCard"_s);
    card->setStyleSheet(u"#calendarCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(card);
    MeetingController *ctrl = &controller;
    // Made without a parent; adding it to the card's layout gives it to the card, so the pointer
    // handed back is valid as long as the card lives.
    calendar = new MeetingMonthCalendar(controller, [ctrl](QDate day) { ctrl->selectDay(day); }, nullptr,
                                        anyDay ? MeetingMonthCalendar::Look::AnyDay : MeetingMonthCalendar::Look::FilledToday);
    column->addWidget(calendar);
    return card;
}

void setMeetingButtonBusy(QPushButton *button, bool busy, const QString &text)
{
    // The spinner is looked up by name among the button's own children, so no state is kept
    // outside the button. It is made on the first busy call and reused after that.
    auto *spinner = button->findChild<LoadingSpinner *>(u"buttonSpinner"_s, Qt::FindDirectChildrenOnly);
    if (busy && !spinner) {
        spinner = new LoadingSpinner;
        spinner->setObjectName(u"buttonSpinner"_s);
        spinner->setDiameter(16);
        spinner->setColor(Qt::white);
        // Made together with the spinner and so just once: a widget can hold only one layout.
        auto *centre = new QHBoxLayout(button);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(spinner, 0, Qt::AlignCenter);
    }
    if (busy) {
        // The button keeps the width its text gave it.
        button->setText(platform::mnemonicSafe(text));
        // The size hint is read while the text is still set, and the text is emptied afterwards.
        // The minimum width stays when the work ends.
        button->setMinimumWidth(button->sizeHint().width());
        button->setText(QString());
    } else {
        button->setText(platform::mnemonicSafe(text));
    }
    if (spinner)
        spinner->setVisible(busy);
}

namespace {

// Paints from an event filter, which sees the paint event before the container does, so the
// container's own drawing and its children land on top of the glow.
class SoftGlowPainter : public QObject
{
public:
    explicit SoftGlowPainter(QWidget *container) : QObject(container), m_container(container)
    {
        container->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_container && event->type() == QEvent::Paint) {
            static const SoftShadow glow{QColor(0x21, 0x96, 0xF3), 0x55, {0, 3}, 8};
            // Its scope ends before the filter returns, so this painter is closed by the time the
            // container's paintEvent() may open another on the same widget.
            QPainter painter(m_container);
            painter.setRenderHint(QPainter::Antialiasing);
            // Direct children only, because their geometry() is in the container's own
            // coordinates.
            for (QWidget *child : m_container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (child->isVisible() && child->property(kSoftGlowProperty).toBool())
                    glow.paint(painter, QRectF(child->geometry()), 6);
        }
        // Passes the event on; returning true would keep the container from painting itself.
        return false;
    }

private:
    QWidget *m_container;
};

} // namespace

// The container owns the painter object, so nobody has to keep or delete it. Call this once per
// container: a second call adds a second filter and paints the glow twice.
void paintSoftGlowUnder(QWidget *container)
{
    new SoftGlowPainter(container);
}
