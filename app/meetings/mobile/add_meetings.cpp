/*
 * Builds the two small-screen meeting pages: AddMeetings, with a link tab and a manual form under
 * a collapsing header, and EditMeeting, one scrolling form. The entered values live in the shared
 * MeetingController, to which the fields are bound, and saving asks the controller to send them.
 * In AddMeetings a tab change, by tap or swipe, ends in showTab, and the event-type form opens as
 * a second page of m_pages. Closing either page calls the controller's resetForm, which also
 * reaches a page still using the same controller.
 */
#include "app/meetings/mobile/add_meetings.h"

#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/mobile/add_event_screen.h"
#include "app/meetings/mobile/meeting_form_parts.h"
#include "app/meetings/mobile/meeting_link_tab.h"
#include "app/ui_kit/forms/small_form_parts.h"
#include "app/ui_kit/overlay/time_zone_picker_field.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "platform/text/plain_labels.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const char *kAddMeetingsInputs = "QLineEdit,QPlainTextEdit{border:1px solid #D1D5DB;border-radius:8px;padding:10px;"
                                 "background:white;}QLineEdit:focus,QPlainTextEdit:focus{border-color:#2196F3;}";

// The page's bar with its "Save" action, a small spinner in its place
// while `busy` is on.
CustomAppBar *addMeetingsBar(QWidget *owner, const QString &title, platform::RxBool &busy,
                             small_form::SaveAction *&action, QPushButton *&save)
{
    action = new small_form::SaveAction({}, owner);
    save = qobject_cast<QPushButton *>(action->button());
    save->setObjectName(u"saveMeeting"_s);
    // The watch is tied to the action and ends with it; the direct call after it covers a page
    // opened while a save is already running.
    busy.watch(action, [action](bool on) { action->setBusy(on); });
    action->setBusy(busy());
    SecondaryAppBarOptions options;
    options.actions = {action};
    options.showBackButton = true;
    return CustomAppBar::secondary(title, options);
}

// A one-line field bound both ways to `value`.
QLineEdit *addMeetingsInput(QWidget *owner, platform::RxString &value, const QString &hint, const QString &objectName)
{
    auto *input = new QLineEdit(value());
    input->setObjectName(objectName);
    input->setPlaceholderText(hint);
    // textEdited fires for typing and not for setText, so a value coming from the controller is
    // not sent back. value is held by reference and has to outlive the field's use.
    QObject::connect(input, &QLineEdit::textEdited, owner, [&value](const QString &text) { value.set(text); });
    // The comparison matters while typing: the typed text comes back through this watch, and
    // setting it again would move the cursor to the end.
    value.watch(input, [input](const QString &text) {
        if (input->text() != text)
            input->setText(text);
    });
    return input;
}

// A description box bound both ways to `value`.
QPlainTextEdit *addMeetingsDescription(QWidget *owner, platform::RxString &value, const QString &hint)
{
    auto *box = new QPlainTextEdit(value());
    box->setObjectName(u"meetingDescription"_s);
    box->setPlaceholderText(hint);
    box->setFixedHeight(84);
    // textChanged also fires for setPlainText, so both directions compare first. When the
    // controller sets "Agenda", the box takes it and signals, finds the value equal and stops.
    // Without the test in the watch, typing would call setPlainText again and reset the cursor and
    // the undo history.
    QObject::connect(box, &QPlainTextEdit::textChanged, owner, [&value, box] {
        if (value() != box->toPlainText())
            value.set(box->toPlainText());
    });
    value.watch(box, [box](const QString &text) {
        if (box->toPlainText() != text)
            box->setPlainText(text);
    });
    return box;
}

// The box of a tick drawn from the icon set: a blue box with a white check
// while it is on, an empty grey box while it is off.
void addMeetingsTick(QCheckBox *box)
{
    // The style's own indicator is shrunk to nothing, as the icon takes its place.
    box->setStyleSheet(u"QCheckBox{spacing:0;font-size:14px;color:#111827;}"
                       "QCheckBox::indicator{width:0;height:0;}"_s);
    auto draw = [box](bool on) {
        app_icon::setIcon(box, on ? u"checkbox_on"_s : u"checkbox_off"_s, 20,
                          on ? QColor(0x2196F3) : QColor(0x9CA3AF));
    };
    QObject::connect(box, &QCheckBox::toggled, box, draw);
    // toggled reports changes only, so the state the box already has is drawn here.
    draw(box->isChecked());
}

// The scrolling column of the new-meeting and edit forms, opening with the
// date field; `scroll` receives the scroll around it.
QVBoxLayout *addMeetingsForm(MeetingController &ctrl, QWidget *owner, QScrollArea *&scroll)
{
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    column->addWidget(MeetingFormParts::caption(u"Select Date & Slot *"_s));
    column->addWidget(MeetingFormParts::dateField(ctrl, owner));
    scroll = plainScroll(form);
    return column;
}

} // namespace

// ---- New meeting ------------------------------------------------------------------------

AddMeetings::AddMeetings(QWidget *parent) : QWidget(parent), m_ctrl(&MeetingController::findOrPut())
{
    setObjectName(u"AddMeetings"_s);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kAddMeetingsInputs));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Index 0 is the tabbed page; the event-type form is added behind it while open.
    m_pages = new QStackedWidget;
    outer->addWidget(m_pages);

    auto *main = new QWidget;
    auto *column = new QVBoxLayout(main);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(addMeetingsBar(this, u"Meetings"_s, m_ctrl->isSaving, m_saveAction, m_save));

    auto *header = new QWidget;
    header->setObjectName(u"businessMeet"_s);
    header->setStyleSheet(u"#businessMeet{background:white;}"_s);
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(16, 12, 16, 0);
    auto *title = new QLabel(u"Business Meet"_s);
    title->setStyleSheet(u"font-size:20px;font-weight:500;color:#111827;"_s);
    headerColumn->addWidget(title);
    auto *email = new QLabel(m_ctrl->organizerEmail());
    email->setObjectName(u"organizerEmail"_s);
    email->setStyleSheet(u"font-size:12px;color:#6B7280;"_s);
    headerColumn->addWidget(email);
    // The header is pinned and collapses: its open part gives way as the
    // tab below scrolls down, and comes back as it scrolls to the top.
    m_headerGap = new QWidget;
    m_headerGap->setObjectName(u"businessMeetGap"_s);
    m_headerGap->setFixedHeight(kHeaderCollapse);
    headerColumn->addWidget(m_headerGap);
    auto *tabRow = new QHBoxLayout;
    for (const QString &name : {u"Schedule Via Link"_s, u"Create Manually"_s}) {
        auto *tab = new QPushButton(platform::mnemonicSafe(name));
        tab->setObjectName(u"meetingTab"_s);
        tab->setCheckable(true);
        tab->setStyleSheet(u"QPushButton{border:none;border-bottom:2px solid transparent;padding:10px;color:#6B7280;"
                           "background:transparent;}QPushButton:checked{color:#2196F3;border-bottom:2px solid #2196F3;}"_s);
        // Taken before the append, so the link tab gets 0 and the manual tab 1, the order in which
        // the views are added below.
        const int index = int(m_tabs.size());
        connect(tab, &QPushButton::clicked, this, [this, index] { selectTab(index, true); });
        tabRow->addWidget(tab, 1);
        m_tabs.append(tab);
    }
    headerColumn->addLayout(tabRow);
    column->addWidget(header);

    // The two tabs can also be changed by swiping sideways.
    m_tabsStack = new SwipeTabView;
    m_linkTab = new MeetingLinkTab(*m_ctrl, [this](std::optional<MeetingTypeModel> type) { openEventForm(type); });
    m_tabsStack->addView(m_linkTab);
    m_manualForm = buildManualForm();
    m_tabsStack->addView(m_manualForm);
    // A swipe has already moved the view, so showTab brings the rest in line; selectTab, which
    // would set the view's index again, is not needed.
    connect(m_tabsStack, &SwipeTabView::currentChanged, this, [this](int index) { showTab(index); });
    column->addWidget(m_tabsStack, 1);
    // A view without a scroll area is passed over. The handler ignores which bar moved and reads
    // the tab on show.
    for (QWidget *view : {static_cast<QWidget *>(m_linkTab), m_manualForm})
        if (QScrollArea *area = tabScroll(view))
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { followHeaderScroll(); });
    m_pages->addWidget(main);

    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
    // The tab last shown, which the controller keeps.
    selectTab(m_ctrl->currentTabIndex());
}

AddMeetings::~AddMeetings()
{
    // The entered values live in the controller and not in the page, so the page asks for the
    // reset there. The controller may already be gone.
    if (m_ctrl)
        m_ctrl->resetForm();
}

void AddMeetings::selectTab(int index, bool animate)
{
    // Out-of-range indexes go to the nearest tab: -1 gives 0, 4 gives 1.
    index = std::clamp(index, 0, 1);
    m_tabsStack->setCurrentIndex(index, animate);
    // Called directly too, so that the buttons and Save are right even if the view was already on
    // this tab and reports no change. Running it twice for one change has the same result.
    showTab(index);
}

void AddMeetings::showTab(int index)
{
    if (m_ctrl)
        m_ctrl->currentTabIndex.set(index);
    // A click toggles a checkable button by itself; this puts the check back when the active tab
    // is tapped again.
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == index);
    // Save sends the manual form, so the link tab goes without it.
    m_saveAction->setVisible(index == 1);
    followHeaderScroll();
}

// The manual form is a scroll area itself; another view is searched one level down, so that a
// scroll area nested deeper is not taken for the tab's own. Null when there is none.
QScrollArea *AddMeetings::tabScroll(QWidget *view)
{
    if (auto *area = qobject_cast<QScrollArea *>(view))
        return area;
    return view ? view->findChild<QScrollArea *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void AddMeetings::followHeaderScroll()
{
    if (!m_headerGap || !m_tabsStack)
        return;
    const QWidget *view = m_tabsStack->currentIndex() == 0 ? static_cast<QWidget *>(m_linkTab) : m_manualForm;
    const QScrollArea *area = tabScroll(const_cast<QWidget *>(view));
    const int offset = area ? area->verticalScrollBar()->value() : 0;
    // The gap shrinks pixel by pixel with the scroll offset: 0 leaves it at kHeaderCollapse, 10
    // takes 10 off, and from kHeaderCollapse on it is 0. The clamp keeps the height from going
    // negative on a long scroll.
    m_headerGap->setFixedHeight(kHeaderCollapse - std::clamp(offset, 0, kHeaderCollapse));
}

void AddMeetings::openEventForm(std::optional<MeetingTypeModel> type)
{
    // One form at a time: a second request while one exists is dropped, and its type with it.
    if (m_eventForm)
        return;
    m_eventForm = new AddEventScreen(std::move(type));
    m_pages->addWidget(m_eventForm);
    m_pages->setCurrentWidget(m_eventForm);
    // closed() is emitted from inside the form's own handlers, and save() still has to return
    // after it, so the form is taken off the stack now and deleted from the event loop later.
    connect(m_eventForm, &AddEventScreen::closed, this, [this] {
        m_pages->setCurrentIndex(0);
        if (m_eventForm) {
            m_pages->removeWidget(m_eventForm);
            m_eventForm->deleteLater();
        }
    });
}

QWidget *AddMeetings::buildManualForm()
{
    MeetingController &ctrl = *m_ctrl;
    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = addMeetingsForm(ctrl, this, scroll);
    m_slotArea = new QWidget;
    auto *slotColumn = new QVBoxLayout(m_slotArea);
    slotColumn->setContentsMargins(0, 0, 0, 0);
    slotColumn->addWidget(MeetingFormParts::caption(u"Select Slot *"_s));
    m_slots = MeetingFormParts::slotBox(ctrl);
    slotColumn->addWidget(m_slots);
    column->addWidget(m_slotArea);
    // The slot box stays hidden until a date is chosen and hides again if the date is cleared; the
    // line below sets the state at opening.
    ctrl.selectedDate.watch(this, [this] { m_slotArea->setVisible(m_ctrl->selectedDate().has_value()); });
    m_slotArea->setVisible(ctrl.selectedDate().has_value());
    m_pill = MeetingFormParts::chosenSlotPill(ctrl, this);
    column->addWidget(m_pill, 0, Qt::AlignLeft);
    column->addWidget(MeetingFormParts::caption(u"Time Duration *"_s));
    m_duration = MeetingFormParts::durationField(ctrl, this);
    column->addWidget(m_duration);
    column->addWidget(MeetingFormParts::caption(u"Time Zone *"_s));
    column->addWidget(new TimeZonePickerField(u"Time Zone"_s, ctrl.timeZoneId, ctrl.timeZoneLabel, QColor(0xD1, 0xD5, 0xDB), 8));

    auto *scheduling = new QWidget;
    auto *schedulingColumn = new QVBoxLayout(scheduling);
    schedulingColumn->setContentsMargins(0, 8, 0, 0);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Event Title *"_s));
    m_title = addMeetingsInput(this, ctrl.titleController, u"Eg. Q4 Planning"_s, u"meetingTitle"_s);
    schedulingColumn->addWidget(m_title);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Email *"_s));
    schedulingColumn->addWidget(MeetingFormParts::emailInput(ctrl, this, &m_email));
    schedulingColumn->addWidget(MeetingFormParts::attendeeChips(ctrl, this, 14));
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Description"_s));
    schedulingColumn->addWidget(addMeetingsDescription(this, ctrl.descriptionController, u"Enter Description..."_s));
    column->addWidget(new SectionCard(u"Scheduling"_s, scheduling));
    column->addStretch(1);
    return scroll;
}

QCoro::Task<void> AddMeetings::save()
{
    // A second press while a save runs is ignored, so one form is not sent twice.
    if (!m_ctrl || m_ctrl->isSaving())
        co_return;
    // Copied before the wait, since the controller may be gone or its source changed when the save
    // returns.
    const QString source = m_ctrl->sourceType();
    const QPointer<AddMeetings> self(this);
    const bool created = co_await m_ctrl->saveMeeting();
    // Leaving happens only for a page that still exists; after a failed save this page stays open.
    if (self && created)
        MeetingFormParts::leaveAfterSave(source);
}

// ---- Editor -------------------------------------------------------------------------------

EditMeeting::EditMeeting(QWidget *parent) : QWidget(parent), m_ctrl(&MeetingController::findOrPut())
{
    setObjectName(u"EditMeeting"_s);
    setAutoFillBackground(true);
    setStyleSheet(QString::fromLatin1(kAddMeetingsInputs));
    // The fields take their first text from the controller as they are built, so the meeting has
    // to be loaded before them.
    MeetingController &ctrl = *m_ctrl;
    // Filled once per opening from the meeting the list or the detail chose.
    ctrl.meetingArguments();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(addMeetingsBar(this, u"Edit Meeting"_s, ctrl.isUpdating, m_saveAction, m_save));
    QScrollArea *scroll = nullptr;
    QVBoxLayout *column = addMeetingsForm(ctrl, this, scroll);
    column->addWidget(MeetingFormParts::caption(u"Select Slot *"_s));
    m_slots = MeetingFormParts::slotBox(ctrl);
    column->addWidget(m_slots);
    column->addWidget(MeetingFormParts::chosenSlotPill(ctrl, this), 0, Qt::AlignLeft);

    // A field checks itself once the user has edited it.
    auto checked = [this](QVBoxLayout *into, QLineEdit *input, const QString &message) {
        auto *note = new QLabel(message);
        note->setStyleSheet(u"color:#FF3D00;font-size:12px;"_s);
        note->hide();
        // Lets fieldMessage find the note from the input alone.
        input->setProperty("messageLabel", QVariant::fromValue<QObject *>(note));
        // Text set by the controller does not trigger this, so a form opened with an empty field
        // shows no message at first. Spaces count as empty.
        connect(input, &QLineEdit::textEdited, note, [note](const QString &text) { note->setVisible(text.trimmed().isEmpty()); });
        into->addWidget(input);
        into->addWidget(note);
    };
    auto *basic = new QWidget;
    auto *basicColumn = new QVBoxLayout(basic);
    basicColumn->setContentsMargins(0, 8, 0, 0);
    basicColumn->addWidget(MeetingFormParts::caption(u"Internal Name *"_s));
    m_internalName = addMeetingsInput(this, ctrl.internalNameController, u"Eg. Weekly Sync "_s, u"internalName"_s);
    checked(basicColumn, m_internalName, u"Internal Name is required"_s);
    basicColumn->addWidget(MeetingFormParts::caption(u"Organizer  *"_s));
    m_organizer = addMeetingsInput(this, ctrl.organizerNameController, u"Eg. Jordan Lee"_s, u"organizerName"_s);
    checked(basicColumn, m_organizer, u"Organizer is required"_s);
    basicColumn->addWidget(MeetingFormParts::caption(u"Event Title *"_s));
    m_eventTitle = addMeetingsInput(this, ctrl.eventTitleController, u"Eg. Q4 Planning"_s, u"eventTitle"_s);
    checked(basicColumn, m_eventTitle, u"Event Title is required"_s);
    m_cancel = new QCheckBox(u"Cancel and Reschedule"_s);
    m_cancel->setObjectName(u"cancelReschedule"_s);
    // Set before the connections, so opening the page writes nothing back.
    m_cancel->setChecked(ctrl.cancelReschedule());
    addMeetingsTick(m_cancel);
    connect(m_cancel, &QCheckBox::toggled, this, [this](bool on) { m_ctrl->cancelReschedule.set(on); });
    // No loop arises: ticking sets the value, the watch calls setChecked with the state the box
    // already has, and Qt emits no toggled for that.
    ctrl.cancelReschedule.watch(m_cancel, [this](bool on) { m_cancel->setChecked(on); });
    basicColumn->addWidget(m_cancel);
    column->addWidget(new SectionCard(u"Basic Details"_s, basic));

    auto *scheduling = new QWidget;
    auto *schedulingColumn = new QVBoxLayout(scheduling);
    schedulingColumn->setContentsMargins(0, 8, 0, 0);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Scheduling Title *"_s));
    m_schedulingTitle =
        addMeetingsInput(this, ctrl.schedulingTitleController, u"Eg. Initial Discussion"_s, u"schedulingTitle"_s);
    checked(schedulingColumn, m_schedulingTitle, u"Scheduling Title is required"_s);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Email(s) *"_s));
    QLineEdit *emailInput = nullptr;
    schedulingColumn->addWidget(MeetingFormParts::emailInput(ctrl, this, &emailInput));
    auto *emailNote = new QLabel(u"At least one email required"_s);
    emailNote->setStyleSheet(u"color:#FF3D00;font-size:12px;"_s);
    emailNote->hide();
    // Three things together bring the note up: the user has typed here, no attendee is listed, and
    // the input is blank. Typing "a" and deleting it with no attendees shows the note; adding an
    // attendee hides it through the watch below.
    auto emailCheck = [this, emailInput, emailNote] {
        emailNote->setVisible(emailInput->property("edited").toBool() && m_ctrl->attendees.isEmpty()
                              && emailInput->text().trimmed().isEmpty());
    };
    connect(emailInput, &QLineEdit::textEdited, emailNote, [emailInput, emailCheck] {
        emailInput->setProperty("edited", true);
        emailCheck();
    });
    ctrl.attendees.watch(emailNote, emailCheck);
    schedulingColumn->addWidget(emailNote);
    QScrollArea *chipsScroll = plainScroll();
    // A long attendee list scrolls within this height and does not push the fields below it down.
    chipsScroll->setMaximumHeight(90);
    chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chipsScroll->setWidget(MeetingFormParts::attendeeChips(ctrl, this, 8));
    schedulingColumn->addWidget(chipsScroll);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Time Zone *"_s));
    schedulingColumn->addWidget(
        new TimeZonePickerField(u"Select Time Zone"_s, ctrl.timeZoneId, ctrl.timeZoneLabel, QColor(0xD1, 0xD5, 0xDB), 8));
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Time Duration *"_s));
    m_duration = MeetingFormParts::durationField(ctrl, this);
    schedulingColumn->addWidget(m_duration);
    schedulingColumn->addWidget(MeetingFormParts::caption(u"Description"_s));
    schedulingColumn->addWidget(addMeetingsDescription(this, ctrl.descriptionController, u"Enter description..."_s));
    column->addWidget(new SectionCard(u"Scheduling"_s, scheduling));
    column->addStretch(1);
    outer->addWidget(scroll, 1);

    connect(m_save, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto saving = save(); });
}

EditMeeting::~EditMeeting()
{
    if (m_ctrl)
        m_ctrl->resetForm();
}

QString EditMeeting::fieldMessage(QLineEdit *field) const
{
    // isHidden asks whether the note itself was hidden; isVisible would also be false while the
    // page is not on screen. A field without a note gives an empty text.
    auto *note = qobject_cast<QLabel *>(field->property("messageLabel").value<QObject *>());
    return note && !note->isHidden() ? note->text() : QString();
}

QCoro::Task<void> EditMeeting::save()
{
    // The notes under the fields do not hold the save back here; saveUpdateMeeting is asked
    // whatever they show.
    if (!m_ctrl || m_ctrl->isUpdating())
        co_return;
    const QPointer<EditMeeting> self(this);
    const bool updated = co_await m_ctrl->saveUpdateMeeting();
    if (self && updated)
        MeetingFormParts::leaveAfterSave(QString());
}
