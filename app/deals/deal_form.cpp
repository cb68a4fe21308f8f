/*
 * Turns the text and labels held by DealsController into the JSON bodies that create or edit a
 * deal. Labels pass through valueOf, optional fields through orNull and the amount through
 * parseAmount. createBody builds a whole object from these, while aboutBody and editBody lay the
 * same values over a stored record. For an edit, markFormEdits has to be connected once the form
 * is filled, because the keys it marks tell the edit body what the user changed. A refused amount
 * ends a build with nullopt instead of a body.
 */
#include "app/deals/deal_form.h"

#include "app/deals/deal_options.h"
#include "app/deals/deals_controller.h"
#include "app/ui_kit/formatting.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace Qt::StringLiterals;
using platform::OrderedJsonObject;
using platform::OrderedJsonValue;

namespace deal_form {

namespace {

// No choice and an empty label are different cases: nullopt becomes null at once, while a present
// label, even an empty one, goes through the option lookup.
OrderedJsonValue valueOf(const std::optional<QString> &label, const QList<DropdownOptionModel> &options)
{
    if (!label)
        return nullptr;
    return deal_options::valueFor(*label, options);
}

// The key still goes out when there is no value; it then carries null.
OrderedJsonValue orNull(const std::optional<qint64> &value)
{
    return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

OrderedJsonValue orNull(const std::optional<QString> &value)
{
    return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

} // namespace

// "1,250 000" becomes "1250000" and is accepted. "12.5", "abc" and a number too large for qint64
// fail the conversion and are refused. A minus sign passes, so "-5" gives -5.
Amount parseAmount(const QString &text)
{
    QString digits = text;
    digits.remove(u',');
    digits.remove(QRegularExpression(u"\\s"_s));
    // The default Amount has ok set and no value, so an empty text, or one of only commas and
    // blanks, counts as valid and is later sent as null.
    if (digits.isEmpty())
        return {};
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return {false, std::nullopt};
    return {true, value};
}

// "+44" with " 7700 " gives "+447700"; an empty code, or a lone "+", gives "7700". Only the outer
// blanks go, those inside the number stay.
std::optional<QString> phoneWithDialCode(const QString &dialCode, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString code = dialCode.trimmed();
    // The plus is dropped here and put back below, so "44" and "+44" give the same result.
    if (code.startsWith(u'+'))
        code.remove(0, 1);
    return code.isEmpty() ? trimmed : u"+"_s + code + trimmed;
}

// The amount is checked before anything else is built, so a refusal costs nothing and leaves no
// half-made body.
std::optional<OrderedJsonObject> createBody(const DealsController &deals, const CreateExtras &extras)
{
    const Amount amount = parseAmount(deals.dealAmountController());
    if (!amount.ok)
        return std::nullopt;
    QJsonArray contacts;
    for (const QString &name : extras.contacts)
        contacts.append(name);
    // With withTagIds set and no tag chosen, an empty array is sent; without it the key is missing
    // altogether.
    QJsonArray tagIds;
    if (extras.withTagIds)
        for (qint64 id : deals.getSelectedTagIds())
            tagIds.append(id);
    // The order of this list is the key order of the body, and the optional keys follow after it.
    // The one owner value fills both "partners" and "deal_owner".
    OrderedJsonObject body{
        {u"deal_name", deals.dealNameController().trimmed()},
        {u"pipeline", valueOf(deals.selectedPipeline(), deals.pipelines())},
        {u"priority", valueOf(deals.selectedPriority(), deals.priorities())},
        {u"referral_source", valueOf(deals.selectedReferralSource(), deals.referralSources())},
        {u"partners", extras.owner},
        {u"deal_owner", extras.owner},
        {u"partner_id", orNull(extras.partnerId)},
        {u"type", valueOf(deals.selectedDealType(), deals.dealTypes())},
        {u"deal_stage", valueOf(deals.selectedDealStage(), deals.dealStages())},
        {u"deal_amount", orNull(amount.value)},
        {u"closed_date", toApiDateUtcZ(deals.closedDateController())},
        {u"company_id", u""_s},
        {u"company", orNull(deals.selectedCompany())},
        {u"contact_id", orNull(extras.contactId)},
        {u"contacts", contacts},
    };
    if (extras.withTagIds)
        body.insert(u"tag_ids", tagIds);
    if (extras.phone)
        body.insert(u"phone", *extras.phone);
    // An empty status is treated like none: the key is left out rather than sent blank.
    if (extras.status && !extras.status->isEmpty())
        body.insert(u"status", *extras.status);
    return body;
}

// The watchers hold the key set only weakly. When the form has let go of it, a later change finds
// nothing to lock and does nothing.
void markFormEdits(DealsController &deals, QObject *owner, const std::shared_ptr<edit_body::EditedKeys> &edited)
{
    const std::weak_ptr<edit_body::EditedKeys> keys = edited;
    // Each call makes a separate callback with its own copy of the names, so the callback stays
    // valid after this function returns.
    const auto marking = [keys](QStringList names) {
        return [keys, names] {
            if (const auto held = keys.lock())
                for (const QString &name : names)
                    held->mark(name);
        };
    };
    deals.dealNameController.watch(owner, marking({u"deal_name"_s}));
    deals.dealAmountController.watch(owner, marking({u"deal_amount"_s}));
    deals.closedDateController.watch(owner, marking({u"closed_date"_s}));
    deals.selectedPipeline.watch(owner, marking({u"pipeline"_s}));
    deals.selectedPriority.watch(owner, marking({u"priority"_s}));
    deals.selectedReferralSource.watch(owner, marking({u"referral_source"_s}));
    // One owner choice stands behind two body keys, so both are marked together.
    deals.selectedDealOwner.watch(owner, marking({u"partners"_s, u"deal_owner"_s}));
    deals.selectedDealType.watch(owner, marking({u"type"_s}));
    deals.selectedDealStage.watch(owner, marking({u"deal_stage"_s}));
    deals.selectedCompany.watch(owner, marking({u"company"_s}));
    deals.selectedContacts.watch(owner, marking({u"contacts"_s}));
    // The names are what changes on screen, but the body carries ids, hence the different key.
    deals.selectedTagNames.watch(owner, marking({u"tag_ids"_s}));
    deals.selectedStatus.watch(owner, marking({u"status"_s}));
}

namespace {

// The keys the about editors and the small-screen edit share, each as shown
// when the user changed it; false when the amount was changed to one refused.
bool putShared(edit_body::EditBody &body, const DealsController &deals)
{
    // A bad amount only blocks the edit if the user touched it. If the form shows "12.50" and only
    // the name was changed, the edit goes on.
    const Amount amount = parseAmount(deals.dealAmountController());
    if (body.changed(u"deal_amount"_s) && !amount.ok)
        return false;
    body.put(u"deal_name"_s, deals.dealNameController().trimmed())
        .putWith(u"pipeline"_s, [&] { return valueOf(deals.selectedPipeline(), deals.pipelines()); })
        .putWith(u"priority"_s, [&] { return valueOf(deals.selectedPriority(), deals.priorities()); })
        .putWith(u"referral_source"_s, [&] { return valueOf(deals.selectedReferralSource(), deals.referralSources()); });
    return true;
}

// Has to run after putShared: it reads the parsed amount without looking at ok, relying on the
// refusal there. It is separate so that each editor can place its owner keys between the two
// groups.
void putDealTail(edit_body::EditBody &body, const DealsController &deals)
{
    body.putWith(u"type"_s, [&] { return valueOf(deals.selectedDealType(), deals.dealTypes()); })
        .putWith(u"deal_stage"_s, [&] { return valueOf(deals.selectedDealStage(), deals.dealStages()); })
        .putWith(u"deal_amount"_s, [&] { return orNull(parseAmount(deals.dealAmountController()).value); })
        .putWith(u"closed_date"_s, [&] { return OrderedJsonValue(toApiDateUtcZ(deals.closedDateController())); });
}

} // namespace

// Takes the owner from the shared form and puts it under "partners" only; editBody takes it from
// the extras and fills "deal_owner" too.
std::optional<edit_body::EditBody> aboutBody(const DealsController &deals, StoredRecord stored,
                                             edit_body::EditedKeys edited)
{
    edit_body::EditBody body(std::move(stored), std::move(edited));
    if (!putShared(body, deals))
        return std::nullopt;
    body.putWith(u"partners"_s, [&] { return orNull(deals.selectedDealOwner()); });
    putDealTail(body, deals);
    return body;
}

std::optional<edit_body::EditBody> editBody(const DealsController &deals, const CreateExtras &extras,
                                            StoredRecord stored, edit_body::EditedKeys edited)
{
    edit_body::EditBody body(std::move(stored), std::move(edited));
    if (!putShared(body, deals))
        return std::nullopt;
    // The contact and partner ids an edit never changes go back as stored.
    body.put(u"partners"_s, extras.owner).put(u"deal_owner"_s, extras.owner).keep(u"partner_id"_s);
    putDealTail(body, deals);
    body.putWith(u"company"_s, [&] { return orNull(deals.selectedCompany()); })
        .keep(u"contact_id"_s)
        .putWith(u"contacts"_s, [&] { return OrderedJsonValue(QJsonArray::fromStringList(extras.contacts)); });
    if (extras.withTagIds)
        body.putWith(u"tag_ids"_s, [&] {
            QJsonArray tagIds;
            for (qint64 id : deals.getSelectedTagIds())
                tagIds.append(id);
            return OrderedJsonValue(tagIds);
        });
    if (extras.phone)
        body.put(u"phone"_s, *extras.phone);
    if (extras.status && !extras.status->isEmpty())
        body.put(u"status"_s, *extras.status);
    return body;
}

} // namespace deal_form
