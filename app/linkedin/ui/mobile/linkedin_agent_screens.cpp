/*
 * Builds the mobile LinkedIn automation pages: the hub with its account picker, two announcement
 * pages, the account list and the page of one account. The hub, list and detail pages hold no
 * agent data of their own: they watch values of one shared LinkedinMainController, redraw when
 * these change, and send taps back to it or on to the router. Each of them swaps a single body
 * widget through agentScreensReplace and remembers in m_state which view is up. A reload that
 * already has agents to show refills the standing scroll column instead of replacing it. The
 * pointers into a body must therefore be cleared whenever that body is replaced.
 */
#include "app/linkedin/ui/mobile/linkedin_agent_screens.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/linkedin/linkedin_dialogs.h"
#include "app/linkedin/linkedin_main_controller.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"
#include "app/linkedin/ui/linkedin_parts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace linkedin_mobile;

namespace {

// The hub, list and detail pages store the address of this reference once, when they are built, as
// m_ctrl. Callbacks that may run later hold a QPointer to the controller instead and check it
// first.
LinkedinMainController &agentScreensHub()
{
    return findOrRegisterLinkedinHub();
}

// Without a router nothing opens and the result is false. The callers here drop the result, so a
// tap in that case simply has no effect.
bool agentScreensOpen(const QString &route, const QVariantMap &args = {})
{
    auto *router = platform::Router::instance();
    return router && router->toNamed(route, args);
}

// Returns the scroll area and hands back, through column, the layout of its inner widget; callers
// add their content to that layout, not to the scroll area. setWidget makes the scroll area own
// the inner widget, so the layout pointer is good only as long as the scroll area lives.
QScrollArea *agentScreensScroll(QWidget *parent, QVBoxLayout **column)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(u"agentScreensInner"_s);
    // The selector names the object, so the white background stays on this widget. A bare
    // background rule would pass down to every child placed in the column.
    inner->setStyleSheet(u"QWidget#agentScreensInner{background:#FFFFFF;}"_s);
    auto *layout = new QVBoxLayout(inner);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(12);
    scroll->setWidget(inner);
    *column = layout;
    return scroll;
}

// body is a reference to the page's own m_body, so the page points to the new widget as soon as
// this returns. The old one is hidden and taken out of the layout at once but deleted later,
// because the call can come from a click inside it, such as Retry on the failure view. On the
// first call body is null and there is nothing to remove. The stretch of 1 gives the body the room
// left under an app bar.
void agentScreensReplace(QVBoxLayout *column, QWidget *&body, QWidget *next)
{
    if (body) {
        body->hide();
        column->removeWidget(body);
        body->deleteLater();
    }
    body = next;
    column->addWidget(next, 1);
}

// A failed agent-list load, with Retry reloading the list.
QWidget *agentsFailureView(LinkedinMainController *controller, QWidget *parent)
{
    // The view can still be on screen when the controller is gone, so Retry holds a QPointer and
    // then does nothing. The failure text is read once here; a new text needs a new view.
    QPointer<LinkedinMainController> ctrl(controller);
    QWidget *failure = pageFailureView(u"LinkedIn accounts"_s, controller->agentsFailure(), [ctrl] {
        // A QCoro task starts running at the call, and dropping its handle does not cancel it. The
        // named unused variable only marks that nobody waits for the result; the page follows the
        // load through the values it watches.
        if (ctrl)
            [[maybe_unused]] auto again = ctrl->fetchAgents();
    }, parent);
    failure->setObjectName(u"linkedinAgentsFailure"_s);
    return failure;
}

// The bar is made without a parent; the layout a caller adds it to gives it one.
QWidget *agentScreensBar(const QString &title, QList<QWidget *> actions = {})
{
    CustomAppBar::Params bar;
    bar.title = title;
    bar.showBackButton = true;
    bar.actions = std::move(actions);
    return new CustomAppBar(bar);
}

// A null agent is accepted here and gives an avatar with an empty name and picture address. The
// cards and pages below do read the agent directly and need a real one.
CircularCommonWidget *agentScreensAvatar(const LinkedinAgent &agent, qreal radius, QWidget *parent)
{
    CircularCommonWidget::Params params;
    params.radius = radius;
    params.name = agent ? agent->agentName : QString();
    params.imageUrl = agent ? agent->agentAvatarUrl : QString();
    params.foregroundColor = QColor(0x21, 0x96, 0xF3);
    return new CircularCommonWidget(params, parent);
}

} // namespace

// Drops null entries and paused agents and keeps the order of the rest. With A active, B paused
// and C active, the result is A, C.
QList<LinkedinAgent> linkedinPickableAgents(const QList<LinkedinAgent> &agents)
{
    QList<LinkedinAgent> out;
    for (const LinkedinAgent &agent : agents) {
        if (agent && agent->isActive)
            out.append(agent);
    }
    return out;
}

// Matches any part of the name, whatever the case: "ann" finds "Joanna". An empty text is
// contained in every name, so it returns all agents that are not null. Only the name is searched,
// not the username.
QList<LinkedinAgent> linkedinSearchAgents(const QList<LinkedinAgent> &agents, const QString &text)
{
    QList<LinkedinAgent> out;
    const QString wanted = text.toLower();
    for (const LinkedinAgent &agent : agents) {
        if (agent && agent->agentName.toLower().contains(wanted))
            out.append(agent);
    }
    return out;
}

// The agents come in by value because a coroutine outlives the caller's statement: the copy lives
// in its frame until the sheet is answered, as do the options, the label function and the title
// below. With no active agent it finishes at once with nullopt and opens no sheet, so callers must
// expect an empty result.
QCoro::Task<std::optional<LinkedinAgent>> linkedinPickActiveAgent(QWidget *context, QList<LinkedinAgent> agents)
{
    const QList<LinkedinAgent> offered = linkedinPickableAgents(agents);
    if (offered.isEmpty())
        co_return std::nullopt;
    CustomBottomSheet::SingleOptions<LinkedinAgent> options;
    options.heightFactor = 0.8;
    options.leadingBuilder = [](const LinkedinAgent &agent) -> QWidget * { return agentScreensAvatar(agent, 14, nullptr); };
    options.onSearch = [agents](QString text) -> QCoro::Task<QList<LinkedinAgent>> {
        co_return linkedinSearchAgents(agents, text);
    };
    const std::function<QString(const LinkedinAgent &)> labelOf = [](const LinkedinAgent &agent) { return agent->agentName; };
    const QString title = u"Select Agent"_s;
    auto picking = CustomBottomSheet::showSingle<LinkedinAgent>(context, labelOf, offered, title, options);
    co_return co_await picking;
}

// ---------------------------------------------------------------------------

LinkedinAccountsCard::LinkedinAccountsCard(const QString &title, const QStringList &avatarUrls,
                                           std::function<void()> onAddAccount, std::function<void()> onManage,
                                           QWidget *parent)
    : QFrame(parent), m_onManage(std::move(onManage))
{
    // The style sheet below selects the card by this object name, so renaming it would lose the
    // background and the round corners. The same holds for the agent card further down.
    setObjectName(u"linkedinAccountsCard"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#linkedinAccountsCard{background:#E9F5FC;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(12);
    auto *top = new QHBoxLayout;
    auto *texts = new QVBoxLayout;
    texts->addWidget(elidedText(title, u"font-size:15px;font-weight:600;color:#1B1B1B;"_s, this));
    // The number shown is the length of the avatar list, not a separate count. The caller must
    // pass one entry per account, an empty string included when an account has no picture; three
    // accounts with one picture still read "3  Connected".
    auto *count = text(QString::number(avatarUrls.size()) + u"  Connected"_s, u"font-size:12px;color:#677489;"_s, this);
    count->setObjectName(u"accountsCount"_s);
    texts->addWidget(count);
    top->addLayout(texts, 1);
    auto *stack = new AvatarStack(avatarUrls, QStringList(), 5, this);
    stack->setObjectName(u"accountsAvatars"_s);
    top->addWidget(stack);
    top->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9C, 0xA3, 0xAF), this));
    column->addLayout(top);
    auto *bottom = new QHBoxLayout;
    auto *add = new QPushButton(u"Add Account"_s, this);
    add->setObjectName(u"accountsAdd"_s);
    app_icon::setIcon(add, u"plus"_s, 16, Qt::white);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;padding:8px 14px;font-size:13px;font-weight:600;}"_s);
    // The add callback is used in one place and moves into this connection. The manage callback
    // stays a member because both the button below and a tap on the card itself call it. Either
    // may be empty.
    connect(add, &QPushButton::clicked, this, [onAddAccount = std::move(onAddAccount)] {
        if (onAddAccount)
            onAddAccount();
    });
    bottom->addWidget(add);
    bottom->addStretch();
    auto *manage = new QPushButton(u"Manage Accounts"_s, this);
    manage->setObjectName(u"accountsManage"_s);
    // Right-to-left layout puts the icon after the text, so the arrow stands at the end of the
    // label.
    manage->setLayoutDirection(Qt::RightToLeft);
    app_icon::setIcon(manage, u"forward_arrow"_s, 14, QColor(0x21, 0x96, 0xF3));
    manage->setCursor(Qt::PointingHandCursor);
    manage->setStyleSheet(u"QPushButton{background:transparent;color:#2196F3;border:none;font-size:13px;}"_s);
    connect(manage, &QPushButton::clicked, this, [this] {
        if (m_onManage)
            m_onManage();
    });
    bottom->addWidget(manage);
    column->addLayout(bottom);
}

// A tap anywhere on the card works like Manage Accounts. The two buttons accept their own mouse
// events, so pressing one does not reach this handler and manage is not called twice. The position
// check drops a press that was dragged off the card before release. The callback comes last, since
// it may open another page.
void LinkedinAccountsCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onManage)
        m_onManage();
}

// ---------------------------------------------------------------------------

LinkedinStatScreen::LinkedinStatScreen(QWidget *parent) : QWidget(parent), m_ctrl(&agentScreensHub())
{
    setObjectName(u"linkedinStatScreen"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Both watchers are bound to this page as their context. The call after them draws the first
    // view from whatever the controller holds at that moment.
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->agents.watch(this, [this] { rebuild(); });
    rebuild();
}

// Chooses the view first, then builds only what that choice needs. On a first load m_state is
// still empty, so the spinner shows. If three agents are on show and a reload starts, the state is
// already "hub" and the list is not empty, so the hub stays. Once loading is over, an empty list
// means "failed" when there is a failure text and "notConnected" when there is none; a failed
// reload with agents still held keeps the hub.
void LinkedinStatScreen::rebuild()
{
    QString next;
    // A reload of the agents on show keeps the hub (and the reader's place
    // in it) until its answer.
    if (m_ctrl->isLoading() && !(m_state == u"hub" && !m_ctrl->agents.isEmpty()))
        next = u"loading"_s;
    else if (m_ctrl->isLoading())
        next = u"hub"_s;
    else if (m_ctrl->agents.isEmpty() && !m_ctrl->agentsFailure().isEmpty())
        next = u"failed"_s;
    else if (m_ctrl->agents.isEmpty())
        next = u"notConnected"_s;
    else
        next = u"hub"_s;
    // Read before m_state is overwritten: it decides below whether the page must be built or only
    // its column refilled.
    const bool wasHub = m_state == u"hub" && m_hubColumn;
    m_state = next;
    // The column belongs to the hub page, which is replaced and deleted in the branches below.
    // Clearing the pointer makes the next hub build a fresh page instead of writing into a deleted
    // layout.
    if (next != u"hub")
        m_hubColumn = nullptr;
    if (next == u"loading") {
        agentScreensReplace(m_column, m_body, progress(this));
        return;
    }
    if (next == u"failed") {
        QBoxLayout *failedColumn = nullptr;
        QWidget *failedPage = page(&failedColumn, this);
        failedColumn->addWidget(agentScreensBar(u"LinkedIn Automation"_s));
        failedColumn->addWidget(agentsFailureView(m_ctrl, failedPage), 1);
        agentScreensReplace(m_column, m_body, failedPage);
        return;
    }
    if (next == u"notConnected") {
        agentScreensReplace(m_column, m_body, new LinkedinNotConnectScreen(this));
        return;
    }
    // The hub's page and its scrolled column are made once; new agents
    // refill the column.
    if (!wasHub) {
        QBoxLayout *pageColumn = nullptr;
        QWidget *hub = page(&pageColumn, this);
        auto *settings = new QToolButton;
        settings->setObjectName(u"linkedinHubSettings"_s);
        app_icon::setIcon(settings, u"setting_icon"_s, 18, QColor(0x2A, 0x2A, 0x2A));
        settings->setCursor(Qt::PointingHandCursor);
        settings->setFixedSize(36, 36);
        settings->setStyleSheet(u"QToolButton{background:#F1F5F9;border:none;border-radius:18px;font-size:16px;color:#2A2A2A;}"_s);
        connect(settings, &QToolButton::clicked, this, [this] { [[maybe_unused]] auto opening = openSettings(); });
        pageColumn->addWidget(agentScreensBar(u"LinkedIn Automation"_s, {settings}));
        pageColumn->addWidget(agentScreensScroll(hub, &m_hubColumn), 1);
        agentScreensReplace(m_column, m_body, hub);
    }
    // This is the widget inside the scroll area, not the page built in the block above; the cards
    // need it as their parent because its layout holds them. Taking it from the column works the
    // same for a new page and for a kept one.
    QWidget *hub = m_hubColumn->parentWidget();
    // Must stay a named local: it then lives until the method returns and spans all the additions
    // below. An unnamed temporary would end on this line.
    const ColumnRefill refill(m_hubColumn);
    QStringList avatars;
    // Adds an entry even for an agent without a picture, because the card takes its account count
    // from the length of this list.
    for (const LinkedinAgent &agent : m_ctrl->agents)
        avatars.append(agent->agentAvatarUrl);
    QPointer<LinkedinMainController> ctrl(m_ctrl);
    m_hubColumn->addWidget(new LinkedinAccountsCard(
        u"Linkedin accounts"_s, avatars,
        [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto connecting = ctrl->handleLinkedinConnect();
        },
        [] { agentScreensOpen(u"/manage-linkedin-accounts"_s); }, hub));
    m_hubColumn->addWidget(text(u"Automation Tools"_s, u"font-size:13px;color:#677489;margin-top:8px;"_s, hub));
    // The position in this list is what the tap passes to onCardTap, so each lambda copies its own
    // i. Reordering the cards also changes the index the controller receives for them.
    const auto &cards = LinkedinMainController::cards();
    for (int i = 0; i < cards.size(); ++i) {
        LinkedinCommonList::Options options;
        options.image = cards.at(i).image;
        m_hubColumn->addWidget(new LinkedinCommonList(cards.at(i).title, cards.at(i).subtitle,
                                                      [ctrl, i] {
                                                          if (ctrl)
                                                              ctrl->onCardTap(i);
                                                      },
                                                      options, hub));
    }
    m_hubColumn->addStretch();
}

// The page can be closed while the sheet is open, so no member may be touched after the wait until
// alive has been checked; that test therefore comes first in the condition. An empty choice covers
// both no answer and no active agent to offer, and the last test rejects a null agent. In each of
// these cases no page opens.
QCoro::Task<void> LinkedinStatScreen::openSettings()
{
    QPointer<LinkedinStatScreen> alive(this);
    auto picking = linkedinPickActiveAgent(this, m_ctrl->agents.values());
    const std::optional<LinkedinAgent> chosen = co_await picking;
    if (!alive || !chosen || !*chosen)
        co_return;
    // The agent travels as a QVariant under the key "agent", the same route and key that Configure
    // on the detail page uses. The two calls must change together.
    agentScreensOpen(u"/linkedin-agent-configuration"_s, {{u"agent"_s, QVariant::fromValue(*chosen)}});
}

// ---------------------------------------------------------------------------

LaunchingSoonBody::LaunchingSoonBody(const QString &icon, const QString &title, const QString &description,
                                     const QList<FeatureItemData> &features, QWidget *parent)
    : QWidget(parent)
{
    // Draws everything once from its arguments and follows no controller, so it never needs to be
    // rebuilt. The column runs from the picture to the hint, with one row per feature in the order
    // given; an empty feature list just leaves the rows out.
    setObjectName(u"launchingSoonBody"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(14);
    // The picture in the kit's round tinted icon box, without a mark.
    auto *picture = new IconWithRounded(icon, OverlayIcon::none, this);
    picture->setObjectName(u"launchingSoonPicture"_s);
    column->addWidget(picture, 0, Qt::AlignHCenter);
    auto *tag = text(u"LAUNCHING SOON"_s, u"color:#2196F3;border:1px solid #2196F3;border-radius:6px;padding:3px 8px;font-size:11px;font-weight:600;"_s, this);
    column->addWidget(tag, 0, Qt::AlignHCenter);
    auto *heading = text(title, u"font-size:22px;font-weight:700;color:#1B1B1B;"_s, this);
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    auto *about = text(description, u"font-size:14px;color:#677489;"_s, this);
    about->setAlignment(Qt::AlignCenter);
    about->setWordWrap(true);
    column->addWidget(about);
    for (const FeatureItemData &feature : features) {
        auto *row = new QFrame(this);
        row->setObjectName(u"launchingSoonFeature"_s);
        row->setAccessibleName(feature.text);
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto *tile = new QFrame(row);
        tile->setFixedSize(36, 36);
        tile->setStyleSheet(u"background:#E9F5FC;border-radius:8px;"_s);
        auto *tileLayout = new QHBoxLayout(tile);
        // The margins centre the icon exactly: a tile of 36 less 9 on each side leaves 18, the
        // size of the icon. Changing one of the three numbers means changing another.
        tileLayout->setContentsMargins(9, 9, 9, 9);
        tileLayout->addWidget(linkedin_mobile::icon(feature.icon, 18, QColor(0x21, 0x96, 0xF3), tile));
        line->addWidget(tile);
        // A feature longer than the screen is wide goes on to a second line.
        QLabel *featureText = text(feature.text, u"font-size:14px;color:#2A2A2A;"_s, row);
        featureText->setWordWrap(true);
        line->addWidget(featureText, 1);
        column->addWidget(row);
    }
    auto *notify = new PrimaryButton(u"Notify Me When It Launches"_s, this);
    notify->setObjectName(u"launchingSoonNotify"_s);
    notify->setColor(QColor(0x1B, 0x1B, 0x1B));
    notify->setTextColor(Qt::white);
    notify->setPrefix(app_icon::view(u"bell"_s, 18, Qt::white));
    notify->setAction([] {}); // announced only: nothing is asked or stored
    column->addWidget(notify);
    auto *hint = text(u"Be the first to try it when it goes live"_s, u"font-size:12px;color:#677489;"_s, this);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    // Takes up the spare height on a tall screen, so the content stays together at the top instead
    // of spreading out.
    column->addStretch();
}

namespace {
// Puts its own layout on the screen it is given, so that screen must not have one yet; both
// callers use it once, from their constructor. The bar has no title because the body carries the
// heading. The body sits in a scroll area, so a long feature list stays reachable on a short
// screen.
QWidget *agentScreensComingSoon(QWidget *screen, const QString &icon, const QString &title, const QString &description,
                                const QList<FeatureItemData> &features)
{
    auto *column = new QVBoxLayout(screen);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(agentScreensBar(QString()));
    auto *scroll = new QScrollArea(screen);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(new LaunchingSoonBody(icon, title, description, features, scroll));
    column->addWidget(scroll, 1);
    return screen;
}
} // namespace

// The list is built on the first call and then lives as long as the program, so the returned
// reference stays valid for every caller. GrowYourPageScreen does the same with its own list.
const QList<FeatureItemData> &AutoPostScreen::features()
{
    static const QList<FeatureItemData> list{
        {u"assets/svg/ai-generate.svg"_s, u"AI-powered post creation"_s},
        {u"assets/svg/calendar-schedule-line.svg"_s, u"Schedule posts across your LinkedIn account"_s},
        {u"assets/svg/calendar-2-line.svg"_s, u"Content calendar and performance insights"_s},
        {u"assets/svg/robot-2-line.svg"_s, u"Agent-driven engagement"_s},
    };
    return list;
}

AutoPostScreen::AutoPostScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"autoPostScreen"_s);
    agentScreensComingSoon(this, u"assets/svg/calendar-schedule-line.svg"_s, u"Auto Post"_s,
                           u"Let an agent automatically create and post content to your LinkedIn"_s, features());
}

const QList<FeatureItemData> &GrowYourPageScreen::features()
{
    static const QList<FeatureItemData> list{
        {u"assets/svg/user-search-line.svg"_s, u"Discover and follow relevant profiles"_s},
        {u"assets/svg/calendar-schedule-line.svg"_s, u"Plan and schedule content"_s},
        {u"assets/svg/git-fork-line.svg"_s, u"Automate engagement workflows"_s},
        {u"assets/svg/bar-chart-2-line.svg"_s, u"Track follower growth and insights"_s},
    };
    return list;
}

GrowYourPageScreen::GrowYourPageScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"growYourPageScreen"_s);
    agentScreensComingSoon(this, u"assets/svg/graph.svg"_s, u"Grow Your Page"_s,
                           u"Boost your reach and grow your audience automatically"_s, features());
}

// ---------------------------------------------------------------------------

LinkedinAgentCard::LinkedinAgentCard(const LinkedinAgent &agent, std::function<void(bool)> onToggle, QWidget *parent)
    : QFrame(parent), m_agent(agent)
{
    // The constructor makes the parts that last as long as the card, with empty texts, and leaves
    // the filling to setAgent at the end. The avatar and the pill do not exist until then. The
    // agent must not be null, as its state is read directly here.
    setObjectName(u"linkedinAgentCard"_s);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#linkedinAgentCard{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    auto *row = new QHBoxLayout(this);
    m_row = row;
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    m_first = new QHBoxLayout;
    auto *names = new QVBoxLayout;
    names->setSpacing(1);
    m_name = elidedText(QString(), u"font-size:14px;font-weight:600;color:#1B1B1B;"_s, this);
    m_name->setObjectName(u"agentCardName"_s);
    names->addWidget(m_name);
    m_user = elidedText(QString(), u"font-size:12px;color:#677489;"_s, this);
    m_user->setObjectName(u"agentCardUser"_s);
    names->addWidget(m_user);
    m_first->addLayout(names, 1);
    m_switch = switchBox(agent->isActive, this);
    m_switch->setObjectName(u"agentCardSwitch"_s);
    // Listens to clicked and not to toggled: clicked comes from the user's action, while toggled
    // is also sent when setAgent moves the switch to match the data. Using toggled would tie a
    // mere refresh to the same request as a tap.
    connect(m_switch, &QCheckBox::clicked, this, [onToggle = std::move(onToggle)](bool on) {
        if (onToggle)
            onToggle(on);
    });
    m_first->addWidget(m_switch);
    column->addLayout(m_first);
    m_limits = elidedText(QString(), u"font-size:12px;color:#677489;"_s, this);
    column->addWidget(m_limits);
    row->addLayout(column, 1);
    setAgent(agent);
}

// Joins the values that setAgent draws into one text, which rebuildList passes as part of the
// row's key beside the id. A value newly drawn on the card belongs here too, or two different
// cards would look equal. The separator is a control character, so "ab" with "c" differs from "a"
// with "bc". An active agent with limits 20 and 50 ends in 1, 20, 50.
QString LinkedinAgentCard::look(const LinkedinAccountModel &agent)
{
    return QStringList{agent.agentName, agent.linkedinUsername, agent.agentAvatarUrl, agent.isActive ? u"1"_s : u"0"_s,
                       QString::number(agent.dailyInviteLimit), QString::number(agent.dailyMessageLimit)}
        .join(u'\x1f');
}

// Fills a new card and refreshes a kept one. m_agent is replaced first, so a later tap opens the
// agent as last shown and not the one the card was made with. The agent must not be null.
void LinkedinAgentCard::setAgent(const LinkedinAgent &agent)
{
    m_agent = agent;
    const QString name = agent->agentName.isEmpty() ? u"Unnamed Agent"_s : agent->agentName;
    m_name->setText(name);
    // The label may cut a long name short; the tooltip holds it in full. The username and the
    // limits below are treated alike.
    m_name->setToolTip(name);
    // The avatar follows a new name or picture of a kept card.
    if (m_avatar) {
        m_row->removeWidget(m_avatar);
        // Deletion waits for the event loop, so without hiding it the old avatar would stay
        // visible outside the layout beside the new one until then.
        m_avatar->hide();
        m_avatar->deleteLater();
    }
    m_avatar = agentScreensAvatar(agent, 20, this);
    m_avatar->setObjectName(u"agentCardAvatar"_s);
    // Position 0 puts the avatar before the text column, both on the first fill, when that column
    // is alone in the row, and after the old avatar was taken out.
    m_row->insertWidget(0, m_avatar, 0, Qt::AlignTop);
    const QString user = agent->linkedinUsername.isEmpty() ? QString() : u"@"_s + agent->linkedinUsername;
    m_user->setText(user);
    m_user->setToolTip(user);
    // Without a username the label is hidden, so it leaves no blank line under the name.
    m_user->setVisible(!user.isEmpty());
    // The pill is a small picture of the state: made again, beside the switch.
    if (m_pill) {
        m_first->removeWidget(m_pill);
        m_pill->hide();
        m_pill->deleteLater();
    }
    m_pill = activePill(agent->isActive, this);
    // With the old pill removed, the line holds the names at 0 and the switch at 1; inserting at 1
    // gives names, pill, switch. Leaving the old pill in would put the new one in front of it.
    m_first->insertWidget(1, m_pill);
    // After a tap the switch already stands where the user put it, and a refresh with the same
    // state changes nothing. If the data says otherwise, the switch is moved back to it, with its
    // signals held so that this is not reported as a change.
    if (m_switch->isChecked() != agent->isActive) {
        const QSignalBlocker quiet(m_switch);
        m_switch->setChecked(agent->isActive);
    }
    const QString limits = QString::number(agent->dailyInviteLimit) + u" Invites/day  •  "_s
        + QString::number(agent->dailyMessageLimit) + u" Messages/day"_s;
    m_limits->setText(limits);
    m_limits->setToolTip(limits);
}

// The controller is looked up at the time of the tap, so the card keeps no pointer to it; with
// none registered the tap does nothing. As on the accounts card, only a left release inside the
// card counts.
void LinkedinAgentCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    if (auto *hub = platform::Locator::instance().tryFind<LinkedinMainController>())
        hub->onAgentDetailTap(m_agent);
}

// ---------------------------------------------------------------------------

ManageLinkedinAccountsScreen::ManageLinkedinAccountsScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(&agentScreensHub())
{
    setObjectName(u"manageLinkedinAccountsScreen"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(agentScreensBar(u"Manage Accounts"_s));
    // Loading, agents and failure can change which view is up, so they run the full rebuild. The
    // search text and the status filter only change which cards show, so they run rebuildList
    // alone, which leaves the search field in place while the user types.
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->agents.watch(this, [this] { rebuild(); });
    m_ctrl->agentsFailure.watch(this, [this] { rebuild(); });
    m_ctrl->searchText.watch(this, [this] { rebuildList(); });
    m_ctrl->statusFilter.watch(this, [this] { rebuildList(); });
    rebuild();
    // The accounts are always reloaded when the page opens.
    QMetaObject::invokeMethod(
        this,
        [ctrl = QPointer<LinkedinMainController>(m_ctrl)] {
            // The queued call starts the load only after the constructor has returned to the event
            // loop, so its first changes do not reach a page still being built. Because the page
            // is the context object, the call is dropped if the page is destroyed first; the
            // QPointer covers the controller.
            if (ctrl)
                [[maybe_unused]] auto loading = ctrl->fetchAgents();
        },
        Qt::QueuedConnection);
}

ManageLinkedinAccountsScreen::~ManageLinkedinAccountsScreen()
{
    // The next visit starts unfiltered; this page no longer follows.
    m_closing = true;
    // The controller may be gone by now, so it is looked up again, and m_ctrl is only compared,
    // not followed. Resetting the two values can notify this page's own watchers while it is being
    // destroyed; m_closing, set just before, makes both rebuild methods return at once.
    if (auto *hub = platform::Locator::instance().tryFind<LinkedinMainController>(); hub && hub == m_ctrl) {
        hub->searchText.set(QString());
        hub->statusFilter.set(u"Total"_s);
    }
}

// Gives the cards in the order of the rows, and an empty list while the page shows a spinner, a
// failure or the empty state, since m_rows exists only with the list body.
QList<LinkedinAgentCard *> ManageLinkedinAccountsScreen::cards() const
{
    QList<LinkedinAgentCard *> out;
    if (m_rows)
        for (QWidget *row : m_rows->rows())
            if (auto *card = qobject_cast<LinkedinAgentCard *>(row))
                out.append(card);
    return out;
}

// Splits on whether there are agents. Without them a whole view replaces the body; with them the
// list body is made if needed and then refilled, even during a reload or after a failed one.
void ManageLinkedinAccountsScreen::rebuild()
{
    if (m_closing)
        return;
    if (m_ctrl->agents.isEmpty()) {
        // All of these point into the list body that is about to be replaced. A null m_list also
        // makes rebuildList return early when a filter changes meanwhile, and makes the next
        // agents build a new body.
        m_listHost = nullptr;
        m_list = nullptr;
        m_rows.reset();
        m_chips.clear();
        // Loading is tested first, so a Retry shows placeholders even while the text of the last
        // failure is still set. Only when nothing is loading does that text choose between
        // "failed" and "empty".
        const QString next = m_ctrl->isLoading()                 ? u"loading"_s
                             : !m_ctrl->agentsFailure().isEmpty() ? u"failed"_s
                                                                  : u"empty"_s;
        // One load changes several watched values, and each change lands here. Keeping the view
        // when its state is the same avoids making it anew each time.
        if (next == m_state && m_body)
            return;
        m_state = next;
        if (next == u"loading") {
            agentScreensReplace(m_column, m_body, new LinkedinLeadsShimmer(6, this));
            return;
        }
        if (next == u"failed") {
            agentScreensReplace(m_column, m_body, agentsFailureView(m_ctrl, this));
            return;
        }
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/linkedin.svg"_s;
        options.description = u"Connect a LinkedIn account to start automating your outreach."_s;
        options.buttonText = u"Connect Account"_s;
        options.isPrimaryBtnShow = true;
        QPointer<LinkedinMainController> ctrl(m_ctrl);
        options.onButtonPressed = [ctrl] {
            if (ctrl)
                [[maybe_unused]] auto adding = ctrl->onAddAccount();
        };
        agentScreensReplace(m_column, m_body, new EmptyStateWidget(u"No LinkedIn Accounts"_s, options, this));
        return;
    }
    // With agents the list stays on screen through a reload: the search,
    // the chips and the pulled list are made once and follow the agents.
    if (!m_list)
        agentScreensReplace(m_column, m_body, buildListBody());
    // Runs for a kept body as well as a new one, because buildListBody leaves the counts and the
    // cards empty.
    rebuildList();
}

namespace {
// Where the cards start in the pulled column: after the search row and the chips.
constexpr int kListFirst = 2;
} // namespace

// Makes the frame of the list and sets the members that rebuildList works on: the host, the
// column, the chips and the keyed rows. It shows no agents itself, so rebuildList must follow. It
// is called only while m_list is null, which keeps a reload from clearing the search field.
QWidget *ManageLinkedinAccountsScreen::buildListBody()
{
    // One pulled column: the search row and the chips scroll with the list.
    auto *body = new QWidget(this);
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_listHost = new QWidget(scroll);
    m_list = new QVBoxLayout(m_listHost);
    m_list->setContentsMargins(16, 12, 16, 12);
    m_list->setSpacing(10);
    // Typing goes in a circle through the controller: the bar sets searchText, the watcher made in
    // the constructor runs rebuildList, and the cards change below the bar. The text therefore
    // lives in the controller and not in this page.
    auto *search = new InlineSearchBar(
        m_ctrl->searchText, [ctrl = QPointer<LinkedinMainController>(m_ctrl)](const QString &value) {
            if (ctrl)
                ctrl->searchText.set(value);
        },
        u"Search accounts..."_s, {}, false, u"assets/svg/filter.svg"_s, 8, m_listHost);
    search->setObjectName(u"manageAccountsSearch"_s);
    m_list->addWidget(search);
    auto *chips = new QHBoxLayout;
    m_chips.clear();
    // Each label serves three times: as the caption, as the value put into statusFilter, and as
    // the name matched in rebuildList. The order must be that of the counts there, since chips and
    // counts are paired by position.
    for (const QString &label : {u"Total"_s, u"Active"_s, u"Paused"_s, u"Connected"_s}) {
        // The count in large semi-bold type over the label, which shrinks to
        // fit one line.
        auto *chip = new QPushButton(m_listHost);
        chip->setObjectName(u"statChip"_s);
        chip->setProperty("label", label);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(56);
        auto *inside = new QVBoxLayout(chip);
        inside->setContentsMargins(4, 6, 4, 6);
        inside->setSpacing(0);
        auto *count = new LinkedinFitLabel(QString(), 18, 600, QColor(0x1B, 0x1B, 0x1B), chip);
        count->setObjectName(u"statChipCount"_s);
        count->setSmallest(12);
        auto *caption = new LinkedinFitLabel(label, 12, 400, QColor(0x1B, 0x1B, 0x1B), chip);
        caption->setObjectName(u"statChipLabel"_s);
        caption->setSmallest(7);
        for (QWidget *part : {static_cast<QWidget *>(count), static_cast<QWidget *>(caption)}) {
            // The labels lie on top of the button and would take the mouse events; letting these
            // through makes the whole chip clickable.
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            inside->addWidget(part);
        }
        connect(chip, &QPushButton::clicked, this, [this, label] { m_ctrl->statusFilter.set(label); });
        chips->addWidget(chip, 1);
        m_chips.append(chip);
    }
    m_list->addLayout(chips);
    // The column now holds the search at 0, the chips at 1 and this stretch last. Cards go in from
    // kListFirst, so the stretch stays behind them and holds a short list at the top. Another
    // fixed row above the cards means raising kListFirst.
    m_list->addStretch();
    // The cards (or the no-match line) follow the search row and the chips.
    m_rows = std::make_unique<LinkedinKeyedRows>(m_list, kListFirst);
    scroll->setWidget(m_listHost);
    // Pulling down reloads the accounts.
    QPointer<LinkedinMainController> hub(m_ctrl);
    column->addWidget(
        new AppSmartRefresh(scroll, {.guard = hub.data(), .refresh = [hub] { return hub->fetchAgents(); }}, body), 1);
    return body;
}

// Updates the chips, then shows either the cards or the no-match line. A filter can change while
// no list body exists, hence the check of m_list; m_closing stops the calls that the destructor
// sets off.
void ManageLinkedinAccountsScreen::rebuildList()
{
    if (!m_list || m_closing)
        return;
    const QList<std::pair<QString, int>> counts{{u"Total"_s, m_ctrl->totalAgents()},
                                                {u"Active"_s, m_ctrl->activeAgents()},
                                                {u"Paused"_s, m_ctrl->pausedAgents()},
                                                {u"Connected"_s, m_ctrl->connectedAgents()}};
    for (qsizetype i = 0; i < m_chips.size() && i < counts.size(); ++i) {
        QPushButton *chip = m_chips.at(i);
        // Compares the filter with the label text, so exactly the chip whose label was set looks
        // selected; a filter value that is none of the four labels selects no chip.
        const bool selected = m_ctrl->statusFilter() == counts.at(i).first;
        chip->setProperty("count", counts.at(i).second);
        chip->setProperty("selected", selected);
        const QColor ink = selected ? QColor(0x1D, 0x4E, 0xD8) : QColor(0x1B, 0x1B, 0x1B);
        for (auto *part : chip->findChildren<LinkedinFitLabel *>())
            part->setColour(ink);
        // Found by the object name given in buildListBody, because the caption is a
        // LinkedinFitLabel as well. The name must stay the same in both places.
        chip->findChild<LinkedinFitLabel *>(u"statChipCount"_s)->setText(QString::number(counts.at(i).second));
        chip->setStyleSheet(selected ? u"QPushButton{background:#E9F5FC;border:1px solid #2196F3;border-radius:8px;}"_s
                                     : u"QPushButton{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:8px;}"_s);
    }
    const QList<LinkedinAgent> shown = m_ctrl->filteredAgents();
    m_state = shown.isEmpty() ? u"noMatch"_s : u"list"_s;
    if (shown.isEmpty()) {
        // The rows go first, so the line inserted next at kListFirst stands directly under the
        // chips.
        m_rows->clear();
        if (!m_noMatch) {
            auto *none = text(u"No accounts match your search"_s, u"font-size:13px;color:#9CA3AF;"_s, m_listHost);
            none->setObjectName(u"manageAccountsNoMatch"_s);
            none->setAlignment(Qt::AlignCenter);
            // The line fills the page below the chips, centred in it.
            none->setMinimumHeight(200);
            none->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
            m_list->insertWidget(kListFirst, none, 1);
            m_noMatch = none;
        }
        return;
    }
    if (m_noMatch) {
        m_noMatch->hide();
        m_noMatch->deleteLater();
    }
    QList<LinkedinKeyedRows::Key> keys;
    // The id identifies the agent and the look tells what its card shows. An agent whose limit
    // goes from 20 to 30 thus keeps its id but gets another look.
    for (const LinkedinAgent &agent : shown)
        keys.append({QString::number(agent->id), LinkedinAgentCard::look(*agent)});
    QPointer<LinkedinMainController> ctrl(m_ctrl);
    // make and refresh hold shown by reference, and it ends with this method, so neither may be
    // kept after the call to show. The toggle callback inside does live on with the card, so it
    // copies the controller pointer and the id instead.
    const auto make = [&shown, ctrl, this](qsizetype i) -> QWidget * {
        const LinkedinAgent agent = shown.at(i);
        // Only the id is kept for the switch. The card can outlast this agent object when a reload
        // brings a new one, and the id still finds the current one in the controller's list.
        const qint64 id = agent->id;
        return new LinkedinAgentCard(agent,
                                     [ctrl, id](bool on) {
                                         if (!ctrl)
                                             return;
                                         // The agent as the list holds it when the switch moves. Taken
                                         // out first: the toggle replaces the list it was found in.
                                         LinkedinAgent found;
                                         for (const LinkedinAgent &now : ctrl->agents())
                                             if (now && now->id == id) {
                                                 found = now;
                                                 break;
                                             }
                                         if (found)
                                             [[maybe_unused]] auto toggling = ctrl->toggleAgentActive(found, on);
                                     },
                                     m_listHost);
    };
    const auto refresh = [&shown](QWidget *row, qsizetype i) {
        // The cast holds because make is the only source of these rows and creates nothing but
        // LinkedinAgentCard.
        static_cast<LinkedinAgentCard *>(row)->setAgent(shown.at(i));
    };
    m_rows->show(keys, make, refresh);
}

// ---------------------------------------------------------------------------

const QList<AgentDetailScreen::PipelineEntry> &AgentDetailScreen::pipeline()
{
    // The first text is the key passed to getLeadCount, the second is what the reader sees, and
    // the colour is written as alpha, red, green, blue. The detail page takes the entries two at a
    // time, so their number must stay even; the six here fill three rows.
    static const QList<PipelineEntry> entries{
        {u"invited"_s, u"Invited"_s, 0xFF3B82F6},   {u"connected"_s, u"Connected"_s, 0xFF8B5CF6},
        {u"replied"_s, u"Replied"_s, 0xFF22C55E},   {u"warmed"_s, u"Warmed"_s, 0xFFF59E0B},
        {u"enriched"_s, u"Enriched"_s, 0xFF3B82F6}, {u"queued"_s, u"Queued"_s, 0xFF585858},
    };
    return entries;
}

AgentDetailScreen::AgentDetailScreen(QWidget *parent) : QWidget(parent), m_ctrl(&agentScreensHub())
{
    setObjectName(u"agentDetailScreen"_s);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(agentScreensBar(u"Account Details"_s));
    // The watchers are set before an agent is chosen or requested below, so changes made by either
    // are followed from the start. The rebuild at the end draws the page when neither applies.
    m_ctrl->agentDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isDetailLoading.watch(this, [this] { rebuild(); });
    // Opened without a chosen agent, the page shows the first of the list
    // it has, without a request; a chosen one is reloaded.
    if (!m_ctrl->agentDetail() && !m_ctrl->agents.isEmpty())
        m_ctrl->agentDetail.set(m_ctrl->agents.at(0));
    else if (const LinkedinAgent shown = m_ctrl->agentDetail())
        [[maybe_unused]] auto loading = m_ctrl->fetchAgentById(shown->id);
    rebuild();
}

// Without an agent the page shows a spinner or "Agent not found"; with one it builds a whole new
// page and retires the old. The local copy of the agent is what the buttons made here capture, so
// they act on the agent they were drawn for, and any change of agentDetail makes new buttons.
// While an agent is present, isDetailLoading does not change what is shown.
void AgentDetailScreen::rebuild()
{
    const LinkedinAgent agent = m_ctrl->agentDetail();
    if (!agent) {
        // Both belong to the body replaced below. Clearing them makes the next agent start with a
        // new scroll area.
        m_scroll = nullptr;
        m_page = nullptr;
        if (m_ctrl->isDetailLoading()) {
            m_state = u"loading"_s;
            agentScreensReplace(m_column, m_body, progress(this));
            return;
        }
        m_state = u"notFound"_s;
        auto *box = new QWidget(this);
        auto *centre = new QVBoxLayout(box);
        centre->addStretch();
        centre->addWidget(app_icon::view(u"person_off"_s, 40, QColor(0x9C, 0xA3, 0xAF), box), 0, Qt::AlignCenter);
        auto *none = text(u"Agent not found"_s, u"font-size:15px;color:#677489;"_s, box);
        none->setObjectName(u"agentNotFound"_s);
        centre->addWidget(none, 0, Qt::AlignCenter);
        centre->addStretch();
        agentScreensReplace(m_column, m_body, box);
        return;
    }
    // The scroll area stays while an agent shows: a switch flipped or a
    // reload fills it anew without moving the reader.
    if (m_state != u"agent" || !m_scroll) {
        QVBoxLayout *pages = nullptr;
        m_scroll = agentScreensScroll(this, &pages);
        // The page put inside brings its own margins of 16. Keeping the 16 of the scroll column as
        // well would set the content in by 32.
        pages->setContentsMargins(0, 0, 0, 0);
        // The former page belonged to the former scroll area and goes with it, so it must not be
        // retired a second time below.
        m_page = nullptr;
        agentScreensReplace(m_column, m_body, m_scroll);
    }
    m_state = u"agent"_s;
    const bool active = agent->isActive;
    // A paused agent's headings, limits, pipeline labels and counts all take this grey, and the
    // pipeline dots turn grey too. The name keeps its dark colour.
    const QString ink = active ? u"#1B1B1B"_s : u"#9CA3AF"_s;
    QWidget *old = m_page;
    auto *host = new QWidget(m_scroll->widget());
    auto *column = new QVBoxLayout(host);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    // The new page goes in above the old one, which is still in the layout, so the column is not
    // empty while the new page is being filled. The cast relies on agentScreensScroll giving the
    // inner widget a QVBoxLayout.
    static_cast<QVBoxLayout *>(m_scroll->widget()->layout())->insertWidget(0, host);
    m_page = host;
    // Runs when the method ends, after the new page is complete. It works on copies of the two
    // pointers, since m_page already names the new page; old is null when the scroll area was just
    // made.
    const auto retire = qScopeGuard([old, host] { linkedinRetireReplaced(old, host); });

    QFrame *profile = card(host, 12);
    auto *profileColumn = new QVBoxLayout(profile);
    profileColumn->setContentsMargins(14, 14, 14, 14);
    auto *top = new QHBoxLayout;
    top->addWidget(agentScreensAvatar(agent, 22, profile));
    auto *names = new QVBoxLayout;
    auto *name = elidedText(agent->agentName.isEmpty() ? u"Unnamed Agent"_s : agent->agentName,
                            u"font-size:16px;font-weight:600;color:#1B1B1B;border:none;"_s, profile);
    name->setObjectName(u"agentDetailName"_s);
    names->addWidget(name);
    if (!agent->linkedinUsername.isEmpty())
        names->addWidget(elidedText(u"@"_s + agent->linkedinUsername, u"font-size:12px;color:#677489;border:none;"_s, profile));
    top->addLayout(names, 1);
    top->addWidget(activePill(active, profile));
    profileColumn->addLayout(top);
    profileColumn->addWidget(CustomDivider::line(QColor(0xEE, 0xEE, 0xEE), 1, profile));
    auto *automation = new QHBoxLayout;
    automation->addWidget(text(u"Automation Status"_s, u"font-size:14px;color:#1B1B1B;border:none;"_s, profile), 1);
    QCheckBox *toggle = switchBox(active, profile);
    toggle->setObjectName(u"agentDetailSwitch"_s);
    QPointer<LinkedinMainController> ctrl(m_ctrl);
    // clicked comes only from the user, so drawing the switch in its starting state sends no
    // request. The agent is captured whole, and the page is redrawn when the controller publishes
    // a new one.
    connect(toggle, &QCheckBox::clicked, this, [ctrl, agent](bool on) {
        if (ctrl)
            [[maybe_unused]] auto toggling = ctrl->toggleAgentActive(agent, on);
    });
    automation->addWidget(toggle);
    profileColumn->addLayout(automation);
    column->addWidget(profile);

    // Captures by reference and so may be used only within this method. Each call adds to the end
    // of the column, which makes the order of the calls the order on the page.
    const auto heading = [&](const QString &title) {
        auto *label = text(title, u"font-size:15px;font-weight:600;color:%1;"_s.arg(ink), host);
        label->setObjectName(u"agentDetailHeading"_s);
        column->addWidget(label);
    };
    heading(u"Performance Limits"_s);
    auto *limits = new QHBoxLayout;
    const QList<std::pair<QString, qint64>> tiles{{u"Invites/day"_s, agent->dailyInviteLimit},
                                                  {u"Messages/day"_s, agent->dailyMessageLimit},
                                                  {u"Lead cap"_s, agent->dailyLeadCap}};
    for (const auto &[label, value] : tiles) {
        QFrame *tile = card(host, 10);
        auto *tileColumn = new QVBoxLayout(tile);
        // The value shrinks to fit one line, down to the label's size.
        auto *number = new LinkedinFitLabel(QString::number(value), 18, 700, QColor(ink), tile);
        number->setSmallest(12);
        number->setObjectName(u"agentLimitValue"_s);
        tileColumn->addWidget(number);
        // The label stands centred under its value.
        QLabel *caption = elidedText(label, u"font-size:12px;color:%1;border:none;"_s.arg(ink), tile);
        caption->setAlignment(Qt::AlignCenter);
        tileColumn->addWidget(caption);
        limits->addWidget(tile, 1);
    }
    column->addLayout(limits);

    heading(u"Lead Pipeline Summary"_s);
    auto *grid = new QVBoxLayout;
    grid->setSpacing(8);
    // Each pass makes one row of two tiles: i = 0 gives Invited and Connected, 2 gives Replied and
    // Warmed, 4 gives Enriched and Queued.
    for (int i = 0; i < pipeline().size(); i += 2) {
        auto *pair = new QHBoxLayout;
        for (int j = i; j < i + 2; ++j) {
            const PipelineEntry &entry = pipeline().at(j);
            QFrame *tile = card(host, 10);
            tile->setAccessibleName(entry.label);
            auto *line = new QHBoxLayout(tile);
            auto *dot = new QLabel(tile);
            dot->setFixedSize(8, 8);
            // name() yields the colour without its alpha, in the form a style sheet takes:
            // 0xFF8B5CF6 becomes #8b5cf6. The radius of 4 is half of the 8 pixel side, which makes
            // the dot round.
            dot->setStyleSheet(u"background:%1;border-radius:4px;border:none;"_s.arg(
                active ? QColor::fromRgba(entry.color).name() : u"#9CA3AF"_s));
            line->addWidget(dot);
            line->addWidget(text(entry.label, u"font-size:13px;color:%1;border:none;"_s.arg(ink), tile), 1);
            auto *count = text(QString::number(agent->getLeadCount(entry.key)),
                               u"font-size:14px;font-weight:600;color:%1;border:none;"_s.arg(ink), tile);
            // The key in the object name sets the six counts apart, for example
            // pipelineCount_invited.
            count->setObjectName(u"pipelineCount_"_s + entry.key);
            line->addWidget(count);
            pair->addWidget(tile, 1);
        }
        grid->addLayout(pair);
    }
    column->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    auto *configure = new ActionButton(
        u"assets/svg/setting_icon.svg"_s, u"Configure"_s,
        [agent] { agentScreensOpen(u"/linkedin-agent-configuration"_s, {{u"agent"_s, QVariant::fromValue(agent)}}); },
        false, true, host);
    configure->setObjectName(u"agentDetailConfigure"_s);
    // This local hides QObject::disconnect for the rest of the method; a call to that function
    // below this point would need its class name in front.
    auto *disconnect = new ActionButton(
        u"assets/svg/delete.svg"_s, u"Disconnect"_s,
        [ctrl, agent] {
            if (ctrl)
                [[maybe_unused]] auto disconnecting = ctrl->disconnectAccount(agent);
        },
        true, false, host);
    disconnect->setObjectName(u"agentDetailDisconnect"_s);
    buttons->addWidget(configure, 1);
    buttons->addWidget(disconnect, 1);
    column->addLayout(buttons);
    column->addStretch();
}
