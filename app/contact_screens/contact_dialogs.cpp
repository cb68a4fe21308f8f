/*
 * Asks for confirmation before selected contacts are deleted or moved, with a count that follows
 * the selection while the question is open. Each method starts the dialog under a fixed object
 * name, then lets followSelection find it by that name, and only then waits for the answer. The
 * delete method just returns the answer, while the move method also runs the move and shows a
 * toast.
 */
#include "app/contact_screens/contact_dialogs.h"
#include "platform/text/plain_labels.h"

#include "app/home/controller/home_controller.h"
#include "app/lists/table/dt_selection.h"
#include "app/ui_kit/overlay/desktop_toasts.h"

#include "platform/locator/locator.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The open confirmation named `name`: its text follows `selection` for as
// long as it is shown, and its confirm button reads `confirmLabel`.
void followSelection(QWidget *context, const QString &name, platform::RxList<qint64> &selection,
                     QString (*text)(int), const QString &confirmLabel)
{
    // The dialog is searched for below the window of `context`. If it is not found, the count in
    // the text stays as it was when the question was asked.
    QWidget *dialog = context ? context->window()->findChild<QWidget *>(name) : nullptr;
    if (!dialog)
        return;
    if (auto *confirm = dialog->findChild<QPushButton *>(u"delete"_s))
        confirm->setText(platform::mnemonicSafe(confirmLabel));
    QPointer<QLabel> label(dialog->findChild<QLabel *>(u"text"_s));
    // The list is captured by reference, so it must outlive the dialog. The label is held weakly
    // because it may go before the watch does.
    selection.watch(dialog, [label, &selection, text] {
        if (label)
            label->setText(text(int(selection.size())));
    });
}

} // namespace

QString ContactDialogs::deleteText(int count)
{
    return u"Are you sure you want to delete "_s + QString::number(count) + u" contact(s)?"_s;
}

QString ContactDialogs::moveText(int count)
{
    return u"Are you sure you want to move "_s + QString::number(count) + u" contact(s) to leads?"_s;
}

QCoro::Task<bool> ContactDialogs::showDeleteConfirmation(QWidget *context, platform::RxList<qint64> *selection)
{
    platform::RxList<qint64> &counted = selection ? *selection : HomeController::ensureRegistered().selectedContactIds;
    auto asking = dtConfirmDelete(context, {u"Delete Contacts"_s, deleteText(int(counted.size()))},
                                  DtConfirmLook::TextButtons, u"contactDeleteConfirm"_s);
    // This has to stand between starting the dialog and awaiting it: earlier there is no dialog to
    // find, later it has already been answered.
    followSelection(context, u"contactDeleteConfirm"_s, counted, &ContactDialogs::deleteText, u"Delete"_s);
    co_return co_await asking;
}

QCoro::Task<bool> ContactDialogs::showMoveToLeads(QWidget *context)
{
    // The question and the request both take time, during which the widget or the controller may
    // go, so both are held weakly.
    QPointer<QWidget> alive(context);
    QPointer<HomeController> controller(&HomeController::ensureRegistered());
    auto asking = dtConfirmDelete(context, {u"Move to Leads"_s, moveText(int(controller->selectedContactIds.size()))},
                                  DtConfirmLook::TextButtons, u"contactMoveConfirm"_s);
    followSelection(context, u"contactMoveConfirm"_s, controller->selectedContactIds, &ContactDialogs::moveText,
                    u"Move"_s);
    if (!co_await asking)
        co_return false;
    // The result tells whether the user confirmed, not whether the move worked, so it is true here
    // and also after a failed move.
    if (!controller)
        co_return true;
    const bool moved = co_await controller->moveContactsToLeads();
    if (moved) {
        customSnackBar(alive, u"Contacts moved to leads successfully"_s, ToastType::success);
    } else {
        // The controller is checked again because it may have gone during the request. The empty
        // text then selects the general message below.
        const QString error = controller ? controller->errorMessage() : QString();
        customSnackBar(alive, error.isEmpty() ? u"Failed to move contacts to leads"_s : error, ToastType::failed);
    }
    co_return true;
}
