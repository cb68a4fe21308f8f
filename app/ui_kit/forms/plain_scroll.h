#pragma once

// The scroll most pages put their column in (defined beside verticalScroll,
// app/ui_kit/forms/page_frame.h).

class QScrollArea;
class QWidget;

// A scroll over `content` (none yet when null): no frame, the content as
// wide as the view, a horizontal bar only where it cannot be so narrow.
QScrollArea *plainScroll(QWidget *content = nullptr, QWidget *parent = nullptr);
