#include "app/meetings/meetings_feature.h"

#include "app/core/route_bindings.h"
#include "app/home/shell/shell_pages.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/meetings/desktop/desktop_meeting_scheduler.h"
#include "app/meetings/desktop/meetings_screen_desktop.h"
#include "app/meetings/meeting_controller.h"
#include "app/meetings/schedule_meeting.h"

using namespace Qt::StringLiterals;

void registerMeetingsFeature()
{
    DependencyCatalog::provide<MeetingController>();
    ShellPages::registerPage(MeetingsScreenDesktop::kPageId, [](const QVariantMap &) { return new MeetingsScreenDesktop; });
    // The "Meeting" tab of the record pages: sourceType, sourceId and email.
    ShellPages::registerPage(DesktopMeetingScheduler::kPageId, [](const QVariantMap &args) {
        return new DesktopMeetingScheduler(args.value(u"sourceType"_s).toString(), args.value(u"sourceId"_s).toString(),
                                           args.value(u"email"_s).toString());
    });
    // The record pages' "Meet" buttons.
    LeadMeetingSeam::setOpener([](QWidget *context, LeadMeetingRequest request) -> QCoro::Task<void> {
        co_await ScheduleMeetingButton::scheduleMeeting(context, request.attendeeEmail, request.sourceType,
                                                        request.sourceId);
    });
}
