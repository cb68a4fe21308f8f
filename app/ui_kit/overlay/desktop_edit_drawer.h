#pragma once
// The desktop edit drawer: one section of a record edited in a panel that
// slides in over the right edge of the window while the record stays visible
// under a dimmed layer.
//
//   auto *form = new LeadBasicInfoForm(lead);        // builds on EditDrawerHeader and the Drawer* parts
//   const QVariant saved = co_await showDesktopEditDrawer(this, form);
//   // inside the form, after a successful save:
//   closeDesktopEditDrawer(this, true);

#include "app/ui_kit/widgets/painted_text_button.h"
#include <QAbstractButton>
#include <QVariant>
#include <QWidget>

#include <QCoroTask>

#include <functional>
#include <optional>

class CustomTextButton;
class LoadingSpinner;
class QLabel;
namespace platform {
template <typename T> class Rx;
}

// Opens `form` in a drawer 460 wide at the right edge of the window holding
// `context` (barrier black at 32 % labelled "Edit", closed by a tap on it;
// slides in over 220 ms, ease-out cubic). Completes with the value the drawer
// was closed with: invalid when dismissed by the barrier or closed without a
// value. The drawer owns the form and deletes it after closing; without an
// overlay layer the form is deleted at once and the result is invalid.
// `width` (460 unless given) is the drawer's width.
QCoro::Task<QVariant> showDesktopEditDrawer(QWidget *context, QWidget *form, int width = 460);

// Closes the drawer that holds `inside` with `result`; false when `inside`
// is in no open drawer.
bool closeDesktopEditDrawer(const QWidget *inside, const QVariant &result = {});

// The white surface of the drawer, holding the form.
class DesktopEditDrawerPanel : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopEditDrawerPanel(QWidget *form, QWidget *parent = nullptr);
    QWidget *form() const { return m_form; }

    static constexpr int kWidth = 460;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_form;
};

// The drawer's primary button: a white bold label on the blue gradient;
// while busy it is disabled and shows a small white spinner instead.
class DrawerActionButton : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit DrawerActionButton(const QString &label, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Whether the spinner is shown in place of the label.
    bool showsSpinner() const;
    // A flat ground drawn while busy in place of the gradient (none: the
    // gradient stays).
    void setBusyGround(std::optional<QColor> ground);
    // The ground drawn now: the busy one while busy, else none (the gradient).
    std::optional<QColor> shownGround() const;
    // A flat ground drawn while disabled and not busy, in place of the faded
    // gradient (none: the gradient fades).
    void setDisabledGround(std::optional<QColor> ground);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LoadingSpinner *m_spinner;
    bool m_busy = false;
    std::optional<QColor> m_busyGround;
    std::optional<QColor> m_disabledGround;
};

// The drawer's header bar with a line under it: the title on the left, a
// "Close" text button and the action button ("SAVE", "UPDATE"). While busy
// both buttons are disabled and the action button shows the spinner.
class EditDrawerHeader : public QWidget
{
    Q_OBJECT
public:
    EditDrawerHeader(const QString &title, const QString &actionLabel, std::function<void()> onClose = {},
                     std::function<void()> onSave = {}, QWidget *parent = nullptr);

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // Follows a controller's busy flag for as long as the header lives.
    void bindBusy(platform::Rx<bool> &busy);
    void setOnClose(std::function<void()> onClose);
    void setOnSave(std::function<void()> onSave);

    QString title() const;
    CustomTextButton *closeButton() const { return m_close; }
    DrawerActionButton *actionButton() const { return m_action; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void updateButtons();

    QLabel *m_title;
    CustomTextButton *m_close;
    DrawerActionButton *m_action;
    std::function<void()> m_onClose;
    std::function<void()> m_onSave;
    bool m_busy = false;
};
