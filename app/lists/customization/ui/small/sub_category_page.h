#pragma once
// The small-screen page on which an admin edits one option list: search,
// drag to reorder, and a row of actions per entry (make default, edit,
// delete), or the eye that hides an entry of an import-mapping list. New
// entries come from the round add button, also into an empty list.
//
// The page is offered to the roles that may change option lists; another
// role sees the list without the add button, the actions or dragging.

#include "app/lists/customization/customization_category.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <QCoroTask>

class DtLoadErrorPanel;
class CustomAppBar;
class EmptyStateWidget;
class InlineSearchBar;
class QAbstractButton;
class QLabel;
class QScrollArea;
class QStackedLayout;
class ReorderableRows;
class SubCategoryController;
struct DropdownOptionModel;

class SubCategoryPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFadeMs = 300;

    SubCategoryPage(CustomizationSubCategory sub, CustomizationCategory category, QWidget *parent = nullptr);
    // Sends a change that is still waiting.
    ~SubCategoryPage() override;

    CustomizationSubCategory subCategory() const { return m_sub; }
    SubCategoryController *controller() const { return m_controller; }

    // What the page shows now, for tests.
    // Whether this page offers adding and the row actions to the signed-in
    // user: every role but Master Admin.
    static bool mayChangeHere();
    bool showsSearch() const;
    bool showsAddButton() const;
    bool showsEmptyState() const;
    bool showsLoading() const;
    QStringList rowLabels() const;
    ReorderableRows *rows() const { return m_rows; }
    QAbstractButton *addButton() const { return m_add; }
    InlineSearchBar *searchBar() const { return m_search; }
    // The buttons at the right of the row of `id`, by their accessible names
    // ("More", "Make default", "Edit", "Delete", "Close", "Show", "Hide").
    QAbstractButton *rowButton(int id, const QString &name) const;

    // The row actions.
    QCoro::Task<void> deleteEntry(int id);
    void toggleEntryHidden(int id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    QWidget *buildRow(const DropdownOptionModel &entry, QWidget **handle);
    QWidget *trailingFor(const DropdownOptionModel &entry, QWidget *parent);
    void placeAddButton();

    CustomizationSubCategory m_sub;
    CustomizationCategory m_category;
    QPointer<SubCategoryController> m_controller;
    bool m_mayChange = false;
    bool m_held = false; // a load of this page's list worked
    QSet<int> m_fading;
    // The width of the buttons each entry's row showed last, so a row drawn
    // again with other buttons opens or shuts from there.
    QHash<int, int> m_trailingWidths;

    CustomAppBar *m_appBar = nullptr;
    InlineSearchBar *m_search = nullptr;
    QWidget *m_headerRow = nullptr;
    QWidget *m_loading = nullptr;
    EmptyStateWidget *m_empty = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
    QScrollArea *m_scroll = nullptr;
    ReorderableRows *m_rows = nullptr;
    QAbstractButton *m_add = nullptr;
};
