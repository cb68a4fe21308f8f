/*
 * Builds the campaign list's filter drawer and serves the choices of its pickers. The rows are
 * handed the controller's own filter fields, so the drawer keeps no copy of the input. Applying
 * closes the drawer, has the controller work out the applied filters and fetches the list;
 * clearing resets the filter and fetches while the drawer stays open.
 */
#include "app/campaigns/desktop/campaign_filter_drawer.h"

#include "app/campaigns/campaign_controller.h"
#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"

#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Serves a ready list as if it came in pages: everything is on the first page, and later pages are
// empty so that paging finds its end. The query matches anywhere in the text without regard to
// case, so APP finds WhatsApp.
QStringList campaignStaticOptions(const QStringList &options, int page, const QString &query)
{
    if (page > 1)
        return {};
    const QString needle = query.toLower();
    if (needle.isEmpty())
        return options;
    QStringList out;
    for (const QString &option : options) {
        if (option.toLower().contains(needle))
            out.append(option);
    }
    return out;
}

CampaignFilterBody::CampaignFilterBody(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"campaignFilterBody"_s);
    m_ctrl = &CampaignController::findOrPut();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FilterDrawerHeader(u"Filter"_s, [this] { clear(); }, [this] { apply(); }, this));
    // The rows follow the controller's inputs: "Clear All" empties the rows
    // there are, and the drawer stays where it was scrolled.
    auto *scroll = new QScrollArea(this);
    m_form = scroll;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *form = new QWidget;
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);
    auto *rows = new QVBoxLayout(form);
    rows->setContentsMargins(16, 8, 16, 16);
    rows->addWidget(new FilterTextRow(u"Campaign Name"_s, m_ctrl->filterName, form));
    rows->addWidget(
        new FilterDateTimeRangeRow(u"Closed Date"_s, m_ctrl->filterClosedFrom, m_ctrl->filterClosedTo, form));
    const auto picker = [this, form](const QString &label, platform::RxList<QString> &chosen,
                                     platform::RxList<QString> &options) {
        QPointer<CampaignController> ctrl(m_ctrl);
        // A pointer and not a copy, so each fetch reads the options the controller has at that
        // moment. It points into the controller, so ctrl must be tested before it is used.
        platform::RxList<QString> *source = &options;
        auto fetch = [ctrl, source](int page, QString query) -> QCoro::Task<LoadResult<QList<QString>>> {
            if (!ctrl)
                co_return LoadResult<QList<QString>>::loaded({});
            co_return LoadResult<QList<QString>>::loaded(campaignStaticOptions(source->values(), page, query));
        };
        const auto same = [](const QString &text) { return text; };
        return new FilterMultiSelectRow<QString>(label, chosen, same, fetch, same, form);
    };
    rows->addWidget(picker(u"Type"_s, m_ctrl->filterTypes, m_ctrl->typeOptions));
    rows->addWidget(picker(u"Status"_s, m_ctrl->filterStatuses, m_ctrl->statusOptions));
    rows->addWidget(new FilterTextRow(u"Business"_s, m_ctrl->filterBusiness, form));
    rows->addWidget(new FilterTextRow(u"Partner"_s, m_ctrl->filterPartner, form));
    rows->addStretch();
}

QCoro::Task<void> CampaignFilterBody::apply()
{
    // Closing may destroy this widget, so the controller is held in a local and no member is read
    // after the close.
    QPointer<CampaignController> ctrl(m_ctrl);
    closeFilterDrawer(this);
    if (!ctrl)
        co_return;
    ctrl->calculateAppliedFilters();
    co_await ctrl->fetchCampaigns();
}

QCoro::Task<void> CampaignFilterBody::clear()
{
    m_ctrl->clearCampaignFilter();
    co_await m_ctrl->fetchCampaigns();
}

QCoro::Task<void> showCampaignFilterDrawerDesktop(QWidget *context)
{
    auto showing = showFilterDrawer(new CampaignFilterBody, context, 420);
    co_await showing;
}
