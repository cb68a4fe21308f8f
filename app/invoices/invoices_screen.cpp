#include "app/invoices/invoices_screen.h"
#include "app/lists/table/dt_section_failure.h"

#include "app/invoices/invoice_client_sheet.h"
#include "app/invoices/invoice_controller.h"
#include "app/invoices/invoice_widgets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/search_and_chips.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/kpi_card.h"
#include "app/ui_kit/skeletons/small_list_shimmers.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The figures and the search field above the tabs: as they give way, they
// slide up under the app bar rather than squeeze.
class InvoiceListHeader : public QWidget
{
public:
    explicit InvoiceListHeader(QWidget *parent) : QWidget(parent)
    {
        m_content = new QWidget(this);
    }
    QWidget *content() const { return m_content; }
    int fullHeight() const { return m_content->sizeHint().height(); }
    // -1: all of it.
    void setShown(int shown)
    {
        m_shown = shown;
        updateGeometry();
        place();
    }
    QSize sizeHint() const override
    {
        const QSize full = m_content->sizeHint();
        return {full.width(), m_shown < 0 ? full.height() : m_shown};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent *) override { place(); }

private:
    void place()
    {
        const int full = fullHeight();
        m_content->setGeometry(0, height() - full, width(), full);
    }

    QWidget *m_content;
    int m_shown = -1;
};

InvoiceController &invoiceListController()
{
    return platform::Locator::instance().findOrPut<InvoiceController>([] { return std::make_unique<InvoiceController>(); });
}

} // namespace

// ---- texts ----------------------------------------------------------------------

QString invoice_list::badgeText(const InvoiceModel &invoice, const QDate &today)
{
    const QString bullet = u"• "_s;
    if (!invoice.dueDate)
        return bullet + invoice_status::label(invoice.status);
    switch (invoice.status) {
    case InvoiceStatus::overdue:
        return bullet + QString::number(invoice_format::daysBetween(*invoice.dueDate, today)) + u"d overdue"_s;
    case InvoiceStatus::pending: {
        const qint64 d = invoice_format::daysBetween(today, *invoice.dueDate);
        if (d == 0)
            return bullet + u"Due today"_s;
        if (d < 0)
            return bullet + QString::number(-d) + u"d overdue"_s;
        return bullet + u"Due in "_s + QString::number(d) + u'd';
    }
    case InvoiceStatus::paid: return bullet + u"Paid"_s;
    case InvoiceStatus::unknown: break;
    }
    return bullet + u"Unknown"_s;
}

QString invoice_list::dueText(const QDate &due)
{
    return u"Due "_s + invoice_format::dayMonthYear(due);
}

// ---- card -----------------------------------------------------------------------

InvoiceCard::InvoiceCard(InvoiceModel invoice, QWidget *parent) : QWidget(parent), m_invoice(std::move(invoice))
{
    setObjectName(u"InvoiceCard"_s);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 12, 14, 12);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    top->addWidget(invoice_ui::label(m_invoice.invoiceId, u"font-size:12px;color:#677489;"_s, this));
    top->addStretch();
    m_amount = invoice_ui::label(amountText(), u"font-size:15px;font-weight:700;color:#1E9BE1;"_s, this);
    top->addWidget(m_amount);
    column->addLayout(top);

    m_client = invoice_ui::label(m_invoice.clientDetails.name, u"font-size:14px;font-weight:600;color:#1B1B1B;"_s, this);
    m_client->setMinimumWidth(0);
    m_client->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_client);

    auto *bottom = new QHBoxLayout;
    const InvoiceStatus status = m_invoice.status;
    auto *statusBadge = invoice_ui::badge(invoice_list::badgeText(m_invoice, invoice_format::today()),
                                          invoice_status::badgeBackground(status), invoice_status::textColor(status),
                                          QString(), this);
    m_badge = statusBadge->findChild<QLabel *>(u"badgeText"_s);
    bottom->addWidget(statusBadge);
    bottom->addStretch();
    if (m_invoice.dueDate) {
        bottom->addWidget(app_icon::view(u"calender"_s, 13, QColor(0x67, 0x74, 0x89), this));
        bottom->addWidget(invoice_ui::label(invoice_list::dueText(*m_invoice.dueDate), u"font-size:12px;color:#677489;"_s, this));
    }
    column->addLayout(bottom);
}

QString InvoiceCard::amountText() const
{
    return invoice_format::money(m_invoice.currency.symbol, m_invoice.amount);
}

QString InvoiceCard::clientText() const
{
    return m_client->text();
}

QString InvoiceCard::badgeText() const
{
    return m_badge ? m_badge->text() : QString();
}

void InvoiceCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The client name is cut to the width the card has now.
    const int width = qMax(0, contentsRect().width() - layout()->contentsMargins().left() - layout()->contentsMargins().right());
    m_client->setText(m_client->fontMetrics().elidedText(m_invoice.clientDetails.name, Qt::ElideRight, width));
}

void InvoiceCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(box, 12, 12);
    p.fillPath(outline, Qt::white);
    p.save();
    p.setClipPath(outline);
    p.fillRect(QRectF(box.left(), box.top(), 5, box.height()), invoice_status::textColor(m_invoice.status));
    p.restore();
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    p.drawPath(outline);
}

void InvoiceCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped();
        if (auto *router = platform::Router::instance())
            router->toNamed(u"/invoice-detail"_s, {{u"invoice"_s, QVariant::fromValue(m_invoice)}});
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- tab view -------------------------------------------------------------------

InvoicesTabView::InvoicesTabView(InvoiceController &controller, int tab, QWidget *parent)
    : QWidget(parent), m_ctrl(controller), m_tab(tab)
{
    setObjectName(u"InvoicesTabView%1"_s.arg(tab));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack);

    m_stack->addWidget(new InvoiceListShimmer(6, m_stack));

    auto *scroll = new QScrollArea;
    m_scroll = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows = new QWidget;
    m_rows->setObjectName(u"invoiceRows"_s);
    m_rows->setStyleSheet(u"#invoiceRows{background:#F5F7FA;}"_s);
    m_rowsLayout = new QVBoxLayout(m_rows);
    m_rowsLayout->setContentsMargins(16, 12, 16, 12);
    m_rowsLayout->setSpacing(10);
    m_rowsLayout->addStretch();
    m_cards = std::make_unique<KeyedRows<QString, InvoiceModel>>(
        m_rowsLayout, [](const InvoiceModel &invoice) { return invoice.invoiceId; },
        [this](const InvoiceModel &invoice) { return new InvoiceCard(invoice, m_rows); });
    scroll->setWidget(m_rows);
    const QPointer<InvoiceController> ctrl(&m_ctrl);
    SmartRefreshLoads loads;
    loads.guard = ctrl;
    loads.refresh = [ctrl, tab] { return ctrl->_fetchTabList(tab); };
    loads.loadMore = [ctrl, tab] { return ctrl->loadMore(tab); };
    followNextPages(loads, &m_ctrl.tabLoading[tab], &m_ctrl.tabLoadingMore[tab], nullptr, &m_ctrl.tabFailure[tab]);
    loads.hasMore = [ctrl, tab] { return ctrl->hasMoreFor(tab); };
    loads.follow.append(dtWatch(m_ctrl.tabInvoices[tab]));
    loads.follow.append(dtWatch(m_ctrl.tabTotal[tab]));
    m_smart = new AppSmartRefresh(scroll, std::move(loads));
    m_stack->addWidget(m_smart);

    m_empty = new QLabel(emptyText(tab));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(u"color:#677489;font-size:14px;"_s);
    m_stack->addWidget(m_empty);
    m_failure = new DtSectionFailure(u"invoices"_s, [ctrl, tab] {
        if (ctrl)
            [[maybe_unused]] auto loading = ctrl->_fetchTabList(tab);
    });
    m_stack->addWidget(m_failure);

    m_ctrl.tabLoading[tab].watch(this, [this] { rebuild(); });
    m_ctrl.tabInvoices[tab].watch(this, [this] { rebuild(); });
    m_ctrl.tabFailure[tab].watch(this, [this] { rebuild(); });
    rebuild();
}

QString InvoicesTabView::emptyText(int tab)
{
    switch (tab) {
    case InvoiceController::Upcoming: return u"No upcoming invoices"_s;
    case InvoiceController::Overdue: return u"No overdue invoices"_s;
    case InvoiceController::Paid: return u"No paid invoices"_s;
    default: return u"No invoices found"_s;
    }
}

void InvoicesTabView::rebuild()
{
    if (m_ctrl.tabLoading[m_tab].value()) {
        m_stack->setCurrentIndex(0);
        return;
    }
    const QList<InvoiceModel> &invoices = m_ctrl.tabInvoices[m_tab].values();
    // A failed first page is told as one; a failed next page keeps the rows
    // and says so in the list's footer.
    if (invoices.isEmpty() && m_ctrl.tabFailure[m_tab]()) {
        m_failure->setReason(*m_ctrl.tabFailure[m_tab]());
        m_stack->setCurrentWidget(m_failure);
        return;
    }
    if (invoices.isEmpty()) {
        m_stack->setCurrentIndex(2);
        return;
    }
    m_cards->update(invoices);
    m_stack->setCurrentIndex(1);
}

bool InvoicesTabView::showsPlaceholder() const
{
    return m_stack->currentIndex() == 0;
}

bool InvoicesTabView::showsEmptyText() const
{
    return m_stack->currentIndex() == 2;
}

bool InvoicesTabView::showsFailure() const
{
    return m_stack->currentWidget() == m_failure;
}

InvoicesTabView::~InvoicesTabView() = default;

QList<InvoiceCard *> InvoicesTabView::cards() const
{
    QList<InvoiceCard *> shown;
    for (QWidget *row : m_cards->rows())
        shown.append(static_cast<InvoiceCard *>(row));
    return shown;
}

// ---- screen ---------------------------------------------------------------------

InvoicesScreen::InvoicesScreen(QWidget *parent) : QWidget(parent), m_ctrl(invoiceListController())
{
    setObjectName(u"InvoicesScreen"_s);
    invoice_ui::greyBackground(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CustomAppBar::secondary(u"Invoices"_s, {.showBackButton = true}, this));

    auto *header = new InvoiceListHeader(this);
    m_header = header;
    auto *headerColumn = new QVBoxLayout(header->content());
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    m_kpis = new QStackedWidget(header->content());
    m_kpis->addWidget(new InvoiceKpiShimmer(m_kpis));
    m_kpiGrid = new QWidget(m_kpis);
    new QGridLayout(m_kpiGrid);
    m_kpis->addWidget(m_kpiGrid);
    const QPointer<InvoiceController> kpiCtrl(&m_ctrl);
    m_kpiFailure = new DtSectionFailure(u"the invoice figures"_s, [kpiCtrl] {
        if (kpiCtrl)
            [[maybe_unused]] auto loading = kpiCtrl->_fetchTabStats(kpiCtrl->currentTab());
    });
    m_kpis->addWidget(m_kpiFailure);
    headerColumn->addWidget(m_kpis);
    m_search = new InlineSearchBar(m_ctrl.searchController, [this](const QString &text) { m_ctrl.onSearchChanged(text); },
                                   u"Search invoices..."_s, {}, false, QStringLiteral("assets/svg/filter.svg"), 8, header->content());
    headerColumn->addWidget(m_search);
    column->addWidget(m_header);

    // A tap moves the strip and slides the views there; the tab's work (its
    // figures and list load, the search clears) waits until the slide rests.
    // A tap on the tab on show changes nothing.
    m_tabIndex.set(m_ctrl.currentTab.value());
    m_tabs = new AppTabBarCommonWidget({u"  All  "_s, u"  Upcoming  "_s, u"  Overdue  "_s, u"  Paid  "_s},
                                       [this](int tab) {
                                           if (tab == m_ctrl.currentTab.value() && m_pendingTab < 0)
                                               return;
                                           m_pendingTab = tab;
                                           m_views->setCurrentIndex(tab, true);
                                       },
                                       &m_tabIndex, this);
    column->addWidget(m_tabs);

    // The four lists follow a tap on the tab bar and a sideways swipe; a
    // swipe changes the tab as a tap does (its list loads, the search clears).
    m_views = new SwipeTabView(this);
    m_views->setObjectName(u"invoiceTabViews"_s);
    for (int tab = 0; tab < InvoiceController::kTabCount; ++tab) {
        auto *view = new InvoicesTabView(m_ctrl, tab, m_views);
        m_views->addView(view);
        connect(view->listArea()->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this, tab](int value) { listScrolled(tab, value); });
    }
    column->addWidget(m_views, 1);
    m_views->setCurrentIndex(m_ctrl.currentTab.value(), false);
    // A swipe moves the strip with it at once and changes the tab once the
    // views have come to rest.
    connect(m_views, &SwipeTabView::currentChanged, this, [this](int tab) {
        if (m_tabIndex() != tab)
            m_tabIndex.set(tab);
        if (tab != m_ctrl.currentTab.value())
            m_pendingTab = tab;
    });
    connect(m_views, &SwipeTabView::settled, this, [this](int tab) { settledOn(tab); });
    m_ctrl.currentTab.watch(this, [this](int tab) {
        if (m_tabIndex() != tab)
            m_tabIndex.set(tab);
        if (m_views->currentIndex() != tab)
            m_views->setCurrentIndex(tab, true);
        // A new tab shows the whole header again.
        m_headerShown = -1;
        static_cast<InvoiceListHeader *>(m_header)->setShown(-1);
    });

    auto *add = new QToolButton(this);
    add->setObjectName(u"addInvoice"_s);
    app_icon::setIcon(add, u"plus"_s, 26, Qt::white);
    add->setFixedSize(56, 56);
    add->setCursor(Qt::PointingHandCursor);
    add->setStyleSheet(u"QToolButton{background:#1E9BE1;color:white;border:none;border-radius:28px;font-size:28px;}"_s);
    connect(add, &QToolButton::clicked, this, [this] { InvoiceClientSelectionSheet::show(this); });
    m_add = add;

    m_ctrl.isStatsLoading.watch(this, [this] { rebuildKpis(); });
    m_ctrl.statsFailure.watch(this, [this] { rebuildKpis(); });
    m_ctrl.stats.watch(this, [this] { rebuildKpis(); });
    rebuildKpis();
}

// The tab a tap or a swipe asked for, once the views rest on it.
void InvoicesScreen::settledOn(int tab)
{
    if (m_pendingTab != tab)
        return;
    m_pendingTab = -1;
    if (tab != m_ctrl.currentTab.value())
        m_ctrl.onTabChanged(tab);
}

void InvoicesScreen::listScrolled(int tab, int value)
{
    const int delta = value - m_lastScroll[tab];
    m_lastScroll[tab] = value;
    if (tab != m_ctrl.currentTab.value() || delta == 0)
        return;
    auto *header = static_cast<InvoiceListHeader *>(m_header);
    const int full = header->fullHeight();
    int shown = m_headerShown < 0 ? full : m_headerShown;
    if (delta > 0) {
        // Give way no more than the list can still scroll, so that the list
        // never has to jump back.
        const QScrollBar *bar = tabView(tab)->listArea()->verticalScrollBar();
        shown -= qMin(delta, qMax(0, bar->maximum() - value));
    } else {
        shown -= delta;
    }
    m_headerShown = value == 0 || shown >= full ? -1 : qMax(0, shown);
    header->setShown(m_headerShown);
}

int InvoicesScreen::headerHeight() const
{
    return m_headerShown < 0 ? static_cast<InvoiceListHeader *>(m_header)->fullHeight() : m_headerShown;
}

void InvoicesScreen::rebuildKpis()
{
    if (m_ctrl.isStatsLoading.value()) {
        m_kpis->setCurrentIndex(0);
        return;
    }
    if (m_ctrl.statsFailure()) {
        m_kpiFailure->setReason(*m_ctrl.statsFailure());
        m_kpis->setCurrentWidget(m_kpiFailure);
        return;
    }
    auto *grid = static_cast<QGridLayout *>(m_kpiGrid->layout());
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    grid->setContentsMargins(16, 12, 16, 4);
    grid->setSpacing(10);
    const InvoiceStatsModel figures = m_ctrl.stats.value().value_or(InvoiceStatsModel());
    const QString symbol = figures.currencySymbol;
    struct Card {
        QString label, value, subtitle;
        QColor accent;
    };
    const QList<Card> cards = {
        {u"TOTAL INVOICES"_s, QString::number(figures.totalCount), u"All statuses"_s, QColor(0x21, 0x96, 0xF3)},
        {u"OUTSTANDING"_s, invoice_format::money(symbol, figures.totalOutstanding), u"Pending"_s, QColor(0xB4, 0x53, 0x09)},
        {u"OVERDUE"_s, invoice_format::money(symbol, figures.totalOverdue), u"Past due"_s, QColor(0xEF, 0x44, 0x44)},
        {u"PAID"_s, invoice_format::money(symbol, figures.totalPaid), u"Collected"_s, QColor(0x00, 0x90, 0x56)},
    };
    for (int i = 0; i < cards.size(); ++i) {
        auto *card = new CommonKpiCard(cards[i].label, cards[i].value, cards[i].subtitle, cards[i].accent, std::nullopt, m_kpiGrid);
        card->setProperty("kpiValue", cards[i].label + u'=' + cards[i].value);
        grid->addWidget(card, i / 2, i % 2);
    }
    m_kpis->setCurrentIndex(1);
    static_cast<InvoiceListHeader *>(m_header)->content()->layout()->activate();
    static_cast<InvoiceListHeader *>(m_header)->setShown(m_headerShown);
}

void InvoicesScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_add->move(width() - m_add->width() - 20, height() - m_add->height() - 24);
    m_add->raise();
}

QStringList InvoicesScreen::kpiValues() const
{
    QStringList values;
    if (showsKpiPlaceholder())
        return values;
    for (const CommonKpiCard *card : m_kpiGrid->findChildren<CommonKpiCard *>())
        values.append(card->property("kpiValue").toString());
    return values;
}

bool InvoicesScreen::showsKpiPlaceholder() const
{
    return m_kpis->currentIndex() == 0;
}

InvoicesTabView *InvoicesScreen::tabView(int tab) const
{
    return qobject_cast<InvoicesTabView *>(m_views->view(tab));
}
