/*
 * Supplies the shared parts of the setup pages: page frames, cards, pills, icons that turn into
 * spinners, toasts, and questions and time pickers that can be awaited. A page calls pageFrame()
 * first, fills the scrolling column it returns, and may then add a fixed bar through its outer
 * layout, as footerBar() does. pushPage() and closePage() put pages on the overlay and take them
 * off. ask() and pickTime() look at a process-wide override first and open the real dialog or
 * picker when none is set. Callbacks that close a page hold a guarded pointer to it, because they
 * may run after it is gone.
 */
#include "app/pelmora/ui/setup/pelmora_setup_kit.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/core/svg_gen_image.h"
#include "app/pelmora/controllers/pelmora_v2_controller.h"
#include "app/pelmora/ui/pelmora_setup_tabs.h"
#include "app/pelmora/ui/pelmora_widgets.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/platform_pickers.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/locator/locator.h"
#include "platform/overlay/overlay_host.h"
#include "platform/text/plain_labels.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace pelmora_setup {

namespace {

// Returned by reference, so that ask() reads the same object setAskForTests() writes. An empty
// function means that the real dialog is shown.
std::function<std::optional<bool>(const QString &)> &setupKitAskOverride()
{
    static std::function<std::optional<bool>(const QString &)> answer;
    return answer;
}

std::function<std::optional<QTime>(QTime)> &setupKitTimeOverride()
{
    static std::function<std::optional<QTime>(QTime)> picker;
    return picker;
}

class SetupKitQuestion : public DialogContent
{
public:
    SetupKitQuestion(const QString &title, const QString &text, const QString &confirm, bool destructive)
    {
        setObjectName(u"pelmoraQuestion"_s);
        setMinimumWidth(320);
        setMaximumWidth(400);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 12);
        column->setSpacing(12);
        column->addWidget(label(title, u"font-size:18px;font-weight:600;color:#1F2937;"_s, this));
        QLabel *body = label(text, u"font-size:14px;color:#374151;"_s, this);
        body->setObjectName(u"pelmoraQuestionText"_s);
        body->setWordWrap(true);
        column->addWidget(body);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch(1);
        const auto button = [this](const QString &text, const QString &color, bool result, const QString &name) {
            // QPushButton takes an ampersand as a shortcut mark, so a caption like "R&D" would
            // lose it without mnemonicSafe().
            auto *b = new QPushButton(platform::mnemonicSafe(text), this);
            b->setObjectName(name);
            b->setFlat(true);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(u"QPushButton{border:none;padding:8px 12px;font-size:14px;font-weight:600;color:%1;}"_s.arg(color));
            QObject::connect(b, &QPushButton::clicked, this, [this, result] { finish(result); });
            return b;
        };
        buttons->addWidget(button(u"Cancel"_s, u"#1F2937"_s, false, u"pelmoraQuestionCancel"_s));
        // The destructive flag changes just the colour of this button, red instead of blue; the
        // answer is true either way.
        buttons->addWidget(button(confirm, destructive ? u"#EF4444"_s : u"#2196F3"_s, true, u"pelmoraQuestionConfirm"_s));
        column->addLayout(buttons);
    }
};

} // namespace

PelmoraV2Controller &controller()
{
    return platform::Locator::instance().find<PelmoraV2Controller>();
}

void pushPage(QWidget *context, QWidget *page)
{
    pelmoraPushFullPage(context, page);
}

// Any widget inside the page will do, as the host looks up the layer that holds it. A null
// pointer, or a widget under no overlay host, does nothing.
void closePage(QWidget *inside)
{
    if (auto *host = inside ? platform::OverlayHost::of(inside) : nullptr)
        host->closeLayerOf(inside);
}

// Null takes the overload without a window, so a caller whose page has been closed can still
// report an outcome.
void toast(QWidget *window, const QString &message, ToastType type)
{
    if (window)
        customSnackBar(window, message, type);
    else
        customSnackBar(message, type);
}

QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    return pelmora_ui::label(text, style, parent);
}

QCheckBox *makeSwitch(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new SwitchBox(text, parent);
    box->setObjectName(name);
    box->setStyleSheet(u"QCheckBox{font-size:14px;color:#1F2937;}"_s);
    return box;
}

LoadingSpinner *spinner(QWidget *parent, int diameter, const QColor &color)
{
    auto *s = new LoadingSpinner(parent);
    s->setDiameter(diameter);
    s->setColor(color);
    return s;
}

QLabel *pill(const QString &text, const QString &color, const QString &background, QWidget *parent)
{
    QLabel *p = label(text,
                      u"QLabel{background:%1;color:%2;font-size:11px;font-weight:600;border-radius:9px;padding:2px 8px;border:none;}"_s
                          .arg(background, color),
                      parent);
    p->setAlignment(Qt::AlignCenter);
    p->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The 9 repeats the border radius in the style above; change both together.
    keepPillRound(p, 9);
    return p;
}

QWidget *iconPill(const QString &icon, const QString &text, const QString &color, const QString &background,
                  QWidget *parent, const QString &textName)
{
    QLabel *words = label(text, u"QLabel{background:transparent;color:%1;font-size:11px;font-weight:600;border:none;}"_s.arg(color));
    // The caller's name goes on the text label, while the pill itself is named iconPill, so
    // findChild() with that name yields the label.
    words->setObjectName(textName);
    QWidget *p = icon_text::row(icon, icon == u"dot" ? 8 : 12, QColor::fromString(color), words, 4, parent);
    p->setObjectName(u"iconPill"_s);
    // The rule selects by object name, because one without a selector would pass on to the icon
    // and the text and paint the background there too.
    p->setStyleSheet(u"#iconPill{background:%1;border-radius:9px;}"_s.arg(background));
    p->layout()->setContentsMargins(8, 2, 8, 2);
    keepPillRound(p, 9);
    p->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return p;
}

// QLineEdit reports its new text with the signal and QPlainTextEdit does not, so both are wrapped
// to the same callback without arguments. The editor is looked up once, at the time of the call,
// so settle the field's kind before. An editor of another type gets no connection, and the
// connection ends with the context object.
void onTextChanged(AppTextField *field, QObject *context, std::function<void()> changed)
{
    QWidget *editor = field->editor();
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        QObject::connect(line, &QLineEdit::textChanged, context, [changed] { changed(); });
    else if (auto *multi = qobject_cast<QPlainTextEdit *>(editor))
        QObject::connect(multi, &QPlainTextEdit::textChanged, context, [changed] { changed(); });
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(u"background:#EEF1F5;border:none;"_s);
    return line;
}

QFrame *card(QWidget *parent, const QString &name)
{
    auto *c = new QFrame(parent);
    c->setObjectName(name);
    // QLabel is a QFrame too, so a rule without the name would draw the border around the labels
    // inside the card as well.
    c->setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s.arg(name));
    return c;
}

ClickCard::ClickCard(const QString &name, std::function<void()> action, QWidget *parent)
    : QFrame(parent), m_action(std::move(action))
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"QFrame#%1{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s.arg(name));
}

void ClickCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Acts on release, so a press that is dragged off the card and let go outside does nothing.
    // Nothing is touched after the action, which may close the page this card is on.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_action)
        m_action();
}

ClickCard *entryCard(const QString &icon, const QString &title, const QString &subtitle, std::function<void()> action,
                     const QString &name, bool chevron, QWidget *parent)
{
    auto *card = new ClickCard(name, std::move(action), parent);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    row->addWidget(app_icon::tile(icon, 20, QColor(0x21, 0x96, 0xF3), QColor(0xEA, 0xF6, 0xFF), 38, 8, card));
    auto *texts = new QVBoxLayout;
    texts->addWidget(label(title, u"font-size:14px;font-weight:600;color:#1F2937;border:none;"_s, card));
    QLabel *sub = label(subtitle, u"font-size:12px;color:#6B7280;border:none;"_s, card);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    if (chevron)
        row->addWidget(app_icon::view(u"arrow_right_small"_s, 20, QColor(0x9C, 0xA3, 0xAF), card));
    return card;
}

// Adds to the owner's vertical layout if there is one, which is how pageFrame() gets the scroll
// area below its app bar. The owner must have a vertical layout or none, as a widget can hold one
// layout. The parentWidget() of the returned column is the inner widget, the right parent for what
// goes into it.
QVBoxLayout *scrollColumn(QWidget *owner, const QString &name, const QMargins &margins)
{
    auto *frame = qobject_cast<QVBoxLayout *>(owner->layout());
    if (!frame) {
        frame = new QVBoxLayout(owner);
        frame->setContentsMargins(0, 0, 0, 0);
    }
    auto *scroll = new QScrollArea(owner);
    scroll->setObjectName(name);
    // The inner widget follows the width of the viewport, so wrapped labels break there. This
    // matters because the horizontal scroll bar is off.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget(scroll);
    inner->setObjectName(name + u"Inner"_s);
    scroll->setWidget(inner);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(margins);
    column->setSpacing(12);
    frame->addWidget(scroll, 1);
    return column;
}

QWidget *footerBar(QWidget *page, PrimaryButton *primary, const QString &cancelName)
{
    auto *bar = new QWidget(page);
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 14);
    row->setSpacing(10);
    auto *cancel = new PrimaryButton(u"Cancel"_s, bar);
    cancel->setObjectName(cancelName);
    cancel->setColor(Qt::white);
    cancel->setTextColor(QColor(0x1F, 0x29, 0x37));
    cancel->setBorderColor(QColor(0xE5, 0xE7, 0xEB));
    cancel->setMinimumHeight(44);
    const QPointer<QWidget> alive(page);
    cancel->setAction([alive] {
        if (alive)
            closePage(alive);
    });
    // The bar takes the button over as its child, so the caller may create it under another parent
    // or none.
    primary->setParent(bar);
    primary->setTextColor(Qt::white);
    primary->setMinimumHeight(44);
    row->addWidget(cancel, 1);
    row->addWidget(primary, 1);
    // The page needs its layout by now, so pageFrame() has to run before this. The bar lands under
    // the scroll area and does not scroll.
    page->layout()->addWidget(bar);
    return bar;
}

// Page 0 of the stack is the icon and page 1 the spinner, and setIconBusy() relies on that order.
// The fixed size keeps the button's caption in place when the two are swapped.
QWidget *busyIcon(const QString &icon, int size, const QColor &color, QWidget *parent)
{
    auto *stack = new QStackedWidget(parent);
    stack->setObjectName(u"busyIcon"_s);
    stack->setFixedSize(size, size);
    // Lets clicks on the icon through to the button beneath.
    stack->setAttribute(Qt::WA_TransparentForMouseEvents);
    stack->addWidget(app_icon::view(icon, size, color, stack));
    auto *spinner = new LoadingSpinner(stack);
    // Leaves 2 px on each side: a size of 18 gives a spinner of 14.
    spinner->setDiameter(size - 4);
    spinner->setColor(color);
    stack->addWidget(spinner);
    return stack;
}

void setIconBusy(QWidget *busyIcon, bool busy)
{
    // Null or a widget that is no stack makes the cast fail and is ignored.
    if (auto *stack = qobject_cast<QStackedWidget *>(busyIcon))
        stack->setCurrentIndex(busy ? 1 : 0);
}

// Meant to run once for a page, since it gives the page its layout. The caller gets the scrolling
// column, and reaches the outer frame through page->layout().
QVBoxLayout *pageFrame(QWidget *page, const QString &name, const QString &title, bool centerTitle,
                       std::function<void()> onBack)
{
    // Backgrounds by palette: a style sheet here would take over the
    // palette-coloured labels of the buttons below.
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF6, 0xF8));
    page->setPalette(palette);
    auto *frame = new QVBoxLayout(page);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.showBackButton = true;
    bar.centerTitle = centerTitle;
    const QPointer<QWidget> alive(page);
    // A handler passed in replaces the default completely, so it has to close the page itself.
    bar.onBackPressed = onBack ? std::move(onBack) : std::function<void()>([alive] {
        if (alive)
            closePage(alive);
    });
    frame->addWidget(CustomAppBar::secondary(title, std::move(bar), page));
    QVBoxLayout *column = scrollColumn(page, name + u"Scroll"_s, QMargins(16, 16, 16, 16));
    // The inner widget fills itself with the same palette, so the scrolled content and the page
    // show one colour.
    column->parentWidget()->setAutoFillBackground(true);
    column->parentWidget()->setPalette(palette);
    return column;
}

namespace {

// Presses that no field or button took reach the area itself: they end the
// editing of the field that has the focus.
class SetupKitFocusDropper : public QObject
{
public:
    // Being a child of the area, the filter is destroyed with it, so m_area needs no guard.
    explicit SetupKitFocusDropper(QWidget *area) : QObject(area), m_area(area) { area->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_area && event->type() == QEvent::MouseButtonPress) {
            // A press on a widget that takes the focus by a click (a field's
            // box gives it to its input) is that widget's own.
            const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
            // Climbs from the deepest child under the press up to the area. The policy is a set of
            // bits: Qt::StrongFocus includes ClickFocus and stops the walk, Qt::TabFocus does not.
            // On an empty spot childAt() gives null and the loop is skipped.
            for (QWidget *under = m_area->childAt(at); under && under != m_area; under = under->parentWidget())
                if (under->focusPolicy() & Qt::ClickFocus)
                    return QObject::eventFilter(watched, event);
            QWidget *focused = QApplication::focusWidget();
            // A focus outside the area, such as in another page, is left alone.
            if (focused && m_area->isAncestorOf(focused))
                focused->clearFocus();
        }
        // The press is observed but not consumed, so the area still gets it.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_area;
};

} // namespace

void dropFocusOnTapOutside(QWidget *area)
{
    // The area owns the filter, so there is nothing to keep or delete. A second call on the same
    // area would install a second filter.
    new SetupKitFocusDropper(area);
}

FloatingSaveButton::FloatingSaveButton(QWidget *parent) : QToolButton(parent)
{
    setObjectName(u"pelmoraSaveButton"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(56, 56);
    // The radius of 28 is half of the fixed side of 56, which makes the button round.
    setStyleSheet(u"QToolButton{background:#2196F3;border:none;border-radius:28px;color:#FFFFFF;font-size:22px;}"_s);
    app_icon::setIcon(this, u"save"_s, 24, Qt::white);
    setToolTip(u"Save"_s);
    m_spinner = new LoadingSpinner(this);
    m_spinner->setColor(Qt::white);
    m_spinner->setDiameter(20);
    // Centres the spinner: (56 - 20) / 2 puts its corner at 18, 18.
    m_spinner->move((56 - 20) / 2, (56 - 20) / 2);
    m_spinner->hide();
    // The button sits in no layout and has to watch its parent to keep to the corner, so the
    // parent must not be null.
    parent->installEventFilter(this);
    place();
    raise();
}

// Swaps the icon for the spinner and back. The button stays enabled, so blocking a second press is
// up to the caller.
void FloatingSaveButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setVisible(busy);
    setIcon(busy ? QIcon() : app_icon::icon(u"save"_s, 24, Qt::white));
}

bool FloatingSaveButton::eventFilter(QObject *watched, QEvent *event)
{
    // Show is included for a parent that got its size before it became visible.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        place();
    return QToolButton::eventFilter(watched, event);
}

void FloatingSaveButton::place()
{
    if (QWidget *p = parentWidget()) {
        // Keeps 20 px to the right and bottom edges: in a parent of 400 by 700 the corner goes to
        // 324, 624. The raise() after it puts the button above siblings added since.
        move(p->width() - width() - 20, p->height() - height() - 20);
        raise();
    }
}

// The strings are taken by value, so they live in the coroutine while the dialog is open.
QCoro::Task<std::optional<bool>> ask(QWidget *anchor, QString title, QString text, QString confirm, bool destructive)
{
    // The override sees the title alone, and its answer is returned without opening a dialog.
    if (setupKitAskOverride())
        co_return setupKitAskOverride()(title);
    const QVariant answer = co_await presentDialog(anchor, new SetupKitQuestion(title, text, confirm, destructive));
    // An invalid value means the dialog gave no answer, which is kept apart from false, the answer
    // of the Cancel button.
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

// The function stays in force for the whole process until it is replaced; passing an empty one
// brings the real dialog back.
void setAskForTests(std::function<std::optional<bool>(const QString &title)> answer)
{
    setupKitAskOverride() = std::move(answer);
}

QCoro::Task<std::optional<QTime>> pickTime(QWidget *anchor, QTime initial)
{
    // The override gets the initial time and may return an empty optional, the same type of result
    // the platform picker gives.
    if (setupKitTimeOverride())
        co_return setupKitTimeOverride()(initial);
    co_return co_await PlatformPickers::pickTime(anchor, initial);
}

void setTimePickerForTests(std::function<std::optional<QTime>(QTime initial)> picker)
{
    setupKitTimeOverride() = std::move(picker);
}

} // namespace pelmora_setup
