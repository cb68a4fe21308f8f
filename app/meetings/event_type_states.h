#pragma once

// What a list of event types shows in place of its rows, on the desktop
// link tab and the small-screen one alike: a spinner while a load runs (on
// the desktop only with no row held; on the small tab the rows give way to
// it), the failure with Retry after a load that failed, the "none" line
// after one that found none.

#include "app/lists/table/dt_load_error.h"
#include "app/meetings/meeting_controller.h"

#include <QWidget>

struct EventTypeStates {
    QWidget *spinner = nullptr;
    QWidget *none = nullptr;
    DtLoadErrorPanel *failed = nullptr;
    // The rows' box where they give way to the spinner while a load runs
    // (kept, hidden); none where they stay on show.
    QWidget *rows = nullptr;

    void follow(const MeetingController &ctrl) const
    {
        const bool empty = ctrl.eventTypes.isEmpty();
        const bool loading = ctrl.isEventTypesLoading();
        const std::optional<QString> failure = ctrl.eventTypesFailure();
        spinner->setVisible(loading && (empty || rows));
        if (rows)
            rows->setVisible(!loading);
        none->setVisible(empty && !loading && !failure);
        failed->setReason(failure.value_or(QString()));
        failed->setVisible(empty && !loading && failure);
    }
};
