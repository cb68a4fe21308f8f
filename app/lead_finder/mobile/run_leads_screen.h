#pragma once

// The people of one past run ("/find-leads/run"): a header panel with the
// run's figures and its Download, Enrich and Outreach actions over the list
// of people; a spinner while loading, a retry panel when loading failed.

#include <QWidget>

class RunLeadsController;
class QAbstractButton;
class QVBoxLayout;

class RunLeadsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit RunLeadsScreen(RunLeadsController &controller, QWidget *parent = nullptr);

    // The texts on the screen now, for what a user reads.
    QStringList shownTexts() const;
    QAbstractButton *actionButton(const QString &name) const;

private:
    void rebuild();

    RunLeadsController &m_controller;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
};
