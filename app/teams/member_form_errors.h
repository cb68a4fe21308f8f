#pragma once

// How the member, partner and business forms show their failed checks:
// each field's message in the error line under it, by caption; the lines of
// the fields that passed are hidden. And how their dropdowns follow the
// lists they pick from.

#include "app/ui_kit/widgets/searchable_dropdown.h"

#include <QLabel>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

// Sets a dropdown's names and value again only where they changed, so an
// open panel stays as it is.
inline void refillFormDropdown(SearchableDropdownField<QString> *box, const QStringList &names,
                               const std::optional<QString> &current)
{
    if (box->items() != names)
        box->setItems(names);
    if (box->value() != current)
        box->setValue(current);
}

inline void showFormErrors(const QMap<QString, QLabel *> &labels, const QMap<QString, QString> &errors)
{
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        it.value()->setText(errors.value(it.key()));
        it.value()->setVisible(errors.contains(it.key()));
    }
}
