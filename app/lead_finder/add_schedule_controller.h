#pragma once

// Creating, editing and deleting one recurring search: the editor's values,
// opened from a stored schedule without losing what it holds, the body it
// sends, and the lead finder's schedule list reloaded after a save.

#include "app/core/edit_body.h"
#include "app/brain/user_icp_model.h"
#include "app/lead_finder/find_leads_models.h"
#include "app/lead_finder/find_leads_service.h"

#include "platform/json/ordered_json.h"
#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QTime>

#include <optional>

class FindLeadsController;

struct ScheduleChoice
{
    QString value;
    QString label;
};

// The values of a schedule being edited, starting at the editor's defaults.
struct ScheduleFormState
{
    platform::RxString nameController;
    platform::Rx<std::optional<qint64>> icpId;
    platform::RxString frequency{QStringLiteral("Daily")};
    platform::RxString day;
    platform::Rx<QTime> time{QTime(9, 0)};
    platform::RxInt cap{50};
    platform::RxString destination{QStringLiteral("sequence")};
    platform::RxBool notify{true};
    platform::RxBool active{true};
    platform::RxBool saving{false};
};

class AddScheduleController : public platform::Controller, public ScheduleFormState
{
    Q_OBJECT
public:
    static constexpr int kMinCap = 1;
    static constexpr int kMaxCap = 200;

    explicit AddScheduleController(std::optional<FindLeadsScheduleModel> edited = std::nullopt);

    FindLeadsService service;
    std::optional<FindLeadsScheduleModel> edited;
    // The schedule's keys the user changed since the editor opened.
    edit_body::EditedKeys m_edited;

    static const QStringList &frequencyOptions();
    static QList<ScheduleChoice> dayOptions(const QString &frequency);
    static const QList<ScheduleChoice> &destinationOptions();
    // "7:5" → 07:05; fewer than two parts keep 09:00; a part that is not a
    // number gives 9 or 0.
    static QTime parseRunTime(const QString &text);
    static QString formatTime(const QTime &time);

    bool isEditing() const { return edited.has_value(); }
    // The chosen ICP's name (" (Default)" after the default one); none when
    // no ICP is chosen or the lead finder's list lacks it.
    std::optional<QString> selectedIcpName() const;
    // The lead finder's ICPs, as the picker lists them.
    QList<UserIcpModel> icpChoices() const;
    static QString icpLabel(const UserIcpModel &icp);
    // The day options of the current frequency, with a stored day they lack
    // kept in front until it is changed.
    QList<ScheduleChoice> currentDayOptions() const;
    QString dayDisplayLabel() const;
    // A new frequency resets the day to its first option.
    void chooseFrequency(const QString &value);

    platform::OrderedJsonObject body() const;

    // An edit's body: what the user changed, every other key as stored.

    edit_body::EditBody editBody() const;
    // True when saved (the lead finder's list is reloaded first).
    QCoro::Task<bool> submit();
    // Deletes the edited schedule through the lead finder; true when gone.
    QCoro::Task<bool> remove();

protected:
    void onInit() override;

private:
    FindLeadsController *finder() const;
};
