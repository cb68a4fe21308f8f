#pragma once
// Reads one option list from its list endpoint and writes it back whole to
// its bulk-sync endpoint. Reports nothing to the user and logs nothing: the
// option-list controller decides what a failure means.

#include "app/core/api_service.h"
#include "app/core/dropdown_option_model.h"
#include "app/core/edit_body.h"
#include "app/core/load_result.h"
#include "app/lists/customization/customization_category.h"

#include "platform/json/ordered_json.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

class CustomizationService
{
public:
    explicit CustomizationService(ApiService api = {}) : m_api(api) {}

    // GET BASE_URL + the list path with the bearer set. The entries in the
    // order received (hidden ones too) on 200; for any other status, no
    // answer, or a 200 body that is not a JSON array of entry objects with
    // the right value types, why the list could not be read: a refused read
    // is never taken for an empty list.
    QCoro::Task<LoadResult<QList<DropdownOptionModel>>> fetchSubCategoryData(CustomizationSubCategory sub) const;

    // PUT of every entry, in list order, to BASE_URL + the bulk-sync path;
    // an entry left out is deleted. True for 200 and 201. Throws
    // std::runtime_error when no answer came.
    QCoro::Task<ActionResult> updateSubCategoryData(CustomizationSubCategory sub, QList<DropdownOptionModel> items) const;

    // The body of a bulk sync: every entry with the ten keys of
    // DropdownOptionModel::toJson, written in that order.
    // Every entry in order: a loaded one as stored with the keys the user
    // changed, one the user added with its ten keys.
    static edit_body::EditBodyList syncBody(const QList<DropdownOptionModel> &items);

private:
    ApiService m_api;
};
