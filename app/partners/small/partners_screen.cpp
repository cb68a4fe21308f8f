/*
 * Draws the partners page with its two tabs, all partners and saved lists, and the page of one
 * saved list. The screens watch values on their controllers, and a change runs a rebuild that
 * chooses what to show; user actions go the other way, as calls into the controllers. Longer
 * actions are coroutines, so a screen may be gone by the time one resumes. The partners page and
 * its lists tab share one list controller, while a detail page puts in its own and removes it when
 * destroyed.
 */
#include "app/partners/small/partners_screen.h"

#include "platform/json/json_read.h"

#include "app/business/small/common_business_list.h"
#include "app/business/small/small_page_parts.h"
#include "app/contact_actions/contact_actions.h"
#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/leads/lead_list.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_selection.h"
#include "app/partners/partner_list_controllers.h"
#include "app/partners/partners_controller.h"
#include "app/partners/small/partner_filter_sheet.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "platform/json/json_read.h"
#include "platform/text/plain_labels.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The card's call: the normalised number when it is a phone number at all;
// a dialer that cannot open says so ("Unable to open dialer").
void partnersCall(QWidget *context, const QString &contact)
{
    // The check runs on the normalised number, so what is dialled is exactly what was tested.
    const QString number = PhoneExtension::sanitizeAuto(contact.trimmed());
    if (!PhoneExtension::isValidPhone(number))
        return;
    [[maybe_unused]] auto opening = CallButtonUpdate::dial(context, number);
}

} // namespace

QString partnerListPickLabel(const QString &name, qint64 recordCount)
{
    // "VIP" with 12 records gives "VIP (12 partners)", and with 0 just "VIP". Both values go into
    // one arg call, which replaces the markers in a single pass, so a list name that itself
    // contains "%2" is left as it is.
    return recordCount > 0 ? u"%1 (%2 partners)"_s.arg(name, QString::number(recordCount)) : name;
}

// ---- the partners page ------------------------------------------------------------

PartnersScreen::PartnersScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(PartnersController::findOrPut()),
      m_listCtrl(platform::Locator::instance().findOrPut<PartnerListController>(
          [] { return std::make_unique<PartnerListController>(); }, platform::Lifetime::Permanent))
{
    setObjectName(u"PartnersScreen"_s);
    smallPageSetBackground(this);
    // The search callback below goes through this guarded pointer and does nothing once the
    // controller is gone.
    const QPointer<PartnersController> ctrl(&m_ctrl);
    SmartRefreshLoads refresh = smallPageRefreshOf(m_ctrl, m_ctrl.isLoadingMore, &PartnersController::refreshPartners,
                                                   &PartnersController::fetchPartners);
    refresh.footer = SmartRefreshLoads::Footer::Default;
    const SmallTwoTabPage page = smallTwoTabPage(
        this, m_tab, m_ctrl, m_listCtrl, new PartnerListTabContent,
        {.title = u"Partners"_s,
         .prefix = u"partners"_s,
         .tabLabels = {u"All Partners"_s, u"Partner Lists"_s},
         .addName = u"partnersAddButton"_s,
         .more =
             [this] {
                 // Asks for more only when there is more and no load is running, so repeated calls
                 // while scrolling don't start overlapping loads.
                 if (m_ctrl.hasMore() && !m_ctrl.isLoadingMore() && !m_ctrl.isLoading())
                     [[maybe_unused]] auto loading = m_ctrl.fetchPartners(true);
             },
         .onTab = [this](int index) { selectTab(index); },
         .onAdd = [this] { add(); },
         .refresh = std::move(refresh)});
    m_select = page.select;
    m_tabs = page.tabs;
    m_scroll = page.scroll;
    m_allContent = page.allContent;
    m_allColumn = page.allColumn;
    m_add = page.add;
    m_smart = page.smart;

    // The search bar stays while the cards below it are rebuilt.
    m_searchBar = new InlineSearchBar(
        m_ctrl.searchController,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s, [this] { openFilter(); }, true, u"assets/svg/filter.svg"_s, 8, m_allContent);
    m_searchBar->setObjectName(u"partnersSearchBar"_s);
    m_searchBar->lineEdit()->setObjectName(u"partnersSearch"_s);
    m_searchBar->filterButton()->setObjectName(u"partnersFilterButton"_s);
    m_searchBar->filterButton()->setToolTip(u"Filter"_s);
    m_searchHeader = smallPageFloatingSearch(m_scroll, m_searchBar, m_allColumn);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    m_allColumn->addLayout(m_body, 1);
    // Cards are made through partnerCard from rows that carry the partner and its selection marks.
    // rebuildAll hands over fresh rows and leaves the cards to this column.
    m_column = std::make_unique<SmallCardColumn<Partner>>(
        m_body, [this](const SmallCardRow<Partner> &row) { return partnerCard(row); });

    // The whole page follows these values through one rebuild, so a new value that affects the
    // page needs a watch here as well as its use in rebuildAll.
    for (platform::RxBool *flag : {&m_ctrl.isLoading, &m_ctrl.isLoadingMore, &m_ctrl.isSelectionMode, &m_ctrl.hasMore,
                                   &m_ctrl.isFilterApplied})
        flag->watch(this, [this] { rebuildAll(); });
    m_ctrl.partners.watch(this, [this] { rebuildAll(); });
    m_ctrl.selectedPartnerIds.watch(this, [this] { rebuildAll(); });
    m_ctrl.appliedFilters.watch(this, [this] { rebuildAll(); });
    m_ctrl.totalCount.watch(this, [this] { rebuildAll(); });
    m_ctrl.loadError.watch(this, [this] { rebuildAll(); });
    // The lists tab redraws itself. Here its data matters only for the select and add buttons,
    // which both tabs share.
    m_listCtrl.partnerLists.watch(this, [this] { refreshActions(); });
    m_listCtrl.isLoading.watch(this, [this] { refreshActions(); });
    rebuildAll();
}

void PartnersScreen::selectTab(int index)
{
    // The helper gets both the test for missing lists and the call that fetches them. The buttons
    // are refreshed only when it returns true, since they depend on which tab is showing.
    if (smallPageSwitchTab(
            m_tab, m_tabs, index, m_ctrl, m_listCtrl, [this] { m_ctrl.clearPartnerSelection(); },
            m_listCtrl.partnerLists.isEmpty(), [this] { [[maybe_unused]] auto loading = m_listCtrl.fetchPartnerLists(); }))
        refreshActions();
}

void PartnersScreen::refreshActions()
{
    // Tab 0 is the partners tab and any other index counts as the saved lists. Each passes its own
    // loading flag and whether it has something to select.
    if (m_tab == 0)
        smallPageTabActions(m_select, m_add, m_ctrl.isLoading(), !m_ctrl.partners.isEmpty());
    else
        smallPageTabActions(m_select, m_add, m_listCtrl.isLoading(), !m_listCtrl.partnerLists.isEmpty());
}

void PartnersScreen::add()
{
    if (m_tab == 0) {
        smallPageOpenRoute(u"/add-new-partner"_s);
        return;
    }
    // The screen is passed as a parameter rather than captured. Parameters are copied into the
    // coroutine's frame, but captures stay in the lambda object, which is destroyed at the end of
    // this statement while the coroutine may still be waiting for the sheet.
    [](QPointer<PartnersScreen> self) -> QCoro::Task<void> {
        const bool created = co_await CreateListBottomSheet::show(self, u"lead.Partners"_s);
        if (created && self)
            customSnackBar(self, u"List created successfully"_s, ToastType::success);
    }(QPointer(this));
}

void PartnersScreen::openFilter()
{
    showPartnerFilterSheet(this);
}

// Redraws everything around the cards and hands the cards their rows. The two refill objects below
// last until the function ends and are destroyed in reverse order of declaration, so the one for
// the top part goes first. Swapping the declarations would swap that order.
void PartnersScreen::rebuildAll()
{
    refreshActions();
    // A first page empties the list: the place waits for its cards.
    const ColumnRefill refillState(m_column->state, m_ctrl.isLoading() && m_ctrl.partners.isEmpty()
                                                        ? ColumnRefill::Placeholder
                                                        : ColumnRefill::Rows);
    // Let go before the state's refill, which has the last word on the place.
    const ColumnRefill refillTop(m_column->top);
    QWidget *content = m_allContent;
    // The selection bar takes the place of the search row, so the two are not shown together.
    m_searchHeader->setVisible(!m_ctrl.isSelectionMode());
    if (m_ctrl.isSelectionMode()) {
        const int n = int(m_ctrl.selectedPartnerIds.size());
        auto *bar = new QWidget(content);
        bar->setObjectName(u"partnersSelectionBar"_s);
        auto *barColumn = new QVBoxLayout(bar);
        barColumn->setContentsMargins(0, 0, 0, 0);
        auto *line = new QHBoxLayout;
        auto *count = new QLabel(u"%1 Selected"_s.arg(n), bar);
        count->setObjectName(u"selectedCount"_s);
        line->addWidget(count);
        line->addStretch(1);
        // With three partners selected the button reads "Delete (3)". With none it reads "Delete"
        // and is disabled, since the selection can be emptied while the mode stays on.
        QPushButton *remove =
            smallPageButton(n > 0 ? u"Delete (%1)"_s.arg(n) : u"Delete"_s, u"#EF4444"_s, bar, u"delete"_s);
        remove->setObjectName(u"partnersDeleteSelected"_s);
        remove->setEnabled(n > 0);
        connect(remove, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto deleting = confirmAndDelete(); });
        line->addWidget(remove);
        QPushButton *cancel = smallPageButton(u"Cancel"_s, u"#64748B"_s, bar, u"close"_s);
        cancel->setObjectName(u"partnersCancelSelection"_s);
        connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl.clearPartnerSelection(); });
        line->addWidget(cancel);
        barColumn->addLayout(line);
        auto *actions = new QHBoxLayout;
        // Shared by the three bulk actions. `n` and `bar` are used only while the row is being
        // built; the click handler keeps its own copy of `run`, so capturing the locals by
        // reference here does no harm.
        const auto action = [&](const QString &name, const QString &icon, const QString &label, std::function<void()> run) {
            QPushButton *button = smallPageButton(label, u"#2196F3"_s, bar, icon);
            // Three of equal width, whatever their labels need.
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            button->setStyleSheet(button->styleSheet() + u"QPushButton{padding:4px 4px;font-size:12px;}"_s);
            button->setObjectName(name);
            button->setEnabled(n > 0);
            connect(button, &QPushButton::clicked, this, run);
            actions->addWidget(button, 1);
        };
        action(u"partnersBulkAssign"_s, u"assignto"_s, u"Bulk Assign"_s, [this] { [[maybe_unused]] auto running = bulkAssign(); });
        action(u"partnersMoveToTeams"_s, u"teams_more"_s, u"Move to Teams"_s, [this] { [[maybe_unused]] auto running = moveToTeams(); });
        action(u"partnersAddToList"_s, u"plus"_s, u"Add To List"_s, [this] { [[maybe_unused]] auto running = addSelectedToList(); });
        barColumn->addLayout(actions);
        m_column->top->addWidget(bar);
    } else if (m_ctrl.isFilterApplied() && !m_ctrl.appliedFilters.isEmpty()) {
        // The kit's chips bar; a removal or "Clear" reloads, which remakes
        // this part of the page, so the calls wait for the click to end.
        auto *chips = new AppliedFiltersList(
            m_ctrl.appliedFilters,
            [this](const QString &key, const QVariant &value) {
                // The key and value are copied because they may belong to the chips bar, which is
                // remade before the queued call has finished. With `this` as the context object,
                // Qt drops the call if the screen is destroyed first.
                QMetaObject::invokeMethod(this, [this, key, value] { m_ctrl.removeAppliedFilter(key, value); },
                                          Qt::QueuedConnection);
            },
            [this] { QMetaObject::invokeMethod(this, [this] { m_ctrl.clearPartnerFilter(); }, Qt::QueuedConnection); },
            content);
        chips->setObjectName(u"partnersChips"_s);
        m_column->top->addWidget(chips);
    }

    // The order of these branches matters. Loading with no partners shows the placeholder, a
    // failure with none shows the error, and any partners at all show the list, even during a
    // reload or after a failed one. Only an empty result without an error reaches the last branch.
    if (m_ctrl.isLoading() && m_ctrl.partners.isEmpty()) {
        m_shownState = u"placeholder"_s;
        m_column->cards->clear();
        m_column->state->addWidget(smallPageCardsPlaceholder(content), 1);
    } else if (m_ctrl.partners.isEmpty() && m_ctrl.loadError()) {
        // Retry runs a refresh, whose changes come back through the watches and replace this
        // panel.
        auto *failed = new DtLoadErrorPanel(u"partners"_s, [this] { [[maybe_unused]] auto again = m_ctrl.refreshPartners(); },
                                            content);
        failed->setReason(*m_ctrl.loadError());
        m_shownState = u"error"_s;
        m_column->cards->clear();
        m_column->state->addWidget(failed);
    } else if (!m_ctrl.partners.isEmpty()) {
        m_shownState = u"list"_s;
        // The heading is given a function instead of a number, so it can read the count itself. It
        // is left out during loading and in selection mode.
        if (!m_ctrl.isLoading() && !m_ctrl.isSelectionMode())
            m_column->state->addWidget(smallPageHeading([this] { return m_ctrl.totalCount(); }, u"All Partners"_s, content));
        const QList<qint64> selected = m_ctrl.selectedPartnerIds.values();
        QList<SmallCardRow<Partner>> rows;
        // The selection marks are part of each row, so toggling one partner gives its card a
        // different row while the others keep theirs.
        for (const Partner &p : m_ctrl.partners)
            rows.append({p, m_ctrl.isSelectionMode(), selected.contains(p.id)});
        // The other three states clear the cards, but here they are updated, so the column
        // receives the complete new set of rows in one call.
        m_column->cards->update(rows);
    } else {
        m_shownState = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/partners_more.svg"_s;
        // The button to create a partner is offered only when no search text is set, because an
        // empty search result doesn't mean that there are no partners.
        if (m_ctrl.searchQuery().isEmpty()) {
            options.buttonText = u"Create Partner"_s;
            options.isPrimaryBtnShow = true;
            options.onButtonPressed = [] { smallPageOpenRoute(u"/add-new-partner"_s); };
        }
        auto *empty = new EmptyStateWidget(u"No partners found"_s, options, content);
        empty->setObjectName(u"partnersEmpty"_s);
        m_column->cards->clear();
        m_column->state->addWidget(empty);
    }
}

// One partner's card: its texts, its selection mark and its actions.
QWidget *PartnersScreen::partnerCard(const SmallCardRow<Partner> &row)
{
    // `row` is only borrowed for this call. Whatever the handlers below need later is copied out
    // of it first.
    const Partner &p = row.record;
    CommonBusinessList::Params params;
    params.selectionMode = row.selecting;
    params.selected = row.selected;
    params.title = StringCasingExtension::capitalizeWords(p.name);
    params.subtitle = p.businessName;
    // A missing lead count is shown like a count of zero, as "0 Leads".
    params.info = p.leadsCount ? u"%1 Leads"_s.arg(*p.leadsCount) : u"0 Leads"_s;
    // Missing status counts and a missing number inside them both become 0, and 0 leaves the text
    // empty. A value of 2 gives "2 In Progress".
    const qint64 inProgress = p.statusCounts ? p.statusCounts->inProgress.value_or(0) : 0;
    params.followUpStatus = inProgress != 0 ? u"%1 In Progress"_s.arg(inProgress) : QString();
    params.status = p.type;
    params.hideStatusDot = true;
    params.imageUrl = p.website.isEmpty() ? QString() : WebsiteUtils::faviconUrl(p.website);
    // These copies are captured by value, since a tap comes long after the row and the record
    // reference are gone.
    const qint64 id = p.id;
    const QString contact = p.contact;
    const QString email = p.email.trimmed();
    const QString name = p.name;
    // Without a contact the call handler stays unset. The mail handler is set in either case and
    // reports a missing address when it is used.
    if (!contact.trimmed().isEmpty())
        params.onCall = [this, contact] { partnersCall(this, contact); };
    params.onMail = [this, email, name] {
        if (email.isEmpty())
            customSnackBar(this, u"Email Required"_s, ToastType::failed);
        else
            [[maybe_unused]] auto opening = launchEmail(email, name);
    };
    // The mode is read at the moment of the tap, not when the card was built, so one handler
    // serves both uses: toggling in selection mode and opening the profile outside it.
    params.onTap = [this, id] {
        if (m_ctrl.isSelectionMode())
            m_ctrl.togglePartnerSelection(id);
        else
            smallPageOpenRoute(u"/partner-profile"_s, {{u"id"_s, id}});
    };
    // The partner is toggled before the mode is switched on, so the selection bar already finds it
    // selected when it first appears. In selection mode a long press does nothing, and toggling is
    // left to the tap.
    params.onLongPress = [this, id] {
        if (m_ctrl.isSelectionMode())
            return;
        m_ctrl.togglePartnerSelection(id);
        m_ctrl.isSelectionMode.set(true);
    };
    auto *card = new CommonBusinessList(params, m_allContent);
    // Cards keep their height; the list scrolls instead.
    card->setMinimumHeight(card->sizeHint().height());
    return card;
}

QCoro::Task<void> PartnersScreen::confirmAndDelete()
{
    // This count is for the dialog's wording. The delete call takes no ids and works from the
    // controller's own selection.
    const int n = int(m_ctrl.selectedPartnerIds.size());
    // Built in its own statement: lambdas inside a co_await are destroyed twice.
    auto deleting = smallPageConfirmDelete(
        this, n, {u"Delete Partners"_s, u"Are you sure you want to delete %1 partner(s)?"_s.arg(n)},
        u"partnersDeleteConfirm"_s, [this] { return m_ctrl.deleteSelectedPartners(); },
        u"Partners deleted successfully"_s, u"Failed to delete partners"_s);
    co_await deleting;
}

QCoro::Task<void> PartnersScreen::bulkAssign()
{
    // Guards for both sides of the wait: the handler below may resume after the screen, the
    // controller or both have been destroyed.
    QPointer<PartnersScreen> self(this);
    QPointer<PartnersController> ctrl(&m_ctrl);
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.searchHint = u"Search business..."_s;
    // The handlers are named first: lambdas made inside a co_await would be
    // destroyed twice.
    const auto loadPage = [](int page, QString search) -> QCoro::Task<ObjectsPage> {
            // The parameters are appended directly to the path, so getBusiness has to end with the
            // separator that comes before a first parameter.
            QString address = ApiPath::getBusiness() + u"ordering=-createdAt&page=%1&page_size=20"_s.arg(page);
            if (!search.isEmpty())
                address += u"&search="_s + platform::url::componentEncode(search);
            // The search text is encoded before it is added, so a typed "&" can't start a new
            // parameter. The temporary ApiService lives until the end of this full expression and
            // so outlasts the await.
            const ApiResponse response = co_await ApiService().getRequest(address, true);
            co_return resultObjectsPage(response);
        };
    // The ids are read from the picked records as the JSON reader reads
    // them (a number or whole-number text, all of 64 bits); the picker's own
    // int key only tells its rows apart.
    options.onConfirmItems = [self, ctrl](QList<QJsonObject> items) -> QCoro::Task<void> {
            QList<qint64> ids;
            // Records whose id can't be read as an integer are skipped, and the others are still
            // assigned.
            for (const QJsonObject &item : items) {
                if (const std::optional<qint64> id = platform::json::toInteger(item.value(u"id"_s)))
                    ids.append(*id);
            }
            // With no usable id, or without the controller, this ends before any request and
            // without a message.
            if (ids.isEmpty() || !ctrl)
                co_return;
            const bool done = co_await ctrl->bulkAssignToBusiness(ids);
            if (!self || !ctrl) {
                // Left meanwhile: the outcome is told in the window.
                customSnackBar(done ? u"Partners assigned to business successfully"_s
                                    : u"Failed to assign partners to business"_s,
                               done ? ToastType::success : ToastType::failed);
                co_return;
            }
            // The selection is cleared only after success. After a failure it stays, so the same
            // partners can be tried again without selecting them anew.
            if (done) {
                customSnackBar(self, u"Partners assigned to business successfully"_s, ToastType::success);
                ctrl->clearPartnerSelection();
            } else {
                // The controller's own message is preferred, and the general text is used only
                // when that is empty.
                customSnackBar(self,
                               ctrl->errorMessage().isEmpty() ? u"Failed to assign partners to business"_s
                                                              : ctrl->errorMessage(),
                               ToastType::failed);
            }
        };
    // A record whose id gives no text is hashed as the empty string, so several such records would
    // share one key.
    const auto rowKey = [](const QJsonObject &b) {
        return int(qHash(platform::json::toTextOrJson(b.value(u"id"_s)).value_or(QString())));
    };
    // The handler for int ids is left empty, because onConfirmItems gets the full records and does
    // the work.
    auto picking = UnifiedPickerBottomSheet::show<QJsonObject>(
        this, &smallPageBusinessLabel, loadPage, rowKey, true, [](QList<qint64>) -> QCoro::Task<void> { co_return; },
        u"Bulk Assign to Business"_s, options);
    co_await picking;
}

QCoro::Task<void> PartnersScreen::moveToTeams()
{
    // With nothing selected no request is sent and no message appears.
    if (m_ctrl.selectedPartnerIds.isEmpty())
        co_return;
    QPointer<PartnersScreen> self(this);
    QPointer<PartnersController> ctrl(&m_ctrl);
    const bool done = co_await ctrl->moveToTeams();
    // If either is gone after the wait, the outcome is dropped, unlike in bulkAssign, which still
    // reports it. Past this check `this` is valid again and can be used for the message.
    if (!self || !ctrl)
        co_return;
    if (done) {
        customSnackBar(this, u"Partners moved to teams successfully"_s, ToastType::success);
        ctrl->clearPartnerSelection();
    } else {
        customSnackBar(this,
                       ctrl->errorMessage().isEmpty() ? u"Failed to move partners to teams"_s : ctrl->errorMessage(),
                       ToastType::failed);
    }
}

QCoro::Task<void> PartnersScreen::addSelectedToList()
{
    // The shared helper runs the steps of picking a list, adding to it and telling the outcome.
    // The callbacks supply the partner side: pages of lists, the add call for the chosen list id,
    // the error text and the clearing of the selection.
    PartnersController *ctrl = &m_ctrl;
    SmallAddToList picker;
    picker.label = [](const LeadList &list) { return partnerListPickLabel(list.name, list.recordCount); };
    picker.fetch = [ctrl](int page, QString search) { return ctrl->fetchPartnerLists(page, search); };
    picker.add = [ctrl](qint64 id) { return ctrl->addPartnersToList(id); };
    picker.error = [ctrl] { return ctrl->errorMessage(); };
    picker.afterAdded = [ctrl] { ctrl->clearPartnerSelection(); };
    picker.success = u"Partners added to list successfully"_s;
    picker.failure = u"Failed to add partners to list"_s;
    // The same kind text goes to CreateListBottomSheet in this file, so lists made there and lists
    // handled here are of one kind. Change them together.
    picker.listKind = u"lead.Partners"_s;
    co_await smallPageAddToList(this, ctrl, std::move(picker));
}

// ---- the saved lists tab ------------------------------------------------------------

PartnerListTabContent::PartnerListTabContent(QWidget *parent)
    : QWidget(parent), m_ctrl(platform::Locator::instance().findOrPut<PartnerListController>(
          [] { return std::make_unique<PartnerListController>(); }, platform::Lifetime::Permanent))
{
    // m_ctrl is the instance that PartnersScreen also holds: findOrPut creates it on the first
    // call and returns that same one afterwards. A selection or a search made here is therefore
    // seen by the page's shared buttons too.
    setObjectName(u"PartnerListTabContent"_s);
    const QPointer<PartnerListController> ctrl(&m_ctrl);
    SmartRefreshLoads refresh = smallPageRefreshOf(m_ctrl, m_ctrl.isLoadingMore, &PartnerListController::refreshPartnerLists,
                                                   &PartnerListController::fetchPartnerLists);
    const SmallPageScroll scroll = smallPageScrollColumn(
        this, 8, this,
        [this] {
            // The same guard as on the partners tab: there must be more to load and neither kind
            // of load may be running.
            if (m_ctrl.hasMore() && !m_ctrl.isLoadingMore() && !m_ctrl.isLoading())
                [[maybe_unused]] auto loading = m_ctrl.fetchPartnerLists(true);
        },
        std::move(refresh));
    m_smart = scroll.smart;
    m_searchBar = smallPageListsSearchBar(m_ctrl.searchController, [ctrl](const QString &text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    }, scroll.content);
    m_searchBar->setObjectName(u"partnerListsSearchBar"_s);
    m_searchBar->lineEdit()->setObjectName(u"partnerListsSearch"_s);
    m_searchHeader = smallPageFloatingSearch(scroll.scroll, m_searchBar, scroll.column);
    m_content = scroll.content;
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(8);
    scroll.column->addLayout(m_column, 1);
    // Watching starts before the first rebuild below, which draws the initial state without
    // waiting for a change.
    for (platform::RxBool *flag : {&m_ctrl.isLoading, &m_ctrl.isLoadingMore, &m_ctrl.isSelectionMode})
        flag->watch(this, [this] { rebuild(); });
    m_ctrl.partnerLists.watch(this, [this] { rebuild(); });
    m_ctrl.selectedListIds.watch(this, [this] { rebuild(); });
    m_ctrl.loadError.watch(this, [this] { rebuild(); });
    rebuild();
}

void PartnerListTabContent::rebuild()
{
    // Whether any lists are loaded is read once and used by all the branches, so the heading, the
    // search row and the state agree within one pass.
    const bool any = !m_ctrl.partnerLists.isEmpty();
    // A first page empties the list: the place waits for its rows.
    const ColumnRefill refill(m_column, m_ctrl.isLoading() && !any ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    QWidget *content = m_content;
    // A search that finds nothing keeps its row, so the text can be cleared.
    m_searchHeader->setVisible(!m_ctrl.isSelectionMode() && (any || !m_ctrl.searchQuery().isEmpty()));
    if (m_ctrl.isSelectionMode())
        smallPageSelectionLine(
            m_column, content, int(m_ctrl.selectedListIds.size()), u"partnerListsDeleteSelected"_s, this,
            [this] { [[maybe_unused]] auto deleting = confirmAndDelete(); }, [this] { m_ctrl.clearSelection(); });
    // Here the heading counts the lists loaded so far, where the partners tab shows the
    // controller's total. It also stays in selection mode.
    if (!m_ctrl.isLoading() && any)
        m_column->addWidget(smallPageHeading([this] { return int(m_ctrl.partnerLists.size()); }, u"Partner Lists"_s, content));
    // As on the partners tab, loaded lists win over an error: the error panel appears only when
    // there is nothing to show.
    if (m_ctrl.isLoading() && !any) {
        m_shownState = u"placeholder"_s;
        m_column->addWidget(smallPageListsPlaceholder(content), 1);
    } else if (!any && m_ctrl.loadError()) {
        // A failed load says so with Retry, never that there are no lists.
        m_shownState = u"error"_s;
        auto *failed = new DtLoadErrorPanel(
            u"partner lists"_s, [this] { [[maybe_unused]] auto again = m_ctrl.refreshPartnerLists(); }, content);
        failed->setReason(*m_ctrl.loadError());
        m_column->addWidget(failed, 1);
    } else if (any) {
        m_shownState = u"list"_s;
        const QList<qint64> selected = m_ctrl.selectedListIds.values();
        for (const LeadList &list : m_ctrl.partnerLists) {
            // The id is copied because the handlers outlive the loop, while `list` refers to an
            // element of the controller's list, which a reload may replace.
            const qint64 id = list.id;
            const auto toggle = [this, id] { m_ctrl.toggleListSelection(id); };
            const CommonListItem::Params params = smallPageSavedListCard(
                list, u"Partners"_s, u"assets/svg/partners_blue.svg"_s, m_ctrl.isSelectionMode(), selected.contains(id),
                toggle, [this] { return m_ctrl.isSelectionMode(); },
                [this, id] { smallPagePushPage(this, new PartnerListDetailScreen({{u"id"_s, id}})); },
                [this, toggle] {
                    m_ctrl.isSelectionMode.set(true);
                    toggle();
                });
            // Each rebuild makes new items, since this tab has no card column that updates them in
            // place.
            auto *item = new CommonListItem(params, content);
            item->setMinimumHeight(item->sizeHint().height());
            m_column->addWidget(item);
        }
    } else {
        m_shownState = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/partners_more.svg"_s;
        // This picks both the heading text and whether creating a list is offered: a search
        // without a match gets only a short notice, and no search gets the description and the
        // button.
        const bool searching = !m_ctrl.searchQuery().isEmpty();
        if (!searching) {
            options.description = u"Create lists to organize and manage your partners better."_s;
            options.buttonText = u"Create Partner List"_s;
            options.isPrimaryBtnShow = true;
            options.onButtonPressed = [this] {
                // A parameter instead of a capture, for the same reason as in PartnersScreen::add:
                // the lambda object is gone before the sheet answers.
                [](QPointer<PartnerListTabContent> self) -> QCoro::Task<void> {
                    const bool created = co_await CreateListBottomSheet::show(self, u"lead.Partners"_s);
                    if (created && self)
                        customSnackBar(self, u"List created successfully"_s, ToastType::success);
                }(QPointer(this));
            };
        }
        m_column->addWidget(new EmptyStateWidget(searching ? u"No partners lists"_s : u"No Partner List Yet"_s, options,
                                                 content));
    }
    // Takes up the space left below the rows, so a few lists stay at the top instead of spreading
    // over the height.
    m_column->addStretch(1);
}

QCoro::Task<void> PartnerListTabContent::confirmAndDelete()
{
    // Counted for the question only; deleteSelectedLists reads the selection itself when it runs.
    const int n = int(m_ctrl.selectedListIds.size());
    // Built in its own statement: lambdas inside a co_await are destroyed twice.
    auto deleting = smallPageConfirmDelete(
        this, n, {u"Delete Lists"_s, u"Are you sure you want to delete %1 list(s)?"_s.arg(n)},
        u"partnerListsDeleteConfirm"_s, [this] { return m_ctrl.deleteSelectedLists(); },
        u"Lists deleted successfully"_s, u"Failed to delete lists"_s);
    co_await deleting;
}

// ---- one saved list --------------------------------------------------------------

PartnerListDetailScreen::PartnerListDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(u"PartnerListDetailScreen"_s);
    auto &locator = platform::Locator::instance();
    // The controller is registered by its type, so one left by an earlier detail page is removed
    // before a new one is put in. This page then starts without that page's detail or search text.
    if (locator.isRegistered<PartnerListDetailController>())
        locator.remove<PartnerListDetailController>();
    locator.put<PartnerListDetailController>(std::make_unique<PartnerListDetailController>());
    m_ctrl = &locator.find<PartnerListDetailController>();
    m_body = smallPageListBody(this, m_titleBar, u"partnerListDetailSearch"_s, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->onSearchChanged(text);
    });
    m_ctrl->listDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->errorMessage.watch(this, [this] { rebuild(); });
    m_ctrl->filteredRecords.watch(this, [this] { rebuild(); });
    // load comes after the watches, so the changes it causes redraw the page. The rebuild after it
    // draws the first state even when load starts nothing.
    load();
    rebuild();
}

PartnerListDetailScreen::~PartnerListDetailScreen()
{
    // The controller belongs to this page although the locator holds it, so it is removed along
    // with the page.
    if (m_ctrl)
        platform::Locator::instance().remove<PartnerListDetailController>();
}

void PartnerListDetailScreen::load()
{
    // Accepts only an int or a 64-bit integer. The lists tab passes a qint64, which QVariant
    // stores as LongLong; an id given as text, such as "42", or a missing one starts no load. The
    // records part also uses this method as a callback.
    const QVariant id = m_args.value(u"id"_s);
    const bool integer = id.typeId() == QMetaType::Int || id.typeId() == QMetaType::LongLong;
    if (integer && m_ctrl)
        [[maybe_unused]] auto loading = m_ctrl->fetchPartnerListDetail(id.toLongLong());
}

QScrollArea *PartnerListDetailScreen::recordsArea() const
{
    // Null until the first rebuild has created the records part.
    return m_records ? m_records->scrollArea() : nullptr;
}

void PartnerListDetailScreen::rebuild()
{
    if (!m_ctrl)
        return;
    // Until a detail is loaded, the title bar shows the general title and no description.
    const auto &detail = m_ctrl->listDetail();
    QPointer<PartnerListDetailController> ctrl(m_ctrl);
    smallPageListTitleBar(m_titleBar, this, detail ? detail->name : u"Partner Lists"_s,
                          detail ? detail->description : std::nullopt, [ctrl] {
                              if (ctrl)
                                  ctrl->clearSearch();
                          });
    // Made once and kept, so later rebuilds only hand new records to the same object and its
    // scroll area. Its callbacks must therefore stay valid beyond this one rebuild.
    if (!m_records)
        m_records = std::make_unique<SmallListRecords>(
            m_body,
            SmallListStateLook{.imagePath = u"assets/svg/partners_more.svg"_s,
                               .notFoundText = u"No partner lists found"_s,
                               .emptyText = u"No partners found"_s},
            m_ctrl, [this] { load(); }, [ctrl] { return ctrl->refreshPartnerListDetail(); });
    QList<SmallListRecord> records;
    // Reads the filtered records, so the search in the title bar decides which ones appear. An
    // entry without data is skipped, as there would be nothing to write on its card.
    for (const PartnerRecord &record : m_ctrl->filteredRecords) {
        if (!record.data)
            continue;
        const PartnerRecordData &data = *record.data;
        // The first line is there for each record, with "Unknown" for a missing name. The lines
        // after it are added only when they have text.
        QStringList lines{data.name ? StringCasing(*data.name) : u"Unknown"_s};
        if (data.businessName && !data.businessName->isEmpty())
            lines.append(*data.businessName);
        QStringList reach;
        // Email and contact share one line. With both present they are joined by " | ", with one
        // it stands alone, and with neither the line is left out.
        for (const auto *part : {&data.email, &data.contact}) {
            if (part->has_value() && !(*part)->isEmpty())
                reach.append(**part);
        }
        if (!reach.isEmpty())
            lines.append(reach.join(u" | "_s));
        // The profile is opened by the record's objectId. The source "partner" is the same word
        // under which the partner profile source is registered.
        records.append({record.objectId, lines, u"/partner-profile"_s,
                        {{u"id"_s, record.objectId}, {u"source"_s, u"partner"_s}}});
    }
    // Loading, detail, error and records are all passed on together, and the records part decides
    // which state to show and returns it.
    m_state = m_records->show(m_ctrl->isLoading(), detail.has_value(), m_ctrl->errorMessage(), records);
}
