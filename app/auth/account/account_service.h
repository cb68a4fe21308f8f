#pragma once

// The three requests of the business account: fetch, update and delete.
// Each fails with an AccountError carrying the server's `message`, else its
// `detail`, else the operation's fixed text. The status decides success: a
// 2xx answer with an empty or non-JSON body (a 204, say) is not a failure
// where the operation needs no record from it.

#include "app/auth/account/account_model.h"
#include "app/core/api_service.h"
#include "app/core/edit_body.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>

#include <optional>

class AccountService
{
public:
    static inline const QString kFetchFailed = QStringLiteral("Failed to fetch account details");
    static inline const QString kUpdateFailed = QStringLiteral("Failed to update account");
    static inline const QString kDeleteFailed = QStringLiteral("Failed to delete account");

    // "/business/" without an id, "/business/<id>/" with one. Without a
    // stored access token: a record with every field absent, and nothing is
    // sent. A list answer gives the record of its first element.
    QCoro::Task<AccountModel> fetchAccountDetails(std::optional<qint64> id = std::nullopt) const;

    // PUT of the edit `body` to "/business/<id>/". The record of the answer,
    // or none when the server answered success without one.
    QCoro::Task<std::optional<AccountModel>> updateAccount(edit_body::EditBody body, qint64 id) const;

    // DELETE of "/user/delete_account/"; the backend knows the account by
    // the bearer token.
    QCoro::Task<void> deleteAccount() const;

private:
    ApiService m_api;
};
