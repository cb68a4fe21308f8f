#pragma once

// The people of one past run ("/find-leads/run"): a header panel with the
// run's figures and its Download, Enrich and Outreach actions over the list
// of people, which a pull reloads; a spinner while loading, a retry panel
// when loading failed.

#include "app/lead_finder/find_leads_models.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QWidget>

#include <optional>

class RunLeadsController;
class ShowingListCount;
class QAbstractButton;
class QLabel;
class QStackedWidget;
class QToolButton;

class RunLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RunLeadsScreen(RunLeadsController &controller, QWidget *parent = nullptr);

    // The texts on the screen now, for what a user reads.
    QStringList shownTexts() const;
    QAbstractButton *actionButton(const QString &name) const;
    // The list under pull-to-refresh; null unless the people show.
    AppSmartRefresh *refreshList() const { return isListShown() ? m_refreshList : nullptr; }

private:
    QWidget *makeList();
    void follow();
    bool isListShown() const;

    RunLeadsController &m_controller;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_empty = nullptr;
    QToolButton *m_download = nullptr;
    QToolButton *m_enrich = nullptr;
    ShowingListCount *m_count = nullptr;
    std::optional<KeyedRows<qint64, FindLeadsRunLeadModel>> m_cards;
    AppSmartRefresh *m_refreshList = nullptr;
};
