#pragma once

// The thin service of the business accounts resource ("/business/") and of
// adding accounts to a saved list. Every call goes out with the bearer set
// and gives the answer whatever its status; callers judge it.

#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <utility>

namespace platform {
class OrderedJsonObject;
}

// Query parameters in the order they are sent.
using BusinessQuery = QList<std::pair<QString, QString>>;

class BusinessService
{
public:
    static constexpr auto kSourceModel = "lead.BusinessRecord";

    explicit BusinessService(ApiService api = ApiService()) : m_api(std::move(api)) {}

    // GET "/business/?" with the parameters in order, each name and value
    // encoded as a form query component.
    [[nodiscard]] QCoro::Task<ApiResponse> list(BusinessQuery query) const;
    [[nodiscard]] QCoro::Task<ApiResponse> details(qint64 id) const;
    [[nodiscard]] QCoro::Task<ApiResponse> create(platform::OrderedJsonObject body) const;
    // PUT of an edit: the account as stored with what the user changed.
    [[nodiscard]] QCoro::Task<ApiResponse> update(qint64 id, edit_body::EditBody body) const;
    [[nodiscard]] QCoro::Task<ApiResponse> remove(qint64 id) const;
    [[nodiscard]] QCoro::Task<ApiResponse> addToList(QList<qint64> recordIds, qint64 listId) const;

    // The address `list` asks for.
    static QString listAddress(const BusinessQuery &query);

private:
    ApiService m_api;
};
