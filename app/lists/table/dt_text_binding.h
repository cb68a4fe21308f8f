#pragma once
// The text of a field kept in a controller's observable text (the page's
// "text controller"): the user's edits are written into it, and a change made
// by the controller (a reset, a clear) shows in the field.

#include <QString>

#include <functional>

class QLineEdit;
namespace platform {
template <typename T> class Rx;
}

// Binds `edit` to `text` for the edit's lifetime; the field starts with the
// current text. `onEdited` runs after each user edit with the whole text.
// Once `text` is gone (its controller destroyed while the page is on show)
// edits reach neither.
void dtBindText(QLineEdit *edit, platform::Rx<QString> &text, std::function<void(const QString &)> onEdited = {});
