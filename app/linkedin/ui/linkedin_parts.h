#pragma once

// The small parts the LinkedIn screens share: the status pill with the one
// status vocabulary of agents and leads, the agent avatars and initials,
// the desktop agent picker and opening a lead's CRM contact.

#include "app/linkedin/linkedin_account_model.h"
#include "app/linkedin/linkedin_lead_model.h"
#include "app/ui_kit/widgets/pill_round.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class AnchoredPopup;
class DtRowMenu;

namespace linkedin_status {
// The label of a lead status or agent state code ("—" for a blank code).
QString label(const QString &code);
// 'IN_PROGRESS' gives 'In Progress'.
QString humanize(const QString &code);
// The text colour; the pill's fill is this at 13 % opacity (grey for a
// blank code).
QColor color(const QString &code);
} // namespace linkedin_status

// A label that shows its text as plain text (names and reasons never become
// markup), with a style sheet.
QLabel *linkedinPlainLabel(const QString &text, const QString &style, QWidget *parent);


// "?" for a blank name, one letter for one word, first and last initials.
QString linkedinInitials(const QString &name);

// A status pill: the word in the status colour on a pale tint of it, one
// line, cut with "…" when its place is narrower than the word.
class LinkedinStatusBadge : public QLabel
{
    Q_OBJECT
public:
    explicit LinkedinStatusBadge(const QString &status, std::optional<QString> count = std::nullopt,
                                 QWidget *parent = nullptr);
    // The text as drawn at the present width.
    QString shownText() const;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A circle with the agent's picture or its initial on a pale palette tint.
class LinkedinMiniAvatar : public QWidget
{
    Q_OBJECT
public:
    LinkedinMiniAvatar(const QString &name, const QString &imageUrl, int size, bool bordered = false,
                       QWidget *parent = nullptr);
    QString letter() const;
    QColor paletteColor() const;
    // The colours the name picks from: 5 (default) or 6, with teal.
    void setPaletteSize(int size) { m_paletteSize = size; }
    // Without a picture (or while it fails) a plain grey circle in place of
    // the initial disc.
    void setPlainFallback(bool plain) { m_plainFallback = plain; update(); }
    bool plainFallback() const { return m_plainFallback; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_name;
    QString m_imageUrl;
    bool m_bordered;
    int m_paletteSize = 5;
    bool m_plainFallback = false;
};

// A grey disc of 36 with its text (as a rule two initials, from
// linkedinInitials) centred in bold dark type.
class LinkedinSimpleAvatar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kSize = 36;
    explicit LinkedinSimpleAvatar(const QString &text, QWidget *parent = nullptr);
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

// The first three agents fanned out, or a people icon without agents.
class LinkedinStackedMiniAvatars : public QWidget
{
    Q_OBJECT
public:
    LinkedinStackedMiniAvatars(const QList<LinkedinAgent> &agents, int size, QWidget *parent = nullptr);
};

// The desktop drop-down that picks one agent, or "All Agents" (reported as
// none).
class LinkedinAgentSelectorDesktop : public QPushButton
{
    Q_OBJECT
public:
    struct Options
    {
        int width = 240;
        int height = 46;
        bool showDetails = true;
        bool showAllOption = true;
    };
    LinkedinAgentSelectorDesktop(QList<LinkedinAgent> agents, LinkedinAgent selected,
                                 std::function<void(LinkedinAgent)> onChanged, Options options,
                                 QWidget *parent = nullptr);

    // Shows another list or choice in place, as the box the user sees.
    void setAgents(QList<LinkedinAgent> agents, LinkedinAgent selected);
    QString titleText() const;
    QString subtitleText() const;
    // The entries of the menu, in order, with their check marks.
    struct Entry
    {
        LinkedinAgent agent;
        QString title;
        QString subtitle;
        bool checked = false;
    };
    QList<Entry> entries() const;
    void choose(const LinkedinAgent &agent);
    // Opens the menu just below the box, at least as wide as the box and at
    // most 360: one 56-high row per entry with its picture (the stacked
    // avatars for "All Agents"), its name over its second line in grey and
    // the check mark on the current choice.
    void openMenu();
    // The open menu (nullptr while closed).
    DtRowMenu *menu() const;

private:
    void showChoice();
    QList<LinkedinAgent> m_agents;
    LinkedinAgent m_selected;
    class QHBoxLayout *m_picture = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
    std::function<void(LinkedinAgent)> m_onChanged;
    Options m_options;
    QPointer<AnchoredPopup> m_popup;
};

// Opens the CRM contact the lead was imported as, or says there is none.
void openLinkedinContactProfile(const LinkedinLeadModel &lead);

// A hot-lead score: "—" in grey below 1, else an orange flame and the score.
class LinkedinFlameScore : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinFlameScore(qint64 score, QWidget *parent = nullptr);
    QString text() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_score;
};

#include <QCheckBox>

// An on/off switch drawn as a rounded track with a round knob: the accent
// colour with the knob at the right when on, grey with it at the left when
// off. A click anywhere on it toggles it.
class LinkedinSwitch : public QCheckBox
{
public:
    explicit LinkedinSwitch(QColor accent, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {36, 20}; }

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_accent;
};

// A down arrow that turns half a turn to point up while its card is open;
// the turn plays over 300 ms.
class LinkedinTurningArrow : public QWidget
{
    Q_OBJECT
public:
    explicit LinkedinTurningArrow(QColor colour, int size = 18, QWidget *parent = nullptr);
    // Turns to `open` (up) or back down; without `animate` at once.
    void setOpen(bool open, bool animate = true);
    bool isOpen() const { return m_open; }
    // Degrees turned from pointing down: 0 closed, 180 open.
    qreal angle() const { return m_angle; }
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
    int m_size;
    bool m_open = false;
    qreal m_angle = 0;
    QPointer<class QVariantAnimation> m_turn;
};

class QScrollArea;
class QVBoxLayout;
// A frameless scroll area over a column of rows without gaps; `rows` gets
// the column's layout.
QScrollArea *linkedinRowsArea(QWidget *parent, QVBoxLayout **rows);

// Retires `old` once `replacement` stands in its column: the control the
// user had in focus there hands it on to the one of the same name in the
// replacement, and no scroll area around them moves to follow the focus.
void linkedinRetireReplaced(QWidget *old, QWidget *replacement);

// Scrolls `area` to its end after the next layout pass, over 200 ms with an
// ease-out curve (the chats' first history and a sent message).
void linkedinScrollToEnd(QScrollArea *area);
