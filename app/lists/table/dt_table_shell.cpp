/*
 * Draws a rounded white card around one table view and keeps the columns wide enough to fill it.
 * The constructor builds and wires the view; after that a model reset or a resize of the content
 * runs relayoutColumns, while mouse events caught on the viewport go to setHovered, whose row the
 * delegate can read through a callback. paintEvent draws just the card behind the content.
 */
#include "app/lists/table/dt_table_shell.h"

#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/lists/table/dt_header_view.h"
#include "app/lists/table/dt_style.h"
#include "app/lists/table/dt_table_delegate.h"
#include "app/lists/table/network_image_cache.h"

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTableView>
#include <QVBoxLayout>

using namespace dt_style;

namespace {
constexpr int kDtTableShellSideMargin = 24;
constexpr int kRadius = 8;
constexpr int kSidebarAllowance = 268; // the shell's sidebar and margins
} // namespace

DtTableShell::DtTableShell(DtTableModel *model, int totalWidth, int rowHeight, QWidget *parent)
    : QWidget(parent), m_model(model), m_totalWidth(totalWidth)
{
    m_delegate = new DtTableDelegate([this] { return m_hovered; }, this);
    auto *outer = new QVBoxLayout(this);
    // The extra pixel on each side leaves room for the border, which paintEvent draws just outside
    // the content.
    outer->setContentsMargins(kDtTableShellSideMargin + 1, 1, kDtTableShellSideMargin + 1, 1);
    m_content = new QWidget(this);
    m_content->installEventFilter(this);
    outer->addWidget(m_content);
    auto *inner = new QVBoxLayout(m_content);
    inner->setContentsMargins(0, 0, 0, 0);

    m_view = new QTableView(m_content);
    m_view->setHorizontalHeader(new DtHeaderView(m_view));
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_view->setItemDelegate(m_delegate);
    m_view->setShowGrid(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Without tracking, moves arrive only while a button is held and the hovered row would not
    // follow the pointer.
    m_view->setMouseTracking(true);
    m_view->viewport()->installEventFilter(this);
    inner->addWidget(m_view);

    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { relayoutColumns(); });
    connect(m_model, &QAbstractItemModel::headerDataChanged, this,
            [this] { m_view->horizontalHeader()->viewport()->update(); });
    connect(&NetworkImageCache::instance(), &NetworkImageCache::imageReady, this,
            [this] { m_view->viewport()->update(); });
    m_view->setModel(m_model);
    keepPlaceAcrossResets(m_view, m_model);
    // Attaching a model emits no reset, so the first layout is asked for here.
    relayoutColumns();
}

void DtTableShell::setHeaderLook(const DtHeaderLook &look)
{
    // The cast holds because the constructor installs a DtHeaderView; a different header set
    // through view() would break it.
    static_cast<DtHeaderView *>(m_view->horizontalHeader())->setLook(look);
}

int DtTableShell::contentWidth() const
{
    int total = 0;
    for (int c = 0; c < m_model->columns(); ++c)
        total += m_view->columnWidth(c);
    return total;
}

void DtTableShell::relayoutColumns()
{
    const int columns = m_model->columns();
    int natural = 0;
    for (int c = 0; c < columns; ++c)
        natural += m_model->columnInfo(c).width;
    const int windowWidth = window() ? window()->width() : width();
    const int target = qMax(m_totalWidth, windowWidth - kSidebarAllowance);
    int used = 0;
    // Columns grow in proportion but never shrink below their base width. With natural 1000 and
    // target 1200 a base of 100 becomes 120; with target 800 it stays 100. The last column takes
    // what is left, which also absorbs the pixels lost to integer division.
    for (int c = 0; c < columns; ++c) {
        const int base = m_model->columnInfo(c).width;
        const int w = natural <= 0 ? base
            : c + 1 == columns     ? qMax(base, target - used)
                                   : int(qint64(base) * qMax(natural, target) / natural);
        m_view->setColumnWidth(c, w);
        used += w;
    }
}

bool DtTableShell::eventFilter(QObject *watched, QEvent *event)
{
    // Creating the view as a child of m_content already sends that widget an event, before m_view
    // is assigned.
    if (!m_view) // still being built
        return QWidget::eventFilter(watched, event);
    if (watched == m_content && event->type() == QEvent::Resize) {
        QPainterPath outline;
        // The mask clips the square corners of the view; its radius is one less because it lies
        // inside the border.
        outline.addRoundedRect(QRectF(m_content->rect()), kRadius - 1, kRadius - 1);
        m_content->setMask(QRegion(outline.toFillPolygon().toPolygon()));
        relayoutColumns();
    } else if (watched == m_view->viewport()) {
        // rowAt gives -1 below the last row, so moving onto empty space clears the hover too.
        if (event->type() == QEvent::MouseMove)
            setHovered(m_view->rowAt(static_cast<QMouseEvent *>(event)->position().toPoint().y()));
        else if (event->type() == QEvent::Leave)
            setHovered(-1);
    }
    return QWidget::eventFilter(watched, event);
}

void DtTableShell::setHovered(int row)
{
    // Moves within one row stop here and cause no repaint.
    if (row == m_hovered)
        return;
    m_hovered = row;
    m_view->viewport()->update();
}

void DtTableShell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(dtColor(kLine), 1));
    painter.setBrush(Qt::white);
    // Half a pixel outwards centres the pen on the ring of pixels around the content, which
    // therefore does not cover the line.
    const QRectF card = QRectF(m_content->geometry()).adjusted(-0.5, -0.5, 0.5, 0.5);
    painter.drawRoundedRect(card, kRadius, kRadius);
}
