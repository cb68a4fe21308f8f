/*
 * Keeps a profile as separate reactive values for the desktop page, records which parts were
 * edited, and creates, updates or deletes it through the BrainController. Id 0 means the profile
 * is not stored yet, and this decides whether saving sends a full create or an update built from
 * the edit marks. The marks have three levels: the profile's own keys, the keys inside data, and
 * the keys inside its firmographic block. Requests are awaited, so a method that touches the page
 * afterwards first checks that it still exists.
 */
#include "app/brain/icp_detail_desktop_controller.h"

#include "app/brain/brain_controller.h"

#include "platform/locator/locator.h"

#include <QPointer>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Amounts are in millions. From 1000 up they show as billions with one decimal, so 1500 gives
// "$1.5B" and 1000 gives "$1.0B".
QString icpDetailAmount(double amount)
{
    if (amount >= 1000)
        return u"$"_s + QString::number(amount / 1000, 'f', 1) + u"B"_s;
    return u"$"_s + icp_read::numberText(amount) + u"M"_s;
}

} // namespace

IcpDetailDesktopController::IcpDetailDesktopController(UserIcpModel icp, QObject *parent)
    : platform::Controller(parent), icp(std::move(icp))
{
}

void IcpDetailDesktopController::onInit()
{
    m_id = icp.id;
    isNew.set(m_id == 0);
    nameController.set(icp.name);
    // Read after the name is set, since name() takes its text from nameController.
    title.set(name());
    descriptionController.set(icp.description);
    // The lists and numbers get no watch here. The methods that change them mark the keys
    // themselves, so a change made around those methods would leave its key unmarked.
    techStack.assignAll(icp.techStack);
    fundingStage.assignAll(icp.fundingStage);
    growthSignals.assignAll(icp.growthSignals);
    painPoints.assignAll(icp.painPoints);
    exclusions.assignAll(icp.exclusions);
    industries.assignAll(icp.firmographic.industries);
    hq.assignAll(icp.firmographic.hq);
    revenueMin.set(icp.firmographic.revenueMin);
    revenueMax.set(icp.firmographic.revenueMax);
    employeesMin.set(icp.firmographic.employeesMin);
    employeesMax.set(icp.firmographic.employeesMax);
    revenueUnlimited.set(icp.firmographic.revenueUnlimited);
    employeesUnlimited.set(icp.firmographic.employeesUnlimited);
    personas.assignAll(icp.personas);
    isDefault.set(icp.isDefault);
    // Only now: filling the fields above marks nothing.
    descriptionController.watch(this, [this] {
        m_edited.mark(u"description"_s);
        markDirty();
    });
    nameController.watch(this, [this] {
        title.set(name());
        m_edited.mark(u"name"_s);
        markDirty();
    });
}

BrainController *IcpDetailDesktopController::brain() const
{
    // Looked up on each call and null when no controller is registered, so callers must check the
    // result.
    return platform::Locator::instance().tryFind<BrainController>();
}

// A name of blanks only falls back to kUntitled. The title and both kinds of save use this, so a
// blank name is not sent.
QString IcpDetailDesktopController::name() const
{
    const QString trimmed = nameController().trimmed();
    return trimmed.isEmpty() ? kUntitled : trimmed;
}

bool IcpDetailDesktopController::isSaving() const
{
    const BrainController *b = brain();
    return b && b->isSaving();
}

void IcpDetailDesktopController::applyFirmographic(const Firmographic &values)
{
    industries.assignAll(values.industries);
    hq.assignAll(values.hq);
    revenueMin.set(values.revenueMin);
    revenueMax.set(values.revenueMax);
    employeesMin.set(values.employeesMin);
    employeesMax.set(values.employeesMax);
    revenueUnlimited.set(values.revenueUnlimited);
    employeesUnlimited.set(values.employeesUnlimited);
    // The dialog's apply sets every value of the block.
    for (const char16_t *key : {u"hq", u"industries", u"revenueMin", u"revenueMax", u"employeesMin", u"employeesMax",
                                u"revenueUnlimited", u"employeesUnlimited"})
        markDataDirty(u"firmographic"_s, QString::fromUtf16(key));
}

// Marks every level on the way down. Adding an industry marks "data", then "firmographic" inside
// it, then "industries" inside that; adding a persona stops after "personas". Leaving out the
// outer mark would make updateBody keep the stored data and skip the inner edits.
void IcpDetailDesktopController::markDataDirty(const QString &key, const QString &firmographicKey)
{
    m_edited.mark(u"data"_s);
    m_dataEdited.mark(key);
    if (!firmographicKey.isEmpty())
        m_firmographicEdited.mark(firmographicKey);
    markDirty();
}

// The list is recognized by its address, not its content, so callers must pass the controller's
// own list and not a copy. The first key is the one inside data; the second is filled only for the
// two lists of the firmographic block.
std::pair<QString, QString> IcpDetailDesktopController::keyOf(const platform::RxList<QString> &list) const
{
    if (&list == &industries)
        return {u"firmographic"_s, u"industries"_s};
    if (&list == &hq)
        return {u"firmographic"_s, u"hq"_s};
    const std::pair<const platform::RxList<QString> *, QString> keys[] = {{&techStack, u"techStack"_s},
                                                                          {&fundingStage, u"fundingStage"_s},
                                                                          {&growthSignals, u"growthSignals"_s},
                                                                          {&painPoints, u"painPoints"_s},
                                                                          {&exclusions, u"exclusions"_s}};
    for (const auto &[field, key] : keys)
        if (field == &list)
            return {key, QString()};
    // A list that is none of these gives two empty keys.
    return {};
}

// Gathers the current values into one plain block, shared by the data of a create, the update body
// and the employees label.
IcpFirmographic IcpDetailDesktopController::firmographic() const
{
    IcpFirmographic f;
    f.hq = hq();
    f.industries = industries();
    f.revenueMin = revenueMin();
    f.revenueMax = revenueMax();
    f.employeesMin = employeesMin();
    f.employeesMax = employeesMax();
    f.revenueUnlimited = revenueUnlimited();
    f.employeesUnlimited = employeesUnlimited();
    return f;
}

void IcpDetailDesktopController::addPersona(const IcpPersona &persona)
{
    personas.add(persona);
    markDataDirty(u"personas"_s);
}

void IcpDetailDesktopController::updatePersona(int index, const IcpPersona &persona)
{
    // A bad index returns before anything is marked, so the page does not become dirty.
    if (index < 0 || index >= personas.size())
        return;
    QList<IcpPersona> list = personas();
    list[index] = persona;
    personas.assignAll(list);
    markDataDirty(u"personas"_s);
}

void IcpDetailDesktopController::removePersona(int index)
{
    if (index < 0 || index >= personas.size())
        return;
    personas.removeAt(index);
    markDataDirty(u"personas"_s);
}

void IcpDetailDesktopController::addTag(platform::RxList<QString> &list, const QString &text)
{
    const QString tag = text.trimmed();
    // Blank and repeated texts leave the list and the marks alone. With "SaaS" in the list, " SaaS
    // " is trimmed and then dropped, while "saas" is added.
    if (tag.isEmpty() || list().contains(tag))
        return;
    list.add(tag);
    const auto [key, firmographicKey] = keyOf(list);
    markDataDirty(key, firmographicKey);
}

void IcpDetailDesktopController::removeTag(platform::RxList<QString> &list, const QString &text)
{
    // The text is compared exactly, without trimming, and only the first match is removed.
    const qsizetype at = list().indexOf(text);
    if (at >= 0)
        list.removeAt(at);
    const auto [key, firmographicKey] = keyOf(list);
    markDataDirty(key, firmographicKey);
}

QJsonObject IcpDetailDesktopController::writtenData() const
{
    return icpWrittenData(icp.data, firmographic(), personas(), techStack(), fundingStage(), growthSignals(),
                          painPoints(), exclusions());
}

// True means the profile was stored and the page has taken over the result. A false result leaves
// the page dirty, so the edits still count as unsaved.
QCoro::Task<bool> IcpDetailDesktopController::save()
{
    BrainController *b = brain();
    if (!b)
        co_return false;
    QPointer<IcpDetailDesktopController> alive(this);
    // The create path reads the controller's list again after waiting, so the controller needs a
    // guard of its own. The update path does not use it after the wait.
    QPointer<BrainController> brainAlive(b);
    const QJsonObject data = writtenData();
    if (isNew()) {
        // The known ids must be collected before the create is sent, or the new profile could not
        // be told from the old ones. With 3 and 5 before and 3, 5 and 8 after, 8 is the new one.
        QSet<qint64> before;
        for (const UserIcpModel &known : b->userIcps())
            before.insert(known.id);
        const QJsonObject body{{u"name"_s, name()},
                               {u"description"_s, descriptionController().trimmed()},
                               {u"is_default"_s, false},
                               {u"data"_s, data}};
        auto creating = b->createUserIcp(body);
        const IcpCreateResult result = co_await creating;
        if (!alive || !brainAlive)
            co_return false;
        std::optional<UserIcpModel> created = result.icp;
        if (!created && result.stored) {
            // Stored, but the reply names no profile: the one id the reload
            // gained is it. Without one, the page closes rather than send a
            // second create.
            QList<UserIcpModel> gained;
            for (const UserIcpModel &known : b->userIcps())
                if (!before.contains(known.id))
                    gained.append(known);
            // Two or more gained ids would leave open which one belongs to this page, so they are
            // handled like none at all.
            if (gained.size() == 1) {
                created = gained.first();
            } else {
                // The callback may be unset. It may also end the page, so nothing of this object
                // is used after it.
                if (closePage)
                    closePage();
                co_return false;
            }
        }
        // Nothing was stored, so the page stays new and the next save sends a create again.
        if (!created)
            co_return false;
        // The created record is what later saves start from.
        icp = *created;
        m_id = created->id;
        // From here on save takes the update path with the id set above, and toggleDefault and
        // deleteIcp send real requests.
        isNew.set(false);
        isDefault.set(created->isDefault);
        isDirty.set(false);
        co_return true;
    }
    auto updating = b->updateUserIcp(m_id, updateBody());
    const bool done = co_await updating;
    if (!alive)
        co_return false;
    if (done)
        isDirty.set(false);
    co_return done;
}

// Each level pairs a stored object with its own set of edited keys. The inner objects are
// completed first and then set into the one around them: firmographic into data, data into the
// body.
edit_body::EditBody IcpDetailDesktopController::updateBody() const
{
    edit_body::EditBody body(icp.stored, m_edited);
    body.put(u"name"_s, name()).put(u"description"_s, descriptionController().trimmed());
    // With no mark on data the stored block is kept whole and the nested bodies are not built.
    if (!m_edited.has(u"data"_s))
        return body.keep(u"data"_s);
    edit_body::EditBody data = body.nested(u"data"_s, m_dataEdited);
    const std::pair<QString, QStringList> lists[] = {{u"techStack"_s, techStack()},
                                                     {u"fundingStage"_s, fundingStage()},
                                                     {u"growthSignals"_s, growthSignals()},
                                                     {u"painPoints"_s, painPoints()},
                                                     {u"exclusions"_s, exclusions()}};
    for (const auto &[key, values] : lists)
        data.putWith(key, [&values = values] { return platform::OrderedJsonValue(QJsonArray::fromStringList(values)); });
    data.putWith(u"personas"_s, [this] {
        QJsonArray list;
        for (const IcpPersona &persona : personas())
            list.append(persona.toJson());
        return platform::OrderedJsonValue(list);
    });
    // Without a firmographic mark the block is not rebuilt here and is left to keepRest on data.
    if (m_dataEdited.has(u"firmographic"_s)) {
        edit_body::EditBody block = data.nested(u"firmographic"_s, m_firmographicEdited);
        const QJsonObject shown = firmographic().toJson();
        for (auto it = shown.begin(); it != shown.end(); ++it)
            block.put(it.key(), QJsonValue(it.value()));
        data.set(u"firmographic"_s, block.keepRest().body());
    }
    body.set(u"data"_s, data.keepRest().body());
    return body;
}

// A profile that is not stored has no id to send, so the call does nothing. The wanted value is
// fixed before the wait, and the page shows it only once the request has succeeded.
QCoro::Task<void> IcpDetailDesktopController::toggleDefault()
{
    BrainController *b = brain();
    if (isNew() || !b)
        co_return;
    QPointer<IcpDetailDesktopController> alive(this);
    const bool wanted = !isDefault();
    auto request = b->setDefaultUserIcp(m_id, wanted);
    const bool done = co_await request;
    if (alive && done)
        isDefault.set(wanted);
}

QCoro::Task<bool> IcpDetailDesktopController::deleteIcp()
{
    BrainController *b = brain();
    // Nothing is stored for a new profile, so deleting it succeeds without a request, even when
    // there is no controller.
    if (isNew())
        co_return true;
    if (!b)
        co_return false;
    auto request = b->deleteUserIcp(m_id);
    // The result is passed straight on and no member is used after the wait, so no guard on the
    // page is needed.
    co_return co_await request;
}

// Only lists with entries and bounds above zero count; an unlimited flag alone does not make the
// block filled.
bool IcpDetailDesktopController::hasFirmographic() const
{
    return !industries.isEmpty() || !hq.isEmpty() || revenueMin() > 0 || revenueMax() > 0 || employeesMin() > 0
        || employeesMax() > 0;
}

QString IcpDetailDesktopController::firmographicRevenueEmployees() const
{
    // A maximum of 0 is treated as not set and shows like an unlimited one. A range of 1500 to
    // 3000 gives "$1.5B–$3.0B", and 1500 with no maximum gives "$1.5B+".
    const QString revenue = !revenueUnlimited() && revenueMax() != 0
                                ? icpDetailAmount(revenueMin()) + u"–"_s + icpDetailAmount(revenueMax())
                                : icpDetailAmount(revenueMin()) + u"+"_s;
    return revenue + u" revenue · "_s + firmographic().employeesLabel();
}
