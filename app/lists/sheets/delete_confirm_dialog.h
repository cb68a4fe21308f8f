#pragma once
// The small screens' delete question: a title, the question (set by the
// page, which may keep it in step with a selection), "Cancel" and a red
// "Delete". Presented with presentDialog, it ends with true only for
// "Delete".

#include "app/ui_kit/widgets/dialog_content.h"

class QLabel;

class DeleteConfirmDialog : public DialogContent
{
    Q_OBJECT
public:
    DeleteConfirmDialog(const QString &objectName, int minimumWidth, const QString &title, QWidget *parent = nullptr);

    // The question under the title ("deleteText").
    QLabel *question() const { return m_question; }

private:
    QLabel *m_question;
};
