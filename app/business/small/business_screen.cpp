/*
 * Draws the two tabs of the business page and the page of one saved list from the observable
 * values of their controllers. Taps, typing and scrolling call a controller; its watched values
 * change, and the watchers run rebuildAll or rebuild, which draw the page again from those values.
 * The two tabs share controllers obtained with findOrPut, while the saved-list page registers a
 * fresh one in the Locator and removes it when it closes. Every redraw ends in one named state,
 * such as placeholder, error, list or empty, which shownState reports.
 */
#include "app/business/small/business_screen.h"

#include "app/business/business_controller.h"
#include "app/business/business_list_controllers.h"
#include "app/business/business_phone_link.h"
#include "app/business/small/common_business_list.h"
#include "app/business/small/small_page_parts.h"
#include "app/contact_actions/contact_actions.h"
#include "app/core/link_launcher.h"
#include "app/leads/lead_list.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/sheet_parts.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/business/small/business_filter_sheet.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

// The chips come in a fixed order with the search text last. With the city "Pune" and the search
// "oil" the result is {"City: Pune", "city"} and {"Search: oil", "search"}.
QList<std::pair<QString, QString>> businessFilterChips(const BusinessController &c)
{
    QList<std::pair<QString, QString>> chips;
    const auto add = [&chips](const QString &prefix, const QString &value, const QString &key) {
        // The trim only decides whether there is a chip at all; the label keeps the value with its
        // spaces.
        if (!value.trimmed().isEmpty())
            chips.append({prefix + value, key});
    };
    const BusinessController::AppliedBusinessFilter &applied = c.appliedFilterValues();
    add(u"Business: "_s, applied.businessName, u"business_name"_s);
    add(u"Name: "_s, applied.contactPerson, u"name"_s);
    add(u"Email: "_s, applied.email, u"email"_s);
    // All countries share one chip and one key, so "India" and "Nepal" read "Country: India,
    // Nepal". An empty list joins to an empty text and gives no chip.
    add(u"Country: "_s, applied.countries.join(u", "_s), u"country"_s);
    add(u"State: "_s, applied.state, u"state"_s);
    add(u"City: "_s, applied.city, u"city"_s);
    add(u"Status: "_s, applied.status, u"status"_s);
    // The search text comes from the controller and not from the applied values. rebuildAll asks
    // for chips only while appliedFilters is not empty, so this chip depends on that as well.
    add(u"Search: "_s, c.searchText(), u"search"_s);
    return chips;
}

QString businessListPickLabel(const QString &name, qint64 recordCount)
{
    // A count below 1 gives the bare name: ("Orbit", 0) gives "Orbit". The two-argument arg fills
    // both places in one pass, so a name that itself contains "%2" is left as it is.
    return recordCount >= 1 ? u"%1 (%2 business)"_s.arg(name, QString::number(recordCount)) : name;
}

// ---- the business page ----------------------------------------------------------

BusinessScreen::BusinessScreen(QWidget *parent)
    : QWidget(parent), m_ctrl(BusinessController::findOrPut()), m_listCtrl(BusinessListController::findOrPut())
{
    setObjectName(u"BusinessScreen"_s);
    smallPageSetBackground(this);
    m_listPage = new BusinessListTabContent;
    // The search bar's callback holds this QPointer and not the reference, so text that arrives
    // after the controller is gone is dropped.
    const QPointer<BusinessController> ctrl(&m_ctrl);
    // Has a name of its own because it is moved into the page options below; it must not be read
    // after that.
    SmartRefreshLoads refresh = smallPageRefreshOf(m_ctrl, m_ctrl.isLoadMore, &BusinessController::refreshBusiness,
                                                  &BusinessController::fetchBusiness);
    const SmallTwoTabPage page = smallTwoTabPage(this, m_tab, m_ctrl, m_listCtrl, m_listPage,
                                                 {.title = u"Business"_s,
                                                  .prefix = u"business"_s,
                                                  .tabLabels = {u"All Business"_s, u"Business List"_s},
                                                  .addName = u"businessAddButton"_s,
                                                  .more = [this] { m_ctrl.onScrolledToEnd(); },
                                                  .onTab = [this](int index) { selectTab(index); },
                                                  .onAdd = [this] { add(); },
                                                  .refresh = std::move(refresh)});
    // These pointers have to be set before the first rebuildAll at the end: refreshActions uses
    // m_select and m_add, and new widgets get m_allContent as their parent.
    m_select = page.select;
    m_tabs = page.tabs;
    m_allPage = page.allPage;
    m_scroll = page.scroll;
    m_allContent = page.allContent;
    m_allColumn = page.allColumn;
    m_add = page.add;
    m_smart = page.smart;

    // The search bar stays while the list below it is rebuilt, so typing
    // keeps its place and focus.
    m_searchBar = new InlineSearchBar(
        m_ctrl.searchText,
        [ctrl](const QString &text) {
            if (ctrl)
                ctrl->onSearchChanged(text);
        },
        u"Search"_s, [this] { openFilter(); }, true, u"assets/svg/filter.svg"_s, 8, m_allContent);
    m_searchBar->setObjectName(u"businessSearchBar"_s);
    m_searchBar->filterButton()->setObjectName(u"businessFilterButton"_s);
    m_searchBar->filterButton()->setToolTip(u"Filter"_s);
    m_search = m_searchBar->lineEdit();
    m_search->setObjectName(u"businessSearch"_s);
    m_searchHeader = smallPageFloatingSearch(m_scroll, m_searchBar, m_allColumn);
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(8);
    m_allColumn->addLayout(m_body, 1);
    // The column has three regions: top for the selection bar or the chips, cards for the
    // accounts, and state for the heading, placeholder, error or empty panel. rebuildAll hands the
    // cards region plain rows, and businessCard turns a row into a widget. It has to exist before
    // the first rebuildAll, which uses it without a test.
    m_column = std::make_unique<SmallCardColumn<Business>>(
        m_body, [this](const SmallCardRow<Business> &row) { return businessCard(row); });

    // Each value watched from here on that belongs to m_ctrl can change what rebuildAll draws, so
    // they all lead to the same full redraw. searchText is not among them: typing alone redraws
    // nothing here until a load or a filter changes one of the others.
    for (platform::RxBool *flag : {&m_ctrl.isLoading, &m_ctrl.isLoadMore, &m_ctrl.isFiltering, &m_ctrl.isSelectionMode})
        flag->watch(this, [this] { rebuildAll(); });
    m_ctrl.businessList.watch(this, [this] { rebuildAll(); });
    m_ctrl.selectedIds.watch(this, [this] { rebuildAll(); });
    m_ctrl.appliedFilters.watch(this, [this] { rebuildAll(); });
    m_ctrl.total.watch(this, [this] { rebuildAll(); });
    m_ctrl.loadError.watch(this, [this] { rebuildAll(); });
    // The lists controller matters here only for the two action buttons; BusinessListTabContent
    // watches the same controller for its rows.
    m_listCtrl.businessLists.watch(this, [this] { refreshActions(); });
    m_listCtrl.isLoading.watch(this, [this] { refreshActions(); });
    // The first drawing, from whatever the shared controller already holds.
    rebuildAll();
}

// Gives smallPageSwitchTab the two follow-up steps it may need: dropping the account selection and
// fetching the saved lists, with a flag that says whether those lists are empty. The action
// buttons depend on the tab, so they are refreshed when it reports true.
void BusinessScreen::selectTab(int index)
{
    if (smallPageSwitchTab(
            m_tab, m_tabs, index, m_ctrl, m_listCtrl, [this] { m_ctrl.clearBusinessSelection(); },
            m_listCtrl.businessLists.isEmpty(), [this] { m_listCtrl.fetchBusinessLists(); }))
        refreshActions();
}

// Both tabs use the same two buttons, so the loading flag and the has-rows flag must come from the
// controller of the shown tab. When a watcher fires for the hidden tab, this just applies the
// shown tab's flags again.
void BusinessScreen::refreshActions()
{
    if (m_tab == 0)
        smallPageTabActions(m_select, m_add, m_ctrl.isLoading(), !m_ctrl.businessList.isEmpty());
    else
        smallPageTabActions(m_select, m_add, m_listCtrl.isLoading(), !m_listCtrl.businessLists.isEmpty());
}

void BusinessScreen::add()
{
    if (m_tab == 0) {
        smallPageOpenRoute(u"/add-new-business"_s);
        return;
    }
    // The coroutine lambda captures nothing, because its closure is a temporary that dies with
    // this statement while the coroutine may still be waiting. The page goes in as a parameter,
    // which the coroutine frame keeps, and the QPointer turns null if the page closes while the
    // sheet is open. That is why self is tested after the co_await.
    [](QPointer<BusinessScreen> self) -> QCoro::Task<void> {
        const bool created = co_await CreateListBottomSheet::show(self, u"lead.BusinessRecord"_s);
        if (created && self)
            customSnackBar(self, u"List created successfully"_s, ToastType::success);
    }(QPointer(this));
}

void BusinessScreen::openFilter()
{
    showBusinessFilterSheet(this);
}

// Fills the top region first and then picks exactly one state. Placeholder and error are tested
// before list and empty, so "No business found" appears only when nothing is loading or filtering
// and no load error is set.
void BusinessScreen::rebuildAll()
{
    refreshActions();
    // A first page empties the list: the place waits for its cards.
    const ColumnRefill refillState(m_column->state,
                                   (m_ctrl.isLoading() && m_ctrl.businessList.isEmpty()) || m_ctrl.isFiltering()
                                       ? ColumnRefill::Placeholder
                                       : ColumnRefill::Rows);
    // Let go before the state's refill, which has the last word on the place.
    const ColumnRefill refillTop(m_column->top);
    // Locals are destroyed in reverse order, so refillTop ends before refillState when the
    // function returns. Swapping the two declarations would turn that round.
    QWidget *content = m_allContent;
    // The header is hidden and not deleted, so the same search bar comes back when the selection
    // ends.
    m_searchHeader->setVisible(!m_ctrl.isSelectionMode());
    if (m_ctrl.isSelectionMode()) {
        // The number is fixed for this bar. Another pick changes selectedIds, whose watcher builds
        // a new bar with the new count.
        const int n = int(m_ctrl.selectedIds.size());
        auto *bar = new QWidget(content);
        bar->setObjectName(u"businessSelectionBar"_s);
        auto *barColumn = new QVBoxLayout(bar);
        barColumn->setContentsMargins(0, 0, 0, 0);
        auto *line = new QHBoxLayout;
        auto *count = new QLabel(u"%1 selected"_s.arg(n), bar);
        count->setObjectName(u"selectedCount"_s);
        line->addWidget(count);
        line->addStretch(1);
        // With three accounts picked the button reads "Delete (3)"; with none it reads "Delete"
        // and is disabled below.
        QPushButton *remove =
            smallPageButton(n > 0 ? u"Delete (%1)"_s.arg(n) : u"Delete"_s, u"#EF4444"_s, bar, u"delete"_s);
        remove->setObjectName(u"businessDeleteSelected"_s);
        remove->setEnabled(n > 0);
        // The returned task is dropped on purpose of the flow: a QCoro coroutine starts at once
        // and runs on after its Task object is gone.
        connect(remove, &QPushButton::clicked, this, [this] { confirmAndDelete(); });
        line->addWidget(remove);
        QPushButton *cancel = smallPageButton(u"Cancel"_s, u"#64748B"_s, bar, u"close"_s);
        connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl.clearBusinessSelection(); });
        line->addWidget(cancel);
        barColumn->addLayout(line);
        QPushButton *toList = smallPageButton(u"Add To List"_s, u"#2196F3"_s, bar, u"plus"_s);
        toList->setObjectName(u"businessAddToList"_s);
        toList->setEnabled(n > 0);
        connect(toList, &QPushButton::clicked, this, [this] { addSelectedToList(); });
        barColumn->addWidget(toList, 0, Qt::AlignLeft);
        // The bar and the chips take turns in this region, so applied filters have no chips on
        // view while accounts are being selected.
        m_column->top->addWidget(bar);
    } else if (!m_ctrl.appliedFilters.isEmpty()) {
        auto *chips = new QWidget(content);
        chips->setObjectName(u"businessChips"_s);
        chips->setAttribute(Qt::WA_StyledBackground, true);
        // The id selector keeps this white background off the chips inside, which bring their own
        // style.
        chips->setStyleSheet(u"#businessChips{background:white;border-radius:8px;}"_s);
        auto *chipRow = new FlowLayout(chips, 6, 6);
        chipRow->setContentsMargins(8, 6, 8, 6);
        for (const auto &[label, key] : businessFilterChips(m_ctrl)) {
            // A button takes "&" in its text as a shortcut mark, so a value such as "Oil & Gas"
            // goes through mnemonicSafe first.
            auto *chip = new QPushButton(platform::mnemonicSafe(label), chips);
            app_icon::setIcon(chip, u"close"_s, 12, QColor(0x1D, 0x4E, 0xD8));
            chip->setLayoutDirection(Qt::RightToLeft); // the cross after the text
            chip->setObjectName(u"chip_"_s + key);
            chip->setStyleSheet(u"QPushButton{background:#E3F2FD;color:#1D4ED8;border-radius:12px;padding:4px 10px;}"_s);
            // The callback needs a copy of its own, since the chip list this key refers into ends
            // with the loop.
            const QString chipKey = key;
            connect(chip, &QPushButton::clicked, this, [this, chipKey] {
                // Removing a chip can change the filters, and their watcher then rebuilds the row
                // that holds the clicked button. Queued, the removal waits until the click has
                // been dealt with. With this as the context object, a call still waiting is
                // dropped if the page is destroyed.
                QMetaObject::invokeMethod(this, [this, chipKey] { m_ctrl.removeChip(chipKey); }, Qt::QueuedConnection);
            });
            chipRow->addWidget(chip);
        }
        m_column->top->addWidget(chips);
    }

    // The same condition chose ColumnRefill::Placeholder above. The two must be changed together,
    // or the column would be prepared for rows while a placeholder goes in.
    if ((m_ctrl.isLoading() && m_ctrl.businessList.isEmpty()) || m_ctrl.isFiltering()) {
        m_shownState = u"placeholder"_s;
        // The two refills above cover top and state only, so each branch without rows has to clear
        // the cards itself; old cards would otherwise stay beside the new panel.
        m_column->cards->clear();
        m_column->state->addWidget(smallPageCardsPlaceholder(content), 1);
    } else if (m_ctrl.businessList.isEmpty() && m_ctrl.loadError()) {
        // An error takes the page only when there are no rows. If a later load fails while
        // accounts are on view, they stay and this branch is not reached.
        m_shownState = u"error"_s;
        m_column->cards->clear();
        auto *failed = new DtLoadErrorPanel(u"businesses"_s, [this] { m_ctrl.refreshBusiness(); }, content);
        failed->setReason(*m_ctrl.loadError());
        m_column->state->addWidget(failed);
    } else if (!m_ctrl.businessList.isEmpty()) {
        m_shownState = u"list"_s;
        // The heading shows total() and not the number of accounts loaded so far, which can be
        // smaller while more pages remain.
        if (!m_ctrl.isLoading() && !m_ctrl.isSelectionMode())
            m_column->state->addWidget(smallPageHeading([this] { return m_ctrl.total(); }, u"All Business"_s, content));
        const QList<qint64> selected = m_ctrl.selectedIds.values();
        QList<SmallCardRow<Business>> rows;
        for (const Business &b : m_ctrl.businessList)
            rows.append({b, m_ctrl.isSelectionMode(), selected.contains(b.id)});
        // The full row list goes in each time, with the selection mode and mark inside each row,
        // so a pick that changes no account data still reaches its card.
        m_column->cards->update(rows);
    } else {
        // The chips in the top region stay above this panel, so a filter that matches nothing can
        // still be removed.
        m_shownState = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_border.svg"_s;
        options.buttonText = u"Refresh"_s;
        options.isPrimaryBtnShow = true;
        options.onButtonPressed = [this] { m_ctrl.refreshBusiness(); };
        auto *empty = new EmptyStateWidget(u"No business found"_s, options, content);
        empty->setObjectName(u"businessEmpty"_s);
        m_column->cards->clear();
        m_column->state->addWidget(empty);
    }
}

// One account's card: its texts, its selection mark and its actions.
QWidget *BusinessScreen::businessCard(const SmallCardRow<Business> &row)
{
    const Business &b = row.record;
    CommonBusinessList::Params params;
    params.selectionMode = row.selecting;
    params.selected = row.selected;
    params.title = b.businessName;
    params.subtitle = b.user.name;
    params.info = u"%1 Leads"_s.arg(b.assignedLeadsCount);
    params.status = b.status;
    params.followUpStatus = b.followUpStatus;
    // A missing website and an empty one both give an empty url, and the card then falls back to
    // the title's initial.
    params.imageUrl = b.websiteUrl && !b.websiteUrl->isEmpty() ? WebsiteUtils::faviconUrl(*b.websiteUrl) : QString();
    // The callbacks below run long after this call, so they capture copies of these values and not
    // b, which only refers into the row.
    const qint64 id = b.id;
    const QString contact = b.user.contact;
    const QString email = b.user.email.trimmed();
    const QString name = b.user.name;
    // Without a contact number onCall stays unset and the card has no call button. onMail is
    // always set and answers a missing address with a toast instead.
    if (!contact.trimmed().isEmpty())
        params.onCall = [this, contact] {
            // Its digits and "+"; a dialer that cannot open says so in a plain bar.
            if (const QString number = LinkLauncher::sanitizePhone(contact); !number.isEmpty())
                [[maybe_unused]] auto dialing = CallButtonUpdate::dial(this, number);
        };
    // The mail greets the account's contact by name, as the partner cards do.
    params.onMail = [this, email, name] {
        // The address was trimmed above, so one made of spaces counts as missing too.
        if (email.isEmpty())
            customSnackBar(this, u"Email Required"_s, ToastType::failed);
        else
            [[maybe_unused]] auto opening = launchEmail(email, name);
    };
    // The mode is read when the tap comes and not when the card is made, so one callback serves
    // both picking and opening the profile.
    params.onTap = [this, id] {
        if (m_ctrl.isSelectionMode())
            m_ctrl.toggleBusinessSelection(id);
        else
            smallPageOpenRoute(u"/business-profile"_s, {{u"id"_s, id}});
    };
    // The first long press starts the selection and picks this account. During a selection the
    // test skips toggleSelectionMode, so a further long press changes only its own account.
    params.onLongPress = [this, id] {
        if (!m_ctrl.isSelectionMode())
            m_ctrl.toggleSelectionMode();
        m_ctrl.toggleBusinessSelection(id);
    };
    auto *card = new CommonBusinessList(params, m_allContent);
    // Takes the preferred height as the minimum, so a crowded column cannot squeeze the card's
    // lines together.
    card->setMinimumHeight(card->sizeHint().height());
    return card;
}

QCoro::Task<void> BusinessScreen::confirmAndDelete()
{
    // Read before the dialog opens, for its question. The deletion itself takes no ids from here:
    // deleteSelectedBusiness works from the controller.
    const int n = int(m_ctrl.selectedIds.size());
    // Built in its own statement: lambdas inside a co_await are destroyed twice.
    auto deleting = smallPageConfirmDelete(
        this, n, {u"Delete Business"_s, u"Are you sure you want to delete %1 business(es)?"_s.arg(n)},
        u"businessDeleteConfirm"_s, [this] { return m_ctrl.deleteSelectedBusiness(); },
        u"Business deleted successfully"_s, u"Failed to delete business"_s);
    co_await deleting;
}

// Describes the whole exchange in one SmallAddToList, with callbacks for loading a page of lists,
// labelling them, adding the selection and reading the error, and then leaves the running of it to
// smallPageAddToList.
QCoro::Task<void> BusinessScreen::addSelectedToList()
{
    // The callbacks capture the controller and not the page, so they do not touch this widget;
    // they do need the controller to stay alive while the picker is open.
    BusinessController *ctrl = &m_ctrl;
    SmallAddToList picker;
    picker.label = [](const LeadList &list) { return businessListPickLabel(list.name, list.recordCount); };
    picker.fetch = [ctrl](int page, QString search) { return ctrl->fetchBusinessLists(page, search); };
    picker.add = [ctrl](qint64 id) { return ctrl->addBusinessToList(id); };
    // Passed as a function, so the message is read when it is asked for and not now, before
    // anything has been tried.
    picker.error = [ctrl] { return ctrl->errorMessage(); };
    picker.afterAdded = [ctrl] { ctrl->clearBusinessSelection(); };
    picker.success = u"Business added to list successfully"_s;
    picker.failure = u"Failed to add business to list"_s;
    picker.listKind = u"lead.BusinessRecord"_s;
    co_await smallPageAddToList(this, ctrl, std::move(picker));
}

// ---- the saved lists tab -------------------------------------------------------

BusinessListTabContent::BusinessListTabContent(QWidget *parent)
    : QWidget(parent), m_ctrl(BusinessListController::findOrPut())
{
    // findOrPut gives this tab the same controller that BusinessScreen holds, so these rows and
    // the screen's action buttons follow one set of values.
    setObjectName(u"BusinessListTabContent"_s);
    const QPointer<BusinessListController> ctrl(&m_ctrl);
    SmartRefreshLoads refresh = smallPageRefreshOf(m_ctrl, m_ctrl.isLoadMore, &BusinessListController::refreshBusinessLists,
                                                  &BusinessListController::fetchBusinessLists);
    const SmallPageScroll scroll =
        smallPageScrollColumn(this, 5, this, [this] { m_ctrl.onScrolledToEnd(); }, std::move(refresh));
    m_smart = scroll.smart;
    m_searchBar = smallPageListsSearchBar(m_ctrl.searchText, [ctrl](const QString &text) {
        if (ctrl)
            ctrl->onSearchChanged(text);
    }, scroll.content);
    m_searchBar->setObjectName(u"listsSearchBar"_s);
    m_search = m_searchBar->lineEdit();
    m_search->setObjectName(u"listsSearch"_s);
    m_searchHeader = smallPageFloatingSearch(scroll.scroll, m_searchBar, scroll.column);
    m_content = scroll.content;
    // rebuild refills only this inner column. The search bar belongs to the outer one, so a refill
    // leaves its text and focus alone.
    m_column = new QVBoxLayout;
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(5);
    scroll.column->addLayout(m_column, 1);
    for (platform::RxBool *flag : {&m_ctrl.isLoading, &m_ctrl.isLoadMore, &m_ctrl.isSelectionMode})
        flag->watch(this, [this] { rebuild(); });
    m_ctrl.businessLists.watch(this, [this] { rebuild(); });
    m_ctrl.selectedIds.watch(this, [this] { rebuild(); });
    m_ctrl.loadError.watch(this, [this] { rebuild(); });
    rebuild();
}

// Draws the tab in one pass: the selection line if there is one, then exactly one of placeholder,
// error, list or empty. The row widgets are made anew each time, so nothing may keep a pointer to
// one across a change.
void BusinessListTabContent::rebuild()
{
    // Worked out once, because the refill mode, the search row and the choice of state below all
    // rest on it and have to agree.
    const bool any = !m_ctrl.businessLists.isEmpty();
    // A first page empties the list: the place waits for its rows.
    const ColumnRefill refill(m_column, m_ctrl.isLoading() && !any ? ColumnRefill::Placeholder : ColumnRefill::Rows);
    QWidget *content = m_content;
    // A search that finds nothing keeps its row, so the text can be cleared.
    m_searchHeader->setVisible(!m_ctrl.isSelectionMode() && (any || !m_ctrl.searchText().isEmpty()));
    if (m_ctrl.isSelectionMode())
        smallPageSelectionLine(m_column, content, int(m_ctrl.selectedIds.size()), u"listsDeleteSelected"_s, this,
                               [this] { confirmAndDelete(); }, [this] { m_ctrl.clearSelection(); });
    if (m_ctrl.isLoading() && !any) {
        m_shownState = u"placeholder"_s;
        m_column->addWidget(smallPageListsPlaceholder(content), 1);
    } else if (!any && m_ctrl.loadError()) {
        // A failed load says so with Retry, never that there are no lists.
        m_shownState = u"error"_s;
        auto *failed = new DtLoadErrorPanel(
            u"business lists"_s, [this] { [[maybe_unused]] auto again = m_ctrl.refreshBusinessLists(); }, content);
        failed->setReason(*m_ctrl.loadError());
        m_column->addWidget(failed, 1);
    } else if (any) {
        m_shownState = u"list"_s;
        // This heading counts the loaded lists, whereas the accounts tab shows the controller's
        // total.
        if (!m_ctrl.isLoading() && !m_ctrl.isSelectionMode())
            m_column->addWidget(smallPageHeading([this] { return int(m_ctrl.businessLists.size()); }, u"Business List"_s, content));
        const QList<qint64> selected = m_ctrl.selectedIds.values();
        for (const LeadList &list : m_ctrl.businessLists) {
            // Copied for the callbacks, which run after the loop and cannot rely on the reference
            // to list.
            const qint64 id = list.id;
            const auto toggle = [this, id] { m_ctrl.toggleListSelection(id); };
            // The mode goes in twice: as a value for how the card looks now, and as a function for
            // the moment it is tapped.
            const CommonListItem::Params params = smallPageSavedListCard(
                list, u"Business"_s, u"assets/svg/company_blue.svg"_s, m_ctrl.isSelectionMode(), selected.contains(id),
                toggle, [this] { return m_ctrl.isSelectionMode(); },
                [this, id] { smallPagePushPage(this, new BusinessListDetailScreen({{u"id"_s, id}})); },
                [this, toggle] {
                    // Only a long press outside a selection switches the mode on; in both cases
                    // the pressed list is then toggled.
                    if (!m_ctrl.isSelectionMode())
                        m_ctrl.isSelectionMode.set(true);
                    toggle();
                });
            auto *item = new CommonListItem(params, content);
            item->setMinimumHeight(item->sizeHint().height());
            m_column->addWidget(item);
        }
    } else {
        m_shownState = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_border.svg"_s;
        // A search without a match is no reason to offer a new list, so the create button is there
        // only when the search text is empty.
        const bool searching = !m_ctrl.searchText().isEmpty();
        if (!searching) {
            options.buttonText = u"Create Business List"_s;
            options.isPrimaryBtnShow = true;
            options.onButtonPressed = [this] {
                // Written like the one in BusinessScreen::add: the page is a parameter and nothing
                // is captured, because the closure is gone before the sheet closes.
                [](QPointer<BusinessListTabContent> self) -> QCoro::Task<void> {
                    const bool created = co_await CreateListBottomSheet::show(self, u"lead.BusinessRecord"_s);
                    if (created && self)
                        customSnackBar(self, u"List created successfully"_s, ToastType::success);
                }(QPointer(this));
            };
        }
        m_column->addWidget(new EmptyStateWidget(searching ? u"No business lists "_s : u"No Business List Yet"_s, options,
                                                 content));
    }
    // Takes up the spare height, so a short list stays at the top.
    m_column->addStretch(1);
}

// The same flow as for accounts, on the selection of lists: with two marked, the question asks
// about "2 list(s)".
QCoro::Task<void> BusinessListTabContent::confirmAndDelete()
{
    const int n = int(m_ctrl.selectedIds.size());
    // Built in its own statement: lambdas inside a co_await are destroyed twice.
    auto deleting = smallPageConfirmDelete(
        this, n, {u"Delete Lists"_s, u"Are you sure you want to delete %1 list(s)?"_s.arg(n)}, u"listsDeleteConfirm"_s,
        [this] { return m_ctrl.deleteSelectedLists(); }, u"Lists deleted successfully"_s, u"Failed to delete lists"_s);
    co_await deleting;
}

// ---- one saved list --------------------------------------------------------------

BusinessListDetailScreen::BusinessListDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(u"BusinessListDetailScreen"_s);
    auto &locator = platform::Locator::instance();
    // The controller belongs to one detail page at a time. One registered by an earlier page is
    // removed first, so this page does not start with another list's data.
    locator.remove<BusinessListDetailController>();
    locator.put<BusinessListDetailController>(std::make_unique<BusinessListDetailController>());
    // The Locator owns the controller, and the page keeps only a QPointer. That turns null once
    // the controller is destroyed, which is why the methods below test m_ctrl.
    m_ctrl = &locator.find<BusinessListDetailController>();
    m_body = smallPageListBody(this, m_titleBar, u"listDetailSearch"_s, [this](const QString &text) {
        if (m_ctrl)
            m_ctrl->onSearchChanged(text);
    });
    m_ctrl->listDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->errorMessage.watch(this, [this] { rebuild(); });
    m_ctrl->shownRecords.watch(this, [this] { rebuild(); });
    // The watchers are in place before the load starts, so a change it makes at once is not
    // missed. The rebuild after it draws the page even when there is no usable id and nothing is
    // fetched.
    load();
    rebuild();
}

// A null m_ctrl means this page's controller is already gone, perhaps replaced by that of a newer
// detail page. Removal goes by type, so without the test this would take the newer page's
// controller away.
BusinessListDetailScreen::~BusinessListDetailScreen()
{
    if (m_ctrl)
        platform::Locator::instance().remove<BusinessListDetailController>();
}

// The id may be a number or numeric text: 42 and "42" both fetch list 42. A missing id or one like
// "abc" leaves ok false, and nothing is fetched. SmallListRecords gets this method as a callback
// too, so it must stand being called again.
void BusinessListDetailScreen::load()
{
    const QVariant id = m_args.value(u"id"_s);
    bool ok = false;
    const qint64 listId = id.toLongLong(&ok);
    if (ok && m_ctrl)
        m_ctrl->fetchBusinessListDetail(listId);
}

// Null until rebuild has made m_records, so callers have to test the result.
QScrollArea *BusinessListDetailScreen::recordsArea() const
{
    return m_records ? m_records->scrollArea() : nullptr;
}

void BusinessListDetailScreen::rebuild()
{
    if (!m_ctrl)
        return;
    const auto &detail = m_ctrl->listDetail();
    QPointer<BusinessListDetailController> ctrl(m_ctrl);
    // detail is empty until a list has been loaded; until then the title falls back to "Business
    // Lists" and there is no description.
    smallPageListTitleBar(m_titleBar, this, detail ? detail->name : u"Business Lists"_s,
                          detail ? detail->description : std::nullopt, [ctrl] {
                              if (ctrl)
                                  ctrl->clearSearch();
                          });
    // Made on the first run and then kept; later runs only pass new data to show.
    if (!m_records)
        m_records = std::make_unique<SmallListRecords>(
            m_body,
            SmallListStateLook{.imagePath = u"assets/svg/company_border.svg"_s,
                               .notFoundText = u"No business lists found"_s,
                               .emptyText = u"No business found"_s},
            m_ctrl, [this] { load(); }, [ctrl] { return ctrl->refreshBusinessListDetail(); });
    QList<SmallListRecord> records;
    for (const BusinessRecord &record : m_ctrl->shownRecords) {
        // A record without its data has nothing to print and is left out, so there can be fewer
        // rows than shownRecords holds.
        if (!record.recordData)
            continue;
        const BusinessRecordData &data = *record.recordData;
        QStringList place;
        // Missing and blank parts are skipped, so no separator is left hanging: with only the city
        // "Pune" and the state "Maharashtra" the line reads "Pune, Maharashtra".
        for (const auto *part : {&data.address, &data.city, &data.state})
            if (part->has_value() && !(*part)->trimmed().isEmpty())
                place.append((*part)->trimmed());
        // The name line is there even when the name is missing, while email and place are added
        // only when they hold text. A row therefore has one to three lines.
        QStringList lines{data.businessName ? StringCasingExtension::capitalizeWords(*data.businessName) : u"Unknown"_s};
        if (data.email && !data.email->isEmpty())
            lines.append(*data.email);
        if (!place.isEmpty())
            lines.append(place.join(u", "_s));
        records.append({record.objectId, lines, u"/business-profile"_s,
                        {{u"id"_s, record.objectId}, {u"source"_s, u"business"_s}}});
    }
    // show gets the loading flag, whether a list is present, the error and the rows together, and
    // returns the name of the state it chose for shownState.
    m_state = m_records->show(m_ctrl->isLoading(), detail.has_value(), m_ctrl->errorMessage(), records);
}
