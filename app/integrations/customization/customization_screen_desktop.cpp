/*
 * Typing in the search box goes through search() to the shared controller, and a change of its
 * filtered list triggers rebuild(), which lays out one titled grid per module from that list. The
 * screen holds no list of its own, so shownCards() and the widgets read the same source. A grid
 * takes its column count from its width and places its cards by hand. Clicking a card pushes the
 * option-list page onto the desktop navigation stack.
 */
#include "app/integrations/customization/customization_screen_desktop.h"
#include "app/ui_kit/widgets/scroll_hold.h"

#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/core/desktop_nav_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/integrations/customization/customization_controller.h"
#include "app/lists/customization/ui/desktop/sub_category_page_desktop.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/locator/locator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One list: its icon over its title, stronger while the pointer is over it.
class CustomizationModuleCard : public PaintedTextButton
{
public:
    // The item is copied because the click handler needs its categories and title long after the
    // list passed to the grid may have been replaced.
    explicit CustomizationModuleCard(const CustomizationItem &item) : m_item(item)
    {
        setLabel(item.title);
        setFixedHeight(80);
        setCursor(Qt::PointingHandCursor);
        // Hover tracking makes Qt repaint on enter and leave; paintEvent() reads underMouse() and
        // would otherwise keep stale colours.
        setAttribute(Qt::WA_Hover);
        m_icon = app_icon::nameOf(item.icon);
        connect(this, &QAbstractButton::clicked, this, [this] {
            // The navigator is looked up at click time, and without one the click does nothing.
            auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
            if (nav)
                nav->push(new SubCategoryPageDesktop(m_item.subCategory, m_item.category), m_item.title);
        });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const bool hot = underMouse();
        painter.setPen(QPen(hot ? widget_style::kBrandBlue : widget_style::kBorder, 1));
        painter.setBrush(hot ? QColor(0xEF, 0xF6, 0xFF) : QColor(0xF8, 0xFA, 0xFC));
        // The half-pixel inset puts the 1-pixel pen inside the widget: at width 200 the outline
        // runs from 0.5 to 199.5, so no side is clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        if (!m_icon.isEmpty())
            app_icon::paint(painter, QRectF(width() / 2.0 - 10, 16, 20, 20), m_icon, widget_style::kBrandBlue);
        painter.setPen(widget_style::kSlate900);
        painter.setFont(widget_style::uiFont(13, 600));
        const QRect textBox(8, 44, width() - 16, 24);
        painter.drawText(textBox, Qt::AlignCenter, painter.fontMetrics().elidedText(text(), Qt::ElideRight, textBox.width()));
    }

private:
    CustomizationItem m_item;
    QString m_icon; // the picture's name
};

// The cards of one module, wrapped in rows of 1 to 6.
class CustomizationGrid : public QWidget
{
public:
    explicit CustomizationGrid(const QList<CustomizationItem> &items)
    {
        for (const CustomizationItem &item : items)
            m_cards.append(new CustomizationModuleCard(item));
        for (QWidget *card : m_cards)
            card->setParent(this);
    }

    QSize sizeHint() const override { return {464, heightFor(464)}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return heightFor(width); }

protected:
    // Cards fill row by row: with 3 columns, card 4 lands in row 1, column 1, at y = 92. The x
    // position uses the unrounded card width so truncation does not add up: at 146.5, column 2
    // starts at 317, not at 316.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        const int columns = CustomizationController::gridColumns(width());
        const qreal cardWidth = CustomizationController::cardWidth(width());
        for (int i = 0; i < m_cards.size(); ++i) {
            const int row = i / columns;
            const int column = i % columns;
            m_cards[i]->setGeometry(int(column * (cardWidth + 12)), row * (80 + 12), int(cardWidth), 80);
        }
        setMinimumHeight(heightFor(width()));
    }

private:
    // The division rounds up: 7 cards in 3 columns give (7 + 2) / 3 = 3 rows, so 3 * 80 + 2 * 12 =
    // 264. Without the zero case an empty grid would come out as -12. The 80 and 12 must match
    // resizeEvent() and the card's fixed height.
    int heightFor(int width) const
    {
        const int columns = CustomizationController::gridColumns(width);
        const int rows = int((m_cards.size() + columns - 1) / columns);
        return rows == 0 ? 0 : rows * 80 + (rows - 1) * 12;
    }

    QList<QWidget *> m_cards;
};

} // namespace

CustomizationScreenDesktop::CustomizationScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(CustomizationController::findOrRegister())
{
    m_search.set(m_ctrl.searchController());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(new DtListHeader(u"Customization"_s, u"View, Manage and Customize Options For Your Agency"_s, {}));
    auto *panel = new QWidget;
    // The object name limits the style rule to the panel; a bare rule would put the border on its
    // child widgets too.
    panel->setObjectName(u"customizationPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#customizationPanel { background: white; border: 1px solid #E2E8F0; border-radius: 12px; }"_s);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(20, 20, 20, 20);
    panelLayout->setSpacing(16);
    panelLayout->addWidget(new DtSearchBar(m_search, [this](const QString &text) { search(text); }, u"Search modules..."_s,
                                           36, 300),
                           0, Qt::AlignLeft);
    m_noMatch = new QLabel(u"No modules match your search"_s);
    m_noMatch->setAlignment(Qt::AlignCenter);
    m_noMatch->setStyleSheet(u"color: #677489;"_s);
    panelLayout->addWidget(m_noMatch);
    auto *sections = new QWidget;
    m_sections = new QVBoxLayout(sections);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(20);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(sections);
    scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
    scroll->viewport()->setAutoFillBackground(false);
    // This has to follow setWidget(), which turns the background fill on and would hide the white
    // panel.
    sections->setAutoFillBackground(false);
    panelLayout->addWidget(scroll, 1);
    layout->addWidget(panel, 1);
    // rebuild() uses both m_sections and m_noMatch, so the watch and the first fill come after
    // they exist.
    m_ctrl.filteredSections.watch(this, [this] { rebuild(); });
    rebuild();
}

// The text is stored before onSearchChanged() runs, so anything reading it from there sees the new
// value.
void CustomizationScreenDesktop::search(const QString &text)
{
    m_ctrl.searchController.set(text);
    m_ctrl.onSearchChanged(text);
}

QStringList CustomizationScreenDesktop::shownCards() const
{
    QStringList titles;
    for (const CustomizationSectionData &section : m_ctrl.filteredSections.values())
        for (const CustomizationItem &item : section.items)
            titles.append(section.title + u"/"_s + item.title);
    return titles;
}

void CustomizationScreenDesktop::rebuild()
{
    // The guard is named so that it lasts until the function returns; a temporary would end on
    // this line.
    const ColumnRefill refill(m_sections);
    m_noMatch->setVisible(m_ctrl.filteredSections.isEmpty());
    for (const CustomizationSectionData &section : m_ctrl.filteredSections.values()) {
        auto *block = new QWidget;
        auto *blockLayout = new QVBoxLayout(block);
        blockLayout->setContentsMargins(0, 0, 0, 0);
        blockLayout->setSpacing(10);
        auto *title = new QLabel(section.title);
        title->setFont(widget_style::uiFont(16, 700));
        blockLayout->addWidget(title);
        blockLayout->addWidget(new CustomizationGrid(section.items));
        m_sections->addWidget(block);
        // Qt shows a widget added to a visible parent's layout only on a later event loop pass;
        // this shows it at once.
        block->show();
    }
    // The stretch comes last so that a few modules stay at the top instead of spreading over the
    // height.
    m_sections->addStretch(1);
}
