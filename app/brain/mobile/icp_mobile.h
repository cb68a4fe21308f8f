#pragma once

// The small-screen profile views: the list card of the user's profiles,
// one profile's card with its star and range chips, the targeting rules
// card with the stop-after keywords, and the member cards and tag pills the
// profile page shows.

#include "app/brain/icp_detail_controller.h"
#include "app/brain/user_icp_model.h"
#include "app/ui_kit/widgets/keyed_rows.h"

#include <QColor>
#include <QFrame>
#include <QPair>
#include <QWidget>

#include <functional>
#include <memory>

class BrainController;
class ChipInputField;
class QLabel;
class QVBoxLayout;

namespace icp_tag {
// The background and text colours of a tag, by the first keyword its
// lower-cased text holds.
QPair<QColor, QColor> colorsFor(const QString &tag);
} // namespace icp_tag

// A small rounded pill with an icon and a label.
class IcpStatChip : public QFrame
{
    Q_OBJECT
public:
    // `glyph` names the chip's icon.
    IcpStatChip(const QString &glyph, const QString &label, const QColor &foreground, const QColor &background,
                QWidget *parent = nullptr);
    QString label() const { return m_label; }

private:
    QString m_label;
};

class IcpCard : public QFrame
{
    Q_OBJECT
public:
    IcpCard(BrainController &brain, UserIcpModel icp, QWidget *parent = nullptr);
    const UserIcpModel icp;
    // The chips shown under the description, in order.
    QStringList chipLabels() const;
    void tapStar();
    // Opens the profile page (the tap anywhere but the star).
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    BrainController &m_brain;
};

class BrainIcpListCard : public QFrame
{
    Q_OBJECT
public:
    explicit BrainIcpListCard(BrainController &brain, QWidget *parent = nullptr);
    // "loading", "cards" or "empty".
    QString state() const { return m_state; }

private:
    void rebuild();
    BrainController &m_brain;
    QVBoxLayout *m_slot;
    // The loading, failure and empty states; the cards follow it in m_slot,
    // kept by profile.
    QVBoxLayout *m_stateBox;
    std::unique_ptr<KeyedRows<qint64, UserIcpModel>> m_cards;
    QString m_state;
    bool m_holdsHeight = false;
};

class TargetingRulesCard : public QFrame
{
    Q_OBJECT
public:
    explicit TargetingRulesCard(BrainController &brain, QWidget *parent = nullptr);
    ChipInputField *keywords() const { return m_keywords; }

private:
    ChipInputField *m_keywords;
};

// The revenue and headcount chips of a profile (and its "Default" chip),
// none when no chip applies.
QWidget *buildIcpRangeChips(const UserIcpModel &icp, bool withDefault, QWidget *parent);
// The read-only card of one buying-committee member.
QWidget *buildIcpBuyingMemberCard(const BuyingCommitteeMember &member, QWidget *parent);
// The editable card of one member being edited.
QWidget *buildIcpEditableMemberCard(const MemberEdit &state, std::function<void()> onRemove,
                                    std::function<void()> onAddTag, std::function<void(const QString &)> onRemoveTag,
                                    QWidget *parent);
