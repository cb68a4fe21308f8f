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

    const UserIcpModel icp;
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
    // A change of the profile's data (its sections, ranges and lists).
    void markDataDirty()
    {
        m_edited.mark(QStringLiteral("data"));
        markDirty();
    }

    qint64 m_id = 0;
    // The profile's keys the user changed since the page opened.
    edit_body::EditedKeys m_edited;
};
