/*
 * Builds the input parts of the small-screen meeting forms and binds each to the shared
 * MeetingController. The usual pattern is a refresh step that copies controller state into the
 * widget, run once at the start and again from a watch, while user input goes only to the
 * controller and comes back through that watch. The date and duration fields open their pickers in
 * coroutines, which can outlast the form. The controller is captured by reference, so it has to
 * outlive the widgets. A last helper picks the page to go to after a save.
 */
#include "app/meetings/mobile/meeting_form_parts.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/meetings/desktop/add_meeting_screen_desktop.h"
#include "app/meetings/desktop/meeting_slot_card.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/meeting_time.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/meetings/attendee_chip_flow.h"

#include "platform/clock/clock.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The fixed English locale keeps the month name the same whatever the system language: 5 March
// 2024 gives "05 Mar 2024".
QString meetingPartsDay(const QDate &day)
{
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(day, u"dd MMM yyyy"_s);
}

// The day is taken after the change of zone, because it can differ from the UTC day: 23:30 UTC on
// 4 March is already 5 March at UTC+2.
QDate meetingPartsToday()
{
    return platform::Clock::currentDateTimeUtc().toTimeZone(MeetingTime::localZone()).date();
}

const char *kMeetingPartsField = "QPushButton{text-align:left;border:1px solid #D1D5DB;border-radius:8px;padding:10px 12px;"
                                 "background:white;color:#1F2937;}";

} // namespace

namespace MeetingFormParts {

// The button is returned without a parent, so the caller has to place it. Its text follows
// selectedDate, also when another view changes the date.
QPushButton *dateField(MeetingController &controller, QWidget *owner)
{
    auto *field = new QPushButton;
    field->setObjectName(u"dateField"_s);
    field->setStyleSheet(QString::fromLatin1(kMeetingPartsField));
    auto refresh = [&controller, field] {
        const auto day = controller.selectedDate();
        field->setText(day ? meetingPartsDay(*day) + u""_s : u"Select Date"_s);
    };
    controller.selectedDate.watch(field, refresh);
    refresh();
    QObject::connect(field, &QPushButton::clicked, owner, [&controller, field] {
        // The lambda captures nothing, since its closure is gone once the click handler returns,
        // while its parameters are copied into the coroutine and last. As QPointers they turn null
        // if the field or the controller is destroyed while the picker is open.
        [](QPointer<QPushButton> anchor, QPointer<MeetingController> ctrl) -> QCoro::Task<void> {
            const QDate today = meetingPartsToday();
            const QDate initial = ctrl->selectedDate().value_or(today);
            // The picker opens on the chosen day, but never before today: with 1 March chosen and
            // today 5 March it opens on 5 March. Days can be picked from today up to 365 days
            // ahead.
            const auto picked = co_await PlatformPickers::pickDate(anchor, today, std::max(initial, today),
                                                                   today.addDays(365));
            // A dismissed picker leaves the earlier date as it is and loads no slots.
            if (!anchor || !ctrl || !picked)
                co_return;
            // Set before the slots are awaited, so that the field shows the new day without
            // waiting for the fetch to finish.
            ctrl->selectedDate.set(*picked);
            co_await ctrl->fetchAvailableTimeSlots(*picked);
        }(field, &controller);
    });
    return field;
}

MeetingSlotCard *slotBox(MeetingController &controller)
{
    MeetingSlotCard::Look look;
    look.bodyHeight = 220;
    look.windowShare = 0.3; // 0.3 of the screen's height
    look.columns = 2;
    look.needsDay = false;
    look.title = u"Slots"_s;
    look.titleStrip = true;
    look.tiles.ringMark = true;
    return new MeetingSlotCard(controller, look);
}

// The watches belong to the owner but write to the pill and its labels through plain pointers, so
// the pill must live as long as the owner, for instance as a widget inside it.
QWidget *chosenSlotPill(MeetingController &controller, QWidget *owner)
{
    // A blue pill: a calendar icon and the day, a clock icon and the slot, in white.
    auto *pill = new QFrame;
    pill->setObjectName(u"chosenSlot"_s);
    pill->setStyleSheet(u"#chosenSlot{background:#2196F3;border-radius:12px;}"_s);
    auto *row = new QHBoxLayout(pill);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    const QString text = u"color:white;font-weight:600;"_s;
    row->addWidget(app_icon::view(u"calender"_s, 14, Qt::white));
    QLabel *day = platform::plainLabel(QString());
    day->setStyleSheet(text);
    row->addWidget(day);
    row->addSpacing(6);
    row->addWidget(app_icon::view(u"clock"_s, 14, Qt::white));
    QLabel *slotText = platform::plainLabel(QString());
    slotText->setStyleSheet(text);
    row->addWidget(slotText);
    auto refresh = [&controller, pill, day, slotText] {
        const auto chosenDay = controller.selectedDate();
        const auto slot = controller.selectedSlot();
        // A day alone is not enough: the pill appears once there is also a slot that is not empty.
        // While it is hidden the labels keep their old text, and both are set again before it is
        // shown.
        const bool shown = chosenDay && slot && !slot->isEmpty();
        if (shown) {
            day->setText(meetingPartsDay(*chosenDay));
            slotText->setText(*slot);
        }
        pill->setVisible(shown);
    };
    controller.selectedDate.watch(owner, refresh);
    controller.selectedSlot.watch(owner, refresh);
    refresh();
    return pill;
}

// The controller keeps the short value, such as "30m", and only the button and the sheet turn it
// into a label. Code that compares durations has to use the short value.
QPushButton *durationField(MeetingController &controller, QWidget *owner)
{
    auto *field = new QPushButton;
    field->setObjectName(u"durationField"_s);
    field->setStyleSheet(QString::fromLatin1(kMeetingPartsField));
    auto refresh = [&controller, field] {
        const QString value = controller.selectedDuration();
        // A button reads "&" in its text as a shortcut marker, so the label goes through
        // mnemonicSafe() first.
        field->setText(value.isEmpty() ? u"Time Duration"_s : platform::mnemonicSafe(meetingDurationLabel(value)));
    };
    app_icon::trailing(field, u"arrow_down"_s, 18, QColor(0x6B7280));
    controller.selectedDuration.watch(field, refresh);
    refresh();
    QObject::connect(field, &QPushButton::clicked, owner, [&controller, field] {
        // As in dateField(), the pointers are passed as parameters so that they outlast the click
        // handler and can be checked after the wait.
        [](QPointer<QPushButton> anchor, QPointer<MeetingController> ctrl) -> QCoro::Task<void> {
            auto picking = CustomBottomSheet::showSingle<QString>(
                anchor, [](const QString &value) { return meetingDurationLabel(value); },
                {u"15m"_s, u"30m"_s, u"1h"_s}, u"Time Duration"_s);
            const auto value = co_await picking;
            // Closing the sheet without a choice keeps the earlier duration.
            if (anchor && ctrl && value)
                ctrl->selectedDuration.set(*value);
        }(field, &controller);
    });
    return field;
}

// Ties the line edit and emailController together in both directions. The field starts with the
// controller's text, so an address half typed survives a rebuilt form.
QWidget *emailInput(MeetingController &controller, QWidget *owner, QLineEdit **inputOut)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *input = new QLineEdit(controller.emailController());
    input->setObjectName(u"emailInput"_s);
    input->setPlaceholderText(u"name@example.com"_s);
    input->setStyleSheet(u"QLineEdit{border:1px solid #D1D5DB;border-radius:8px;padding:10px;background:white;}"_s);
    line->addWidget(input, 1);
    // The add button sits inside the field, at its end; the text stops short of it.
    auto *inputEnd = new QHBoxLayout(input);
    inputEnd->setContentsMargins(0, 0, 6, 0);
    inputEnd->addStretch();
    auto *add = new QToolButton(input);
    add->setObjectName(u"addEmail"_s);
    app_icon::setIcon(add, u"add_circle"_s, 24, QColor(0x2196F3));
    add->setAutoRaise(true);
    add->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, the button leaves the cursor in the field when clicked, so the
    // next address can be typed straight away.
    add->setFocusPolicy(Qt::NoFocus);
    add->setStyleSheet(u"QToolButton{border:none;}"_s);
    inputEnd->addWidget(add);
    // The 30 px are the 24 px icon and the 6 px margin at its end; a change to either needs a
    // change here.
    input->setTextMargins(0, 0, 30, 0);
    // textEdited fires for the user's typing but not for setText(), so text coming from the
    // controller is not sent back to it.
    QObject::connect(input, &QLineEdit::textEdited, owner, [&controller](const QString &text) { controller.emailController.set(text); });
    controller.emailController.watch(input, [input](const QString &text) {
        // Typed text returns here through the controller unchanged. Setting it again would move
        // the cursor to the end in the middle of an edit.
        if (input->text() != text)
            input->setText(text);
    });
    auto submit = [&controller, input] { controller.addEmail(input); };
    QObject::connect(input, &QLineEdit::returnPressed, owner, submit);
    QObject::connect(add, &QToolButton::clicked, owner, submit);
    // The caller may pass null when it has no use for the inner line edit; the returned row holds
    // it either way.
    if (inputOut)
        *inputOut = input;
    return row;
}

// Shows one chip per address and keeps the chips in a map by address, which is handed to
// placeAttendeeChips() on each change together with the function that makes a chip.
QWidget *attendeeChips(MeetingController &controller, QWidget *owner, int cornerRadius)
{
    auto *box = new QWidget;
    box->setObjectName(u"attendeeChips"_s);
    auto *flow = new FlowLayout(box, 6, 6);
    flow->setContentsMargins(0, 0, 0, 0);
    const auto make = [&controller, box, cornerRadius](const QString &address) -> QWidget * {
        auto *chip = new QWidget(box);
        chip->setObjectName(u"attendeeChip"_s);
        // Lets a plain QWidget paint the background and border given in its style sheet.
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(u"#attendeeChip{background:#E3F2FD;border:1px solid rgba(33,150,243,0.3);"
                            "border-radius:%1px;}"_s.arg(cornerRadius));
        auto *line = new QHBoxLayout(chip);
        line->setContentsMargins(10, 4, 6, 4);
        keepPillRound(chip, cornerRadius);
        QLabel *text = platform::plainLabel(address);
        text->setObjectName(u"emailChip"_s);
        text->setStyleSheet(u"color:#1565C0;font-size:12px;"_s);
        line->addWidget(text);
        auto *remove = new QToolButton;
        remove->setObjectName(u"removeEmail"_s);
        app_icon::setIcon(remove, u"close"_s, 16, QColor(0x2196F3));
        remove->setAutoRaise(true);
        remove->setStyleSheet(u"QToolButton{border:none;}"_s);
        // The address is captured by value, so the button still names the right attendee after the
        // list has changed order.
        QObject::connect(remove, &QToolButton::clicked, box, [&controller, address] { controller.removeEmail(address); });
        line->addWidget(remove);
        return chip;
    };
    // Shared, because the watch holds its own copy of rebuild. With a map held by value, the chips
    // made by the direct call below would be unknown to the watch.
    auto chipOf = std::make_shared<QHash<QString, QWidget *>>();
    auto rebuild = [&controller, box, flow, chipOf, make] {
        placeAttendeeChips(flow, controller.attendees(), *chipOf, make);
        // A hidden box takes no room in the form's layout, so an empty list leaves no blank strip.
        box->setVisible(!controller.attendees.isEmpty());
    };
    controller.attendees.watch(owner, rebuild);
    rebuild();
    return box;
}

QWidget *caption(const QString &text) { return label(text); }

// Goes back when a source type is given or the page beneath is the meetings list; otherwise the
// form is replaced by that list.
void leaveAfterSave(const QString &sourceType)
{
    platform::Router *router = platform::Router::instance();
    if (!router)
        return;
    const QStringList stack = router->stackNames();
    // The last name is taken to be the form itself, so the one before it is checked. With "/home",
    // "/meetings", "/add-new-meeting" the entry at 3 - 2 = 1 is the list, and going back avoids a
    // second copy of it. With "/home", "/edit-meeting" and no source type, the form is replaced.
    // The size check comes first, as a single entry would give index -1.
    if (!sourceType.isEmpty() || (stack.size() >= 2 && stack.at(stack.size() - 2) == u"/meetings"_s))
        router->back();
    else
        router->offNamed(u"/meetings"_s);
}

} // namespace MeetingFormParts
