/*
 * Builds the two-tab page on which a meeting is set up and saved. The form's values live in the
 * shared controller: edits are written to its fields, and watchers on those fields bring changes
 * back to the widgets and work out anew whether the create button may be pressed. The zone box
 * hands the drawer's choice to the same controller. create() marks missing input, waits for the
 * save and then leaves the page, so the code after a wait first checks that its objects still
 * exist.
 */
#include "app/meetings/desktop/add_meeting_screen_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meeting_link_tab_desktop.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/desktop/time_zone_picker_drawer.h"
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/widgets/searchable_dropdown.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A 13 px semi-bold caption; a required one ends in a red " *".
QLabel *addMeetingLabel(const QString &text, bool required)
{
    QLabel *caption = requiredCaptionLabel(text, required);
    caption->setStyleSheet(u"font-size:13px;font-weight:600;color:#374151;"_s);
    return caption;
}

QWidget *addMeetingField(const QString &text, bool required, QWidget *field)
{
    // The box has no parent yet and gets one when the caller puts it in a layout. Its column stays
    // reachable through layout(), which the title and email fields use to add an error line below
    // the input.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(addMeetingLabel(text, required));
    column->addWidget(field);
    return box;
}

QLabel *addMeetingError(const QString &text)
{
    auto *error = new QLabel(text);
    error->setStyleSheet(u"color:#DC2626;font-size:11px;"_s);
    // Hidden explicitly, so that showing the page does not show the message too. A hidden label
    // takes no room in its column.
    error->hide();
    return error;
}

const char *kAddMeetingInput = "QLineEdit,QPlainTextEdit{border:1px solid #D1D5DB;border-radius:6px;padding:8px;"
                               "background:white;min-height:24px;}QLineEdit:focus,QPlainTextEdit:focus{border-color:#2196F3;}";

} // namespace

// Compares whole values instead of parsing them: "1h" gives "1 Hour", while "45m" matches no case
// and comes back as it is.
QString meetingDurationLabel(const QString &value)
{
    if (value == u"15m"_s)
        return u"15 Min"_s;
    if (value == u"30m"_s)
        return u"30 Min"_s;
    if (value == u"1h"_s)
        return u"1 Hour"_s;
    return value;
}

// ---- Zone box ---------------------------------------------------------------------------

MeetingTimeZoneBox::MeetingTimeZoneBox(MeetingController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    // The name is what the "#zoneBox" selector below matches. It keeps the border on the box
    // itself and off the label inside it.
    setObjectName(u"zoneBox"_s);
    // A plain QWidget subclass does not paint the background and border of its style sheet without
    // this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"#zoneBox{border:1px solid #D1D5DB;border-radius:6px;background:white;}"_s);
    setMinimumHeight(44);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    m_text = new QLabel;
    // With the horizontal policy Ignored, a long zone label is cut off instead of widening the
    // box.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_text, 1);
    row->addWidget(app_icon::view(u"arrow_down"_s, 18, QColor(0x6B7280)));
    m_ctrl.timeZoneLabel.watch(this, [this] { refresh(); });
    refresh();
}

QString MeetingTimeZoneBox::shownText() const { return m_text->text(); }

void MeetingTimeZoneBox::refresh()
{
    const QString text = m_ctrl.timeZoneLabel();
    m_text->setText(text.isEmpty() ? u"Select time zone"_s : text);
    m_text->setStyleSheet(text.isEmpty() ? u"color:#9CA3AF;"_s : u"color:#1F2937;"_s);
}

// The lambda captures nothing and takes both pointers as parameters: parameters are kept with the
// suspended coroutine, while captures would be gone with the temporary lambda once this statement
// ends.
void MeetingTimeZoneBox::pick()
{
    // The controller may go with its route while the drawer is open: it is
    // looked at again after the wait.
    [](QPointer<MeetingTimeZoneBox> self, QPointer<MeetingController> ctrl) -> QCoro::Task<void> {
        const auto entry = co_await showTimeZonePickerDrawer(self);
        // An empty entry leaves the zone as it was. The box's text is not set here, because it
        // follows the controller's timeZoneLabel.
        if (self && ctrl && entry)
            ctrl->setTimeZone(entry->id, entry->label);
    }(this, &m_ctrl);
}

void MeetingTimeZoneBox::mouseReleaseEvent(QMouseEvent *event)
{
    // Letting go outside the box takes the click back, and buttons other than the left one do
    // nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        pick();
}

// ---- The page ---------------------------------------------------------------------------

AddMeetingScreenDesktop::AddMeetingScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(MeetingController::findOrPut())
{
    setObjectName(kPageId);
    setStyleSheet(QString::fromLatin1(kAddMeetingInput));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 14, 20, 14);
    column->setSpacing(10);
    auto *backLink = new QPushButton(u"Back to Meetings"_s);
    app_icon::setIcon(backLink, u"arrow_left"_s, 16, QColor(0x2196F3));
    backLink->setObjectName(u"backToMeetings"_s);
    backLink->setFlat(true);
    backLink->setCursor(Qt::PointingHandCursor);
    backLink->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;text-align:left;padding:2px;}"_s);
    connect(backLink, &QPushButton::clicked, this, [this] { leaveMeetingPage(this); });
    column->addWidget(backLink, 0, Qt::AlignLeft);

    auto *tabBar = new QHBoxLayout;
    tabBar->setSpacing(0);
    // The two tabs can also be changed by swiping the page sideways.
    m_stack = new SwipeTabView;
    // A name's position here is its tab index, so the order must match the order in which the
    // views are added below: the link tab first, the manual form second.
    const QStringList names{u"SCHEDULE VIA LINK"_s, u"CREATE MEETING MANUALLY"_s};
    for (int i = 0; i < names.size(); ++i) {
        auto *tab = new QPushButton(platform::mnemonicSafe(names.at(i)));
        tab->setObjectName(u"meetingTab"_s);
        tab->setCheckable(true);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setStyleSheet(u"QPushButton{border:none;border-bottom:2px solid transparent;padding:10px 18px;color:#6B7280;"
                           "font-weight:600;background:transparent;}QPushButton:checked{color:#2196F3;"
                           "border-bottom:2px solid #2196F3;}"_s);
        // A checkable button toggles itself on a click, so clicking the tab already on show would
        // uncheck it. selectTab() sets it checked again.
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i, true); });
        tabBar->addWidget(tab);
        m_tabs.append(tab);
    }
    tabBar->addStretch(1);
    column->addLayout(tabBar);
    auto *rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(u"background:#E5E7EB;"_s);
    column->addWidget(rule);
    m_linkTab = new MeetingLinkTabDesktop(m_ctrl);
    m_stack->addView(m_linkTab);
    m_stack->addView(buildManualTab());
    // A swipe changes the view without going through selectTab(), so the buttons follow the view's
    // signal as well.
    connect(m_stack, &SwipeTabView::currentChanged, this, [this](int index) {
        for (int i = 0; i < m_tabs.size(); ++i)
            m_tabs.at(i)->setChecked(i == index);
    });
    column->addWidget(m_stack, 1);
    // Needs the buttons and both views in place, since it works on them together.
    selectTab(0);

    // Neither request is waited for. The page is built at once, and the requests go on after the
    // constructor returns.
    [[maybe_unused]] auto types = m_ctrl.getEventType();
    [[maybe_unused]] auto hours = m_ctrl.getAvailiablity();
}

int AddMeetingScreenDesktop::tabIndex() const { return m_stack->currentIndex(); }

void AddMeetingScreenDesktop::selectTab(int index, bool animate)
{
    m_stack->setCurrentIndex(index, animate);
    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs.at(i)->setChecked(i == index);
}

// Makes the widgets from top to bottom and binds most of them on the way. The title's watcher
// calls refreshCreate(), which uses m_create, and that button is made near the end, so the
// controller's title must not change while this method runs. The returned scroll area has no
// parent; the caller hands it to the tab view.
QWidget *AddMeetingScreenDesktop::buildManualTab()
{
    QScrollArea *scroll = plainScroll();
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 14, 8, 14);
    column->setSpacing(14);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(addMeetingLabel(u"Select Date & Slot"_s, true), 1, Qt::AlignBottom);
    m_duration = new SearchableDropdownField<QString>;
    m_duration->setObjectName(u"durationBox"_s);
    m_duration->setHint(u"30 Min"_s);
    m_duration->setSearchHint(u"Search"_s);
    m_duration->setBoxHeight(44);
    m_duration->setLabelFunction([](const QString &value) { return meetingDurationLabel(value); });
    m_duration->setItems({u"15m"_s, u"30m"_s, u"1h"_s});
    m_duration->setOnChanged([this](const QString &value) { m_ctrl.selectedDuration.set(value); });
    m_duration->setMinimumWidth(180);
    m_ctrl.selectedDuration.watch(this, [this](const QString &value) { m_duration->setValue(value); });
    // The watcher covers later changes. A duration already in the controller, for example from an
    // earlier visit, is shown by this line.
    m_duration->setValue(m_ctrl.selectedDuration());
    top->addWidget(addMeetingField(u"Time Duration"_s, true, m_duration));
    m_zone = new MeetingTimeZoneBox(m_ctrl);
    m_zone->setMinimumWidth(280);
    top->addWidget(addMeetingField(u"Time Zone"_s, true, m_zone));
    column->addLayout(top);

    auto *pickers = new QHBoxLayout;
    pickers->setSpacing(16);
    auto *calendarCard = meetingCalendarCard(m_ctrl, false, m_calendar);
    // The stretch factors 5 and 6 share the row's width: about five elevenths for the calendar and
    // six elevenths for the slots, as far as their minimum widths allow.
    pickers->addWidget(calendarCard, 5);
    MeetingSlotCard::Look slotLook;
    slotLook.tileAspect = 3.6; // three tiles a row, each 3.6 times as wide as high
    m_slots = new MeetingSlotCard(m_ctrl, slotLook);
    pickers->addWidget(m_slots, 6);
    column->addLayout(pickers);

    auto *heading = new QLabel(u"Meeting Details"_s);
    heading->setStyleSheet(u"font-size:15px;font-weight:700;color:#111827;"_s);
    column->addWidget(heading);
    m_title = new QLineEdit(m_ctrl.titleController());
    m_title->setObjectName(u"meetingTitle"_s);
    m_title->setPlaceholderText(u"Eg. Q4 Planning"_s);
    m_titleError = addMeetingError(u"Event title is required"_s);
    auto *titleBox = addMeetingField(u"Event Title"_s, true, m_title);
    titleBox->layout()->addWidget(m_titleError);
    column->addWidget(titleBox);
    // textEdited comes from the user's edits and not from setText(), so a title written by the
    // watcher below is not sent back to the controller.
    connect(m_title, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_ctrl.titleController.set(text);
        if (!text.trimmed().isEmpty())
            m_titleError->hide();
    });
    m_ctrl.titleController.watch(this, [this](const QString &text) {
        // The user's own typing ends up here too. Without the comparison, setText() would move the
        // cursor to the end at each key press, even in the middle of a word.
        if (m_title->text() != text)
            m_title->setText(text);
        refreshCreate();
    });

    m_emails = new MeetingEmailChipsField(m_ctrl, nullptr, MeetingEmailChipsField::Entry::Told);
    m_emails->input()->setPlaceholderText(u"Enter email and press Enter"_s);
    m_emails->showAddButton();
    m_emailsError = addMeetingError(u"Add at least one email"_s);
    auto *emailsBox = addMeetingField(u"Email(s)"_s, true, m_emails);
    emailsBox->layout()->addWidget(m_emailsError);
    column->addWidget(emailsBox);

    m_description = new QPlainTextEdit(m_ctrl.descriptionController());
    m_description->setObjectName(u"meetingDescription"_s);
    m_description->setPlaceholderText(u"Enter description..."_s);
    m_description->setMinimumHeight(72);
    m_description->setMaximumHeight(110);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no signal for typing alone: textChanged also follows setPlainText().
        // The comparison here and the one in the watcher below end the round trip between the
        // widget and the field.
        if (m_ctrl.descriptionController() != m_description->toPlainText())
            m_ctrl.descriptionController.set(m_description->toPlainText());
    });
    m_ctrl.descriptionController.watch(this, [this](const QString &text) {
        if (m_description->toPlainText() != text)
            m_description->setPlainText(text);
    });
    column->addWidget(addMeetingField(u"Description"_s, false, m_description));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_reset = new QPushButton(u"Reset"_s);
    m_reset->setObjectName(u"resetMeeting"_s);
    m_reset->setStyleSheet(u"QPushButton{border:1px solid #2196F3;color:#2196F3;border-radius:6px;padding:9px 20px;"
                           "background:white;font-weight:600;}"_s);
    m_create = new QPushButton(u"Create Meeting"_s);
    m_create->setObjectName(u"createMeeting"_s);
    m_create->setMinimumWidth(140);
    m_create->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:9px 20px;"
                            "font-weight:600;}QPushButton:disabled{background:rgba(33,150,243,0.4);}"_s);
    buttons->addWidget(m_reset);
    buttons->addSpacing(12);
    buttons->addWidget(m_create);
    column->addLayout(buttons);
    column->addStretch(1);
    scroll->setWidget(form);

    connect(m_reset, &QPushButton::clicked, this, [this] {
        m_ctrl.resetForm();
        // An address typed but not yet added is text of the input widget, so it is cleared here
        // along with the form.
        m_emails->input()->clear();
        m_titleError->hide();
        m_emailsError->hide();
    });
    connect(m_create, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto creating = create(); });
    m_ctrl.selectedDate.watch(this, [this] { refreshCreate(); });
    m_ctrl.selectedSlot.watch(this, [this] { refreshCreate(); });
    m_ctrl.attendees.watch(this, [this] {
        // The message goes as soon as there is one attendee. Removing the last attendee does not
        // bring it back; create() decides that.
        if (!m_ctrl.attendees.isEmpty())
            m_emailsError->hide();
        refreshCreate();
    });
    m_ctrl.isSaving.watch(this, [this] { refreshCreate(); });
    refreshCreate();
    return scroll;
}

void AddMeetingScreenDesktop::refreshCreate()
{
    // Date and slot are optionals, so the slot is tested for presence before it is looked into. A
    // title of three spaces trims to nothing and keeps the button off.
    const bool ready = m_ctrl.selectedDate() && m_ctrl.selectedSlot() && !m_ctrl.selectedSlot()->isEmpty()
        && !m_ctrl.titleController().trimmed().isEmpty() && !m_ctrl.attendees.isEmpty();
    m_create->setEnabled(!m_ctrl.isSaving() && ready);
    setMeetingButtonBusy(m_create, m_ctrl.isSaving(), u"Create Meeting"_s);
}

QCoro::Task<void> AddMeetingScreenDesktop::create()
{
    // Both checks run before anything returns, so with title and attendees missing both messages
    // show at once.
    const bool titleMissing = m_ctrl.titleController().trimmed().isEmpty();
    const bool emailsMissing = m_ctrl.attendees.isEmpty();
    m_titleError->setVisible(titleMissing);
    m_emailsError->setVisible(emailsMissing);
    // The isSaving test keeps a second call from starting another save while one is under way.
    if (titleMissing || emailsMissing || m_ctrl.isSaving())
        co_return;
    // The page can be destroyed during the wait. The QPointer is null then, and no member is
    // touched afterwards. When the save fails, the page stays open.
    const QPointer<AddMeetingScreenDesktop> self(this);
    const bool created = co_await m_ctrl.saveMeeting();
    if (self && created)
        leaveMeetingPage(this);
}

void leaveMeetingPage(QWidget *page)
{
    // There may be no navigation controller, or one with nothing to pop. Both cases end in
    // closeCurrentPage().
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (nav && nav->canPop())
        nav->pop();
    else
        closeCurrentPage(page);
}
