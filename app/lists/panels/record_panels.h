#pragma once
// Small building blocks of the record pages and forms: the two contact
// headers, a caption-over-value line and a collapsible titled section.

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QToolButton;

// The header of a person, company or business at the top of its details:
// the avatar, the subtitle (or the e-mail) with a copy icon, and the status.
namespace details_widgets {

class ContactHeader : public QWidget
{
    Q_OBJECT
public:
    ContactHeader(const QString &name, const QString &email, std::optional<QString> subtitle, bool isActive,
                  std::optional<QString> imageUrl = std::nullopt, QWidget *parent = nullptr);

    QString lineText() const;   // the subtitle, else the e-mail
    QString statusText() const;
    QColor statusColor() const;
    QToolButton *copyButton() const { return m_copy; } // null when the e-mail is empty
    // The letter of the letter avatar (empty for an empty name).
    QString letter() const;
    bool showsPicture() const;

private:
    QString m_name;
    QString m_email;
    QLabel *m_line = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_copy = nullptr;
    QWidget *m_avatar = nullptr;
};

} // namespace details_widgets

// The profile header of the small-screen contact and lead pages: a large
// CircularCommonWidget, the name with a verified badge, the e-mail.
namespace contact_helper {

class ContactHeader : public QWidget
{
    Q_OBJECT
public:
    ContactHeader(const QString &name, const QString &imageUrl, const QString &email, bool verified,
                  QWidget *parent = nullptr);

    bool showsEmail() const;
    bool showsBadge() const;
    QString emailText() const;

private:
    QLabel *m_email = nullptr;
    QWidget *m_badge = nullptr;
};

} // namespace contact_helper

// A grey caption over a value; a value of exactly "Not Available" shows
// nothing at all and takes no room.
class LabeledValue : public QWidget
{
    Q_OBJECT
public:
    LabeledValue(const QString &label, const QString &value, std::optional<QColor> color = std::nullopt,
                 bool wrap = false, QWidget *trailing = nullptr, QWidget *parent = nullptr);

    bool isShown() const { return m_shown; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void setVisible(bool visible) override;

private:
    bool m_shown;
};

// A titled section whose heading collapses and expands its content; it
// starts expanded unless asked otherwise, and a section that cannot
// collapse ignores clicks on its heading.
class SectionCard : public QWidget
{
    Q_OBJECT
public:
    SectionCard(const QString &title, QWidget *child, std::optional<QString> caption = std::nullopt,
                bool startExpanded = true, bool collapsible = true, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QWidget *heading() const { return m_heading; }
    QWidget *child() const { return m_child; }
    // Upward while expanded, downward while collapsed.
    bool chevronPointsUp() const { return m_expanded; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_heading;
    QWidget *m_chevron;
    QWidget *m_child;
    bool m_expanded = true;
    bool m_collapsible = true;
};
