/*
 * Builds a three-step invoice wizard and a success page, and moves between them. Each change of
 * step or busy state ends in refreshChrome, which sets the step cells, the buttons and the visible
 * page from the screen's fields. Next has the controller check steps 0 and 1 before moving on, and
 * on step 2 it starts the create request. A returned invoice switches the outer stack to the
 * success page, whose tiles run the PDF actions on it. The step cells paint themselves and only
 * report taps, so the screen decides whether a tap changes the step.
 */
#include "app/invoices/add_invoice_screen.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/invoices/add_invoice_controller.h"
#include "app/invoices/invoice_detail_screen.h"
#include "app/invoices/invoice_controller.h"
#include "app/invoices/invoice_widgets.h"
#include "app/invoices/invoice_wizard_steps.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/primary_button.h"

#include "platform/clock/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

// ---- step cell -------------------------------------------------------------------------

InvoiceStepCell::InvoiceStepCell(int index, const QString &title, QWidget *parent)
    : QWidget(parent), m_index(index), m_title(title)
{
    setObjectName(u"stepCell%1"_s.arg(index));
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
}

QSize InvoiceStepCell::sizeHint() const
{
    // At least 80 wide, else the title plus 8: a title measuring 100 gives 108, one measuring 60
    // gives 80. The height of 64 holds the circle, centred at y 20, and the title band from 44 to
    // 62.
    return {qMax(80, fontMetrics().horizontalAdvance(m_title) + 8), 64};
}

void InvoiceStepCell::setLook(Look look)
{
    // refreshChrome calls this for each cell on every refresh, also when only a busy flag changed;
    // without this return each of those calls would start another animation.
    if (look == m_look)
        return;
    const qreal from = m_diameter;
    const qreal to = look == Look::Current ? 40 : 34;
    // The look, and with it the colours, switches at once; only the diameter moves gradually,
    // starting from the size now drawn.
    m_look = look;
    auto *animation = new QVariantAnimation(this);
    animation->setDuration(250);
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_diameter = value.toReal();
        update();
    });
    // The animation deletes itself when it ends. As a child of the cell it also goes away if the
    // cell is destroyed first.
    platform::Clock::startAnimation(animation, QAbstractAnimation::DeleteWhenStopped);
    update();
}

void InvoiceStepCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(0x00, 0x90, 0x56), blue(0x1E, 0x9B, 0xE1), grey(0xE2, 0xE8, 0xF0), greyText(0x67, 0x74, 0x89);
    // The y of 20 is shared with the connector lines built by the screen; moving one means moving
    // the other.
    const QPointF centre(width() / 2.0, 20);
    const QRectF circle(centre.x() - m_diameter / 2, centre.y() - m_diameter / 2, m_diameter, m_diameter);
    QColor titleColour = greyText;
    switch (m_look) {
    case Look::Done:
        p.setPen(QPen(green, 2));
        p.setBrush(QColor(0xE8, 0xF5, 0xE9));
        p.drawEllipse(circle);
        app_icon::paint(p, QRectF(centre.x() - 9, centre.y() - 9, 18, 18), u"check"_s, green);
        titleColour = green;
        break;
    case Look::Current: {
        p.setPen(QPen(blue, 2));
        p.setBrush(Qt::white);
        p.drawEllipse(circle);
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        // The filled disc keeps its radius of 16 while the ring around it follows m_diameter, so
        // only the ring grows when the step becomes current. The number's 32 by 32 box encloses
        // this disc.
        p.drawEllipse(centre, 16, 16);
        p.setPen(Qt::white);
        QFont font = p.font();
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(centre.x() - 16, centre.y() - 16, 32, 32), Qt::AlignCenter, QString::number(m_index + 1));
        titleColour = blue;
        break;
    }
    case Look::Later:
        p.setPen(QPen(grey, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
        p.setPen(greyText);
        p.drawText(circle, Qt::AlignCenter, QString::number(m_index + 1));
        break;
    }
    // Starts from the widget's font, not the painter's, because the Current case has made the
    // painter's font bold.
    QFont small = font();
    small.setPixelSize(11);
    p.setFont(small);
    p.setPen(titleColour);
    p.drawText(QRectF(0, 44, width(), 18), Qt::AlignCenter, m_title);
}

void InvoiceStepCell::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is released outside the cell does not count as a tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(m_index);
}

// ---- screen ------------------------------------------------------------------------------

AddInvoiceScreen::AddInvoiceScreen(QWidget *parent) : QWidget(parent), m_ctrl(addInvoiceController())
{
    setObjectName(u"AddInvoiceScreen"_s);
    invoice_ui::greyBackground(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages);

    auto *wizard = new QWidget(m_pages);
    auto *column = new QVBoxLayout(wizard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(CustomAppBar::secondary(u"New Invoice"_s, {.showBackButton = true}, wizard));

    auto *indicator = new QWidget(wizard);
    indicator->setObjectName(u"stepIndicator"_s);
    indicator->setAttribute(Qt::WA_StyledBackground);
    indicator->setStyleSheet(u"#stepIndicator{background:white;border-bottom:1px solid #E2E8F0;}"_s);
    auto *cells = new QHBoxLayout(indicator);
    cells->setContentsMargins(12, 10, 12, 6);
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            // A line at the height of the circles' centres.
            auto *holder = new QWidget(indicator);
            holder->setFixedHeight(40);
            auto *holderColumn = new QVBoxLayout(holder);
            // Margins of 19 above and below a 2 pixel line fill the holder's 40 pixels and put the
            // line's middle at y 20, level with the circles.
            holderColumn->setContentsMargins(0, 19, 0, 19);
            auto *connector = new QFrame(holder);
            connector->setFixedHeight(2);
            connector->setMinimumWidth(16);
            holderColumn->addWidget(connector);
            m_connectors.append(connector);
            cells->addWidget(holder, 1, Qt::AlignTop);
        }
        auto *cell = new InvoiceStepCell(i, kStepTitles.at(i), indicator);
        connect(cell, &InvoiceStepCell::tapped, this, [this](int index) {
            // Only steps already passed can be reopened from here.
            if (index < m_currentStep)
                showStep(index);
        });
        m_cells.append(cell);
        cells->addWidget(cell);
    }
    column->addWidget(indicator);

    m_steps = new QStackedWidget(wizard);
    // The order must match kStepTitles and the step numbers tested in _onNext. The review step
    // gets showStep itself, so it can send the user to an earlier step.
    const QList<QWidget *> views = {new InvoiceDetailsStep, new LineItemsStep, new ReviewStep([this](int step) { showStep(step); })};
    for (QWidget *view : views) {
        QScrollArea *scroll = plainScroll();
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        invoice_ui::greyBackground(view);
        // The scroll area takes ownership of the view, which was created without a parent.
        scroll->setWidget(view);
        m_steps->addWidget(scroll);
    }
    column->addWidget(m_steps, 1);

    auto *bar = new QWidget(wizard);
    bar->setObjectName(u"wizardBar"_s);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(u"#wizardBar{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 12);
    barRow->setSpacing(12);
    auto *back = new QPushButton(u"Back"_s, bar);
    back->setObjectName(u"wizardBack"_s);
    back->setFixedHeight(50);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(u"#wizardBack{background:white;color:#475569;border:1px solid #CBD5E1;border-radius:10px;font-size:15px;font-weight:600;}"_s);
    connect(back, &QPushButton::clicked, this, [this] { _onBack(); });
    m_back = back;
    barRow->addWidget(back, 1);
    m_primary = new PrimaryButton(u"Next"_s, bar);
    m_primary->setObjectName(u"wizardNext"_s);
    m_primary->setFixedButtonHeight(50);
    m_primary->setRadius(10);
    m_primary->setAction([this] { _onNext(); });
    barRow->addWidget(m_primary, 1);
    column->addWidget(bar);
    m_pages->addWidget(wizard);

    // The wizard was added first and so is page 0; this call adds page 1, the index refreshChrome
    // uses for success. The first refresh comes last because it touches the cells, the buttons and
    // both stacks.
    buildSuccessPage();
    refreshChrome();
}

void AddInvoiceScreen::buildSuccessPage()
{
    m_success = new QWidget(m_pages);
    m_success->setObjectName(u"invoiceSuccess"_s);
    auto *column = new QVBoxLayout(m_success);
    column->setContentsMargins(0, 0, 0, 0);
    CustomAppBar::Params bar;
    bar.title = u"Invoice Generated"_s;
    bar.showBackButton = true;
    bar.shadow = false;
    column->addWidget(new CustomAppBar(bar, m_success));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(24, 24, 24, 24);
    body->setSpacing(14);
    body->addStretch();
    QLabel *ring = app_icon::view(u"check"_s, 34, Qt::white, m_success);
    ring->setStyleSheet(u"background:#009056;border:14px solid #DCFCE7;border-radius:46px;"_s);
    // A 92 pixel square with a radius of 46 becomes a circle; its 14 pixel border leaves 64 pixels
    // for the 34 pixel check mark.
    ring->setFixedSize(92, 92);
    ring->setAlignment(Qt::AlignCenter);
    body->addWidget(ring, 0, Qt::AlignHCenter);
    auto *heading = invoice_ui::label(u"Invoice Successfully Generated!"_s, u"font-size:22px;font-weight:700;color:#1B1B1B;"_s, m_success);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    body->addWidget(heading);
    m_sentence = new QLabel(m_success);
    m_sentence->setTextFormat(Qt::RichText);
    m_sentence->setWordWrap(true);
    m_sentence->setAlignment(Qt::AlignCenter);
    m_sentence->setStyleSheet(u"font-size:14px;color:#475569;"_s);
    body->addWidget(m_sentence);

    auto *spinner = new LoadingSpinner(m_success);
    spinner->setDiameter(28);
    spinner->hide();
    m_successSpinner = spinner;
    body->addWidget(spinner, 0, Qt::AlignHCenter);
    m_successActions = new QWidget(m_success);
    auto *row = new QHBoxLayout(m_successActions);
    row->setSpacing(24);
    struct Action {
        QString iconName, caption;
        int which;
    };
    const QList<Action> actions = {{u"download"_s, u"Download PDF"_s, 0}, {u"mail"_s, u"Send via Email"_s, 1}, {u"share"_s, u"Print"_s, 2}};
    row->addStretch();
    for (const Action &action : actions) {
        // The action number is captured by value, because the loop variable is gone by the time
        // the tile is clicked.
        auto *tile = new InvoiceActionTile(action.iconName, action.caption, [this, which = action.which] {
            // The handlers below dereference the invoice, so it must be present; a click while
            // another action is busy is dropped.
            if (!m_createdInvoice || m_isActionLoading)
                return;
            // Handed to the action so that it can report its busy state, which swaps the tiles for
            // the spinner.
            const auto setBusy = [this](bool busy) { _setActionLoading(busy); };
            if (which == 0) {
                [[maybe_unused]] auto t = m_actions.handleDownloadInvoice(*m_createdInvoice, setBusy);
            } else if (which == 1) {
                [[maybe_unused]] auto t = m_actions.handleEmailInvoice(*m_createdInvoice, setBusy);
            } else {
                [[maybe_unused]] auto t = m_actions.handleShareInvoice(*m_createdInvoice, setBusy);
            }
        }, m_successActions);
        m_successButtons.append(tile);
        row->addWidget(tile);
        row->addStretch();
    }
    body->addWidget(m_successActions);
    body->addStretch();
    column->addLayout(body, 1);
    m_pages->addWidget(m_success);
}

QWidget *AddInvoiceScreen::stepView(int index) const
{
    // Each page of the stack is a scroll area wrapped around the real step view. An index out of
    // range gives no widget, the cast then yields null, and so does this method.
    auto *scroll = qobject_cast<QScrollArea *>(m_steps->widget(index));
    return scroll ? scroll->widget() : nullptr;
}

void AddInvoiceScreen::showStep(int step)
{
    // Out-of-range requests land on the nearest step: -1 becomes 0 and 5 becomes 2.
    m_currentStep = std::clamp(step, 0, 2);
    refreshChrome();
}

void AddInvoiceScreen::refreshChrome()
{
    m_steps->setCurrentIndex(m_currentStep);

    // Steps before the current one are done, those after it come later. At step 1 the looks are
    // Done, Current, Later.
    for (int i = 0; i < m_cells.size(); ++i)
        m_cells[i]->setLook(i < m_currentStep ? InvoiceStepCell::Look::Done
                            : i == m_currentStep ? InvoiceStepCell::Look::Current
                                                 : InvoiceStepCell::Look::Later);
    // Connector i joins steps i and i + 1, so it turns green once step i is passed: at step 1 the
    // first is green and the second grey.
    for (int i = 0; i < m_connectors.size(); ++i)
        m_connectors[i]->setStyleSheet(i < m_currentStep ? u"background:#009056;"_s : u"background:#E2E8F0;"_s);
    m_back->setVisible(m_currentStep > 0);
    m_primary->setTitle(m_currentStep == 2 ? u"Finish"_s : u"Next"_s);
    m_primary->setLoading(m_isSubmitting);
    // The invoice is dereferenced below, so the flag alone is not enough.
    const bool success = m_isSuccess && m_createdInvoice;
    m_pages->setCurrentIndex(success ? 1 : 0);
    if (success) {
        const QString name = m_createdInvoice->clientDetails.name;
        m_sentencePlain = u"The invoice for "_s + name + u" has been processed and is ready."_s;
        // The label shows rich text, so the name is escaped; otherwise a name containing "<" or
        // "&" could be read as markup. The plain copy above needs no escaping.
        m_sentence->setText(u"The invoice for <b>%1</b> has been processed and is ready."_s.arg(name.toHtmlEscaped()));
        m_successActions->setVisible(!m_isActionLoading);
        m_successSpinner->setVisible(m_isActionLoading);
    }
}

QString AddInvoiceScreen::successSentence() const
{
    return m_sentencePlain;
}

void AddInvoiceScreen::_onNext()
{
    // A failed check leaves the step unchanged. The controller's step 1 and step 2 are the indexes
    // 0 and 1 here.
    if (m_currentStep == 0 && !m_ctrl.validateStep1())
        return;
    if (m_currentStep == 1 && !m_ctrl.validateStep2())
        return;
    if (m_currentStep > 1) {
        // The task is not awaited; _onSubmit updates the screen itself when the answer arrives.
        [[maybe_unused]] auto t = _onSubmit();
        return;
    }
    showStep(m_currentStep + 1);
}

void AddInvoiceScreen::_onBack()
{
    if (m_currentStep > 0)
        showStep(m_currentStep - 1);
}

QCoro::Task<void> AddInvoiceScreen::_onSubmit()
{
    // The flag is set before the wait begins, so a second Finish during the request returns here
    // and creates no second invoice.
    if (m_isSubmitting)
        co_return;
    QPointer<AddInvoiceScreen> self(this);
    m_isSubmitting = true;
    refreshChrome();
    const std::optional<InvoiceModel> created = co_await m_ctrl.submitInvoice();
    // The screen may have been destroyed during the wait; no member may be touched before this
    // test.
    if (!self)
        co_return;
    m_isSubmitting = false;
    // With no invoice returned the user stays in the wizard with the entries kept by the
    // controller, and Finish can be used again.
    if (created) {
        m_createdInvoice = created;
        m_isSuccess = true;
        InvoiceController::reloadCurrentTabIfRegistered();
    }
    refreshChrome();
}

void AddInvoiceScreen::_setActionLoading(bool busy)
{
    m_isActionLoading = busy;
    refreshChrome();
}
