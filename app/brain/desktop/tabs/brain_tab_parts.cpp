/*
 * Builds plain Qt widgets whose styles are set in place, and ties dialogs to the overlay host of
 * their window. The builders hand each widget to the parent they are given, and that parent also
 * bounds the life of the click connections. A dialog frame is the exception: it starts without a
 * parent, is filled by the caller through the returned body layout, and then goes to
 * brainShowDialog, which passes it to the host or deletes it. Its close button leads back through
 * brainCloseDialog.
 */
#include "app/brain/desktop/tabs/brain_tab_parts.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/brain/desktop/brain_desktop_kit.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/overlay/overlay_host.h"
#include "platform/rx/rx.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using brain_kit::text;

QVBoxLayout *brainTabColumn(QWidget *tab)
{
    // Passing the tab installs this as its layout, so the tab must not have one yet. With a
    // spacing of zero, gaps between rows are up to the caller.
    auto *column = new QVBoxLayout(tab);
    column->setContentsMargins(24, 22, 24, 24);
    column->setSpacing(0);
    return column;
}

QToolButton *brainIconButton(const QString &glyph, const QColor &color, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    app_icon::setIcon(button, glyph, 18, color);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QToolButton{border:none;background:transparent;}"_s);
    // With the parent as context, the connection ends when the parent is destroyed, so onTap
    // cannot run after that. The lambda holds its own copy of onTap.
    QObject::connect(button, &QToolButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

QPushButton *brainOutlinedButton(const QString &label, std::function<void()> onTap, QWidget *parent)
{
    // Qt reads an ampersand in button text as a shortcut mark, so the label goes through
    // mnemonicSafe first.
    auto *button = new QPushButton(platform::mnemonicSafe(label), parent);
    button->setMinimumHeight(40);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{background:#F5F5F5;border:1px solid #E2E8F0;border-radius:6px;padding:0 14px;"
                          u"color:#677489;font-size:13px;font-weight:500;}"_s);
    QObject::connect(button, &QPushButton::clicked, parent, [onTap] { onTap(); });
    return button;
}

// A button that shows a spinner while `busy` is set.
QWidget *brainBusyButton(const QString &label, platform::Rx<bool> &busy, std::function<void()> onTap, QWidget *parent,
                         const QString &iconName)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    QPushButton *button = brainOutlinedButton(label, std::move(onTap), box);
    if (!iconName.isEmpty())
        app_icon::setIcon(button, iconName, 16, brain_kit::slate);
    // Raises the minimum of 40 that brainOutlinedButton has set, so this must come after that
    // call.
    button->setMinimumHeight(44);
    // While busy a 42-square place holds the small circle.
    auto *spinner = new LoadingSpinner(box);
    spinner->setColor(brain_kit::blue);
    spinner->setFixedSize(20, 20);
    auto *spinnerBox = new QWidget(box);
    spinnerBox->setObjectName(u"brainBusySpinner"_s);
    spinnerBox->setFixedSize(42, 42);
    auto *spinnerPlace = new QHBoxLayout(spinnerBox);
    // Margins of 11 on both sides leave 42 - 22 = 20, just the spinner's fixed size.
    spinnerPlace->setContentsMargins(11, 11, 11, 11);
    spinner->setParent(spinnerBox);
    spinnerPlace->addWidget(spinner);
    row->addWidget(button);
    row->addWidget(spinnerBox);
    busy.watch(box, [button, spinnerBox](bool running) {
        button->setVisible(!running);
        spinnerBox->setVisible(running);
    });
    // The starting state is set by hand, so it does not depend on the watch being called before
    // the first change.
    button->setVisible(!busy());
    spinnerBox->setVisible(busy());
    return box;
}

// A dialog frame with a title, a subtitle and the caller's content.
QWidget *brainDialogFrame(const QString &title, const QString &subtitle, QVBoxLayout **body, int width)
{
    // There is no parent yet, so the frame belongs to the caller until it is given to
    // brainShowDialog.
    auto *frame = new QFrame;
    frame->setObjectName(u"brainDialog"_s);
    // Callers rename the frame, so its white surface is tied to a property, not the name.
    frame->setProperty("brainDialogSurface", true);
    frame->setStyleSheet(u"QFrame[brainDialogSurface=\"true\"]{background:white;border-radius:14px;}"_s);
    frame->setFixedWidth(width);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(4);
    auto *head = new QHBoxLayout;
    head->addWidget(text(title, 16, 600, brain_kit::ink, frame), 1);
    head->addWidget(brainIconButton(u"close"_s, brain_kit::slate, [frame] { brainCloseDialog(frame); }, frame));
    column->addLayout(head);
    if (!subtitle.isEmpty())
        column->addWidget(text(subtitle, 13, 400, brain_kit::slate, frame));
    column->addSpacing(14);
    *body = new QVBoxLayout;
    (*body)->setSpacing(10);
    // The caller adds its rows to this inner layout, below the head. The body pointer is written
    // without a check and must not be null.
    column->addLayout(*body);
    return frame;
}

void brainShowDialog(QWidget *context, QWidget *content)
{
    // Without a host the content is gone on return, so callers must not use it after this call.
    if (auto *host = platform::OverlayHost::of(context))
        host->showDialog(content);
    else
        delete content;
}

void brainCloseDialog(QWidget *frame)
{
    if (!frame)
        return;
    if (auto *host = platform::OverlayHost::of(frame))
        host->closeLayerOf(frame);
}
