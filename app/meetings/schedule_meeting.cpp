/*
 * Takes the person of a record page to the new-meeting form. A click on the button runs the static
 * `scheduleMeeting`, which checks the calendar connection first and then either explains how to
 * connect or leaves the person with the `MeetingController` and opens a form. The sheet and the
 * dialog only close with a result, and the coroutines choose the next step. The page or the
 * controller may go during a wait, so both are held by `QPointer` and tested before they are used
 * again.
 */
#include "app/meetings/schedule_meeting.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/meetings/meeting_calendar_status.h"
#include "app/meetings/meeting_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// "Next" closes the sheet with this value and `showConnectSheet` compares against it, so a sheet
// closed with any other result ends the flow there.
const QString kScheduleNextResult = u"next"_s;

QPushButton *scheduleBlueButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;font-weight:600;}"_s);
    return button;
}

// The label starts without a parent, so the caller has to place it in a layout or hand it to an
// owner.
QLabel *scheduleText(const QString &text, int px, bool centred, const QString &colour = u"#333333"_s, int weight = 400)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    if (centred)
        label->setAlignment(Qt::AlignHCenter);
    // The numbers become strings first because the `arg` that fills several places in one pass
    // takes only strings: 14, "#333333" and 500 give
    // "font-size:14px;color:#333333;font-weight:500;".
    label->setStyleSheet(u"font-size:%1px;color:%2;font-weight:%3;"_s.arg(QString::number(px), colour,
                                                                          QString::number(weight)));
    return label;
}

} // namespace

GoogleCalendarConnectSheet::GoogleCalendarConnectSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"GoogleCalendarConnectSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(12);
    column->addWidget(app_icon::circle(u"calender"_s, 30, QColor(0x2196F3), QColor(0xE3F2FD), 64), 0, Qt::AlignHCenter);
    column->addWidget(scheduleText(u"We need access to your Google Calendar to schedule meetings"_s, 14, true,
                                   u"#333333"_s, 500));
    for (const QString &line : {u"Checking calendar availability to prevent double bookings"_s,
                                u"Suggesting optimal meeting times based on your availability"_s,
                                u"Automatically adding events to your calendar"_s})
        column->addWidget(scheduleText(u"• "_s + line, 13, false));
    column->addWidget(icon_text::row(u"info"_s, 14, QColor(0x757575),
                                     scheduleText(u"Your data will be handled securely. You can disconnect at any time."_s,
                                                  12, false, u"#757575"_s),
                                     6));
    // Takes up the spare height, which keeps "Next" at the bottom of a tall sheet.
    column->addStretch(1);
    m_next = scheduleBlueButton(u"Next"_s, this);
    column->addWidget(m_next);
    connect(m_next, &QPushButton::clicked, this, [this] { CustomBottomSheet::close(this, kScheduleNextResult); });
}

ConnectGoogleCalendarDialog::ConnectGoogleCalendarDialog(QWidget *parent) : DialogContent(parent)
{
    setObjectName(u"ConnectGoogleCalendarDialog"_s);
    setMaximumWidth(kWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    column->addWidget(scheduleText(u"Connect Google Calendar"_s, 16, true, u"#222222"_s, 600));
    column->addWidget(scheduleText(
        u"Connect your Google account using the web version of Rivevad to enable calendar access."_s, 14, true));
    m_ok = scheduleBlueButton(u"OK"_s, this);
    column->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, [this] { finish(true); });
}

QSize ConnectGoogleCalendarDialog::sizeHint() const
{
    // The full width stays when the dialog is itself the window, since there is nothing around it
    // to measure. Otherwise the margin comes off both sides: were it 20, a window 360 wide would
    // give 320 and one 1000 wide would give 380. The lower bound of 1 keeps the width positive in
    // a tiny window.
    int width = kWidth;
    if (const QWidget *top = window(); top != this)
        width = std::clamp(top->width() - 2 * DialogLook{}.margin, 1, kWidth);
    // The height follows from the chosen width, because the wrapped texts need more lines in a
    // narrower dialog.
    return {width, heightForWidth(width)};
}

ScheduleMeetingButton::ScheduleMeetingButton(std::optional<QString> email, QString sourceType, QString sourceId,
                                             QWidget *parent)
    : QPushButton(u"Schedule Meeting"_s, parent), m_email(std::move(email)), m_sourceType(std::move(sourceType)),
      m_sourceId(std::move(sourceId))
{
    setObjectName(u"scheduleMeetingButton"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    app_icon::setIcon(this, u"meeting"_s, 20, Qt::black);
    setStyleSheet(u"QPushButton{background:white;color:#111827;border:1px solid #E5E7EB;border-radius:8px;"
                  "padding:0 12px;text-align:left;font-size:14px;}"
                  "QPushButton:hover{background:#F9FAFB;}"_s);
    // The task is dropped on purpose: a QCoro coroutine starts at once and runs on after its
    // `Task` is destroyed.
    connect(this, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto handing = scheduleMeeting(); });
}

QCoro::Task<void> ScheduleMeetingButton::scheduleMeeting()
{
    // The strings are passed by value, so the static overload works on its own copies even if the
    // button is deleted during the wait.
    co_await scheduleMeeting(this, m_email, m_sourceType, m_sourceId);
}

QCoro::Task<void> ScheduleMeetingButton::showConnectSheet(QWidget *context)
{
    const QPointer<QWidget> alive(context);
    const QVariant result = co_await CustomBottomSheet::showCustom(new GoogleCalendarConnectSheet, context, kSheetTitle);
    // Without the page the dialog has nothing to be presented over, so the flow ends here as it
    // does for a dismissed sheet.
    if (!alive || result.toString() != kScheduleNextResult)
        co_return;
    co_await presentDialog(alive, new ConnectGoogleCalendarDialog);
}

QCoro::Task<void> ScheduleMeetingButton::scheduleMeeting(QWidget *context, std::optional<QString> email,
                                                         QString sourceType, QString sourceId)
{
    const QPointer<QWidget> alive(context);
    auto &meetings = platform::Locator::instance().findOrPut<MeetingController>(
        [] { return std::make_unique<MeetingController>(); });
    // The reference alone could dangle after the wait below; this pointer turns null if the
    // controller is deleted meanwhile.
    const QPointer<MeetingController> controller(&meetings);
    MeetingCalendarStatus::ensureRegistered();
    const std::optional<bool> connected = co_await MeetingCalendarStatus::refresh();
    if (!controller)
        co_return;
    // Empty means the status could not be found out, which differs from a known "not connected".
    // This test must come first, as `*connected` may not be read from an empty optional.
    if (!connected) {
        customSnackBar(u"Unable to check Google Calendar integration"_s, ToastType::failed);
        co_return;
    }
    if (!*connected) {
        if (alive)
            co_await showConnectSheet(alive);
        co_return;
    }
    // Tested only after the connection, so a user without a calendar gets the connect sheet even
    // when the record has no email.
    if (!email) {
        customSnackBar(u"No email found"_s, ToastType::failed);
        co_return;
    }
    // Done before either form opens, so the controller has the person by the time the form is
    // built.
    controller->handOff(sourceType, sourceId, *email);
    // The new-meeting form: the small-screen route where there is one, else
    // the desktop scheduler panel on the page stack.
    platform::Router *router = platform::Router::instance();
    // A route that is missing or that `toNamed` turns down falls through to the desktop panel,
    // which gets the same three values as arguments.
    if (router && router->hasRoute(u"/add-new-meeting"_s) && router->toNamed(u"/add-new-meeting"_s))
        co_return;
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>())
        nav->push(ShellPages::create(u"DesktopMeetingScheduler"_s, u"Schedule Meeting"_s,
                                     {{u"sourceType"_s, sourceType}, {u"sourceId"_s, sourceId}, {u"email"_s, *email}}),
                  u"Schedule Meeting"_s);
}
