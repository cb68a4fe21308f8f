#pragma once

// The lead finder's settings: search volume, notifications, outreach
// automation, e-mail enrichment and the Apollo fallback. Every control edits
// FindLeadsController's values and follows them (a reload puts the server's
// values into the same controls); nothing is sent until the save button. A
// pull reloads the settings record.

#include "app/lists/panels/app_smart_refresh.h"

#include <QWidget>

class FindLeadsController;
class QAbstractButton;
class QStackedWidget;

class SettingsTab : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsTab(FindLeadsController &controller, QWidget *parent = nullptr);

    // "SaaS Cold Outreach — 5 steps" for "sq1"; an unknown id as it is.
    static QString sequenceLabel(const QString &id);
    QStringList shownTexts() const;
    QAbstractButton *saveButton() const { return m_save; }
    // The page under pull-to-refresh; null unless the settings show.
    AppSmartRefresh *refreshList() const { return m_refreshList; }

private:
    void showState();
    QWidget *buildContent();

    FindLeadsController &m_controller;
    QStackedWidget *m_states = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_failed = nullptr;
    QWidget *m_content = nullptr;
    QAbstractButton *m_save = nullptr;
    AppSmartRefresh *m_refreshList = nullptr;
};
