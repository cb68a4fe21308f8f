#pragma once

// How the contact screens open one another and the pages of neighbouring
// features. Desktop pages are built through ShellPages under the ids below,
// so that a page opens another without linking against it; the contact
// profile is built by its own feature (until then the shell's "not
// available yet" page stands in).

#include <QString>

namespace ContactPageIds {
// Top-level page of the Contacts sidebar entry; no arguments.
inline const QString contacts = QStringLiteral("ContactsScreenDesktop");
inline const QString forms = QStringLiteral("FormsScreenDesktop");
inline const QString masterContacts = QStringLiteral("MasterContactsScreenDesktop");
// No arguments.
inline const QString addContact = QStringLiteral("AddNewContactScreenDesktop");
// Arguments: "listId" (qint64).
inline const QString contactListDetail = QStringLiteral("ContactListDetailScreenDesktop");
// Arguments: "id" (qint64) and "isFromMaster" (bool).
inline const QString contactProfile = QStringLiteral("ContactProfileScreenDesktop");
// Built by the bulk import feature; no arguments.
inline const QString importContacts = QStringLiteral("ImportContactLandingDesktop");
} // namespace ContactPageIds

namespace ContactPages {
// Each pushes the page onto the registered DesktopNavController with
// `title`; nothing happens when none is registered.
void openProfile(qint64 contactId, bool isFromMaster, const QString &title);
void openListDetail(qint64 listId, const QString &title);
void openAddContact();
void openImport();
} // namespace ContactPages
