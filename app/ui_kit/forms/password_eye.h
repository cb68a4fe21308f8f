#pragma once

// The eye button at the end of a desktop form's password field: a tap shows
// or hides the characters. Its picture is a crossed-out eye while they are
// hidden and an open eye while they show.

class QAction;
class QLineEdit;

// Adds the eye to `password` (hidden at first) and answers its action.
QAction *addPasswordEye(QLineEdit *password);
