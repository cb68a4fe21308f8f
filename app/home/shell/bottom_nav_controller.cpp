/*
 * Constructs the tab index controller, passing its parent to the base class.
 */
#include "app/home/shell/bottom_nav_controller.h"

BottomNavController::BottomNavController(QObject *parent)
    : platform::Controller(parent)
{
}
