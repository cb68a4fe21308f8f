/*
 * Builds form captions in two steps: formLabelParts() splits a text into caption and required
 * flag, and requiredCaptionHtml() turns these into rich text that both label makers show.
 */
#include "app/ui_kit/widgets/form_label.h"

#include "app/ui_kit/widgets/widget_style.h"

using namespace Qt::StringLiterals;
using namespace widget_style;

FormLabelParts formLabelParts(const QString &text)
{
    // "Name*" gives "Name" and true; a lone "*" gives an empty caption that is still required.
    QString caption = text;
    caption.remove(u'*');
    return {caption.trimmed(), text.contains(u'*')};
}

QString requiredCaptionHtml(const QString &caption, bool required, const QColor &captionColor)
{
    // The caption is escaped so that its "<" or "&" shows as typed; both arguments go into one
    // arg() call, so a "%1" inside the caption is not replaced.
    QString html = captionColor.isValid()
        ? u"<span style=\"color:%1\">%2</span>"_s.arg(captionColor.name(), caption.toHtmlEscaped())
        : caption.toHtmlEscaped();
    if (required)
        html += u"<span style=\"color:%1\"> *</span>"_s.arg(kRequiredMarkRed.name());
    return html;
}

QLabel *requiredCaptionLabel(const QString &caption, bool required, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(requiredCaptionHtml(caption, required, QColor()));
    // Takes the caption unescaped, without the markup.
    label->setAccessibleName(required ? caption + u" *"_s : caption);
    return label;
}

QLabel *label(const QString &text, QWidget *parent)
{
    const FormLabelParts parts = formLabelParts(text);
    auto *caption = new QLabel(parent);
    caption->setTextFormat(Qt::RichText);
    caption->setFont(uiFont(14, 500));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setText(requiredCaptionHtml(parts.caption, parts.required));
    caption->setAccessibleName(parts.required ? parts.caption + u" *"_s : parts.caption);
    return caption;
}
