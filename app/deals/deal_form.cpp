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

OrderedJsonValue valueOf(const std::optional<QString> &label, const QList<DropdownOptionModel> &options)
{
    if (!label)
        return nullptr;
    return deal_options::valueFor(*label, options);
}

OrderedJsonValue orNull(const std::optional<qint64> &value)
{
    return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

OrderedJsonValue orNull(const std::optional<QString> &value)
{
    return value ? OrderedJsonValue(*value) : OrderedJsonValue();
}

} // namespace

Amount parseAmount(const QString &text)
{
    QString digits = text;
    digits.remove(u',');
    digits.remove(QRegularExpression(u"\\s"_s));
    if (digits.isEmpty())
        return {};
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok)
        return {false, std::nullopt};
    return {true, value};
}

std::optional<QString> phoneWithDialCode(const QString &dialCode, const QString &number)
{
    const QString trimmed = number.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString code = dialCode.trimmed();
    if (code.startsWith(u'+'))
        code.remove(0, 1);
    return code.isEmpty() ? trimmed : u"+"_s + code + trimmed;
}

std::optional<OrderedJsonObject> createBody(const DealsController &deals, const CreateExtras &extras)
{
    const Amount amount = parseAmount(deals.dealAmountController());
    if (!amount.ok)
        return std::nullopt;
    QJsonArray contacts;
    for (const QString &name : extras.contacts)
        contacts.append(name);
    QJsonArray tagIds;
    if (extras.withTagIds)
        for (qint64 id : deals.getSelectedTagIds())
            tagIds.append(id);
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
    if (extras.status && !extras.status->isEmpty())
        body.insert(u"status", *extras.status);
    return body;
}

std::optional<OrderedJsonObject> aboutBody(const DealsController &deals)
{
    const Amount amount = parseAmount(deals.dealAmountController());
    if (!amount.ok)
        return std::nullopt;
    return OrderedJsonObject{
        {u"deal_name", deals.dealNameController().trimmed()},
        {u"pipeline", valueOf(deals.selectedPipeline(), deals.pipelines())},
        {u"priority", valueOf(deals.selectedPriority(), deals.priorities())},
        {u"referral_source", valueOf(deals.selectedReferralSource(), deals.referralSources())},
        {u"partners", orNull(deals.selectedDealOwner())},
        {u"type", valueOf(deals.selectedDealType(), deals.dealTypes())},
        {u"deal_stage", valueOf(deals.selectedDealStage(), deals.dealStages())},
        {u"deal_amount", orNull(amount.value)},
        {u"closed_date", toApiDateUtcZ(deals.closedDateController())},
    };
}

} // namespace deal_form
