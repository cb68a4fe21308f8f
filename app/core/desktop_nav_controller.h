#pragma once
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// One page of the desktop page stack with the title the top bar shows.
struct DesktopNavEntry {
    QPointer<QWidget> page;
    QString title;
    bool canPop = false;
    friend bool operator==(const DesktopNavEntry &, const DesktopNavEntry &) = default;
};

// The stack of pages the desktop shell shows in its content area above the
// home tabs. The sidebar replaces it with a feature page; records, editors
// and sub-pages push themselves; back and close pop or clear it.
//
// Ownership: the controller owns the page of every entry. The shell only
// shows them (it may reparent them into its stacked widget); a page is
// deleted, on the next event-loop turn, when its entry leaves the stack or
// the controller goes. Should the shell delete a page first (its parent went
// away), the entry's QPointer turns null and nothing is deleted twice.
class DesktopNavController : public platform::Controller
{
    Q_OBJECT
public:
    explicit DesktopNavController(QObject *parent = nullptr);
    ~DesktopNavController() override;

    platform::RxList<DesktopNavEntry> entries;

    // Appends `page` as an entry that can be popped. A null page is ignored.
    void push(QWidget *page, const QString &title);
    // Clears the stack, then appends `page` as its one entry, which cannot be
    // popped. A null page is ignored and leaves the stack as it was.
    void replace(QWidget *page, const QString &title);
    // Removes the last entry; nothing on an empty stack.
    void pop();
    // Clears the stack (back to the home tabs).
    void closePage();

    bool canPop() const;
    QList<QWidget *> stackPages() const;
    QString pageTitleValue() const;
    bool hasActivePage() const;

private:
    // Deletes the pages of `removed` that no remaining entry still shows.
    void discard(const QList<DesktopNavEntry> &removed);
};
