#pragma once

// The saved partner lists ("/lists/" with the source model "lead.Partners"):
// PartnerListController pages through them, searches them half a second
// after the last keystroke and deletes a selection of them;
// PartnerListDetailController loads one list with its partner records and
// filters those records locally.

#include "app/core/paged_loads.h"
#include "app/leads/lead_list.h"
#include "app/teams/member_list_state.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <optional>

namespace platform {
class Timer;
}

// The partner as a list record stores it.
struct PartnerRecordData {
    std::optional<QString> name;         // name, partner_name
    std::optional<QString> email;        // email
    std::optional<QString> businessName; // business_name
    std::optional<QString> contact;      // contact, phone

    static PartnerRecordData fromJson(const QJsonObject &json);
    friend bool operator==(const PartnerRecordData &, const PartnerRecordData &) = default;
};

// One member of a saved list. The readers throw std::invalid_argument when
// an id is present but not a JSON integer or a record is not an object.
struct PartnerRecord {
    qint64 id = 0;
    qint64 objectId = 0; // the partner's id
    std::optional<QString> addedOn; // created_on, created_at, added_at
    std::optional<PartnerRecordData> data;

    static PartnerRecord fromJson(const QJsonObject &json);
    friend bool operator==(const PartnerRecord &, const PartnerRecord &) = default;
};

struct PartnerListDetail {
    qint64 id = 0;
    QString name;
    std::optional<QString> description;
    QList<PartnerRecord> records;

    static PartnerListDetail fromJson(const QJsonObject &json);
    friend bool operator==(const PartnerListDetail &, const PartnerListDetail &) = default;
};

class PartnerListController : public platform::Controller, public PagedListState
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;
    static constexpr int kSearchDebounceMs = 500;

    PartnerListController();
    ~PartnerListController() override;
    static PartnerListController &findOrPut();

    platform::RxList<LeadList> partnerLists;
    int page = 1;
    platform::RxList<qint64> selectedListIds;

    QCoro::Task<void> fetchPartnerLists(bool loadMore = false);
    QCoro::Task<void> refreshPartnerLists();
    void onSearchChanged(const QString &text);
    void clearSearch();
    void toggleSelectionMode();
    void clearSelection();
    void toggleListSelection(qint64 id);
    QCoro::Task<ActionResult> deleteSelectedLists();

protected:
    void onInit() override;
    void onClose() override;

private:
    platform::Timer *m_searchDebounce = nullptr;
    NewestLoad m_loads;
};

class PartnerListDetailController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kSearchDebounceMs = 300;

    PartnerListDetailController();
    ~PartnerListDetailController() override;

    platform::Rx<std::optional<PartnerListDetail>> listDetail;
    platform::RxBool isLoading{false};
    platform::RxString errorMessage;
    platform::RxString searchQuery;
    platform::RxString searchController;
    platform::RxList<PartnerRecord> filteredRecords;
    std::optional<qint64> lastListId;

    QCoro::Task<void> fetchPartnerListDetail(qint64 listId);
    QCoro::Task<void> refreshPartnerListDetail();
    void onSearchChanged(const QString &text);
    void clearSearch();
    // The records of the list that the search text matches, in list order.
    void filterRecords();

protected:
    void onInit() override;
    void onClose() override;

private:
    platform::Timer *m_searchDebounce = nullptr;
    QString m_pendingSearch;
    NewestLoad m_loads;
};
