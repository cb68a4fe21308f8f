/*
 * Makes the meetings part reachable: one call offers the controller, ties page ids and route names
 * to functions that build their widget, and sets the opener behind the record pages' meeting
 * buttons. No page is built here; a builder makes its widget when it is called, and some read
 * their input from the argument map. ShellPages takes the desktop pages and AppPages the
 * small-screen ones.
 */
#include "app/meetings/meetings_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/meetings/desktop/add_meeting_screen_desktop.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meeting_edit_screen_desktop.h"
#include "app/meetings/desktop/meetings_screen_desktop.h"
#include "app/core/app_pages.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/mobile/add_meetings.h"
#include "app/meetings/mobile/meeting_detail_screen.h"
#include "app/meetings/mobile/meeting_screen.h"
#include "app/meetings/schedule_meeting.h"

using namespace Qt::StringLiterals;

void registerMeetingsFeature()
{
    DependencyCatalog::provide<MeetingController>();
    ShellPages::registerPage(MeetingsScreenDesktop::kPageId, [](const QVariantMap &) { return new MeetingsScreenDesktop; });
    ShellPages::registerPage(AddMeetingScreenDesktop::kPageId, [](const QVariantMap &) { return new AddMeetingScreenDesktop; });
    ShellPages::registerPage(MeetingEditScreenDesktop::kPageId, [](const QVariantMap &args) {
        // A missing or non-numeric id arrives as 0.
        return new MeetingEditScreenDesktop(args.value(u"id"_s).toLongLong());
    });
    // The "Meeting" tab of the record pages: sourceType, sourceId and email.
    ShellPages::registerPage(DesktopMeetingScheduler::kPageId, [](const QVariantMap &args) {
        return new DesktopMeetingScheduler(args.value(u"sourceType"_s).toString(), args.value(u"sourceId"_s).toString(),
                                           args.value(u"email"_s).toString());
    });
    // The small screens.
    AppPages::registerPage(u"/meetings"_s, [](const QVariantMap &) { return new MeetingScreen; });
    AppPages::registerPage(u"/add-new-meeting"_s, [](const QVariantMap &) { return new AddMeetings; });
    AppPages::registerPage(u"/edit-meeting"_s, [](const QVariantMap &) { return new EditMeeting; });
    AppPages::registerPage(u"/meeting-detail"_s, [](const QVariantMap &args) { return new MeetingDetailScreen(args); });
    // The record pages' "Meet" buttons.
    LeadMeetingSeam::setOpener([](QWidget *context, LeadMeetingRequest request) -> QCoro::Task<void> {
        // request is a by-value parameter, so its strings stay alive in the coroutine's frame
        // while this waits. The lambda captures nothing, as captures would live in the lambda
        // object and not in that frame.
        co_await ScheduleMeetingButton::scheduleMeeting(context, request.attendeeEmail, request.sourceType,
                                                        request.sourceId);
    });
}
