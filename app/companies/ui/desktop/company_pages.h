#pragma once

// Opening the desktop company pages on the page stack by their registry
// names; nothing happens without a DesktopNavController.

#include <QString>
#include <QVariantMap>

namespace CompanyPages {
inline const QString companies = QStringLiteral("CompanyScreenDesktop");
inline const QString companyProfile = QStringLiteral("CompanyProfileScreenDesktop");
inline const QString listDetail = QStringLiteral("CompanyListDetailScreenDesktop");
inline const QString addCompany = QStringLiteral("AddNewCompanyScreenDesktop");
inline const QString importLanding = QStringLiteral("ImportCompanyLandingDesktop");
inline const QString masterCompanies = QStringLiteral("MasterCompaniesScreenDesktop");

bool push(const QString &pageId, const QString &title, const QVariantMap &args = {});
void openCompanyProfile(qint64 id, const QString &name, bool isMaster = false);
void openListDetail(qint64 listId, const QString &listName);
void openAddCompany(const QVariantMap &args = {});
void openImport();
} // namespace CompanyPages
