#pragma once
// The "Check Your Mail" form of the two code screens (sign-up and password
// reset): the address the code went to, the six cells, "Verify" and the
// resend block. Desktop form in the auth frame, or the small-screen page.

#include "app/auth/code_input/code_cell_input.h"
#include "platform/rx/rx.h"

#include <QString>
#include <QWidget>

#include <functional>

class CustomTextButton;
class QLabel;

class CodeEntryForm : public QWidget
{
    Q_OBJECT

public:
    enum class Frame { Auth, Registration };

    struct Spec
    {
        QString email;                 // shown under the title
        QString initialCode;           // what the cells start with
        platform::RxBool *busy = nullptr; // disables Verify and "Resend email"
        std::function<void(const QString &)> onChanged;
        std::function<void(const QString &)> onCompleted; // the sixth digit
        std::function<void(const QString &)> onVerify;    // with the code entered
        std::function<void()> onResend;
        Frame frame = Frame::Auth;
        CodeCellInput::EntryEffect smallScreenEffect = CodeCellInput::EntryEffect::Scale;
    };

    CodeEntryForm(bool desktop, Spec spec, QWidget *parent = nullptr);

    bool isDesktop() const { return m_desktop; }
    CodeCellInput *codeInput() const { return m_code; }
    QWidget *verifyButton() const { return m_verify; }
    CustomTextButton *resendLink() const { return m_resend; }
    CustomTextButton *changeEmailLink() const { return m_changeEmail; }
    QLabel *addressText() const { return m_address; }

private:
    QWidget *buildDesktop();
    QWidget *buildSmall();
    void setBusy(bool busy);
    void verify();

    bool m_desktop;
    Spec m_spec;
    CodeCellInput *m_code = nullptr;
    QWidget *m_verify = nullptr;
    CustomTextButton *m_resend = nullptr;
    CustomTextButton *m_changeEmail = nullptr;
    QLabel *m_address = nullptr;
};
