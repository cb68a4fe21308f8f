#pragma once

// Emptying a layout that a page rebuilds: every item goes, nested layouts
// with their widgets too.

class QLayout;

// Deletes the widgets at once.
void clearLayoutNow(QLayout *layout);
// Hides the widgets and deletes them on a later turn of the event loop, for
// a layout emptied from inside a signal of one of its own widgets.
void clearLayoutLater(QLayout *layout);
