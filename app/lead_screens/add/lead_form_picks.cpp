/*
 * Turns companies and contacts into picker choices, keeps the picked contacts of a LeadForm as id
 * and name pairs, and checks the typed text of the lead forms. Both choice functions go through
 * choicesOf(). Adding and removing a contact rebuild the whole picked list with pickedContacts(),
 * change it and hand it back to the form, which holds the only state. The validators return a
 * message for bad text and nullopt for good text.
 */
#include "app/lead_screens/add/lead_form_picks.h"

#include "app/lead_screens/add/plain_snack_bar.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/country_controller.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace LeadFormPicks {

namespace {

template <typename Option, typename NameOf>
QList<Choice> choicesOf(const QList<Option> &options, NameOf nameOf, const QList<qint64> &excluded)
{
    QList<Choice> choices;
    QSet<qint64> seen;
    QHash<QString, int> uses;
    for (const Option &option : options) {
        const QString name = nameOf(option).trimmed();
        // The skip comes before the id is noted as seen, so a nameless entry does not block a
        // later entry with the same id that has a name.
        if (name.isEmpty() || excluded.contains(option.id) || seen.contains(option.id))
            continue;
        seen.insert(option.id);
        choices.append({option.id, name, name});
        ++uses[name];
    }
    // Labels need a second pass, because a name's count is final only after all options are read.
    // Ids 4 and 9 both named "Acme" become "Acme (#4)" and "Acme (#9)". The count respects case,
    // so "Acme" and "acme" both stay plain, and an excluded option does not count.
    for (Choice &choice : choices) {
        if (uses.value(choice.name) > 1)
            choice.label = u"%1 (#%2)"_s.arg(choice.name, QString::number(choice.id));
    }
    std::stable_sort(choices.begin(), choices.end(), [](const Choice &a, const Choice &b) {
        return QString::compare(a.label, b.label, Qt::CaseInsensitive) < 0;
    });
    return choices;
}

} // namespace

QList<Choice> companyChoices(const QList<LeadCompanyOption> &companies)
{
    return choicesOf(companies, [](const LeadCompanyOption &c) { return c.companyName; }, {});
}

QList<Choice> contactChoices(const QList<LeadContactOption> &contacts, const QList<qint64> &picked)
{
    return choicesOf(contacts, [](const LeadContactOption &c) { return c.name; }, picked);
}

QList<LeadContactOption> pickedContacts(const LeadForm &form, const QList<LeadContactOption> &known)
{
    const QList<qint64> &ids = form.selectedContactIds();
    const QList<QString> &names = form.selectedContactNames();
    // With lists of different length, the name at place i may belong to another id, so none of the
    // form's names is used then.
    const bool inStep = names.size() == ids.size();
    QList<LeadContactOption> picked;
    for (qsizetype i = 0; i < ids.size(); ++i) {
        const qint64 id = ids.at(i);
        QString name = inStep ? names.at(i).trimmed() : QString();
        if (name.isEmpty()) {
            const auto it = std::find_if(known.cbegin(), known.cend(),
                                         [id](const LeadContactOption &c) { return c.id == id; });
            name = it != known.cend() ? it->name.trimmed() : QString();
        }
        picked.append({id, name.isEmpty() ? u"Contact #%1"_s.arg(id) : name});
    }
    return picked;
}

void addPickedContact(LeadForm &form, const LeadContactOption &contact, const QList<LeadContactOption> &known)
{
    QList<LeadContactOption> picked = pickedContacts(form, known);
    if (std::any_of(picked.cbegin(), picked.cend(), [&](const LeadContactOption &c) { return c.id == contact.id; }))
        return;
    picked.append({contact.id, contact.name.trimmed()});
    form.setSelectedContacts(picked);
}

void removePickedContact(LeadForm &form, qint64 id, const QList<LeadContactOption> &known)
{
    QList<LeadContactOption> picked = pickedContacts(form, known);
    picked.removeIf([id](const LeadContactOption &c) { return c.id == id; });
    form.setSelectedContacts(picked);
}

QString dialDigits(const QString &shown)
{
    QString digits;
    for (const QChar c : shown) {
        // Only ASCII digits pass; QChar::isDigit() would also let digits of other scripts through.
        if (c >= u'0' && c <= u'9')
            digits += c;
    }
    return digits;
}

FieldValidator requiredText(QString message)
{
    return [message = std::move(message)](const QString &text) -> std::optional<QString> {
        if (text.trimmed().isEmpty())
            return message;
        return std::nullopt;
    };
}

std::optional<QString> validateDesktopEmail(const QString &email)
{
    static const QRegularExpression pattern(u"^[a-zA-Z0-9._%+-]+@[a-zA-Z0-9.-]+\\.[a-zA-Z]{2,}$"_s);
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return u"Email is required"_s;
    if (!pattern.match(trimmed).hasMatch())
        return u"Enter a valid email"_s;
    return std::nullopt;
}

std::optional<QString> validateMobileEmail(const QString &email)
{
    static const QRegularExpression pattern(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"_s);
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return u"Please enter your email"_s;
    if (!pattern.match(trimmed).hasMatch())
        return u"Please enter a valid email"_s;
    return std::nullopt;
}

void pickCountry(QWidget *context, CountryController *countries, const QString &title,
                 std::function<void(const QString &)> picked)
{
    if (!countries)
        return;
    // Loading is asked about before the empty list, else a first load still running would be told
    // as "No countries available".
    if (countries->isLoading()) {
        PlainSnackBar::show(context, u"Loading countries..."_s);
        return;
    }
    const QList<QString> names = countries->countries();
    if (names.isEmpty()) {
        PlainSnackBar::show(context, u"No countries available"_s);
        return;
    }
    // The coroutine takes its values as parameters, which are copied or moved into its frame.
    // Captures would live in the temporary lambda, which is gone once this statement ends, while
    // the sheet is still open.
    [](QPointer<QWidget> self, QList<QString> names, QString title,
       std::function<void(const QString &)> picked) -> QCoro::Task<void> {
        auto picking = CustomBottomSheet::showSingle<QString>(
            self, [](const QString &name) { return name; }, names, title);
        const std::optional<QString> choice = co_await picking;
        if (self && choice)
            picked(*choice);
    }(context, names, title, std::move(picked));
}

} // namespace LeadFormPicks
