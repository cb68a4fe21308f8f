#pragma once

// What a list of event types shows in place of its rows, on the desktop
// link tab and the small-screen one alike: a spinner while a load runs with
// no row held, the failure with Retry after a load that failed, the "none"
// line after one that found none.

#include "app/lists/table/dt_load_error.h"
#include "app/meetings/meeting_controller.h"

#include <QWidget>

struct EventTypeStates {
    QWidget *spinner = nullptr;
    QWidget *none = nullptr;
    DtLoadErrorPanel *failed = nullptr;

    void follow(const MeetingController &ctrl) const
    {
        const bool empty = ctrl.eventTypes.isEmpty();
        const bool loading = ctrl.isEventTypesLoading();
        const std::optional<QString> failure = ctrl.eventTypesFailure();
        spinner->setVisible(empty && loading);
        none->setVisible(empty && !loading && !failure);
        failed->setReason(failure.value_or(QString()));
        failed->setVisible(empty && !loading && failure);
    }
};
