#pragma once

// Parts the desktop add forms of accounts (business, partner) build alike:
// the bar with the title, "Close" and "Save", the two-column card of
// captioned fields and the scrolling
// padding around the card.

#include "app/teams/desktop/desktop_form_bar.h"
#include "platform/rx/rx.h"

#include <QMap>
#include <QString>

#include <functional>
#include <optional>

class PhoneNumberField;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;


// The grid of a form card: headings span both columns; a field is its
// caption (a red * when required), the control and a hidden error line
// named "error<Caption>", kept in `errors` under the caption. A field in the
// right column or a wide one ends its row.
class DesktopFormGrid
{
public:
    DesktopFormGrid(QWidget *card, QMap<QString, QLabel *> &errors, QString captionStyle);

    void heading(const QString &text);
    void place(const QString &caption, bool required, QWidget *control, int col, bool wide = false);
    QGridLayout *grid() const { return m_grid; }
    int &row() { return m_row; }

private:
    QGridLayout *m_grid;
    QMap<QString, QLabel *> &m_errors;
    QString m_captionStyle;
    int m_row = 0;
};

// The card with its padding in a frameless scroll area filling `column`.
void desktopFormScroll(QVBoxLayout *column, QWidget *card);

// A card's text input bound to `bound`: it shows the value, writes each
// edit back, and draws its hint in the form's grey.
QLineEdit *desktopFormLineEdit(platform::RxString &bound, const QString &hint);

// A card's 44-high phone field on `number` and `dialCode` (digits without
// "+"; "+91" shows while there is none). Both follow the controller's values
// as they change (a detected country arriving after the form opened), so the
// code shown is the code saved; a pick stores the code without its "+".
PhoneNumberField *desktopFormPhone(platform::RxString &number, platform::Rx<std::optional<QString>> &dialCode,
                                   const QString &hint);

// Marks the inputs of `fields` whose caption is in `errors` as in error
// (their border turns red) and clears the mark on the others.
void markDesktopFieldErrors(const QMap<QString, QLineEdit *> &fields, const QMap<QString, QString> &errors);
