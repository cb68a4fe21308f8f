#include "app/home/controller/company_info.h"

#include "platform/json/strict_reader.h"

#include <stdexcept>

using platform::json::StrictReader;

CompanyInfo CompanyInfo::fromJson(const QJsonObject &json)
{
    StrictReader reader(json);
    CompanyInfo info;
    info.id = reader.integer64({u"id"});
    info.name = reader.text({u"company_name"});
    reader.expect({u"website"}, StrictReader::Kind::Text);
    reader.expect({u"company_email"}, StrictReader::Kind::Text);
    reader.expect({u"contact_number"}, StrictReader::Kind::Text);
    if (!reader.ok())
        throw std::invalid_argument(reader.error().toStdString());
    return info;
}
