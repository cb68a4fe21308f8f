#pragma once

// The small controls the desktop agent configuration dialog and its panes
// share: texts, toggles, pills, chip rows and their input bar, picker boxes.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace agent_config_detail {

inline const QString kAccent = QStringLiteral("#2563EB");

// "07:00".
QString cfgHourText(int hour);
// An ISO-8601 moment as local "dd/MM/yyyy HH:mm"; another text as it is.
QString cfgLastSentText(const QString &text);

QLabel *cfgText(const QString &value, const QString &style, QWidget *parent = nullptr);
QLabel *cfgIntro(const QString &value);
QLabel *cfgFieldLabel(const QString &value);
QLabel *cfgFieldHint(const QString &value);
QFrame *cfgDivider();
QWidget *cfgToggleRow(const QString &labelText, const QString &hint, bool value, std::function<void(bool)> onChanged,
                      const QString &name);
QPushButton *cfgPill(const QString &labelText, bool selected);
// Draws a pill as selected or not.
void cfgSetPillSelected(QPushButton *pill, bool selected);
// A row of pills, one an option; `current` is drawn selected.
QWidget *cfgSegmentPills(const QList<std::pair<QString, int>> &options, int current,
                         std::function<void(int)> onSelected, const QString &name);
// Draws the pill of `current` selected in a row made by cfgSegmentPills.
void cfgSelectSegment(QWidget *row, int current);
QFrame *cfgBorderedCard();
QWidget *cfgChipRow(const QStringList &values, const std::function<void(const QString &)> &onRemove);
// Splits at commas and line breaks, trims, drops empty pieces.
QStringList cfgChipPieces(const QString &typed);
QWidget *cfgChipInputBar(const QString &placeholder, std::function<void(const QString &)> onAdd, const QString &accent,
                         const QString &name);
// A one-line box with a text cut with "…" and a down-arrow: white and
// tappable while enabled, grey and read-only otherwise.
QPushButton *cfgPickerField(const QString &value, bool enabled, const QString &name);
void cfgSetPickerField(QPushButton *field, const QString &value, bool enabled);
QWidget *cfgColumn(std::initializer_list<QWidget *> children, QWidget *into = nullptr);
// The column of a pane, without margins.
QVBoxLayout *cfgPaneLayout(QWidget *pane, int spacing);

} // namespace agent_config_detail
