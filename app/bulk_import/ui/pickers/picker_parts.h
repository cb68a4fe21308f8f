#pragma once

// The pieces the outreach pickers share: the import callback carried in a
// route's arguments, one person's card (tick mark, avatar, lines, add
// button) and the selection bar across the bottom.

#include "app/contacts/add_contact_list_controller.h"

#include <QFrame>
#include <QMetaType>
#include <QPixmap>
#include <QVariantMap>
#include <QWidget>

#include <functional>

class LoadingSpinner;
class QVariantAnimation;

// How long a card's or a tick mark's change of selection takes.
inline constexpr int kPickerChangeMs = 150;
class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

// A ContactImportCallback as a route argument.
struct PersonImportArgument {
    ContactImportCallback call;
};
Q_DECLARE_METATYPE(PersonImportArgument)

namespace person_import {

inline const QString kArgumentKey = QStringLiteral("onImport");

// The route arguments carrying `callback`; empty without one.
QVariantMap arguments(const ContactImportCallback &callback);
// The callback in a route's arguments; empty when none was given.
ContactImportCallback callbackFrom(const QVariantMap &args);

// The avatar text of a full name: "?" without a word, the first character of
// one word, the first characters of the first two words; in upper case.
QString initials(const QString &fullName);
// "N unit", with "s" unless N is 1.
QString counted(qsizetype n, const QString &unit);

// The picker pages' frame: the light page, the secondary app bar titled
// `title` with its back button; the column the page adds to.
QVBoxLayout *pageColumn(QWidget *page, const QString &title);
// `field` in the padded strip under the app bar.
void addSearchStrip(QVBoxLayout *column, QWidget *field);
// A widget holding a centred blue spinner of `diameter`.
QWidget *centredSpinner(int diameter, QWidget *parent);
// The green pill with a tick and `text` ("Added", "Imported"), 28 high so
// its ends stay round whatever the row around it.
QWidget *doneChip(const QString &text, const QString &objectName, QWidget *parent);

} // namespace person_import

// One person's lines as the cards show them.
struct PersonCardData {
    qint64 id = 0;
    QString fullName;   // "Unknown" is shown when empty
    QString title;      // joined with the company by " · " when either is set
    QString company;
    QString email;
};

// The round tick mark: green with a tick when added, blue with a tick when
// selected, a grey ring otherwise.
class PickerCheckMark : public QWidget
{
    Q_OBJECT
public:
    explicit PickerCheckMark(QWidget *parent = nullptr);
    void setState(bool selected, bool added);
    bool isSelected() const { return m_selected; }
    bool isAdded() const { return m_added; }
    // The change of look under way, from the grey ring to the filled mark.
    QVariantAnimation *change() const { return m_change; }
    qreal level() const { return m_level; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
    bool m_added = false;
    qreal m_level = 0;
    QVariantAnimation *m_change = nullptr;
};

// "Add", a spinner while adding, or the green "Added" chip.
class PickerAddButton : public QWidget
{
    Q_OBJECT
public:
    explicit PickerAddButton(std::function<void()> onAdd, QWidget *parent = nullptr);
    void setState(bool adding, bool added);
    QPushButton *button() const { return m_button; }
    // "Add", "Added" or "" while the spinner shows.
    QString shownText() const;

private:
    QStackedLayout *m_stack = nullptr;
    QPushButton *m_button = nullptr;
    LoadingSpinner *m_spinner = nullptr;
    QWidget *m_added = nullptr;
};

// A person's card; a click anywhere toggles it unless it is added.
class PersonCard : public QFrame
{
    Q_OBJECT
public:
    PersonCard(const PersonCardData &person, std::function<void()> onToggle, std::function<void()> onAdd,
               QWidget *parent = nullptr);
    void setState(bool selected, bool adding, bool added);

    qint64 personId() const { return m_id; }
    bool isSelected() const { return m_check->isSelected(); }
    PickerAddButton *addButton() const { return m_add; }
    // The name, subtitle and e-mail lines shown, in order.
    QStringList shownLines() const;
    QString avatarText() const;
    PickerCheckMark *checkMark() const { return m_check; }
    // The change of fill and border under way; 1 is the selected look.
    QVariantAnimation *change() const { return m_change; }
    qreal level() const { return m_level; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qint64 m_id = 0;
    bool m_added = false;
    bool m_selected = false;
    qreal m_level = 0;
    QVariantAnimation *m_change = nullptr;
    std::function<void()> m_onToggle;
    PickerCheckMark *m_check = nullptr;
    QLabel *m_avatar = nullptr;
    QList<QLabel *> m_lines;
    PickerAddButton *m_add = nullptr;
};

// "Clear" and "Add N <unit>s" across the bottom.
class PickerSelectionBar : public QWidget
{
    Q_OBJECT
public:
    PickerSelectionBar(QString unit, std::function<void()> onAdd, std::function<void()> onClear,
                       QWidget *parent = nullptr);
    void setState(qsizetype selected, bool busy);
    QPushButton *clearButton() const { return m_clear; }
    QPushButton *addButton() const { return m_add; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_unit;
    QPushButton *m_clear = nullptr;
    QPushButton *m_add = nullptr;
    LoadingSpinner *m_spinner = nullptr;
};
