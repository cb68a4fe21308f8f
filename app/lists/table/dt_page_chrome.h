#pragma once
// What stands above a desktop record table: the page header with its action
// buttons, the tab strip, the search toolbar, sub-tabs, the list/grid toggle
// and stat cards. They show what the page gives them and report clicks and
// typing through handlers; none of them debounces or trims.

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/painted_text_button.h"

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QList>
#include <QScrollArea>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
namespace platform {
template <typename T> class Rx;
}

// Fixed text over a page's card, flush with its left edge and with no
// controls: the title in bold 22, the line under it in grey 13.
QWidget *dtFlushPageHeader(const QString &title, const QString &line, QWidget *parent);

// Title (20 bold) over subtitle (12 muted) on the left, the actions on the
// right in the given order.
class DtListHeader : public QWidget
{
    Q_OBJECT
public:
    DtListHeader(const QString &title, const QString &subtitle, const QList<QWidget *> &actions,
                 QWidget *parent = nullptr);
    QString title() const;
    QString subtitle() const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};

// The filled header button: white icon and label on the blue gradient. The
// label is painted as given ("R&D" reads "R&D").
class DtPrimaryButton : public PaintedTextButton
{
    Q_OBJECT
public:
    DtPrimaryButton(const QIcon &icon, const QString &label, std::function<void()> onPressed, int height = 40,
                    QWidget *parent = nullptr);
    DtPrimaryButton(DtGlyph glyph, const QString &label, std::function<void()> onPressed, int height = 40,
                    QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The outlined header button: icon, label and border in blue, the label as
// given.
class DtSecondaryButton : public PaintedTextButton
{
    Q_OBJECT
public:
    DtSecondaryButton(const QIcon &icon, const QString &label, std::function<void()> onPressed, int height = 40,
                      QWidget *parent = nullptr);
    DtSecondaryButton(DtGlyph glyph, const QString &label, std::function<void()> onPressed, int height = 40,
                      QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    // Disabled, it is drawn faded and shows no hand.
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// The desktop search field: a white box with a search icon, bound to the
// page's observable text; every edit reaches `onChanged` at once.
class DtSearchBar : public QWidget
{
    Q_OBJECT
public:
    DtSearchBar(platform::Rx<QString> &text, std::function<void(const QString &)> onChanged, const QString &hintText,
                int height = 36, std::optional<int> width = std::nullopt, QWidget *parent = nullptr);
    QLineEdit *lineEdit() const { return m_edit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit;
};

// A white "Filter" box with a tune icon. It always reads "Filter".
class DtFilterButton : public QAbstractButton
{
    Q_OBJECT
public:
    DtFilterButton(std::function<void()> onTap, const QString &label = QStringLiteral("Filter"), int height = 36,
                   QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A white square with a refresh icon and the hover text "Refresh".
class DtRefreshButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit DtRefreshButton(std::function<void()> onTap, int size = 36, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The search field, the refresh button and the filter button in a white
// band with a line under it.
class DtSearchToolbar : public QWidget
{
    Q_OBJECT
public:
    DtSearchToolbar(platform::Rx<QString> &text, std::function<void(const QString &)> onChanged,
                    const QString &hintText, std::function<void()> onFilter, std::function<void()> onRefresh,
                    QWidget *parent = nullptr);
    DtSearchBar *searchBar() const { return m_search; }
    DtRefreshButton *refreshButton() const { return m_refresh; }
    DtFilterButton *filterButton() const { return m_filter; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    DtSearchBar *m_search;
    DtRefreshButton *m_refresh;
    DtFilterButton *m_filter;
};

// A main tab: its label, a count (a badge after the label when 1 or more)
// and a picture of the icon set before the label (none when empty).
using DtTabItem = PillItem;

// The look of the main-tab pills: white on blue when selected, grey
// otherwise, the change eased over 150 ms.
PillLook dtTabPillLook();

// The pill of one main tab.
class DtMainTabPill : public AnimatedPill
{
    Q_OBJECT
public:
    DtMainTabPill(const DtTabItem &item, bool selected, QWidget *parent = nullptr);
};

// A sideways strip: a vertical wheel over it scrolls it sideways.
using DtSidewaysScrollArea = SidewaysScrollArea;

// The row of main-tab pills, scrolling sideways when it does not fit; each
// pill keeps its own width. A tap moves the choice (animated) and then
// reports the tab; a page that shows a tab itself calls setCurrentIndex.
class DtTabStrip : public PillStrip
{
    Q_OBJECT
public:
    DtTabStrip(const QList<DtTabItem> &tabs, int selectedIndex, std::function<void(int)> onSelect,
               QWidget *parent = nullptr);
    QList<DtMainTabPill *> pills() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A second-level tab pill.
class DtSubTab : public PaintedTextButton
{
    Q_OBJECT
public:
    DtSubTab(const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);
    bool isSelected() const { return m_selected; }
    // A strip made once marks the chosen pill here.
    void setSelected(bool selected);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected;
};

// The "List" / "Grid" switch; a click reports false for List, true for Grid,
// also when that segment is already active.
class DtViewToggle : public QWidget
{
    Q_OBJECT
public:
    DtViewToggle(bool isGrid, std::function<void(bool)> onChanged, QWidget *parent = nullptr);
    QAbstractButton *listButton() const { return m_list; }
    QAbstractButton *gridButton() const { return m_grid; }
    // The chosen segment follows a click; a page that changes its view
    // itself moves it here.
    bool isGrid() const;
    void setGrid(bool isGrid);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAbstractButton *m_list;
    QAbstractButton *m_grid;
};

// A key-figure card: title, value (26 bold) and an optional subtitle, with
// a border in the accent colour, 5 wide along the top edge.
class DtStatCard : public QWidget
{
    Q_OBJECT
public:
    DtStatCard(const QString &title, const QString &value, const QString &subtitle, const QColor &accent,
               QWidget *parent = nullptr);
    bool showsSubtitle() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
    QLabel *m_subtitle;
};
