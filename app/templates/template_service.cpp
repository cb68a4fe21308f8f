/*
 * Gives the shared record operations their template endpoints and builds the list address with its
 * query.
 */
#include "app/templates/template_service.h"

#include "app/core/api_path.h"

TemplateService::TemplateService()
    : RecordResourceService({&ApiPath::getTemplates, &ApiPath::createTemplate, &ApiPath::getTemplateById})
{
}

QString TemplateService::listUrl(const Query &query)
{
    // getTemplates() ends with "?".
    return withQuery(ApiPath::getTemplates(), query);
}
