#pragma once

// How the lead screens open one another. Pages are built through
// ShellPages under the ids below (each area registers its own builders), so
// a page can open another without linking against it; the field-group
// editors are reached through LeadEditors for the same reason.

#include "app/leads/lead_details.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace LeadPageIds {
// Top-level page of the Leads sidebar entry; no arguments.
inline const QString leads = QStringLiteral("LeadsScreenDesktop");
// Arguments: "leadId" (qint64).
inline const QString leadProfile = QStringLiteral("LeadProfileScreenDesktop");
// No arguments.
inline const QString addLead = QStringLiteral("AddLeadScreenDesktop");
// Arguments: "listId" (qint64).
inline const QString leadListDetail = QStringLiteral("LeadListDetailScreenDesktop");
} // namespace LeadPageIds

namespace LeadPages {
// Each pushes the page onto the registered DesktopNavController (nothing
// happens when none is registered) and gives it `title`.
void openLeadProfile(qint64 leadId, const QString &title);
void openLeadListDetail(qint64 listId, const QString &title);
void openAddLead();
} // namespace LeadPages

// The seven field groups of a lead, each edited by one form.
enum class LeadFieldGroup {
    BasicInfo,
    ProfessionalDetails,
    SocialMedia,
    Technologies,
    Engagement,
    FinancialInfo,
    RetailInfo,
};
inline constexpr int kLeadFieldGroupCount = 7;

// Opens the editor of one group for `lead` over `context` and returns at
// once; `onSaved` runs after a successful save.
using LeadEditorOpener =
    std::function<void(QWidget *context, const LeadDetails &lead, std::function<void()> onSaved)>;

struct LeadEditors
{
    // The desktop side drawers and the small-screen bottom sheets, by group.
    std::array<LeadEditorOpener, kLeadFieldGroupCount> drawers;
    std::array<LeadEditorOpener, kLeadFieldGroupCount> sheets;

    static LeadEditors &current();

    // False when no editor is installed for the group.
    static bool openDrawer(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                           std::function<void()> onSaved);
    static bool openSheet(LeadFieldGroup group, QWidget *context, const LeadDetails &lead,
                          std::function<void()> onSaved);
};
