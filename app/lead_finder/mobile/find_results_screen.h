#pragma once

// Follows a started run: the step and running counts while it is polled,
// then its people or its companies with "Add to Contacts" and "Outreach";
// a failed run, a failed load and an empty result each have their panel.
// Leaving the page stops the polling.

#include <QWidget>

class FindLeadsController;
class QAbstractButton;
class QLabel;
class QVBoxLayout;

class FindResultsScreen : public QWidget
{
    Q_OBJECT
public:
    explicit FindResultsScreen(FindLeadsController &controller, QWidget *parent = nullptr);

    QString title() const;
    QStringList shownTexts() const;
    QAbstractButton *button(const QString &name) const;
    // Leaves the page: polling stops, then `left` is emitted.
    void leave();

signals:
    void left();

private:
    void rebuild();
    QWidget *buildLoading();
    QWidget *buildResults();

    FindLeadsController &m_controller;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    bool m_rebuildQueued = false;
};
