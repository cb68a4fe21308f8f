#pragma once

#include "app/ui_kit/widgets/dialog_content.h"

#include <QCoro/QCoroTask>
#include <QString>

class PrimaryButton;
class CustomTextButton;

// "Update available": the verified release with "Later" and "Install now".
class UpdateOfferDialog : public DialogContent
{
    Q_OBJECT

public:
    explicit UpdateOfferDialog(const QString &version, QWidget *parent = nullptr);

    CustomTextButton *laterButton() const { return m_later; }
    PrimaryButton *installButton() const { return m_install; }

    // Shows the dialog over the window of `anchor`: true when the user chose
    // to install now; false for "Later" and a dismissed dialog.
    static QCoro::Task<bool> ask(QWidget *anchor, QString version);

private:
    CustomTextButton *m_later = nullptr;
    PrimaryButton *m_install = nullptr;
};
