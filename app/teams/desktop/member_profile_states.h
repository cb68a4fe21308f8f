#pragma once

// The states of a member's desktop profile page (a team member's or a
// partner's): "loading" (a plain centred spinner), "missing" (a crossed-out
// person above a line saying so) and "profile", the column the page fills
// with the member's details.

#include <QString>
#include <QWidget>

#include <functional>

class PageStates;
class QScrollArea;
class QVBoxLayout;

// `body` in a frameless scroll area that resizes it to its width.
QScrollArea *memberProfileScroll(QWidget *body);

class MemberProfileStates : public QWidget
{
public:
    // `flush`: the profile column has no margins of its own. A failed load
    // reads "Could not load <failedWhat>" with its reason and a Retry that
    // runs `retry`.
    MemberProfileStates(const QString &missingText, bool flush, const QString &failedWhat,
                        std::function<void()> retry, QWidget *parent = nullptr);

    // "loading", "failed", "missing" or "profile".
    QString shownState() const;
    // While the details shown are not the member's (`mine` false): shows
    // loading, the load's failure (`failure` not empty) or missing, and
    // gives none. Otherwise the profile column, emptied for the page to
    // fill; showProfile() then shows it.
    QVBoxLayout *beginProfile(bool mine, bool loading, const QString &failure = {});
    void showProfile();

    PageStates *states() const { return m_states; }

private:
    PageStates *m_states;
    QWidget *m_profile;
    QVBoxLayout *m_profileColumn;
};
