/*
 * Draws the booking-link tab, with event types in one card and working hours by day in another,
 * and the drawer that creates or edits one event type. The controller's observable values are the
 * state they share: the tab redraws its lists from watches on them, and row clicks call controller
 * methods. The drawer takes its starting values from the controller's event fields, so an edit
 * must call loadEventForEdit() before open(). Its inputs write back to those fields as they
 * change, and submit() reads the text inputs once more before it saves or updates. A successful
 * save starts a reload of the event types and emits closeRequested, which open() has tied to
 * closing the overlay.
 */
#include "app/meetings/desktop/meeting_link_tab_desktop.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/ui_kit/forms/plain_scroll.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/small_views.h"

#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/meetings/event_type_states.h"
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/button_look.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"

#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The event type's colour down the row's left edge. It is narrower than the
// row's corner, so it is painted inside the row's rounded outline rather
// than given a radius of its own (Qt would square a radius wider than it).
class EventStripe : public QWidget
{
public:
    static constexpr int kWidth = 4;
    static constexpr int kInnerRadius = 7; // the row's 8 px corner inside its 1 px border

    explicit EventStripe(const QColor &color) : m_color(color)
    {
        setObjectName(u"eventStripe"_s);
        setFixedWidth(kWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(rect());
        QPainterPath outline;
        // The outline is made wider than the widget on purpose: 4 + 2 * 7 = 18 px, so its
        // right-hand corners begin at x = 11, past the 4 px clip. Only the two left corners show,
        // and the stripe's right edge stays straight.
        outline.addRoundedRect(QRectF(0, 0, width() + 2 * kInnerRadius, height()), kInnerRadius, kInnerRadius);
        painter.fillPath(outline, m_color);
    }

private:
    QColor m_color;
};

// Returns a card with no parent, so the caller must put it in a layout. `body` is an output:
// whatever it held is replaced by the layout under the heading, which is where the caller adds its
// content.
QFrame *linkTabCard(const QString &title, QVBoxLayout *&body)
{
    auto *card = new QFrame;
    card->setObjectName(u"linkCard"_s);
    // The #linkCard selector keeps the border on the card alone. A bare rule would pass down to
    // the child widgets and frame every label too.
    card->setStyleSheet(u"#linkCard{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(10);
    auto *heading = new QLabel(title);
    heading->setStyleSheet(u"font-size:15px;font-weight:700;color:#111827;"_s);
    column->addWidget(heading);
    body = new QVBoxLayout;
    body->setSpacing(8);
    column->addLayout(body);
    return card;
}

QToolButton *linkTabIcon(const QString &iconName, const QString &tip, const QString &color)
{
    auto *button = new QToolButton;
    app_icon::setIcon(button, iconName, 18, QColor(color));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{padding:4px;border-radius:14px;border:none;}"
                          "QToolButton:hover{background:#F3F4F6;}"_s);
    return button;
}

// The spinner of a list that loads with nothing to show yet.
QWidget *linkTabSpinner()
{
    auto *spinner = new LoadingSpinner;
    spinner->setDiameter(28);
    // Hidden explicitly, so showing the tab does not reveal it; the rebuild methods decide when it
    // appears.
    spinner->hide();
    return spinner;
}

// A whole number, or `fallback` when the text is not one.
int linkTabNumber(const QString &text, int fallback)
{
    bool ok = false;
    // toInt() fails on empty text, on "4.5" and on values beyond int, and each of these gives the
    // fallback; " 12 " is trimmed and gives 12.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

// Set once on the drawer itself and passed down by Qt to the inputs inside it, which is why the
// single fields carry no style of their own.
const char *kLinkTabInput = "QLineEdit,QPlainTextEdit{border:1px solid #D1D5DB;border-radius:6px;padding:8px;background:white;"
                            "min-height:24px;}QLineEdit:focus,QPlainTextEdit:focus{border-color:#2196F3;}";

} // namespace

// ---- The tab ------------------------------------------------------------------------

MeetingLinkTabDesktop::MeetingLinkTabDesktop(MeetingController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea *scroll = plainScroll();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 12, 0, 12);
    row->setSpacing(16);
    QVBoxLayout *typesBody = nullptr;
    auto *typesCard = linkTabCard(u"Your Event Types"_s, typesBody);
    auto *typesList = new QWidget;
    // The rows get a layout of their own inside typesList, so they can come and go while the add
    // button, which sits in typesBody, stays below them.
    m_types = new QVBoxLayout(typesList);
    m_types->setContentsMargins(0, 0, 0, 0);
    m_types->setSpacing(8);
    typesBody->addWidget(typesList);
    m_add = new QPushButton(u"Add Event Type"_s);
    m_add->setObjectName(u"addEventType"_s);
    m_add->setCursor(Qt::PointingHandCursor);
    const QColor wash(0xF4, 0xF9, 0xFE); // the primary blue at 6 % over white
    const QColor addInk = readableInkOn(QColor(0x2196F3), wash);
    app_icon::setIcon(m_add, u"plus"_s, 16, addInk); // the plus sign before the label
    m_add->setStyleSheet(buttonLookSheet({.ink = addInk, .ground = wash,
                                          .border = QColor(0x2196F3), .padding = {10, 10, 10, 10}, .weight = 600}));
    // A QCoro task starts at once and runs on after its Task object is gone, so dropping `opening`
    // when the lambda ends does not cancel the drawer. No record is passed, which makes the drawer
    // start from a cleared form.
    connect(m_add, &QPushButton::clicked, this,
            [this] { [[maybe_unused]] auto opening = MeetingEventTypeDrawer::open(this, m_ctrl); });
    typesBody->addWidget(m_add);
    // Stretch 6 against 5 shares the width: of 1100 px the cards get 600 and 500 if their minimum
    // widths allow it. AlignTop lets each card keep its own height instead of growing to match the
    // taller one.
    row->addWidget(typesCard, 6, Qt::AlignTop);
    QVBoxLayout *hoursBody = nullptr;
    auto *hoursCard = linkTabCard(u"Select Availability"_s, hoursBody);
    auto *hoursList = new QWidget;
    m_hours = new QVBoxLayout(hoursList);
    m_hours->setContentsMargins(0, 0, 0, 0);
    m_hours->setSpacing(8);
    hoursBody->addWidget(hoursList);
    row->addWidget(hoursCard, 5, Qt::AlignTop);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    // The rows stay by record; the spinner and the "none" line stand after them.
    m_typesSpinner = linkTabSpinner();
    m_types->addWidget(m_typesSpinner, 0, Qt::AlignHCenter);
    m_typesNone = new QLabel(u"No event types yet"_s);
    m_typesNone->setObjectName(u"noEventTypes"_s);
    m_typesNone->setStyleSheet(u"color:#6B7280;padding:12px 0;"_s);
    m_types->addWidget(m_typesNone);
    // The callback only starts another load. Its outcome arrives through the watches set further
    // down, so nothing is awaited here.
    m_typesFailed = pageFailureView(u"event types"_s, QString(), [this] { [[maybe_unused]] auto loading = m_ctrl.getEventType(); });
    m_typesFailed->setObjectName(u"eventTypesFailed"_s);
    m_types->addWidget(m_typesFailed);
    // Rows are matched by the record's id. Unlike the hours rows, no in-place updater is given:
    // the labels and click handlers made by typeRow() hold the values of the record they were
    // built from.
    m_typeRows = std::make_unique<KeyedRows<qint64, MeetingTypeModel>>(
        m_types, &MeetingTypeModel::id, [this](const MeetingTypeModel &type) { return typeRow(type); });
    m_hoursSpinner = linkTabSpinner();
    m_hours->addWidget(m_hoursSpinner, 0, Qt::AlignHCenter);
    m_hoursFailed = pageFailureView(u"working hours"_s, QString(), [this] {
        [[maybe_unused]] auto loading = m_ctrl.getAvailiablity();
    });
    m_hoursFailed->setObjectName(u"availabilityFailed"_s);
    m_hours->addWidget(m_hoursFailed);
    m_hourRows = meetingHoursRows(m_ctrl, this, m_hours, 8);
    // List, loading flag and failure together decide what a card shows, and they can change
    // separately, so each has its own watch leading to the same rebuild.
    m_ctrl.eventTypes.watch(this, [this] { rebuildTypes(); });
    m_ctrl.isEventTypesLoading.watch(this, [this] { rebuildTypes(); });
    m_ctrl.eventTypesFailure.watch(this, [this] { rebuildTypes(); });
    m_ctrl.availabilityList.watch(this, [this] { rebuildHours(); });
    m_ctrl.isAvailabilityLoading.watch(this, [this] { rebuildHours(); });
    m_ctrl.availabilityFailure.watch(this, [this] { rebuildHours(); });
    // Draws what the controller already holds, without waiting for a change. Both calls use the
    // row keepers made above, so they must stay after m_typeRows and m_hourRows are set.
    rebuildTypes();
    rebuildHours();
}

void MeetingLinkTabDesktop::rebuildTypes()
{
    m_typeRows->update(m_ctrl.eventTypes());
    EventTypeStates{m_typesSpinner, m_typesNone, m_typesFailed}.follow(m_ctrl);
}

// Builds a complete row for one record, without a parent, and hands it to the row keeper. Nothing
// here reads the controller's list, so the row depends only on `type`.
QWidget *MeetingLinkTabDesktop::typeRow(const MeetingTypeModel &type)
{
    auto *row = new QFrame;
    row->setObjectName(u"eventTypeRow"_s);
    row->setStyleSheet(u"#eventTypeRow{background:white;border:1px solid #E5E7EB;border-radius:8px;}"_s);
    auto *line = new QHBoxLayout(row);
    // The left, top and bottom margins are zero so that the stripe touches the row's border along
    // its whole height; its inner radius is worked out for exactly that position.
    line->setContentsMargins(0, 0, 8, 0);
    QColor color(0xCB, 0xD5, 0xE1); // a colour text that does not read
    // hexToColor() may throw on text it cannot read. Swallowing that keeps the grey set above, so
    // a bad colour costs the row its stripe colour and not the whole list its rebuild.
    try {
        color = MeetingController::hexToColor(type.color);
    } catch (const std::exception &) {
    }
    line->addWidget(new EventStripe(color));
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(8, 10, 0, 10);
    QLabel *name = platform::plainLabel(type.name);
    name->setObjectName(u"eventTypeName"_s);
    name->setStyleSheet(u"font-size:15px;font-weight:700;color:#111827;"_s);
    texts->addWidget(name);
    auto *meta = new QHBoxLayout;
    auto *pill = new QLabel(MeetingController::formatDuration(type.duration));
    pill->setObjectName(u"eventTypeDuration"_s);
    pill->setStyleSheet(u"color:#4B5563;font-size:11px;"_s);
    QWidget *durationPill = icon_text::row(u"clock"_s, 12, QColor(0x4B5563), pill);
    durationPill->setObjectName(u"eventTypeDurationPill"_s);
    durationPill->setStyleSheet(u"#eventTypeDurationPill{background:#F3F4F6;border-radius:10px;padding:2px 8px;}"_s);
    durationPill->layout()->setContentsMargins(8, 2, 8, 2);
    keepPillRound(durationPill, 10);
    meta->addWidget(durationPill);
    const std::optional<QString> link = MeetingController::bookingLink(type);
    if (link) {
        // One line, cut with an ellipsis where the row is short of room.
        auto *chip = new ElidedLabel(*link);
        chip->setObjectName(u"meetingLink"_s);
        chip->setStyleSheet(u"background:#E3F2FD;color:#1565C0;border-radius:10px;padding:2px 8px;font-size:11px;"_s);
        // With the Ignored policy the layout disregards the width the full link would ask for, so
        // a long link cannot push the icons out of the row. The 40 px minimum is then the only
        // floor under the chip.
        chip->setMinimumWidth(40);
        keepPillRound(chip, 10);
        chip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        meta->addWidget(chip, 1);
    } else {
        // With no booking link the stretch takes the chip's place; otherwise the duration pill
        // would be spread across the line.
        meta->addStretch(1);
    }
    texts->addLayout(meta);
    line->addLayout(texts, 1);
    auto *copy = linkTabIcon(u"copy"_s, u"Copy link"_s, u"#2196F3"_s);
    copy->setObjectName(u"copyLink"_s);
    auto *edit = linkTabIcon(u"edit"_s, u"Edit"_s, u"#2196F3"_s);
    edit->setObjectName(u"editEventType"_s);
    auto *remove = linkTabIcon(u"delete"_s, u"Delete"_s, u"#DB0000"_s);
    remove->setObjectName(u"deleteEventType"_s);
    line->addWidget(copy);
    line->addWidget(edit);
    line->addWidget(remove);
    // The record is captured by value because the reference passed to typeRow() need not outlive
    // this call, while a click can come much later.
    connect(copy, &QToolButton::clicked, this, [this, type] { m_ctrl.copyBookingLink(this, type); });
    connect(edit, &QToolButton::clicked, this, [this, type] {
        // Must run before open(): the drawer's constructor fills its inputs from the controller's
        // event fields and, when editing, does not clear them first.
        m_ctrl.loadEventForEdit(type);
        [[maybe_unused]] auto opening = MeetingEventTypeDrawer::open(this, m_ctrl, type);
    });
    connect(remove, &QToolButton::clicked, this,
            [this, id = type.id] { [[maybe_unused]] auto deleting = m_ctrl.deleteEventMeeting(id); });
    return row;
}

void MeetingLinkTabDesktop::rebuildHours()
{
    m_hourRows->update(m_ctrl.availabilityList());
    const bool none = m_ctrl.availabilityList.isEmpty();
    const std::optional<QString> failure = m_ctrl.availabilityFailure();
    m_hoursSpinner->setVisible(none && m_ctrl.isAvailabilityLoading());
    m_hoursFailed->setReason(failure.value_or(QString()));
    m_hoursFailed->setVisible(none && !m_ctrl.isAvailabilityLoading() && failure.has_value());
}

// Builds an empty row; it stands for no day until setDay() is called. `owner` is passed to the
// time pickers and is the context of the click connections, and it is separate from the row's
// parent.
MeetingHoursRow::MeetingHoursRow(MeetingController &controller, QWidget *owner, int cornerRadius, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(u"hoursRow"_s);
    setStyleSheet(u"#hoursRow{border:1px solid #E5E7EB;border-radius:%1px;background:white;}"_s.arg(cornerRadius));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(10, 6, 10, 6);
    // An on / off switch, blue while the day is worked.
    auto *toggle = new SwitchBox;
    toggle->setOnColor(QColor(0x2196F3));
    m_toggle = toggle;
    m_toggle->setObjectName(u"dayToggle"_s);
    m_toggle->setCursor(Qt::PointingHandCursor);
    line->addWidget(m_toggle);
    m_name = platform::plainLabel(QString());
    m_name->setStyleSheet(u"font-weight:600;color:#1F2937;"_s);
    line->addWidget(m_name, 1);
    auto box = [](const char *objectName) {
        auto *button = new QPushButton;
        button->setObjectName(QString::fromLatin1(objectName));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    m_start = box("startTime");
    m_end = box("endTime");
    m_to = new QLabel(u"to"_s);
    line->addWidget(m_start);
    line->addWidget(m_to);
    line->addWidget(m_end);
    m_off = new QLabel(u"Unavailable"_s);
    m_off->setObjectName(u"unavailable"_s);
    m_off->setStyleSheet(u"color:#9CA3AF;font-size:12px;"_s);
    line->addWidget(m_off);
    // The day's place in the list when the row is used (the row stays while
    // the list is loaded again).
    MeetingController *ctrl = &controller;
    // Turns the row's day id into the position the controller's methods expect: if that day is
    // third in the list, the result is 2. It gives -1 when the day has left the list, and the
    // click then does nothing. Capturing `this` works although `owner` is the connection context,
    // because the senders are the row's own children and their connections end with them.
    const auto index = [ctrl, this] {
        const QList<AvailabilityModel> days = ctrl->availabilityList();
        for (int i = 0; i < days.size(); ++i)
            if (days.at(i).id == m_dayId)
                return i;
        return -1;
    };
    connect(m_start, &QPushButton::clicked, owner, [ctrl, owner, index] {
        if (const int at = index(); at >= 0)
            [[maybe_unused]] auto picking = ctrl->pickStartTime(owner, at);
    });
    connect(m_end, &QPushButton::clicked, owner, [ctrl, owner, index] {
        if (const int at = index(); at >= 0)
            [[maybe_unused]] auto picking = ctrl->pickEndTime(owner, at);
    });
    // toggled fires for setChecked() as well as for a click, so code that sets the switch must
    // block its signals or it would start a save.
    connect(m_toggle, &QCheckBox::toggled, owner, [ctrl, index](bool on) {
        if (const int at = index(); at >= 0)
            [[maybe_unused]] auto saving = ctrl->toggleAvailability(at, on);
    });
}

// Makes the keeper of day rows for a given column. The builder holds the controller by reference
// and `owner` as a plain pointer, so both must outlive the returned object.
std::unique_ptr<KeyedRows<qint64, AvailabilityModel>> meetingHoursRows(MeetingController &controller, QWidget *owner,
                                                                       QBoxLayout *column, int cornerRadius)
{
    return std::make_unique<KeyedRows<qint64, AvailabilityModel>>(
        column, &AvailabilityModel::id,
        [&controller, owner, cornerRadius](const AvailabilityModel &day) {
            auto *row = new MeetingHoursRow(controller, owner, cornerRadius);
            // The constructor leaves the row blank, so the first fill goes through the same method
            // as later updates.
            row->setDay(day);
            return row;
        },
        [](QWidget *row, const AvailabilityModel &, const AvailabilityModel &now) {
            // The cast holds because the builder above is the only source of rows for this keeper,
            // and it makes nothing but MeetingHoursRow.
            static_cast<MeetingHoursRow *>(row)->setDay(now);
            return true;
        });
}

// Rewrites the whole row from `day`, so it serves both a new row and one being reused. It keeps
// only the id; the click handlers look the rest up in the controller.
void MeetingHoursRow::setDay(const AvailabilityModel &day)
{
    m_dayId = day.id;
    {
        // The switch follows the day without saving it again.
        const QSignalBlocker quiet(m_toggle);
        m_toggle->setChecked(day.isAvailable);
    }
    m_name->setText(day.dayName);
    // A push button takes "&" in its text as a shortcut mark, so both times pass through
    // mnemonicSafe(). They are set for an unavailable day too, though hidden.
    m_start->setText(platform::mnemonicSafe(MeetingController::to12HourFormat(day.startTime)));
    m_end->setText(platform::mnemonicSafe(MeetingController::to12HourFormat(day.endTime)));
    // The row shows either the two times with "to" between them or "Unavailable", never both. The
    // casts give the braced list one element type, since buttons and label differ.
    for (QWidget *time : {static_cast<QWidget *>(m_start), static_cast<QWidget *>(m_to), static_cast<QWidget *>(m_end)})
        time->setVisible(day.isAvailable);
    m_off->setVisible(!day.isAvailable);
}

// ---- The event-type drawer -----------------------------------------------------------

MeetingEventTypeDrawer::MeetingEventTypeDrawer(MeetingController &controller, std::optional<MeetingTypeModel> editing,
                                               QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_editing(std::move(editing))
{
    setObjectName(u"MeetingEventTypeDrawer"_s);
    setStyleSheet(QString::fromLatin1(kLinkTabInput));
    // A new event type must not start with values left from an earlier form, while an edit keeps
    // what loadEventForEdit() put there. This has to come before the inputs are made, because they
    // copy their first text from the controller.
    if (!m_editing)
        m_ctrl.clearEvent();
    // Without a colour no swatch would be ticked, so the last one of the palette becomes the
    // default. last() needs the palette to have at least one entry.
    if (m_ctrl.eventColor().isEmpty())
        m_ctrl.eventColor.set(MeetingController::eventColors().last());

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(m_editing ? u"Edit Event Type"_s : u"Create Event Type"_s);
    title->setObjectName(u"drawerTitle"_s);
    title->setStyleSheet(u"font-size:17px;font-weight:700;color:#111827;"_s);
    header->addWidget(title, 1);
    auto *close = new QPushButton(u"Close"_s);
    close->setObjectName(u"closeDrawer"_s);
    close->setFlat(true);
    close->setStyleSheet(u"QPushButton{color:#4B5563;font-weight:600;padding:6px 12px;border:none;}"_s);
    connect(close, &QPushButton::clicked, this, &MeetingEventTypeDrawer::closeRequested);
    header->addWidget(close);
    // Created without text; refreshSubmit() at the end of the constructor gives it its label,
    // style and enabled state.
    m_submit = new QPushButton;
    m_submit->setObjectName(u"submitEventType"_s);
    m_submit->setMinimumWidth(90);
    connect(m_submit, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = submit(); });
    header->addWidget(m_submit);
    column->addLayout(header);
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E5E7EB;"_s);
    column->addWidget(rule);

    column->addWidget(label(u"Event name *"_s));
    m_inputs.name = new QLineEdit(m_ctrl.eventName());
    m_inputs.name->setObjectName(u"eventName"_s);
    m_inputs.name->setPlaceholderText(u"e.g., 30 Minute Meeting"_s);
    column->addWidget(m_inputs.name);
    m_inputs.nameError = new QLabel(u"Event name is required"_s);
    m_inputs.nameError->setStyleSheet(u"color:#DC2626;font-size:11px;"_s);
    m_inputs.nameError->hide();
    column->addWidget(m_inputs.nameError);
    // The controller gets the trimmed name while the field keeps what was typed, so the cursor is
    // not disturbed. Any visible character removes the error at once, and the submit button is
    // checked again on each change.
    connect(m_inputs.name, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_ctrl.eventName.set(text.trimmed());
        if (!text.trimmed().isEmpty())
            m_inputs.nameError->hide();
        refreshSubmit();
    });

    column->addWidget(label(u"Duration"_s));
    m_duration = new SearchableDropdownField<int>;
    m_duration->setObjectName(u"eventDuration"_s);
    m_duration->setHint(u"30 Min"_s);
    m_duration->setSearchHint(u"Search"_s);
    m_duration->setBoxHeight(44);
    m_duration->setLabelFunction([](const int &minutes) { return QString::number(minutes) + u" Min"_s; });
    m_duration->setItems(MeetingController::durationOptions());
    m_duration->setValue(m_ctrl.eventDuration());
    m_duration->setOnChanged([this](const int &minutes) {
        m_ctrl.eventDuration.set(minutes);
        m_duration->setValue(minutes);
    });
    column->addWidget(m_duration);

    auto *numbers = new QGridLayout;
    numbers->setHorizontalSpacing(12);
    numbers->addWidget(label(u"Max days in future"_s), 0, 0);
    numbers->addWidget(label(u"Min notice (hours)"_s), 0, 1);
    m_inputs.maxDays = new QLineEdit(QString::number(m_ctrl.eventMaxDays()));
    m_inputs.maxDays->setObjectName(u"maxDays"_s);
    m_inputs.maxDays->setPlaceholderText(u"60"_s);
    m_inputs.minNotice = new QLineEdit(QString::number(m_ctrl.eventMinNotice()));
    m_inputs.minNotice->setObjectName(u"minNotice"_s);
    m_inputs.minNotice->setPlaceholderText(u"4"_s);
    numbers->addWidget(m_inputs.maxDays, 1, 0);
    numbers->addWidget(m_inputs.minNotice, 1, 1);
    column->addLayout(numbers);
    // While typing, text that is not a number is stored as 0. submit() reads the field again with
    // another fallback: clearing "30" puts 0 in the controller for now, but submitting the empty
    // field sends 60, the number in the placeholder.
    connect(m_inputs.maxDays, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ctrl.eventMaxDays.set(linkTabNumber(text, 0)); });
    connect(m_inputs.minNotice, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_ctrl.eventMinNotice.set(linkTabNumber(text, 0)); });

    column->addWidget(label(u"Color"_s));
    auto *swatches = new QWidget;
    auto *flow = new FlowLayout(swatches, 12, 12);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString &color : MeetingController::eventColors()) {
        auto *swatch = new QPushButton;
        swatch->setObjectName(u"swatch"_s);
        // The colour text travels with the button as a property; swatch(), tickedColor() and
        // refreshSwatches() use it to tell which colour a button stands for.
        swatch->setProperty("color", color);
        swatch->setFixedSize(44, 44);
        swatch->setCursor(Qt::PointingHandCursor);
        // A click changes only the controller's value. The tick moves through the watch on
        // eventColor, so a change made elsewhere shows the same way.
        connect(swatch, &QPushButton::clicked, this, [this, color] { m_ctrl.eventColor.set(color); });
        flow->addWidget(swatch);
        m_inputs.colors.append(swatch);
    }
    column->addWidget(swatches);
    m_ctrl.eventColor.watch(this, [this] { refreshSwatches(); });
    refreshSwatches();

    column->addWidget(label(u"Description"_s));
    m_inputs.description = new QPlainTextEdit(m_ctrl.eventDescription());
    m_inputs.description->setObjectName(u"eventDescription"_s);
    m_inputs.description->setPlaceholderText(u"Brief description of this meeting type"_s);
    m_inputs.description->setFixedHeight(96);
    // This signal carries no text, so the field is read back. The text is stored untrimmed here,
    // and submit() trims it.
    connect(m_inputs.description, &QPlainTextEdit::textChanged, this,
            [this] { m_ctrl.eventDescription.set(m_inputs.description->toPlainText()); });
    column->addWidget(m_inputs.description);
    column->addStretch(1);

    // Saving a new event type and updating an old one have separate flags, and either one has to
    // block the button.
    m_ctrl.isEventSaving.watch(this, [this] { refreshSubmit(); });
    m_ctrl.isUpdating.watch(this, [this] { refreshSubmit(); });
    refreshSubmit();
}

// Finds the button by exact, case-sensitive colour text, and returns nullptr when none carries it.
QWidget *MeetingEventTypeDrawer::swatch(const QString &color) const
{
    for (QPushButton *button : m_inputs.colors)
        if (button->property("color").toString() == color)
            return button;
    return nullptr;
}

// Reads the choice from the tick shown on the buttons, not from the controller. The result is
// empty when no swatch is ticked, as when the controller's colour is not in the palette.
QString MeetingEventTypeDrawer::tickedColor() const
{
    for (QPushButton *button : m_inputs.colors)
        if (app_icon::iconNameOf(button) == u"check_mark"_s)
            return button->property("color").toString();
    return QString();
}

void MeetingEventTypeDrawer::refreshSwatches()
{
    for (QPushButton *button : m_inputs.colors) {
        const QString color = button->property("color").toString();
        // Case is ignored because a stored "#2196f3" and a palette entry "#2196F3" are the same
        // colour.
        const bool ticked = color.compare(m_ctrl.eventColor(), Qt::CaseInsensitive) == 0;
        if (ticked) {
            app_icon::setIcon(button, u"check_mark"_s, 22, Qt::white);
        } else {
            button->setIcon(QIcon());
            // Removing the picture does not remove this property. An invalid QVariant deletes it,
            // so a swatch that lost its tick does not keep the icon name tickedColor() searches
            // for.
            button->setProperty("iconName", QVariant());
        }
        button->setStyleSheet(u"QPushButton{background:%1;border:none;border-radius:8px;color:white;font-size:18px;"
                              "font-weight:700;}"_s.arg(MeetingController::swatchColor(color).name()));
    }
}

void MeetingEventTypeDrawer::refreshSubmit()
{
    const bool busy = m_ctrl.isEventSaving() || m_ctrl.isUpdating();
    // Called before the enabled state and style are set, so that the name check below has the last
    // word: a name of only spaces leaves the button disabled even when nothing is being saved.
    setMeetingButtonBusy(m_submit, busy, m_editing ? u"Update"_s : u"Create"_s);
    m_submit->setEnabled(!busy && !m_inputs.name->text().trimmed().isEmpty());
    m_submit->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:8px 16px;"
                            "font-weight:600;}QPushButton:disabled{background:rgba(33,150,243,0.4);}"_s);
}

// Resolves to true only when the controller reports success. A name that fails checkName() ends it
// before any field is written or request made.
QCoro::Task<bool> MeetingEventTypeDrawer::submit()
{
    if (!m_inputs.checkName())
        co_return false;
    // The text inputs are read again because the values stored during typing are not final: the
    // description may have outer spaces, and unreadable numbers were kept as 0. Here those become
    // 60 days and 4 hours.
    m_ctrl.eventName.set(m_inputs.name->text().trimmed());
    m_ctrl.eventDescription.set(m_inputs.description->toPlainText().trimmed());
    m_ctrl.eventMaxDays.set(linkTabNumber(m_inputs.maxDays->text(), 60));
    m_ctrl.eventMinNotice.set(linkTabNumber(m_inputs.minNotice->text(), 4));
    // Drawer and controller can both be destroyed while the request runs. The guarded pointers
    // turn null in that case, so no member may be used after the await until they are checked.
    const QPointer<MeetingEventTypeDrawer> self(this);
    const QPointer<MeetingController> controller(&m_ctrl);
    const bool saved = m_editing ? co_await controller->updateEvent(m_editing->id) : co_await controller->saveEvent();
    // The outcome is still returned when either object is gone; only the reload, the closing and
    // the message are skipped.
    if (!self || !controller)
        co_return saved;
    if (saved) {
        // The reload is started but not awaited, so the drawer closes without waiting for the new
        // list.
        [[maybe_unused]] auto reload = controller->getEventType();
        // Closing may lead to the drawer's destruction, so nothing after this touches a member;
        // `saved` lives in the coroutine.
        emit closeRequested();
    } else {
        // On failure the drawer stays open with its inputs as they were, so the user can try
        // again. The general text is used only when the controller gives no message.
        customSnackBar(this, controller->eventErrorMessage().isEmpty() ? u"Operation failed"_s : controller->eventErrorMessage(),
                       ToastType::failed);
    }
    co_return saved;
}

// Plain QWidget subclasses do not draw a style sheet background by themselves, so the white ground
// is painted here, or the dimmed page could show through between the inputs.
void MeetingEventTypeDrawer::paintEvent(QPaintEvent *) { QPainter(this).fillRect(rect(), Qt::white); }

// Shows the drawer and completes when its overlay has a result. The controller is held by
// reference throughout, so it must outlive the drawer.
QCoro::Task<void> MeetingEventTypeDrawer::open(QWidget *context, MeetingController &controller,
                                               std::optional<MeetingTypeModel> editing)
{
    platform::OverlayHost *host = platform::OverlayHost::of(context);
    // Checked before the drawer is made, because its constructor already changes the controller's
    // event fields; with no host nothing is opened and the form stays as it was.
    if (!host)
        co_return;
    platform::DrawerOptions options;
    options.width = 480;
    options.durationMs = 220;
    options.barrier = platform::OverlayBarrier{QColor(0, 0, 0, 82), true, u"Create Event Type"_s}; // black at 32 %
    auto *drawer = new MeetingEventTypeDrawer(controller, std::move(editing));
    const platform::OverlayHandle handle = host->showDrawer(drawer, options);
    // The handle is captured by value, since the lambda may run after this function has suspended.
    // The drawer is both sender and context, so the connection ends with it.
    QObject::connect(drawer, &MeetingEventTypeDrawer::closeRequested, drawer, [handle] { handle.close(); });
    co_await handle.result();
}
