#pragma once

// The people of one past run ("/find-leads/run"): a header panel with the
// run's figures and its Download, Enrich and Outreach actions over the list
// of people, which a pull reloads; a spinner while loading, a retry panel
// when loading failed.

#include "app/lists/panels/app_smart_refresh.h"

#include <QWidget>

class RunLeadsController;
class QAbstractButton;
class QVBoxLayout;

class RunLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RunLeadsScreen(RunLeadsController &controller, QWidget *parent = nullptr);

    // The texts on the screen now, for what a user reads.
    QStringList shownTexts() const;
    QAbstractButton *actionButton(const QString &name) const;
    // The list under pull-to-refresh; null unless the people show.
    AppSmartRefresh *refreshList() const { return m_refreshList; }

private:
    void rebuild();

    RunLeadsController &m_controller;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    AppSmartRefresh *m_refreshList = nullptr;
};
