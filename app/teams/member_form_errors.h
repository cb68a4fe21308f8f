#pragma once

// How the member, partner and business forms show their failed checks:
// each field's message in the error line under it, by caption; the lines of
// the fields that passed are hidden.

#include <QLabel>
#include <QMap>
#include <QString>

inline void showFormErrors(const QMap<QString, QLabel *> &labels, const QMap<QString, QString> &errors)
{
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        it.value()->setText(errors.value(it.key()));
        it.value()->setVisible(errors.contains(it.key()));
    }
}
