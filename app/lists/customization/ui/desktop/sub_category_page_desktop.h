#pragma once
// The desktop page on which an admin edits one option list, pushed onto the
// in-window page stack by the customization page: a breadcrumb back to it,
// and a panel with the list's title, "Add New", a search field and the rows
// (drag to reorder; on hover make default, edit and delete).
//
// The sidebar offers the customization page to the roles that may change
// option lists; another role sees the list here without any of the changes.

#include "app/core/dropdown_option_model.h"
#include "app/lists/customization/customization_category.h"

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class DtLoadErrorPanel;
class DtPrimaryButton;
class DtSearchBar;
class QAbstractButton;
class QLabel;
class ReorderableRows;
class SubCategoryController;

class SubCategoryPageDesktop : public QWidget
{
    Q_OBJECT
public:
    SubCategoryPageDesktop(CustomizationSubCategory sub, CustomizationCategory category, QWidget *parent = nullptr);
    // Sends a change that is still waiting.
    ~SubCategoryPageDesktop() override;

    CustomizationSubCategory subCategory() const { return m_sub; }

    // What the page shows now, for tests.
    bool showsSkeleton() const;
    bool showsSpinner() const;
    bool showsEmptyText() const;
    QString emptyText() const;
    QStringList rowLabels() const;
    QAbstractButton *addButton() const;
    QAbstractButton *backButton() const { return m_back; }
    DtSearchBar *searchBar() const { return m_search; }
    ReorderableRows *rows() const { return m_rows; }
    // The row of an entry (hovering it shows its actions).
    QWidget *rowFor(int id) const;
    // A hover action of the row of `id` ("Set as default", "Edit", "Delete").
    QAbstractButton *rowAction(int id, const QString &tip) const;
    // The badges of the row of `id`.
    QStringList rowBadges(int id) const;

    QCoro::Task<void> openAddDialog(std::optional<DropdownOptionModel> item = std::nullopt);
    QCoro::Task<void> confirmDelete(DropdownOptionModel item);

private:
    void back();
    void rebuild();
    QWidget *buildRow(int position, const DropdownOptionModel &entry, QWidget **handle);

    CustomizationSubCategory m_sub;
    CustomizationCategory m_category;
    QPointer<SubCategoryController> m_controller;
    bool m_mayChange = false;
    bool m_held = false; // a load of this page's list worked

    QAbstractButton *m_back = nullptr;
    QWidget *m_skeleton = nullptr;
    QWidget *m_panel = nullptr;
    QWidget *m_addSlot = nullptr;
    DtSearchBar *m_search = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_listBlock = nullptr;
    ReorderableRows *m_rows = nullptr;
    QLabel *m_empty = nullptr;
    DtLoadErrorPanel *m_failure = nullptr;
};
