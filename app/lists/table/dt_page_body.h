#pragma once
// The inside of a desktop list page's white card: the slots the page fills
// as its state changes, the body stack and its empty panel.

class QLabel;
class QString;
class QStackedWidget;
class QVBoxLayout;
class QWidget;

// Adds to `cardColumn`, top to bottom: the toolbar, filter-chip and
// selection-bar slots, the body stack (taking the room) and the footer slot.
void dtAddPageSlots(QVBoxLayout *cardColumn, QWidget *card, QVBoxLayout *&tool, QVBoxLayout *&chips,
                    QVBoxLayout *&selection, QStackedWidget *&body, QVBoxLayout *&footer);

// A grey grid glyph over a muted line, centred; the page writes the line
// through `label`.
QWidget *dtEmptyPanel(QLabel *&label, QWidget *parent);
// The same over the app icon `iconName` in place of the grid.
QWidget *dtEmptyPanel(QLabel *&label, QWidget *parent, const QString &iconName);
