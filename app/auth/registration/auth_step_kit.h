#pragma once
// Building blocks shared by the sign-up steps and the password-reset
// screens: the small-screen page frame with its back arrow, the labelled
// inputs of both forms, and the bindings between inputs and the
// controllers' observable texts and flags.

#include "app/ui_kit/widgets/app_form.h"
#include "platform/rx/rx.h"
#include "platform/text/view_text.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class AppTextField;
class AuthButton;
class AuthTextField;
class CustomTextButton;
class PrimaryButton;
class QLabel;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace auth_step {

// Runs `send(*controller)` when the controller is there and idle and every
// field of `form` passes its check.
template <class Controller, class Send>
void submitIfValid(Controller *controller, AppForm *form, Send send)
{
    if (controller && !controller->isLoading() && form->validate())
        send(*controller);
}

// Goes back one route (closing a modal layer first).
void goBack();

// A column layout on `owner` without margins.
QVBoxLayout *column(QWidget *owner, int spacing);
QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent,
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Desktop card texts: the title (24, bold, centred) and the lead (13 grey,
// line height 1.5, centred, wrapping). The lead is drawn as rich text, so it
// is given with its kind: a plain text reads as typed.
QLabel *desktopTitle(const QString &text, QWidget *parent);
QLabel *desktopLead(const platform::ViewText &text, QWidget *parent);
// A caption above an input: 12 medium grey on the desktop,
// text14StyleW500 grey on small screens.
QWidget *desktopLabelled(const QString &caption, QWidget *input, QWidget *parent);
QWidget *mobileLabelled(const QString &caption, QWidget *input, QWidget *parent);

// A blue text link without padding.
CustomTextButton *textLink(const QString &text, qreal pixelSize, int weight, QWidget *parent);
// A centred link that goes back one route.
CustomTextButton *backLink(const QString &text, qreal pixelSize, int weight, QWidget *parent);

// The desktop password input: hidden while `visible` is false; its eye (open
// while the text shows, struck through while hidden) calls `toggle`.
AuthTextField *desktopPasswordField(const QString &hint, platform::RxBool &visible, std::function<void()> toggle,
                                    FieldValidator rule, QWidget *parent);
// An AppTextField of the small screens with the standard decoration.
AppTextField *mobileField(const QString &hint, FieldValidator rule, QWidget *parent);

// Keeps an input and a controller text in step both ways, for as long as the
// input lives.
void bindText(AuthTextField *field, platform::RxString &text);
void bindText(AppTextField *field, platform::RxString &text);
// The e-mail input of either form with the e-mail keyboard, checked by
// `rule`, kept in step with `text` and added to `form`.
AuthTextField *desktopEmailField(const QString &hint, FieldValidator rule, platform::RxString &text, AppForm *form);
AppTextField *mobileEmailField(const QString &hint, FieldValidator rule, platform::RxString &text, AppForm *form);
// The button shows its spinner and ignores presses while `busy` is true.
void bindBusy(AuthButton *button, platform::RxBool &busy);
// The main button of a desktop card.
AuthButton *desktopButton(const QString &text, QWidget *parent);
// The main button of a small screen: 50 high with a white label of weight 600.
PrimaryButton *mobileButton(const QString &text, QWidget *parent);

// The white page of a small-screen step: a transparent top bar whose back
// arrow ("assets/svg/back.svg") goes back one route, then the content in a
// scroll area with 20 of margin at the sides, then an optional footer
// below the scrolling part. Content that `Fills` takes the page's height
// and scrolls its own part (the page scrolls it whole only where the
// screen is too low for the rest).
class SmallAuthPage : public QWidget
{
    Q_OBJECT
public:
    enum class Content { Scrolls, Fills };
    explicit SmallAuthPage(QWidget *content, QWidget *footer = nullptr, QWidget *parent = nullptr,
                           Content fit = Content::Scrolls);

    QToolButton *backButton() const { return m_back; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    QToolButton *m_back;
    QScrollArea *m_scroll;
};

} // namespace auth_step
