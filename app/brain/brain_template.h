#pragma once

// The placeholders of an opening template and the sample values both the
// small-screen and the desktop previews fill them with.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace brain_template {
// The eleven sample values, in their table order.
const QList<QPair<QString, QString>> &sampleTable();
// The same values by name.
const QMap<QString, QString> &sampleValues();
// The names of the `{{name}}` placeholders, each once, in order of first use.
QStringList variables(const QString &text);
// The text with every placeholder that has a sample value filled with it.
QString filled(const QString &text);
} // namespace brain_template
