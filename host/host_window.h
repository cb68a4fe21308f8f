#pragma once
// The one top-level window: titled "Rivevad", placed and sized for the DPI
// of the screen nearest its origin, with a minimum size that follows the
// DPI of whatever screen it is on.

#include <QMainWindow>

class QScreen;

namespace host {

class HostWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit HostWindow(QWidget *parent = nullptr);

    // Creates the (hidden) native window at its start geometry; false when
    // the window system gives none.
    bool prepare();

Q_SIGNALS:
    // The user closed the window and the close was not refused.
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void followScreen(QScreen *screen);

    QMetaObject::Connection m_dpiChange;
};

} // namespace host
