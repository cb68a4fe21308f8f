/*
 * Keeps a stack of pages with their titles and disposes of the widgets that leave it. Each change
 * updates `entries` first and then passes the removed entries to discard(), which compares them
 * with what is left. The title and the back state come from the last entry.
 */
#include "app/core/desktop_nav_controller.h"

#include "platform/log/logger.h"

#include <algorithm>

DesktopNavController::DesktopNavController(QObject *parent)
    : platform::Controller(parent)
{
}

DesktopNavController::~DesktopNavController()
{
    // An entry's page may be null here, when the widget was destroyed elsewhere.
    for (const DesktopNavEntry &entry : entries) {
        if (entry.page)
            entry.page->deleteLater();
    }
}

void DesktopNavController::push(QWidget *page, const QString &title)
{
    if (!page) {
        platform::log::warning(u"DesktopNavController: ", u"push without a page ignored");
        return;
    }
    entries.add({page, title, true});
}

void DesktopNavController::replace(QWidget *page, const QString &title)
{
    if (!page) {
        platform::log::warning(u"DesktopNavController: ", u"replace without a page ignored");
        return;
    }
    const QList<DesktopNavEntry> removed = entries.values();
    // The new root entry has canPop false, while push() sets it to true.
    entries.assignAll({{page, title, false}});
    discard(removed);
}

// Does not ask canPop(): called on a lone root entry, it empties the stack.
void DesktopNavController::pop()
{
    if (entries.isEmpty())
        return;
    const DesktopNavEntry last = entries.values().last();
    entries.removeAt(entries.size() - 1);
    discard({last});
}

void DesktopNavController::closePage()
{
    if (entries.isEmpty())
        return;
    const QList<DesktopNavEntry> removed = entries.values();
    entries.clear();
    discard(removed);
}

bool DesktopNavController::canPop() const
{
    return !entries.isEmpty() && entries.values().last().canPop;
}

QList<QWidget *> DesktopNavController::stackPages() const
{
    QList<QWidget *> pages;
    pages.reserve(entries.size());
    // Keeps one element per entry, so a destroyed page appears as null.
    for (const DesktopNavEntry &entry : entries)
        pages.append(entry.page.data());
    return pages;
}

QString DesktopNavController::pageTitleValue() const
{
    return entries.isEmpty() ? QString() : entries.values().last().title;
}

bool DesktopNavController::hasActivePage() const
{
    return !entries.isEmpty();
}

void DesktopNavController::discard(const QList<DesktopNavEntry> &removed)
{
    for (const DesktopNavEntry &entry : removed) {
        QWidget *page = entry.page.data();
        if (!page)
            continue;
        // The same widget may be in several entries, or be replaced by itself; it is deleted only
        // when no remaining entry holds it. Run before the change to `entries`, this test would
        // keep each page.
        const bool stillShown = std::any_of(entries.begin(), entries.end(),
                                            [page](const DesktopNavEntry &kept) { return kept.page == page; });
        // Later, not now: the call that got here may be running inside the page
        // (its own back button).
        if (!stillShown)
            page->deleteLater();
    }
}
