#pragma once

// The building blocks the Pelmora setup pages share: a full page pushed over
// the window and its closing, the page frame with its secondary bar, cards,
// labels, the floating save button and the outcome toast that outlives the
// page it came from.

#include "app/ui_kit/overlay/desktop_toasts.h"

#include <QCoro/QCoroTask>
#include <QFrame>
#include <QMargins>
#include <QString>
#include <QTime>
#include <QToolButton>
#include <QVariant>

#include <functional>
#include <optional>

class QCheckBox;
class QColor;
class QLabel;
class QVBoxLayout;
class LoadingSpinner;
class PelmoraV2Controller;
class PrimaryButton;
class AppTextField;

namespace pelmora_setup {

// The workspace controller the setup pages work on (the route's binding
// registers it).
PelmoraV2Controller &controller();

// Pushes `page` as a full page over the window of `context`; a page closes
// only through its own controls.
void pushPage(QWidget *context, QWidget *page);
// Closes the pushed page that holds `inside` (nothing when it is not one).
void closePage(QWidget *inside);
// Shows a toast in the window of `inside`; safe after the page is closed when
// the window was taken before.
void toast(QWidget *window, const QString &message, ToastType type);

// A plain-text label (server texts never render as markup), cut with "…"
// on one line unless word wrap is turned on: pelmora_ui::label.
QLabel *label(const QString &text, const QString &style, QWidget *parent = nullptr);
// A switch: a rounded track, accent blue while on.
QCheckBox *makeSwitch(QWidget *parent, const QString &name, const QString &text = {});
// A small accent spinner of `diameter`.
LoadingSpinner *spinner(QWidget *parent, int diameter, const QColor &color);
// A pill of `text` in `color` on `background`.
QLabel *pill(const QString &text, const QString &color, const QString &background, QWidget *parent);
// The same pill led by the named icon (a status dot, a bolt, a check mark)
// in `color`; the text's label carries `textName`.
QWidget *iconPill(const QString &icon, const QString &text, const QString &color, const QString &background,
                  QWidget *parent, const QString &textName = {});
// Runs `changed` after every change of the field's text, typed or set.
void onTextChanged(AppTextField *field, QObject *context, std::function<void()> changed);
// A thin light line across a card.
QFrame *divider(QWidget *parent);

// A button's leading icon that a small spinner of the same colour stands in
// for while `setIconBusy(icon, true)`; the button's label stays.
QWidget *busyIcon(const QString &icon, int size, const QColor &color, QWidget *parent = nullptr);
void setIconBusy(QWidget *busyIcon, bool busy);
// A white bordered card with rounded corners.
QFrame *card(QWidget *parent, const QString &name);
// Sets up `page` with the secondary bar titled `title` (its back arrow runs
// `onBack`, closing the page when empty) over a scrolling column, which it
// returns. `centerTitle` as the bar's.
QVBoxLayout *pageFrame(QWidget *page, const QString &name, const QString &title, bool centerTitle = false,
                       std::function<void()> onBack = {});
// A press on `area` outside its fields and buttons (on a label, a card, the
// empty space) takes the keyboard focus away from the field of `area` that
// holds it.
void dropFocusOnTapOutside(QWidget *area);

// A white bordered card that runs `action` when clicked anywhere on it.
class ClickCard : public QFrame
{
    Q_OBJECT
public:
    ClickCard(const QString &name, std::function<void()> action, QWidget *parent);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_action;
};

// An entry card: an icon tile, the title above the subtitle and, when
// `chevron`, an arrow at the end.
ClickCard *entryCard(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> action,
                     const QString &name, bool chevron, QWidget *parent);

// A frameless vertical scroll area filling `owner` (added to its column
// layout, made when it has none); gives the scrolled column.
QVBoxLayout *scrollColumn(QWidget *owner, const QString &name, const QMargins &margins);
// The bar fixed under a form: "Cancel" (closes the page) and `primary`, of
// equal width.
QWidget *footerBar(QWidget *page, PrimaryButton *primary, const QString &cancelName);

// A round accent button floating at the bottom right of its parent, showing
// the save icon or, while busy, a small white spinner (and ignoring presses).
class FloatingSaveButton : public QToolButton
{
    Q_OBJECT
public:
    explicit FloatingSaveButton(QWidget *parent);
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    LoadingSpinner *m_spinner = nullptr;
    bool m_busy = false;
};

// A "Yes"/"No" style question in an in-window dialog: true for `confirm`,
// false for "Cancel", none when dismissed.
QCoro::Task<std::optional<bool>> ask(QWidget *anchor, QString title, QString text, QString confirm,
                                     bool destructive);
// The time picker of the setup pages, opened at `initial`; none when
// dismissed.
QCoro::Task<std::optional<QTime>> pickTime(QWidget *anchor, QTime initial);
void setTimePickerForTests(std::function<std::optional<QTime>(QTime initial)> picker);

// Replaces the question dialog (tests); empty puts the dialog back.
void setAskForTests(std::function<std::optional<bool>(const QString &title)> answer);

} // namespace pelmora_setup
