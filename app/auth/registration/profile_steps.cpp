/*
 * Builds the sign-up's steps for name, industry, role and company, each as a desktop and a
 * small-screen form. The inputs, the search and the choice are bound to the one
 * RegistrationController from wizard(), so entries carry over between forms and steps. Shared
 * helpers put a header and a footer with Next and Back around each step's own part. The name and
 * choice steps end by opening the next route, the company step by calling signUpUser(). In a
 * choice step typing filters the list, a new list rebuilds the chips, and a changed choice marks
 * them anew and shows or hides Next.
 */
#include "app/auth/registration/profile_steps.h"

#include "app/auth/layout/desktop_auth_layout.h"
#include "app/auth/registration/auth_step_kit.h"
#include "app/auth/registration/registration_controller.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "app/ui_kit/widgets/app_form.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/locator/locator.h"
#include "platform/log/logger.h"
#include "platform/router/router.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

using namespace widget_style;
using namespace auth_step;

namespace {

// Finds the controller the steps share, or puts a new one in the Locator on first use. The Locator
// keeps it, so callers must not delete the pointer.
RegistrationController *wizard()
{
    return &platform::Locator::instance().findOrPut<RegistrationController>(
        [] { return std::make_unique<RegistrationController>(); });
}

// Does nothing while there is no router.
void open(const QString &route)
{
    if (platform::Router *router = platform::Router::instance())
        router->toNamed(route);
}

// The step's frame: the registration layout on the desktop, the small page
// with its back arrow otherwise.
QWidget *frame(bool desktop, QWidget *content, QWidget *footer = nullptr,
              SmallAuthPage::Content fit = SmallAuthPage::Content::Scrolls)
{
    // On the desktop the footer joins the content's own layout, so `content` must already have
    // one, and `fit` has no effect.
    if (desktop) {
        if (footer) {
            footer->setParent(content);
            content->layout()->addWidget(footer);
        }
        return new DesktopRegistrationLayout(content);
    }
    return new SmallAuthPage(content, footer, nullptr, fit);
}

// Widgets appear in the order they are added, so this runs before a step adds its inputs. The icon
// comes in ready made, which lets the company step put its LogoPicker here.
void addHeader(bool desktop, QVBoxLayout *layout, QWidget *icon, const QString &heading, QWidget *content)
{
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addSpacing(desktop ? 20 : qRound(scaledH(24)));
    if (desktop) {
        layout->addWidget(desktopTitle(heading, content));
    } else {
        auto *title = new QLabel(heading, content);
        AppTextStyle::text24StyleW500().applyTo(title);
        title->setAlignment(Qt::AlignCenter);
        title->setWordWrap(true);
        layout->addWidget(title);
    }
    layout->addSpacing(desktop ? 24 : qRound(scaledH(28)));
}

QWidget *stepIcon(bool desktop, const QString &asset, QWidget *parent)
{
    if (desktop)
        return new AuthIconBadge(asset, parent);
    return new IconWithRounded(asset, OverlayIcon::none, parent);
}

// A text input of either form with a plain rule; `input` gets the widget.
QWidget *textInput(bool desktop, const QString &hint, FieldValidator rule, platform::RxString &text, AppForm *form)
{
    if (desktop) {
        auto *field = new AuthTextField(authInputDecoration(hint));
        field->setValidator(std::move(rule));
        bindText(field, text);
        form->addField(field);
        return field;
    }
    AppTextField *field = mobileField(hint, std::move(rule), nullptr);
    bindText(field, text);
    form->addField(field);
    return field;
}

QWidget *labelled(bool desktop, const QString &caption, QWidget *input, QWidget *parent)
{
    return desktop ? desktopLabelled(caption, input, parent) : mobileLabelled(caption, input, parent);
}

// The step's "Next": the desktop button or the small screen's primary one,
// busy with `busy` when given.
QWidget *makeNextButton(bool desktop, platform::RxBool *busy, std::function<void()> action, QWidget *parent)
{
    if (desktop) {
        AuthButton *button = desktopButton(QStringLiteral("Next"), parent);
        // `action` captures the step's form. The button becomes a descendant of that form, so it
        // cannot be clicked after the form is gone.
        QObject::connect(button, &AuthButton::clicked, button, std::move(action));
        if (busy)
            bindBusy(button, *busy);
        return button;
    }
    PrimaryButton *button = mobileButton(QStringLiteral("Next"), parent);
    button->setAction(std::move(action));
    if (busy)
        button->bindLoading(*busy);
    return button;
}

// Ends a step's form: "Next" (busy with `busy`) over "Back" under the
// content, all framed into `form`. Returns the "Next" button.
QWidget *addNextFooter(bool desktop, QWidget *content, platform::RxBool *busy, std::function<void()> action,
                       QWidget *form, SmallAuthPage::Content fit = SmallAuthPage::Content::Scrolls)
{
    auto *footer = new QWidget;
    QVBoxLayout *footerLayout = column(footer, 12);
    QWidget *next = makeNextButton(desktop, busy, std::move(action), footer);
    footerLayout->addWidget(next);
    footerLayout->addWidget(backLink(QStringLiteral("Back"), desktop ? 13 : scaledSp(16), 500, footer), 0,
                            Qt::AlignHCenter);

    // This sets the form's layout, and a widget takes only one, so a form calls addNextFooter()
    // once. The content must be complete by then: on the desktop the footer has joined its layout,
    // and anything added later would land below the buttons.
    QVBoxLayout *own = column(form, 0);
    own->addWidget(frame(desktop, content, footer, fit));
    return next;
}

QIcon searchIcon() { return app_icon::icon(QStringLiteral("search"), 18, kHintGrey); }

QIcon clearIcon() { return app_icon::icon(QStringLiteral("close"), 18, kHintGrey); }

QVBoxLayout *contentColumn(QWidget *content, bool desktop)
{
    QVBoxLayout *layout = column(content, 0);
    if (!desktop)
        layout->addSpacing(qRound(scaledH(12)));
    return layout;
}

} // namespace

// ---- ChoiceChip ------------------------------------------------------------

namespace {
constexpr int kChipPadX = 14;
constexpr int kChipPadY = 8;
} // namespace

// Limits too small to show text are raised: the lines to at least 1, the width to at least 36,
// which is the padding of 14 on both sides plus 8 for the text.
ChoiceChip::ChoiceChip(const QString &text, bool chosen, int maxLines, int maxWidth, QWidget *parent)
    : PaintedTextButton(parent)
    , m_chosen(chosen)
    , m_maxLines(std::max(1, maxLines))
    , m_maxWidth(std::max(2 * kChipPadX + 8, maxWidth))
{
    setLabel(text);
    setCursor(Qt::PointingHandCursor);
    setFont(uiFont(13, chosen ? 500 : 400));
    setAccessibleName(text);
    setCheckable(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // A narrower chip can need more lines, so a layout has to ask heightForWidth() for the height
    // at the width it gives.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The weight changes between 400 and 500, and with it the width of the text, so the layout is told
// as well as the painter. An unchanged state returns early, which spares markChoice() the work for
// chips that stay as they are.
void ChoiceChip::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    setFont(uiFont(13, chosen ? 500 : 400));
    updateGeometry();
    update();
}

// Measuring and painting both use this method, so the height a chip asks for matches the lines it
// draws. A text that fits, or a limit of one line, gives a single entry. Otherwise up to
// m_maxLines - 1 lines are wrapped and the whole remainder is squeezed into one last line: with a
// limit of 2, that is one wrapped line and one that is cut if it is still too long.
QStringList ChoiceChip::lines(int textWidth) const
{
    const QFontMetrics metrics(font());
    if (m_maxLines == 1 || metrics.horizontalAdvance(text()) <= textWidth)
        return {metrics.elidedText(text(), Qt::ElideRight, textWidth)};
    // Word-wrap into the first lines; the last one ends in an ellipsis.
    QTextLayout layout(text(), font());
    layout.beginLayout();
    QStringList shown;
    int start = 0;
    while (shown.size() < m_maxLines - 1) {
        QTextLine line = layout.createLine();
        // createLine() gives an invalid line once the text is used up. `start` is then at the end
        // of the text, so no last line is added below.
        if (!line.isValid())
            break;
        line.setLineWidth(textWidth);
        shown.append(text().mid(line.textStart(), line.textLength()).trimmed());
        start = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (start < text().size())
        shown.append(metrics.elidedText(text().mid(start).trimmed(), Qt::ElideRight, textWidth));
    return shown;
}

// The 4 are slack beyond the padding: a text 100 wide asks for 132, which leaves lines() 104 to
// fit it in. At m_maxWidth the chip stops growing, and the text wraps or is cut instead.
QSize ChoiceChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int width = std::min(metrics.horizontalAdvance(text()) + 2 * kChipPadX + 4, m_maxWidth);
    return QSize(width, heightForWidth(width));
}

// With a font height of 16, one line gives 32 and two give 48. The text width is held at 1 or
// more, since a layout may ask about a width smaller than the padding of 28.
int ChoiceChip::heightForWidth(int width) const
{
    const QFontMetrics metrics(font());
    const int lineCount = int(lines(std::max(1, width - 2 * kChipPadX)).size());
    return lineCount * metrics.height() + 2 * kChipPadY;
}

void ChoiceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_chosen ? 2.0 : 1.0;
    // A pen is centred on the outline it draws, so the box moves in by half the border; otherwise
    // the outer half would fall outside the widget and be cut off.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(m_chosen ? kBrandBlue : kBorder, border));
    painter.setBrush(m_chosen ? withOpacity(kBrandBlue, 0.1) : QColor(Qt::white));
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(m_chosen ? kBrandBlue : kDarkGrey);
    painter.setFont(font());
    const QRect textArea = rect().adjusted(kChipPadX, kChipPadY, -kChipPadX, -kChipPadY);
    // The lines are broken at the same text width that heightForWidth() used, and drawText() gets
    // no wrap flag, so the line breaks put in here are the ones shown.
    painter.drawText(textArea, Qt::AlignCenter, lines(textArea.width()).join(QLatin1Char('\n')));
}

// ---- name ------------------------------------------------------------------

CreateFLNameForm::CreateFLNameForm(bool desktop, RegistrationController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_form(new AppForm(this, AutovalidateMode::Disabled))
{
    auto *content = new QWidget;
    QVBoxLayout *layout = contentColumn(content, desktop);
    addHeader(desktop, layout, stepIcon(desktop, QStringLiteral("assets/svg/avatar.svg"), content),
              QStringLiteral("Let's Get To Know You"), content);

    // Makes the rule for an input that must not be empty; no value back means it passes. The
    // message is captured by value because the rule is run long after this constructor has
    // returned.
    const auto required = [](const QString &message) {
        return [message](const QString &value) -> std::optional<QString> {
            if (value.isEmpty())
                return message;
            return std::nullopt;
        };
    };
    // The controller's texts and busy flag are used here without a test, so `controller` must not
    // be null at construction; submit() tests m_controller again before its own use.
    m_first = textInput(desktop, QStringLiteral("Enter your first name"),
                        required(QStringLiteral("Please enter your first name")), controller->firstNameController,
                        m_form);
    m_last = textInput(desktop, QStringLiteral("Enter your last name"),
                       required(QStringLiteral("Please enter your last name")), controller->lastNameController, m_form);
    layout->addWidget(labelled(desktop, QStringLiteral("First Name"), m_first, content));
    layout->addSpacing(16);
    layout->addWidget(labelled(desktop, QStringLiteral("Last Name"), m_last, content));
    layout->addSpacing(28);

    m_next = addNextFooter(desktop, content, &controller->isLoading, [this] { submit(); }, this);
}

// The names are already in the controller through bindText(), so the next step gets nothing passed
// to it. With AutovalidateMode::Disabled this validate() call is where the rules are applied.
void CreateFLNameForm::submit()
{
    if (!m_controller || m_controller->isLoading())
        return;
    if (m_form->validate())
        open(QStringLiteral("/create-industry"));
}

// The base is constructed before m_controller is set, so the builders capture `this` and read the
// member when they run, which must be later. The other screens of these steps rely on the same
// order.
CreateFLNameScreen::CreateFLNameScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new CreateFLNameForm(true, m_controller); },
                         [this] { return new CreateFLNameForm(false, m_controller); }, parent)
    , m_controller(wizard())
{}

// Null while the current form is missing or of another type.
CreateFLNameForm *CreateFLNameScreen::form()
{
    return qobject_cast<CreateFLNameForm *>(currentForm());
}

// ---- industry and role -----------------------------------------------------

ChoiceStepForm::ChoiceStepForm(bool desktop, RegistrationController *controller, Spec spec, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
    , m_controller(controller)
    , m_spec(std::move(spec))
{
    // The spec's `search`, `chips`, `choice` and `filter` are used without a test, so a new kind
    // of choice step must set all four.
    auto *content = new QWidget;
    QVBoxLayout *layout = contentColumn(content, desktop);
    addHeader(desktop, layout, stepIcon(desktop, m_spec.icon, content), m_spec.heading, content);

    if (desktop) {
        AuthInputDecoration decoration = authInputDecoration(m_spec.searchHint, searchIcon());
        decoration.suffixIcon = clearIcon();
        decoration.onSuffixPressed = [this] { clearSearch(); };
        auto *search = new AuthTextField(decoration, content);
        bindText(search, *m_spec.search);
        // The filter hangs on the user's edits, not on the bound text, because choose() also
        // writes to the search and must leave the list as it is.
        connect(search, &AuthTextField::textEdited, this, [this](const QString &text) { m_spec.filter(text); });
        m_search = search;
    } else {
        FieldDecoration decoration = InputDecorations::textFieldDecoration(m_spec.searchHint);
        decoration.prefixIcon = searchIcon();
        decoration.suffixIcon = clearIcon();
        decoration.onSuffixPressed = [this] { clearSearch(); };
        auto *search = new AppTextField(content);
        search->setDecoration(decoration);
        bindText(search, *m_spec.search);
        connect(search, &AppTextField::textEdited, this, [this](const QString &text) { m_spec.filter(text); });
        m_search = search;
    }
    layout->addWidget(m_search);
    layout->addSpacing(16);

    // The chips scroll on their own: on the desktop in at most 280, on
    // small screens between the header and the buttons.
    m_chipArea = new QWidget;
    m_flow = new FlowLayout(m_chipArea, 8, 8);
    m_flow->setContentsMargins(0, 0, 0, 0);
    m_chipScroll = new QScrollArea(content);
    m_chipScroll->setObjectName(QStringLiteral("chips"));
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setWidgetResizable(true);
    m_chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chipScroll->setWidget(m_chipArea);
    m_chipScroll->viewport()->setAutoFillBackground(false);
    m_chipArea->setAutoFillBackground(false);
    if (desktop) {
        // A starting height. fitChipScroll() replaces it once the viewport has a width, and the
        // event filter does so again after a resize.
        m_chipScroll->setFixedHeight(280);
        m_chipScroll->installEventFilter(this);
        layout->addWidget(m_chipScroll);
    } else {
        // It takes the room the header and the buttons leave, whatever the
        // chips would like, so the page itself does not scroll.
        m_chipScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        // With its height hint ignored, the list could be squeezed to nothing on a low screen.
        // This floor keeps some chips in view and leaves the page to scroll instead.
        m_chipScroll->setMinimumHeight(qRound(scaledH(96)));
        layout->addWidget(m_chipScroll, 1);
    }
    layout->addSpacing(24);

    // Only the small screens show the busy state here.
    m_next = addNextFooter(desktop, content, desktop ? nullptr : &controller->isLoading, [this] { next(); }, this,
                           SmallAuthPage::Content::Fills);

    // A new list makes new chips; a new choice marks the chips there are.
    m_spec.chips->watch(m_chipArea, [this] { rebuildChips(); });
    m_spec.choice->watch(m_chipArea, [this] { markChoice(); });
    // Must stay last: it shows or hides m_next and sizes m_chipScroll, so the footer and the
    // scroll area have to exist already.
    rebuildChips();
}

// Reads the chips from the widget tree instead of a list of its own, so it is right only because
// rebuildChips() detaches the old ones at once.
QList<ChoiceChip *> ChoiceStepForm::chips() const
{
    return m_chipArea->findChildren<ChoiceChip *>(Qt::FindDirectChildrenOnly);
}

void ChoiceStepForm::rebuildChips()
{
    // A press can lead here from the chip's own signal, through choose() and clearSearch() to a
    // new list. Deleting the chip now would destroy the sender in the middle of its call, so
    // deleteLater() waits for the event loop. The layout item belongs to the caller after takeAt()
    // and can go right away.
    while (QLayoutItem *item = m_flow->takeAt(0)) {
        if (QWidget *chip = item->widget())
            chip->deleteLater();
        delete item;
    }
    // Children not yet deleted must not count as chips.
    for (ChoiceChip *old : m_chipArea->findChildren<ChoiceChip *>(Qt::FindDirectChildrenOnly))
        old->setParent(nullptr);
    const QString chosen = m_spec.choice->value();
    for (const QString &text : m_spec.chips->values()) {
        auto *chip = new ChoiceChip(text, text == chosen, m_desktop ? 1 : m_spec.smallChipLines,
                                    m_desktop ? 370 : qRound(scaledW(320)), m_chipArea);
        connect(chip, &QAbstractButton::clicked, this, [this, text] { choose(text); });
        m_flow->addWidget(chip);
    }
    // Next follows the choice and not the chips: if the filter drops the chosen text from the
    // list, no chip is marked but Next stays visible.
    m_next->setVisible(!chosen.isEmpty());
    fitChipScroll();
}

// Compares by text and changes the chips in place, so a new choice does not disturb the filtered
// list.
void ChoiceStepForm::markChoice()
{
    const QString chosen = m_spec.choice->value();
    for (ChoiceChip *chip : chips())
        chip->setChosen(chip->text() == chosen);
    m_next->setVisible(!chosen.isEmpty());
}

void ChoiceStepForm::fitChipScroll()
{
    // As high as the chips need, at most 280; more scrolls.
    if (!m_desktop)
        return;
    // Before the first layout the viewport may have no width, and a height worked out from it
    // would mean nothing. The Resize event brings another run later.
    const int width = m_chipScroll->viewport()->width();
    if (width <= 0)
        return;
    // Chips that need 120 get 120, those that need 400 get 280 and scroll, and an empty list still
    // gets 1.
    m_chipScroll->setFixedHeight(std::min(280, std::max(1, m_flow->heightForWidth(width))));
}

// Setting the fixed height causes another Resize, which comes back here; with the same width it
// gives the same height, so the exchange settles. The event is passed on and not swallowed.
bool ChoiceStepForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_chipScroll && watched == m_chipScroll && event->type() == QEvent::Resize)
        fitChipScroll();
    return QWidget::eventFilter(watched, event);
}

// Emptying the choice runs markChoice(), which unmarks the chips and hides Next. The filter has to
// be called by hand, as it otherwise runs on the user's edits and not when `search` is set from
// code.
void ChoiceStepForm::clearSearch()
{
    m_spec.search->set(QString());
    m_spec.choice->set(QString());
    m_spec.filter(QString());
}

// A press on the chosen chip takes the choice back: with "Retail" chosen, pressing "Retail" again
// empties the choice and the search and filters with an empty query. Pressing another chip just
// replaces the choice.
void ChoiceStepForm::choose(const QString &text)
{
    if (text == m_spec.choice->value()) {
        clearSearch();
        return;
    }
    m_spec.choice->set(text);
    // The search shows the choice; the chips stay as they were filtered.
    m_spec.search->set(text);
}

// Next is hidden while nothing is chosen; this test keeps an empty choice from moving on however
// the method is reached.
void ChoiceStepForm::next()
{
    if (m_spec.choice->value().isEmpty())
        return;
    if (m_spec.logChoiceOnNext)
        platform::log::debug(u"Selected role => ", m_spec.choice->value());
    open(m_spec.nextRoute);
}

namespace {

// The spec holds plain pointers into the controller, and its filter captures the controller
// itself, so the controller must outlive a form made from it. The two chip lines count on small
// screens; desktop chips keep to one.
ChoiceStepForm::Spec industrySpec(RegistrationController *controller)
{
    ChoiceStepForm::Spec spec;
    spec.icon = QStringLiteral("assets/svg/industry.svg");
    spec.heading = QStringLiteral("Which industry do you\n work in?");
    spec.searchHint = QStringLiteral("Search your industry");
    spec.nextRoute = QStringLiteral("/create-role");
    spec.search = &controller->industrySearchController;
    spec.chips = &controller->filteredIndustries;
    spec.choice = &controller->selectedIndustry;
    spec.filter = [controller](const QString &query) { controller->filterIndustries(query); };
    spec.smallChipLines = 2;
    return spec;
}

ChoiceStepForm::Spec roleSpec(RegistrationController *controller, bool desktop)
{
    ChoiceStepForm::Spec spec;
    spec.icon = QStringLiteral("assets/svg/role.svg");
    spec.heading = QStringLiteral("Describes Your Role");
    spec.searchHint = QStringLiteral("Search your role");
    spec.nextRoute = QStringLiteral("/create-company-info");
    spec.search = &controller->roleSearchController;
    spec.chips = &controller->filteredRoles;
    spec.choice = &controller->selectedRole;
    spec.filter = [controller](const QString &query) { controller->filterRoles(query); };
    spec.logChoiceOnNext = !desktop;
    return spec;
}

} // namespace

CreateIndustryScreen::CreateIndustryScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new ChoiceStepForm(true, m_controller, industrySpec(m_controller)); },
                         [this] { return new ChoiceStepForm(false, m_controller, industrySpec(m_controller)); },
                         parent)
    , m_controller(wizard())
{
    // A search left from an earlier visit keeps its filtered list.
    if (m_controller->industrySearchController().isEmpty())
        m_controller->filterIndustries(QString());
}

ChoiceStepForm *CreateIndustryScreen::form()
{
    return qobject_cast<ChoiceStepForm *>(currentForm());
}

CreateRoleScreen::CreateRoleScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new ChoiceStepForm(true, m_controller, roleSpec(m_controller, true)); },
                         [this] { return new ChoiceStepForm(false, m_controller, roleSpec(m_controller, false)); },
                         parent)
    , m_controller(wizard())
{
    // The same rule as for the industries: with a search text still there, filtering by an empty
    // query would show a list that does not match it.
    if (m_controller->roleSearchController().isEmpty())
        m_controller->filterRoles(QString());
}

ChoiceStepForm *CreateRoleScreen::form()
{
    return qobject_cast<ChoiceStepForm *>(currentForm());
}

// ---- company ---------------------------------------------------------------

LogoPicker::LogoPicker(int diameter, platform::RxString &logoPath, QWidget *parent)
    : QAbstractButton(parent)
    , m_diameter(diameter)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(tr("Company logo"));
    // The present path is loaded by hand, so a picker built after a logo was chosen, such as the
    // one of the other layout, starts with it; the watch brings later changes.
    load(logoPath());
    logoPath.watch(this, [this](const QString &path) { load(path); });
}

// QPixmap is also null for a file it cannot read, so an unreadable picture brings back the upload
// placeholder just as an empty path does.
void LogoPicker::load(const QString &path)
{
    m_picture = path.isEmpty() ? QPixmap() : QPixmap(path);
    update();
}

QSize LogoPicker::sizeHint() const
{
    return QSize(m_diameter, m_diameter);
}

void LogoPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moved in by 1 so that the ring of 1.5 drawn along this edge stays inside the widget.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (m_picture.isNull()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE9, 0xF5, 0xFC));
        painter.drawEllipse(circle);
        // A diameter of 80 gives an icon of 30, and 120 gives 45; the floor of 16 takes over below
        // a diameter of about 43.
        const int side = std::max(16, qRound(m_diameter * 0.375));
        app_icon::paint(painter, QRectF(circle.center() - QPointF(side / 2.0, side / 2.0), QSizeF(side, side)),
                        QStringLiteral("upload"), kBrandBlue);
        return;
    }
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.save();
    painter.setClipPath(clip);
    // Scaling to device pixels keeps the picture sharp on dense screens, and expanding makes its
    // shorter side fill the circle; `source` then cuts out the middle. At a pixel ratio of 1 and a
    // diameter of 80 the circle is 78 wide: a picture of 200 by 100 becomes 156 by 78, and
    // `source` starts at 39, 0 and takes 78 by 78.
    const QPixmap filled = m_picture.scaled(circle.size().toSize() * devicePixelRatioF(),
                                            Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const QRectF source((filled.width() - circle.width() * devicePixelRatioF()) / 2,
                        (filled.height() - circle.height() * devicePixelRatioF()) / 2,
                        circle.width() * devicePixelRatioF(), circle.height() * devicePixelRatioF());
    painter.drawPixmap(circle, filled, source);
    // The clip has to end here, as the ring's outer half and the badge reach beyond the circle and
    // would be cut off.
    painter.restore();
    painter.setPen(QPen(withOpacity(kBrandBlue, 0.3), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);

    // The camera badge at the lower right.
    const qreal badge = std::max(20.0, m_diameter * 0.3);
    // The badge's box touches the circle's right and bottom bounds. At a diameter of 80 it is 24
    // wide, and the inset below leaves 5.28 around its icon.
    const QRectF badgeRect(circle.right() - badge, circle.bottom() - badge, badge, badge);
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kBrandBlue);
    painter.drawEllipse(badgeRect);
    const qreal inset = badge * 0.22;
    app_icon::paint(painter, badgeRect.adjusted(inset, inset, -inset, -inset), QStringLiteral("camera"), Qt::white);
}

std::optional<QString> companyDomainRule(const QString &value)
{
    static const QRegularExpression domain(QStringLiteral(R"(^(?!:\/\/)([a-zA-Z0-9-]+\.)+[a-zA-Z]{2,}$)"));
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Please enter company domain");
    if (!domain.match(trimmed).hasMatch())
        return QStringLiteral("Please enter a valid company domain (e.g. example.com)");
    return std::nullopt;
}

namespace {

// Mirrors the focus of the domain input into the wizard.
class FocusMirror : public QObject
{
public:
    // The editor is both the parent and the watched object, so the mirror needs no other owner and
    // goes when the editor does. The flag is held by reference and must outlive the editor.
    FocusMirror(QWidget *editor, platform::RxBool &focused) : QObject(editor), m_focused(focused)
    {
        editor->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_focused.set(true);
        else if (event->type() == QEvent::FocusOut)
            m_focused.set(false);
        // The mirror only listens: returning false lets the editor handle its focus events as
        // usual.
        return false;
    }

private:
    platform::RxBool &m_focused;
};

const QString kDomainHint = QStringLiteral("Please enter company domain");
const QString kScheme = QStringLiteral("https://");

} // namespace

CreateCompanyInfoForm::CreateCompanyInfoForm(bool desktop, RegistrationController *controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_form(new AppForm(this, AutovalidateMode::Disabled))
{
    auto *content = new QWidget;
    QVBoxLayout *layout = contentColumn(content, desktop);
    // The picker stands where the other steps have their icon, and its diameter differs by form.
    // It shows what is in logoPath; a press only asks the controller for the source sheet.
    m_logo = new LogoPicker(desktop ? 80 : qRound(scaledW(120)), controller->logoPath, content);
    connect(m_logo, &QAbstractButton::clicked, this, [this] {
        if (m_controller)
            m_controller->showImageSourceBottomSheet();
    });
    addHeader(desktop, layout, m_logo, QStringLiteral("Share Your Company Information"), content);

    m_name = textInput(
        desktop, QStringLiteral("Please enter company name"),
        [](const QString &value) -> std::optional<QString> {
            if (value.isEmpty())
                return QStringLiteral("Please enter company name");
            return std::nullopt;
        },
        controller->businessNameController, m_form);
    m_domain = textInput(desktop, kDomainHint, companyDomainRule, controller->websiteController, m_form);

    // With focus the input shows the scheme in front and no hint.
    if (auto *field = qobject_cast<AuthTextField *>(m_domain)) {
        new FocusMirror(field->lineEdit(), controller->isWebsiteFocused);
        const auto show = [field](bool focused) {
            AuthInputDecoration decoration = authInputDecoration(focused ? QString() : kDomainHint);
            decoration.prefixText = focused ? kScheme : QString();
            decoration.prefixColor = auth_style::kLabel;
            field->setDecoration(decoration);
        };
        // The first call sets the look for the present flag, and the watch repeats it on changes.
        // `show` captures `field`, so the watch is tied to that same field. The scheme is a prefix
        // of the decoration, apart from the text that companyDomainRule() checks.
        show(controller->isWebsiteFocused());
        controller->isWebsiteFocused.watch(field, show);
    } else if (auto *field = qobject_cast<AppTextField *>(m_domain)) {
        new FocusMirror(field->editor(), controller->isWebsiteFocused);
        const auto show = [field](bool focused) {
            field->setHintText(focused ? QString() : kDomainHint);
            field->setPrefixText(focused ? kScheme : QString());
        };
        show(controller->isWebsiteFocused());
        controller->isWebsiteFocused.watch(field, show);
    }
    layout->addWidget(labelled(desktop, QStringLiteral("Company Name"), m_name, content));
    layout->addSpacing(16);
    layout->addWidget(labelled(desktop, QStringLiteral("Company Domain"), m_domain, content));
    layout->addSpacing(28);

    m_next = addNextFooter(desktop, content, &controller->isLoading, [this] { submit(); }, this);
}

// The last step, so it starts the sign-up instead of opening a route. The earlier entries are
// already in the controller, which is why nothing is passed along; a press while it is busy does
// nothing.
void CreateCompanyInfoForm::submit()
{
    if (!m_controller || m_controller->isLoading())
        return;
    if (m_form->validate())
        m_controller->signUpUser();
}

CreateCompanyInfoScreen::CreateCompanyInfoScreen(QWidget *parent)
    : ResponsiveAuthPage([this] { return new CreateCompanyInfoForm(true, m_controller); },
                         [this] { return new CreateCompanyInfoForm(false, m_controller); }, parent)
    , m_controller(wizard())
{}

CreateCompanyInfoForm *CreateCompanyInfoScreen::form()
{
    return qobject_cast<CreateCompanyInfoForm *>(currentForm());
}
