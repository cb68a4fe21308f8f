/*
 * Builds the whole panel once, in the constructor: a centred column with badge, title, optional
 * description and up to two buttons. The shorter constructor hands over to the longer one with
 * default options. Whether `descFontSize` is set picks the tighter gaps and also decides at the
 * end if the column sits directly in the panel or inside a scroll area. The button pointers stay
 * null for buttons that are not asked for, so callers of the getters must expect that.
 */
#include "app/lists/panels/empty_state_widget.h"

#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Layout spacings and button heights are whole pixels, so these two round. The scale is read at
// the time of the call, so a panel keeps the sizes of the moment it was built.
int sw(qreal v) { return qRound(ScreenScale::current().w(v)); }
int sh(qreal v) { return qRound(ScreenScale::current().h(v)); }
qreal ssp(qreal v) { return ScreenScale::current().sp(v); }

QWidget *plusPicture(QWidget *parent)
{
    return app_icon::view(QStringLiteral("plus"), sw(16), Qt::white, parent);
}

} // namespace

EmptyStateWidget::EmptyStateWidget(const QString &title, QWidget *parent) : EmptyStateWidget(title, Options(), parent)
{
}

EmptyStateWidget::EmptyStateWidget(const QString &title, Options options, QWidget *parent)
    : QWidget(parent), m_options(std::move(options))
{
    setObjectName(QStringLiteral("emptyState"));
    const bool compact = isCompact();
    // Created without a parent because only the last step knows where it belongs: in this widget
    // or in the scroll area. Its labels and buttons are its children and move with it.
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(sw(40), 0, sw(40), 0);
    column->setSpacing(0);
    // This stretch and the one after the buttons share the spare height, which keeps the column
    // centred vertically.
    column->addStretch(1);

    IconWithRounded::Options badge;
    badge.iconColor = m_options.iconColor;
    badge.size = ScreenScale::current().r(m_options.size);
    column->addWidget(new IconWithRounded(m_options.imagePath, OverlayIcon::none, badge, content), 0, Qt::AlignHCenter);
    m_badgeGap = sh(compact ? 32 : 48);
    column->addSpacing(m_badgeGap);

    auto *titleLabel = new QLabel(title, content);
    titleLabel->setObjectName(QStringLiteral("title"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    AppTextStyle::text16StyleW400()
        .withSize(ssp(m_options.titleFontSize))
        .withWeight(m_options.titleFontWeight)
        .withColor(QColor(0x2A, 0x2A, 0x2A))
        .applyTo(titleLabel);
    column->addWidget(titleLabel);

    // Without a description the gap before it is left out too, and `m_descriptionGap` stays 0.
    if (showsDescription()) {
        m_descriptionGap = sh(compact ? 8 : 16);
        column->addSpacing(m_descriptionGap);
        auto *description = new QLabel(content);
        description->setObjectName(QStringLiteral("description"));
        description->setAlignment(Qt::AlignCenter);
        description->setWordWrap(true);
        description->setTextFormat(Qt::RichText);
        const qreal size = ssp(m_options.descFontSize.value_or(14));
        // Rich text is used for the line height, so the description is escaped first: "a < b" goes
        // in as "a &lt; b" and reads as typed.
        description->setText(QStringLiteral("<div style='line-height:130%;'>%1</div>")
                                 .arg(m_options.description.toHtmlEscaped()));
        AppTextStyle::text14StyleW400().withSize(size).withColor(QColor(0x58, 0x58, 0x58)).applyTo(description);
        column->addWidget(description);
    }
    column->addSpacing(sh(40));

    if (m_options.isPrimaryBtnShow) {
        m_primary = new PrimaryButton(m_options.buttonText, content);
        m_primary->setObjectName(QStringLiteral("primary"));
        // Enabled even without a handler: a click then does nothing.
        auto onPressed = m_options.onButtonPressed;
        // The lambda keeps its own copy of the handler. The test is needed because calling an
        // empty `std::function` throws.
        m_primary->setAction([onPressed] {
            if (onPressed)
                onPressed();
        });
        m_primary->setFixedButtonHeight(sh(50));
        m_primary->setRadius(8);
        m_primary->setTextStyle(AppTextStyle::text16SecondaryStyleW500().withColor(Qt::white));
        if (m_options.prefixIconShow)
            m_primary->setPrefix(plusPicture(m_primary));
        column->addWidget(m_primary);
    }
    column->addSpacing(sh(8));
    if (m_options.isSecondaryBtnShow) {
        m_secondary = new PrimaryButton(m_options.secondaryButtonText, content);
        m_secondary->setObjectName(QStringLiteral("secondary"));
        auto onPressed = m_options.onSecondaryBtnPressed;
        m_secondary->setAction([onPressed] {
            if (onPressed)
                onPressed();
        });
        m_secondary->setFixedButtonHeight(sh(50));
        m_secondary->setRadius(8);
        m_secondary->setColor(Qt::white);
        m_secondary->setTextStyle(AppTextStyle::text16SecondaryStyleW500().withColor(QColor(0x67, 0x74, 0x89)));
        m_secondary->setBorderColor(m_options.borderColor.value_or(Qt::transparent));
        column->addWidget(m_secondary);
    }
    column->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (compact) {
        content->setParent(this);
        outer->addWidget(content);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content grow to the viewport, so the stretches can centre it; scrolling starts only
    // when the content needs more height than there is.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    // The scroll area takes ownership of the content here.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

// A description of nothing but white space counts as none.
bool EmptyStateWidget::showsDescription() const
{
    return !m_options.description.trimmed().isEmpty();
}
