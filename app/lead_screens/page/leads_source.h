#pragma once

// What the lead table reads and changes on either lead tab of the leads
// page: the all-leads rows (one server page at a time) or the user's own
// leads (server pages of 20, paged on the client). The stage and call-remark
// options always come from LeadsController.

#include "app/core/load_result.h"
#include "app/leads/lead.h"
#include "app/leads/lead_stages.h"

#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

class LeadsController;
class MyLeadsController;

class LeadsSource
{
public:
    explicit LeadsSource(LeadsController &options) : m_options(options) {}
    virtual ~LeadsSource() = default;
    Q_DISABLE_COPY_MOVE(LeadsSource)

    virtual platform::RxList<Lead> &items() = 0;
    virtual platform::RxBool &isLoading() = 0;
    virtual platform::RxInt &totalCount() = 0;
    virtual platform::RxInt &pageSize() = 0;
    virtual platform::RxList<qint64> &selectedIds() = 0;
    virtual platform::RxBool &selectionMode() = 0;

    // True when `items` holds every page loaded so far and the table shows
    // one page of them; false when `items` is exactly the page shown.
    virtual bool pagesOnClient() const = 0;

    virtual void toggleSelection(qint64 id) = 0;
    virtual void clearSelection() = 0;
    // Makes page `page` (from 1) available in `items`.
    virtual QCoro::Task<void> goToPage(int page) = 0;
    virtual QCoro::Task<void> updateBusinessStageWithId(qint64 leadId, LeadStageChange change) = 0;
    virtual QCoro::Task<ActionResult> deleteSelected() = 0;

    // The option lists of the inline pickers.
    platform::RxList<DropdownOptionModel> &leadStages();
    platform::RxList<DropdownOptionModel> &leadCallRemarks();
    QString getStageValue(const QString &text) const;
    QString getCallRemarkValue(const std::optional<QString> &text) const;

    // Replaces the selection by the shown ids (`select`) or removes them
    // from it; ids selected outside the shown rows stay. The selection flag
    // follows: set when selecting, cleared when nothing remains.
    void setShownSelected(const QList<qint64> &shownIds, bool select);

protected:
    LeadsController &m_options;
};

class AllLeadsSource final : public LeadsSource
{
public:
    explicit AllLeadsSource(LeadsController &controller);

    platform::RxList<Lead> &items() override;
    platform::RxBool &isLoading() override;
    platform::RxInt &totalCount() override;
    platform::RxInt &pageSize() override;
    platform::RxList<qint64> &selectedIds() override;
    platform::RxBool &selectionMode() override;
    bool pagesOnClient() const override { return false; }

    void toggleSelection(qint64 id) override;
    void clearSelection() override;
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> updateBusinessStageWithId(qint64 leadId, LeadStageChange change) override;
    QCoro::Task<ActionResult> deleteSelected() override;
};

class MyLeadsSource final : public LeadsSource
{
public:
    MyLeadsSource(MyLeadsController &controller, LeadsController &options);

    platform::RxList<Lead> &items() override;
    platform::RxBool &isLoading() override;
    platform::RxInt &totalCount() override;
    // The table's own page size; the controller always fetches pages of 20.
    platform::RxInt &pageSize() override { return m_pageSize; }
    platform::RxList<qint64> &selectedIds() override;
    platform::RxBool &selectionMode() override;
    bool pagesOnClient() const override { return true; }

    void toggleSelection(qint64 id) override;
    void clearSelection() override;
    // Loads further server pages until `page` × pageSize rows are held, the
    // controller has no more, or a load brings nothing new (a failing
    // request is not retried for ever).
    QCoro::Task<void> goToPage(int page) override;
    QCoro::Task<void> updateBusinessStageWithId(qint64 leadId, LeadStageChange change) override;
    QCoro::Task<ActionResult> deleteSelected() override;

    MyLeadsController &controller() { return m_controller; }

private:
    MyLeadsController &m_controller;
    platform::RxInt m_pageSize{20};
};
