#pragma once

// The choices and checks of the add and edit lead forms. Companies and
// contacts are offered, picked and sent by id: two records that share a
// name stay two choices (told apart by their id in the label), so a pick
// never stands for another record of the same name.

#include "app/leads/lead_form.h"
#include "app/leads/lead_form_sources.h"
#include "app/ui_kit/widgets/app_form.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class CountryController;
class QWidget;

namespace LeadFormPicks {

// One company or contact in a picker.
struct Choice {
    qint64 id = 0;
    QString name;  // trimmed
    QString label; // the name, with " (#id)" when another choice has the same name
    friend bool operator==(const Choice &, const Choice &) = default;
};

// The companies with a name, each once by id, sorted by name without regard
// to case.
QList<Choice> companyChoices(const QList<LeadCompanyOption> &companies);
// The same for contacts, leaving out the ids in `picked`.
QList<Choice> contactChoices(const QList<LeadContactOption> &contacts, const QList<qint64> &picked);

// The picked contacts of the form in picking order: each id with its name
// (the form's name at the same place when the two lists match, else the
// loaded contact's name, else "Contact #id").
QList<LeadContactOption> pickedContacts(const LeadForm &form, const QList<LeadContactOption> &known);
// Adds a contact (once) to the picked ones, or removes one by id; names and
// ids of the form stay in step.
void addPickedContact(LeadForm &form, const LeadContactOption &contact, const QList<LeadContactOption> &known);
void removePickedContact(LeadForm &form, qint64 id, const QList<LeadContactOption> &known);

// The digits of a shown dial code ("+ 91" gives "91").
QString dialDigits(const QString &shown);

// Checks of the desktop add-lead page.
FieldValidator requiredText(QString message);
std::optional<QString> validateDesktopEmail(const QString &email);

// Checks of the small-screen form.
std::optional<QString> validateMobileEmail(const QString &email);

// The small-screen country pick: offers the loaded countries in a sheet
// titled `title` and hands the one picked to `picked` while `context` is
// there; says "Loading countries..." or "No countries available" instead
// when there is none to offer.
void pickCountry(QWidget *context, CountryController *countries, const QString &title,
                 std::function<void(const QString &)> picked);

} // namespace LeadFormPicks
