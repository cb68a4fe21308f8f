/*
 * Shows text as typed, not as markup or mnemonics, in labels, buttons, menus and tool tips. An
 * event filter on the application supplies the default: it switches auto-format labels to plain
 * text when they are polished and answers tool tip events through showPlainToolTip. The helpers
 * further down cover text set piece by piece, and setRichToolTip() marks a tip that the filter
 * leaves to Qt.
 */
#include "platform/text/plain_labels.h"
#include "platform/text/plain_tool_tip.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace platform {

namespace {

// Holds the marked html itself rather than a flag, so a different tip set later with setToolTip()
// no longer matches and is shown plain.
constexpr char kRichTipProperty[] = "rivevad-rich-tool-tip";

// A tip value shown as typed: a string; anything else (a number, a date) is
// left to Qt, which cannot take it for markup.
QString tipString(const QVariant &value)
{
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

// Empty text gives false and leaves the event alone, so the caller can try its next source for a
// tip.
bool showTip(QHelpEvent *help, const QString &text, QWidget *widget, const QRect &rect = {}, int msecShowTime = -1)
{
    if (text.isEmpty())
        return false;
    showPlainToolTip(help->globalPos(), text, widget, rect, msecShowTime);
    help->accept();
    return true;
}

// The tip of the cell or header section under the pointer, from its model's
// Qt::ToolTipRole; then the viewport's own tip. Without either the view's
// delegate answers as it would (it may show a tip of its own making).
bool showItemViewTip(QAbstractItemView *view, QWidget *viewport, QHelpEvent *help)
{
    // A header is an item view too, but its tips belong to sections and come from headerData(), so
    // it is told apart first.
    if (auto *header = qobject_cast<QHeaderView *>(view)) {
        const int section = header->logicalIndexAt(help->pos());
        if (section >= 0 && header->model()
            && showTip(help, tipString(header->model()->headerData(section, header->orientation(), Qt::ToolTipRole)),
                       header))
            return true;
    } else {
        const QModelIndex index = view->indexAt(help->pos());
        if (index.isValid()
            && showTip(help, tipString(index.data(Qt::ToolTipRole)), viewport, view->visualRect(index)))
            return true;
    }
    return showTip(help, viewport->toolTip(), viewport, {}, viewport->toolTipDuration());
}

bool showWidgetTip(QWidget *widget, QHelpEvent *help)
{
    // In an item view the pointer is over the viewport, so the view is found as its parent; the
    // viewport() comparison leaves out the view's other children.
    if (auto *view = qobject_cast<QAbstractItemView *>(widget->parentWidget()); view && view->viewport() == widget)
        return showItemViewTip(view, widget, help);
    if (auto *bar = qobject_cast<QTabBar *>(widget)) {
        const int tab = bar->tabAt(help->pos());
        // A tab without a tip of its own falls through to the tip of the whole bar.
        if (tab >= 0 && showTip(help, bar->tabToolTip(tab), bar, bar->tabRect(tab)))
            return true;
    }
    const QString tip = widget->toolTip();
    if (!tip.isEmpty() && widget->property(kRichTipProperty).toString() == tip)
        return false; // markup its page built itself: Qt draws it as such
    return showTip(help, tip, widget, {}, widget->toolTipDuration());
}

class PlainLabelDefault final : public QObject
{
public:
    using QObject::QObject;

protected:
    // Sees events before their receivers do. Returning true ends the event here, which happens
    // only when a tip was shown; a Polish event is passed on, since the widget still needs it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto *widget = qobject_cast<QWidget *>(watched);
            return widget && showWidgetTip(widget, static_cast<QHelpEvent *>(event));
        }
        if (event->type() != QEvent::Polish)
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        // A format already chosen, such as that of richLabel(), is kept. QTipLabel is Qt's own tip
        // window and must stay able to draw the markup that setRichToolTip() allows.
        if (label && label->textFormat() == Qt::AutoText && !label->inherits("QTipLabel"))
            label->setTextFormat(Qt::PlainText);
        return false;
    }
};

constexpr char kInstalledName[] = "rivevad-plain-label-default";

} // namespace

void installPlainLabelDefault(QCoreApplication *app)
{
    // The named child marks the filter as installed, so repeated calls do not stack up filters.
    if (!app || app->findChild<QObject *>(QLatin1String(kInstalledName), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new PlainLabelDefault(app);
    filter->setObjectName(QLatin1String(kInstalledName));
    app->installEventFilter(filter);
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *richLabel(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    return label;
}

// Hands the label back, null included, so the call can wrap an expression that yields one.
QLabel *keepPlain(QLabel *label)
{
    if (label)
        label->setTextFormat(Qt::PlainText);
    return label;
}

QString mnemonicSafe(const QString &text)
{
    QString safe = text;
    // "Q&A" becomes "Q&&A", which Qt draws as "Q&A"; a single "&" would vanish and make "A" a
    // shortcut. Apply it once only, as a second pass doubles the signs again.
    safe.replace(QLatin1Char('&'), QLatin1String("&&"));
    return safe;
}

QAction *addMenuEntry(QMenu *menu, const QString &text)
{
    return menu->addAction(mnemonicSafe(text));
}

QPushButton *plainButton(const QString &text, QWidget *parent)
{
    return new QPushButton(mnemonicSafe(text), parent);
}

void setPlainButtonText(QAbstractButton *button, const QString &text)
{
    if (button)
        button->setText(mnemonicSafe(text));
}

void setRichToolTip(QWidget *widget, const QString &html)
{
    if (!widget)
        return;
    widget->setProperty(kRichTipProperty, html);
    widget->setToolTip(html);
}

} // namespace platform
