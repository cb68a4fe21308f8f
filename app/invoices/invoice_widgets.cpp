/*
 * Builds the styled labels, cards and badges of the invoice pages and ties a line edit to an
 * observable text. A badge makes its caption through label(), so that text is shown as plain text
 * too. The widgets are Qt children of the parent passed in, which then deletes them.
 */
#include "app/invoices/invoice_widgets.h"

#include "app/ui_kit/widgets/app_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace invoice_ui {

QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setTextFormat(Qt::PlainText);
    shown->setStyleSheet(style);
    return shown;
}

QFrame *whiteCard(QWidget *parent, int radius)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"invoiceCard"_s);
    // The rule is bound to the object name, so it does not spread to child frames. A caller that
    // renames the card must set the style again under the new name.
    card->setStyleSheet(u"#invoiceCard{background:white;border:1px solid #E2E8F0;border-radius:%1px;}"_s.arg(radius));
    return card;
}

QFrame *badge(const QString &text, const QColor &background, const QColor &textColor, const QString &iconName,
              QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(u"invoiceBadge"_s);
    QColor border = background;
    border.setAlphaF(0.5);
    // name() gives the fill without alpha, while HexArgb keeps it: a background of #1E9BE1 gets
    // the border #801e9be1.
    frame->setStyleSheet(u"#invoiceBadge{background:%1;border:1px solid %2;border-radius:10px;}"_s.arg(
        background.name(), border.name(QColor::HexArgb)));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(4);
    const QString style = u"color:%1;font-size:11px;font-weight:600;background:transparent;border:none;"_s.arg(textColor.name());
    if (!iconName.isEmpty())
        row->addWidget(app_icon::view(iconName, 12, textColor, frame), 0, Qt::AlignVCenter);
    auto *caption = label(text, style, frame);
    caption->setObjectName(u"badgeText"_s);
    row->addWidget(caption);
    return frame;
}

void greyBackground(QWidget *page)
{
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    page->setPalette(palette);
}

QSize fullHeight(const QWidget *widget)
{
    return {widget->layout() ? widget->layout()->minimumSize().width() : 0, widget->sizeHint().height()};
}

void bindLineEdit(QLineEdit *edit, platform::RxString &text)
{
    edit->setText(text.value());
    // textEdited fires for typing and not for setText(), so a change from outside is not written
    // back. The lambda holds a reference: the text must outlive the field.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [&text](const QString &typed) { text.set(typed); });
    text.watch(edit, [edit](const QString &value) {
        // Typed text that comes back through the watch equals the field's own; skipping it leaves
        // the caret where the user is typing.
        if (edit->text() != value) {
            edit->setText(value);
            edit->setCursorPosition(int(value.size()));
        }
    });
}

} // namespace invoice_ui
