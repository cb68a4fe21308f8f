/*
 * Makes styled Qt widgets for the import pages and keeps no state between calls. Each function
 * returns a widget created with new, which belongs to the parent passed in or, without one, to the
 * widget whose layout the caller adds it to.
 */
#pragma once

// The look pieces the desktop import pages share: texts, cards, the page's
// scroll area and its blue button.

#include "app/lists/table/dt_chevron_combo_box.h"
#include "app/ui_kit/widgets/primary_button.h"

#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>

namespace import_desktop {

inline const QString kImportBlue = QStringLiteral("#2196F3");

inline QLabel *importText(const QString &text, int px, const QString &color, bool bold = false, QWidget *parent = nullptr)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    // The three-string arg() fills every place in one pass. With bold off the third is empty, so
    // 13 and #677489 give color:#677489;font-size:13px;background:transparent;.
    label->setStyleSheet(QStringLiteral("color:%1;font-size:%2px;%3background:transparent;")
                             .arg(color, QString::number(px), bold ? QStringLiteral("font-weight:700;") : QString()));
    return label;
}

inline QFrame *importCard(QWidget *parent = nullptr)
{
    auto *card = new QFrame(parent);
    card->setObjectName(QStringLiteral("importCard"));
    // The rule names the card's id because QLabel is a QFrame too: a plain QFrame rule would draw
    // the border round the labels inside.
    card->setStyleSheet(QStringLiteral(
        "QFrame#importCard{background:white;border:1px solid #E2E8F0;border-radius:10px;}"));
    return card;
}

inline QScrollArea *importScroll(QWidget *content, QWidget *owner)
{
    auto *scroll = new QScrollArea(owner);
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, so wrapped labels wrap again when the window
    // changes.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The layout is installed on owner, which must therefore have none yet.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    return scroll;
}

inline PrimaryButton *importButton(const QString &title, QWidget *parent = nullptr)
{
    auto *button = new PrimaryButton(title, parent);
    button->setDisabledColor(QColor(QStringLiteral("#93C5FD")));
    button->setMinimumHeight(40);
    button->setTextColor(Qt::white);
    return button;
}

// The pages' drop-downs: a white box with a light border, rounded corners
// and the kit's chevron.
inline QComboBox *importDropdown(QWidget *parent = nullptr)
{
    auto *box = new DtChevronComboBox(parent);
    box->setMinimumHeight(40);
    box->setStyleSheet(QStringLiteral("QComboBox{border:1px solid #E2E8F0;border-radius:8px;padding:0 10px;"
                                      "background:white;color:#0F172A;font-size:13px;}"
                                      "QComboBox:disabled{color:#94A3B8;background:#F8FAFC;}")
                       + DtChevronComboBox::arrowPlaceStyle());
    return box;
}

} // namespace import_desktop
