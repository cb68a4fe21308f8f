#include "app/companies/ui/mobile/company_tab_contents.h"

#include "app/ui_kit/forms/page_frame.h"

#include "app/auth/access/access_controller.h"
#include "app/companies/companies_controller.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/master_company_controller.h"
#include "app/companies/ui/mobile/company_common_list.h"
#include "app/companies/ui/mobile/company_filter.h"
#include "app/companies/ui/mobile/company_screen.h"
#include "app/core/app_pages.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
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

QString listLabel(const CompanyList &list)
{
    return list.recordCount >= 1 ? list.name + u" ("_s + QString::number(list.recordCount) + u" companies)"_s
                                 : list.name;
}

QPushButton *barButton(const QString &text, const QString &color, const QString &icon, QWidget *parent)
{
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    app_icon::setIcon(button, icon, 16, QColor(color));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(uiFont(14, 600));
    button->setStyleSheet(u"QPushButton{color:%1;border:none;padding:6px 8px;}"
                          "QPushButton:disabled{color:#B0B7C3;}"_s.arg(color));
    return button;
}

void clearColumn(QVBoxLayout *column)
{
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace company_small_lists

using namespace company_small_lists;

void pushCompanyPage(QWidget *context, QWidget *page)
{
    smallPushFullPage(context, page);
}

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
    loads.refresh = m_source.refresh;
    loads.loadMore = m_source.loadMore;
    followNextPages(loads, m_source.isLoading, m_source.isLoadingMore, m_source.hasMore, m_source.loadError);
    loads.footer = SmartRefreshLoads::Footer::List;
    m_list = new AppSmartRefresh(verticalScroll(m_content), std::move(loads));
    page->addWidget(m_list);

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
    rebuild();
}

QString CompanyRowsView::shownState() const { return m_state; }

RefreshController *CompanyRowsView::refreshState() const { return m_list->state(); }

QList<QWidget *> CompanyRowsView::rows() const
{
    QList<QWidget *> found;
    for (auto *row : m_content->findChildren<CompanyCommonList *>())
        if (!row->property("closing").toBool())
            found.append(row);
    return found;
}

QString CompanyRowsView::countText() const
{
    return u"Showing "_s + QString::number(m_source.total ? (*m_source.total)() : 0) + u" Companies"_s;
}

void CompanyRowsView::rebuild()
{
    for (auto *old : m_content->findChildren<CompanyCommonList *>())
        old->setProperty("closing", true);
    clearColumn(m_column);
    m_selectionBar = nullptr;
    const QList<CompanyData> companies = m_source.companies->values();
    const bool loading = (*m_source.isLoading)();
    const bool selecting = (*m_source.isSelectionMode)();
    const bool filtering = m_source.isFiltering && (*m_source.isFiltering)();
    const QString search = m_source.searchQuery ? (*m_source.searchQuery)() : QString();

    if (selecting) {
        m_selectionBar = buildSelectionBar();
        m_column->addWidget(m_selectionBar);
    } else if (!companies.isEmpty() || (m_source.searchAwareEmptyState && !search.isEmpty())) {
        auto *bar = new InlineSearchBar(*m_source.searchQuery, m_source.onSearchChanged, u"Search"_s,
                                        m_source.onFilter, true, u"assets/svg/filter.svg"_s, 8);
        bar->setObjectName(u"search"_s);
        m_column->addWidget(bar);
    }
    if (m_source.chips && !selecting)
        m_column->addWidget(new AppliedFiltersList(*m_source.chips, m_source.removeChip, m_source.clearChips));
    if (filtering) {
        m_state = u"filtering"_s;
        m_column->addWidget(new LoadingSpinner, 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        return;
    }
    if (loading && companies.isEmpty()) {
        m_state = u"loading"_s;
        m_column->addWidget(new ContactsCompaniesListShimmer(10), 1);
        return;
    }
    if (const std::optional<QString> failure = m_source.loadError ? (*m_source.loadError)() : std::nullopt;
        failure && companies.isEmpty()) {
        m_state = u"failed"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_list.svg"_s;
        options.description = *failure;
        options.isPrimaryBtnShow = bool(m_source.refresh);
        options.buttonText = u"Retry"_s;
        QPointer<CompanyRowsView> self(this);
        options.onButtonPressed = [self] {
            if (self && self->m_source.refresh)
                [[maybe_unused]] auto retrying = self->m_source.refresh();
        };
        m_column->addWidget(new EmptyStateWidget(DtLoadErrorPanel::titleFor(u"companies"_s), options), 1);
        return;
    }
    if (companies.isEmpty()) {
        m_state = u"empty"_s;
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_list.svg"_s;
        QString title = u"No companies yet"_s;
        options.description = u"Add companies to start managing your records"_s;
        if (m_source.searchAwareEmptyState && !search.isEmpty()) {
            title = u"No Results Found"_s;
            options.description = u"We couldn't find any companies matching \""_s + search + u'"';
        }
        options.isPrimaryBtnShow = true;
        options.buttonText = u"Create Company"_s;
        options.onButtonPressed = m_source.onCreate;
        options.isSecondaryBtnShow = true;
        options.secondaryButtonText = u"Import Companies"_s;
        m_column->addWidget(new EmptyStateWidget(title, options), 1);
        return;
    }
    m_state = u"list"_s;
    if (!loading && !selecting) {
        auto *count = new QLabel(countText());
        count->setObjectName(u"count"_s);
        count->setFont(uiFont(13, 500));
        count->setStyleSheet(u"color:#677489;"_s);
        m_column->addWidget(count);
    }
    const QList<qint64> selected = m_source.selectedIds->values();
    QPointer<CompanyRowsView> self(this);
    for (const CompanyData &company : companies) {
        CompanyCommonList::Params params = CompanyCommonList::paramsOf(company);
        params.selectionMode = selecting;
        params.selected = selected.contains(company.id);
        const qint64 id = company.id;
        params.onTap = [self, company] {
            if (self)
                self->open(company);
        };
        params.onLongPress = [self, id] {
            if (!self)
                return;
            if (!(*self->m_source.isSelectionMode)())
                self->m_source.isSelectionMode->set(true);
            self->m_source.toggle(id);
        };
        m_column->addWidget(new CompanyCommonList(params));
    }
    m_column->addStretch(1);
}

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
    const qsizetype count = m_source.selectedIds->size();
    auto *label = new QLabel(QString::number(count) + u" Selected"_s, bar);
    label->setObjectName(u"selectedCount"_s);
    label->setFont(uiFont(14, 600));
    first->addWidget(label);
    first->addStretch();
    auto *remove = barButton(count > 0 ? u"Delete (%1)"_s.arg(count) : u"Delete"_s, u"#DB0000"_s, u"delete"_s, bar);
    remove->setObjectName(u"delete"_s);
    remove->setEnabled(count > 0);
    connect(remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
    first->addWidget(remove);
    auto *cancel = barButton(u"Cancel"_s, u"#677489"_s, u"close"_s, bar);
    cancel->setObjectName(u"cancel"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_source.clearSelection(); });
    first->addWidget(cancel);
    column->addLayout(first);
    if (m_source.addToList && AccessController::ensureRegistered().canAddCompanyToList()) {
        auto *add = new QPushButton(u"Add To List"_s, bar);
        add->setObjectName(u"addToList"_s);
        app_icon::setIcon(add, u"plus"_s, 16, QColor(0x21, 0x96, 0xF3));
        add->setEnabled(count > 0);
        add->setFont(uiFont(14, 600));
        add->setStyleSheet(u"QPushButton{border:1px solid #2196F3;color:#2196F3;border-radius:8px;padding:8px;"
                           "background:white;}QPushButton:disabled{border-color:#D0D5DD;color:#B0B7C3;}"_s);
        connect(add, &QPushButton::clicked, this, [this] { showAddToList(); });
        column->addWidget(add);
    }
    return bar;
}

QCoro::Task<void> CompanyRowsView::deleteSelected()
{
    QPointer<CompanyRowsView> self(this);
    auto asking = dtConfirmDelete(this, {u"Delete Companies"_s, deleteText(m_source.selectedIds->size())},
                                  DtConfirmLook::TextButtons, u"companyDeleteConfirm"_s);
    if (!co_await asking || !self)
        co_return;
    platform::RxString *error = m_source.errorMessage;
    const bool deleted = co_await m_source.deleteSelected();
    if (!self)
        co_return;
    if (deleted)
        customSnackBar(this, u"Companies deleted successfully"_s, ToastType::success);
    else
        customSnackBar(this, error && !(*error)().isEmpty() ? (*error)() : u"Failed to delete companies"_s,
                       ToastType::failed);
}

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
        [](QPointer<CompanyRowsView> view, bool *again) -> QCoro::Task<void> {
            const bool created = co_await CreateListBottomSheet::show(view, u"lead.Company"_s);
            if (!view || !created)
                co_return;
            customSnackBar(view, u"List created successfully"_s, ToastType::success);
            *again = true;
            if (auto *host = platform::OverlayHost::of(view))
                host->closeTopLayer();
        }(self, &createAnother);
    };
    const auto fetch = m_source.fetchLists;
    const auto loader = [fetch](int page, QString search) -> QCoro::Task<LoadResult<QList<CompanyList>>> {
        const ObjectsPage fetched = co_await fetch(page, search);
        co_return fetched.map([](const QList<QJsonObject> &entries) {
            QList<CompanyList> lists;
            for (const QJsonObject &entry : entries)
                lists.append(CompanyList::fromJson(entry));
            return lists;
        });
    };
    const auto onConfirm = [self](QList<int> ids) -> QCoro::Task<void> {
        if (!self || ids.isEmpty())
            co_return;
        platform::RxString *error = self->m_source.errorMessage;
        const bool added = co_await self->m_source.addToList(ids.first());
        if (!self)
            co_return;
        if (added) {
            customSnackBar(self, u"Companies added to list successfully"_s, ToastType::success);
            self->m_source.clearSelection();
        } else {
            customSnackBar(self,
                           error && !(*error)().isEmpty() ? (*error)() : u"Failed to add companies to list"_s,
                           ToastType::failed);
        }
    };
    const auto listKey = [](const CompanyList &list) { return int(list.id); };
    co_await UnifiedPickerBottomSheet::show<CompanyList>(
        this, listLabel, loader, listKey, false, onConfirm,
        u"Add to List"_s, options);
    if (self && createAnother)
        co_await self->showAddToList();
}

namespace {

// The parts every company list controller holds.
CompanyRowsView::Source sharedCompaniesSource(CompanyRowsController &m)
{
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
    s.errorMessage = &m.errorMessage;
    s.loadError = &m.loadError;
    s.onSearchChanged = [c](const QString &text) { if (c) c->onSearchChanged(text); };
    s.toggle = [c](qint64 id) { if (c) c->toggleCompanySelection(id); };
    s.clearSelection = [c] { if (c) c->clearSelection(); };
    s.deleteSelected = [c]() -> QCoro::Task<bool> { co_return c && co_await actionDone(c->deleteSelectedCompanies()); };
    return s;
}

// The all-companies and my-companies lists also add to saved lists.
template <class Controller>
CompanyRowsView::Source ownCompaniesSource(Controller &m)
{
    QPointer<Controller> c(&m);
    CompanyRowsView::Source s = sharedCompaniesSource(m);
    s.fetchLists = [c](int page, QString search) -> QCoro::Task<ObjectsPage> {
        co_return c ? co_await c->fetchCompanyLists(page, search) : ObjectsPage::loaded({});
    };
    s.addToList = [c](qint64 id) -> QCoro::Task<bool> { co_return c ? co_await c->addCompaniesToList(id) : false; };
    return s;
}

CompanyRowsView::Source masterCompaniesSource()
{
    MasterCompanyController &m = MasterCompanyController::findOrPut();
    QPointer<MasterCompanyController> c(&m);
    CompanyRowsView::Source s = sharedCompaniesSource(m);
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshMasterCompany(); };
    s.loadMore = [c]() -> QCoro::Task<void> { if (c) co_await c->fetchMasterCompany(true); };
    s.searchAwareEmptyState = true;
    // A master id names another record than a company of the same id.
    s.masterRecords = true;
    return s;
}

CompanyRowsView::Source allCompaniesSource()
{
    CompaniesController &m = CompaniesController::findOrPut();
    QPointer<CompaniesController> c(&m);
    CompanyRowsView::Source s = ownCompaniesSource(m);
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshCompanies(); };
    s.loadMore = [c]() -> QCoro::Task<void> { if (c) co_await c->fetchCompanies(true); };
    s.chips = &m.appliedFilters;
    s.isFiltering = &m.isFiltering;
    s.removeChip = [c](const QString &key, const QVariant &value) { if (c) c->removeAppliedFilter(key, value); };
    s.clearChips = [c] {
        if (!c)
            return;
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
    s.refresh = [c]() -> QCoro::Task<void> { if (c) co_await c->refreshMyCompanies(); };
    s.loadMore = [c]() -> QCoro::Task<void> {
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
    m_list = new AppSmartRefresh(verticalScroll(m_content), std::move(loads));
    page->addWidget(m_list);
    for (auto *rx : {&lists.isLoading, &lists.isSelectionMode})
        rx->watch(this, [this] { rebuild(); });
    lists.companyLists.watch(this, [this] { rebuild(); });
    lists.selectedListIds.watch(this, [this] { rebuild(); });
    lists.totalLists.watch(this, [this] { rebuild(); });
    rebuild();
}

QList<QWidget *> CompanyListTabContent::rows() const
{
    QList<QWidget *> found;
    for (auto *row : m_content->findChildren<CommonListItem *>())
        if (!row->property("closing").toBool())
            found.append(row);
    return found;
}

void CompanyListTabContent::rebuild()
{
    for (auto *old : m_content->findChildren<CommonListItem *>())
        old->setProperty("closing", true);
    clearColumn(m_column);
    CompanyListController &c = CompanyListController::findOrPut();
    QPointer<CompanyListController> ctrl(&c);
    const bool selecting = c.isSelectionMode();
    if (selecting) {
        auto *bar = new QWidget;
        auto *row = new QHBoxLayout(bar);
        const qsizetype count = c.selectedListIds.size();
        row->addWidget(new QLabel(QString::number(count) + u" Selected"_s, bar));
        row->addStretch();
        auto *remove = barButton(count > 0 ? u"Delete (%1)"_s.arg(count) : u"Delete"_s, u"#DB0000"_s, u"delete"_s, bar);
        remove->setObjectName(u"delete"_s);
        remove->setEnabled(count > 0);
        connect(remove, &QPushButton::clicked, this, [this] { deleteSelected(); });
        row->addWidget(remove);
        auto *cancel = barButton(u"Cancel"_s, u"#677489"_s, u"close"_s, bar);
        connect(cancel, &QPushButton::clicked, this, [ctrl] { if (ctrl) ctrl->clearSelection(); });
        row->addWidget(cancel);
        m_column->addWidget(bar);
    } else if (!c.companyLists.isEmpty()) {
        m_column->addWidget(new InlineSearchBar(
            c.searchQuery, [ctrl](const QString &text) { if (ctrl) ctrl->onSearchChanged(text); }, u"Search"_s, {},
            true, u"assets/svg/filter.svg"_s, 8));
    }
    if (c.isLoading() && c.companyLists.isEmpty()) {
        m_column->addWidget(new ContactsCompaniesListShimmer(10), 1);
        return;
    }
    if (!c.isLoading() && !selecting) {
        auto *count = new QLabel(u"Showing "_s + QString::number(c.totalLists()) + u" Company Lists"_s);
        count->setObjectName(u"count"_s);
        count->setFont(uiFont(13, 500));
        count->setStyleSheet(u"color:#677489;"_s);
        m_column->addWidget(count);
    }
    if (c.companyLists.isEmpty()) {
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/company_list.svg"_s;
        options.description = u"Create lists to organize your companies"_s;
        options.isPrimaryBtnShow = true;
        options.buttonText = u"Create Company List"_s;
        QPointer<CompanyListTabContent> self(this);
        options.onButtonPressed = [self, ctrl] {
            [](QPointer<CompanyListTabContent> view, QPointer<CompanyListController> lists) -> QCoro::Task<void> {
                if (!co_await CreateListBottomSheet::show(view, u"lead.Company"_s) || !lists)
                    co_return;
                co_await lists->fetchCompanyLists();
                if (view)
                    customSnackBar(view, u"List created successfully"_s, ToastType::success);
            }(self, ctrl);
        };
        m_column->addWidget(new EmptyStateWidget(u"No Lists Yet"_s, options), 1);
        return;
    }
    const QList<qint64> selected = c.selectedListIds.values();
    QPointer<CompanyListTabContent> self(this);
    for (const CompanyList &entry : c.companyLists) {
        CommonListItem::Params params;
        params.title = entry.name;
        params.count = QString::number(entry.recordCount);
        params.kindLabel = u"Companies"_s;
        params.description = entry.description.value_or(QString());
        params.iconPath = u"assets/svg/company_list.svg"_s;
        params.selectionMode = selecting;
        params.selected = selected.contains(entry.id);
        const qint64 id = entry.id;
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
        m_column->addWidget(new CommonListItem(params));
    }
    m_column->addStretch(1);
}

QCoro::Task<void> CompanyListTabContent::deleteSelected()
{
    QPointer<CompanyListTabContent> self(this);
    QPointer<CompanyListController> ctrl(&CompanyListController::findOrPut());
    const QString text = u"Are you sure you want to delete "_s + QString::number(ctrl->selectedListIds.size())
        + u" list(s)?"_s;
    if (!co_await dtConfirmDelete(this, {u"Delete Lists"_s, text}, DtConfirmLook::TextButtons,
                                  u"companyListDeleteConfirm"_s)
        || !ctrl)
        co_return;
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
    page->addWidget(CustomAppBar::secondary(u"Master Companies"_s, {}, this));
    m_list = new CompanyRowsView(masterCompaniesSource(), this);
    page->addWidget(m_list, 1);
}
