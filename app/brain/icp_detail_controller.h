#pragma once

// The small-screen profile page's state: view or edit mode, the edited
// texts and the buying committee being edited. Saving writes the profile as
// an entry of the selected agent's own profile list.

#include "app/brain/user_icp_model.h"
#include "app/core/edit_body.h"

#include "platform/locator/controller.h"
#include "platform/rx/rx.h"

#include <QCoro/QCoroTask>
#include <QJsonObject>

#include <memory>

// One buying-committee member being edited.
struct MemberEditState
{
    platform::RxString roleCtrl, descriptionCtrl, valuePropCtrl, tagCtrl;
    platform::RxList<QString> tags;

    static std::shared_ptr<MemberEditState> fromMember(const BuyingCommitteeMember &member);
    static std::shared_ptr<MemberEditState> empty();
    QJsonObject toJson() const;
};
using MemberEdit = std::shared_ptr<MemberEditState>;

// The range texts of the small-screen profile card and page.
namespace icp_card {
QString fmtHeadcount(const QList<qint64> &range);
QString fmtRevenue(const QList<double> &range);
} // namespace icp_card

class IcpDetailController : public platform::Controller
{
    Q_OBJECT
public:
    explicit IcpDetailController(UserIcpModel icp, QObject *parent = nullptr);

    // The profile shown; a successful save puts the saved values in it.
    UserIcpModel icp;
    platform::Rx<bool> isEditing{false};
    platform::RxString nameCtrl, descCtrl, revenueMinCtrl, revenueMaxCtrl, headcountMinCtrl, headcountMaxCtrl,
        additionalReqCtrl;
    platform::RxList<MemberEdit> members;

    bool isSaving() const;
    void startEdit() { isEditing.set(true); }
    void cancelEdit();
    void addMember();
    void removeMember(int index);
    void addTag(const MemberEdit &member);
    // The agent profile entry of the edited fields.
    QJsonObject entry() const;
    // The keys of that entry the user changed since the page opened (or
    // since the last cancel), as the form shows them.
    QJsonObject changes() const;
    // Leaves edit mode when the agent's entry was written; a save that
    // matches no entry stays in edit mode with its texts. The entry is
    // written as the agent stores it but for the keys the user changed.
    QCoro::Task<void> save();

    void onInit() override;

private:
    void initFrom();
    void markOnEdit(platform::RxString &field, const QString &key);
    void watchMember(const MemberEdit &member);
    UserIcpModel savedModel() const;

    edit_body::EditedKeys m_edited;
    // The fields are being filled from the profile: not an edit.
    bool m_filling = false;
};
