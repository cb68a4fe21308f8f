#pragma once

// The small-screen pieces of the contact record pages: the card of one
// contact in a list (ContactListTile); the "more" menu of the record pages'
// headers (MoreMenuButton) is the lists kit's.

#include "app/contacts/contact_data.h"
#include "app/lists/panels/more_menu_button.h"

#include <QColor>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class CircularCommonWidget;
class QLabel;

// The subtitle of a tile: the country code and mobile phone, else the code,
// a blank and the corporate phone, else the e-mail, the secondary e-mail or
// the company; empty when none applies.
QString contactTileSubtitle(const ContactData &contact);
// The value a call picker shows: none for an empty value or "NOT_STARTED".
std::optional<QString> contactTileCallValue(const QString &value);

class ContactListTile : public QWidget
{
    Q_OBJECT
public:
    struct Options {
        bool isFromMaster = false;
        std::optional<bool> selectionMode;
        std::optional<bool> selected;
        std::function<void()> onToggle;
        std::function<void()> onTap;
        std::function<void()> onLongPress;
    };
    ContactListTile(const ContactData &contact, Options options, QWidget *parent = nullptr);

    const ContactData &contact() const { return m_contact; }
    bool inSelectionMode() const;
    bool isSelected() const;
    QString nameText() const;
    QString subtitleText() const;
    // The full form's call pickers and remark box; null on a master tile.
    QWidget *callStatusPicker() const { return m_status; }
    QWidget *callRemarkPicker() const { return m_remark; }
    QWidget *remarkBox() const { return m_remarkBox; }

    void tap();
    void longPress();
    // The remark sheet over the contact's remark; its save updates the remark.
    void openRemarkSheet();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshSelection();

    ContactData m_contact;
    Options m_options;
    QLabel *m_name = nullptr;
    QLabel *m_subtitle = nullptr;
    QWidget *m_avatarSlot = nullptr;
    QWidget *m_status = nullptr;
    QWidget *m_remark = nullptr;
    QWidget *m_remarkBox = nullptr;
    qint64 m_pressedAt = 0;
};

