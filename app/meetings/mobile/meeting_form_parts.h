#pragma once

// The pieces the small-screen new-meeting and meeting-editor screens share:
// the date field, the slot box, the chosen-slot pill, the duration picker,
// the attendee input with its chips, and the way back after a save.

#include <QWidget>

class MeetingController;
class MeetingSlotCard;
class QLabel;
class QLineEdit;
class QPushButton;

namespace MeetingFormParts {

// "Select Date & Slot *" is the caller's; this is the field: the chosen day
// as "dd MMM yyyy" (hint "Select Date"); a pick (today to a year ahead)
// chooses the day and loads its slots.
QPushButton *dateField(MeetingController &controller, QWidget *owner);
// The slot box of the day.
MeetingSlotCard *slotBox(MeetingController &controller);
// The blue pill with the chosen day and slot; hidden without both.
QWidget *chosenSlotPill(MeetingController &controller, QWidget *owner);
// The duration field: "15 Min", "30 Min", "1 Hour" or the value itself; a
// click offers the three in a sheet titled "Time Duration".
QPushButton *durationField(MeetingController &controller, QWidget *owner);
// The address input bound to emailController, with its add button; Enter
// or the button runs addEmail.
QWidget *emailInput(MeetingController &controller, QWidget *owner, QLineEdit **input = nullptr);
// The attendee chips, one per address, each with its close mark.
QWidget *attendeeChips(MeetingController &controller, QWidget *owner, int cornerRadius);
// A caption through the form-label function ("*" becomes the red mark).
QWidget *caption(const QString &text);
// After a successful save: back to the meetings list unless the form was
// opened from a record, then one step back.
void leaveAfterSave(const QString &sourceType);

} // namespace MeetingFormParts
