#pragma once
// The band under every desktop record table: the page size, the total and
// the page buttons. It keeps no page state: the page holds the size and the
// current page, loads on the footer's requests and hands the new values back.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class AnchoredPopup;
class QLabel;
namespace platform {
template <typename T> class Rx;
}

inline constexpr std::array<int, 4> kDtPageSizes{20, 50, 100, 500};
inline constexpr int kDtMaxPages = 9999;

// 1 for a total of 0, else the total over the size rounded up, held within
// 1 to 9999.
int dtPageCount(qint64 total, int pageSize);
// The page list for `pageCount` pages around `current`: page numbers from 1,
// and 0 for a gap ("…") standing for one or more pages left out.
QList<int> dtPageList(int pageCount, int current);
// After a size change: the page holding the first record of the page shown
// so far, not beyond the new page count. A size equal to the old one keeps
// the page.
int dtPageAfterSizeChange(int currentPage, int oldSize, int newSize, qint64 total);

// The page buttons: first, previous, the page list, next and last, drawn in
// one row and scaled down (never up) to fit the width it is given.
class DtFooterPagination : public QWidget
{
    Q_OBJECT
public:
    enum class Button { First, Previous, Next, Last };

    explicit DtFooterPagination(std::function<void(int)> onPageChanged, QWidget *parent = nullptr);

    void setPages(int current, int pageCount);
    int current() const { return m_current; }
    int pageCount() const { return m_pageCount; }
    // The entries as shown: numbers, and "…" for gaps.
    QStringList labels() const;
    bool isEnabled(Button button) const;
    // Where a button or a page number is drawn (empty when not shown).
    QRect buttonRect(Button button) const;
    QRect pageRect(int page) const;
    // The scale the row is drawn at (1 when it fits).
    qreal scale() const;
    int naturalWidth() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Slot {
        QRectF rect; // unscaled
        int page = 0; // page to go to; 0 for a gap
        int button = -1; // a Button, or -1 for a page entry
        bool enabled = true;
    };
    QList<Slot> layoutSlots() const;
    QRectF toWidget(const QRectF &rect) const;

    std::function<void(int)> m_onPageChanged;
    int m_current = 1;
    int m_pageCount = 1;
};

class DtTableFooter : public QWidget
{
    Q_OBJECT
public:
    DtTableFooter(platform::Rx<int> &total, int pageSize, int currentPage, std::function<void(int)> onPageSizeChanged,
                  std::function<void(int)> onPageChanged, int horizontalPadding = 16, QWidget *parent = nullptr);

    // The page rebuilds the footer with these after it loaded.
    void setPageSize(int pageSize);
    void setCurrentPage(int page);

    int pageSize() const { return m_pageSize; }
    int pageCount() const;
    int shownPage() const;
    QString totalText() const;
    DtFooterPagination *pagination() const { return m_pagination; }
    QWidget *sizePicker() const { return m_sizePicker; }
    // Opens the size menu as a click on the picker does; its entries are
    // buttons named by their size.
    AnchoredPopup *openSizeMenu();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void fitPagination();

    platform::Rx<int> &m_total;
    int m_pageSize;
    int m_currentPage;
    std::function<void(int)> m_onPageSizeChanged;
    QLabel *m_totalLabel = nullptr;
    QWidget *m_sizePicker = nullptr;
    QWidget *m_paginationBox = nullptr;
    DtFooterPagination *m_pagination = nullptr;
    QPointer<AnchoredPopup> m_sizeMenu;
};
