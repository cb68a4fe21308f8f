#pragma once

// Past runs in four views (all, manual, AI search, scheduled) over the one
// run list of FindLeadsController; a card opens the run's people.

#include "app/lead_finder/find_leads_models.h"

#include "platform/rx/rx.h"

#include <QWidget>

class FindLeadsController;
class QVBoxLayout;

class HistoryTab : public QWidget
{
    Q_OBJECT
public:
    struct View
    {
        QString label;
        QString trigger; // empty: every run
        QString noun;
    };
    static const QList<View> &views();
    // The runs of a view, in list order, and its count line.
    static QList<FindLeadsRunModel> runsOf(const View &view, const QList<FindLeadsRunModel> &runs);
    static QString countLine(const View &view, const QList<FindLeadsRunModel> &runs, int runsTotal);

    explicit HistoryTab(FindLeadsController &controller, QWidget *parent = nullptr);

    void selectView(int index) { m_view.set(index); }
    QStringList shownTexts() const;
    // Taps the card of that run; false when it is not shown.
    bool tapRun(qint64 runId);

signals:
    void runOpened(const FindLeadsRunModel &run);

private:
    void rebuild();

    FindLeadsController &m_controller;
    platform::RxInt m_view{0};
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    bool m_rebuildQueued = false;
};
