#include "app/lead_screens/mobile/lead_association_sources.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/app_pages.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/json_read.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace lead_sources {

namespace {

QCoro::Task<QList<QJsonObject>> resultsOf(QString address)
{
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    QList<QJsonObject> rows;
    if (response.statusCode != 200)
        co_return rows;
    const auto body = json::parseObject(response.body);
    if (!body)
        co_return rows;
    for (const QJsonValue &value : json::array(*body, {u"results"})) {
        if (value.isObject())
            rows.append(value.toObject());
    }
    co_return rows;
}

QString searchPart(const QString &search)
{
    return search.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(search);
}

// The first of the keys whose text is not blank, trimmed.
QString firstText(const QJsonObject &object, std::initializer_list<QStringView> keys)
{
    for (QStringView key : keys) {
        const QStringList path = key.toString().split(u'.');
        QJsonValue value = object.value(path.first());
        for (qsizetype i = 1; i < path.size() && value.isObject(); ++i)
            value = value.toObject().value(path.at(i));
        if (const auto text = json::toText(value); text && !text->trimmed().isEmpty())
            return text->trimmed();
    }
    return {};
}

QCoro::Task<void> openForm(QWidget *context, QString route, QString what, qint64 id)
{
    platform::Router *router = platform::Router::instance();
    if (!router || !AppPages::hasPage(route)) {
        customSnackBar(context, what + u" editing is not available yet"_s, ToastType::warning);
        co_return;
    }
    QVariantMap arguments;
    arguments.insert(u"id"_s, id);
    co_await router->toNamedForResult(route, arguments);
}

} // namespace

QCoro::Task<QList<QJsonObject>> companiesPage(int page, QString search)
{
    co_return co_await resultsOf(ApiPath::getCompanyData() + u"page=%1&page_size=20"_s.arg(page) + searchPart(search)
                                 + u"&ordering=-createdAt&all=false"_s);
}

QCoro::Task<QList<QJsonObject>> contactsPage(int page, QString search)
{
    co_return co_await resultsOf(ApiPath::getContactData() + u"page=%1&page_size=20"_s.arg(page) + searchPart(search)
                                 + u"&ordering=-createdAt"_s);
}

QString companyLabel(const QJsonObject &company) { return json::string(company, {u"company_name"}); }

QString contactLabel(const QJsonObject &contact)
{
    return (json::string(contact, {u"name"}) + u' ' + json::string(contact, {u"last_name"})).trimmed();
}

int recordId(const QJsonObject &record) { return int(json::toLooseInteger(record.value(u"id")).value_or(0)); }

QString partnerLabel(const QJsonObject &partner)
{
    const QString name = firstText(partner, {u"user_name", u"name", u"user.name", u"user.full_name"});
    const QString business = firstText(partner, {u"business_name", u"business.business_name", u"company_name"});
    return business.isEmpty() ? name : name + u" ("_s + business + u')';
}

int partnerId(const QJsonObject &partner) { return recordId(partner); }

QCoro::Task<void> openCompanyForm(QWidget *context, qint64 id)
{
    co_await openForm(context, u"/add-new-company"_s, u"Company"_s, id);
}

QCoro::Task<void> openContactForm(QWidget *context, qint64 id)
{
    co_await openForm(context, u"/add-new-contact"_s, u"Contact"_s, id);
}

} // namespace lead_sources
