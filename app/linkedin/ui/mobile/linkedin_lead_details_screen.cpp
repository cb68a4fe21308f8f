/*
 * Shows one LinkedIn lead on a phone page and carries out the actions on it: scheduling an invite
 * or a comment, pausing the automation, deleting the lead, and opening its chat and sheets. The
 * controller holds the lead, turns its raw values into display text and sends the requests; the
 * screen watches the lead and refills its column whenever it is set. Pause and delete also update
 * the shared list of leads if one is registered. One flag marks a request in flight and the
 * buttons heed it. Code that resumes after a wait checks that the controller still exists.
 */
#include "app/linkedin/ui/mobile/linkedin_lead_screens.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"

#include "app/core/api_service.h"
#include "app/linkedin/linkedin_dialogs.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/mobile/linkedin_live_monitor_sheet.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/common_network_avatar_widget.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/clock/clock.h"
#include "platform/json/ordered_json.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"
#include "app/lead_screens/mobile/ai_journey_sheet.h"
#include "app/ui_kit/widget_text.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace {

// Reads an ISO date and time and gives it in local time. A missing, empty or unreadable value
// gives nothing, which the callers show as "-". The change to local time can move the date: 22:30
// UTC on 1 May is 00:30 on 2 May for a reader two hours ahead.
std::optional<QDateTime> leadDetailsParse(const std::optional<QString> &value)
{
    if (!value || value->isEmpty())
        return std::nullopt;
    const QDateTime at = QDateTime::fromString(*value, Qt::ISODate);
    if (!at.isValid())
        return std::nullopt;
    return at.toLocalTime();
}

// The standard way to ask, over the main window. The texts are taken by value because the
// coroutine outlives the call that starts it while the dialog is open.
QCoro::Task<bool> leadDetailsConfirm(QString title, QString textValue, QString confirmLabel)
{
    auto asking = linkedinConfirm(DesktopToasts::mainWindow(), LinkedinConfirmRequest{title, textValue, confirmLabel});
    co_return co_await asking;
}

} // namespace

// Asks, deletes the lead on the server and reports the outcome in a toast. The result is true only
// when the server confirmed the deletion; a cancel, a transport error or another status gives
// false and leaves the list of leads as it was. The question is passed in, so a caller can wrap
// it, as deleteLead does. The arguments are by value because they must last across the waits.
QCoro::Task<bool> deleteLinkedinLeadConfirmed(LinkedinLeadModel lead,
                                              std::function<QCoro::Task<bool>(QString, QString, QString)> confirm)
{
    // A lead without a name is called "this lead" in the question; a name is put in quotation
    // marks.
    const QString who = lead.fullName ? u'"' + *lead.fullName + u'"' : u"this lead"_s;
    auto asking = confirm(u"Delete Lead"_s, u"Remove "_s + who + u"? This cannot be undone."_s, u"Delete"_s);
    if (!co_await asking)
        co_return false;
    customSnackBar(u"Deleting lead..."_s, ToastType::warning);
    auto request = ApiService().deleteRequest(linkedinLeadAddress(lead.id));
    const ApiResponse response = co_await request;
    // Checked before the status, because a request that failed on the way has no answer whose
    // status could be judged.
    if (response.isTransportError()) {
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
        co_return false;
    }
    if (response.statusCode != 204 && response.statusCode != 200) {
        customSnackBar(u"Failed to delete lead"_s, ToastType::failed);
        co_return false;
    }
    // The list controller may not be registered, for example when no list has been opened; then
    // there is nothing to update.
    if (auto *leads = platform::Locator::instance().tryFind<LinkedinLeadsController>())
        leads->forgetLead(lead.id);
    customSnackBar(u"Lead deleted successfully"_s, ToastType::success);
    co_return true;
}

LinkedinLeadDetailsController::LinkedinLeadDetailsController(QVariantMap args, QObject *parent)
    : platform::Controller(parent), m_args(std::move(args))
{
    // The question is a replaceable member, so other code can answer it without a dialog.
    // deleteLead takes a copy of it when it starts.
    confirm = [](QString title, QString textValue, QString confirmLabel) {
        return leadDetailsConfirm(title, textValue, confirmLabel);
    };
}

// Takes the lead from the route arguments if the value is exactly of the model's type. Otherwise
// the lead stays unset, the screen keeps its progress indicator, and the actions return without
// doing anything.
void LinkedinLeadDetailsController::onInit()
{
    const QVariant value = m_args.value(u"lead"_s);
    if (value.canConvert<LinkedinLeadModel>() && value.metaType() == QMetaType::fromType<LinkedinLeadModel>())
        lead.set(value.value<LinkedinLeadModel>());
}

// A lead that is not there yet counts as running; only a lead whose agent is paused does not.
bool LinkedinLeadDetailsController::isRunning() const
{
    return !lead() || !lead()->agentPaused;
}

// Looks up the lead's agent among the registered ones. An agent number of 0 means that none is
// assigned. That case, a missing lead and a missing hub all give an empty agent, which the screen
// shows as "-".
LinkedinAgent LinkedinLeadDetailsController::agent() const
{
    if (!lead() || lead()->agent == 0)
        return {};
    LinkedinMainController *hub = linkedin_mobile::registeredAgents();
    return hub ? hub->getAgentById(lead()->agent) : LinkedinAgent();
}

// Turns a code into words: "invite_sent" becomes "Invite Sent", and empty text becomes "-". Only
// the first letter of a word is changed, so "cta_sent" would become "Cta Sent"; this is why
// mapSdrStatus keeps its own label for that code.
QString LinkedinLeadDetailsController::formatStage(const QString &text)
{
    if (text.isEmpty())
        return u"-"_s;
    QStringList words = QString(text).replace(u'_', u' ').split(u' ');
    QStringList out;
    for (QString &word : words) {
        // Doubled or outer underscores leave empty words. They must be skipped before the first
        // letter is read, as an empty word has none.
        if (word.isEmpty())
            continue;
        word[0] = word.at(0).toUpper();
        out.append(word);
    }
    return out.join(u' ');
}

QString LinkedinLeadDetailsController::readableDate(const std::optional<QString> &text)
{
    const auto at = leadDetailsParse(text);
    if (!at)
        return u"-"_s;
    // The C locale keeps the month names English whatever the device's language, giving for
    // example "May 7, 2024".
    return QLocale::c().toString(at->date(), u"MMM d, yyyy"_s);
}

// Twelve-hour time with two-digit minutes. Hours 0 and 12 both leave a remainder of 0 and are
// written as 12: 00:05 gives "12:05 AM", 12:00 gives "12:00 PM" and 13:07 gives "1:07 PM".
QString LinkedinLeadDetailsController::formatTime(const QDateTime &at)
{
    const int hour = at.time().hour();
    const int twelve = hour % 12 == 0 ? 12 : hour % 12;
    return QString::number(twelve) + u':' + QStringLiteral("%1").arg(at.time().minute(), 2, 10, QChar(u'0'))
           + (hour < 12 ? u" AM"_s : u" PM"_s);
}

QString LinkedinLeadDetailsController::formattedAddedOn() const
{
    return lead() ? readableDate(lead()->createdAt) : u"-"_s;
}

// Names the next day and writes out any other date, today included. With the clock at 7 May 2024,
// 15:05 on 8 May gives "Tomorrow, 3:05 PM", and the same time on 9 May gives "May 9, 2024, 3:05
// PM".
QString LinkedinLeadDetailsController::formattedFollowUp() const
{
    const auto at = lead() ? leadDetailsParse(lead()->followUpAt) : std::nullopt;
    if (!at)
        return u"-"_s;
    // Both sides of the comparison are local dates. The current time comes from the platform clock
    // and not straight from Qt, so whatever that clock is set to also governs this text.
    const QDate tomorrow = platform::Clock::currentDateTime().toLocalTime().date().addDays(1);
    if (at->date() == tomorrow)
        return u"Tomorrow, "_s + formatTime(*at);
    return readableDate(lead()->followUpAt) + u", "_s + formatTime(*at);
}

// Gives the elapsed time in its largest fitting unit, always rounded down: 59 minutes give "59m
// ago", 60 give "1h ago" and 1439 give "23h ago".
QString LinkedinLeadDetailsController::relativeLastContacted() const
{
    const auto at = lead() ? leadDetailsParse(lead()->sdrLastActionAt) : std::nullopt;
    if (!at)
        return u"-"_s;
    const qint64 minutes = at->secsTo(platform::Clock::currentDateTime()) / 60;
    if (minutes < 60)
        return QString::number(minutes) + u"m ago"_s;
    if (minutes < 24 * 60)
        return QString::number(minutes / 60) + u"h ago"_s;
    const qint64 days = minutes / (24 * 60);
    // This counts full periods of 24 hours and not calendar days: "Yesterday" covers 1440 to 2879
    // minutes, and 2880 give "2d ago".
    if (days == 1)
        return u"Yesterday"_s;
    return QString::number(days) + u"d ago"_s;
}

// Finds the label and the colours for a status code, ignoring upper and lower case. An unknown
// code is put into words by formatStage and shown in grey, so a new status from the server still
// reads sensibly; a missing one shows "-".
LinkedinLeadDetailsController::StatusLook LinkedinLeadDetailsController::mapSdrStatus(const std::optional<QString> &status)
{
    // Each row holds the code, the label, the text colour and the background. The codes must be in
    // lower case, because the status is lowered before the comparison.
    static const QList<std::tuple<QString, QString, QRgb, QRgb>> table{
        {u"enriched"_s, u"Enriched"_s, 0xFF1D4ED8, 0xFFDBEAFE},
        {u"warmed"_s, u"Warmed"_s, 0xFF92400E, 0xFFFEF3C7},
        {u"invite_sent"_s, u"Invite Sent"_s, 0xFF9A3412, 0xFFFFEDD5},
        {u"connected"_s, u"Connected"_s, 0xFF0F766E, 0xFFCCFBF1},
        {u"messaged_1"_s, u"Messaged"_s, 0xFF3730A3, 0xFFE0E7FF},
        {u"replied"_s, u"Replied"_s, 0xFF166534, 0xFFDCFCE7},
        {u"nurturing"_s, u"Nurturing"_s, 0xFF6B21A8, 0xFFF3E8FF},
        {u"cta_sent"_s, u"CTA Sent"_s, 0xFF92400E, 0xFFFEF3C7},
        {u"meeting_booked"_s, u"Meeting Booked"_s, 0xFF047857, 0xFFD1FAE5},
        {u"dormant"_s, u"Dormant"_s, 0xFF4B5563, 0xFFE5E7EB},
        {u"disqualified"_s, u"Disqualified"_s, 0xFFB91C1C, 0xFFFEE2E2},
        {u"deferred_daily_cap"_s, u"Deferred Daily Cap"_s, 0xFFC2410C, 0xFFFFF7ED},
    };
    const QString code = status.value_or(QString()).toLower();
    for (const auto &[key, label, ink, fill] : table) {
        if (key == code)
            return {label, QColor::fromRgba(ink), QColor::fromRgba(fill)};
    }
    // The fallback uses the status as it came, not the lowered copy, so capitals in an unknown
    // code are kept.
    return {formatStage(status.value_or(QString())), QColor(0x37, 0x41, 0x51), QColor(0xE5, 0xE7, 0xEB)};
}

// Picks the furthest step the lead has reached. The order of the tests matters: a lead with both
// an invite date and a connection date must show "Connected", so the connection is tested first.
// An empty date counts as no date.
LinkedinLeadDetailsController::StageLook LinkedinLeadDetailsController::stageConfig(const LinkedinLeadModel &lead)
{
    if (lead.connectedAt && !lead.connectedAt->isEmpty())
        return {u"Connected"_s, u"assets/svg/connect_invite.svg"_s, QColor(0x00, 0x90, 0x56)};
    if (lead.inviteSentAt && !lead.inviteSentAt->isEmpty())
        return {u"Invite Sent"_s, u"assets/svg/invite_sent_icon.svg"_s, QColor(0xE6, 0x51, 0x00)};
    return {u"Invite Schedule"_s, u"assets/svg/invite_schedule_icon.svg"_s, QColor(0x21, 0x96, 0xF3)};
}

// The common path of the two scheduling actions: one POST with an empty object to the lead's
// address, with the given ending added, and a toast for the outcome. The lead itself is not
// changed, so the page looks the same afterwards.
QCoro::Task<void> LinkedinLeadDetailsController::schedule(QString rest, QString done, QString failed)
{
    // One request at a time: a second call during a running one ends here without a toast.
    if (!lead() || isUpdating() || m_closed)
        co_return;
    QPointer<LinkedinLeadDetailsController> alive(this);
    isUpdating.set(true);
    auto request = ApiService().postRequest(QJsonObject(), linkedinLeadAddress(lead()->id) + rest, true);
    const ApiResponse response = co_await request;
    // The controller can be deleted while the answer is awaited. Neither the flag nor the lead may
    // be touched before this check.
    if (!alive)
        co_return;
    if (response.isTransportError())
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    else if (response.statusCode == 200 || response.statusCode == 201 || response.statusCode == 202)
        customSnackBar(done, ToastType::success);
    else
        customSnackBar(failed, ToastType::failed);
    // Reached after success, refusal and transport error alike; if the flag stayed set, later
    // actions would be ignored.
    isUpdating.set(false);
}

QCoro::Task<void> LinkedinLeadDetailsController::scheduleInvite()
{
    auto scheduling = schedule(u"schedule_invite/"_s, u"Connection invite scheduled successfully"_s, u"Failed to schedule invite"_s);
    co_await scheduling;
}

QCoro::Task<void> LinkedinLeadDetailsController::scheduleComment()
{
    auto scheduling = schedule(u"schedule_comment/"_s, u"Comment scheduled successfully"_s, u"Failed to schedule comment"_s);
    co_await scheduling;
}

// Asks the server to flip the pause state and takes over the lead it sends back. Nothing is
// changed in advance, so after a failure the page still shows the old state and its button still
// offers the same action.
QCoro::Task<void> LinkedinLeadDetailsController::togglePause()
{
    if (!lead() || isUpdating() || m_closed)
        co_return;
    QPointer<LinkedinLeadDetailsController> alive(this);
    // The wanted state is fixed before the wait, together with the id, so the request does not
    // depend on what happens to the lead meanwhile.
    const bool paused = !lead()->agentPaused;
    isUpdating.set(true);
    const qint64 id = lead()->id;
    platform::OrderedJsonObject body{{u"agent_paused", paused}};
    auto request = ApiService().patchAction(body, linkedinLeadAddress(id));
    const ApiResponse response = co_await request;
    if (!alive)
        co_return;
    // Filled only from an answer that could be read completely, so a failed request or a broken
    // answer can never replace the lead with a partial one.
    std::optional<LinkedinLeadModel> updated;
    if (response.isTransportError()) {
        customSnackBar(u"Something went wrong"_s, ToastType::failed);
    } else if (response.statusCode == 200 || response.statusCode == 202) {
        // Reading the answer can throw. It is caught here so that the method still reaches the end
        // and clears the busy flag.
        try {
            const std::optional<QJsonObject> decoded = platform::json::parseObject(response.body);
            if (!decoded)
                throw LinkedinLeadReadError("the answer is not a JSON object");
            updated = LinkedinLeadModel::fromJson(*decoded);
        } catch (const std::exception &) {
            customSnackBar(u"Something went wrong"_s, ToastType::failed);
        }
    } else {
        customSnackBar(u"Failed to update status"_s, ToastType::failed);
    }
    if (updated) {
        // Setting the lead makes the screen refill its column, with the other pause button and
        // automation state. The list gets the same model, so both pages agree.
        lead.set(*updated);
        if (auto *leads = platform::Locator::instance().tryFind<LinkedinLeadsController>())
            leads->replaceLead(*updated);
    }
    isUpdating.set(false);
}

// Deletes the lead and leaves the page once the server has confirmed. The work is done by
// deleteLinkedinLeadConfirmed; this method adds the busy flag and the step back.
QCoro::Task<void> LinkedinLeadDetailsController::deleteLead()
{
    if (!lead() || m_closed)
        co_return;
    QPointer<LinkedinLeadDetailsController> alive(this);
    // A copy, so the lead named in the question is the one deleted even if the controller's lead
    // is set again while the dialog is open.
    const LinkedinLeadModel shown = *lead();
    // Only the confirmed delete counts as the one request in flight.
    auto confirming = confirm;
    // Wraps the question so that the busy flag goes up between the user's yes and the request. The
    // inner lambda is the coroutine and captures nothing: its parameters are copied into the
    // coroutine's own state, whereas captures would go with the lambda object while the dialog is
    // still open.
    auto asked = [alive, confirming](QString title, QString textValue, QString confirmLabel) -> QCoro::Task<bool> {
        return [](QPointer<LinkedinLeadDetailsController> self, decltype(confirming) ask, QString t, QString x,
                  QString c) -> QCoro::Task<bool> {
            auto asking = ask(t, x, c);
            const bool yes = co_await asking;
            if (yes && self)
                self->isUpdating.set(true);
            // If the controller went away during the question, a yes is turned into a no and
            // nothing is deleted.
            co_return yes && self;
        }(alive, confirming, title, textValue, confirmLabel);
    };
    auto deleting = deleteLinkedinLeadConfirmed(shown, asked);
    const bool deleted = co_await deleting;
    if (!alive)
        co_return;
    // Also passed after a cancel, when the wrapper never raised the flag.
    isUpdating.set(false);
    if (deleted) {
        if (auto *router = platform::Router::instance())
            router->back();
    }
}

// Opens the address of the lead's latest post, not the profile, and does nothing when there is
// none. The "View more" button under the post calls it.
QCoro::Task<void> LinkedinLeadDetailsController::launchLinkedinProfile()
{
    if (!lead() || !lead()->latestPostUrl || lead()->latestPostUrl->isEmpty())
        co_return;
    auto opening = linkedinOpenWebAddress(*lead()->latestPostUrl);
    co_await opening;
}

// ---------------------------------------------------------------------------

namespace {

// A wrapped text of at most three lines, the last cut with "…".
StyledText *threeLines(const QString &value, QWidget *parent)
{
    TextArgs args;
    args.maxLines = 3;
    args.overflow = TextOverflow::Ellipsis;
    args.size = 13;
    return WidgetTextX::textRegular(value, QColor(0x2A, 0x2A, 0x2A), args, parent);
}

} // namespace

// Builds the fixed frame once: the bar with its menu, the progress indicator and the empty scroll
// area. The parts that depend on the lead are left to rebuild.
LinkedinLeadDetailsScreen::LinkedinLeadDetailsScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinLeadDetailsScreen"_s);
    auto &locator = platform::Locator::instance();
    // Takes the controller the locator already holds and makes one only if there is none. One made
    // here gets no arguments, so it has no lead of its own to show.
    m_ctrl = &locator.findOrPut<LinkedinLeadDetailsController>([] { return std::make_unique<LinkedinLeadDetailsController>(); });
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    auto *more = new QToolButton;
    more->setObjectName(u"leadDetailsMore"_s);
    app_icon::setIcon(more, u"more_vertical"_s, 20, QColor(0x2A, 0x2A, 0x2A));
    more->setStyleSheet(u"QToolButton{border:none;background:transparent;}"_s);
    // The menu runs its own event loop until it closes, and the page and its controller may go in
    // that time. The handler therefore works with its own copies and checks this pointer before
    // acting.
    QPointer<LinkedinLeadDetailsController> ctrl(m_ctrl);
    connect(more, &QToolButton::clicked, this, [more, ctrl] {
        // The menu hangs on the window: a menu on the stack owned by the
        // button would be deleted twice if the page went while it is open.
        QMenu menu(more->window());
        QAction *warm = menu.addAction(u"Warm up (comment on post)"_s);
        QAction *invite = menu.addAction(u"Send connection invite"_s);
        QAction *chosen = menu.exec(more->mapToGlobal(QPoint(0, more->height())));
        // Closing the menu without a choice gives no action.
        if (!ctrl || !chosen)
            return;
        if (chosen == warm)
            [[maybe_unused]] auto c = ctrl->scheduleComment();
        else if (chosen == invite)
            [[maybe_unused]] auto i = ctrl->scheduleInvite();
    });
    CustomAppBar::Params bar;
    bar.title = u"Lead Details"_s;
    bar.showBackButton = true;
    bar.actions = {more};
    m_column->addWidget(new CustomAppBar(bar, this));
    // The progress indicator and the scrolled column are made once. A write
    // in flight changes nothing on screen (the buttons ignore taps while it
    // runs); a changed lead refills the column in place.
    m_waiting = progress(this);
    m_column->addWidget(m_waiting, 1);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(u"leadDetailsScroll"_s);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QWidget(m_scroll);
    outer->setObjectName(u"leadDetailsOuter"_s);
    outer->setStyleSheet(u"QWidget#leadDetailsOuter{background:#F8FAFC;}"_s);
    // Holds the current column. During a refill the new and the old one are both in it for a
    // moment.
    m_pages = new QVBoxLayout(outer);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_pages->setSpacing(0);
    m_scroll->setWidget(outer);
    m_column->addWidget(m_scroll, 1);
    // A watch reports later changes, so the first fill is made by hand on the next line.
    m_ctrl->lead.watch(this, [this] { rebuild(); });
    rebuild();
}

// Shows the progress indicator while there is no lead, and otherwise builds the whole column anew
// from the current one. Widgets are not updated one by one, so whatever depends on the lead has to
// be read in here.
void LinkedinLeadDetailsScreen::rebuild()
{
    m_progress = !m_ctrl->lead();
    m_waiting->setVisible(m_progress);
    m_scroll->setVisible(!m_progress);
    if (m_progress)
        return;
    // Copied, because handlers made below keep using it after this method has returned.
    const LinkedinLeadModel lead = *m_ctrl->lead();
    QPointer<LinkedinLeadDetailsController> ctrl(m_ctrl);
    // The new column is made before the old one goes, so the scroll bar
    // keeps the reader's place.
    QWidget *old = m_body;
    auto *host = new QWidget(m_scroll->widget());
    host->setObjectName(u"leadDetailsHost"_s);
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    m_pages->insertWidget(0, host);
    m_body = host;
    // Runs when the method ends, by which time the new column is full, and hands over the old one
    // to be retired. It is null on the first fill.
    const auto retire = qScopeGuard([old, made = host] { linkedinRetireReplaced(old, made); });

    // Profile card.
    QFrame *profile = card(host, 12);
    auto *profileColumn = new QVBoxLayout(profile);
    profileColumn->setContentsMargins(14, 14, 14, 14);
    auto *who = new LinkedinTapFrame(
        [lead] {
            // Only a lead linked to a CRM record has a contact page to open. The arrow further
            // down appears under the same condition, so it tells the user whether a tap leads
            // anywhere.
            if (!lead.crmRecordId)
                return;
            if (auto *router = platform::Router::instance())
                router->toNamed(u"/contact-profile"_s, {{u"id"_s, *lead.crmRecordId}, {u"isFromMaster"_s, false}});
        },
        profile);
    who->setObjectName(u"leadDetailsProfileRow"_s);
    auto *whoRow = new QHBoxLayout(who);
    whoRow->setContentsMargins(0, 0, 0, 0);
    CircularCommonWidget::Params avatar;
    avatar.radius = 24;
    avatar.name = lead.fullNameText();
    avatar.imageUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    whoRow->addWidget(new CircularCommonWidget(avatar, who));
    auto *names = new QVBoxLayout;
    auto *name = elidedText(lead.fullName.value_or(u"-"_s), u"font-size:16px;font-weight:600;color:#1B1B1B;border:none;"_s, who);
    name->setObjectName(u"leadDetailsName"_s);
    names->addWidget(name);
    // The place from the raw profile data wins whenever it is present, even if it is empty; the
    // lead's own location is used only when that field is missing. An empty result leaves the line
    // out.
    const QString place = lead.rawUnipileData.location ? *lead.rawUnipileData.location : lead.location.value_or(QString());
    if (!place.isEmpty())
        names->addWidget(elidedText(place, u"font-size:12px;color:#677489;border:none;"_s, who));
    whoRow->addLayout(names, 1);
    if (lead.crmRecordId) {
        QLabel *arrow = app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9C, 0xA3, 0xAF), who);
        arrow->setObjectName(u"leadDetailsContactArrow"_s);
        whoRow->addWidget(arrow);
    }
    profileColumn->addWidget(who);
    profileColumn->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, profile));
    const QString company = lead.company.value_or(QString());
    const QString title = lead.title.value_or(QString());
    // The whole row, logo included, is left out when both company and title are missing. With one
    // of them, just that line stands beside the logo.
    if (!company.isEmpty() || !title.isEmpty()) {
        auto *companyRow = new QHBoxLayout;
        // The company's logo, a building while there is none or it fails.
        const QIcon building = app_icon::icon(u"building"_s, 18);
        auto *logo = new CommonNetworkAvatarWidget(
            lead.rawUnipileData.company ? lead.rawUnipileData.company->logoUrl.value_or(QString()) : QString(), building,
            32, 6, Qt::KeepAspectRatioByExpanding, profile);
        logo->setObjectName(u"leadDetailsCompanyLogo"_s);
        app_icon::nameShown(logo, building);
        companyRow->addWidget(logo);
        auto *companyTexts = new QVBoxLayout;
        if (!company.isEmpty())
            companyTexts->addWidget(elidedText(company, u"font-size:13px;font-weight:500;color:#1B1B1B;border:none;"_s, profile));
        if (!title.isEmpty())
            companyTexts->addWidget(elidedText(title, u"font-size:12px;color:#677489;border:none;"_s, profile));
        companyRow->addLayout(companyTexts, 1);
        profileColumn->addLayout(companyRow);
    }
    auto *scoreRow = new QHBoxLayout;
    scoreRow->addWidget(LeadScoreChip::forScore(lead.hotLeadScore, profile));
    scoreRow->addStretch();
    scoreRow->addWidget(keepPillRound(
        text(u"Build Search"_s, u"background:#F3F4F6;color:#677489;border-radius:9px;padding:2px 8px;font-size:11px;"_s, profile), 9));
    profileColumn->addLayout(scoreRow);
    column->addWidget(profile);

    // Stage and status.
    QFrame *info = card(host, 12);
    auto *infoColumn = new QVBoxLayout(info);
    infoColumn->setContentsMargins(14, 10, 14, 10);
    // Adds a line with the label on the left, taking the free width, and the badge at the right
    // edge. It uses this method's locals by reference and must not outlive it.
    const auto infoRow = [&](const QString &label, QWidget *badge) {
        auto *row = new QHBoxLayout;
        row->addWidget(text(label, u"font-size:13px;color:#677489;border:none;"_s, info), 1);
        row->addWidget(badge);
        infoColumn->addLayout(row);
    };
    const auto stage = LinkedinLeadDetailsController::stageConfig(lead);
    // The stage's icon and word in its colour, on a pill of that colour at 5 %.
    auto *stageText = text(stage.label, u"background:transparent;border:none;color:%1;font-size:12px;font-weight:600;"_s
                                            .arg(css(stage.color)));
    stageText->setObjectName(u"leadDetailsStage"_s);
    QWidget *stageBadge = icon_text::row(app_icon::nameOf(stage.icon), 14, stage.color, stageText, 5, info);
    stageBadge->setObjectName(u"leadDetailsStageBadge"_s);
    stageBadge->setContentsMargins(10, 3, 10, 3);
    // The style names the badge itself, so the tint and the rounding are not inherited by the icon
    // and the text inside it.
    stageBadge->setStyleSheet(u"QWidget#leadDetailsStageBadge{background:%1;border-radius:9px;}"_s.arg(
        css(widget_style::withOpacity(stage.color, 0.05))));
    keepPillRound(stageBadge, 9);
    infoRow(u"Current Stage"_s, stageBadge);
    infoColumn->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, info));
    const auto status = LinkedinLeadDetailsController::mapSdrStatus(lead.sdrStatus);
    auto *statusBadge = text(status.label, u"background:%1;color:%2;border-radius:9px;padding:3px 10px;font-size:12px;font-weight:600;"_s
                                               .arg(css(status.background), css(status.text)),
                             info);
    statusBadge->setObjectName(u"leadDetailsStatus"_s);
    keepPillRound(statusBadge, 9);
    infoRow(u"SDR Status"_s, statusBadge);
    column->addWidget(info);

    // Starts a titled card, adds it to the column at once and returns the card with its layout.
    // The order of the calls is therefore the order on the page; the card is needed as parent for
    // the rows.
    const auto section = [&](const QString &heading) {
        QFrame *box = card(host, 12);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(14, 12, 14, 12);
        boxColumn->setSpacing(8);
        boxColumn->addWidget(text(heading, u"font-size:14px;font-weight:600;color:#1B1B1B;border:none;"_s, box));
        column->addWidget(box);
        return std::pair{box, boxColumn};
    };
    // Needs the card and its layout passed in, because each section has its own.
    const auto valueRow = [](QFrame *box, QVBoxLayout *boxColumn, const QString &iconAsset, const QString &label,
                             QWidget *value) {
        auto *row = new QHBoxLayout;
        row->addWidget(icon(iconAsset, 16, QColor(0x67, 0x74, 0x89), box));
        row->addWidget(text(label, u"font-size:13px;color:#677489;border:none;"_s, box), 1);
        row->addWidget(value);
        boxColumn->addLayout(row);
    };
    {
        auto [box, boxColumn] = section(u"Activity & Timing"_s);
        // The icon, the label, the value and the object name of each row. The values are texts
        // made now, so "5m ago" stays as it is until the lead is set again and the column is
        // refilled.
        const QList<std::tuple<QString, QString, QString, QString>> rows{
            {u"assets/svg/no_recent.svg"_s, u"Last contacted"_s, m_ctrl->relativeLastContacted(), u"leadLastContacted"_s},
            {u"assets/svg/calendar-2-line.svg"_s, u"Follow-up at"_s, m_ctrl->formattedFollowUp(), u"leadFollowUp"_s},
            {u"assets/svg/invites.svg"_s, u"Added on"_s, m_ctrl->formattedAddedOn(), u"leadAddedOn"_s}};
        for (const auto &[asset, label, value, objectName] : rows) {
            auto *shown = text(value, u"font-size:13px;font-weight:500;color:#1B1B1B;border:none;"_s, box);
            shown->setObjectName(objectName);
            valueRow(box, boxColumn, asset, label, shown);
        }
    }
    {
        auto [box, boxColumn] = section(u"Automation Context"_s);
        const LinkedinAgent agent = m_ctrl->agent();
        auto *agentBox = new QWidget(box);
        auto *agentLine = new QHBoxLayout(agentBox);
        agentLine->setContentsMargins(0, 0, 0, 0);
        // Without a known agent there is no picture, just the "-" from the line below.
        if (agent) {
            CircularCommonWidget::Params params;
            params.radius = 10;
            params.name = agent->agentName;
            params.imageUrl = agent->agentAvatarUrl;
            agentLine->addWidget(new CircularCommonWidget(params, agentBox));
        }
        auto *agentName = text(agent ? agent->agentName : u"-"_s, u"font-size:13px;font-weight:500;color:#1B1B1B;border:none;"_s, agentBox);
        agentName->setObjectName(u"leadDetailsAgent"_s);
        agentLine->addWidget(agentName);
        valueRow(box, boxColumn, u"assets/svg/robot_line.svg"_s, u"Agent"_s, agentBox);
        const bool running = m_ctrl->isRunning();
        auto *stateText = text(running ? u"Running"_s : u"Paused"_s,
                               running ? u"font-size:13px;font-weight:600;color:#1B5E20;border:none;"_s
                                       : u"font-size:13px;font-weight:600;color:#677489;border:none;"_s);
        stateText->setObjectName(u"leadDetailsAutomation"_s);
        QWidget *state = icon_text::row(running ? u"circle_check"_s : u"circle_pause"_s, 15,
                                        running ? QColor(0x1B, 0x5E, 0x20) : QColor(0x67, 0x74, 0x89), stateText, 5, box);
        valueRow(box, boxColumn, u"assets/svg/auto_pilot.svg"_s, u"Automation"_s, state);
    }
    {
        auto [box, boxColumn] = section(u"Content & Interaction"_s);
        boxColumn->addWidget(text(u"Latest Post"_s, u"font-size:13px;font-weight:500;color:#2A2A2A;border:none;"_s, box));
        const QString post = lead.latestPost.value_or(QString());
        // Without a post there is neither a text nor a "View more" button, only the grey note.
        if (post.isEmpty()) {
            boxColumn->addWidget(text(u"No post available"_s, u"font-size:13px;color:#9CA3AF;border:none;"_s, box));
        } else {
            auto *postText = threeLines(post, box);
            postText->setObjectName(u"leadDetailsPost"_s);
            boxColumn->addWidget(postText);
            auto *more = new QPushButton(u"View more"_s, box);
            more->setObjectName(u"leadDetailsViewMore"_s);
            more->setStyleSheet(u"QPushButton{border:none;background:transparent;color:#2196F3;text-align:left;}"_s);
            connect(more, &QPushButton::clicked, this, [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto l = ctrl->launchLinkedinProfile();
            });
            boxColumn->addWidget(more, 0, Qt::AlignLeft);
        }
        boxColumn->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, box));
        auto *commentRow = new QHBoxLayout;
        commentRow->addWidget(text(u"Comment"_s, u"font-size:13px;color:#677489;border:none;"_s, box), 1);
        commentRow->addWidget(keepPillRound(
            text(lead.latestCommentPosted ? u"Posted"_s : u"No Post"_s,
                 lead.latestCommentPosted ? u"background:#D1FAE5;color:#047857;border-radius:9px;padding:2px 8px;font-size:11px;"_s
                                          : u"background:rgba(103,116,137,0.15);color:#677489;border-radius:9px;padding:2px 8px;font-size:11px;"_s,
                 box),
            9));
        boxColumn->addLayout(commentRow);
        const QString comment = lead.latestComment.value_or(QString());
        // The text appears only once the comment is posted. One that exists but is still waiting
        // reads "No comment available", in keeping with the "No Post" badge above it.
        auto *commentText = threeLines(lead.latestCommentPosted && !comment.isEmpty() ? comment : u"No comment available"_s, box);
        commentText->setObjectName(u"leadDetailsComment"_s);
        boxColumn->addWidget(commentText);
    }

    // Action grid.
    auto *grid = new QGridLayout;
    grid->setSpacing(10);
    // The two sheets need the page as their parent; this lets their handlers notice that it has
    // gone.
    QPointer<QWidget> page(this);
    // The icon, the label, the colour and the action of each tile. "Repeat" has an empty action
    // and a half-transparent colour, and is disabled below for that reason.
    const QList<std::tuple<QString, QString, QColor, std::function<void()>>> actions{
        {u"assets/svg/chat.svg"_s, u"Chat"_s, QColor(0x21, 0x96, 0xF3),
         [ctrl] {
             // The lead is read at the time of the tap and passed as a typed value, the form
             // chatScreenLead expects under the key "lead".
             if (ctrl && ctrl->lead())
                 if (auto *router = platform::Router::instance())
                     router->toNamed(u"/linkedin-lead-chat"_s, {{u"lead"_s, QVariant::fromValue(*ctrl->lead())}});
         }},
        {u"assets/svg/auto_pilot.svg"_s, u"Repeat"_s, QColor(0x67, 0x74, 0x89, 170), {}},
        {u"assets/svg/flow.svg"_s, u"AI Journey"_s, QColor(0xE6, 0x51, 0x00),
         [ctrl, page] {
             if (ctrl && ctrl->lead() && page)
                 AiJourneyBottomSheet::show(page, AiJourneyLead{ctrl->lead()->fullName,
                                                                ctrl->lead()->rawUnipileData.profilePictureUrl});
         }},
        {u"assets/svg/thunder.svg"_s, u"Live Monitor"_s, QColor(0x02, 0x77, 0xBD),
         [ctrl, page] {
             if (ctrl && ctrl->lead() && page)
                 [[maybe_unused]] auto m = LiveWorkerMonitorBottomSheet::show(page, *ctrl->lead());
         }},
    };
    for (int i = 0; i < actions.size(); ++i) {
        const auto &[asset, label, colour, action] = actions.at(i);
        // The label goes through mnemonicSafe because Qt buttons read an ampersand as the mark of
        // a shortcut key.
        auto *tile = new QPushButton(platform::mnemonicSafe(label), host);
        tile->setObjectName(u"leadAction_"_s + label);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setStyleSheet(u"QPushButton{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;padding:12px;color:%1;font-size:13px;font-weight:600;}"_s
                                .arg(css(colour)));
        // The item's icon in the item's colour beside its label, the same
        // whether the tile acts or not (the colour already tells which).
        const QString iconName = app_icon::nameOf(asset);
        // Drawn for the screen's pixel ratio, so that the icon stays sharp on dense displays.
        const QPixmap picture = app_icon::pixmap(iconName, 20, colour, tile->devicePixelRatioF());
        QIcon tileIcon;
        tileIcon.addPixmap(picture, QIcon::Normal);
        // Without a picture of its own for the disabled state, Qt would derive a greyed one.
        tileIcon.addPixmap(picture, QIcon::Disabled);
        tile->setIcon(tileIcon);
        tile->setIconSize(QSize(20, 20));
        app_icon::markIcon(tile, iconName);
        // An action with nothing behind it looks and is disabled.
        tile->setEnabled(bool(action));
        connect(tile, &QPushButton::clicked, this, [action] {
            if (action)
                action();
        });
        // Two tiles a row, filled from left to right: tile 0 goes to row 0, column 0, tile 1 to
        // row 0, column 1, and tile 3 to row 1, column 1.
        grid->addWidget(tile, i / 2, i % 2);
    }
    column->addLayout(grid);

    // Bottom buttons.
    const bool running = m_ctrl->isRunning();
    // The icon, the label and the toast follow the state at the time of this fill. When a toggle
    // succeeds, the lead is set and the column is rebuilt, which brings the opposite button.
    auto *pause = new ActionButton(
        running ? u"assets/svg/pause.svg"_s : u"assets/svg/play.svg"_s,
        running ? u"Pause Automation"_s : u"Resume Automation"_s,
        [ctrl, running] {
            // The button does not look disabled during a request, so the check is made here,
            // before the toast; otherwise a second tap would announce a change that togglePause
            // then refuses.
            if (!ctrl || ctrl->isUpdating())
                return;
            customSnackBar(running ? u"Pausing automation..."_s : u"Resuming automation..."_s, ToastType::success);
            [[maybe_unused]] auto t = ctrl->togglePause();
        },
        false, !running, host);
    pause->setObjectName(u"leadDetailsPause"_s);
    column->addWidget(pause);
    auto *remove = new ActionButton(
        u"assets/svg/delete.svg"_s, u"Delete Lead"_s,
        [ctrl] {
            // The same check as for the pause button: no question about deleting comes up while
            // another write is on its way.
            if (!ctrl || ctrl->isUpdating())
                return;
            [[maybe_unused]] auto d = ctrl->deleteLead();
        },
        true, false, host);
    remove->setObjectName(u"leadDetailsDelete"_s);
    column->addWidget(remove);
    // Keeps the cards together at the top when the page is taller than its content.
    column->addStretch();
}
