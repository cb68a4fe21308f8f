/*
 * Turns each request to open a contact page into one pushShellPage call with the page's id, title
 * and arguments.
 */
#include "app/contact_screens/contact_screen_links.h"

#include "app/home/shell/shell_page_push.h"

using namespace Qt::StringLiterals;

namespace {

void push(const QString &pageId, const QString &title, const QVariantMap &args = {})
{
    pushShellPage(pageId, title, args);
}

} // namespace

void ContactPages::openProfile(qint64 contactId, bool isFromMaster, const QString &title)
{
    // These keys must match the ones the registered page builder reads; a missing key would arrive
    // there as 0 or false.
    push(ContactPageIds::contactProfile, title, {{u"id"_s, contactId}, {u"isFromMaster"_s, isFromMaster}});
}

void ContactPages::openListDetail(qint64 listId, const QString &title)
{
    push(ContactPageIds::contactListDetail, title, {{u"listId"_s, listId}});
}

void ContactPages::openAddContact()
{
    push(ContactPageIds::addContact, u"Add New Contact"_s);
}

void ContactPages::openImport()
{
    push(ContactPageIds::importContacts, u"Import Contacts"_s);
}
