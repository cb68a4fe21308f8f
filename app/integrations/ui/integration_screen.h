#pragma once

// The small-screen integrations page ("/integration"): the Gmail connection
// only. Its connect button explains the calendar access in a sheet (the
// Google account is connected from the web version); while it is shown,
// every return to the window reloads the Gmail status.

#include <QWidget>

class IntegrationController;
class QVBoxLayout;

class IntegrationScreen : public QWidget
{
    Q_OBJECT

public:
    explicit IntegrationScreen(QWidget *parent = nullptr);

    // "MM/dd/yyyy, hh:mm a" in local time.
    static QString formatConnected(const QDateTime &when);
    QWidget *content() const { return m_content; }

private:
    void rebuild();

    IntegrationController *m_ctrl;
    QVBoxLayout *m_body = nullptr;
    class QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_card = nullptr;
    QWidget *m_content = nullptr;
};
