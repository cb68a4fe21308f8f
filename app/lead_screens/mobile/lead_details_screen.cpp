/*
 * Shows one lead as a stack of pages: invalid id, loading, error, not found, or a profile with a
 * collapsing header over three tabs. The constructor fixes the lead id, starts a load if the
 * record is not at hand and watches the controller; each change runs updateState, which picks the
 * page. The profile is built once and then updated in place, and its header is remade only when
 * its contents or height call for it. The controller can move on to another lead, so its record is
 * used only if the id matches. The open tab's scroll position drives the header.
 */
#include "app/lead_screens/mobile/lead_details_screen.h"
#include "app/core/own_record_ask.h"

#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "app/ui_kit/forms/page_frame.h"
#include "app/core/list_requests.h"
#include "app/lead_screens/mobile/lead_activity_logs_tab.h"
#include "app/lead_screens/mobile/lead_allocation_tab.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lead_screens/mobile/lead_overview_tab.h"
#include "app/lead_screens/mobile/lead_record_delete.h"
#include "app/leads/leads_controller.h"
#include "app/lists/controls/back_bar_page.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "platform/json/json_read.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;

namespace {

QString collapseBlanks(const QString &text)
{
    // Any run of white space, line breaks included, becomes one blank: " 555   01 " gives "555
    // 01".
    static const QRegularExpression blanks(u"\\s+"_s);
    return QString(text).replace(blanks, u" "_s).trimmed();
}

} // namespace

LeadDetailsScreen::Display LeadDetailsScreen::displayOf(const LeadDetails &lead)
{
    Display display;
    QString name = lead.name;
    if (lead.lastName && !lead.lastName->isEmpty())
        name += u' ' + *lead.lastName;
    display.fullName = StringCasing(name.trimmed());
    display.email = lead.email;
    // The corporate number wins, and the mobile one is used only when it is blank. With neither,
    // the phone stays empty and rebuildHeader leaves out the call button.
    if (!lead.corporatePhone.trimmed().isEmpty())
        display.phone = collapseBlanks(lead.corporatePhone);
    else if (!lead.mobilePhone.trimmed().isEmpty())
        display.phone = collapseBlanks(lead.mobilePhone);
    QStringList role;
    // Joining only the parts that are filled avoids a stray bullet: "Senior" and "Buyer" give
    // "Senior • Buyer", "Buyer" alone stays "Buyer".
    for (const QString &part : {lead.seniority, lead.title}) {
        if (!part.isEmpty())
            role.append(part);
    }
    display.role = role.join(u" • "_s);
    if (!display.role.isEmpty())
        display.chips.append(display.role);
    // Only the first assignment is shown as a status chip, however many partners the lead has;
    // without assignments there is no such chip.
    if (!lead.partnerAssignments.isEmpty()) {
        const QJsonObject first = lead.partnerAssignments.first().toObject();
        const QString status = platform::json::toText(first.value(u"status")).value_or(QString());
        display.chips.append(u"Status: "_s + formatStatus(status));
    }
    // Added in every case, so the chip row is never empty.
    display.chips.append(u"Stage: "_s + (lead.businessInfo ? formatLeadStage(lead.businessInfo->leadStage) : u"N/A"_s));
    return display;
}

LeadDetailsScreen::LeadDetailsScreen(const QVariantMap &arguments, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"LeadDetailsScreen"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kPage);
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(this);
    column->addWidget(m_states);

    LeadsController *leads = controller();
    if (leads) {
        // An id in the route becomes the controller's selection. Without one, the lead already
        // selected there is opened, which is why the id is read back from the controller.
        if (const auto id = routeIntegerId(arguments))
            leads->selectedLeadId.set(*id);
        m_leadId = leads->selectedLeadId();
    }
    // Leaves before anything is watched. Past this point m_leadId holds a value and is never reset
    // here, so the callbacks below can dereference it.
    if (!m_leadId) {
        showState(State::InvalidId);
        return;
    }
    // The page stays on the lead it was opened for, whatever the controller
    // opens later: another lead's answer makes it ask for its own again.
    m_ownRecord = new OwnRecordAsk(
        this,
        [this] {
            // An empty selection counts as this lead; a different selected lead, or no controller,
            // makes the answer false.
            LeadsController *leads = controller();
            return leads && leads->selectedLeadId().value_or(*m_leadId) == *m_leadId;
        },
        [this] { return controller() && controller()->detailsStateOf(*m_leadId) == RecordLoad::State::Elsewhere; },
        [this] {
            LeadsController *leads = controller();
            // The selection returns to this lead before its record and logs are requested again.
            leads->selectedLeadId.set(*m_leadId);
            leads->fetchLeadById(*m_leadId);
            leads->fetchLeadLogs(*m_leadId);
        });
    leads->selectedLeadId.watch(this, [this] { updateState(); });
    // A record the controller already holds for this lead is shown without a new request.
    if (!heldRecord()) {
        leads->fetchLeadById(*m_leadId);
        leads->fetchLeadLogs(*m_leadId);
    }
    leads->isLoadingDetails.watch(this, [this] { updateState(); });
    leads->leadDetails.watch(this, [this] {
        // Has to be set before updateState, which reads the flag to decide whether the profile is
        // redrawn.
        m_recordChanged = true;
        updateState();
    });
    leads->detailsError.watch(this, [this] { updateState(); });
    // Picks the first page now, whether or not a watched value changes later.
    updateState();
}

// Looked up on each call rather than stored; the result is null when no controller is registered.
LeadsController *LeadDetailsScreen::controller() const
{
    return platform::Locator::instance().tryFind<LeadsController>();
}

const LeadDetails *LeadDetailsScreen::heldRecord() const
{
    LeadsController *leads = controller();
    if (!leads || !m_leadId)
        return nullptr;
    const auto &details = leads->leadDetails();
    // Points into the controller's own value, so it must not be kept across a reload or a wait. A
    // page opened for lead 7 gets null while the controller holds lead 9.
    return details && details->id == *m_leadId ? &*details : nullptr;
}

QString LeadDetailsScreen::errorText() const { return m_errorText ? m_errorText->text() : QString(); }

void LeadDetailsScreen::updateState()
{
    LeadsController *leads = controller();
    if (!leads)
        return;
    const LeadDetails *record = heldRecord();
    const RecordLoad::State own = controller()->detailsStateOf(*m_leadId);
    // The failure texts are the newest load's: this lead's only when it
    // asked for this lead.
    const bool ownError = leads->newestDetailsLeadId() == m_leadId && !leads->detailsError().isEmpty();
    // Tested before the error, so a retry shows the loading page even if an earlier failure text
    // is still set.
    if (own == RecordLoad::State::Loading || own == RecordLoad::State::Elsewhere) {
        if (own == RecordLoad::State::Elsewhere)
            m_ownRecord->ask();
        showState(State::Loading);
    } else if (ownError) {
        showState(State::LoadError);
        // Must follow showState, which creates the label along with the error page the first time.
        m_errorText->setText(leads->detailsError());
    } else if (own == RecordLoad::State::Held) {
        // Only a newly stored record redraws the profile: the loading flag
        // going up and down around a reload leaves the shown one alone.
        if (!m_profilePage)
            buildProfile(*record);
        else if (m_recordChanged)
            updateProfile(*record);
        // Cleared once the profile reflects the record; a later change of the loading flag or the
        // selection then redraws nothing.
        m_recordChanged = false;
        showState(State::Profile);
    } else {
        showState(State::NotFound);
    }
}

QWidget *LeadDetailsScreen::plainPage(QWidget *body, const QString &objectName)
{
    return addBackBarPage(m_states, this, body, objectName);
}

void LeadDetailsScreen::showState(State state)
{
    // Remembered for resizeEvent, which leaves the header alone unless the profile is showing.
    m_state = state;
    const auto centred = [](const QString &text) {
        auto *label = textLabel(text, AppTextStyle::text16StyleW500().withColor(lead_mobile::kDark));
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    QWidget *page = nullptr;
    switch (state) {
    case State::InvalidId:
        if (!m_invalidPage)
            m_invalidPage = plainPage(centred(u"Invalid Lead ID"_s), u"invalidLeadId"_s);
        page = m_invalidPage;
        break;
    case State::Loading:
        if (!m_loadingPage)
            m_loadingPage = plainPage(new ContactDetailShimmer, u"leadLoading"_s);
        page = m_loadingPage;
        break;
    case State::LoadError:
        // Like the other plain pages, made on first need and kept. The label starts empty because
        // updateState fills in the text on every failure.
        if (!m_errorPage) {
            auto *body = new QWidget;
            auto *column = new QVBoxLayout(body);
            column->addStretch(1);
            column->addWidget(centred(u"Could not load this lead"_s));
            m_errorText = textLabel(QString(), AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), body, true);
            m_errorText->setObjectName(u"leadLoadError"_s);
            m_errorText->setAlignment(Qt::AlignCenter);
            column->addWidget(m_errorText);
            auto *retry = new QPushButton(u"Retry"_s, body);
            retry->setObjectName(u"retryButton"_s);
            retry->setCursor(Qt::PointingHandCursor);
            // Switches no page itself: the controller's watched values change with the load and
            // bring updateState along.
            connect(retry, &QPushButton::clicked, this, [this] {
                if (LeadsController *leads = controller(); leads && m_leadId) {
                    leads->fetchLeadById(*m_leadId);
                    leads->fetchLeadLogs(*m_leadId);
                }
            });
            column->addWidget(retry, 0, Qt::AlignHCenter);
            column->addStretch(2);
            m_errorPage = plainPage(body, u"leadError"_s);
        }
        page = m_errorPage;
        break;
    case State::Profile:
        // Not created here: updateState calls buildProfile before it asks for this state.
        page = m_profilePage;
        break;
    case State::NotFound:
        if (!m_notFoundPage)
            m_notFoundPage = plainPage(centred(u"Lead not found"_s), u"leadNotFound"_s);
        page = m_notFoundPage;
        break;
    }
    // With no page to show, the current one stays.
    if (page)
        m_states->setCurrentWidget(page);
}

void LeadDetailsScreen::buildProfile(const LeadDetails &lead)
{
    m_profilePage = new QWidget(m_states);
    m_profilePage->setObjectName(u"leadProfile"_s);
    m_profileLayout = new QVBoxLayout(m_profilePage);
    m_profileLayout->setContentsMargins(0, 0, 0, 0);
    m_profileLayout->setSpacing(0);

    m_tabBar = new QTabBar(m_profilePage);
    m_tabBar->setObjectName(u"leadTabs"_s);
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    // The titles must keep the order in which the views are added below; the scroll handlers and
    // followActiveTab also rely on the positions 0, 1 and 2.
    for (const QString &title : {u"Overview"_s, u"Allocation"_s, u"Activity Logs"_s})
        m_tabBar->addTab(platform::mnemonicSafe(title));
    m_tabBar->setStyleSheet(u"QTabBar { background: white; }"
                            "QTabBar::tab { background: white; color: #677489; padding: 12px 8px; border: none;"
                            " border-bottom: 2px solid #E2E8F0; font-weight: 600; }"
                            "QTabBar::tab:selected { color: #2196F3; border-bottom: 2px solid #2196F3; }"_s);
    // The three views follow the tab bar and a sideways swipe alike.
    m_tabs = new SwipeTabView(m_profilePage);
    m_tabs->setObjectName(u"leadTabViews"_s);
    m_overview = new LeadOverviewTab(lead, *m_leadId, m_tabs);
    m_allocation = new LeadAllocationTab(lead, *m_leadId, m_tabs);
    m_activity = new LeadActivityLogsTab(*m_leadId, m_tabs);
    m_tabs->addView(m_overview);
    m_tabs->addView(m_allocation);
    m_tabs->addView(m_activity);
    // Tab bar and views drive each other, and the index comparisons end the exchange. A tap on the
    // third tab sets the views to 2; their signal finds the bar already at 2 and stops there.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (m_tabs->currentIndex() != index)
            m_tabs->setCurrentIndex(index, true);
        followActiveTab();
    });
    connect(m_tabs, &SwipeTabView::currentChanged, this, [this](int index) {
        if (m_tabBar->currentIndex() != index)
            m_tabBar->setCurrentIndex(index);
    });

    // The three tabs must exist by now, because rebuildHeader attaches the header to their scroll
    // areas and reads the open one's position.
    rebuildHeader(lead);
    m_profileLayout->addWidget(m_tabBar);
    m_profileLayout->addWidget(m_tabs, 1);
    m_states->addWidget(m_profilePage);

    // Only the open tab may move the header; a hidden one whose position changes, for example when
    // its content is reloaded, is ignored.
    const auto follow = [this](QScrollBar *bar, int index) {
        connect(bar, &QScrollBar::valueChanged, this, [this, index](int value) {
            if (m_tabs->currentIndex() == index)
                setHeaderOffset(value);
        });
    };
    follow(m_overview->scrollArea()->verticalScrollBar(), 0);
    // The allocation tab hands out its scroll area as a plain QWidget. The unchecked cast is valid
    // only as long as that widget is a QScrollArea.
    follow(static_cast<QScrollArea *>(m_allocation->scrollArea())->verticalScrollBar(), 1);
    follow(m_activity->scrollArea()->verticalScrollBar(), 2);
}

// Each tab keeps its own scroll position, so the header must be set anew on a switch: coming from
// a tab scrolled by 80 to one at the top opens it fully again.
void LeadDetailsScreen::followActiveTab()
{
    if (!m_header)
        return;
    QScrollArea *area = nullptr;
    switch (m_tabs->currentIndex()) {
    case 0:
        area = m_overview->scrollArea();
        break;
    case 1:
        area = static_cast<QScrollArea *>(m_allocation->scrollArea());
        break;
    default:
        area = m_activity->scrollArea();
        break;
    }
    setHeaderOffset(area->verticalScrollBar()->value());
}

void LeadDetailsScreen::setHeaderOffset(int offset)
{
    if (!m_header)
        return;
    m_header->setScrollOffset(offset);
    // The open content slides up behind the bar: it fades out by the time
    // the short title shows, so the two never overlap.
    const qreal height = std::clamp(m_header->expandedHeight() - std::max(0, offset), qreal(CustomAppBar::kHeight),
                                    m_header->expandedHeight());
    // A negative offset was counted as 0 above, so pulling past the top leaves the ratio at its
    // open value.
    const qreal t = collapseRatio(height, m_header->expandedHeight());
    if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_header->content()->graphicsEffect())) {
        // Fades over the first half of the collapse: a ratio of 1 gives full opacity, 0.75 gives
        // 0.5, and from 0.5 downwards the content is invisible.
        fade->setOpacity(std::clamp(2 * t - 1, qreal(0), qreal(1)));
        // Switched off when fully open, so the content is painted directly instead of through the
        // effect's off-screen image.
        fade->setEnabled(t < 1);
    }
}

// The activity tab is not passed the record, as it was built from the lead id alone.
void LeadDetailsScreen::updateProfile(const LeadDetails &lead)
{
    rebuildHeader(lead);
    m_overview->setLead(lead);
    m_allocation->setLead(lead);
}

void LeadDetailsScreen::rebuildHeader(const LeadDetails &lead)
{
    const ScreenScale &s = ScreenScale::current();
    const Display display = displayOf(lead);
    const bool verified = lead.verified.value_or(false);
    // The header (with its buttons, one of which may be running) is made
    // again only when something it shows changed.
    if (m_header && display == m_display && verified == m_verified && lead.id == m_headerLeadId)
        return;
    m_display = display;
    m_headerLeadId = lead.id;
    // The verified mark follows the record's own flag.
    m_verified = verified;

    auto *content = new QWidget;
    content->setObjectName(u"leadHeaderContent"_s);
    auto *column = new QVBoxLayout(content);
    // The top margin is the height of the bar, which keeps the content clear of it.
    column->setContentsMargins(qRound(s.w(16)), CustomAppBar::kHeight, qRound(s.w(16)), 12);
    column->setSpacing(10);
    column->addWidget(new contact_helper::ContactHeader(m_display.fullName, QString(), m_display.email, m_verified,
                                                        content),
                      0, Qt::AlignHCenter);
    // A long role text wraps the chips onto a second centred row.
    auto *chips = new CentredWrap(6, content);
    chips->setObjectName(u"leadChips"_s);
    for (const QString &chip : std::as_const(m_display.chips)) {
        auto *badge = new Badge(chip, kBlue);
        badge->setObjectName(u"chip"_s);
        chips->addWidget(badge);
    }
    column->addWidget(chips);
    // The previous buttons belong to the header being replaced. Without a phone or an email the
    // pointers stay null instead of referring to them.
    m_call = nullptr;
    m_email = nullptr;
    if (!m_display.phone.isEmpty()) {
        m_call = new CallButtonUpdate(m_display.phone, content);
        column->addWidget(m_call);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (!m_display.email.isEmpty()) {
        m_email = new EmailButtonUpdate(m_display.email, m_display.fullName, ContactActionButtonVariant::secondary, content);
        buttons->addWidget(m_email, 1);
    }
    // Offered even without an email address, so the button row is never empty.
    m_meet = new MeetingButtonUpdate(m_display.email, u"leads"_s, QString::number(lead.id), content);
    buttons->addWidget(m_meet, 1);
    column->addLayout(buttons);
    // The open header is as tall as its content at the page's width.
    m_headerWidth = width();
    // heightForWidth accounts for wrapped chips and is -1 when the height does not depend on the
    // width; the maximum then falls back to the size hint. 400 stands in while the page has no
    // width.
    const int expanded = std::max(content->sizeHint().height(), content->heightForWidth(m_headerWidth > 0 ? m_headerWidth : 400));

    auto *more = new MoreMenuButton({{.label = u"Delete lead"_s, .action = [this] { deleteLead(); }, .destructive = true}});

    auto *header = new CustomSliverAppBar(m_display.fullName, expanded, content, {more},
                                          [this] { closeCurrentPage(this); }, m_profilePage);
    header->setObjectName(u"leadHeader"_s);
    auto *fade = new QGraphicsOpacityEffect(content);
    fade->setEnabled(false);
    // The content takes ownership of the effect, and setHeaderOffset finds it again through
    // graphicsEffect().
    content->setGraphicsEffect(fade);
    swapInLayout(m_profileLayout, m_header, header);
    // Repeated for every new header, since the earlier calls were made on the one it replaces.
    for (QAbstractScrollArea *area : {static_cast<QAbstractScrollArea *>(m_overview->scrollArea()),
                                      static_cast<QAbstractScrollArea *>(m_allocation->scrollArea()),
                                      static_cast<QAbstractScrollArea *>(m_activity->scrollArea())})
        header->zoomOnOverscroll(area);
    // A header remade while the tab is scrolled has to take over that position at once, not at the
    // next scroll.
    followActiveTab();
}

void LeadDetailsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The chips may wrap otherwise at the new width: the header follows.
    if (!m_header || width() == m_headerWidth || m_state != State::Profile)
        return;
    // Measures the existing content at the new width, so a header is built only if the height
    // really differs.
    const int expanded = m_header->content()->heightForWidth(width());
    if (expanded < 0 || expanded == qRound(m_header->expandedHeight())) {
        // Same height, or one that does not depend on the width: noting the width spares the next
        // resize event this measurement.
        m_headerWidth = width();
        return;
    }
    // Without a record the old width stays noted, so the next resize tries again.
    if (const LeadDetails *record = heldRecord()) {
        m_headerLeadId = 0; // made again although nothing it shows changed
        rebuildHeader(*record);
    }
}

QCoro::Task<void> LeadDetailsScreen::deleteLead()
{
    LeadsController *leads = controller();
    if (!leads || !m_leadId)
        co_return;
    // The guard and the copy of the id are taken before the first wait, because the page can be
    // destroyed during it and its members may not be read afterwards.
    QPointer<LeadDetailsScreen> alive(this);
    const qint64 leadId = *m_leadId;
    // Only this lead: whatever the table has selected stays out of it.
    const std::optional<bool> answer = co_await confirmDialog(
        this, u"Delete lead"_s, u"Are you sure you want to delete 1 lead?"_s, u"Delete"_s);
    // A dialog closed without an answer gives an empty optional, which differs from true just as
    // false does, so only an explicit yes goes on.
    if (!alive || answer != true)
        co_return;
    // Looked up afresh, since the earlier pointer may no longer be valid after the dialog.
    LeadsController *current = controller();
    if (!current)
        co_return;
    const LeadDeleteOutcome outcome = co_await deleteSingleLead(*current, leadId);
    if (!alive) {
        // The user left meanwhile: nothing to close, the outcome told in the window.
        customSnackBar(outcome.deleted ? u"Leads deleted successfully"_s : outcome.message,
                       outcome.deleted ? ToastType::success : ToastType::failed);
        co_return;
    }
    if (outcome.deleted) {
        customSnackBar(this, u"Leads deleted successfully"_s, ToastType::success);
        closeCurrentPage(this);
    } else {
        // The page stays open after a failure, so the lead remains in view and the deletion can be
        // tried again.
        customSnackBar(this, outcome.message, ToastType::failed);
    }
}
