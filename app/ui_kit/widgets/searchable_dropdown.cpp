/*
 * Draws a closed selection box and opens a popup panel beside it that filters the box's labels as
 * the reader types. Opening hands the panel a copy of the labels and the current index; a picked
 * row comes back as an index into those labels, which the box passes on through its own signal
 * before it closes the popup. Whether the box is open is read from the guarded popup pointer
 * alone. A form field base wraps the box with an error line; attach() has to run before
 * validate(), since it creates that line.
 */
#include "app/ui_kit/widgets/searchable_dropdown.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "platform/clock/clock.h"

#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace widget_style;

namespace {

const QColor kBoxBorder{0xDF, 0xDF, 0xDF};
const QColor kPanelBorder{0xE5, 0xE7, 0xEB};
const QColor kCurrentRow{0xEF, 0xF6, 0xFF};
constexpr int kSearchableDropdownRowHeight = 36;
// Set on each list item by rebuildRows and read by RowDelegate, so the painter knows the current
// value without the panel.
constexpr int kCurrentRole = Qt::UserRole + 1;

// The box's down arrow, turned by `turn` (0.5 is half a turn) about its centre.
void drawChevron(QPainter &p, const QPointF &centre, qreal size, qreal turn, const QColor &color)
{
    p.save();
    p.translate(centre);
    p.rotate(turn * 360);
    p.translate(-centre);
    app_icon::paint(p, QRectF(centre.x() - size / 2, centre.y() - size / 2, size, size), QStringLiteral("arrow_down"),
                    color);
    p.restore();
}

// Draws a row: its label, and for the current value a blue tint, a blue
// semi-bold label and a check mark.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool current = index.data(kCurrentRole).toBool();
        const bool hovered = option.state & QStyle::State_MouseOver;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (current)
            p->fillRect(option.rect, kCurrentRow);
        else if (hovered)
            p->fillRect(option.rect, QColor(0xF8, 0xFA, 0xFC));
        const QRect text = option.rect.adjusted(12, 0, current ? -36 : -12, 0);
        p->setFont(uiFont(13, current ? 600 : 400));
        p->setPen(current ? kBrandBlue : kInk);
        const QString label = QFontMetrics(p->font()).elidedText(index.data().toString(), Qt::ElideRight, text.width());
        p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, label);
        if (current)
            app_icon::paint(*p, QRectF(option.rect.right() - 28, option.rect.center().y() - 8, 16, 16),
                            QStringLiteral("check_mark"), kBrandBlue);
        p->restore();
    }

    // The height must stay the constant that rebuildRows multiplies by, or the list's fixed height
    // would no longer fit its rows.
    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override { return {100, kSearchableDropdownRowHeight}; }
};

} // namespace

DropdownPlacement DropdownPlacement::forBox(int boxTop, int boxHeight, int windowHeight)
{
    const int below = windowHeight - (boxTop + boxHeight);
    const int above = boxTop;
    DropdownPlacement placement;
    // A box at 500, 44 high, in a window of 700 has 156 below and 500 above, so it opens upwards,
    // and 484 is then cut to 320. With equal room on both sides it opens downwards.
    placement.upwards = below < 240 && above > below;
    placement.maxHeight = std::clamp((placement.upwards ? above : below) - 16, 140, 320);
    return placement;
}

bool dropdownLabelMatches(const QString &label, const QString &query)
{
    const QString needle = query.trimmed().toLower();
    return needle.isEmpty() || label.toLower().contains(needle);
}

SearchableDropdownBox::SearchableDropdownBox(QWidget *parent)
    : QWidget(parent)
    , m_arrow(new QVariantAnimation(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(44);
    m_arrow->setDuration(150);
    connect(m_arrow, &QVariantAnimation::valueChanged, this, [this](const QVariant &turn) {
        m_arrowTurn = turn.toReal();
        update();
    });
}

SearchableDropdownBox::~SearchableDropdownBox()
{
    if (m_popup)
        delete m_popup.data(); // an open panel goes with the box
}

void SearchableDropdownBox::setLabels(const QStringList &labels)
{
    m_labels = labels;
    update();
}

void SearchableDropdownBox::setSelection(const std::optional<QString> &label, int index)
{
    // The label is kept apart from the index because the value need not be among the items: the
    // box then shows its label with index -1, and no row is marked.
    m_valueLabel = label;
    m_currentIndex = index;
    update();
}

void SearchableDropdownBox::setHint(const QString &hint)
{
    m_hint = hint;
    update();
}

void SearchableDropdownBox::setSearchHint(const QString &hint)
{
    m_searchHint = hint;
}

void SearchableDropdownBox::setInteractive(bool enabled)
{
    m_enabled = enabled;
    if (!enabled)
        close();
}

void SearchableDropdownBox::setError(bool error)
{
    m_error = error;
    update();
}

void SearchableDropdownBox::setBoxHeight(int height)
{
    setFixedHeight(height);
}

bool SearchableDropdownBox::isInteractive() const
{
    // Labels are checked on every call, so a box enabled while its list was still empty can open
    // as soon as labels arrive.
    return m_enabled && !m_labels.isEmpty();
}

QString SearchableDropdownBox::shownText() const
{
    // A value whose label is an empty text still counts as a value: the box shows nothing then,
    // not the hint.
    return m_valueLabel.value_or(m_hint);
}

DropdownPanel *SearchableDropdownBox::panel() const
{
    return m_popup ? qobject_cast<DropdownPanel *>(m_popup->panel()) : nullptr;
}

void SearchableDropdownBox::toggle()
{
    if (isOpen())
        close();
    else
        open();
}

void SearchableDropdownBox::open()
{
    // Keeps to one popup at a time, and needs a shown box because the room is measured from its
    // place in the window.
    if (isOpen() || !isInteractive() || !isVisible())
        return;
    QWidget *window = this->window();
    const QPoint top = mapTo(window, QPoint(0, 0));
    const auto placement = DropdownPlacement::forBox(top.y(), height(), window->height());
    auto *panel = new DropdownPanel(m_labels, m_currentIndex, m_searchHint, placement.maxHeight);
    // The index counts among all labels, not the filtered rows. Listeners hear of the pick while
    // the popup is still open; closing comes after they return.
    connect(panel, &DropdownPanel::picked, this, [this](int index) {
        emit picked(index);
        close();
    });
    m_popup = AnchoredPopup::open(this, panel,
                                  placement.upwards ? AnchoredPopup::Direction::Up : AnchoredPopup::Direction::Down);
    // Listening to the popup, rather than turning the arrow in close(), also covers a popup that
    // is closed in some other way.
    connect(m_popup, &AnchoredPopup::closed, this, [this] {
        m_arrow->stop();
        m_arrow->setStartValue(m_arrowTurn);
        m_arrow->setEndValue(0.0);
        platform::Clock::startAnimation(m_arrow);
        update();
    });
    // Starts from the turn reached so far, so reopening midway does not make the arrow jump:
    // closed down to 0.2, it runs from 0.2 to 0.5.
    m_arrow->stop();
    m_arrow->setStartValue(m_arrowTurn);
    m_arrow->setEndValue(0.5);
    platform::Clock::startAnimation(m_arrow);
    update();
}

void SearchableDropdownBox::close()
{
    if (m_popup)
        m_popup->dismiss();
}

void SearchableDropdownBox::mousePressEvent(QMouseEvent *)
{
    if (isInteractive())
        toggle();
}

void SearchableDropdownBox::keyPressEvent(QKeyEvent *event)
{
    if (isInteractive() && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return
                            || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Down)) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SearchableDropdownBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor border = kBoxBorder;
    qreal width = 1.0;
    if (m_error) {
        border = kDropdownRed;
        width = 1.4;
    } else if (isOpen()) {
        border = kBrandBlue;
        width = 1.4;
    }
    // The pen is centred on the path, so the box is drawn in by half its width (0.7 for a border
    // of 1.4) to keep the stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2);
    p.setPen(QPen(border, width));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 6, 6);

    // Leaves 12 on the left, and on the right the arrow's margin of 12, its 18 and a gap of 8: in
    // a box 200 wide the text ends at 162 and the arrow covers 170 to 188.
    const QRect text = rect().adjusted(12, 0, -12 - 18 - 8, 0);
    p.setFont(uiFont(13));
    p.setPen(m_valueLabel ? kInk : kHintGrey);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(p.font()).elidedText(shownText(), Qt::ElideRight, text.width()));
    drawChevron(p, QPointF(rect().width() - 12 - 9, height() / 2.0), 18, m_arrowTurn, kHintGrey);
}

DropdownPanel::DropdownPanel(const QStringList &labels, int currentIndex, const QString &searchHint, int maxHeight,
                             QWidget *parent)
    : QWidget(parent)
    , m_labels(labels)
    , m_current(currentIndex)
    , m_maxHeight(maxHeight)
{
    setObjectName(QStringLiteral("dropdownPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("dropdownSearch"));
    m_search->setPlaceholderText(searchHint);
    m_search->setClearButtonEnabled(false);
    m_search->setFont(uiFont(13));
    m_search->setStyleSheet(QStringLiteral(
        "QLineEdit { border: 1px solid #E5E7EB; border-radius: 6px; padding: 6px 8px; background: white; }"
        "QLineEdit:focus { border: 1.4px solid #2196F3; }"));
    app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), QStringLiteral("search"), 16, kHintGrey);
    column->addWidget(m_search);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("dropdownRows"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setItemDelegate(new RowDelegate(m_list));
    m_list->setMouseTracking(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    column->addWidget(m_list);

    m_empty = new QLabel(tr("No results"), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setFont(uiFont(13));
    m_empty->setContentsMargins(0, 20, 0, 20);
    QPalette grey = m_empty->palette();
    grey.setColor(QPalette::WindowText, kHintGrey);
    m_empty->setPalette(grey);
    column->addWidget(m_empty);

    connect(m_search, &QLineEdit::textChanged, this, &DropdownPanel::setQuery);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        pickShownRow(m_list->row(item));
    });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        pickShownRow(m_list->row(item));
    });
    rebuildRows();
}

void DropdownPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus the search input once the panel is on screen.
    QTimer::singleShot(0, this, [this] {
        // The panel may be hidden again before the timer runs; with the panel as context, the call
        // is dropped if it has been deleted.
        if (isVisible())
            m_search->setFocus(Qt::PopupFocusReason);
    });
}

void DropdownPanel::setQuery(const QString &text)
{
    // Typing arrives here with the text already in the input and goes straight to the rebuild. A
    // call from code sets the input first, and its textChanged brings the same text back, so the
    // rows are rebuilt once.
    if (m_search->text() != text)
        m_search->setText(text); // comes back through textChanged
    else
        rebuildRows();
}

void DropdownPanel::rebuildRows()
{
    const QString query = m_search->text();
    m_shown.clear();
    m_list->clear();
    for (qsizetype i = 0; i < m_labels.size(); ++i) {
        if (!dropdownLabelMatches(m_labels.at(i), query))
            continue;
        m_shown.append(int(i));
        auto *item = new QListWidgetItem(m_labels.at(i), m_list);
        item->setData(kCurrentRole, int(i) == m_current);
    }
    const bool none = m_shown.isEmpty();
    m_list->setVisible(!none);
    m_empty->setVisible(none);
    // The search input plus the column's top and bottom margins of 8 and one spacing of 6; these
    // follow the layout set in the constructor.
    const int searchRoom = m_search->sizeHint().height() + 8 + 8 + 6;
    // Rows take their full height up to what the panel has left, but the cap is never under one
    // row. With a maximum of 320 and an input 32 high the cap is 266: three matches give 108, ten
    // give 266 and scroll.
    const int rows = std::min<int>(int(m_shown.size()) * kSearchableDropdownRowHeight, std::max(kSearchableDropdownRowHeight, m_maxHeight - searchRoom));
    m_list->setFixedHeight(rows);
    adjustSize();
}

QStringList DropdownPanel::shownLabels() const
{
    QStringList labels;
    for (int index : m_shown)
        labels << m_labels.at(index);
    return labels;
}

bool DropdownPanel::showsNoResults() const
{
    return m_shown.isEmpty();
}

void DropdownPanel::pickShownRow(int row)
{
    // Rows outside the filtered list are ignored. The emitted number is the label's index: if the
    // filter leaves labels 2 and 5, row 1 emits 5.
    if (row >= 0 && row < m_shown.size())
        emit picked(m_shown.at(row));
}

QWidget *DropdownPanel::searchInput() const
{
    return m_search;
}

void DropdownPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A soft shadow stands for the panel's elevation.
    for (int i = 1; i <= 4; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 10));
        p.drawRoundedRect(QRectF(rect()).adjusted(-i + 2, -i + 3, i - 2, i - 1), 8 + i, 8 + i);
    }
    p.setPen(QPen(kPanelBorder, 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

SearchableDropdownFormFieldBase::SearchableDropdownFormFieldBase(QWidget *parent)
    : QWidget(parent)
{
}

void SearchableDropdownFormFieldBase::attach(SearchableDropdownBox *box)
{
    // To be called once, by the subclass that makes the typed box: the layout and the error line
    // are created here, and validation uses both the line and the box.
    m_box = box;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(box);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("errorText"));
    m_error->setFont(uiFont(11.5));
    m_error->setContentsMargins(2, 0, 0, 0);
    m_error->setWordWrap(true);
    QPalette red = m_error->palette();
    red.setColor(QPalette::WindowText, kDropdownRed);
    m_error->setPalette(red);
    m_error->hide();
    column->addWidget(m_error);
    setFocusProxy(box);
}

QString SearchableDropdownFormFieldBase::shownError() const
{
    // isHidden() tells whether the line itself was hidden, so the answer is right even while the
    // form is not on screen; isVisible() would be false then.
    return m_error->isHidden() ? QString() : m_error->text();
}

bool SearchableDropdownFormFieldBase::validate()
{
    const auto error = check();
    // An empty message passes, like no message at all.
    const bool failed = error && !error->isEmpty();
    m_error->setText(failed ? *error : QString());
    m_error->setVisible(failed);
    m_box->setError(failed);
    return !failed;
}

void SearchableDropdownFormFieldBase::resetValidation()
{
    m_error->hide();
    m_box->setError(false);
}
