/*
 * Builds the form that collects a template's name and type and hands both to the
 * TemplateController. Edits in either field run updateNext, which sets the state of the Next
 * button and of the error line from the current field values, so no separate validity state has to
 * be kept in step. The one thing remembered is m_touched, which holds the error back until the
 * name has been edited. next() passes the values on, and cancel() leaves the page through
 * whichever navigation is available.
 */
#include "app/templates/desktop/create_template_screen_desktop.h"
#include "app/lists/table/dt_chevron_combo_box.h"

#include "app/core/desktop_nav_controller.h"
#include "app/lists/table/dt_loaded_list_page.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/template_controller.h"

#include "platform/locator/locator.h"
#include "platform/router/router.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

QLabel *createPageLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(dtFont(13, 600));
    label->setStyleSheet(u"color:#1B1B1B;"_s);
    return label;
}

} // namespace

CreateTemplateScreenDesktop::CreateTemplateScreenDesktop(QWidget *parent)
    : QWidget(parent), m_ctrl(&TemplateController::findOrPut())
{
    setObjectName(u"CreateTemplateScreenDesktop"_s);
    QVBoxLayout *column = dtPageColumn(this);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(u"Create New Template"_s, this);
    title->setFont(dtFont(22, 700));
    title->setStyleSheet(u"color:#1B1B1B;"_s);
    header->addWidget(title, 1);
    auto *cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setObjectName(u"createCancel"_s);
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setStyleSheet(u"QPushButton{color:#334155;border:none;font-size:14px;font-weight:600;padding:8px 16px;}"_s);
    // The local button pointer hides the method of the same name, so the call has to be written
    // with this->. The same goes for next below.
    connect(cancel, &QPushButton::clicked, this, [this] { this->cancel(); });
    header->addWidget(cancel);
    auto *next = new QPushButton(u"Next"_s, this);
    next->setObjectName(u"createNext"_s);
    next->setCursor(Qt::PointingHandCursor);
    next->setMinimumSize(96, 40);
    next->setStyleSheet(u"QPushButton{color:white;background:#2196F3;border:none;border-radius:8px;font-size:14px;font-weight:600;padding:0 20px;}"
                        "QPushButton:disabled{background:#E2E8F0;color:#64748B;}"_s);
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    m_next = next;
    header->addWidget(next);
    column->addLayout(header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    auto *holder = new QWidget;
    holder->setStyleSheet(u"background:transparent;"_s);
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    auto *card = new QFrame(holder);
    card->setObjectName(u"createCard"_s);
    card->setStyleSheet(u"#createCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *form = new QVBoxLayout(card);
    form->setContentsMargins(24, 24, 24, 24);
    form->setSpacing(8);
    const QString fieldStyle = u"border:1px solid #D0D5DD;border-radius:8px;padding:0 12px;font-size:14px;background:white;min-height:42px;"_s;

    form->addWidget(createPageLabel(u"Template Name"_s, card));
    m_name = new QLineEdit(card);
    m_name->setObjectName(u"createName"_s);
    m_name->setPlaceholderText(u"Enter template name"_s);
    m_name->setStyleSheet(u"QLineEdit{"_s + fieldStyle + u"}QLineEdit:focus{border-color:#2196F3;}"_s);
    form->addWidget(m_name);
    m_error = new QLabel(card);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(u"color:#DC2626;font-size:12px;"_s);
    m_error->hide();
    form->addWidget(m_error);
    form->addSpacing(8);

    form->addWidget(createPageLabel(u"Template Type"_s, card));
    m_type = new DtChevronComboBox(card);
    m_type->setObjectName(u"createType"_s);
    m_type->setPlaceholderText(u"Select template type"_s);
    m_type->addItem(u"Email"_s, u"EMAIL"_s);
    m_type->addItem(u"WhatsApp"_s, u"WHATSAPP"_s);
    // Adding the first item to an empty combo box selects it. Going back to -1 brings up the
    // placeholder and makes canSubmit false until the user picks a type.
    m_type->setCurrentIndex(-1);
    // The arrow's place is styled with the field, or it keeps a stray frame.
    m_type->setStyleSheet(u"QComboBox{"_s + fieldStyle + u"}QComboBox:focus{border-color:#2196F3;}"_s
                          + DtChevronComboBox::arrowPlaceStyle());
    form->addWidget(m_type);
    holderColumn->addWidget(card);
    holderColumn->addStretch();
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);

    // Connected after the fields are filled in, so building the form does not count as an edit.
    // Choosing a type first leaves m_touched false, and a name still blank is then not reported as
    // an error.
    connect(m_name, &QLineEdit::textChanged, this, [this] {
        m_touched = true;
        updateNext();
    });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { updateNext(); });
    updateNext();
}

QString CreateTemplateScreenDesktop::nameError() const
{
    // isHidden tells whether the label itself was hidden. isVisible would also be false while the
    // page is not on screen, and the error would be lost then.
    return m_error->isHidden() ? QString() : m_error->text();
}

bool CreateTemplateScreenDesktop::canSubmit() const
{
    // Spaces alone do not make a name: "  " with Email chosen gives false, "Offer" with index -1
    // gives false, and "Offer" with index 0 gives true.
    return !m_name->text().trimmed().isEmpty() && m_type->currentIndex() >= 0;
}

void CreateTemplateScreenDesktop::updateNext()
{
    m_next->setEnabled(canSubmit());
    const bool blank = m_name->text().trimmed().isEmpty();
    // The text is set even when there is no error, and visibility alone decides whether it counts;
    // nameError relies on that.
    m_error->setText(u"Template name is required"_s);
    m_error->setVisible(m_touched && blank);
}

void CreateTemplateScreenDesktop::next()
{
    // next() is public and can be called without the button, so the button's disabled state is not
    // enough here. m_ctrl turns null once the controller is destroyed, and the call then does
    // nothing.
    if (!canSubmit() || !m_ctrl)
        return;
    // A new template starts from an empty form, whatever an earlier edit
    // left in the controller.
    m_ctrl->startNewTemplate(m_name->text().trimmed(), m_type->currentData().toString());
}

void CreateTemplateScreenDesktop::cancel()
{
    // The desktop navigation goes first, provided it is registered and has a page to pop.
    // Otherwise the router goes back, and with no router the page stays as it is.
    if (auto *nav = platform::Locator::instance().tryFind<DesktopNavController>(); nav && nav->canPop()) {
        nav->pop();
        return;
    }
    if (auto *router = platform::Router::instance())
        router->back();
}
