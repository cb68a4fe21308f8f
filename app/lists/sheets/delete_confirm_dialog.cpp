/*
 * Builds a small confirmation form: a heading, a wrapping question label, and a right-aligned
 * Cancel and Delete pair. Either button ends the dialog through finish, with false for Cancel and
 * true for Delete.
 */
#include "app/lists/sheets/delete_confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DeleteConfirmDialog::DeleteConfirmDialog(const QString &objectName, int minimumWidth, const QString &title, QWidget *parent)
    : DialogContent(parent)
{
    setObjectName(objectName);
    setMinimumWidth(minimumWidth);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 16);
    // Created without a parent: the layout is already installed on the dialog, so adding a widget
    // to it makes the dialog its owner. The same holds for the question and both buttons.
    auto *heading = new QLabel(title);
    heading->setStyleSheet(u"font-size:16px;font-weight:600;"_s);
    column->addWidget(heading);
    // Starts empty and is kept as a member, so its text can be set after construction; wrapping
    // lets a long question grow downwards instead of widening the dialog.
    m_question = new QLabel;
    m_question->setObjectName(u"deleteText"_s);
    m_question->setWordWrap(true);
    column->addWidget(m_question);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(u"Cancel"_s);
    cancel->setObjectName(u"cancelDelete"_s);
    cancel->setFlat(true);
    auto *confirm = new QPushButton(u"Delete"_s);
    confirm->setObjectName(u"confirmDelete"_s);
    confirm->setStyleSheet(u"QPushButton{color:#DC2626;font-weight:600;border:none;padding:6px 12px;}"_s);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { finish(true); });
}
