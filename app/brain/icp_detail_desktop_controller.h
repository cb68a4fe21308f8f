#pragma once

// The working copy of one profile on the desktop profile page: the texts,
// tag lists, firmographic bounds and personas, a dirty flag for the page's
// unsaved-changes mark, and save, default and delete through the brain
// controller. A new profile (id 0: blank, template or AI proposal) is created
// by its first save and updated by the later ones.

#include "app/brain/user_icp_model.h"
#include "app/core/edit_body.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>

#include <functional>

class BrainController;

class IcpDetailDesktopController : public platform::Controller
{
    Q_OBJECT

public:
    static inline const QString kUntitled = QStringLiteral("Untitled ICP");

    explicit IcpDetailDesktopController(UserIcpModel icp, QObject *parent = nullptr);

    // The locator tag of the page of a profile.
    static QString tagFor(const UserIcpModel &icp) { return QStringLiteral("icp_") + QString::number(icp.id); }

    UserIcpModel icp;
    platform::RxString nameController;
    platform::RxString descriptionController;
    platform::RxString title{kUntitled};
    platform::Rx<bool> isNew{false};
    platform::RxList<QString> techStack, fundingStage, growthSignals, painPoints, exclusions, industries, hq;
    platform::Rx<double> revenueMin{0}, revenueMax{0};
    platform::Rx<qint64> employeesMin{0}, employeesMax{0};
    platform::Rx<bool> revenueUnlimited{false}, employeesUnlimited{false};
    platform::RxList<IcpPersona> personas;
    platform::Rx<bool> isDefault{false};
    platform::Rx<bool> isDirty{false};

    qint64 id() const { return m_id; }
    QString name() const;
    bool isSaving() const;

    // What closes the page when a created profile cannot be named.
    std::function<void()> closePage;

    struct Firmographic
    {
        QStringList hq, industries;
        double revenueMin = 0, revenueMax = 0;
        qint64 employeesMin = 0, employeesMax = 0;
        bool revenueUnlimited = false, employeesUnlimited = false;
    };
    void applyFirmographic(const Firmographic &values);
    IcpFirmographic firmographic() const;
    void addPersona(const IcpPersona &persona);
    void updatePersona(int index, const IcpPersona &persona);
    void removePersona(int index);
    void addTag(platform::RxList<QString> &list, const QString &text);
    void removeTag(platform::RxList<QString> &list, const QString &text);

    QCoro::Task<bool> save();
    QCoro::Task<void> toggleDefault();
    QCoro::Task<bool> deleteIcp();

    // "$5M–$50M revenue · 10–200 employees".
    QString firmographicRevenueEmployees() const;
    // The firmographic card counts as configured.
    bool hasFirmographic() const;
    QJsonObject writtenData() const;

    // Public: the profile page owns its controller (several pages may be
    // open at once) and starts and ends it itself.
    void onInit() override;
    void onClose() override { platform::Controller::onClose(); }

private:
    BrainController *brain() const;
    void markDirty() { isDirty.set(true); }
    // A change of the profile's data: `key` of its `data` map, or with
    // `firmographicKey` that key of the firmographic block in it.
    void markDataDirty(const QString &key, const QString &firmographicKey = QString());
    // The key of a tag list: a `data` key, or a firmographic key for the
    // industries and head-office countries.
    std::pair<QString, QString> keyOf(const platform::RxList<QString> &list) const;
    // The PATCH body of a stored profile: what the user changed, over the
    // profile as stored, down to the keys of its data and firmographic.
    edit_body::EditBody updateBody() const;

    qint64 m_id = 0;
    // The profile's keys the user changed since the page opened, and those
    // of its `data` and of the firmographic block in it.
    edit_body::EditedKeys m_edited, m_dataEdited, m_firmographicEdited;
};
