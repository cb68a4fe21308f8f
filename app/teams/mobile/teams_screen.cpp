/*
 * Puts the member list and the roles list behind two tabs, under a shared app bar and a floating
 * add button. Taps and buttons change the two controllers, and watches on these rebuild the member
 * list and refresh the page's buttons, so the widgets hold little state of their own. Tiles don't
 * know the controller: they carry a copy of their team and report a tap or a hold through
 * callbacks. Deleting, moving and assigning are coroutines that test their QPointers again after a
 * wait, as the user may have left the page.
 */
#include "app/teams/mobile/teams_screen.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/small_selection_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/showing_list_count.h"
#include "app/teams/mobile/roles_tab.h"
#include "app/teams/mobile/small_list_frame.h"
#include "app/teams/mobile/team_filter_sheet.h"
#include "app/teams/roles_controller.h"
#include "app/teams/teams_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"

#include "platform/clock/debounce.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *teamsTileText(const QString &text, int px, int weight, const QColor &color, bool cut = true)
{
    // A tile's lines are cut with "…" at the width the phone leaves them.
    QLabel *label = cut ? new ElidedLabel(text) : new QLabel(text);
    // Names and addresses come from data; as plain text, a name with "<b>" in it shows those
    // characters and isn't read as markup.
    label->setTextFormat(Qt::PlainText);
    // Mouse events pass through to the tile, which has to get both press and release to tell a tap
    // from a hold.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(u"color:%1;font-size:%2px;font-weight:%3;background:transparent;"_s
        .arg(color.name(), QString::number(px), QString::number(weight)));
    return label;
}

QPushButton *teamsBulkButton(const QString &label, const QString &icon)
{
    auto *button = new QPushButton(platform::mnemonicSafe(label));
    app_icon::setIcon(button, icon, 16, Qt::white);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:6px;padding:8px;"
                          "font-weight:600;}QPushButton:disabled{background:#CBD5E1;color:#F8FAFC;}"_s);
    return button;
}

// The selected members assigned to the picked accounts, and the outcome told.
QCoro::Task<void> teamsAssignPicked(QPointer<QWidget> context, QPointer<TeamsController> ctrl, QList<qint64> ids)
{
    // An empty pick ends here without a message, as does a controller that is already gone.
    if (!ctrl || ids.isEmpty())
        co_return;
    auto assigning = ctrl->bulkAssignToBusiness(ids);
    const bool ok = co_await assigning;
    // Without the page there is no widget to attach the message to, and without the controller no
    // errorMessage() to read, so this branch has fixed texts only.
    if (!context || !ctrl) {
        // Left meanwhile: the outcome is told in the window.
        customSnackBar(ok ? u"Teams assigned to business successfully"_s : u"Failed to assign teams to business"_s,
                       ok ? ToastType::success : ToastType::failed);
        co_return;
    }
    // The selection is cleared on success only; after a failure the same members stay marked for
    // another try.
    if (ok) {
        customSnackBar(context, u"Teams assigned to business successfully"_s, ToastType::success);
        ctrl->clearTeamSelection();
    } else {
        customSnackBar(context,
                       ctrl->errorMessage().isEmpty() ? u"Failed to assign teams to business"_s : ctrl->errorMessage(),
                       ToastType::failed);
    }
}

} // namespace

// ---- Tile -------------------------------------------------------------------------

QString TeamsScreenListTile::leadsLine(const Team &team)
{
    // Zero leads gives the short text whatever the status counts say. Otherwise 12 leads with 3 in
    // progress reads "12 Leads • 3 In Progress".
    if (team.leadsCount == 0)
        return u"No Lead"_s;
    return u"%1 Leads • %2 In Progress"_s.arg(QString::number(team.leadsCount),
                                              QString::number(team.statusCounts.inProgress));
}

TeamsScreenListTile::TeamsScreenListTile(Params params, QWidget *parent) : QFrame(parent), m_params(std::move(params))
{
    // Read from m_params, as the `params` argument has been moved from by now.
    const Team &team = m_params.team;
    // The name is set before the style sheet, which is built from objectName(). The id selector is
    // needed because labels are frames too: a bare rule would draw the border round every line of
    // text.
    setObjectName(u"teamTile_%1"_s.arg(team.id));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#%1{background:%2;border:1px solid #E5E7EB;border-radius:8px;}"_s.arg(
        objectName(), m_params.selected ? u"rgba(33,150,243,0.1)"_s : u"white"_s));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    const QString name = team.name.trimmed();
    // Only a first letter from A to Z, in either case, becomes the avatar's text: "zoe" gives "Z",
    // while "Éva", "7 Hills" and an empty name give an empty one. The null QChar for an empty name
    // falls outside both ranges, so at(0) is never asked of an empty string.
    const QChar first = name.isEmpty() ? QChar() : name.at(0);
    const bool latin = (first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z');
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    avatar.isSelectable = m_params.selectionMode;
    avatar.isSelected = m_params.selected;
    avatar.name = latin ? QString(first.toUpper()) : QString();
    auto *avatarView = new CircularCommonWidget(avatar);
    avatarView->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatarView, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    auto *nameLabel = teamsTileText(name, 15, 600, QColor(0x1B1B1B));
    nameLabel->setObjectName(u"teamName"_s);
    // As wide as its text while the line has room; the badge follows it.
    nameLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    nameLine->addWidget(nameLabel);
    // A blank user type adds no badge, and a blank email further down adds no line, so neither
    // leaves a gap in the tile. The business name has its line even when empty.
    if (!team.userType.trimmed().isEmpty()) {
        auto *badge = teamsTileText(team.userType.trimmed().toUpper(), 10, 600, QColor(0x2196F3), false);
        badge->setObjectName(u"userTypeBadge"_s);
        // Added at the end on purpose: teamsTileText already sets a transparent background, and
        // the later of two declarations wins.
        badge->setStyleSheet(badge->styleSheet() + u"background:rgba(33,150,243,0.1);border-radius:4px;padding:1px 6px;"_s);
        nameLine->addWidget(badge);
    }
    nameLine->addStretch(1);
    texts->addLayout(nameLine);
    texts->addWidget(teamsTileText(team.businessName, 13, 400, QColor(0x677489)));
    if (!team.email.trimmed().isEmpty()) {
        auto *email = teamsTileText(team.email.trimmed(), 13, 400, QColor(0x677489));
        email->setObjectName(u"teamEmail"_s);
        texts->addWidget(email);
    }
    auto *leads = teamsTileText(leadsLine(team), 12, 500, QColor(0x677489));
    leads->setObjectName(u"teamLeads"_s);
    texts->addWidget(leads);
    row->addLayout(texts, 1);
    auto *chevron = dtGlyphView(DtGlyph::ChevronRight, QColor(0x94A3B8), 18);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    // One timer tells a hold from a tap: a left press starts it and a release stops it, so it
    // fires only when the button is held for kLongPressMs. m_long is set before the callback runs,
    // which keeps the release ending the hold from counting as a tap as well.
    m_press = new platform::Timer(this);
    platform::makeDebounce(*m_press, kLongPressMs, [this] {
        m_long = true;
        if (m_params.onLongPress)
            m_params.onLongPress();
    });
}

void TeamsScreenListTile::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Cleared at every left press, so an earlier hold doesn't swallow the next tap. Other
        // buttons start no timer.
        m_long = false;
        m_press->start();
    }
    QFrame::mousePressEvent(event);
}

void TeamsScreenListTile::mouseReleaseEvent(QMouseEvent *event)
{
    m_press->stop();
    // A tap needs the left button, no hold before it, and a release inside the tile, so sliding
    // off cancels it. It is worked out before the base handler and the callback run.
    const bool tap = event->button() == Qt::LeftButton && !m_long && rect().contains(event->position().toPoint());
    QFrame::mouseReleaseEvent(event);
    // The handler may rebuild the list this tile is in: it runs last.
    if (tap && m_params.onTap)
        m_params.onTap();
}

// ---- Member tab -------------------------------------------------------------------

TeamsMemberTab::TeamsMemberTab(QWidget *parent) : QWidget(parent), m_ctrl(TeamsController::findOrPut())
{
    setObjectName(u"TeamsMemberTab"_s);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The callbacks given to the child widgets below capture this pointer and test it, so they do
    // nothing once the controller is gone.
    const QPointer<TeamsController> ctrl(&m_ctrl);

    // Stands above the scrolling list in the outer layout, so the bulk actions stay in reach while
    // the list scrolls. rebuild() shows it in selection mode only.
    m_selectionBox = new QWidget;
    m_selectionBox->setObjectName(u"teamsSelection"_s);
    m_selectionBox->setAttribute(Qt::WA_StyledBackground);
    m_selectionBox->setStyleSheet(u"#teamsSelection{background:white;}"_s);
    auto *selectionColumn = new QVBoxLayout(m_selectionBox);
    selectionColumn->setContentsMargins(0, 0, 0, 8);
    m_selection = new SmallSelectionBar([this] { [[maybe_unused]] auto deleting = deleteSelected(); },
                                        [ctrl] {
                                            if (ctrl)
                                                ctrl->clearTeamSelection();
                                        });
    selectionColumn->addWidget(m_selection);
    auto *bulk = new QHBoxLayout;
    bulk->setContentsMargins(14, 0, 14, 0);
    bulk->setSpacing(10);
    m_assign = teamsBulkButton(u"Bulk Assign"_s, u"assignto"_s);
    m_assign->setObjectName(u"teamsBulkAssign"_s);
    connect(m_assign, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto assigning = bulkAssign(); });
    m_move = teamsBulkButton(u"Move to Partners"_s, u"partners_more"_s);
    m_move->setObjectName(u"teamsMove"_s);
    connect(m_move, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto moving = moveSelected(); });
    bulk->addWidget(m_assign, 1);
    bulk->addWidget(m_move, 1);
    selectionColumn->addLayout(bulk);
    outer->addWidget(m_selectionBox);

    // The pull and the paging run the controller's own refreshTeams and fetchTeams; their results
    // come back to this tab through the watches below, not through the frame.
    const TeamsSmallList frame = makeTeamsSmallList(
        u"teamsTabContent"_s, 8, pagedRefreshLoads(m_ctrl, &TeamsController::refreshTeams, &TeamsController::fetchTeams));
    m_list = frame.list;
    m_smart = frame.smart;
    QVBoxLayout *column = frame.column;
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    auto *search = new InlineSearchBar(
        m_ctrl.searchController,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s, [this] { [[maybe_unused]] auto filtering = openFilter(); }, true);
    search->setObjectName(u"teamsSearch"_s);
    headerColumn->addWidget(search);
    headerColumn->addWidget(new AppliedFiltersList(
        m_ctrl.appliedFilters,
        [ctrl](const QString &key, const QVariant &value) {
            if (ctrl)
                ctrl->removeAppliedFilter(key, value);
        },
        [ctrl] {
            if (ctrl)
                ctrl->clearTeamFilter();
        }));
    // The order of adding is the order on screen: the header's slot first, then the count, then
    // the rows. The header therefore has to go in before the count.
    m_header = floatTeamsListHeader(frame, header, u"teamsSearchHeader"_s);
    auto *count = new ShowingListCount([ctrl] { return ctrl ? ctrl->totalCount() : 0; }, u"Teams"_s, true, false);
    count->follow(m_ctrl.totalCount);
    m_count = count;
    column->addWidget(m_count);
    // makeTeamsSmallList leaves the row layout outside any layout, so it has to be added here
    // before it can show rows. The stretch gives it the rest of the height, which the shimmer and
    // the empty and error views fill.
    column->addLayout(m_list, 1);
    outer->addWidget(m_smart, 1);

    // A change in any of these values redraws the tab as a whole. All the members rebuild() uses
    // have been set by this point.
    m_ctrl.teams.watch(this, [this] { rebuild(); });
    m_ctrl.isLoading.watch(this, [this] { rebuild(); });
    m_ctrl.loadError.watch(this, [this] { rebuild(); });
    m_ctrl.hasMore.watch(this, [this] { rebuild(); });
    m_ctrl.isSelectionMode.watch(this, [this] { rebuild(); });
    m_ctrl.selectedTeamIds.watch(this, [this] { rebuild(); });
    rebuild();
}

// isVisible() also asks about the parents, so this is false while the tab itself is hidden, even
// outside selection mode.
bool TeamsMemberTab::showsSearch() const
{
    return m_header->isVisible();
}

// Redraws the tab from the controller: first the bars above the rows, then the column itself,
// which ends up as a shimmer, an error, an empty note or the tiles. m_state names the case drawn.
void TeamsMemberTab::rebuild()
{
    const bool selecting = m_ctrl.isSelectionMode();
    const int selected = int(m_ctrl.selectedTeamIds.size());
    m_selectionBox->setVisible(selecting);
    m_selection->setCount(selected);
    // Selection mode can be on with nothing marked, so the two bulk actions also need at least one
    // member.
    m_assign->setEnabled(selected > 0);
    m_move->setEnabled(selected > 0);
    m_header->setVisible(!selecting);
    // The count is hidden during any load, also one that adds a page below rows already shown.
    m_count->setVisible(!m_ctrl.isLoading() && !m_ctrl.teams.isEmpty());
    // True only for a load with no rows yet. When more rows are loading, the present ones stay and
    // no shimmer replaces them.
    const bool waiting = m_ctrl.isLoading() && m_ctrl.teams.isEmpty();
    // A tile's own tap or long press may start this: its widgets go later.
    // A first page empties the list: the place waits for its rows.
    const ColumnRefill refill(m_list, waiting ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    if (waiting) {
        m_state = u"placeholder"_s;
        m_list->addWidget(new TeamListShimmer(8), 1);
        return;
    }
    // An error takes over the column only when there is nothing to show; with rows loaded, they
    // stay. The test also makes sure loadError holds a value before it is dereferenced below.
    if (m_ctrl.teams.isEmpty() && m_ctrl.loadError()) {
        m_state = u"error"_s;
        auto *failed = new DtLoadErrorPanel(u"team members"_s, [this] { [[maybe_unused]] auto again = m_ctrl.refreshTeams(); });
        failed->setReason(*m_ctrl.loadError());
        m_list->addWidget(failed, 1);
        return;
    }
    // Neither loading nor failed, so the list really has no members, be it because of a search or
    // filter or because there are none.
    if (m_ctrl.teams.isEmpty()) {
        m_state = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/teams_more.svg"_s;
        m_list->addWidget(new EmptyStateWidget(u"No teams found"_s, options), 1);
        return;
    }
    m_state = u"list"_s;
    for (const Team &team : m_ctrl.teams()) {
        TeamsScreenListTile::Params tile;
        tile.team = team;
        tile.selectionMode = selecting;
        tile.selected = m_ctrl.selectedTeamIds.values().contains(team.id);
        // The callbacks take the id by value. `team` refers into the controller's list, which may
        // have been replaced by the time the tile is tapped.
        const qint64 id = team.id;
        tile.onTap = [this, id] { tapTeam(id); };
        tile.onLongPress = [this, id] { longPressTeam(id); };
        m_list->addWidget(new TeamsScreenListTile(tile));
    }
    // Takes up the spare height, so a few tiles stay at the top and aren't stretched over the
    // column.
    m_list->addStretch(1);
}

void TeamsMemberTab::tapTeam(qint64 id)
{
    // In selection mode a tap marks or unmarks the member and opens nothing; otherwise it opens
    // the profile, which finds the member by the "id" argument.
    if (m_ctrl.isSelectionMode()) {
        m_ctrl.toggleTeamSelection(id);
        return;
    }
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/team-profile"_s, {{u"id"_s, id}});
}

void TeamsMemberTab::longPressTeam(qint64 id)
{
    // Selection mode goes on before the member is toggled, so the first hold both starts it and
    // marks that member. In a running selection a hold toggles like a tap, so holding a marked
    // member unmarks it.
    if (!m_ctrl.isSelectionMode())
        m_ctrl.isSelectionMode.set(true);
    m_ctrl.toggleTeamSelection(id);
}

QCoro::Task<void> TeamsMemberTab::deleteSelected()
{
    // Counted before the question, whose text needs the number. With nothing marked no dialog
    // opens.
    const int count = int(m_ctrl.selectedTeamIds.size());
    if (count == 0)
        co_return;
    const QPointer<TeamsMemberTab> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    auto asking = dtConfirmDelete(this, {u"Delete Teams"_s, u"Are you sure you want to delete %1 team(s)?"_s.arg(count)},
                                  DtConfirmLook::TextButtons, u"deleteTeamsDialog"_s);
    const bool confirmed = co_await asking;
    // The dialog may outlast the page. `self` is tested before m_ctrl is used, because m_ctrl is
    // read through this tab; a refusal ends here with the selection untouched.
    if (!self || !ctrl || !confirmed)
        co_return;
    const bool ok = co_await actionDone(m_ctrl.deleteSelectedTeams());
    // Tested a second time, as the page can also be left during the delete itself. The outcome
    // then goes untold.
    if (!self || !ctrl)
        co_return;
    if (ok)
        customSnackBar(this, u"Teams deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, m_ctrl.errorMessage().isEmpty() ? u"Failed to delete teams"_s : m_ctrl.errorMessage(),
                       ToastType::failed);
}

// Moves the marked members without asking first. The selection is dropped on success only, so a
// failed move can be repeated with the same members.
QCoro::Task<void> TeamsMemberTab::moveSelected()
{
    const QPointer<TeamsMemberTab> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    const bool ok = co_await m_ctrl.moveToPartners();
    if (!self || !ctrl)
        co_return;
    if (ok) {
        customSnackBar(this, u"Teams moved to partners successfully"_s, ToastType::success);
        m_ctrl.clearTeamSelection();
    } else {
        customSnackBar(this,
                       m_ctrl.errorMessage().isEmpty() ? u"Failed to move teams to partners"_s : m_ctrl.errorMessage(),
                       ToastType::failed);
    }
}

QCoro::Task<void> TeamsMemberTab::bulkAssign()
{
    const QPointer<QWidget> self(this);
    const QPointer<TeamsController> ctrl(&m_ctrl);
    std::function<QString(const TeamBusinessPick &)> labelOf = [](const TeamBusinessPick &pick) { return pick.name; };
    PageFetch<TeamBusinessPick> loader = [ctrl](int page, QString search) {
        return teamsBusinessPage(ctrl, page, std::move(search));
    };
    std::function<qint64(const TeamBusinessPick &)> idOf = teamBusinessPickId;
    // The assigning happens in this callback, while the picker is in use, and it tells the outcome
    // itself. It holds QPointers and not `this`, so it can finish after the tab is gone.
    std::function<QCoro::Task<void>(QList<qint64>)> onConfirm = [self, ctrl](QList<qint64> ids) {
        return teamsAssignPicked(self, ctrl, std::move(ids));
    };
    UnifiedPickerBottomSheet::Options<TeamBusinessPick> options;
    options.searchHint = u"Search business..."_s;
    auto picking = UnifiedPickerBottomSheet::show<TeamBusinessPick>(this, labelOf, loader, idOf, true, onConfirm,
                                                                    u"Bulk Assign to Business"_s, options);
    // Waiting here keeps the coroutine's locals alive until the picker is done; nothing is left to
    // do after it.
    co_await picking;
}

QCoro::Task<void> TeamsMemberTab::openFilter()
{
    // Nothing is read back from the sheet: it writes its filters straight into the shared
    // controller, and the watches bring the result to the list. So no pointer has to be tested
    // after the wait.
    auto showing = CustomBottomSheet::showCustom(new TeamFilterSheet, this, QString(), 0.85);
    co_await showing;
}

// ---- Page ------------------------------------------------------------------------

TeamsScreen::TeamsScreen(QWidget *parent)
    : QWidget(parent), m_teams(TeamsController::findOrPut()), m_rolesCtrl(RolesController::findOrPut())
{
    setObjectName(u"TeamsScreen"_s);
    // Without this flag the Window colour set in the palette below wouldn't be painted behind the
    // page.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF7F7F7));
    setPalette(pal);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_checklist = new QPushButton;
    m_checklist->setObjectName(u"teamsChecklist"_s);
    m_checklist->setFlat(true);
    app_icon::setIcon(m_checklist, u"checklist"_s, 22, QColor(0x2196F3));
    m_checklist->setCursor(Qt::PointingHandCursor);
    // m_tab is read at the click, so the one button switches selection for whichever tab is then
    // shown.
    connect(m_checklist, &QPushButton::clicked, this, [this] {
        if (m_tab == 0)
            m_teams.toggleSelectionMode();
        else
            m_rolesCtrl.toggleSelectionMode();
    });
    CustomAppBar::Params bar;
    bar.title = u"Teams"_s;
    bar.showBackButton = true;
    bar.actions = {m_checklist};
    bar.onBackPressed = [this] { goBack(); };
    outer->addWidget(new CustomAppBar(bar, this));

    auto *tabs = new QWidget;
    tabs->setObjectName(u"teamsTabs"_s);
    tabs->setAttribute(Qt::WA_StyledBackground);
    tabs->setStyleSheet(u"#teamsTabs{background:white;}"_s);
    auto *tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    for (const QString &label : {u"Teams"_s, u"Roles"_s}) {
        auto *button = new QPushButton(platform::mnemonicSafe(label));
        button->setObjectName(u"tab_"_s + label);
        button->setCursor(Qt::PointingHandCursor);
        // Taken before the button is appended, so "Teams" gets 0 and "Roles" 1. The views added to
        // m_stack below must keep the same order, since one index serves both.
        const int index = int(m_tabButtons.size());
        connect(button, &QPushButton::clicked, this, [this, index] { switchTab(index); });
        tabRow->addWidget(button, 1);
        m_tabButtons.append(button);
    }
    outer->addWidget(tabs);
    // The tab views slide to a tapped tab, and follow a sideways swipe.
    m_stack = new SwipeTabView;
    m_stack->setObjectName(u"teamsTabViews"_s);
    m_members = new TeamsMemberTab;
    m_roles = new RolesTab;
    m_stack->addView(m_members);
    m_stack->addView(m_roles);
    // Connected after both views are in, so signals sent while they are added don't reach
    // tabChosen(), which needs the add button made further down.
    connect(m_stack, &SwipeTabView::currentChanged, this, [this](int index) { tabChosen(index); });
    outer->addWidget(m_stack, 1);

    // A child of the page but in no layout, so that it can lie over the list; resizeEvent() places
    // it.
    m_add = new QPushButton(this);
    m_add->setObjectName(u"teamsAdd"_s);
    app_icon::setIcon(m_add, u"plus"_s, 26, Qt::white);
    m_add->setFixedSize(56, 56);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:28px;font-size:26px;}"_s);
    connect(m_add, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto opening = openAddSheet(); });

    // Both controllers are watched whichever tab is open; refreshChrome() picks out the values of
    // the current one.
    m_teams.teams.watch(this, [this] { refreshChrome(); });
    m_teams.isSelectionMode.watch(this, [this] { refreshChrome(); });
    m_rolesCtrl.roles.watch(this, [this] { refreshChrome(); });
    m_rolesCtrl.isSelectionMode.watch(this, [this] { refreshChrome(); });
    refreshChrome();
}

// Moves the view only. m_tab changes in tabChosen() when the view reports its new index, so a tap
// and a swipe take the same path. An index outside 0 and 1 goes to the nearer one.
void TeamsScreen::switchTab(int index)
{
    m_stack->setCurrentIndex(std::clamp(index, 0, 1), true);
}

void TeamsScreen::tabChosen(int index)
{
    // A repeated report of the current tab ends here, so it doesn't throw away a selection in
    // progress.
    if (index == m_tab)
        return;
    // Set before the selections are cleared: clearing can run refreshChrome() through the watches,
    // and that has to see the new tab already.
    m_tab = index;
    // A tab change ends both selections.
    if (m_teams.isSelectionMode())
        m_teams.clearTeamSelection();
    if (m_rolesCtrl.isSelectionMode())
        m_rolesCtrl.clearRoleSelection();
    refreshChrome();
}

// Draws the tab buttons and shows or hides the two action buttons for the current tab. With rows
// and no selection both are visible, during a selection only the checklist button is, and an empty
// tab shows neither.
void TeamsScreen::refreshChrome()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        const bool on = i == m_tab;
        m_tabButtons.at(i)->setStyleSheet(
            u"QPushButton{background:white;border:none;border-bottom:%1;color:%2;font-weight:%3;padding:12px;}"_s.arg(
                on ? u"2px solid #2196F3"_s : u"1px solid #E5E7EB"_s, on ? u"#2196F3"_s : u"#677489"_s,
                on ? u"600"_s : u"500"_s));
    }
    const bool hasRows = m_tab == 0 ? !m_teams.teams.isEmpty() : !m_rolesCtrl.roles.isEmpty();
    const bool selecting = m_tab == 0 ? m_teams.isSelectionMode() : m_rolesCtrl.isSelectionMode();
    m_checklist->setVisible(hasRows);
    m_add->setVisible(hasRows && !selecting);
    m_add->raise();
}

void TeamsScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Keeps the button 20 px from the right edge and 24 px from the bottom. On a page of 360 by
    // 640 the 56 px button lands at 284, 560.
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 24);
    m_add->raise();
}

// Clears the search of the open tab only, and does so before leaving and even without a router.
void TeamsScreen::goBack()
{
    if (m_tab == 0)
        m_teams.clearSearch();
    else
        m_rolesCtrl.clearSearch();
    if (auto *router = platform::Router::instance())
        router->back();
}

QCoro::Task<void> TeamsScreen::openAddSheet()
{
    auto *content = new QWidget;
    content->setObjectName(u"teamsAddSheet"_s);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    const auto row = [content, column](const QString &label, const QString &icon, int choice) {
        auto *button = new QPushButton(platform::mnemonicSafe(label));
        button->setObjectName(u"addChoice_%1"_s.arg(choice));
        app_icon::setIcon(button, icon, 20, QColor(0x2196F3));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(u"QPushButton{text-align:left;background:white;border:none;padding:12px;font-size:15px;"
                              "color:#1B1B1B;}QPushButton:hover{background:#F1F5F9;}"_s);
        // `content` is the connection's context, so the handler goes with the sheet. The number
        // passed to close() is what the wait below gets back.
        QObject::connect(button, &QPushButton::clicked, content, [content, choice] { CustomBottomSheet::close(content, choice); });
        column->addWidget(button);
    };
    // The choices start at 1, because 0 is what toInt() gives when the sheet returns no value.
    row(u"Add Team Member"_s, u"teams_more"_s, 1);
    row(u"Add Role"_s, u"admin_settings"_s, 2);
    column->addStretch(1);
    const QPointer<TeamsScreen> self(this);
    auto showing = CustomBottomSheet::showCustom(content, this, u"Add Team or Role"_s, 0.3);
    // A sheet closed without a choice gives a QVariant that converts to 0, which matches neither
    // route below, so the page stays as it is.
    const QVariant choice = co_await showing;
    // If the page was left while the sheet was open, no form is opened on top of wherever the user
    // has gone.
    if (!self)
        co_return;
    auto *router = platform::Router::instance();
    if (!router)
        co_return;
    // The sheet has closed first; then its route opens.
    if (choice.toInt() == 1)
        router->toNamed(u"/add-new-team"_s);
    else if (choice.toInt() == 2)
        router->toNamed(u"/add-edit-role"_s);
}
