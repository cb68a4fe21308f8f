#pragma once

// The inputs an event-type form is made of, in the desktop drawer and on the
// small-screen page alike, and the check they share: a name is required.

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>

struct MeetingEventTypeInputs {
    QLineEdit *name = nullptr;
    QLabel *nameError = nullptr; // shown once a save finds the name empty
    QLineEdit *maxDays = nullptr;
    QLineEdit *minNotice = nullptr;
    QPlainTextEdit *description = nullptr;
    QList<QPushButton *> colors; // the colour squares, in the catalogue's order

    // Whether a name is given; shows the name's error when not.
    bool checkName() const
    {
        if (!name->text().trimmed().isEmpty())
            return true;
        nameError->show();
        return false;
    }
};
