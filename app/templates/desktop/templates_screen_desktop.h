#pragma once

// The desktop page "Manage Templates": the loaded templates in a paged
// table with search, client-side filters and sorting, selection with bulk
// delete, the preview drawer and the way to a new template. The page keeps
// its page, page size and sort; the list, search, filters and selection
// stay in TemplateController for the next visit.

#include "app/lists/table/dt_loaded_list_page.h"

class TemplateController;
class TemplateTable;

class TemplatesScreenDesktop : public DtLoadedListPage
{
    Q_OBJECT
public:
    explicit TemplatesScreenDesktop(QWidget *parent = nullptr);

    // Reads the first server page again, the statuses with it.
    QCoro::Task<void> refreshStatus();
    void addNew();
    TemplateTable *table() const;

private:
    // The locator may destroy it while the page is on show.
    QPointer<TemplateController> m_ctrl;
};
