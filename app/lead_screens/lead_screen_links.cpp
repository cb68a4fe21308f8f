/*
 * Opens lead pages and field-group editors without naming their concrete classes. A page call
 * builds the page through ShellPages and pushes it on the navigation controller found in the
 * locator. An editor call picks an opener from the one shared LeadEditors table, so a slot must be
 * filled through current() before its group can open.
 */
#include "app/lead_screens/lead_screen_links.h"

#include "app/core/desktop_nav_controller.h"
#include "app/home/shell/shell_pages.h"

#include "platform/locator/locator.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

void push(const QString &pageId, const QString &title, const QVariantMap &args)
{
    auto *nav = platform::Locator::instance().tryFind<DesktopNavController>();
    if (!nav)
        return;
    nav->push(ShellPages::create(pageId, title, args), title);
}

bool open(const LeadEditorOpener &opener, QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)
{
    // An empty std::function would throw when called, so an unfilled slot is reported as false and
    // onSaved is dropped without running.
    if (!opener)
        return false;
    opener(context, lead, std::move(onSaved));
    return true;
}

} // namespace

void LeadPages::openLeadProfile(qint64 leadId, const QString &title)
{
    push(LeadPageIds::leadProfile, title, {{u"leadId"_s, leadId}});
}

void LeadPages::openLeadListDetail(qint64 listId, const QString &title)
{
    push(LeadPageIds::leadListDetail, title, {{u"listId"_s, listId}});
}

void LeadPages::openAddLead()
{
    push(LeadPageIds::addLead, u"Create New Lead"_s, {});
}

LeadEditors &LeadEditors::current()
{
    static LeadEditors editors;
    return editors;
}

bool LeadEditors::openDrawer(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                             std::function<void()> onSaved)
{
    // The enum value is the array index: BasicInfo reads slot 0 and RetailInfo slot 6, so a new
    // group needs kLeadFieldGroupCount raised too.
    return open(current().drawers[static_cast<int>(group)], context, lead, std::move(onSaved));
}

bool LeadEditors::openSheet(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                            std::function<void()> onSaved)
{
    return open(current().sheets[static_cast<int>(group)], context, lead, std::move(onSaved));
}
