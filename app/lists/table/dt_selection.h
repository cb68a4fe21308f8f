#pragma once
// The band shown while table rows are selected, and the confirmation asked
// before records are deleted.

#include "app/core/load_result.h"
#include "platform/rx/rx.h"

#include <QLayout>
#include <QColor>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

// "<count> selected" on the left; "Deselect" (outlined) and "Delete" (red)
// on the right. The page shows it only while its selection is not empty.
class DtSelectionBar : public QWidget
{
    Q_OBJECT
public:
    DtSelectionBar(int count, std::function<void()> onDeselect, std::function<void()> onDelete,
                   QWidget *parent = nullptr);

    void setCount(int count);
    QString text() const;

    // Shows `count` in `bar`, making the bar in `slot` on first need (with
    // the two actions); the bar hides while nothing is selected.
    static void showCount(QLayout *slot, DtSelectionBar *&bar, int count, const std::function<void()> &onDeselect,
                          const std::function<void()> &onDelete);
    QPushButton *deselectButton() const { return m_deselect; }
    QPushButton *deleteButton() const { return m_delete; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QPushButton *m_deselect = nullptr;
    QPushButton *m_delete = nullptr;
};

// The noun, title and text of the bulk-delete confirmation: the singular
// noun for exactly one record, the plural one otherwise (also for 0).
struct DtBulkDeleteTexts {
    QString title;
    QString text;
};
DtBulkDeleteTexts dtBulkDeleteTexts(int count, const QString &pluralNoun, const QString &singularNoun);

// Asks "Delete <noun>?" with "Cancel" and a red "Delete"; completes with
// true only when "Delete" was pressed (Cancel, a click outside and Escape
// give false).
QCoro::Task<bool> dtConfirmBulkDelete(QWidget *context, int count, QString pluralNoun, QString singularNoun);

// What a table says when a delete ends: "<Noun> deleted successfully", or
// "Failed to delete <noun>" with the reason after a colon ("Failed to delete
// lead: The server answered 500."). The singular noun for one record, the
// plural one otherwise, as in the confirmation.
struct DtDeleteTexts {
    QString deleted;
    QString failed;
};
DtDeleteTexts dtDeleteTexts(int count, const QString &pluralNoun, const QString &singularNoun);
// Shows the toast of `outcome` over `context`: success or failure, never nothing.
void dtTellDeleteOutcome(QWidget *context, const ActionResult &outcome, const DtDeleteTexts &texts);

// A row's own delete, made through the selection: while `ask` is open and
// `removeSelected` runs, `selected` holds `id` alone, and the ticks held
// before come back after: all of them after a Cancel or a refused delete,
// all but `id` once it is deleted (ticks made while the delete ran stay
// too). Once `owner` (when given), which holds `selected`, is gone nothing
// is touched.
// Completes with the delete's outcome; none when it was not confirmed or
// the owner went while it was asked.
QCoro::Task<std::optional<ActionResult>> dtDeleteRowKeepingTicks(QObject *owner, platform::RxList<qint64> &selected,
                                                                 qint64 id, std::function<QCoro::Task<bool>()> ask,
                                                                 std::function<QCoro::Task<ActionResult>()> removeSelected);

// The same confirmation with texts of the caller's and a look of its own:
// the red confirming button ("Delete" unless `confirmLabel` says otherwise)
// filled or as red text beside "Cancel". The dialog's object name is
// `objectName`. `confirmColor`, when given, is the confirming button's red.
enum class DtConfirmLook { FilledButton, TextButtons };
QCoro::Task<bool> dtConfirmDelete(QWidget *context, DtBulkDeleteTexts texts, DtConfirmLook look,
                                  QString objectName, QString confirmLabel = QStringLiteral("Delete"),
                                  QColor confirmColor = {});
