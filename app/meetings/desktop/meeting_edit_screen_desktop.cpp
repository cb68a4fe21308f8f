/*
 * Builds the page that edits an existing meeting: a calendar and slot card on top, then text
 * fields, attendee chips and a duration box, with Close and Update in the header. The widgets keep
 * no draft of their own; edits go straight into the shared MeetingController, and watchers on its
 * values refresh the widgets. Update awaits the controller's save and leaves the page if it
 * succeeds, while Close resets the form and leaves without saving.
 */
#include "app/meetings/desktop/meeting_edit_screen_desktop.h"
#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/meetings/desktop/add_meeting_screen_desktop.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/meeting_controller.h"

#include "platform/locator/locator.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Every caption of the editor is marked required.
QLabel *editMeetingLabel(const QString &text)
{
    QLabel *caption = requiredCaptionLabel(text, true);
    caption->setStyleSheet(u"font-size:12px;font-weight:600;color:#374151;"_s);
    return caption;
}

// Stacks a caption over `field`. The returned box has no parent yet, so the caller must put it in
// a layout, which then gives it and the field an owner.
QWidget *editMeetingField(const QString &text, QWidget *field)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(editMeetingLabel(text));
    column->addWidget(field);
    return box;
}

// Heads a group of fields, so unlike editMeetingLabel it carries no required mark.
QLabel *editMeetingTitle(const QString &text)
{
    auto *title = new QLabel(text);
    title->setStyleSheet(u"font-size:15px;font-weight:700;color:#111827;padding-top:6px;"_s);
    return title;
}

// A 40 high one-line field bound both ways to `value`.
QLineEdit *editMeetingInput(QWidget *owner, platform::RxString &value, const QString &hint, const QString &objectName)
{
    // The starting text is copied here, so `value` must already hold the meeting's data when the
    // input is made. The lambda below keeps a reference to `value`, which therefore has to outlive
    // the input.
    auto *input = new QLineEdit(value());
    input->setObjectName(objectName);
    input->setPlaceholderText(hint);
    input->setFixedHeight(40);
    // textEdited fires for typing but not for setText, so text arriving from the controller isn't
    // written back to it.
    QObject::connect(input, &QLineEdit::textEdited, owner, [&value](const QString &text) { value.set(text); });
    value.watch(owner, [input](const QString &text) {
        // Typing comes back through this watcher with equal text. Calling setText then would throw
        // the cursor to the end in the middle of a word.
        if (input->text() != text)
            input->setText(text);
    });
    return input;
}

} // namespace

// Order matters here: the controller is prepared first, then the widgets are built from its
// values, and the watchers come last because their callbacks use those widgets. Each local refresh
// lambda is also called once directly, to set the state the page opens with.
MeetingEditScreenDesktop::MeetingEditScreenDesktop(qint64 id, QWidget *parent)
    : QWidget(parent), m_ctrl(MeetingController::findOrPut()), m_id(id)
{
    setObjectName(kPageId);
    setStyleSheet(u"QLineEdit{border:1px solid #D1D5DB;border-radius:6px;padding:0 8px;background:white;}"
                  "QLineEdit:focus{border-color:#2196F3;}QComboBox{border:1px solid #D1D5DB;border-radius:6px;"
                  "padding:0 8px;background:white;min-height:38px;}"_s
                  + DtChevronComboBox::arrowPlaceStyle());
    // Runs before selectedDate is read and before the inputs copy their starting text, so what it
    // sets is what they pick up.
    m_ctrl.meetingArguments();
    if (m_ctrl.selectedDate())
        [[maybe_unused]] auto loading = m_ctrl.fetchAvailableTimeSlots(*m_ctrl.selectedDate());

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 14, 20, 14);
    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Meeting Details"_s);
    title->setStyleSheet(u"font-size:18px;font-weight:700;color:#111827;"_s);
    header->addWidget(title, 1);
    m_close = new QPushButton(u"Close"_s);
    m_close->setObjectName(u"closeEditor"_s);
    m_close->setFixedHeight(35);
    m_close->setStyleSheet(u"QPushButton{border:none;color:#4B5563;font-size:13px;font-weight:600;padding:0 14px;}"_s);
    m_update = new QPushButton(u"Update"_s);
    m_update->setObjectName(u"updateMeeting"_s);
    m_update->setMinimumWidth(100);
    m_update->setFixedHeight(35);
    m_update->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:0 18px;"
                            "font-weight:600;}QPushButton:disabled{background:rgba(33,150,243,0.4);}"_s);
    header->addWidget(m_close);
    header->addWidget(m_update);
    outer->addLayout(header);

    // Only the form goes into the scroll area; the header stays outside it, so Close and Update
    // remain in reach however far the user scrolls.
    QScrollArea *scroll = plainScroll();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 8, 8, 8);
    column->setSpacing(12);
    column->addWidget(editMeetingLabel(u"Select Date & Slot"_s));
    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    auto *calendarCard = meetingCalendarCard(m_ctrl, true, m_calendar);
    pickers->addWidget(calendarCard, 1);
    m_slots = new MeetingSlotCard(m_ctrl, MeetingSlotCard::Look{240, 0, false, QSize(150, 34)});
    pickers->addWidget(m_slots, 1);
    column->addLayout(pickers);
    m_summary = new QLabel;
    m_summary->setObjectName(u"slotSummary"_s);
    m_summary->setStyleSheet(u"color:#1565C0;font-weight:600;"_s);
    column->addWidget(m_summary);

    column->addWidget(editMeetingTitle(u"Basic Details"_s));
    auto *names = new QHBoxLayout;
    names->setSpacing(16);
    m_internalName = editMeetingInput(this, m_ctrl.internalNameController, u"Eg. Weekly Sync"_s, u"internalName"_s);
    names->addWidget(editMeetingField(u"Internal Name"_s, m_internalName));
    m_organizer = editMeetingInput(this, m_ctrl.organizerNameController, u"Eg. Jordan Lee"_s, u"organizerName"_s);
    app_icon::setIcon(m_organizer->addAction(QIcon(), QLineEdit::TrailingPosition), u"arrow_down"_s, 18,
                      QColor(0x6B7280));
    names->addWidget(editMeetingField(u"Organizer"_s, m_organizer));
    column->addLayout(names);
    m_eventTitle = editMeetingInput(this, m_ctrl.eventTitleController, u"Eg. Q4 Planning"_s, u"eventTitle"_s);
    column->addWidget(editMeetingField(u"Event Title"_s, m_eventTitle));

    column->addWidget(editMeetingTitle(u"Scheduling"_s));
    m_schedulingTitle =
        editMeetingInput(this, m_ctrl.schedulingTitleController, u"Eg. Initial Discussion"_s, u"schedulingTitle"_s);
    column->addWidget(editMeetingField(u"Scheduling Title"_s, m_schedulingTitle));
    auto *emailLabel = new QHBoxLayout;
    emailLabel->addWidget(editMeetingLabel(u"Email(s)"_s));
    emailLabel->addStretch(1);
    m_count = new QLabel;
    m_count->setObjectName(u"emailCount"_s);
    m_count->setStyleSheet(u"color:#2196F3;font-size:12px;font-weight:600;"_s);
    emailLabel->addWidget(m_count);
    column->addLayout(emailLabel);
    // With Entry::Told a refused address is also cleared from the input, and the controller does
    // the telling, so no error line appears under the box.
    m_emails = new MeetingEmailChipsField(m_ctrl, nullptr, MeetingEmailChipsField::Entry::Told);
    column->addWidget(m_emails);
    m_duration = new DtChevronComboBox;
    m_duration->setObjectName(u"durationBox"_s);
    // The raw value, such as "15m", is stored as item data beside its readable label. Lookups and
    // writes to the controller use the data, so a label can change without touching the stored
    // duration.
    for (const QString &value : {u"15m"_s, u"30m"_s, u"1h"_s})
        m_duration->addItem(meetingDurationLabel(value), value);
    m_duration->setMaximumWidth(260);
    column->addWidget(editMeetingField(u"Time Duration"_s, m_duration));
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // activated fires only on a user's choice, so showing the fallback entry never overwrites the
    // controller's value. It also fires when the entry already shown is picked again, so choosing
    // "30 Min" over an unlisted length does store "30m".
    connect(m_duration, &QComboBox::activated, this,
            [this](int index) { m_ctrl.selectedDuration.set(m_duration->itemData(index).toString()); });
    auto showDuration = [this] {
        // Another length (a meeting of 45 or 60 minutes) shows "30 Min" and
        // keeps its value until a choice is made.
        const int index = m_duration->findData(m_ctrl.selectedDuration());
        // findData gives -1 for an unlisted value, and passing that on would leave the box blank.
        // "1h" finds index 2; "45m" finds nothing and falls back to index 1.
        m_duration->setCurrentIndex(index >= 0 ? index : m_duration->findData(u"30m"_s));
    };
    m_ctrl.selectedDuration.watch(this, showDuration);
    showDuration();
    auto count = [this] { m_count->setText(QString::number(m_ctrl.attendees.size()) + u" emails"_s); };
    m_ctrl.attendees.watch(this, count);
    count();
    m_ctrl.selectedDate.watch(this, [this] { refreshSummary(); });
    m_ctrl.selectedSlot.watch(this, [this] { refreshSummary(); });
    refreshSummary();
    // The button is disabled while a save runs, so a second click can't start another one.
    auto busy = [this] {
        m_update->setEnabled(!m_ctrl.isUpdating());
        setMeetingButtonBusy(m_update, m_ctrl.isUpdating(), u"Update"_s);
    };
    m_ctrl.isUpdating.watch(this, busy);
    busy();
    connect(m_update, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = update(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeEditor(); });
}

// Shows the line only when a day and a non-empty slot are both chosen, and hides it otherwise. A
// day of 4 March 2030 with slot "10:00" reads "2030-03-04 , 10:00". The slot is dereferenced only
// after `shown` has proved it is set.
void MeetingEditScreenDesktop::refreshSummary()
{
    const auto day = m_ctrl.selectedDate();
    const auto slot = m_ctrl.selectedSlot();
    const bool shown = day && slot && !slot->isEmpty();
    m_summary->setText(shown ? day->toString(u"yyyy-MM-dd"_s) + u" , "_s + *slot : QString());
    m_summary->setVisible(shown);
}

// The page may be destroyed while the save is pending, so after co_await the QPointer is tested
// before `this` is used. A failed save leaves the page open with the entries still in place.
QCoro::Task<void> MeetingEditScreenDesktop::update()
{
    const QPointer<MeetingEditScreenDesktop> self(this);
    const bool updated = co_await m_ctrl.saveUpdateMeeting();
    if (self && updated)
        leaveMeetingPage(this);
}

// Edits reach the shared controller as they are made, even without Update, so leaving the page
// alone would not undo them; the form is reset first.
void MeetingEditScreenDesktop::closeEditor()
{
    m_ctrl.resetForm();
    leaveMeetingPage(this);
}

