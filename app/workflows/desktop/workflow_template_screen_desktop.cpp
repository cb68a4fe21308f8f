/*
 * Shows a searchable, tabbed grid of template cards and opens a preview when one is clicked. The
 * chosen tab and the search text are the two inputs: a change to either ends in rebuild(), which
 * filters the templates and draws new cards. Width is the third influence, arriving through an
 * event filter on the scroll area's viewport; it redraws the grid when the number of columns
 * changes and otherwise only corrects the card heights. Cards are sized from outside by
 * fitCards(), and inside a card the description absorbs whatever height is left.
 */
#include "app/workflows/desktop/workflow_template_screen_desktop.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/workflows/desktop/workflow_template_preview_dialog.h"
#include "app/workflows/templates/workflow_template_controller.h"
#include "app/workflows/templates/workflow_template_filters.h"

#include "app/ui_kit/styled_text.h"
#include "platform/text/plain_labels.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A card's description: as many of its first three lines as the card's free
// height holds, the last one shown ending in "…" when text is left over. Its
// height is whatever the card leaves, never less than one line.
class WorkflowCardDescription : public StyledText
{
public:
    WorkflowCardDescription(const QString &text, QWidget *parent)
        : StyledText(text, TextStyle::make(QFont::Normal, 13, QColor(0x64, 0x74, 0x8B)), parent)
    {
        // Text starts at the top, so spare height gathers under it instead of around it.
        setAlignment(Qt::AlignTop | Qt::AlignLeft);
        setMinimumHeight(fontMetrics().lineSpacing());
        // Vertically Ignored keeps a long text from asking for more height; the layout hands over
        // what the other parts leave, down to the minimum set above.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        setMaxLines(1);
        setOverflow(TextOverflow::Ellipsis);
    }
    // With no height-for-width the layout does not reserve room for the fully wrapped text, which
    // would defeat the Ignored policy.
    bool hasHeightForWidth() const override { return false; }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        StyledText::resizeEvent(event);
        // Whole lines only: with a line spacing of 16, a height of 40 gives 2 lines, 100 gives 6
        // and is cut to 3, and 10 gives 0 and is raised to 1. The inner max keeps the division
        // from ever being by zero.
        setMaxLines(std::clamp(height() / std::max(1, fontMetrics().lineSpacing()), 1, 3));
    }
};

// A template card of the gallery; a click anywhere opens its preview. Its
// icon, pills and links keep their own size: a taller card gives the extra
// height to the description alone.
class WorkflowGalleryCard : public QFrame
{
public:
    WorkflowGalleryCard(const WorkflowTemplateModel &t, QWidget *parent) : QFrame(parent), m_template(t)
    {
        // The name does two jobs: the style sheet below selects by it, so that the border and
        // background stay off the child labels, and fitCards() finds the cards by it.
        setObjectName(u"templateCard"_s);
        setProperty("templateId", t.id);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#templateCard{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:12px;}"_s);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 14);
        column->setSpacing(8);
        auto *top = new QHBoxLayout;
        QLabel *emoji = workflowTemplateEmojiCircle(t, 38, this);
        emoji->setObjectName(u"emojiCircle"_s);
        top->addWidget(emoji, 0, Qt::AlignTop);
        top->addStretch(1);
        if (t.isPopular) {
            auto *popular = new QLabel(u"Popular"_s, this);
            popular->setObjectName(u"popularPill"_s);
            popular->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            popular->setStyleSheet(u"color:#EA580C;background:#FFF7ED;border-radius:10px;padding:2px 10px;"
                                   "font-size:12px;font-weight:600;"_s);
            // The 10 repeats the border-radius in the style sheet above; change both together.
            keepPillRound(popular, 10);
            top->addWidget(popular, 0, Qt::AlignTop);
        }
        column->addLayout(top);
        auto *name = new StyledText(t.name, TextStyle::make(QFont::Bold, 15, QColor(0x0F, 0x17, 0x2A)), this);
        name->setObjectName(u"templateName"_s);
        name->setMaxLines(2);
        name->setOverflow(TextOverflow::Ellipsis);
        column->addWidget(name);
        // The stretch of 1 is the only one in this column, which is what sends a taller card's
        // extra height here.
        column->addWidget(new WorkflowCardDescription(t.description, this), 1);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(workflowCategoryPill(t.category, 0.10, this), 0, Qt::AlignVCenter);
        bottom->addStretch(1);
        auto *preview = new QLabel(u"Preview →"_s, this);
        preview->setObjectName(u"previewLink"_s);
        preview->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        preview->setStyleSheet(u"color:#2196F3;font-size:13px;font-weight:600;"_s);
        bottom->addWidget(preview, 0, Qt::AlignVCenter);
        column->addLayout(bottom);
        // Children let the mouse through, so presses and releases reach the card itself. This has
        // to stay after the last child is made, because findChildren() sees only those that exist
        // by now.
        for (QWidget *child : findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // The height for a card `width` wide: 1.45 times less, and never less
    // than its parts need, so that nothing overlaps in a narrow window.
    int fittedHeight(int width) const
    {
        // A width of 300 gives 206, since the fraction is dropped; if the parts need 230 at that
        // width, the card gets 230.
        return std::max(int(width / 1.45), layout()->totalMinimumHeightForWidth(width));
    }

protected:
    // Accepting the press makes this card the receiver of the matching release. QWidget's own
    // handler ignores presses, and the release would then go to a parent.
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Releasing outside the card cancels the click, as with a button.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            // Nothing waits for the preview: a QCoro coroutine runs on after its Task is dropped.
            // The template is passed by value, so the dialog has its own copy.
            [[maybe_unused]] auto previewing = WorkflowTemplatePreviewDialog::show(this, m_template);
        }
    }

private:
    WorkflowTemplateModel m_template;
};

} // namespace

// Builds the fixed parts first and fills them last: makeTabs() needs the tab row, and rebuild()
// needs the scroll area and the grid.
WorkflowTemplateScreenDesktop::WorkflowTemplateScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(kPageId);
    WorkflowTemplateController::findOrPut();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 0);
    layout->setSpacing(12);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"templateSearch"_s);
    m_search->setPlaceholderText(u"Search templates…"_s);
    m_search->setClearButtonEnabled(true);
    app_icon::setIcon(m_search->addAction(QIcon(), QLineEdit::LeadingPosition), u"search"_s, 16, QColor(0xFF677489));
    m_search->setStyleSheet(u"QLineEdit{background:#FFFFFF;border:1px solid #E2E8F0;border-radius:8px;padding:8px 12px;"
                            "font-size:14px;}"_s);
    // textChanged also fires for the clear button and for text set from code, so every way of
    // changing the search redraws the grid.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        rebuild();
    });
    layout->addWidget(m_search);
    m_tabs = new QHBoxLayout;
    m_tabs->setSpacing(20);
    layout->addLayout(m_tabs);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport is watched rather than this widget, because its width also changes when the
    // vertical scroll bar comes or goes.
    m_scroll->viewport()->installEventFilter(this);
    // The grid is made once; a search or a tab refills its cells, so the
    // reader keeps their place in it.
    auto *content = new QWidget;
    content->setObjectName(u"templateGrid"_s);
    m_grid = new QGridLayout(content);
    // The side margins add up to the 48 that gridWidth() subtracts, and the spacing of 16 below is
    // the gap fitCards() counts; the numbers have to change together.
    m_grid->setContentsMargins(24, 24, 24, 24);
    m_grid->setSpacing(16);
    m_scroll->setWidget(content);
    layout->addWidget(m_scroll, 1);
    makeTabs();
    rebuild();
}

void WorkflowTemplateScreenDesktop::selectTab(int index)
{
    // Out-of-range indexes are pulled to the nearest tab, so that rebuild() can use at() without a
    // check: with five tabs, -1 becomes 0 and 9 becomes 4. At least one tab must exist, or the
    // upper bound falls below the lower.
    m_selectedTab = std::clamp(index, 0, int(workflowGalleryTabs().size()) - 1);
    showSelectedTab();
    rebuild();
}

void WorkflowTemplateScreenDesktop::makeTabs()
{
    const QList<WorkflowGalleryTab> &tabs = workflowGalleryTabs();
    for (int i = 0; i < tabs.size(); ++i) {
        // The label over a 32 by 2 underline, blue under the selected tab.
        auto *box = new QWidget(this);
        box->setObjectName(u"galleryTabBox"_s);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        // A button reads "&" in its text as a shortcut mark, hence the label's detour through
        // mnemonicSafe().
        auto *tab = new QPushButton(platform::mnemonicSafe(tabs.at(i).label), box);
        tab->setObjectName(u"galleryTab"_s);
        tab->setFlat(true);
        tab->setCursor(Qt::PointingHandCursor);
        // The index is captured by value; the loop variable is gone by the time of a click.
        connect(tab, &QPushButton::clicked, this, [this, i] { selectTab(i); });
        column->addWidget(tab);
        auto *underline = new QFrame(box);
        underline->setObjectName(u"galleryTabUnderline"_s);
        underline->setFixedSize(32, 2);
        column->addWidget(underline, 0, Qt::AlignLeft);
        m_tabs->addWidget(box);
        // Position in this list equals the tab's index, which showSelectedTab() relies on when it
        // compares with m_selectedTab.
        m_tabButtons.append({tab, underline});
    }
    m_tabs->addStretch(1);
    showSelectedTab();
}

void WorkflowTemplateScreenDesktop::showSelectedTab()
{
    for (int i = 0; i < m_tabButtons.size(); ++i) {
        const bool selected = i == m_selectedTab;
        auto [tab, underline] = m_tabButtons.at(i);
        tab->setStyleSheet(selected ? u"QPushButton{color:#0F172A;font-weight:700;border:none;padding:6px 0;font-size:14px;background:palette(window);}"_s
                                    : u"QPushButton{color:#64748B;border:none;padding:6px 0;font-size:14px;background:palette(window);}"_s);
        // An unselected underline is transparent, not hidden, so it keeps its space and the row
        // does not jump.
        underline->setStyleSheet(selected ? u"QFrame#galleryTabUnderline{background:#2196F3;border:none;}"_s
                                          : u"QFrame#galleryTabUnderline{background:transparent;border:none;}"_s);
        underline->setProperty("selected", selected);
    }
}

bool WorkflowTemplateScreenDesktop::eventFilter(QObject *watched, QEvent *event)
{
    // The grid follows the width the scroll area leaves: the number of
    // columns, and the height of every card.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize) {
        // The viewport already has its new size when this event arrives. Cards are made anew only
        // if the column count differs; otherwise new heights are enough.
        if (workflowTemplateGridColumns(gridWidth()) != m_columns)
            rebuild();
        else
            fitCards();
    }
    return QWidget::eventFilter(watched, event);
}

int WorkflowTemplateScreenDesktop::gridWidth() const
{
    return m_scroll->viewport()->width() - 48;
}

void WorkflowTemplateScreenDesktop::fitCards()
{
    // Before the first rebuild() m_columns is 0, and the division below must not be reached.
    if (!m_scroll->widget() || m_columns < 1)
        return;
    // Gaps are taken off before dividing: 932 wide with 3 columns gives (932 - 32) / 3 = 300. The
    // floor of 160 keeps a very narrow or not yet laid out window from giving tiny or negative
    // widths.
    const int cellWidth = std::max(160, (gridWidth() - (m_columns - 1) * 16) / m_columns);
    // The cast is valid only while nothing but a WorkflowGalleryCard bears this name directly
    // under the grid's widget.
    for (QFrame *card : m_scroll->widget()->findChildren<QFrame *>(u"templateCard"_s, Qt::FindDirectChildrenOnly))
        card->setFixedHeight(static_cast<WorkflowGalleryCard *>(card)->fittedHeight(cellWidth));
}

void WorkflowTemplateScreenDesktop::rebuild()
{
    const QString key = workflowGalleryTabs().at(m_selectedTab).category;
    const QList<WorkflowTemplateModel> shown = workflowDesktopTemplates(key, m_query);
    QWidget *content = m_scroll->widget();
    // A named local, so it lives until the function returns, on the early return for an empty
    // result too.
    const ColumnRefill refill(m_grid);
    // The stretches of the grid drawn before go with its cells.
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, 0);
    // QGridLayout does not lower its row count when cells are emptied. Going from 7 cards to 2 in
    // 3 columns, the old stretch on row 3 would otherwise remain beside the new one on row 1.
    for (int r = 0; r < m_grid->rowCount(); ++r)
        m_grid->setRowStretch(r, 0);
    // Stored before the empty case returns, so that later resizes compare with the current count.
    // It must be at least 1, as card positions are divided by it.
    m_columns = workflowTemplateGridColumns(gridWidth());
    if (shown.isEmpty()) {
        auto *none = new QLabel(u"No templates found."_s, content);
        none->setObjectName(u"emptyText"_s);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(u"color:#64748B;font-size:14px;"_s);
        m_grid->addWidget(none, 0, 0);
        m_grid->setColumnStretch(0, 1);
        return;
    }
    // Columns of one width, whatever the cards' texts ask for.
    for (int c = 0; c < m_columns; ++c)
        m_grid->setColumnStretch(c, 1);
    for (int i = 0; i < shown.size(); ++i) {
        auto *card = new WorkflowGalleryCard(shown.at(i), content);
        // Ignored across lets the equal column stretches decide the width; the height is fixed
        // because fitCards() sets it.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // Fills row by row: with 3 columns, card 4 lands in row 1, column 1.
        m_grid->addWidget(card, i / m_columns, i % m_columns);
    }
    // The first row after the cards takes the spare height and so keeps them at the top. The
    // division rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3, and rows 0 to 2 are in use.
    m_grid->setRowStretch(int((shown.size() + m_columns - 1) / m_columns), 1);
    fitCards();
}
