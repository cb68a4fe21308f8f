/*
 * Builds two small-screen pages: the Companies page with its tabs and the page of one saved
 * company list. CompanyScreen watches the tab index and the lists of three controllers, and shows
 * or hides its two buttons by the count of the current tab. CompanyListDetailScreen has a
 * controller of its own: load asks it for the list named in the arguments, its watched values call
 * rebuild, and rebuild picks one of five states and shows either the record rows or a state view.
 * Rows are kept by record id and updated in place.
 */
#include "app/companies/ui/mobile/company_screen.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "app/companies/companies_controller.h"
#include "app/companies/company_tab_controllers.h"
#include "app/companies/ui/mobile/company_tab_contents.h"
#include "app/home/controller/home_controller.h"
#include "app/home/shell/company_tab.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/sheets/create_list_bottom_sheet.h"
#include "app/ui_kit/country_controller.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

CompanyScreen::CompanyScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"CompanyScreen"_s);
    // The controllers are registered before CompanyTab is built and before the watches below;
    // refreshActions looks HomeController up with tryFind and hides both buttons when there is
    // none.
    CompaniesController::findOrPut();
    MyCompaniesController::findOrPut();
    CompanyListController::findOrPut();
    HomeController &home = HomeController::ensureRegistered();

    auto *select = new QToolButton(this);
    select->setObjectName(u"selectForDelete"_s);
    select->setToolTip(u"Select for delete"_s);
    app_icon::setIcon(select, u"checklist"_s, 22, QColor(0x21, 0x96, 0xF3));
    select->setStyleSheet(u"QToolButton{border:none;}"_s);
    connect(select, &QToolButton::clicked, this, [this] { toggleSelection(); });
    m_select = select;
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    bar.actions = {select};
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(CustomAppBar::secondary(u"Companies"_s, bar, this));
    page->addWidget(new CompanyTab(this), 1);

    // The button is a child of the page but in no layout, so it floats over the tab and has to be
    // placed by hand in refreshActions.
    auto *add = new QPushButton(this);
    add->setObjectName(u"addCompany"_s);
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    app_icon::setIcon(add, u"plus"_s, 26, Qt::white);
    add->setStyleSheet(u"QPushButton{background:#2196F3;border:none;border-radius:28px;}"_s);
    // this-> is needed, since the plain name add means the local button here.
    connect(add, &QPushButton::clicked, this, [this] { this->add(); });
    m_add = add;

    for (auto *rx : {&home.companyTabIndex})
        rx->watch(this, [this] { refreshActions(); });
    CompaniesController::findOrPut().companies.watch(this, [this] { refreshActions(); });
    MyCompaniesController::findOrPut().companies.watch(this, [this] { refreshActions(); });
    CompanyListController::findOrPut().companyLists.watch(this, [this] { refreshActions(); });
    refreshActions();
}

void CompanyScreen::refreshActions()
{
    // The count is that of the current tab, so a change of tab and a change in one of the three
    // lists both lead here. With a count of 0 both buttons are hidden.
    auto *home = platform::Locator::instance().tryFind<HomeController>();
    const bool any = home && home->getCurrentCompanyTabCount() > 0;
    m_select->setVisible(any);
    m_add->setVisible(any);
    // 72 is the 56 wide button plus a margin of 16: on a page of 360 by 640 the button goes to
    // 288, 568 and ends 16 short of the right and bottom edges. raise keeps it above the tab.
    m_add->move(width() - 72, height() - 72);
    m_add->raise();
}

void CompanyScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Without a layout nothing else would move the add button when the page changes size.
    refreshActions();
}

void CompanyScreen::toggleSelection()
{
    CompaniesController::findOrPut().toggleSelectionMode();
    MyCompaniesController::findOrPut().toggleSelectionMode();
    CompanyListController &lists = CompanyListController::findOrPut();
    if (lists.isSelectionMode())
        lists.clearSelection();
    else
        lists.isSelectionMode.set(true);
}

void CompanyScreen::add()
{
    auto *home = platform::Locator::instance().tryFind<HomeController>();
    // The Company Lists tab creates a list in a sheet; another tab, or a missing HomeController,
    // leads to the page for a new company. The tab is told by its text, so a renamed tab has to be
    // renamed here too.
    if (home && home->activeCompanyTab() == u"Company Lists") {
        [](QPointer<CompanyScreen> self) -> QCoro::Task<void> {
            if (!co_await CreateListBottomSheet::show(self, u"lead.Company"_s))
                co_return;
            // The reload is awaited, so the success text comes after it. It goes through the
            // controller and so does not need the screen; just the message does, hence the test of
            // self.
            co_await CompanyListController::findOrPut().fetchCompanyLists();
            if (self)
                customSnackBar(self, u"List created successfully"_s, ToastType::success);
        }(this);
        return;
    }
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/add-new-company"_s);
}

namespace {

// One record of a saved company list: its name, the contact person, and
// the website and e-mail; a tap opens the company.
class CompanyListRecordRow : public QWidget
{
public:
    CompanyListRecordRow(const CompanyListRecord &record, QWidget *parent) : QWidget(parent), m_companyId(record.objectId)
    {
        setObjectName(u"recordRow"_s);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        // A record without data still gets a row, but one of height 0 with no margins and no child
        // widgets. mouseReleaseEvent leaves such a row out by testing the height.
        if (!record.recordData) {
            row->setContentsMargins(0, 0, 0, 0);
            setFixedHeight(0);
            return;
        }
        row->setContentsMargins(16, 12, 16, 12);
        const CompanyRecordData &data = *record.recordData;
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        // companyName comes first, then str; "Unknown" appears when neither is set. With
        // companyName unset and str "Acme" the title is "Acme".
        QString title = data.companyName.value_or(data.str.value_or(QString()));
        if (!data.companyName && !data.str)
            title = u"Unknown"_s;
        // Each line is one line, cut with "…" on a narrow screen.
        auto *name = new ElidedLabel(title, this);
        name->setObjectName(u"title"_s);
        name->setFont(uiFont(15, 600));
        texts->addWidget(name);
        if (const QString person = data.contactPerson.value_or(QString()); !person.isEmpty()) {
            auto *line = new ElidedLabel(person, this);
            line->setObjectName(u"contactPerson"_s);
            line->setStyleSheet(u"color:#677489;"_s);
            texts->addWidget(line);
        }
        QStringList links;
        // Empty parts are dropped before joining, so the bar stands just between two values that
        // exist; with neither, there is no line.
        for (const QString &text : {data.website.value_or(QString()), data.email.value_or(QString())})
            if (!text.isEmpty())
                links.append(text);
        if (!links.isEmpty()) {
            auto *line = new ElidedLabel(links.join(u" | "_s), this);
            line->setObjectName(u"links"_s);
            line->setFont(uiFont(12));
            line->setStyleSheet(u"color:#9CA3AF;"_s);
            texts->addWidget(line);
        }
        row->addLayout(texts, 1);
        row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9C, 0xA3, 0xAF), this), 0, Qt::AlignVCenter);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && height() > 0)
            openCompanyProfileSmall(this, m_companyId);
    }

private:
    // Taken from the record's objectId, which names the company to open. It is not record.id, by
    // which the detail screen tells its rows apart.
    qint64 m_companyId;
};

// A record's row under the thin rule that parts it from the row above
// (hidden on the first row).
class CompanyListRecordItem : public QWidget
{
public:
    explicit CompanyListRecordItem(const CompanyListRecord &record)
    {
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        m_rule = CustomDivider::rule(1, this);
        m_rule->setObjectName(u"recordRule"_s);
        column->addWidget(m_rule);
        column->addWidget(new CompanyListRecordRow(record, this));
    }
    // Set again by rebuild after an update, since a search can make another row the first.
    void setFirst(bool first) { m_rule->setVisible(!first); }

private:
    CustomDivider *m_rule = nullptr;
};

// Reads "id" from the arguments and takes just the types Int and LongLong. A missing key gives an
// invalid variant and so no id; a string "12" is refused too, though toLongLong could convert it.
// Without an id, load asks for nothing.
std::optional<qint64> listIdArgument(const QVariantMap &args)
{
    const QVariant id = args.value(u"id"_s);
    const int type = id.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong)
        return std::nullopt;
    return id.toLongLong();
}

} // namespace

CompanyListDetailScreen::CompanyListDetailScreen(const QVariantMap &args, QWidget *parent)
    : QWidget(parent), m_args(args)
{
    setObjectName(u"CompanyListDetailScreen"_s);
    setAutoFillBackground(true);
    // The page's own controller (m_ctrl); another page's stays where it is.
    platform::Locator &locator = platform::Locator::instance();
    CompaniesController &companies = CompaniesController::findOrPut();
    locator.findOrPut<CountryController>([] { return std::make_unique<CountryController>(); });

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    QPointer<CompanyListDetailScreen> self(this);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    // Clears the search, then tries to close the page as an overlay layer. closeLayerOf reports
    // whether it did; going on to the router after that would take a second step back.
    bar.onBackPressed = [self] {
        if (!self)
            return;
        if (self->m_ctrl)
            self->m_ctrl->clearSearch();
        if (auto *host = platform::OverlayHost::of(self); host && host->closeLayerOf(self))
            return;
        if (auto *router = platform::Router::instance())
            router->back();
    };
    auto *appBar = CustomAppBar::secondary(title(), bar, this);
    // Takes the first label found in the app bar, so this rests on the title being that label.
    // rebuild allows for there being none.
    m_title = appBar->findChild<QLabel *>();
    page->addWidget(appBar);
    auto *search = new InlineSearchBar(
        m_ctrl->searchQuery, [self](const QString &text) { if (self && self->m_ctrl) self->m_ctrl->onSearchChanged(text); },
        u"Search"_s, {}, true, u"assets/svg/filter.svg"_s, 8, this);
    auto *searchBox = new QWidget(this);
    auto *searchRow = new QVBoxLayout(searchBox);
    searchRow->setContentsMargins(16, 8, 16, 8);
    searchRow->addWidget(search);
    page->addWidget(searchBox);

    m_content = new QWidget;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 8);
    m_column->setSpacing(0);
    // The description, the state (loading, failed, none) in the rows'
    // place, then the rows, kept by record.
    m_description = new KeptSection(m_content);
    m_column->addWidget(m_description);
    m_stateView = new KeptSection(m_content);
    m_column->addWidget(m_stateView, 1);
    m_rows = std::make_unique<KeyedRows<qint64, CompanyListRecord>>(
        m_column, [](const CompanyListRecord &record) { return record.id; },
        [](const CompanyListRecord &record) -> QWidget * { return new CompanyListRecordItem(record); },
        KeyedRows<qint64, CompanyListRecord>::Refresh{}, 2);
    // Has to stay the last item: rebuild finds it at count() - 1 to change its stretch.
    m_column->addStretch(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_content);
    QPointer<CompanyListDetailController> ctrl = m_ctrl.pointer();
    m_refresh = new AppSmartRefresh(
        scroll, {.guard = ctrl.data(),
                 .refresh = [ctrl] { return ctrl->refreshCompanyListDetail(); },
                 .failed = [ctrl] { return !ctrl->errorMessage().isEmpty(); }});
    page->addWidget(m_refresh, 1);

    // The watches come first, then a rebuild for the state at hand, then load, whose changes
    // arrive through the watches.
    m_ctrl->listDetail.watch(this, [this] { rebuild(); });
    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->errorMessage.watch(this, [this] { rebuild(); });
    m_ctrl->filteredRecords.watch(this, [this] { rebuild(); });
    rebuild();
    load();
    companies.getIndustries();
}

// Defined here, where the row types are complete, because the unique_ptr in m_rows needs the full
// type to destroy what it holds.
CompanyListDetailScreen::~CompanyListDetailScreen() = default;

QString CompanyListDetailScreen::title() const
{
    return m_ctrl && m_ctrl->listDetail() ? m_ctrl->listDetail()->listName : u"Company Lists"_s;
}

void CompanyListDetailScreen::load()
{
    if (const auto id = listIdArgument(m_args); id && m_ctrl)
        m_ctrl->fetchCompanyListDetail(*id);
}

// Looks inside each item for the widget named "recordRow", a name set in CompanyListRecordRow, and
// steps over null items. In a state other than "list" the result is empty.
QList<QWidget *> CompanyListDetailScreen::rows() const
{
    QList<QWidget *> found;
    if (m_state != u"list")
        return found;
    for (QWidget *item : m_rows->rows())
        if (auto *row = item ? item->findChild<QWidget *>(u"recordRow"_s) : nullptr)
            found.append(row);
    return found;
}

// What changed is updated in place: a search or a reload keeps the rows of
// the records still shown, and the search row above keeps its focus.
void CompanyListDetailScreen::rebuild()
{
    if (m_title)
        m_title->setText(title());
    if (!m_ctrl)
        return;
    CompanyListDetailController &c = *m_ctrl;
    QPointer<CompanyListDetailScreen> self(this);
    const QString description = c.listDetail() ? c.listDetail()->listDescription.value_or(QString()) : QString();
    m_description->show(description.toUtf8(), [&]() -> QWidget * {
        if (description.isEmpty())
            return nullptr;
        auto *strip = new QLabel(description);
        strip->setObjectName(u"description"_s);
        // With its default format QLabel would guess, and a description that looks like HTML would
        // be shown as rich text.
        strip->setTextFormat(Qt::PlainText);
        strip->setWordWrap(true);
        strip->setStyleSheet(u"background:rgba(33,150,243,0.05);color:#677489;padding:10px 16px;"_s);
        return strip;
    });
    QString stateText;
    // The order decides. Loading counts just while there is no list yet, so a reload keeps the
    // rows on screen, and an error comes before the list and replaces rows already loaded. With 12
    // records, a search that matches 3 gives "list" and one that matches none gives "empty" with
    // "No companies found".
    if (c.isLoading() && !c.listDetail()) {
        m_state = u"loading"_s;
    } else if (!c.errorMessage().isEmpty()) {
        m_state = u"error"_s;
        stateText = c.errorMessage();
    } else if (!c.listDetail()) {
        m_state = u"noList"_s;
    } else if (!c.filteredRecords.isEmpty()) {
        m_state = u"list"_s;
    } else {
        m_state = u"empty"_s;
        stateText = c.searchQuery().isEmpty() ? u"No companies in this list"_s : u"No companies found"_s;
    }
    const bool listed = m_state == u"list";
    // Only the rows pull to refresh; the other states have their buttons.
    m_refresh->setEnablePullDown(listed);
    m_stateView->setVisible(!listed);
    // With rows, the trailing stretch takes the spare height and keeps them at the top; otherwise
    // it gives way and the state view, added with stretch 1, fills the page.
    m_column->setStretch(m_column->count() - 1, listed ? 1 : 0);
    if (listed) {
        m_rows->update(c.filteredRecords.values());
        bool first = true;
        // The cast holds because the factory given to KeyedRows makes CompanyListRecordItem and
        // nothing else; a change there has to be made here too.
        for (QWidget *item : m_rows->rows()) {
            if (item)
                static_cast<CompanyListRecordItem *>(item)->setFirst(first);
            first = false;
        }
        return;
    }
    m_rows->clear();
    // An empty button text means no button, and the action is then dropped, as for "noList".
    const auto empty = [&](const QString &title, const QString &button, std::function<void()> action) -> QWidget * {
        EmptyStateWidget::Options options;
        options.imagePath = u"assets/svg/contact_tab.svg"_s;
        if (!button.isEmpty()) {
            options.isPrimaryBtnShow = true;
            options.buttonText = button;
            options.onButtonPressed = std::move(action);
        }
        return new EmptyStateWidget(title, options);
    };
    // The key joins state and text, because the builder reads both: "empty" has two texts, and an
    // error can change its message.
    m_stateView->show(valuesKey({m_state, stateText}), [&]() -> QWidget * {
        if (m_state == u"loading")
            return new ContactsCompaniesListShimmer(10);
        if (m_state == u"error")
            return empty(stateText, u"Retry"_s, [self] { if (self) self->load(); });
        if (m_state == u"noList")
            return empty(u"No company lists found"_s, {}, {});
        // The click comes later, so the closure holds a guarded pointer and does nothing once the
        // controller is gone.
        QPointer<CompanyListDetailController> ctrl = m_ctrl.pointer();
        return empty(stateText, u"Refresh"_s, [ctrl] { if (ctrl) ctrl->refreshCompanyListDetail(); });
    });
}
