/*
 * Supplies the building blocks from which the auth steps assemble their desktop and small layouts:
 * labels, links, fields, buttons and the scrolling small page. The binding helpers copy the
 * current reactive value into a widget first and then watch it for changes. They hold references
 * to the Rx values, so those values must outlive the widgets bound to them. Field factories that
 * take an AppForm also register the field for validation, while placing it in a layout is left to
 * the caller.
 */
#include "app/auth/registration/auth_step_kit.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/router/router.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace widget_style;

namespace auth_step {

// Does nothing when there is no router instance, so the back controls can be pressed without one.
void goBack()
{
    if (platform::Router *router = platform::Router::instance())
        router->back();
}

// Installs the layout on owner, which must not have one yet. Margins are zeroed because the
// style's defaults would add to the spacing the callers set themselves.
QVBoxLayout *column(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// Colours the text through a copy of the label's own palette, so its other colour roles stay as
// they were.
QLabel *label(const QString &text, const QFont &font, const QColor &color, QWidget *parent, Qt::Alignment alignment)
{
    auto *shown = new QLabel(text, parent);
    shown->setFont(font);
    shown->setAlignment(alignment);
    QPalette palette = shown->palette();
    palette.setColor(QPalette::WindowText, color);
    shown->setPalette(palette);
    return shown;
}

QLabel *desktopTitle(const QString &text, QWidget *parent)
{
    QLabel *title = label(text, uiFont(24, 700), auth_style::kTitle, parent, Qt::AlignCenter);
    title->setWordWrap(true);
    return title;
}

QLabel *desktopLead(const platform::ViewText &text, QWidget *parent)
{
    // Rich text carries the line height of 1.5.
    auto *lead = new QLabel(parent);
    // QLabel has no line-height property, hence the div. The text is inserted as markup, so
    // whatever builds the ViewText decides what is read as tags.
    lead->setTextFormat(Qt::RichText);
    lead->setWordWrap(true);
    lead->setAlignment(Qt::AlignCenter);
    lead->setFont(uiFont(13));
    QPalette palette = lead->palette();
    palette.setColor(QPalette::WindowText, auth_style::kLabel);
    lead->setPalette(palette);
    lead->setText(QStringLiteral("<div style=\"line-height:150%\">%1</div>").arg(text.markup()));
    return lead;
}

// Stacks the caption above the input with a gap of 6. The group becomes the input's parent and
// deletes it along with itself.
QWidget *desktopLabelled(const QString &caption, QWidget *input, QWidget *parent)
{
    auto *group = new QWidget(parent);
    QVBoxLayout *layout = column(group, 6);
    layout->addWidget(authFieldLabel(caption, group));
    input->setParent(group);
    layout->addWidget(input);
    return group;
}

// The small-screen counterpart of desktopLabelled(), with the same ownership but a gap that scales
// with the screen height.
QWidget *mobileLabelled(const QString &caption, QWidget *input, QWidget *parent)
{
    auto *group = new QWidget(parent);
    QVBoxLayout *layout = column(group, qRound(scaledH(8)));
    auto *shown = new QLabel(caption, group);
    AppTextStyle::text14StyleW500().withColor(kHintGrey).applyTo(shown);
    layout->addWidget(shown);
    input->setParent(group);
    layout->addWidget(input);
    return group;
}

CustomTextButton *textLink(const QString &text, qreal pixelSize, int weight, QWidget *parent)
{
    auto *link = new CustomTextButton(text, {}, parent);
    link->setPadding(QMargins(0, 0, 0, 0));
    link->setFontSize(pixelSize);
    link->setFontWeight(weight);
    // The height follows the font: a 13 pixel link gets 13 * 1.8 = 23.4, rounded to 23.
    link->setButtonHeight(qRound(pixelSize * 1.8));
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

CustomTextButton *backLink(const QString &text, qreal pixelSize, int weight, QWidget *parent)
{
    CustomTextButton *link = textLink(text, pixelSize, weight, parent);
    // Replaces the zero padding set by textLink(). The height grows by 12 to make room for the 6
    // above and 6 below, so a 13 pixel link is 23 + 12 = 35 high.
    link->setPadding(QMargins(12, 6, 12, 6));
    link->setButtonHeight(qRound(pixelSize * 1.8) + 12);
    link->setOnPressed([] { goBack(); });
    return link;
}

// Builds a password field whose eye icon follows a shared flag. Pressing the icon just runs
// toggle; once that changes visible, the watcher redraws the field, so the flag stays the single
// source of the state.
AuthTextField *desktopPasswordField(const QString &hint, platform::RxBool &visible, std::function<void()> toggle,
                                    FieldValidator rule, QWidget *parent)
{
    auto *field = new AuthTextField(authInputDecoration(hint), parent);
    field->setValidator(std::move(rule));
    // Copies hint and toggle, because the watcher outlives this call. The decoration is rebuilt
    // whole each time, as the icon is part of it.
    const auto show = [field, hint, toggle](bool textVisible) {
        AuthInputDecoration decoration = authInputDecoration(hint);
        decoration.suffixIcon = InputDecorations::eyeIcon(!textVisible, auth_style::kLabel);
        decoration.onSuffixPressed = toggle;
        field->setDecoration(decoration);
        field->setHidden(!textVisible);
        // The tooltip names what the next press does, not the current state: visible text offers
        // "Hide password".
        field->suffixButton()->setToolTip(textVisible ? QObject::tr("Hide password") : QObject::tr("Show password"));
    };
    show(visible());
    visible.watch(field, show);
    return field;
}

AppTextField *mobileField(const QString &hint, FieldValidator rule, QWidget *parent)
{
    auto *field = new AppTextField(parent);
    field->setDecoration(InputDecorations::textFieldDecoration(hint));
    field->setValidator(std::move(rule));
    return field;
}

// Ties field and value in both directions. The field starts with the stored text, which lets a
// newly built layout carry on from what was typed in another one.
void bindText(AuthTextField *field, platform::RxString &text)
{
    field->setText(text());
    QObject::connect(field, &AuthTextField::textEdited, field, [&text](const QString &typed) { text.set(typed); });
    text.watch(field, [field](const QString &value) {
        // An edit sets the value, which can come straight back through this watcher. The
        // comparison ends that round trip and avoids rewriting the field while the user is typing.
        if (field->text() != value)
            field->setText(value);
    });
}

// Same two-way binding and same comparison as the AuthTextField overload, for the small-screen
// field type.
void bindText(AppTextField *field, platform::RxString &text)
{
    field->setText(text());
    QObject::connect(field, &AppTextField::textEdited, field, [&text](const QString &typed) { text.set(typed); });
    text.watch(field, [field](const QString &value) {
        if (field->text() != value)
            field->setText(value);
    });
}

AuthTextField *desktopEmailField(const QString &hint, FieldValidator rule, platform::RxString &text, AppForm *form)
{
    auto *field = new AuthTextField(authInputDecoration(hint));
    // The hint steers input methods such as on-screen keyboards; checking the address remains the
    // validator's job.
    field->lineEdit()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    field->setValidator(std::move(rule));
    bindText(field, text);
    form->addField(field);
    return field;
}

// Passes no parent, so the field is unowned until the caller puts it into a layout or group.
AppTextField *mobileEmailField(const QString &hint, FieldValidator rule, platform::RxString &text, AppForm *form)
{
    AppTextField *field = mobileField(hint, std::move(rule), nullptr);
    field->setKeyboardType(AppTextField::KeyboardType::Email);
    bindText(field, text);
    form->addField(field);
    return field;
}

// Sets the loading state once before watching, so a button created during a running request
// already shows it.
void bindBusy(AuthButton *button, platform::RxBool &busy)
{
    button->setLoading(busy());
    busy.watch(button, [button](bool loading) { button->setLoading(loading); });
}

AuthButton *desktopButton(const QString &text, QWidget *parent)
{
    auto *button = new AuthButton(text, parent);
    return button;
}

PrimaryButton *mobileButton(const QString &text, QWidget *parent)
{
    auto *button = new PrimaryButton(text, parent);
    // A fixed 50, unlike the scaled sizes used elsewhere on the small layouts.
    button->setFixedButtonHeight(50);
    button->setTextColor(Qt::white);
    button->setFontWeight(600);
    return button;
}

// Stacks a back bar, a scroll area holding content and an optional footer. The page takes over
// content and footer through its layouts; a null footer leaves the bottom strip out.
SmallAuthPage::SmallAuthPage(QWidget *content, QWidget *footer, QWidget *parent, Content fit)
    : QWidget(parent)
    , m_back(new QToolButton(this))
    , m_scroll(new QScrollArea(this))
{
    // The white Window colour is painted only with auto-fill on. Children without a palette of
    // their own inherit it.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    QVBoxLayout *page = column(this, 0);
    auto *bar = new QWidget(this);
    bar->setFixedHeight(qRound(scaledH(56)));
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(qRound(scaledW(8)), 0, 0, 0);
    m_back->setObjectName(QStringLiteral("back"));
    m_back->setAutoRaise(true);
    m_back->setCursor(Qt::PointingHandCursor);
    m_back->setAccessibleName(tr("Back"));
    app_icon::setIcon(m_back, QStringLiteral("back"), qRound(scaledW(24)), kDarkGrey);
    m_back->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 8px; }"));
    connect(m_back, &QToolButton::clicked, this, [] { goBack(); });
    barRow->addWidget(m_back);
    barRow->addStretch(1);
    page->addWidget(bar);

    m_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the holder follow the viewport's width, so word-wrapped text reflows; with the
    // horizontal bar off, content wider than that could not be scrolled to.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    QVBoxLayout *holderLayout = column(holder, 0);
    const int side = qRound(scaledW(20));
    holderLayout->setContentsMargins(side, 0, side, side);
    // Fills lets the content take the spare height, for instance to spread its own parts.
    // Otherwise a stretch below takes that space and the content stays at the top.
    if (fit == Content::Fills) {
        holderLayout->addWidget(content, 1);
    } else {
        holderLayout->addWidget(content);
        holderLayout->addStretch(1);
    }
    // The holder's layout is already in place here, as QScrollArea requires; the scroll area then
    // owns the holder.
    m_scroll->setWidget(holder);
    page->addWidget(m_scroll, 1);

    // The footer sits outside the scroll area, so it stays in view while the content scrolls. It
    // reuses the side margin to line up with the content.
    if (footer) {
        auto *bottom = new QWidget(this);
        QVBoxLayout *bottomLayout = column(bottom, 0);
        bottomLayout->setContentsMargins(side, 0, side, qRound(scaledH(24)));
        bottomLayout->addWidget(footer);
        page->addWidget(bottom);
    }
}

} // namespace auth_step
