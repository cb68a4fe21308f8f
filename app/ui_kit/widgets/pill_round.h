#pragma once

// A style-sheet box whose corner radius exceeds half its height is drawn by
// Qt with square corners. A pill keeps at least twice its radius of height,
// so its ends stay round however small its text.

#include <QEvent>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace pill_round_detail {

// A minimum height, once set, is what a layout squeezes the pill to in place
// of the content's own minimum, so the content's is kept as well: a tight row
// then cuts neither the text nor the round ends. The content's minimum is only
// known once the pill is polished with its style sheet, and changes with its
// font or style, so it is taken again then.
class Keeper : public QObject
{
public:
    Keeper(QWidget *pill, int radius) : QObject(pill), m_radius(radius), m_base(pill->minimumHeight()) {}

    void setRadius(int radius) { m_radius = radius; }

    void apply(QWidget *pill) const
    {
        pill->setMinimumHeight(std::max({m_base, 2 * m_radius, pill->minimumSizeHint().height()}));
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish || type == QEvent::FontChange || type == QEvent::StyleChange)
            if (auto *pill = qobject_cast<QWidget *>(watched))
                apply(pill);
        return false;
    }

private:
    int m_radius;
    int m_base;
};

} // namespace pill_round_detail

inline QWidget *keepPillRound(QWidget *pill, int radius)
{
    // One keeper a pill: a second call only changes the radius it keeps.
    static constexpr char kKeeper[] = "_pillRoundKeeper";
    auto *keeper = static_cast<pill_round_detail::Keeper *>(pill->property(kKeeper).value<QObject *>());
    if (keeper) {
        keeper->setRadius(radius);
    } else {
        keeper = new pill_round_detail::Keeper(pill, radius);
        pill->installEventFilter(keeper);
        pill->setProperty(kKeeper, QVariant::fromValue<QObject *>(keeper));
    }
    keeper->apply(pill);
    return pill;
}
