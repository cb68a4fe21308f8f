/*
 * Shows a flat icon button whose click opens a popup of text entries. A click goes to openMenu(),
 * which builds a new panel from the stored items, hands it to an AnchoredPopup and wires each
 * entry to close that popup and run its item's action. The button keeps no pointer to an open
 * menu, so the entry buttons returned live no longer than the panel that owns them.
 */
#include "app/lists/panels/more_menu_button.h"

#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/anchored_popup.h"
#include "app/ui_kit/widgets/widget_style.h"

#include "platform/text/plain_labels.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using widget_style::uiFont;

MoreMenuButton::MoreMenuButton(QList<MoreMenuItem> items, std::optional<QColor> color, QWidget *parent)
    : QToolButton(parent), m_items(std::move(items))
{
    setObjectName(u"moreMenu"_s);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setIcon(dtGlyphIcon(DtGlyph::MoreVertical, color.value_or(QColor(0x21, 0x96, 0xF3)), 20));
    setIconSize(QSize(20, 20));
    connect(this, &QToolButton::clicked, this, [this] { openMenu(); });
}

QList<QAbstractButton *> MoreMenuButton::openMenu()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"moreMenuPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(u"#moreMenuPanel{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    panel->setMinimumWidth(150);
    panel->setMaximumWidth(200);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    // Opened while the panel is still empty, because the click handlers of the entries below
    // capture this popup.
    AnchoredPopup *popup = AnchoredPopup::open(this, panel, AnchoredPopup::Direction::Down, 4, false);
    QList<QAbstractButton *> entries;
    for (const MoreMenuItem &item : std::as_const(m_items)) {
        auto *entry = new QPushButton(panel);
        entry->setObjectName(item.label);
        entry->setFixedHeight(48);
        entry->setFlat(true);
        entry->setCursor(Qt::PointingHandCursor);
        // The label is cut to 170 pixels first and made mnemonic-safe afterwards, so the width is
        // measured on the plain label.
        entry->setText(platform::mnemonicSafe(QFontMetrics(uiFont(14)).elidedText(item.label, Qt::ElideRight, 170)));
        entry->setFont(uiFont(14));
        entry->setStyleSheet(u"QPushButton{text-align:left;padding:0 16px;border:none;color:%1;}"
                             "QPushButton:hover{background:#F1F5F9;}"_s.arg(item.destructive ? u"#E53935"_s
                                                                                              : u"#2A2A2A"_s));
        // With the panel as context the connection ends when the panel does. An item without an
        // action just closes the menu.
        connect(entry, &QPushButton::clicked, panel, [popup, action = item.action] {
            popup->dismiss();
            if (action)
                action();
        });
        column->addWidget(entry);
        entries.append(entry);
    }
    return entries;
}
