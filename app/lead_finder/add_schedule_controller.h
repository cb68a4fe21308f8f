#pragma once

// Creating, editing and deleting one recurring search: the editor's values,
// opened from a stored schedule without losing what it holds, the body it
// sends, and the lead finder's schedule list reloaded after a save.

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

class AddScheduleController : public platform::Controller
{
    Q_OBJECT
public:
    static constexpr int kMinCap = 1;
    static constexpr int kMaxCap = 200;

    explicit AddScheduleController(std::optional<FindLeadsScheduleModel> edited = std::nullopt);

    FindLeadsService service;
    std::optional<FindLeadsScheduleModel> edited;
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

    static const QStringList &frequencyOptions();
    static QList<ScheduleChoice> dayOptions(const QString &frequency);
    static const QList<ScheduleChoice> &destinationOptions();
    // "7:5" → 07:05; fewer than two parts keep 09:00; a part that is not a
    // number gives 9 or 0.
    static QTime parseRunTime(const QString &text);
    static QString formatTime(const QTime &time);

    bool isEditing() const { return edited.has_value(); }
    // The day options of the current frequency, with a stored day they lack
    // kept in front until it is changed.
    QList<ScheduleChoice> currentDayOptions() const;
    QString dayDisplayLabel() const;
    // A new frequency resets the day to its first option.
    void chooseFrequency(const QString &value);

    platform::OrderedJsonObject body() const;
    // True when saved (the lead finder's list is reloaded first).
    QCoro::Task<bool> submit();

protected:
    void onInit() override;

private:
    FindLeadsController *finder() const;
};
