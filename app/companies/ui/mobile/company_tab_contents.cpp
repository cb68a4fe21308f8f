/*
 * Builds the small-screen lists of companies and of saved company lists. A company list is one
 * CompanyRowsView fed by a Source, a bundle of pointers to a controller's watched values and of
 * callbacks into that controller, filled by the source functions further down. Taps, pulls and
 * typed text leave through the callbacks, the controller changes its values, and the watchers call
 * rebuild, which picks one state and brings the widgets in line. The saved-lists tab runs the same
 * cycle but talks to its controller directly. In both views the watches and first rebuild come
 * last, because rebuild uses the widgets made before them.
 */
#include "app/companies/ui/mobile/company_tab_contents.h"

#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/ui_kit/forms/page_frame.h"

#include "app/auth/access/access_controller.h"
#include "app/companies/companies_controller.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/master_company_controller.h"
#include "app/companies/ui/mobile/company_common_list.h"
#include "app/companies/ui/mobile/company_filter.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/core/app_pages.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/small_list_screen.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/lists/table/dt_selection.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/showing_list_count.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

namespace company_small_lists {

QString deleteText(qsizetype count)
{
    return u"Are you sure you want to delete "_s + QString::number(count) + u" company(ies)?"_s;
}

// The count is added from one record up: a list "North" with 12 records reads "North (12
// companies)", and with 0 records just "North".
QString listLabel(const CompanyList &list)
{
    return list.recordCount >= 1 ? list.name + u" ("_s + QString::number(list.recordCount) + u" companies)"_s
                                 : list.name;
}

// The given colour goes to both the icon and the text. The disabled grey in the style sheet covers
// the text alone.
QPushButton *barButton(const QString &text, const QString &color, const QString &icon, QWidget *parent)
{
    // Qt reads an ampersand in a button's text as a shortcut mark, so the label passes through
    // mnemonicSafe before it is shown.
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    app_icon::setIcon(button, icon, 16, QColor(color));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(uiFont(14, 600));
    button->setStyleSheet(u"QPushButton{color:%1;border:none;padding:6px 8px;}"
                          "QPushButton:disabled{color:#B0B7C3;}"_s.arg(color));
    return button;
}

} // namespace company_small_lists


namespace company_small_lists {

// The search row as it floats over a list: opaque, so rows pass under it.
QWidget *floatingSearchRow(QWidget *search)
{
    auto *block = new QWidget;
    block->setObjectName(u"companySearchBlock"_s);
    block->setAttribute(Qt::WA_StyledBackground, true);
    // The selector names this one block, so the background does not spread to the search field
    // inside it, as an unqualified rule would.
    block->setStyleSheet(u"QWidget#companySearchBlock{background:#F8FAFC;}"_s);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(search);
    return block;
}

} // namespace company_small_lists

using namespace company_small_lists;

void pushCompanyPage(QWidget *context, QWidget *page)
{
    smallPushFullPage(context, page);
}

// Opens the profile by route, and does nothing when there is no router. The isMaster argument is
// added for master records and left out otherwise: company 42 goes as {id: 42}, master record 42
// as {id: 42, isMaster: true}.
void openCompanyProfileSmall(QWidget *, qint64 companyId, bool isMaster)
{
    platform::Router *router = platform::Router::instance();
    if (!router)
        return;
    QVariantMap arguments{{u"id"_s, companyId}};
    if (isMaster)
        arguments.insert(u"isMaster"_s, true);
    router->toNamed(u"/company-profile"_s, arguments);
}

// The companies, isLoading, isSelectionMode, selectedIds and searchQuery pointers of the source
// must be set, since they are dereferenced without a check here or in rebuild. The total,
// isFiltering, loadError and chips pointers may be null, and the part of the view that depends on
// them then falls away or shows a default.
CompanyRowsView::CompanyRowsView(Source source, QWidget *parent) : QWidget(parent), m_source(std::move(source))
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_content = new QWidget;
    m_content->setObjectName(u"companyRows"_s);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(8);
    // The footer follows the next pages however they began (a pull, or the
    // end of the list reached), and a first page starts it over.
    SmartRefreshLoads loads;
    // The callbacks are copied, not moved, out of the source because the view still needs its own:
    // the Retry button calls m_source.refresh long after loads has been handed over.
    loads.refresh = m_source.refresh;
    loads.loadMore = m_source.loadMore;
    followNextPages(loads, m_source.isLoading, m_source.isLoadingMore, m_source.hasMore, m_source.loadError);
    loads.footer = SmartRefreshLoads::Footer::List;
    QScrollArea *scroll = verticalScroll(m_content);
    m_list = new AppSmartRefresh(scroll, std::move(loads));
    page->addWidget(m_list);

    // The search row: made once, floating over the list.
    m_search = new InlineSearchBar(*m_source.searchQuery, m_source.onSearchChanged, u"Search"_s, m_source.onFilter, true,
                                   u"assets/svg/filter.svg"_s, 8);
    m_search->setObjectName(u"search"_s);
    m_header = new FloatingHeader(scroll, floatingSearchRow(m_search));
    m_column->addWidget(m_header->slot());
    m_selectionBar = buildSelectionBar();
    m_column->addWidget(m_selectionBar);
    // Without chips in the source m_chips stays null, which is why rebuild tests it before use.
    if (m_source.chips) {
        m_chips = new AppliedFiltersList(*m_source.chips, m_source.removeChip, m_source.clearChips);
        m_column->addWidget(m_chips);
    }
    // Holds the spinner, placeholder, failure or empty view, whichever showState puts in. The
    // holder keeps its place in the column while its content is swapped.
    m_stateHolder = new QWidget;
    m_stateHolder->setObjectName(u"companyRowsState"_s);
    auto *stateColumn = new QVBoxLayout(m_stateHolder);
    stateColumn->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_stateHolder);
    m_count = new CommonListCountSortWidget(
        [total = m_source.total] { return total ? int((*total)()) : 0; }, m_source.countNoun, false, false);
    m_count->setObjectName(u"count"_s);
    m_column->addWidget(m_count);
    auto *rowsBox = new QWidget;
    m_rowsColumn = new QVBoxLayout(rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(8);
    m_column->addWidget(rowsBox);
    // This stretch has to stay the last item of the column, because showState finds it as count()
    // - 1. With chips the column holds seven items and the stretch is index 6, without them six
    // items and index 5. A widget added after it would be given the stretch factor instead.
    m_column->addStretch(1);
    QPointer<CompanyRowsView> self(this);
    // The rows are keyed by company id. The three functions give the key of a row, build a new
    // row, and try to bring an existing one up to date.
    m_rows = std::make_unique<KeyedRows<qint64, SelectableRow<CompanyData>>>(
        m_rowsColumn, [](const SelectableRow<CompanyData> &row) { return row.record.id; },
        [self](const SelectableRow<CompanyData> &row) -> QWidget * {
            const CompanyData &company = row.record;
            CompanyCommonList::Params params = CompanyCommonList::paramsOf(company);
            params.selectionMode = row.selecting;
            params.selected = row.selected;
            const qint64 id = company.id;
            // The record is copied into the handler because the row reference ends with this call,
            // while the handler lives as long as the row. The copy does not go stale, since a
            // changed record gets a new row.
            params.onTap = [self, company] {
                if (self)
                    self->open(company);
            };
            params.onLongPress = [self, id] {
                if (!self)
                    return;
                // A long press outside selection mode turns the mode on and then marks the pressed
                // company. Inside the mode it just toggles that company, like a tap.
                if (!(*self->m_source.isSelectionMode)())
                    self->m_source.isSelectionMode->set(true);
                self->m_source.toggle(id);
            };
            return new CompanyCommonList(params);
        },
        // A record that stayed keeps its row; only its selection mark follows.
        [](QWidget *row, const SelectableRow<CompanyData> &was, const SelectableRow<CompanyData> &now) {
            // Returning false has the row remade. This matters beyond the drawn text, because the
            // tap handler holds a copy of the old record.
            if (!(was.record == now.record))
                return false;
            // The cast holds because the build function above returns nothing but
            // CompanyCommonList rows.
            static_cast<CompanyCommonList *>(row)->setSelection(now.selecting, now.selected);
            return true;
        });

    // Generic because the watched values have different types. Values the source left null are
    // skipped, so an optional feature costs the source nothing more than not setting it.
    const auto watch = [this](auto *rx) {
        if (rx)
            rx->watch(this, [this] { rebuild(); });
    };
    watch(m_source.companies);
    watch(m_source.total);
    watch(m_source.isLoading);
    watch(m_source.isSelectionMode);
    watch(m_source.selectedIds);
    watch(m_source.isFiltering);
    watch(m_source.loadError);
    watch(m_source.searchQuery);
    // Shows what the controller already holds. A controller found with loaded companies may not
    // change again soon, and the view would stay bare until it did.
    rebuild();
}

// Deleting the KeyedRows held by the unique_ptr needs its complete type, which is included here,
// so the destructor is defined in this place.
CompanyRowsView::~CompanyRowsView() = default;

QString CompanyRowsView::shownState() const { return m_state; }

RefreshController *CompanyRowsView::refreshState() const { return m_list->state(); }

QList<QWidget *> CompanyRowsView::rows() const
{
    QList<QWidget *> found;
    for (QWidget *row : m_rows->rows())
        if (row)
            found.append(row);
    return found;
}

// Returns null while the bar is hidden. isHidden looks at the bar's own flag, so the answer does
// not depend on whether the page around it is on screen.
QWidget *CompanyRowsView::selectionBar() const
{
    return m_selectionBar->isHidden() ? nullptr : m_selectionBar;
}

bool CompanyRowsView::searchShown() const
{
    return m_header->isVisible();
}

QString CompanyRowsView::countText() const
{
    return m_count->count()->text();
}

// The parts follow the controller in place: nothing here remakes the search
// row, and a row is remade only when its company changed.
void CompanyRowsView::rebuild()
{
    const QList<CompanyData> &companies = m_source.companies->values();
    const bool loading = (*m_source.isLoading)();
    const bool selecting = (*m_source.isSelectionMode)();
    const bool filtering = m_source.isFiltering && (*m_source.isFiltering)();
    const QString search = m_source.searchQuery ? (*m_source.searchQuery)() : QString();
    const std::optional<QString> failure = m_source.loadError ? (*m_source.loadError)() : std::nullopt;
    // A search or a refresh empties the rows until its answer: while the
    // placeholder stands in for them the reader's place waits for the rows.
    const bool waiting = loading && companies.isEmpty() && !filtering;
    // The hold lives to the end of rebuild, the early return included, so it must be made before
    // the first change to the layout below. A first page loading into an empty list picks
    // AcrossLoad; a change with rows present picks WhileLaidOut.
    const ScrollHold hold(m_content, waiting ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);

    // The search row stays while a search is typed, runs or finds nothing,
    // so it can always be cleared; it gives way to the selection bar, and
    // is not offered over a list that holds nothing with no search.
    const bool offerSearch = !selecting
        && (!companies.isEmpty() || !search.isEmpty() || m_search->lineEdit()->hasFocus()
            || (loading && m_header->isVisible()));
    // Touched on a real change only, as rebuild runs for each watched value. With no rows, no
    // search text and no focus in the field, a running load keeps a header that is already up but
    // does not bring up a hidden one.
    if (offerSearch != m_header->isVisible())
        m_header->setVisible(offerSearch);
    m_selectionBar->setVisible(selecting);
    // The bar's texts are needed only while it shows. Entering the mode changes isSelectionMode,
    // which is watched, so they are brought up to date then.
    if (selecting)
        updateSelectionBar();
    if (m_chips)
        m_chips->setVisible(!selecting);

    // The order of the tests decides between overlapping conditions. Filtering wins even over
    // existing rows. Loading and failure count only with no rows: 20 companies during a refresh
    // stay "list", while none with both a load running and an old failure give "loading", so a
    // retry replaces the failure text.
    QString state;
    QString texts;
    if (filtering)
        state = u"filtering"_s;
    else if (loading && companies.isEmpty())
        state = u"loading"_s;
    else if (failure && companies.isEmpty()) {
        state = u"failed"_s;
        // The message becomes part of the key in showState, so a second failure with another
        // message replaces the first one's view.
        texts = *failure;
    } else if (companies.isEmpty()) {
        state = u"empty"_s;
        // The search text counts only where the empty view quotes it. Elsewhere it is left out, so
        // typing over an empty list does not remake the same view again and again.
        texts = m_source.searchAwareEmptyState ? search : QString();
    } else
        state = u"list"_s;
    showState(state, texts);

    m_count->count()->refresh();
    // The count goes away during a load even when rows stay, and comes back when the load ends.
    // While selecting it stays only if the source asks for it, as the master list does.
    m_count->setVisible(state == u"list"_s && !loading && (!selecting || m_source.countWhileSelecting));
    if (state != u"list"_s) {
        // Reached with companies still present when filtering: the old rows are taken away so that
        // the spinner stands alone until the filtered answer comes.
        m_rows->clear();
        return;
    }
    const QList<qint64> &selected = m_source.selectedIds->values();
    QList<SelectableRow<CompanyData>> shown;
    for (const CompanyData &company : companies)
        shown.append({company, selecting, selected.contains(company.id)});
    // Selection is carried in each entry, so ticking one of 20 companies changes one entry's mark
    // and no record, and no row is rebuilt.
    m_rows->update(shown);
}

// The state under the search row, remade only when the state or its texts
// change.
void CompanyRowsView::showState(const QString &state, const QString &texts)
{
    m_state = state;
    // The line break keeps state and text apart: a search for "acme" with no result gives "empty"
    // and "acme" on two lines, and a further rebuild with the same pair returns early and leaves
    // the view and its buttons alone.
    const QString key = state + u'\n' + texts;
    if (key == m_stateKey)
        return;
    m_stateKey = key;
    if (m_stateView) {
        m_stateHolder->layout()->removeWidget(m_stateView);
        m_stateView->hide();
        // Deletion is put off because this can run inside a click on the very view being replaced:
        // Retry calls refresh, which can change isLoading and so lead back here. The view is
        // hidden first, so that it does not linger on screen until it is deleted.
        m_stateView->deleteLater();
        m_stateView = nullptr;
    }
    m_stateView = buildStateView(state);
    // The filtering spinner is a small line at the top and does not fill. In the "list" state
    // there is no view at all, so nothing fills then either.
    const bool fills = m_stateView && state != u"filtering"_s;
    if (m_stateView)
        m_stateHolder->layout()->addWidget(m_stateView);
    m_stateHolder->setVisible(m_stateView != nullptr);
    // An empty, failed or loading list fills the rest of the view.
    m_column->setStretchFactor(m_stateHolder, fills ? 1 : 0);
    // The free height goes to one of the two. In the "empty" state the holder gets 1 and the end
    // stretch 0; in "list" and "filtering" it is 0 and 1, which keeps the content packed at the
    // top. Leaving both at 1 would split the height between them.
    m_column->setStretch(m_column->count() - 1, fills ? 0 : 1);
}

// Builds the view for a state, and returns null for "list", where the rows themselves are the
// content. What it reads besides the state, the failure message or the quoted search, must also be
// in the texts rebuild passes to showState, or a change in it would not be shown.
QWidget *CompanyRowsView::buildStateView(const QString &state)
{
    if (state == u"filtering"_s) {
        auto *box = new QWidget;
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 8, 0, 8);
        line->addWidget(new LoadingSpinner, 0, Qt::AlignHCenter);
        return box;
    }
    if (state == u"loading"_s)
        return new ContactsCompaniesListShimmer(10);
    if (state == u"failed"_s) {
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_list.svg"_s;
        options.description = m_source.loadError && (*m_source.loadError)() ? *(*m_source.loadError)() : QString();
        // Retry is offered only when the source can refresh.
        options.isPrimaryBtnShow = bool(m_source.refresh);
        options.buttonText = u"Retry"_s;
        QPointer<CompanyRowsView> self(this);
        // The button holds a guarded pointer to the view, and the returned task is deliberately
        // dropped: the refresh goes on by itself and its outcome arrives through the watched
        // values.
        options.onButtonPressed = [self] {
            if (self && self->m_source.refresh)
                [[maybe_unused]] auto retrying = self->m_source.refresh();
        };
        return new EmptyStateWidget(DtLoadErrorPanel::titleFor(u"companies"_s), options);
    }
    if (state == u"empty"_s) {
        const QString search = m_source.searchQuery ? (*m_source.searchQuery)() : QString();
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_list.svg"_s;
        QString title = u"No companies yet"_s;
        options.description = u"Add companies to start managing your records"_s;
        // With a search typed the empty list is a missed search, not a lack of companies, so title
        // and text change and quote it. Sources that do not ask for this keep the general text
        // during a search too.
        if (m_source.searchAwareEmptyState && !search.isEmpty()) {
            title = u"No Results Found"_s;
            options.description = u"We couldn't find any companies matching \""_s + search + u'"';
        }
        options.isPrimaryBtnShow = true;
        options.buttonText = u"Create Company"_s;
        options.onButtonPressed = m_source.onCreate;
        options.isSecondaryBtnShow = true;
        options.secondaryButtonText = u"Import Companies"_s;
        return new EmptyStateWidget(title, options);
    }
    return nullptr;
}

// A tap means two things: in selection mode it toggles the company, otherwise it opens the
// profile, with masterRecords telling the route which kind of id it gets.
void CompanyRowsView::open(const CompanyData &company)
{
    if ((*m_source.isSelectionMode)()) {
        m_source.toggle(company.id);
        return;
    }
    openCompanyProfileSmall(this, company.id, m_source.masterRecords);
}

QWidget *CompanyRowsView::buildSelectionBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"selectionBar"_s);
    bar->setStyleSheet(u"#selectionBar{background:white;border-bottom:1px solid #EEF0F3;}"_s);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(12, 8, 12, 8);
    auto *first = new QHBoxLayout;
    m_selectedCount = new QLabel(bar);
    m_selectedCount->setObjectName(u"selectedCount"_s);
    m_selectedCount->setFont(uiFont(14, 600));
    first->addWidget(m_selectedCount);
    first->addStretch();
    m_delete = barButton(u"Delete"_s, u"#DB0000"_s, u"delete"_s, bar);
    m_delete->setObjectName(u"delete"_s);
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    first->addWidget(m_delete);
    auto *cancel = barButton(u"Cancel"_s, u"#677489"_s, u"close"_s, bar);
    cancel->setObjectName(u"cancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_source.clearSelection(); });
    first->addWidget(cancel);
    column->addLayout(first);
    // The button is made only if the source can add to lists and the user may do so. Both are
    // asked once, when the bar is built, and m_addToList stays null otherwise.
    if (m_source.addToList && AccessController::ensureRegistered().canAddCompanyToList()) {
        m_addToList = new QPushButton(u"Add To List"_s, bar);
        m_addToList->setObjectName(u"addToList"_s);
        app_icon::setIcon(m_addToList, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
        m_addToList->setFont(uiFont(14, 600));
        m_addToList->setStyleSheet(u"QPushButton{border:1px solid #2196F3;color:#2196F3;border-radius:8px;padding:8px;"
                                   "background:white;}QPushButton:disabled{border-color:#D0D5DD;color:#B0B7C3;}"_s);
        connect(m_addToList, &QPushButton::clicked, this, [this] { showAddToList(); });
        column->addWidget(m_addToList);
    }
    // Starts hidden; rebuild shows the bar when selection mode is on.
    bar->hide();
    return bar;
}

void CompanyRowsView::updateSelectionBar()
{
    // With three companies marked the texts are "3 Selected" and "Delete (3)". With none the
    // button reads "Delete" and is disabled, so an empty selection cannot be sent from here.
    const qsizetype count = m_source.selectedIds->size();
    m_selectedCount->setText(QString::number(count) + u" Selected"_s);
    platform::setPlainButtonText(m_delete, count > 0 ? u"Delete (%1)"_s.arg(count) : u"Delete"_s);
    m_delete->setEnabled(count > 0);
    if (m_addToList)
        m_addToList->setEnabled(count > 0);
}

// Asks, deletes and reports. The view may be closed during either wait, so self is tested after
// each one before any member is touched; if the view goes away while the question is open, nothing
// is deleted.
QCoro::Task<void> CompanyRowsView::deleteSelected()
{
    QPointer<CompanyRowsView> self(this);
    auto asking = dtConfirmDelete(this, {u"Delete Companies"_s, deleteText(m_source.selectedIds->size())},
                                  DtConfirmLook::TextButtons, u"companyDeleteConfirm"_s);
    if (!co_await asking || !self)
        co_return;
    auto deleting = m_source.deleteSelected();
    const ActionResult deleted = co_await deleting;
    if (!self)
        co_return;
    // An empty failure text, such as the one the source gives when its controller is gone, is
    // replaced by the general message.
    if (deleted.ok())
        customSnackBar(this, u"Companies deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, deleted.failure().isEmpty() ? u"Failed to delete companies"_s : deleted.failure(),
                       ToastType::failed);
}

// Opens the picker of saved lists and adds the marked companies to the chosen one. The picker's
// extra action creates a list, and the picker is then closed and opened anew.
QCoro::Task<void> CompanyRowsView::showAddToList()
{
    QPointer<CompanyRowsView> self(this);
    UnifiedPickerBottomSheet::Options<CompanyList> options;
    options.searchHint = u"Search lists..."_s;
    options.customActionText = u"Add List"_s;
    bool createAnother = false;
    options.onCustomAction = [self, &createAnother] {
        if (!self)
            return;
        // The coroutine is a lambda without captures that takes what it needs as parameters.
        // Parameters are copied into the coroutine's frame, whereas captures belong to the lambda
        // object, which is gone once this handler returns.
        [](QPointer<CompanyRowsView> view, bool *again) -> QCoro::Task<void> {
            const bool created = co_await CreateListBottomSheet::show(view, u"lead.Company"_s);
            if (!view || !created)
                co_return;
            customSnackBar(view, u"List created successfully"_s, ToastType::success);
            *again = true;
            // Closing the picker lets the wait for it below finish, and the flag is read right
            // after that. It is therefore set before this point; the other way round, the picker
            // might not open again.
            if (auto *host = platform::OverlayHost::of(view))
                host->closeTopLayer();
        }(self, &createAnother);
    };
    // Copied out of the source so that loading a page of lists does not reach through the view.
    const auto fetch = m_source.fetchLists;
    // Fetches one page for the search text and turns its JSON entries into CompanyList values, the
    // type the picker's label and key functions take.
    const auto loader = [fetch](int page, QString search) -> QCoro::Task<LoadResult<QList<CompanyList>>> {
        const ObjectsPage fetched = co_await fetch(page, search);
        co_return fetched.map([](const QList<QJsonObject> &entries) {
            QList<CompanyList> lists;
            for (const QJsonObject &entry : entries)
                lists.append(CompanyList::fromJson(entry));
            return lists;
        });
    };
    // Only the first chosen id is used. The selection is cleared on success alone: after a failure
    // the same companies stay marked, ready for another try.
    const auto onConfirm = [self](QList<qint64> ids) -> QCoro::Task<void> {
        if (!self || ids.isEmpty())
            co_return;
        auto adding = self->m_source.addToList(ids.first());
        const ActionResult added = co_await adding;
        if (!self)
            co_return;
        if (added.ok()) {
            customSnackBar(self, u"Companies added to list successfully"_s, ToastType::success);
            self->m_source.clearSelection();
        } else {
            customSnackBar(self, added.failure().isEmpty() ? u"Failed to add companies to list"_s : added.failure(),
                           ToastType::failed);
        }
    };
    const auto listKey = [](const CompanyList &list) { return list.id; };
    co_await UnifiedPickerBottomSheet::show<CompanyList>(
        this, listLabel, loader, listKey, false, onConfirm,
        u"Add to List"_s, options);
    // Runs after a list was created from inside the picker. The new call has its own options and
    // its own flag, so several lists can be created one after another.
    if (self && createAnother)
        co_await self->showAddToList();
}

namespace {

// The parts every company list controller holds.
CompanyRowsView::Source sharedCompaniesSource(CompanyRowsController &m)
{
    // The callbacks hold a guarded pointer and do nothing, or report a failure, once the
    // controller is gone. The watched values below are passed as plain pointers, so the controller
    // must live as long as a view reads them.
    QPointer<CompanyRowsController> c(&m);
    CompanyRowsView::Source s;
    s.companies = &m.companies;
    s.total = &m.totalCompanies;
    s.isLoading = &m.isLoading;
    s.isLoadingMore = &m.isLoadingMore;
    s.hasMore = &m.hasMore;
    s.isSelectionMode = &m.isSelectionMode;
    s.selectedIds = &m.selectedCompanyIds;
    s.searchQuery = &m.searchQuery;
    s.loadError = &m.loadError;
    s.onSearchChanged = [c](const QString &text) { if (c) c->onSearchChanged(text); };
    s.toggle = [c](qint64 id) { if (c) c->toggleCompanySelection(id); };
    s.clearSelection = [c] { if (c) c->clearSelection(); };
    s.deleteSelected = [c]() -> QCoro::Task<ActionResult> {
        if (!c)
            co_return ActionResult::failed(QString());
        co_return co_await c->deleteSelectedCompanies();
    };
    return s;
}

// The all-companies and my-companies lists also add to saved lists.
template <class Controller>
CompanyRowsView::Source ownCompaniesSource(Controller &m)
{
    // Typed as the concrete controller, because the two calls below for saved lists are made on it
    // and not on the shared base.
    QPointer<Controller> c(&m);
    CompanyRowsView::Source s = sharedCompaniesSource(m);
    s.fetchLists = [c](int page, QString search) -> QCoro::Task<ObjectsPage> {
        // A missing controller answers with an empty loaded page, so the picker shows no lists
        // instead of an error.
        co_return c ? co_await c->fetchCompanyLists(page, search) : ObjectsPage::loaded({});
    };
    s.addToList = [c](qint64 id) -> QCoro::Task<ActionResult> {
        if (!c)
            co_return ActionResult::failed(QString());
        co_return co_await c->addCompaniesToList(id);
    };
    return s;
}

// Sets neither chips nor addToList, so the master list has no filter chips and no Add To List
// button.
CompanyRowsView::Source masterCompaniesSource()
{
    MasterCompanyController &m = MasterCompanyController::findOrPut();
    QPointer<MasterCompanyController> c(&m);
    CompanyRowsView::Source s = sharedCompaniesSource(m);
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshMasterCompany(); };
    s.loadMore = [c]() -> QCoro::Task<void> { if (c) co_await c->fetchMasterCompany(true); };
    s.searchAwareEmptyState = true;
    s.countWhileSelecting = true;
    // A master id names another record than a company of the same id.
    s.masterRecords = true;
    return s;
}

CompanyRowsView::Source allCompaniesSource()
{
    CompaniesController &m = CompaniesController::findOrPut();
    QPointer<CompaniesController> c(&m);
    CompanyRowsView::Source s = ownCompaniesSource(m);
    // The pull starts the list over through refreshCompanies, while loadMore passes true to fetch
    // the page after the ones already held.
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshCompanies(); };
    s.loadMore = [c]() -> QCoro::Task<void> { if (c) co_await c->fetchCompanies(true); };
    s.chips = &m.appliedFilters;
    // This is the one source that sets isFiltering, so the "filtering" state can arise only in the
    // all-companies list.
    s.isFiltering = &m.isFiltering;
    s.removeChip = [c](const QString &key, const QVariant &value) { if (c) c->removeAppliedFilter(key, value); };
    s.clearChips = [c] {
        if (!c)
            return;
        // The form is cleared before the fetch starts, so that the new request is made without the
        // old filters.
        c->clearFilterForm();
        c->fetchCompanies();
    };
    return s;
}

void openAddCompany()
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-new-company"_s);
}

} // namespace

// The source is built by a lambda called on the spot, because the base class needs it before this
// object's own constructor body runs. At that time the object is not yet built, so the lambda may
// store this for later clicks but must not use it.
CompaniesTabContent::CompaniesTabContent(QWidget *parent) : CompanyRowsView([this] {
    Source s = allCompaniesSource();
    s.onFilter = [this] { [[maybe_unused]] auto sheet = showCompanyFilterSheet(this); };
    s.onCreate = openAddCompany;
    return s;
}(), parent)
{
    setObjectName(u"CompaniesTabContent"_s);
}

MyCompaniesTabContent::MyCompaniesTabContent(QWidget *parent) : CompanyRowsView([] {
    MyCompaniesController &m = MyCompaniesController::findOrPut();
    QPointer<MyCompaniesController> c(&m);
    Source s = ownCompaniesSource(m);
    s.countNoun = u"My Companies"_s;
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshMyCompanies(); };
    s.loadMore = [c]() -> QCoro::Task<void> {
        // The next page is asked for only if there is one and none is on its way, so reaching the
        // end of the list repeatedly does not start the same fetch twice.
        if (c && c->hasMore() && !c->isLoadingMore())
            co_await c->fetchMyCompanies(true);
    };
    s.onCreate = openAddCompany;
    return s;
}(), parent)
{
    setObjectName(u"MyCompaniesTabContent"_s);
}

CompanyListTabContent::CompanyListTabContent(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CompanyListTabContent"_s);
    CompanyListController &lists = CompanyListController::findOrPut();
    QPointer<CompanyListController> c(&lists);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(16, 8, 16, 16);
    m_column->setSpacing(4);
    SmartRefreshLoads loads;
    followNextPages(loads, lists);
    loads.refresh = [c] { return c->refreshCompanyLists(); };
    loads.loadMore = [c] { return c->fetchCompanyLists(true); };
    loads.footer = SmartRefreshLoads::Footer::List;
    QScrollArea *scroll = verticalScroll(m_content);
    m_list = new AppSmartRefresh(scroll, std::move(loads));
    page->addWidget(m_list);

    // Made once: the floating search row, the selection bar, the
    // placeholder, the count, the empty state and the rows by list.
    m_search = new InlineSearchBar(
        lists.searchQuery, [c](const QString &text) { if (c) c->onSearchChanged(text); }, u"Search"_s, {}, true,
        u"assets/svg/filter.svg"_s, 8);
    m_search->setObjectName(u"search"_s);
    m_header = new FloatingHeader(scroll, floatingSearchRow(m_search));
    m_column->addWidget(m_header->slot());

    m_selectionBar = new QWidget;
    m_selectionBar->setObjectName(u"selectionBar"_s);
    auto *row = new QHBoxLayout(m_selectionBar);
    m_selectedCount = new QLabel(m_selectionBar);
    m_selectedCount->setObjectName(u"selectedCount"_s);
    row->addWidget(m_selectedCount);
    row->addStretch();
    m_delete = barButton(u"Delete"_s, u"#DB0000"_s, u"delete"_s, m_selectionBar);
    m_delete->setObjectName(u"delete"_s);
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    row->addWidget(m_delete);
    auto *cancel = barButton(u"Cancel"_s, u"#677489"_s, u"close"_s, m_selectionBar);
    connect(cancel, &QPushButton::clicked, this, [c] { if (c) c->clearSelection(); });
    row->addWidget(cancel);
    m_column->addWidget(m_selectionBar);

    m_loading = new ContactsCompaniesListShimmer(10);
    // The placeholder and the empty view below each have a stretch of 1. Rebuild sets the end
    // stretch to 0 while either shows, so the one visible gets the whole free height.
    m_column->addWidget(m_loading, 1);
    m_count = new CommonListCountSortWidget([c] { return c ? int(c->totalLists()) : 0; }, u"Company Lists"_s, false,
                                            false);
    m_count->setObjectName(u"count"_s);
    m_column->addWidget(m_count);

    EmptyStateWidget::Options options;
    options.imagePath = u"assets/svg/company_list.svg"_s;
    options.description = u"Create lists to organize your companies"_s;
    options.isPrimaryBtnShow = true;
    options.buttonText = u"Create Company List"_s;
    QPointer<CompanyListTabContent> self(this);
    options.onButtonPressed = [self, c] {
        // Guarded pointers go in as parameters, so they live in the coroutine's own frame and
        // outlast the click handler.
        [](QPointer<CompanyListTabContent> view, QPointer<CompanyListController> lists) -> QCoro::Task<void> {
            if (!co_await CreateListBottomSheet::show(view, u"lead.Company"_s) || !lists)
                co_return;
            // The lists are fetched again even if the tab was closed meanwhile, as the
            // controller's data outlives the view. Only the message needs the view, hence the
            // separate test after the fetch.
            co_await lists->fetchCompanyLists();
            if (view)
                customSnackBar(view, u"List created successfully"_s, ToastType::success);
        }(self, c);
    };
    m_empty = new EmptyStateWidget(u"No Lists Yet"_s, options);
    m_column->addWidget(m_empty, 1);

    auto *rowsBox = new QWidget;
    m_rowsColumn = new QVBoxLayout(rowsBox);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(4);
    m_column->addWidget(rowsBox);
    // Must remain the last item: rebuild addresses it as count() - 1.
    m_column->addStretch(1);
    m_rows = std::make_unique<KeyedRows<qint64, SelectableRow<CompanyList>>>(
        m_rowsColumn, [](const SelectableRow<CompanyList> &row) { return row.record.id; },
        [self, ctrl = c](const SelectableRow<CompanyList> &row) -> QWidget * {
            const CompanyList &entry = row.record;
            CommonListItem::Params params;
            params.title = entry.name;
            params.count = QString::number(entry.recordCount);
            params.kindLabel = u"Companies"_s;
            params.description = entry.description.value_or(QString());
            params.iconPath = u"assets/svg/company_list.svg"_s;
            params.selectionMode = row.selecting;
            params.selected = row.selected;
            // Taken by value, since the entry is a reference that ends with this call while the
            // handlers live on with the row.
            const qint64 id = entry.id;
            // Selection taps have a callback of their own here, whereas CompanyRowsView::open
            // tells the two kinds of tap apart itself.
            params.onSelectionTap = [ctrl, id] { if (ctrl) ctrl->toggleListSelection(id); };
            params.onTap = [self, id] {
                if (self)
                    pushCompanyPage(self, new CompanyListDetailScreen(QVariantMap{{u"id"_s, id}}));
            };
            params.onLongPress = [ctrl, id] {
                if (!ctrl)
                    return;
                ctrl->isSelectionMode.set(true);
                ctrl->toggleListSelection(id);
            };
            return new CommonListItem(params);
        });

    // A braced list needs one element type, so only these two flags share the loop; the other
    // values are watched one by one.
    for (auto *rx : {&lists.isLoading, &lists.isSelectionMode})
        rx->watch(this, [this] { rebuild(); });
    lists.companyLists.watch(this, [this] { rebuild(); });
    lists.selectedListIds.watch(this, [this] { rebuild(); });
    lists.totalLists.watch(this, [this] { rebuild(); });
    lists.searchQuery.watch(this, [this] { rebuild(); });
    rebuild();
}

CompanyListTabContent::~CompanyListTabContent() = default;

QList<QWidget *> CompanyListTabContent::rows() const
{
    QList<QWidget *> found;
    for (QWidget *row : m_rows->rows())
        if (row)
            found.append(row);
    return found;
}

bool CompanyListTabContent::searchShown() const
{
    return m_header->isVisible();
}

// Brings the tab in line with the controller. One of three things fills the space under the search
// row: the placeholder, the empty view or the rows.
void CompanyListTabContent::rebuild()
{
    CompanyListController &c = CompanyListController::findOrPut();
    const bool selecting = c.isSelectionMode();
    const bool loading = c.isLoading();
    const bool none = c.companyLists.isEmpty();
    // As on the company tabs: a search that finds nothing keeps its row.
    const bool offerSearch = !selecting
        && (!none || !c.searchQuery().isEmpty() || m_search->lineEdit()->hasFocus() || (loading && m_header->isVisible()));
    if (offerSearch != m_header->isVisible())
        m_header->setVisible(offerSearch);
    m_selectionBar->setVisible(selecting);
    const qsizetype count = c.selectedListIds.size();
    m_selectedCount->setText(QString::number(count) + u" Selected"_s);
    platform::setPlainButtonText(m_delete, count > 0 ? u"Delete (%1)"_s.arg(count) : u"Delete"_s);
    m_delete->setEnabled(count > 0);

    // A load with lists already present is no placeholder case: three lists stay on screen during
    // a refresh and just the count goes away.
    const bool placeholder = loading && none;
    // The placeholder stands in for the lists until a refresh's answer: the
    // reader's place waits for them.
    const ScrollHold hold(m_content, placeholder ? ScrollHold::AcrossLoad : ScrollHold::WhileLaidOut);
    m_loading->setVisible(placeholder);
    m_count->count()->refresh();
    m_count->setVisible(!loading && !selecting);
    m_empty->setVisible(!placeholder && none);
    // Either condition means there are no rows to pack at the top, so the end stretch gives up its
    // share to the placeholder or the empty view.
    m_column->setStretch(m_column->count() - 1, placeholder || none ? 0 : 1);
    if (placeholder || none) {
        m_rows->clear();
        return;
    }
    // A list row draws its selection itself: a row whose list or whose
    // selection changed is remade, every other one stays.
    const QList<qint64> &selected = c.selectedListIds.values();
    QList<SelectableRow<CompanyList>> shown;
    for (const CompanyList &entry : c.companyLists)
        shown.append({entry, selecting, selected.contains(entry.id)});
    m_rows->update(shown);
}

// Asks, deletes and reports. After the question it is the controller that is tested, not the tab,
// so a confirmed deletion still runs if the tab has closed; the tab is tested later, before the
// message.
QCoro::Task<void> CompanyListTabContent::deleteSelected()
{
    QPointer<CompanyListTabContent> self(this);
    QPointer<CompanyListController> ctrl(&CompanyListController::findOrPut());
    // The number is read when the question is built. The deletion takes no ids and works on the
    // controller's own selection after the answer.
    const QString text = u"Are you sure you want to delete "_s + QString::number(ctrl->selectedListIds.size())
        + u" list(s)?"_s;
    if (!co_await dtConfirmDelete(this, {u"Delete Lists"_s, text}, DtConfirmLook::TextButtons,
                                  u"companyListDeleteConfirm"_s)
        || !ctrl)
        co_return;
    // Reduced to done or not done, so the reason for a failure is read from the controller's
    // errorMessage, with a general text if that is empty or the controller is gone.
    const bool deleted = co_await actionDone(ctrl->deleteSelectedLists());
    if (!self)
        co_return;
    if (deleted)
        customSnackBar(this, u"Lists deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, ctrl && !ctrl->errorMessage().isEmpty() ? ctrl->errorMessage() : u"Failed to delete lists"_s,
                       ToastType::failed);
}

MasterCompanyScreen::MasterCompanyScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"MasterCompanyScreen"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true; // back to the page that opened the route
    page->addWidget(CustomAppBar::secondary(u"Master Companies"_s, bar, this));
    // The same view as the company tabs, with the master source. It marks its ids as master
    // records, so a tap on record 7 opens the profile with isMaster set and not company 7.
    m_list = new CompanyRowsView(masterCompaniesSource(), this);
    page->addWidget(m_list, 1);
}
