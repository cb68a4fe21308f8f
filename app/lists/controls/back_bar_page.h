#pragma once

// The state pages of a small-screen record page (loading, not found, an
// error): a bar with the back arrow over what the state shows.

class QStackedWidget;
class QString;
class QWidget;

// Adds to `states` a page named `objectName`: a bar whose back arrow closes
// `screen`'s page, over `body`.
QWidget *addBackBarPage(QStackedWidget *states, QWidget *screen, QWidget *body, const QString &objectName);
