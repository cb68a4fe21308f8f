#pragma once
// The inline option picker of the desktop tables: a chip showing a record's
// current option (stage, priority…) in the option's colour; a click opens a
// menu of every option, optionally ending with an "Add" entry.

#include "app/core/dropdown_option_model.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnchoredPopup;
class QPainter;

// The reserved menu value of the "Add" entry.
inline const QString kDtAddNewValue = QStringLiteral("__dt_add_new__");

// An option's drawing colour: its hex text read as a colour; the muted grey
// 0xFF677489 when the text is not a hex colour or the colour is fully
// transparent.
QColor dtOptionColor(const DropdownOptionModel &option);

// What the closed chip shows.
struct DtOptionChipLook {
    QString text;
    QColor color;
    bool matched = false;
    // Drawn as a light grey box with a dot in the colour before the label
    // (otherwise white with a border in the colour).
    bool dotted = false;
};

// The first option whose value equals `value` gives label and colour; with
// no match (or an empty label) the raw value is shown when not empty, else
// the placeholder, in the muted grey unless an option matched.
DtOptionChipLook dtOptionChipLook(const QList<DropdownOptionModel> &options, const QString &value,
                                  const QString &placeholder);

// What a choice in the chip's menu leads to.
enum class DtChipOutcome { Nothing, Select, AddNew };
DtChipOutcome dtOptionChipOutcome(const QString &current, const QString &chosen, bool hasAddNew);

// The chip's width for its text (never more than `maxWidth`).
int dtOptionChipWidth(const DtOptionChipLook &look, int maxWidth);
// Draws the closed chip (white, 30 high, radius 4, border in the colour at
// 40 %, 12 px semibold text, a small down arrow) filling `rect`; a dotted
// look is a light grey box with an 8 px dot in the colour before the text
// and a grey arrow.
void paintDtOptionChip(QPainter &painter, const QRectF &rect, const DtOptionChipLook &look);

// The chip's menu: one entry per option (a dot, the label and, in the normal
// style, a check on the current value) and, with an add label, a divider and
// the "Add" entry. Emits the chosen value (kDtAddNewValue for "Add").
class DtOptionMenu : public QWidget
{
    Q_OBJECT
public:
    DtOptionMenu(const QList<DropdownOptionModel> &options, const QString &current, bool plainItems,
                 std::optional<QString> addLabel, QWidget *parent = nullptr);

    // The entry buttons, in menu order (the add entry last).
    QList<QAbstractButton *> entries() const { return m_entries; }

signals:
    void chosen(const QString &value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_entries;
};

// Opens the menu under `anchorRect` (in `host`'s coordinates, 32 below the
// chip's top edge; above it when the window has no room below) and calls
// `onChosen` with the value picked; dismissing the menu calls nothing.
AnchoredPopup *openDtOptionMenu(QWidget *host, const QRect &anchorRect, const QList<DropdownOptionModel> &options,
                                const QString &current, bool plainItems, std::optional<QString> addLabel,
                                std::function<void(const QString &)> onChosen);

// The chip as a widget, for pages that lay out their rows themselves. The
// table kit's delegate paints the same chip without widgets.
class DtOptionChip : public QWidget
{
    Q_OBJECT
public:
    struct Params {
        QList<DropdownOptionModel> options;
        QString value;
        std::function<void(const QString &)> onSelected;
        QString placeholder;
        QString tooltip;
        std::function<void()> onAddNew; // when given, the menu ends with the add entry
        QString addLabel = QStringLiteral("Add");
        bool plainItems = false;
    };

    explicit DtOptionChip(Params params, QWidget *parent = nullptr);

    DtOptionChipLook look() const { return dtOptionChipLook(m_params.options, m_params.value, m_params.placeholder); }
    // Opens the menu as a click does.
    void openMenu();
    DtOptionMenu *menu() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Params m_params;
    QPointer<AnchoredPopup> m_popup;
};
