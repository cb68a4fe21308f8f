/*
 * Fetches pages of companies and contacts, turns raw rows into picker labels and ids, and opens
 * the forms and the partner picker that go with them. The two page functions only build an
 * address; resultsOf sends it and reads the answer. Nothing is kept between calls, so the page
 * number and search text come from the caller each time.
 */
#include "app/lead_screens/mobile/lead_association_sources.h"

#include "app/core/api_path.h"
#include "app/core/api_service.h"
#include "app/core/app_pages.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/partners/partner_model.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "platform/json/json_read.h"
#include "platform/router/router.h"
#include "platform/url/query.h"

#include <QJsonArray>
#include <QPointer>

#include <stdexcept>

using namespace Qt::StringLiterals;
namespace json = platform::json;

namespace lead_sources {

namespace {

QCoro::Task<ObjectsPage> resultsOf(QString address)
{
    const ApiResponse response = co_await ApiService().getRequest(address, true);
    co_return resultObjectsPage(response);
}

QString searchPart(const QString &search)
{
    // An empty search leaves the parameter out altogether. The encoding keeps typed text from
    // breaking the query: "a&b" is sent as "&search=a%26b".
    return search.isEmpty() ? QString() : u"&search="_s + platform::url::componentEncode(search);
}

QCoro::Task<void> openForm(QString route, qint64 id)
{
    platform::Router *router = platform::Router::instance();
    if (!router)
        co_return;
    QVariantMap arguments;
    arguments.insert(u"id"_s, id);
    // Waiting for the route's result makes the task last as long as the form is open.
    co_await router->toNamedForResult(route, arguments);
}

} // namespace

QCoro::Task<ObjectsPage> companiesPage(int page, QString search)
{
    // arg() fills only the literal, before the search is appended, so a percent sign in the
    // encoded text is never taken for a place marker. Page 2 with "ann" ends in
    // "page=2&page_size=20&search=ann&ordering=-createdAt&all=false".
    co_return co_await resultsOf(ApiPath::getCompanyData() + u"page=%1&page_size=20"_s.arg(page) + searchPart(search)
                                 + u"&ordering=-createdAt&all=false"_s);
}

QCoro::Task<ObjectsPage> contactsPage(int page, QString search)
{
    co_return co_await resultsOf(ApiPath::getContactData() + u"page=%1&page_size=20"_s.arg(page) + searchPart(search)
                                 + u"&ordering=-createdAt"_s);
}

QString companyLabel(const QJsonObject &company) { return json::string(company, {u"company_name"}); }

QString contactLabel(const QJsonObject &contact)
{
    // The trim removes the blank left over when either part is missing: "Ann" without a last name
    // stays "Ann".
    return (json::string(contact, {u"name"}) + u' ' + json::string(contact, {u"last_name"})).trimmed();
}


// Partner rows are read by the partner reader; a row it cannot read (a
// nested value of the wrong kind) shows as a blank row.
QString partnerLabel(const QJsonObject &partner)
{
    try {
        return Partner::fromJson(partner).pickerLabel();
    } catch (const std::exception &) {
        return {};
    }
}

qint64 partnerId(const QJsonObject &partner)
{
    try {
        return Partner::fromJson(partner).id;
    } catch (const std::exception &) {
        // 0 goes with the blank label that partnerLabel gives the same row.
        return 0;
    }
}

QCoro::Task<void> openCompanyForm(QWidget *, qint64 id)
{
    co_await openForm(u"/add-new-company"_s, id);
}

QCoro::Task<void> openContactForm(QWidget *, qint64 id)
{
    co_await openForm(u"/add-new-contact"_s, id);
}

void pickPartners(QWidget *context, PartnerPages fetch, std::function<QCoro::Task<void>(QList<qint64>)> assign,
                  const QString &title)
{
    UnifiedPickerBottomSheet::Options<QJsonObject> options;
    options.iconPath = u"assets/svg/partners_more.svg"_s;
    options.searchHint = u"Search partners..."_s;
    options.confirmButtonText = u"Assign"_s;
    UnifiedPickerBottomSheet::show<QJsonObject>(context, partnerLabel, std::move(fetch), partnerId, true,
                                                std::move(assign), title, options);
}

} // namespace lead_sources
