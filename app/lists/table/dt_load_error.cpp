/*
 * Stacks an icon, a title, a reason and a retry button in a column centred between two stretches,
 * and lets the owner change each part later. The title and reason setters write into the existing
 * labels, while a new icon or a line-limited reason comes in as a new widget put into the old
 * one's place in the layout. The member pointer has to move to the new widget each time, because
 * later setters and getters go through it. A click on the button runs the stored callback and
 * changes nothing in the panel itself.
 */
#include "app/lists/table/dt_load_error.h"

#include "app/core/api_service.h"
#include "app/core/app_base_theme.h"
#include "app/core/load_result.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_style.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "platform/json/json_read.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

QString DtLoadErrorPanel::titleFor(const QString &what)
{
    return u"Could not load %1"_s.arg(what);
}

DtLoadErrorPanel::DtLoadErrorPanel(const QString &what, std::function<void()> onRetry, QWidget *parent)
    : QWidget(parent), m_onRetry(std::move(onRetry))
{
    setObjectName(u"loadError"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(8);
    column->addStretch(1);
    m_icon = dtGlyphView(DtGlyph::Info, QColor(0xDB, 0x00, 0x00), 40, this);
    column->addWidget(m_icon, 0, Qt::AlignHCenter);

    m_title = new QLabel(titleFor(what), this);
    m_title->setObjectName(u"loadErrorTitle"_s);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    m_title->setFont(dtFont(16, 600));
    m_title->setStyleSheet(u"color:#1E293B;"_s);
    column->addWidget(m_title);

    m_reason = new QLabel(this);
    m_reason->setObjectName(u"loadErrorReason"_s);
    m_reason->setAlignment(Qt::AlignCenter);
    m_reason->setWordWrap(true);
    // With the default format detection, a reason that looks like HTML would be rendered as markup
    // instead of shown as written.
    m_reason->setTextFormat(Qt::PlainText);
    m_reason->setFont(dtFont(14));
    m_reason->setStyleSheet(u"color:#677489;"_s);
    // Hidden until setReason brings text, so that an empty label takes no room between title and
    // button.
    m_reason->hide();
    column->addWidget(m_reason);

    column->addSpacing(8);
    m_retry = new QPushButton(u"Retry"_s, this);
    m_retry->setObjectName(u"loadErrorRetry"_s);
    m_retry->setCursor(Qt::PointingHandCursor);
    AppBaseTheme::markPrimary(m_retry);
    m_retry->setStyleSheet(u"QPushButton { padding: 8px 24px; font-size: 14px; }"_s);
    // The callback is looked up at the click, so setOnRetry takes effect without a new connection.
    // The test is needed because calling an empty std::function throws.
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_onRetry)
            m_onRetry();
    });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void DtLoadErrorPanel::setWhat(const QString &what)
{
    m_title->setText(titleFor(what));
}

void DtLoadErrorPanel::setTitle(const QString &title)
{
    m_title->setText(title);
}

void DtLoadErrorPanel::setIcon(const QString &iconName, const QColor &color)
{
    auto *column = static_cast<QVBoxLayout *>(layout());
    QWidget *icon = app_icon::view(iconName, 40, color, this);
    // replaceWidget hands back the old layout item, which the caller then owns. Deleting the item
    // does not delete its widget, hence the two deletes.
    if (QLayoutItem *old = column->replaceWidget(m_icon, icon)) {
        delete old;
        delete m_icon;
    }
    m_icon = icon;
}

void DtLoadErrorPanel::setReason(const QString &reason)
{
    // A reason of blanks only counts as none: it trims to an empty string and the label is hidden.
    const QString text = reason.trimmed();
    m_reason->setText(text);
    m_reason->setVisible(!text.isEmpty());
}

void DtLoadErrorPanel::setReasonMaxLines(int lines)
{
    // The first call swaps the plain label for an ElidedLabel that takes over its text and look;
    // later calls find that label through the cast and only change the limit.
    auto *cut = qobject_cast<ElidedLabel *>(m_reason);
    if (!cut) {
        cut = new ElidedLabel(m_reason->text(), this);
        cut->setObjectName(m_reason->objectName());
        cut->setAlignment(m_reason->alignment());
        cut->setFont(m_reason->font());
        cut->setStyleSheet(m_reason->styleSheet());
        // isHidden tells whether the label itself was hidden. isVisible would also be false while
        // the panel is not yet on screen, and a known reason would then stay hidden.
        cut->setVisible(!m_reason->isHidden());
        if (QLayoutItem *old = layout()->replaceWidget(m_reason, cut)) {
            delete old;
            delete m_reason;
        }
        m_reason = cut;
    }
    cut->setMaxLines(lines);
}

void DtLoadErrorPanel::setOnRetry(std::function<void()> onRetry)
{
    m_onRetry = std::move(onRetry);
}

QString DtLoadErrorPanel::title() const
{
    return m_title->text();
}

QString DtLoadErrorPanel::reason() const
{
    return m_reason->text();
}

QString loadFailureReason(const ApiResponse &response, bool unreadable)
{
    return responseFailureReason(response, unreadable);
}
