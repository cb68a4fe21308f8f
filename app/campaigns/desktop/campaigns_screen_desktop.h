#pragma once

// The desktop page "Manage Campaigns": the loaded campaigns in a paged
// table with search, client-side filters and sorting, selection with bulk
// delete, and the way to a new campaign. The page keeps its page, page size
// and sort; the list, search, filters and selection stay in
// CampaignController for the next visit.

#include "app/lists/table/dt_loaded_list_page.h"

class CampaignController;
class CampaignTable;

class CampaignsScreenDesktop : public DtLoadedListPage
{
    Q_OBJECT
public:
    explicit CampaignsScreenDesktop(QWidget *parent = nullptr);

    void addCampaign();
    CampaignTable *table() const;
};
