#pragma once
// The full-page confirmation of the route "/success", shown after sign-up,
// after a reset link was sent and after a new password was set, with one
// button that leads on to the next route and leaves no way back.

#include <QString>
#include <QVariantMap>
#include <QWidget>

class PrimaryButton;
class ResponsiveAuthPage;

class SuccessScreen : public QWidget
{
    Q_OBJECT
public:
    // Each of `title`, `message`, `buttonText` and `nextRoute` from the
    // route's arguments, the default for an absent one.
    explicit SuccessScreen(const QVariantMap &args, QWidget *parent = nullptr);
    SuccessScreen(QString title, QString message, QString buttonText, QString nextRoute, QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString buttonText() const { return m_buttonText; }
    QString nextRoute() const { return m_nextRoute; }

    // Whether the two-pane desktop form shows (wider than 900).
    bool showsDesktopForm() const;
    // The button of the form shown now.
    PrimaryButton *continueButton() const;

private:
    QWidget *buildForm(bool desktop);
    // Opens the next route with every page below it removed.
    void onContinue();

    QString m_title;
    QString m_message;
    QString m_buttonText;
    QString m_nextRoute;
    ResponsiveAuthPage *m_page = nullptr;
};
