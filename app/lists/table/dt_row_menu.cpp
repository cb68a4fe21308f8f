/*
 * Turns a list of ready-made buttons into a drop-down menu and reports which one was clicked.
 * openDtRowMenu wraps the rows in a DtRowMenu and opens that under the anchor; a click travels
 * from the row through chosen(index) to a handler that dismisses the popup and then runs the
 * callback.
 */
#include "app/lists/table/dt_row_menu.h"

#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/anchored_popup.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

DtMenuRow::DtMenuRow(int height, QWidget *parent) : PaintedTextButton(parent)
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    m_content = new QHBoxLayout(this);
    m_content->setContentsMargins(12, 0, 12, 0);
    m_content->setSpacing(10);
}

QSize DtMenuRow::sizeHint() const
{
    return {m_content->sizeHint().width(), height()};
}

void DtMenuRow::paintEvent(QPaintEvent *)
{
    if (!underMouse())
        return;
    QPainter p(this);
    p.fillRect(rect(), QColor(0xF1, 0xF5, 0xF9));
}

void DtMenuRow::enterEvent(QEnterEvent *event)
{
    // paintEvent reads underMouse(), so entering and leaving must each ask for a repaint or the
    // tint would lag behind the pointer.
    QAbstractButton::enterEvent(event);
    update();
}

void DtMenuRow::leaveEvent(QEvent *event)
{
    QAbstractButton::leaveEvent(event);
    update();
}

DtRowMenu::DtRowMenu(const QList<QAbstractButton *> &rows, int minimumWidth, int maximumWidth, QWidget *parent)
    : QWidget(parent), m_rows(rows)
{
    setObjectName(QStringLiteral("dtRowMenu"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(0);
    int width = minimumWidth;
    for (int index = 0; index < m_rows.size(); ++index) {
        QAbstractButton *row = m_rows.at(index);
        row->setParent(this);
        column->addWidget(row);
        connect(row, &QAbstractButton::clicked, this, [this, index] { emit chosen(index); });
        width = std::max(width, row->sizeHint().width());
    }
    // With 200 and 360, a widest row of 280 gives 280 and one of 420 gives 360. std::clamp needs
    // its low bound not above its high one, hence the inner min: a minimum of 500 against 360
    // gives 360.
    setFixedWidth(std::clamp(width, std::min(minimumWidth, maximumWidth), maximumWidth));
    dt_style::dtAddMenuShadow(this);
}

void DtRowMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE2, 0xE8, 0xF0), 1));
    p.setBrush(Qt::white);
    // The half-pixel inset centres the one-pixel pen inside the widget, so the border is not cut
    // at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

AnchoredPopup *openDtRowMenu(QWidget *anchor, const QList<QAbstractButton *> &rows, int minimumWidth, int maximumWidth,
                             std::function<void(int index)> onChosen)
{
    auto *menu = new DtRowMenu(rows, minimumWidth, maximumWidth);
    auto *popup = AnchoredPopup::open(anchor, menu, AnchoredPopup::Direction::Down, 4, false);
    QPointer<AnchoredPopup> guard(popup);
    // The popup is held through a QPointer because it may already be gone when the click arrives.
    QObject::connect(menu, &DtRowMenu::chosen, menu, [guard, onChosen = std::move(onChosen)](int index) {
        if (guard)
            guard->dismiss();
        if (onChosen)
            onChosen(index);
    });
    return popup;
}
