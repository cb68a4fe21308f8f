#pragma once

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

// The position of the current home tab in the main tab list (main_tabs.h).
// It keeps no bounds: readers clamp it to the list of the role.
class BottomNavController : public platform::Controller
{
    Q_OBJECT

public:
    explicit BottomNavController(QObject *parent = nullptr);

    platform::RxInt currentIndex{0};

    void changePage(int index) { currentIndex.set(index); }
};
