#pragma once

// The client of the backend's "/templates/" resource: the record operations
// of every resource.

#include "app/core/record_resource_service.h"

class TemplateService : public RecordResourceService
{
public:
    TemplateService();

    static QString listUrl(const Query &query);
};
