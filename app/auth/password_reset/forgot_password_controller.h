#pragma once
// The first step of a forgotten password: the backend e-mails a reset link
// to the address; on success the success page replaces the whole stack.

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantMap>

#include <optional>

class ForgotPasswordController : public platform::Controller
{
    Q_OBJECT

public:
    explicit ForgotPasswordController(QObject *parent = nullptr);

    platform::RxString emailController;
    platform::RxBool isLoading{false};

    // "Please enter your email", then "Please enter a valid email".
    std::optional<QString> validateEmail(const QString &value) const;
    QCoro::Task<void> resetPassword();

    // What "/success" shows once the link was sent to `email`.
    static QVariantMap successPayload(const QString &email);
};
