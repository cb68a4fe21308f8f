/*
 * Holds a profile as editable texts and turns those texts back into JSON and into a model. The
 * fields are filled from the profile first and watched afterwards, and each watch marks the JSON
 * key its field is written under. Saving builds the full entry, sends just the marked keys through
 * the BrainController, and on success rebuilds the shown profile from the same entry. Cancelling
 * refills the fields from that profile, with a flag raised so that filling does not count as
 * editing.
 */
#include "app/brain/icp_detail_controller.h"

#include "app/brain/brain_controller.h"

#include "platform/locator/locator.h"

#include <QJsonArray>
#include <QPointer>
#include <QScopedValueRollback>

#include <cmath>

using namespace Qt::StringLiterals;

// The member's name becomes the role text and its roles become the tags; savedModel maps them back
// the same way. The text for a new tag starts empty.
std::shared_ptr<MemberEditState> MemberEditState::fromMember(const BuyingCommitteeMember &member)
{
    auto state = std::make_shared<MemberEditState>();
    state->roleCtrl.set(member.name);
    state->descriptionCtrl.set(member.description);
    state->valuePropCtrl.set(member.valueProp);
    state->tags.assignAll(member.roles);
    return state;
}

std::shared_ptr<MemberEditState> MemberEditState::empty()
{
    return std::make_shared<MemberEditState>();
}

// Text still waiting in tagCtrl is not written; it has to become a tag through addTag first.
QJsonObject MemberEditState::toJson() const
{
    return QJsonObject{{u"role"_s, roleCtrl().trimmed()},
                       {u"tags"_s, QJsonArray::fromStringList(tags())},
                       {u"description"_s, descriptionCtrl().trimmed()},
                       {u"value_proposition"_s, valuePropCtrl().trimmed()}};
}

namespace icp_card {

// Bounds from 1000 up are rounded to whole thousands, halves upward: 250 and 1500 give "250 – 2k".
// A range with fewer than two bounds gives an empty text.
QString fmtHeadcount(const QList<qint64> &range)
{
    auto one = [](qint64 bound) {
        return bound < 1000 ? QString::number(bound) : QString::number(qint64(std::floor(bound / 1000.0 + 0.5))) + u"k"_s;
    };
    return range.size() < 2 ? QString() : one(range[0]) + u" – "_s + one(range[1]);
}

// The bounds are in millions, so 1000 of them turn into billions: 50 and 2500 give "$50M – $3B",
// as 2.5 rounds up.
QString fmtRevenue(const QList<double> &range)
{
    auto one = [](double bound) {
        return bound < 1000 ? u"$"_s + QString::number(qint64(std::floor(bound + 0.5))) + u"M"_s
                            : u"$"_s + QString::number(qint64(std::floor(bound / 1000 + 0.5))) + u"B"_s;
    };
    return range.size() < 2 ? QString() : one(range[0]) + u" – "_s + one(range[1]);
}

} // namespace icp_card

IcpDetailController::IcpDetailController(UserIcpModel icp, QObject *parent)
    : platform::Controller(parent), icp(std::move(icp))
{
}

void IcpDetailController::onInit()
{
    initFrom();
    // Only now: filling the fields marks nothing.
    markOnEdit(nameCtrl, u"name"_s);
    markOnEdit(descCtrl, u"description"_s);
    // Both bounds mark one key because entry writes them together as one array. Editing just the
    // minimum therefore sends the maximum too.
    markOnEdit(revenueMinCtrl, u"revenue_range_usd_m"_s);
    markOnEdit(revenueMaxCtrl, u"revenue_range_usd_m"_s);
    markOnEdit(headcountMinCtrl, u"headcount_range"_s);
    markOnEdit(headcountMaxCtrl, u"headcount_range"_s);
    markOnEdit(additionalReqCtrl, u"additional_requirements"_s);
    // This covers members being added and removed; edits inside a member are reported by the
    // watches of watchMember.
    members.watch(this, [this] {
        if (!m_filling)
            m_edited.mark(u"buying_committee"_s);
    });
}

void IcpDetailController::markOnEdit(platform::RxString &field, const QString &key)
{
    // The flag is tested when the field changes, not when the watch is set, so the same watch
    // stays in place through every later refill.
    field.watch(this, [this, key] {
        if (!m_filling)
            m_edited.mark(key);
    });
}

// The committee is written as one array, so an edit to one member marks all of it. tagCtrl is not
// watched, since a half-typed tag is not yet part of the member.
void IcpDetailController::watchMember(const MemberEdit &member)
{
    const auto mark = [this] {
        if (!m_filling)
            m_edited.mark(u"buying_committee"_s);
    };
    member->roleCtrl.watch(this, mark);
    member->descriptionCtrl.watch(this, mark);
    member->valuePropCtrl.watch(this, mark);
    member->tags.watch(this, mark);
}

void IcpDetailController::addMember()
{
    const MemberEdit member = MemberEditState::empty();
    watchMember(member);
    members.add(member);
}

void IcpDetailController::initFrom()
{
    // The rollback puts the flag back on leaving the function, and until then the watches ignore
    // the sets below.
    const QScopedValueRollback filling(m_filling, true);
    m_edited.clear();
    nameCtrl.set(icp.name);
    descCtrl.set(icp.description);
    const QList<double> revenue = icp.revenueRangeUsdM();
    const QList<qint64> headcount = icp.headcountRange();
    // A missing bound shows as an empty field: a single value of 10 fills the minimum with "10"
    // and leaves the maximum blank.
    revenueMinCtrl.set(revenue.isEmpty() ? QString() : icp_read::numberText(revenue[0]));
    revenueMaxCtrl.set(revenue.size() == 2 ? icp_read::numberText(revenue[1]) : QString());
    headcountMinCtrl.set(headcount.isEmpty() ? QString() : QString::number(headcount[0]));
    headcountMaxCtrl.set(headcount.size() == 2 ? QString::number(headcount[1]) : QString());
    additionalReqCtrl.set(icp.additionalRequirements);
    QList<MemberEdit> edits;
    for (const BuyingCommitteeMember &member : icp.buyingCommittee()) {
        edits.append(MemberEditState::fromMember(member));
        // Each fill creates new member objects, so they need watches of their own; those on the
        // earlier objects do not carry over.
        watchMember(edits.last());
    }
    members.assignAll(edits);
}

bool IcpDetailController::isSaving() const
{
    const auto *brain = platform::Locator::instance().tryFind<BrainController>();
    return brain && brain->isSaving();
}

void IcpDetailController::cancelEdit()
{
    initFrom();
    isEditing.set(false);
}

void IcpDetailController::removeMember(int index)
{
    if (index >= 0 && index < members.size())
        members.removeAt(index);
}

void IcpDetailController::addTag(const MemberEdit &member)
{
    const QString tag = member->tagCtrl().trimmed();
    // A blank or repeated tag is ignored and the typed text stays in the field. The comparison is
    // case-sensitive.
    if (tag.isEmpty() || member->tags().contains(tag))
        return;
    member->tags.add(tag);
    member->tagCtrl.set(QString());
}

// Texts are trimmed, and a number that does not parse is written as 0, so "" and "12k" both give
// 0. Both range arrays have two elements whatever the fields hold, which savedModel relies on.
QJsonObject IcpDetailController::entry() const
{
    auto whole = [](const platform::RxString &field) {
        bool ok = false;
        const qint64 value = field().trimmed().toLongLong(&ok);
        return ok ? value : 0;
    };
    auto number = [](const platform::RxString &field) {
        bool ok = false;
        const double value = field().trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    };
    QJsonArray committee;
    for (const MemberEdit &member : members())
        committee.append(member->toJson());
    return QJsonObject{{u"id"_s, QString::number(icp.id)},
                       {u"name"_s, nameCtrl().trimmed()},
                       {u"description"_s, descCtrl().trimmed()},
                       {u"headcount_range"_s, QJsonArray{whole(headcountMinCtrl), whole(headcountMaxCtrl)}},
                       {u"revenue_range_usd_m"_s, QJsonArray{number(revenueMinCtrl), number(revenueMaxCtrl)}},
                       {u"additional_requirements"_s, additionalReqCtrl().trimmed()},
                       {u"buying_committee"_s, committee}};
}

// The marked keys must be spelled as in entry, or the edit is left out. If only the minimum
// revenue goes from 10 to 20 and the maximum is 50, the result is just revenue_range_usd_m with
// [20, 50].
QJsonObject IcpDetailController::changes() const
{
    const QJsonObject whole = entry();
    QJsonObject changed;
    for (auto it = whole.begin(); it != whole.end(); ++it)
        if (m_edited.has(it.key()))
            changed.insert(it.key(), it.value());
    return changed;
}

QCoro::Task<void> IcpDetailController::save()
{
    auto *brain = platform::Locator::instance().tryFind<BrainController>();
    if (!brain)
        co_return;
    // The page can be destroyed while the write is pending, so nothing of this object may be
    // touched after the wait until this pointer is checked.
    QPointer<IcpDetailController> alive(this);
    auto writing = brain->updateIcp(QString::number(icp.id), changes());
    const bool written = co_await writing;
    // A failed write leaves the texts, the marks and edit mode as they are, so saving can be tried
    // again.
    if (!alive || !written)
        co_return;
    // The page goes on showing what was saved, and a later cancel returns to it.
    icp = savedModel();
    isEditing.set(false);
}

UserIcpModel IcpDetailController::savedModel() const
{
    const QJsonObject saved = entry();
    // Starting from the current profile keeps the values this form has no field for.
    UserIcpModel model = icp;
    model.name = saved.value(u"name").toString();
    model.description = saved.value(u"description").toString();
    model.additionalRequirements = saved.value(u"additional_requirements").toString();
    const QJsonArray headcount = saved.value(u"headcount_range").toArray();
    const QJsonArray revenue = saved.value(u"revenue_range_usd_m").toArray();
    model.firmographic.employeesMin = headcount.at(0).toInteger();
    model.firmographic.employeesMax = headcount.at(1).toInteger();
    model.firmographic.revenueMin = revenue.at(0).toDouble();
    model.firmographic.revenueMax = revenue.at(1).toDouble();
    // The personas are rebuilt from the members in their current order, so removed members do not
    // linger.
    model.personas.clear();
    for (const MemberEdit &member : members()) {
        IcpPersona persona;
        persona.name = member->roleCtrl().trimmed();
        persona.roles = member->tags();
        persona.description = member->descriptionCtrl().trimmed();
        persona.valueProp = member->valuePropCtrl().trimmed();
        model.personas.append(persona);
    }
    return model;
}
