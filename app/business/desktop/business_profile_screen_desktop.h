#pragma once

// The desktop page of one client business account: a left sidebar (profile
// card with quick actions, status and about cards), four overview sections
// (three edited through the edit drawers) and a right sidebar (record
// timeline and contact-person summary). It shows the profile business of
// BusinessController; a reload or a save that brings the record again keeps
// the three columns' scroll areas and remakes only a column whose record
// changed.

#include "app/business/business_model.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QColor>
#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class BusinessController;
class KeptSection;
class QScrollArea;
class QVBoxLayout;

// Up to two initials of the first two words, upper-cased; "?" when blank.
QString businessInitials(const QString &name);
// One colour of six, always the same for one name.
QColor businessAvatarColor(const QString &name);
// The short label of a link: scheme, www prefix and the LinkedIn, Facebook
// and X prefixes removed, then the text before the first "/".
QString businessLinkLabel(const QString &address);
// "MMM d, yyyy, HH:mm" in local time; "" when empty; unreadable as it is.
QString businessProfileDateTime(const QString &text);

// A one-line underlined blue label that opens `target` when clicked; a
// blank text shows a light "—" and opens nothing.
class BusinessLinkLabel : public ElidedLabel
{
    Q_OBJECT
public:
    BusinessLinkLabel(const QString &text, const QString &target, QWidget *parent = nullptr);
    QString target() const { return m_target; }
    void open();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_target;
};

class BusinessProfileScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kPageId = QStringLiteral("BusinessProfileScreenDesktop");

    explicit BusinessProfileScreenDesktop(qint64 businessId, QWidget *parent = nullptr);

    qint64 businessId() const { return m_id; }
    // What the page shows now: "loading", "error", "empty" or "profile".
    QString state() const { return m_state; }
    void reload();
    // The left, middle and right columns' scroll areas while a profile shows.
    QScrollArea *column(int index) const;

private:
    void rebuild();
    void showProfile(const Business &business);
    void makeColumns();
    QWidget *leftColumn();
    QWidget *middleColumn();
    QWidget *rightColumn();

    qint64 m_id;
    BusinessController *m_ctrl;
    QVBoxLayout *m_root;
    QString m_state;
    std::array<QPointer<KeptSection>, 3> m_columns;
    std::optional<Business> m_shown;
    quint64 m_shownVersion = 0;
};
