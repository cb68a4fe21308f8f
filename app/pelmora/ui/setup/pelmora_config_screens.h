#pragma once

// The three editors of the pipeline configuration pushed from the Settings
// tab: the schedule (times, time zone, limits, discovery and sending modes,
// run days), the targeting (discovery prompt and roles) and the test mode
// (the override address). Each reads the loaded configuration once when it
// opens and saves one partial update through the workspace controller.

#include "app/core/edit_body.h"
#include "app/pelmora/data/pelmora_v2_models.h"

#include "platform/json/ordered_json.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

#include <optional>

class AppTextField;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QFrame;

namespace pelmora_setup {
class FloatingSaveButton;
}

// What every configuration editor shares: the configuration it opened with,
// the save button and the one save at a time.
class PelmoraConfigEditor : public QWidget
{
    Q_OBJECT
public:
    QCoro::Task<void> save();
    bool isSaving() const { return m_saving; }

protected:
    PelmoraConfigEditor(const QString &name, const QString &title, QWidget *parent);
    // The save's body over the configuration as it was loaded.
    virtual edit_body::EditBody body() const = 0;
    // The configuration as loaded; save() asks for a body only once there is one.
    const StoredRecord &stored() const
    {
        Q_ASSERT(m_config);
        return m_config->stored;
    }

    QVBoxLayout *m_column = nullptr;
    std::optional<PelmoraV2Config> m_config;
    // The keys the user changed; each editor marks them once its fields hold
    // the stored values.
    edit_body::EditedKeys m_edited;
    QString m_success;
    QString m_failure;

private:
    pelmora_setup::FloatingSaveButton *m_saveButton = nullptr;
    bool m_saving = false;
};

class PelmoraV2ScheduleScreen : public PelmoraConfigEditor
{
    Q_OBJECT
public:
    explicit PelmoraV2ScheduleScreen(QWidget *parent = nullptr);

    QStringList runDays() const { return m_runDays; }
    void toggleDay(const QString &label);
    QString discoveryMode() const { return m_discoveryMode(); }
    QString sendMode() const { return m_sendMode(); }
    void setDiscoveryMode(const QString &label) { m_discoveryMode.set(label); }
    void setSendMode(const QString &label) { m_sendMode.set(label); }

protected:
    edit_body::EditBody body() const override;

private:
    QWidget *field(const QString &label, QWidget *control, const QString &note = {});
    // A time read from a picker; a pick marks `key`.
    AppTextField *timeField(const QString &hint, const QString &name, const QString &text, const QString &key);
    AppTextField *limitField(const QString &hint, const QString &name, int value);
    QWidget *sectionRow(const QStringList &segments, platform::RxString &value, const QString &subtitle,
                        const QString &title, const QString &name);
    QCoro::Task<void> pickTime(AppTextField *target, QString key);
    void refreshDays();

    AppTextField *m_enrichTime = nullptr;
    AppTextField *m_windowStart = nullptr;
    AppTextField *m_windowEnd = nullptr;
    AppTextField *m_maxCompanies = nullptr;
    AppTextField *m_maxEmails = nullptr;
    AppTextField *m_maxPeople = nullptr;
    platform::RxString m_timezoneZone;
    platform::RxString m_timezoneLabel;
    platform::RxString m_discoveryMode;
    platform::RxString m_sendMode;
    QStringList m_runDays;
    QList<QPushButton *> m_dayChips;
    QFrame *m_holdNote = nullptr;
};

class PelmoraV2TargetingScreen : public PelmoraConfigEditor
{
    Q_OBJECT
public:
    explicit PelmoraV2TargetingScreen(QWidget *parent = nullptr);
    QStringList parsedRoles() const { return m_roles; }

protected:
    edit_body::EditBody body() const override;

private:
    void onRolesChanged();

    AppTextField *m_prompt = nullptr;
    AppTextField *m_rolesField = nullptr;
    QWidget *m_chips = nullptr;
    QStringList m_roles;
};

class PelmoraV2TestModeScreen : public PelmoraConfigEditor
{
    Q_OBJECT
public:
    explicit PelmoraV2TestModeScreen(QWidget *parent = nullptr);

protected:
    edit_body::EditBody body() const override;

private:
    AppTextField *m_overrideEmail = nullptr;
};
