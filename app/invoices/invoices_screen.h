#pragma once

// The invoice list ("/invoices"): four KPI cards, the search field, the tab
// bar and the four tab views of invoice cards, with the add button that
// starts the creation wizard. One layout for every window size.

#include "app/invoices/invoice_models.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QWidget>

#include <array>
#include <memory>

template <typename Key, typename Record>
class KeyedRows;

class AppSmartRefresh;
class AppTabBarCommonWidget;
class InlineSearchBar;
class InvoiceController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class SwipeTabView;
class QVBoxLayout;

namespace invoice_list {
// The status badge's text on `today`: "• Due in 3d", "• 2d overdue", "• Paid".
QString badgeText(const InvoiceModel &invoice, const QDate &today);
// "Due 05 Mar 2026".
QString dueText(const QDate &due);
} // namespace invoice_list

// One invoice of a list; a tap opens its detail page.
class InvoiceCard : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceCard(InvoiceModel invoice, QWidget *parent = nullptr);
    const InvoiceModel &invoice() const { return m_invoice; }
    QString amountText() const;
    QString clientText() const;
    QString badgeText() const;

signals:
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    InvoiceModel m_invoice;
    QLabel *m_amount = nullptr;
    QLabel *m_client = nullptr;
    QLabel *m_badge = nullptr;
};

// The view of one tab: the placeholder while its first page loads, the
// refreshable list of cards, or the tab's empty text.
class InvoicesTabView : public QWidget
{
    Q_OBJECT
public:
    InvoicesTabView(InvoiceController &controller, int tab, QWidget *parent = nullptr);
    ~InvoicesTabView() override;
    static QString emptyText(int tab);

    bool showsPlaceholder() const;
    bool showsEmptyText() const;
    // The tab's failed first page with Retry, in place of the list.
    bool showsFailure() const;
    QList<InvoiceCard *> cards() const;
    AppSmartRefresh *refresher() const { return m_smart; }
    QScrollArea *listArea() const { return m_scroll; }

private:
    void rebuild();

    InvoiceController &m_ctrl;
    int m_tab;
    QStackedWidget *m_stack = nullptr;
    AppSmartRefresh *m_smart = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_rows = nullptr;
    QVBoxLayout *m_rowsLayout = nullptr;
    // One card per invoice number: an unchanged invoice keeps its card, a
    // changed one gets a new card in its place.
    std::unique_ptr<KeyedRows<QString, InvoiceModel>> m_cards;
    QLabel *m_empty = nullptr;
    class DtSectionFailure *m_failure = nullptr;
};

class InvoicesScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoicesScreen(QWidget *parent = nullptr);

    // What the KPI block shows: labels and values in card order; empty while
    // the placeholder shows.
    QStringList kpiValues() const;
    bool showsKpiPlaceholder() const;
    InlineSearchBar *searchBar() const { return m_search; }
    AppTabBarCommonWidget *tabBar() const { return m_tabs; }
    InvoicesTabView *tabView(int tab) const;
    QWidget *addButton() const { return m_add; }
    // How much of the figures and the search field shows (they give way to
    // the list as it scrolls down and come back as it scrolls up).
    int headerHeight() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void settledOn(int tab);
    int m_pendingTab = -1;
    // The strip's choice: it runs ahead of the shown tab while the views slide.
    platform::Rx<int> m_tabIndex{0};
    void rebuildKpis();
    void listScrolled(int tab, int value);

    QWidget *m_header = nullptr;
    int m_headerShown = -1; // -1: all of it
    std::array<int, 4> m_lastScroll{};

    InvoiceController &m_ctrl;
    QStackedWidget *m_kpis = nullptr;
    QWidget *m_kpiGrid = nullptr;
    class DtSectionFailure *m_kpiFailure = nullptr;
    InlineSearchBar *m_search = nullptr;
    AppTabBarCommonWidget *m_tabs = nullptr;
    SwipeTabView *m_views = nullptr;
    QWidget *m_add = nullptr;
};
