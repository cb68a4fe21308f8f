/*
 * Holds the panel that schedules a meeting for one record, and two parts it is built from: the
 * address field with its chips and the month calendar. Their shared state is a MeetingController:
 * user input writes its fields, and watchers on them redraw chips, days, slots and summary, so the
 * parts need not tell each other about changes. Order matters in the panel's constructor: the
 * record and a day go to the controller first, then the widgets are made, bound and filled with
 * the values already there. The destructor takes the record off the controller again.
 */
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/meetings/attendee_chip_flow.h"

#include "app/lists/table/dt_section_failure.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/growing_text_field.h"

#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/clock/clock.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The scheduler's slot tiles: the start time in 13 px, a chosen tile filled
// blue with a check before it.
const MeetingSlotTileLook kSchedulerTileLook{
    .fontPx = 13, .busyGround = QColor(0xF3, 0xF4, 0xF6), .filledChoice = true, .choiceWeight = 700,
    .checkWhenChosen = true};

const QLocale &schedulerEnglish()
{
    // Month and day names come from this fixed locale, so they stay English whatever the system
    // language is. It is made once, on first use.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english;
}

QDate schedulerToday()
{
    // The day depends on the zone: at 20:00 UTC it is already 01:30 of the next day in a zone at
    // +05:30. Going through the app's clock keeps this date in step with the other times taken
    // from it.
    return platform::Clock::currentDateTimeUtc().toTimeZone(MeetingTime::localZone()).date();
}

QString schedulerDurationLabel(const QString &value)
{
    // "1h" becomes "1 Hour" and "45m" becomes "45 Min". remove() changes a string in place, so it
    // works on a copy of the value.
    if (value.endsWith(u'h'))
        return QString(value).remove(u'h') + u" Hour"_s;
    return QString(value).remove(u'm') + u" Min"_s;
}

// An icon in a small blue-tinted square, the way the panel's headers lead.
QWidget *schedulerHeaderIcon(const QString &icon)
{
    return app_icon::tile(icon, 16, QColor(0x2196F3), QColor(0xE3F2FD), 28, 6);
}

// A header row: the icon in its square and the title in bold.
QHBoxLayout *schedulerHeader(const QString &icon, const QString &title, int fontPx)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(schedulerHeaderIcon(icon));
    auto *heading = new QLabel(title);
    heading->setStyleSheet(u"font-weight:700;font-size:%1px;color:#1F2937;"_s.arg(fontPx));
    row->addWidget(heading, 1);
    return row;
}

QWidget *schedulerSection(const QString &icon, const QString &title, QWidget *content)
{
    auto *card = new QFrame;
    // The "#meetingSection" selector below matches this name, so the border stays on the card and
    // off the frames nested in it, such as the rule under the header.
    card->setObjectName(u"meetingSection"_s);
    card->setStyleSheet(u"#meetingSection{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 16);
    column->addLayout(schedulerHeader(icon, title, 14));
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color:#E5E7EB;"_s);
    column->addWidget(line);
    column->addWidget(content);
    return card;
}

const char *kSchedulerInput = "QLineEdit,QPlainTextEdit,QTextEdit,QComboBox{border:1px solid #D1D5DB;border-radius:6px;"
                              "padding:6px;background:white;}QLineEdit:focus,QPlainTextEdit:focus,QTextEdit:focus{"
                              "border-color:#2196F3;}";

} // namespace

// ---- Attendees ------------------------------------------------------------------

MeetingEmailChipsField::MeetingEmailChipsField(MeetingController &controller, QWidget *parent, Entry entry)
    : QWidget(parent), m_ctrl(controller), m_entry(entry)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *box = new QFrame;
    // add() finds the frame by this name to turn its border red or grey, so the name must stay the
    // same in both places.
    box->setObjectName(u"emailBox"_s);
    auto *boxColumn = new QVBoxLayout(box);
    // The chips wrap over as many lines as they need, 6 apart; on the
    // scheduler the input follows the last chip, else it has its own line.
    m_chips = new QWidget;
    m_flow = new FlowLayout(m_chips, 6, 6);
    m_flow->setContentsMargins(0, 0, 0, 0);
    boxColumn->addWidget(m_chips);
    m_input = new QLineEdit;
    m_input->setPlaceholderText(u"Enter Email And Press Enter"_s);
    // Wide enough for the whole placeholder plus 16 pixels, and never below 160. In the wrapping
    // layout this makes the input move to a new line before it gets too narrow to read.
    m_input->setMinimumWidth(std::max(160, m_input->fontMetrics().horizontalAdvance(m_input->placeholderText()) + 16));
    m_input->setStyleSheet(u"border:none;"_s);
    // As an item of the flow the input wraps along with the chips. That also means each rebuild()
    // takes it out of the layout and has to put it back.
    if (m_entry == Entry::Inline)
        m_flow->addWidget(m_input);
    else
        boxColumn->addWidget(m_input);
    column->addWidget(box);
    m_error = new QLabel(u"Invalid email"_s);
    m_error->setStyleSheet(u"color:#DC2626;font-size:12px;"_s);
    m_error->hide();
    column->addWidget(m_error);
    box->setStyleSheet(u"#emailBox{border:1px solid #D1D5DB;border-radius:6px;background:white;}"_s);
    connect(m_input, &QLineEdit::returnPressed, this, [this] { add(); });
    // The chips are never edited directly: adding and removing change the controller's attendees,
    // and this watcher brings the chips in line, whoever made the change.
    m_ctrl.attendees.watch(this, [this] { rebuild(); });
    // Shows the attendees that the controller already held before this field was made.
    rebuild();
}

void MeetingEmailChipsField::showAddButton()
{
    // A second call changes nothing, so the input never gets two layouts or two buttons.
    if (m_addButton)
        return;
    // A layout set on the line edit itself lets the button sit inside the input, pushed to its
    // right end by the stretch.
    auto *end = new QHBoxLayout(m_input);
    end->setContentsMargins(0, 0, 2, 0);
    end->addStretch(1);
    m_addButton = new QToolButton(m_input);
    m_addButton->setObjectName(u"addEmail"_s);
    m_addButton->setToolTip(u"Add"_s);
    m_addButton->setAutoRaise(true);
    m_addButton->setCursor(Qt::PointingHandCursor);
    // Without this, a click on the button could take the keyboard focus out of the input, and the
    // next address could not be typed straight away.
    m_addButton->setFocusPolicy(Qt::NoFocus);
    app_icon::setIcon(m_addButton, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
    end->addWidget(m_addButton);
    // Keeps the typed text from running under the button at the right end.
    m_input->setTextMargins(0, 0, 26, 0);
    connect(m_addButton, &QToolButton::clicked, this, [this] { add(); });
}

// Goes through the layout rather than the child widgets, so the texts come in the order shown. A
// removed chip that still waits for its deletion is no longer in the layout and is left out.
QStringList MeetingEmailChipsField::chipTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_flow->count(); ++i)
        if (QWidget *chip = m_flow->itemAt(i)->widget(); chip && chip != m_input)
            if (const auto *text = chip->findChild<QLabel *>(u"emailChip"_s))
                texts.append(text->text());
    return texts;
}

// Takes the trimmed text of the input; blank text is ignored. With Entry::Told the controller
// handles the address, otherwise it is checked here and the field shows its own error. In both
// cases the chips follow from the change of the attendees.
void MeetingEmailChipsField::add()
{
    const QString text = m_input->text().trimmed();
    if (text.isEmpty())
        return;
    if (m_entry == Entry::Told) {
        m_ctrl.emailController.set(text);
        m_ctrl.addEmail(this);
        // The input is emptied whatever the controller made of the address, as this way of adding
        // has no error state in the field.
        m_input->clear();
        return;
    }
    if (!MeetingController::isValidEmail(text)) {
        // The text stays in the input so that it can be corrected. The error also stays, until a
        // valid address is added.
        m_invalid = true;
        m_error->show();
        findChild<QFrame *>(u"emailBox"_s)
            ->setStyleSheet(u"#emailBox{border:1px solid #DC2626;border-radius:6px;background:white;}"_s);
        return;
    }
    m_invalid = false;
    m_error->hide();
    findChild<QFrame *>(u"emailBox"_s)->setStyleSheet(u"#emailBox{border:1px solid #D1D5DB;border-radius:6px;background:white;}"_s);
    // A duplicate is dropped without a message, and the input is still cleared below. The
    // comparison is exact, so two spellings that differ in upper and lower case count as two
    // addresses.
    if (!m_ctrl.attendees().contains(text))
        m_ctrl.attendees.add(text);
    m_input->clear();
}

void MeetingEmailChipsField::rebuild()
{
    // A chip stays while its address does; the input is never made again.
    placeAttendeeChips(m_flow, m_ctrl.attendees(), m_chipOf, [this](const QString &address) { return makeChip(address); });
    // placeAttendeeChips() has just emptied the layout and put the chips in, so adding the input
    // now makes it the last item, right after the last chip.
    if (m_entry == Entry::Inline)
        m_flow->addWidget(m_input);
    // With Entry::Inline the input lives inside m_chips, so hiding that widget would hide the
    // input too. Otherwise an empty chip area is hidden, so that it leaves no gap above the input.
    m_chips->setVisible(m_entry == Entry::Inline || !m_ctrl.attendees.isEmpty());
}

QWidget *MeetingEmailChipsField::makeChip(const QString &address)
{
    auto *chip = new QFrame(m_chips);
    chip->setObjectName(u"emailChipBox"_s);
    chip->setStyleSheet(u"#emailChipBox{background:#E3F2FD;border-radius:12px;}"_s);
    auto *line = new QHBoxLayout(chip);
    line->setContentsMargins(10, 3, 6, 3);
    QLabel *text = platform::plainLabel(address);
    text->setObjectName(u"emailChip"_s);
    text->setStyleSheet(u"color:#1565C0;font-size:12px;"_s);
    line->addWidget(text);
    auto *remove = new QToolButton;
    app_icon::setIcon(remove, u"close"_s, 12, QColor(0x1565C0));
    remove->setObjectName(u"removeEmail"_s);
    remove->setAutoRaise(true);
    line->addWidget(remove);
    // The address is captured by value, as the chip outlives the reference passed in. The chip is
    // not removed here: the change of the attendees leads to rebuild(), which takes it away.
    connect(remove, &QToolButton::clicked, this, [this, address] { m_ctrl.attendees.removeOne(address); });
    return chip;
}

// ---- Calendar -------------------------------------------------------------------

MeetingMonthCalendar::MeetingMonthCalendar(MeetingController &controller, std::function<void(QDate)> onPick,
                                           QWidget *parent, Look look)
    : QWidget(parent), m_ctrl(controller), m_onPick(std::move(onPick)), m_look(look), m_anyDay(look == Look::AnyDay)
{
    const QDate today = schedulerToday();
    // With Look::AnyDay the calendar opens on the month of the day already chosen, which may be
    // long past. The other looks open on the current month.
    const QDate start = m_anyDay && m_ctrl.selectedDate() ? *m_ctrl.selectedDate() : today;
    // m_month is kept on the first of its month. rebuild() counts the leading days from it, and
    // stepping by months from day 1 never lands on a day that the next month lacks.
    m_month = QDate(start.year(), start.month(), 1);
    auto *column = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    // The month's name is cut with an ellipsis when the pane is narrow.
    m_title = new ElidedLabel;
    m_title->setObjectName(u"monthTitle"_s);
    m_title->setStyleSheet(u"font-weight:700;"_s);
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(m_title, 1);
    auto *previous = new QToolButton;
    previous->setObjectName(u"previousMonth"_s);
    auto *next = new QToolButton;
    next->setObjectName(u"nextMonth"_s);
    for (auto [button, icon] : {std::pair{previous, u"arrow_left"_s}, std::pair{next, u"arrow_right_small"_s}}) {
        app_icon::setIcon(button, icon, 16, QColor(0x374151));
        button->setFixedSize(24, 24);
        button->setAutoRaise(true);
        button->setCursor(Qt::PointingHandCursor);
    }
    header->addWidget(previous);
    header->addWidget(next);
    column->addLayout(header);
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    // The week starts on Sunday. rebuild() relies on this column order when it works out the first
    // cell.
    const QStringList letters{u"S"_s, u"M"_s, u"T"_s, u"W"_s, u"T"_s, u"F"_s, u"S"_s};
    for (int c = 0; c < 7; ++c) {
        auto *dow = new QLabel(letters.at(c));
        dow->setAlignment(Qt::AlignCenter);
        dow->setStyleSheet(u"color:#6B7280;font-size:11px;"_s);
        grid->addWidget(dow, 0, c);
    }
    // Six rows of seven hold any month: at most 6 leading days and 31 days of its own make 37
    // cells. The cells are made once, and rebuild() gives them new days.
    for (int i = 0; i < 42; ++i) {
        auto *cell = new QToolButton;
        cell->setObjectName(u"dayCell"_s);
        cell->setMinimumSize(32, 28);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Row 0 holds the weekday letters, so the days start in row 1. Cell 8, for instance, goes
        // to row 2, column 1.
        grid->addWidget(cell, 1 + i / 7, i % 7);
        m_cells.append(cell);
        // The day is read from the cell's properties at the click, as it changes with the month on
        // show. Cells that cannot be picked still get clicks and drop them here. The onPick
        // callback must be set, because calling an empty std::function throws.
        connect(cell, &QToolButton::clicked, this, [this, cell] {
            if (cell->property("enabledDay").toBool())
                m_onPick(cell->property("date").toDate());
        });
    }
    column->addLayout(grid, 1);
    connect(previous, &QToolButton::clicked, this, [this] { showMonth(m_month.addMonths(-1)); });
    connect(next, &QToolButton::clicked, this, [this] { showMonth(m_month.addMonths(1)); });
    // A newly chosen day is marked if it is on show, but the calendar does not turn to its month.
    m_ctrl.selectedDate.watch(this, [this] { rebuild(); });
    paintSoftGlowUnder(this);
    rebuild();
}

void MeetingMonthCalendar::showMonth(QDate firstOfMonth)
{
    // Any day of the month will do as an argument; it is brought back to the first.
    m_month = QDate(firstOfMonth.year(), firstOfMonth.month(), 1);
    rebuild();
}

// Gives the 42 cells their days, texts and looks for m_month. With Look::AnyDay a row after the
// first is hidden when its Sunday falls outside the month. Take a 30-day month that starts on a
// Monday: it fills cells 1 to 30, so the row from cell 28 stays and the row from cell 35 goes. The
// first row is kept even when its Sunday belongs to the month before.
void MeetingMonthCalendar::rebuild()
{
    m_title->setText(schedulerEnglish().toString(m_month, u"MMMM yyyy"_s));
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so the remainder gives Sunday 0 and
    // Saturday 6. For a month that starts on a Friday it is 5, and the first cell is the Sunday
    // five days earlier.
    const int leading = m_month.dayOfWeek() % 7;
    const QDate first = m_month.addDays(-leading);
    const QDate today = schedulerToday();
    const auto selected = m_ctrl.selectedDate();
    for (int i = 0; i < 42; ++i) {
        const QDate day = first.addDays(i);
        QToolButton *cell = m_cells.at(i);
        // Comparing month numbers is enough, since 42 days in a row cannot reach the same month of
        // another year.
        const bool inMonth = day.month() == m_month.month();
        // Days before today cannot be picked unless the look allows any day. Today itself can.
        const bool enabled = inMonth && (m_anyDay || day >= today);
        // The scheduler shows the neighbouring months' days, pale and inert.
        const bool showsOthers = m_look == Look::RingedToday;
        cell->setText(inMonth || showsOthers ? QString::number(day.day()) : QString());
        // The editor shows only the rows its month needs.
        cell->setVisible(!m_anyDay || i < 7 || first.addDays(i / 7 * 7).month() == m_month.month());
        // These two properties are what the click handler reads, so they must be set anew whenever
        // the cell gets another day.
        cell->setProperty("date", day);
        cell->setProperty("enabledDay", enabled);
        cell->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
        QString style;
        // A chosen day that belongs to a neighbouring month is marked only on the look that shows
        // such days. Elsewhere its cell has no text and stays unmarked.
        const bool chosen = selected && *selected == day && (inMonth || showsOthers);
        // The chosen day stands on a soft blue shadow (on the scheduler).
        cell->setProperty(kSoftGlowProperty, chosen && showsOthers);
        // The order of the cases decides: when today is also the chosen day it gets the solid
        // blue, not the look for today.
        if (chosen)
            style = u"background:#2196F3;color:white;font-weight:700;border-radius:6px;border:none;"_s;
        else if (day == today && m_look == Look::RingedToday)
            style = u"border:1.5px solid #2196F3;color:#2196F3;font-weight:700;border-radius:6px;background:white;"_s;
        else if (day == today && m_look == Look::FilledToday)
            style = u"background:#E3F2FD;color:#1F2937;border:none;border-radius:6px;"_s;
        else
            style = enabled ? u"color:#1F2937;border:none;background:transparent;"_s
                            : u"color:#CBD5E1;border:none;background:transparent;"_s;
        cell->setStyleSheet(u"QToolButton{"_s + style + u'}');
    }
    // Setting a property repaints nothing by itself, so the calendar asks for a repaint to move
    // the shadow along with the chosen day.
    update();
}

// ---- The panel ------------------------------------------------------------------

const QStringList &DesktopMeetingScheduler::zoneIds()
{
    static const QStringList ids{u"Asia/Kolkata"_s, u"UTC"_s, u"America/New_York"_s, u"America/Los_Angeles"_s,
                                 u"Europe/London"_s};
    return ids;
}

DesktopMeetingScheduler::DesktopMeetingScheduler(QString modelName, QString modelId, QString attendeeEmail,
                                                 QWidget *parent)
    : QWidget(parent),
      m_ctrl(platform::Locator::instance().findOrPut<MeetingController>([] { return std::make_unique<MeetingController>(); })),
      m_modelName(std::move(modelName)), m_modelId(std::move(modelId)), m_attendeeEmail(attendeeEmail.trimmed())
{
    setObjectName(kPageId);
    setStyleSheet(QString::fromLatin1(kSchedulerInput) + DtChevronComboBox::arrowPlaceStyle());
    // The record and its address go to the controller before anything is bound, so the widgets
    // made below start from the state that this call leaves.
    m_ctrl.handOff(m_modelName, m_modelId, m_attendeeEmail);
    // A day already chosen in the controller is kept; today is the choice just when there is none.
    if (!m_ctrl.selectedDate())
        m_ctrl.selectDay(schedulerToday());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScroll();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(14);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    // Meeting time
    auto *time = new QWidget;
    auto *timeColumn = new QVBoxLayout(time);
    timeColumn->setContentsMargins(0, 0, 0, 0);
    auto *pickers = new QGridLayout;
    pickers->setHorizontalSpacing(20);
    pickers->addWidget(label(u"Time Duration *"_s), 0, 0);
    pickers->addWidget(label(u"Time Zone *"_s), 0, 1);
    m_duration = new DtChevronComboBox;
    m_duration->setObjectName(u"durationBox"_s);
    m_duration->setPlaceholderText(u"Select duration"_s);
    // The visible text is the label, while the raw value goes along as item data. The bindings
    // below look items up by that value and not by their text.
    for (const QString &value : {u"15m"_s, u"30m"_s, u"45m"_s, u"1h"_s})
        m_duration->addItem(schedulerDurationLabel(value), value);
    pickers->addWidget(m_duration, 1, 0);
    m_zone = new DtChevronComboBox;
    m_zone->setObjectName(u"zoneBox"_s);
    // One moment serves for the labels of the whole list, so they are consistent with each other.
    const QDateTime now = platform::Clock::currentDateTimeUtc();
    for (const QString &id : zoneIds())
        m_zone->addItem(MeetingTime::zoneLabel(QTimeZone(id.toUtf8()), now), id);
    pickers->addWidget(m_zone, 1, 1);
    timeColumn->addLayout(pickers);
    timeColumn->addWidget(label(u"Select Date & Slot *"_s));
    auto *pane = new QFrame;
    pane->setObjectName(u"calendarPane"_s);
    pane->setFixedHeight(360);
    pane->setStyleSheet(u"#calendarPane{background:#F9FAFB;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *paneRow = new QHBoxLayout(pane);
    // A picked day goes to the controller alone. The calendar's mark, the slots and the summary
    // follow through their watchers.
    m_calendar = new MeetingMonthCalendar(m_ctrl, [this](QDate day) { m_ctrl.selectDay(day); });
    paneRow->addWidget(m_calendar, 1);
    auto *divider = new QFrame;
    divider->setFixedWidth(1);
    divider->setStyleSheet(u"background:#E5E7EB;"_s);
    paneRow->addWidget(divider);
    auto *slotColumn = new QVBoxLayout;
    slotColumn->addLayout(schedulerHeader(u"clock"_s, u"Select Slot"_s, 13));
    QScrollArea *slotScroll = plainScroll();
    m_slots = new QWidget;
    m_slots->setObjectName(u"slotPane"_s);
    m_slots->setStyleSheet(u"#slotPane{background:transparent;}"_s);
    // Lets the tinted pane show through behind the slots instead of the viewport's own background.
    slotScroll->viewport()->setAutoFillBackground(false);
    m_slotGrid = new QGridLayout(m_slots);
    m_slotGrid->setSpacing(6);
    m_slotGrid->setSizeConstraint(QLayout::SetMinAndMaxSize);
    paintSoftGlowUnder(m_slots);
    slotScroll->setWidget(m_slots);
    slotColumn->addWidget(slotScroll, 1);
    paneRow->addLayout(slotColumn, 1);
    timeColumn->addWidget(pane);
    m_summaryStrip = new QFrame;
    m_summaryStrip->setObjectName(u"slotSummaryStrip"_s);
    auto *strip = new QHBoxLayout(m_summaryStrip);
    strip->setContentsMargins(12, 10, 12, 10);
    strip->setSpacing(8);
    m_summaryIcon = app_icon::view(u"calender"_s, 18);
    strip->addWidget(m_summaryIcon);
    m_summary = new QLabel;
    m_summary->setObjectName(u"slotSummary"_s);
    strip->addWidget(m_summary, 1);
    timeColumn->addWidget(m_summaryStrip);
    column->addWidget(schedulerSection(u"clock"_s, u"Meeting Time"_s, time));

    // Meeting details
    auto *details = new QWidget;
    auto *detailColumn = new QVBoxLayout(details);
    detailColumn->setContentsMargins(0, 0, 0, 0);
    detailColumn->addWidget(label(u"Event Title *"_s));
    m_title = new QLineEdit;
    m_title->setObjectName(u"meetingTitle"_s);
    m_title->setPlaceholderText(u"Eg. Q4 Planning"_s);
    detailColumn->addWidget(m_title);
    auto *emailRow = new QHBoxLayout;
    emailRow->addWidget(label(u"Email(s) *"_s));
    emailRow->addStretch(1);
    auto *count = new QLabel;
    count->setObjectName(u"emailCount"_s);
    count->setStyleSheet(u"background:#E3F2FD;color:#1565C0;border-radius:8px;padding:2px 8px;font-size:11px;"_s);
    emailRow->addWidget(count);
    detailColumn->addLayout(emailRow);
    m_emails = new MeetingEmailChipsField(m_ctrl);
    detailColumn->addWidget(m_emails);
    detailColumn->addWidget(label(u"Description"_s));
    // Four lines high, growing with its text to eight, then it scrolls.
    m_description = new GrowingTextField(8);
    m_description->setObjectName(u"meetingDescription"_s);
    m_description->setMinLines(4);
    m_description->setAcceptRichText(false);
    m_description->setPlaceholderText(u"Add agenda, links, or notes for attendees…"_s);
    detailColumn->addWidget(m_description);
    column->addWidget(schedulerSection(u"notes"_s, u"Meeting Details"_s, details));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reset = new QPushButton(u"Reset"_s);
    m_reset->setStyleSheet(u"QPushButton{border:1px solid #2196F3;color:#2196F3;border-radius:6px;padding:8px 18px;background:white;}"_s);
    m_create = new QPushButton(u"Create Meeting"_s);
    buttons->addWidget(m_reset);
    buttons->addSpacing(12);
    buttons->addWidget(m_create);
    column->addLayout(buttons);
    column->addStretch(1);

    // Bindings
    connect(m_duration, &QComboBox::activated, this, [this](int index) {
        // activated comes from the user's choice and not from setCurrentIndex(), so the watcher
        // below can move the selection without writing back to the controller.
        m_ctrl.selectedDuration.set(m_duration->itemData(index).toString());
    });
    // findData() gives -1 for a duration that is not in the list, and the box then has nothing
    // selected.
    m_ctrl.selectedDuration.watch(this, [this](const QString &value) { m_duration->setCurrentIndex(m_duration->findData(value)); });
    m_duration->setCurrentIndex(m_duration->findData(m_ctrl.selectedDuration()));
    connect(m_zone, &QComboBox::activated, this, [this](int index) {
        // The id and the label shown for it are passed on together, so the controller's label
        // matches the text that was picked.
        const QString id = m_zone->itemData(index).toString();
        m_ctrl.setTimeZone(id, m_zone->itemText(index));
    });
    m_ctrl.timeZoneId.watch(this, [this] { refreshZone(); });
    // The watcher reacts to later changes, so the zone that the controller has now is selected by
    // hand.
    refreshZone();
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) { m_ctrl.titleController.set(text); });
    m_ctrl.titleController.watch(this, [this](const QString &text) {
        // The user's typing comes back here as well. The comparison leaves the text alone then,
        // since setText() would send the cursor to the end.
        if (m_title->text() != text)
            m_title->setText(text);
    });
    m_title->setText(m_ctrl.titleController());
    // textChanged also follows setPlainText(), so a text set by the watcher below is written to
    // the controller once more. It is equal by then, and the comparison in the watcher stops it
    // there.
    connect(m_description, &QTextEdit::textChanged, this, [this] {
        m_ctrl.descriptionController.set(m_description->toPlainText());
    });
    m_ctrl.descriptionController.watch(this, [this](const QString &text) {
        if (m_description->toPlainText() != text)
            m_description->setPlainText(text);
    });
    m_description->setPlainText(m_ctrl.descriptionController());
    // Zero takes the plural as well: "0 emails", "1 email", "2 emails". The label is a child of
    // this panel, so the captured pointer lasts as long as the panel's widgets.
    auto countText = [this, count] {
        const qsizetype n = m_ctrl.attendees.size();
        count->setText(QString::number(n) + (n == 1 ? u" email"_s : u" emails"_s));
    };
    m_ctrl.attendees.watch(this, countText);
    countText();
    // The slot area depends on the list, the loading flag and the failure together. A change of
    // any of the three therefore rebuilds it from scratch.
    m_ctrl.timeSlots.watch(this, [this] { rebuildSlots(); });
    m_ctrl.isSlotLoading.watch(this, [this] { rebuildSlots(); });
    m_ctrl.slotLoadFailure.watch(this, [this] { rebuildSlots(); });
    // A new choice does not pass through rebuildSlots(). The tiles keep their place and just the
    // affected ones get a new look.
    m_ctrl.selectedSlot.watch(this, [this] {
        markChosenSlot();
        refreshSummary();
    });
    m_ctrl.selectedDate.watch(this, [this] { refreshSummary(); });
    // Here the button is off during a save and at no other time; missing input does not disable
    // it. The style is replaced as a whole, since the two states share no common sheet.
    auto busy = [this] {
        m_create->setEnabled(!m_ctrl.isSaving());
        setMeetingButtonBusy(m_create, m_ctrl.isSaving(), u"Create Meeting"_s);
        m_create->setStyleSheet(m_ctrl.isSaving()
                                    ? u"QPushButton{background:rgba(33,150,243,0.4);color:white;border:none;border-radius:6px;padding:8px 18px;}"_s
                                    : u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:8px 18px;font-weight:600;}"_s);
    };
    m_ctrl.isSaving.watch(this, busy);
    busy();
    connect(m_reset, &QPushButton::clicked, this, [this] { reset(); });
    // The task is not waited for. What the panel shows of the save comes through isSaving.
    connect(m_create, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = m_ctrl.saveMeeting(); });
    // Slots and summary are drawn once from the current state, because their watchers speak up on
    // changes.
    rebuildSlots();
    refreshSummary();
}

// The controller belongs to the locator and may be gone or replaced by now. Comparing addresses
// first makes sure that m_ctrl still refers to the registered one before its fields are written.
DesktopMeetingScheduler::~DesktopMeetingScheduler()
{
    // A meeting made later from the meetings pages belongs to no record.
    if (auto *controller = platform::Locator::instance().tryFind<MeetingController>(); controller == &m_ctrl) {
        m_ctrl.sourceType.set(QString());
        m_ctrl.sourceId.set(QString());
    }
}

// Selects the controller's zone in the box. A valid zone that is not listed is appended first, and
// stays in the list for the life of the panel, so a later call finds it and does not add it twice.
void DesktopMeetingScheduler::refreshZone()
{
    int index = m_zone->findData(m_ctrl.timeZoneId());
    if (index < 0) {
        // The local zone may not be one of the five: it is offered too.
        const QTimeZone zone(m_ctrl.timeZoneId().toUtf8());
        if (zone.isValid()) {
            m_zone->addItem(MeetingTime::zoneLabel(zone, platform::Clock::currentDateTimeUtc()), m_ctrl.timeZoneId());
            index = m_zone->count() - 1;
        }
    }
    // An id that names no valid zone leaves the index at -1, and the first item is shown instead.
    m_zone->setCurrentIndex(std::max(0, index));
}

// Writes to the controller and leaves the widgets to their watchers. The chosen day, the zone and
// the record stay as they are.
void DesktopMeetingScheduler::reset()
{
    m_ctrl.titleController.set(QString());
    m_ctrl.descriptionController.set(QString());
    m_ctrl.attendees.clear();
    m_ctrl.selectedSlot.set(std::nullopt);
    m_ctrl.selectedDuration.set(u"30m"_s);
    // The list was cleared just above, so the record's own address comes back as the single
    // attendee and cannot appear twice.
    if (!m_attendeeEmail.isEmpty())
        m_ctrl.attendees.add(m_attendeeEmail);
}

// Fills the slot area with one of four things, tested in this order: the spinner, the failure, the
// empty note or the tiles. The order matters, because while a load runs neither an earlier failure
// nor an earlier list is shown.
void DesktopMeetingScheduler::rebuildSlots()
{
    // The slots' spinner holds the place until the slots are back.
    const ColumnRefill refill(m_slotGrid, m_ctrl.isSlotLoading() ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    if (m_ctrl.isSlotLoading()) {
        auto *spinner = new LoadingSpinner;
        spinner->setObjectName(u"slotSpinner"_s);
        spinner->setDiameter(20);
        spinner->setColor(QColor(0x2196F3));
        // Covers both tile columns, and the stretch on row 0 gives it the full height, so the
        // spinner sits in the middle of the area.
        m_slotGrid->addWidget(spinner, 0, 0, 1, 2, Qt::AlignCenter);
        m_slotGrid->setRowStretch(0, 1);
        return;
    }
    if (const std::optional<QString> failure = m_ctrl.slotLoadFailure()) {
        // The day's slots could not be read: why, and Retry, in their place.
        MeetingController *ctrl = &m_ctrl;
        // Retry goes straight to the controller. What it changes in the loading flag, the failure
        // or the slots comes back through the watchers and replaces this panel.
        DtSectionFailure *panel = dtSectionFailureFor(u"time slots"_s, failure, [ctrl] { ctrl->retrySlots(); });
        panel->setObjectName(u"slotFailure"_s);
        m_slotGrid->addWidget(panel, 0, 0, 1, 2);
        m_slotGrid->setRowStretch(0, 1);
        return;
    }
    // Reached once loading is over and nothing failed, so an empty list really means a day without
    // slots.
    if (m_ctrl.timeSlots.isEmpty()) {
        auto *empty = new QWidget;
        auto *emptyColumn = new QVBoxLayout(empty);
        emptyColumn->setSpacing(6);
        emptyColumn->addWidget(app_icon::view(u"calendar_blank"_s, 32, QColor(0x9CA3AF)), 0, Qt::AlignHCenter);
        auto *state = new QLabel(u"No slots available"_s);
        state->setObjectName(u"slotState"_s);
        state->setAlignment(Qt::AlignCenter);
        state->setStyleSheet(u"color:#6B7280;"_s);
        emptyColumn->addWidget(state);
        m_slotGrid->addWidget(empty, 0, 0, 1, 2, Qt::AlignCenter);
        m_slotGrid->setRowStretch(0, 1);
        return;
    }
    // Takes back the stretch that the spinner, the failure or the empty note gave to row 0.
    // Otherwise the first row of tiles would keep taking the spare height.
    m_slotGrid->setRowStretch(0, 0);
    int i = 0;
    for (const QString &entry : m_ctrl.timeSlots()) {
        // A slot that cannot be taken is marked by a prefix on its text. The prefix is cut off for
        // the tile, so the value compared and stored is the plain slot.
        const bool disabled = MeetingTime::isDisabled(entry);
        const QString value = disabled ? entry.mid(MeetingTime::kDisabledPrefix.size()) : entry;
        // A selected slot that is not set equals no value, so without a choice no tile is marked.
        // A disabled slot is never marked, even if its text matches.
        const bool selected = !disabled && m_ctrl.selectedSlot() == value;
        // The tile shows the part before " - " and keeps the whole slot as its value: "09:00 -
        // 09:30" is shown as "09:00".
        auto *tile = meetingSlotTile(m_ctrl, value.section(u" - "_s, 0, 0).trimmed(), value, disabled, selected,
                                     kSchedulerTileLook);
        // The chosen slot stands on a soft blue shadow.
        tile->setProperty(kSoftGlowProperty, selected);
        // Two tiles a row: the fourth one, with i at 3, goes to row 1, column 1.
        m_slotGrid->addWidget(tile, i / 2, i % 2);
        ++i;
    }
    // i is now the number of tiles. With 5 of them the last row is 2 and row 3 takes the spare
    // height, which keeps the tiles together at the top.
    m_slotGrid->setRowStretch(i / 2 + 1, 1);
    m_slots->update();
}

void DesktopMeetingScheduler::markChosenSlot()
{
    // A pick keeps the day's tiles: only the chosen look (and its shadow) moves.
    for (auto *tile : m_slots->findChildren<QPushButton *>(u"slotTile"_s, Qt::FindDirectChildrenOnly)) {
        // The tile carries its own state in the properties "busy", "slot" and "chosen", so the
        // controller's list need not be read again. While a spinner or a note is on show there are
        // no tiles, and the loop does nothing.
        const bool busy = tile->property("busy").toBool();
        const bool selected = !busy && m_ctrl.selectedSlot() == tile->property("slot").toString();
        // Tiles whose look is already right are skipped. When the choice moves from one slot to
        // another, just the old and the new tile are styled again.
        if (tile->property("chosen").toBool() == selected)
            continue;
        styleMeetingSlotTile(tile, busy, selected, kSchedulerTileLook);
        tile->setProperty(kSoftGlowProperty, selected);
    }
    // The shadow lies outside the tiles, so the pane under them has to be repainted as well.
    m_slots->update();
}

void DesktopMeetingScheduler::refreshSummary()
{
    const auto day = m_ctrl.selectedDate();
    const auto slot = m_ctrl.selectedSlot();
    // Both parts are needed for the summary. After reset() the day is still set but the slot is
    // not, so the hint comes back.
    if (!day || !slot) {
        m_summary->setText(u"Pick a date and slot to continue."_s);
        m_summary->setStyleSheet(u"color:#9CA3AF;"_s);
        // The colour is part of the pixmap, so the icon is made anew for either state: grey here,
        // blue once the choice is complete.
        m_summaryIcon->setPixmap(app_icon::pixmap(u"calender"_s, 18, QColor(0xC0C6CF)));
        m_summaryStrip->setStyleSheet(u"#slotSummaryStrip{background:#F3F4F6;border-radius:8px;}"_s);
        return;
    }
    // The slot's full text is shown, with start and end, while its tile shows the start alone.
    m_summary->setText(schedulerEnglish().toString(*day, u"ddd, dd MMM yyyy"_s) + u" · "_s + *slot);
    m_summary->setStyleSheet(u"color:#1565C0;font-weight:700;"_s);
    m_summaryIcon->setPixmap(app_icon::pixmap(u"calender"_s, 18, QColor(0x2196F3)));
    m_summaryStrip->setStyleSheet(u"#slotSummaryStrip{background:#E3F2FD;border-radius:8px;}"_s);
}
