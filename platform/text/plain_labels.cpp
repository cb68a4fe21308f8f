#include "platform/text/plain_labels.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>

namespace platform {

namespace {

class PlainLabelDefault final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Polish)
            return false;
        auto *label = qobject_cast<QLabel *>(watched);
        if (label && label->textFormat() == Qt::AutoText && !label->inherits("QTipLabel"))
            label->setTextFormat(Qt::PlainText);
        return false;
    }
};

constexpr char kInstalledName[] = "rivevad-plain-label-default";

} // namespace

void installPlainLabelDefault(QCoreApplication *app)
{
    if (!app || app->findChild<QObject *>(QLatin1String(kInstalledName), Qt::FindDirectChildrenOnly))
        return;
    auto *filter = new PlainLabelDefault(app);
    filter->setObjectName(QLatin1String(kInstalledName));
    app->installEventFilter(filter);
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *richLabel(const QString &html, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(html);
    return label;
}

QLabel *keepPlain(QLabel *label)
{
    if (label)
        label->setTextFormat(Qt::PlainText);
    return label;
}

QString mnemonicSafe(const QString &text)
{
    QString safe = text;
    safe.replace(QLatin1Char('&'), QLatin1String("&&"));
    return safe;
}

QString plainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QLatin1String("<p style=\"white-space:pre-wrap\">") + text.toHtmlEscaped() + QLatin1String("</p>");
}

} // namespace platform
