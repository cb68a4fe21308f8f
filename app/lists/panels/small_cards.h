#pragma once

// The parts of a small-screen card list that a page of its own builds (one
// that is no SmallListScreen, app/lists/panels/small_list_screen.h).

#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class SmallSelectionBar;

// The app bar titled `title` with its back button (`onBack`) and the checklist
// action (which `selectAction` receives) that starts and ends picking cards.
QWidget *smallCardsAppBar(const QString &title, QPushButton *&selectAction, std::function<void()> onToggle,
                          std::function<void()> onBack);
// A frameless scroll (which `scroll` receives) over the list's column: 12 px
// at the sides, 8 above, 80 below for the round add button, 10 between,
// opening with the selection bar (which `selectionBar` receives) and its
// Delete and Cancel.
QVBoxLayout *smallCardsColumn(QScrollArea *&scroll, SmallSelectionBar *&selectionBar, std::function<void()> onDelete,
                              std::function<void()> onCancel);
// Adds to that column the "Showing N …" line (rich text, named `countName`,
// which `count` receives) over the column the cards go in, which takes the
// room left.
QVBoxLayout *addSmallCardsList(QVBoxLayout *column, QLabel *&count, const QString &countName);
