#pragma once

// The desktop deal pages by their shell names, and the pushes that open
// them on the desktop page stack (nothing happens without one).

#include <QString>
#include <QVariantMap>

namespace DealPageIds {
inline const QString deals = QStringLiteral("DealsScreenDesktop");
inline const QString dealProfile = QStringLiteral("DealProfileScreenDesktop");
inline const QString dealListDetail = QStringLiteral("DealListDetailScreenDesktop");
inline const QString addDeal = QStringLiteral("AddDealScreenDesktop");
inline const QString meetingScheduler = QStringLiteral("DesktopMeetingScheduler");
} // namespace DealPageIds

namespace DealPages {
// Pushes `pageId` built with `args` under `title`; false without a page stack.
bool push(const QString &pageId, const QString &title, const QVariantMap &args = {});
void openDealProfile(qint64 dealId, const QString &dealName);
void openDealListDetail(qint64 listId, const QString &listName);
// {contact_id, contact_name} when opened for a contact.
void openAddDeal(const QVariantMap &args = {});
} // namespace DealPages
