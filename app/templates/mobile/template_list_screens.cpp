#include "app/templates/mobile/template_list_screens.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/app_smart_refresh.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/table/dt_selection.h"
#include "app/templates/mobile/template_sheets.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/widgets/app_html_view.h"

#include "platform/router/router.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace td = template_display;

namespace {

QLabel *plainText(const QString &text, const QString &style, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QFrame *whiteCard(QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"whiteCard"_s);
    card->setStyleSheet(u"#whiteCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    return card;
}

QString cardDate(const Template &t)
{
    if (t.updatedOn && !t.updatedOn->isEmpty())
        return u"Updated "_s + formatDate(*t.updatedOn);
    if (t.createdOn && !t.createdOn->isEmpty())
        return u"Created "_s + formatDate(*t.createdOn);
    return {};
}

} // namespace

// ---- card ---------------------------------------------------------------------

TemplateCard::TemplateCard(const Template &t, bool selectionMode, bool selected, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"templateCard"_s);
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = whiteCard(this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    m_badge = t.templateType.toUpper() == u"WHATSAPP" ? u"WhatsApp"_s : u"Email"_s;
    auto *badge = new QFrame(card);
    badge->setObjectName(u"typeBadge"_s);
    badge->setStyleSheet(u"#typeBadge{background:#E3F2FD;border-radius:10px;}"_s);
    auto *badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(8, 3, 10, 3);
    badgeRow->setSpacing(4);
    badgeRow->addWidget(templateTypeIcon(t.templateType.toUpper() == u"WHATSAPP" ? u"WHATSAPP"_s : u"EMAIL"_s, 14, badge));
    badgeRow->addWidget(templateChip(m_badge, u"color:#2196F3;padding:0;"_s, badge));
    top->addWidget(badge);
    top->addStretch();
    if (selectionMode) {
        auto *box = new QCheckBox(card);
        box->setObjectName(u"cardCheck"_s);
        box->setChecked(selected);
        connect(box, &QCheckBox::clicked, this, [this] { emit tapped(); });
        top->addWidget(box);
    } else {
        auto *more = new QToolButton(card);
        more->setObjectName(u"cardMenu"_s);
        more->setText(u"⋮"_s);
        more->setAutoRaise(true);
        more->setPopupMode(QToolButton::InstantPopup);
        // The dots are the whole mark: no menu arrow beside them.
        more->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
        auto *menu = new QMenu(more);
        menu->addAction(u"View"_s, this, [this] { emit menuChosen(u"preview"_s); });
        menu->addAction(u"Edit"_s, this, [this] { emit menuChosen(u"edit"_s); });
        more->setMenu(menu);
        top->addWidget(more);
    }
    column->addLayout(top);

    m_name = t.templateName.isEmpty() ? u"Untitled Template"_s : t.templateName;
    auto *name = new QLabel(card);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(u"font-size:15px;font-weight:700;color:#1B1B1B;"_s);
    name->setText(name->fontMetrics().elidedText(m_name, Qt::ElideRight, 320));
    column->addWidget(name);

    const QString subject = t.templateSubject.value_or(QString());
    const QString line = subject.isEmpty() ? t.contentPreview() : subject;
    m_hasContent = !line.isEmpty();
    if (m_hasContent) {
        AppHtmlView::Options options{.html = line, .maxLines = 1, .overflow = AppHtmlView::Overflow::Ellipsis};
        options.color = QColor(0x67, 0x74, 0x89);
        column->addWidget(new AppHtmlView(options, card));
    }

    auto *bottom = new QHBoxLayout;
    const QString status = td::capitaliseWords(t.templateStatus);
    bottom->addWidget(templateChip(status, u"background:%1;color:white;"_s.arg(td::toneColor(td::cardStatusTone(t.templateStatus)).name()), card));
    bottom->addWidget(templateChip(t.isActive ? u"Active"_s : u"Inactive"_s, u"border:1px solid #CBD5E1;color:#334155;"_s, card));
    bottom->addStretch();
    m_date = cardDate(t);
    bottom->addWidget(plainText(m_date, u"font-size:12px;color:#677489;"_s, card));
    column->addLayout(bottom);
}

void TemplateCard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
    QWidget::mouseReleaseEvent(event);
}

// ---- list ---------------------------------------------------------------------

TemplatesScreen::TemplatesScreen(QWidget *parent) : QWidget(parent), m_ctrl(TemplateController::findOrPut())
{
    setObjectName(u"TemplatesScreen"_s);
    m_refresh = new RefreshController(this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The two app bars.
    m_bars = new QStackedWidget(this);
    auto *checklist = new QToolButton;
    checklist->setObjectName(u"checklistIcon"_s);
    checklist->setText(u"☑"_s);
    checklist->setAutoRaise(true);
    checklist->setStyleSheet(u"color:#2196F3;font-size:20px;"_s);
    connect(checklist, &QToolButton::clicked, this, [this] { m_ctrl.toggleSelectionMode(); });
    m_checklist = checklist;
    m_bars->addWidget(CustomAppBar::secondary(u"Templates"_s,
                                              {.actions = {checklist}, .onBackPressed = [this] { back(); },
                                               .showBackButton = true},
                                              m_bars));
    auto *selectionBar = new QWidget(m_bars);
    auto *selectionRow = new QHBoxLayout(selectionBar);
    selectionRow->setContentsMargins(8, 0, 8, 0);
    auto *close = new QToolButton(selectionBar);
    close->setObjectName(u"selectionClose"_s);
    close->setText(u"✕"_s);
    close->setAutoRaise(true);
    close->setStyleSheet(u"color:#2196F3;font-size:18px;"_s);
    connect(close, &QToolButton::clicked, this, [this] { m_ctrl.clearSelection(); });
    selectionRow->addWidget(close);
    m_selectedTitle = plainText(QString(), u"font-size:17px;font-weight:600;color:#1B1B1B;"_s, selectionBar);
    m_selectedTitle->setAlignment(Qt::AlignCenter);
    selectionRow->addWidget(m_selectedTitle, 1);
    auto *selectAll = new QPushButton(u"Select All"_s, selectionBar);
    selectAll->setObjectName(u"selectAll"_s);
    selectAll->setFlat(true);
    selectAll->setCheckable(true);
    selectAll->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
    connect(selectAll, &QPushButton::clicked, this, [this] { selectAllOrNone(); });
    m_selectAll = selectAll;
    selectionRow->addWidget(selectAll);
    selectionBar->setFixedHeight(CustomAppBar::kHeight);
    m_bars->addWidget(selectionBar);
    m_bars->setFixedHeight(CustomAppBar::kHeight);
    column->addWidget(m_bars);

    // The scrolling list.
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setObjectName(u"templatesContent"_s);
    content->setStyleSheet(u"#templatesContent{background:#F5F7FA;}"_s);
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 12, 16, 80);
    rows->setSpacing(10);
    m_selectionStrip = new QFrame(content);
    m_selectionStrip->setObjectName(u"selectionStrip"_s);
    m_selectionStrip->setStyleSheet(u"#selectionStrip{background:#E3F2FD;border-radius:10px;}"_s);
    auto *strip = new QHBoxLayout(m_selectionStrip);
    m_selectionText = plainText(QString(), u"color:#1B1B1B;font-size:13px;"_s, m_selectionStrip);
    strip->addWidget(m_selectionText, 1);
    auto *remove = new QPushButton(u"Delete"_s, m_selectionStrip);
    remove->setObjectName(u"selectionDelete"_s);
    remove->setStyleSheet(u"QPushButton{background:#DC2626;color:white;border:none;border-radius:8px;padding:6px 12px;}"
                          "QPushButton:disabled{background:#FCA5A5;}"_s);
    connect(remove, &QPushButton::clicked, this, [this] { deleteConfirmed(); });
    m_delete = remove;
    strip->addWidget(remove);
    auto *cancel = new QPushButton(u"Cancel"_s, m_selectionStrip);
    cancel->setStyleSheet(u"QPushButton{background:#E2E8F0;color:#334155;border:none;border-radius:8px;padding:6px 12px;}"_s);
    connect(cancel, &QPushButton::clicked, this, [this] { m_ctrl.clearSelection(); });
    strip->addWidget(cancel);
    rows->addWidget(m_selectionStrip);

    m_search = new QLineEdit(content);
    m_search->setObjectName(u"templatesSearch"_s);
    m_search->setPlaceholderText(u"Search"_s);
    m_search->setMinimumHeight(42);
    m_search->setClearButtonEnabled(true);
    m_search->setStyleSheet(u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:10px;padding:0 12px;font-size:14px;}"_s);
    m_search->setText(m_ctrl.searchQuery());
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString &text) { m_ctrl.onSearchChanged(text); });
    rows->addWidget(m_search);
    m_count = plainText(QString(), u"color:#677489;font-size:13px;"_s, content);
    rows->addWidget(m_count);
    m_cardsHost = new QWidget(content);
    m_cardsColumn = new QVBoxLayout(m_cardsHost);
    m_cardsColumn->setContentsMargins(0, 0, 0, 0);
    m_cardsColumn->setSpacing(10);
    rows->addWidget(m_cardsHost);
    m_placeholder = new TeamListShimmer(6, content);
    rows->addWidget(m_placeholder);
    m_empty = new EmptyStateWidget(u"No templates found"_s, {.imagePath = u"assets/svg/template_more.svg"_s}, content);
    rows->addWidget(m_empty);
    m_loadError = new DtLoadErrorPanel(u"templates"_s, [this] { refresh(); }, content);
    rows->addWidget(m_loadError);
    rows->addStretch();
    scroll->setWidget(content);
    m_smart = new AppSmartRefresh(scroll, m_refresh, m_ctrl.hasMore(), [this] { refresh(); }, [this] { loadMore(); },
                                  nullptr, this);
    column->addWidget(m_smart, 1);

    auto *add = new QPushButton(u"+"_s, this);
    add->setObjectName(u"addTemplateFab"_s);
    add->setFixedSize(56, 56);
    add->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:28px;font-size:28px;}"_s);
    connect(add, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto asking = showTemplateTypeBottomSheet(this); });
    m_add = add;

    m_ctrl.templates.watch(this, [this] { rebuildCards(); });
    m_ctrl.isLoading.watch(this, [this] { rebuildCards(); });
    m_ctrl.loadFailure.watch(this, [this] { rebuildCards(); });
    m_ctrl.isSelectionMode.watch(this, [this] { rebuildBars(); rebuildCards(); });
    m_ctrl.selectedTemplateIds.watch(this, [this] { rebuildBars(); rebuildCards(); });
    m_ctrl.totalCount.watch(this, [this] { rebuildCards(); });
    m_ctrl.hasMore.watch(this, [this] { m_smart->setEnablePullUp(m_ctrl.hasMore()); });
    m_ctrl.searchQuery.watch(this, [this] {
        if (m_search->text() != m_ctrl.searchQuery())
            m_search->setText(m_ctrl.searchQuery());
    });
    rebuildBars();
    rebuildCards();
}

TemplatesScreen::~TemplatesScreen() = default;

QList<TemplateCard *> TemplatesScreen::cards() const
{
    return m_cardsHost->findChildren<TemplateCard *>(Qt::FindDirectChildrenOnly);
}

QString TemplatesScreen::countText() const
{
    return m_count->isVisibleTo(this) ? m_count->text() : QString();
}

bool TemplatesScreen::showsEmptyState() const
{
    return m_empty->isVisibleTo(this);
}

bool TemplatesScreen::showsChecklistIcon() const
{
    return m_bars->currentIndex() == 0 && m_checklist->isVisibleTo(this);
}

void TemplatesScreen::rebuildBars()
{
    const bool selecting = m_ctrl.isSelectionMode();
    const int n = int(m_ctrl.selectedTemplateIds.size());
    m_bars->setCurrentIndex(selecting ? 1 : 0);
    m_selectedTitle->setText(u"%1 selected"_s.arg(n));
    m_selectAll->setChecked(n == m_ctrl.templates.size() && n > 0);
    m_selectionStrip->setVisible(selecting);
    m_selectionText->setText(u"%1 template(s) selected"_s.arg(n));
    m_delete->setEnabled(n > 0);
    m_search->setVisible(!selecting);
}

void TemplatesScreen::rebuildCards()
{
    const bool loading = m_ctrl.isLoading();
    const bool empty = m_ctrl.templates.isEmpty();
    // A failed load of the list is told in its place, with no count of rows it lacks.
    const bool failed = !loading && empty && m_ctrl.loadFailure().has_value();
    m_checklist->setVisible(!empty);
    m_count->setVisible(!loading && !empty);
    m_count->setText(u"Showing %1 Templates"_s.arg(m_ctrl.totalCount()));
    m_placeholder->setVisible(loading && empty);
    m_empty->setVisible(!loading && empty && !failed);
    m_loadError->setVisible(failed);
    if (failed)
        m_loadError->setReason(*m_ctrl.loadFailure());
    m_add->setVisible(!loading && !m_ctrl.isSelectionMode());
    m_add->move(width() - 72, height() - 72);
    m_add->raise();

    for (TemplateCard *card : cards())
        delete card;
    const bool selecting = m_ctrl.isSelectionMode();
    const QList<qint64> selected = m_ctrl.selectedTemplateIds.values();
    for (const Template &t : m_ctrl.templates()) {
        auto *card = new TemplateCard(t, selecting, selected.contains(t.id), m_cardsHost);
        const qint64 id = t.id;
        QPointer<TemplatesScreen> self(this);
        connect(card, &TemplateCard::tapped, this, [this, t, id] {
            if (m_ctrl.isSelectionMode())
                m_ctrl.toggleTemplateSelection(id);
            else
                openPreview(t);
        });
        connect(card, &TemplateCard::menuChosen, this, [this, t](const QString &value) {
            if (value == u"preview")
                openPreview(t);
            else
                m_ctrl.editTemplate(t);
        });
        m_cardsColumn->addWidget(card);
    }
}

void TemplatesScreen::selectAllOrNone()
{
    if (!m_ctrl.templates.isEmpty() && m_ctrl.selectedTemplateIds.size() == m_ctrl.templates.size())
        m_ctrl.selectedTemplateIds.clear();
    else
        m_ctrl.selectAllTemplates();
    rebuildBars();
}

void TemplatesScreen::back()
{
    m_ctrl.clearSearch();
    m_search->clear();
    closeCurrentPage(this);
}

void TemplatesScreen::openPreview(const Template &t)
{
    if (auto *router = platform::Router::instance())
        router->toNamed(u"/template-preview"_s, QVariantMap{{u"id"_s, qint64(t.id)}});
}

QCoro::Task<void> TemplatesScreen::deleteConfirmed()
{
    QPointer<TemplatesScreen> self(this);
    const int n = int(m_ctrl.selectedTemplateIds.size());
    if (n == 0)
        co_return;
    const bool confirmed = co_await dtConfirmDelete(
        this, {u"Delete Templates"_s, u"Are you sure you want to delete %1 template(s)?"_s.arg(n)},
        DtConfirmLook::TextButtons, u"templatesDeleteConfirm"_s);
    if (!self || !confirmed)
        co_return;
    const bool deleted = co_await m_ctrl.deleteSelectedTemplates();
    if (!self)
        co_return;
    if (deleted && m_ctrl.selectedTemplateIds.size() == 0)
        customSnackBar(this, u"Templates deleted successfully"_s, ToastType::success);
    else if (deleted)
        // Some went, some stayed: say both.
        customSnackBar(this, m_ctrl.errorMessage(), ToastType::warning);
    else
        customSnackBar(this, m_ctrl.errorMessage().isEmpty() ? u"Failed to delete templates"_s : m_ctrl.errorMessage(),
                       ToastType::failed);
}

QCoro::Task<void> TemplatesScreen::refresh()
{
    QPointer<TemplatesScreen> self(this);
    co_await m_ctrl.refreshTemplates();
    if (!self)
        co_return;
    if (m_ctrl.errorMessage().isEmpty())
        m_refresh->refreshCompleted();
    else
        m_refresh->refreshFailed();
}

QCoro::Task<void> TemplatesScreen::loadMore()
{
    QPointer<TemplatesScreen> self(this);
    co_await m_ctrl.fetchTemplates(true);
    if (!self)
        co_return;
    if (!m_ctrl.errorMessage().isEmpty())
        m_refresh->loadFailed();
    else if (m_ctrl.hasMore())
        m_refresh->loadComplete();
    else
        m_refresh->loadNoData();
}

// ---- details ------------------------------------------------------------------

TemplatePreviewScreen::TemplatePreviewScreen(QVariantMap arguments, QWidget *parent)
    : QWidget(parent), m_ctrl(TemplateController::findOrPut()), m_arguments(std::move(arguments))
{
    setObjectName(u"TemplatePreviewScreen"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xF5, 0xF7, 0xFA));
    setPalette(palette);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *more = new QToolButton;
    more->setObjectName(u"detailsMenu"_s);
    more->setText(u"⋮"_s);
    more->setAutoRaise(true);
    more->setPopupMode(QToolButton::InstantPopup);
    more->setStyleSheet(u"QToolButton::menu-indicator{image:none;width:0;}"_s);
    auto *menu = new QMenu(more);
    menu->addAction(u"Edit"_s, this, [this] { edit(); });
    more->setMenu(menu);
    column->addWidget(CustomAppBar::secondary(u"Template Details"_s, {.actions = {more}, .showBackButton = true}, this));
    m_body = new QStackedWidget(this);
    m_body->addWidget(new TemplatePreviewShimmer(m_body));
    auto *error = new QWidget(m_body);
    auto *errorColumn = new QVBoxLayout(error);
    errorColumn->addStretch();
    errorColumn->addWidget(plainText(u"⚠"_s, u"color:#DC2626;font-size:48px;"_s, error), 0, Qt::AlignHCenter);
    m_error = plainText(QString(), u"color:#1B1B1B;font-size:14px;"_s, error);
    m_error->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(m_error);
    errorColumn->addStretch();
    m_body->addWidget(error);
    auto *missing = plainText(u"Template not found"_s, u"color:#677489;font-size:14px;"_s, m_body);
    missing->setAlignment(Qt::AlignCenter);
    m_body->addWidget(missing);
    m_details = new QScrollArea(m_body);
    m_details->setWidgetResizable(true);
    m_details->setFrameShape(QFrame::NoFrame);
    m_body->addWidget(m_details);
    column->addWidget(m_body, 1);

    m_ctrl.previewTemplate.watch(this, [this] { rebuild(); });
    m_ctrl.isPreviewLoading.watch(this, [this] { rebuild(); });
    m_ctrl.previewError.watch(this, [this] { rebuild(); });
    rebuild();
}

void TemplatePreviewScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again (back from an editor that saved): the held template is
    // read anew when the save dropped it.
    m_ctrl.initTemplatePreview(m_arguments);
}

QString TemplatePreviewScreen::bodyState() const
{
    static const QStringList states{u"placeholder"_s, u"error"_s, u"not found"_s, u"template"_s};
    return states.value(m_body->currentIndex());
}

QString TemplatePreviewScreen::errorText() const
{
    return m_error->text();
}

void TemplatePreviewScreen::edit()
{
    if (const auto held = m_ctrl.previewTemplate())
        m_ctrl.editTemplate(*held);
}

void TemplatePreviewScreen::preview()
{
    if (const auto held = m_ctrl.previewTemplate())
        TemplatePreviewBottomSheet::show(this, *held);
}

void TemplatePreviewScreen::rebuild()
{
    m_cardTitles.clear();
    if (m_ctrl.isPreviewLoading()) {
        m_body->setCurrentIndex(0);
        return;
    }
    if (!m_ctrl.previewError().isEmpty()) {
        m_error->setText(m_ctrl.previewError());
        m_body->setCurrentIndex(1);
        return;
    }
    const auto held = m_ctrl.previewTemplate();
    if (!held) {
        m_body->setCurrentIndex(2);
        return;
    }
    const Template &t = *held;
    auto *page = new QWidget;
    page->setObjectName(u"detailsPage"_s);
    page->setStyleSheet(u"#detailsPage{background:#F5F7FA;}"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(10);
    const auto card = [&](const QString &title) {
        auto *box = whiteCard(page);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(14, 12, 14, 12);
        if (!title.isEmpty()) {
            m_cardTitles.append(title);
            v->addWidget(plainText(title, u"font-size:13px;font-weight:600;color:#677489;"_s, box));
        }
        column->addWidget(box);
        return v;
    };

    QVBoxLayout *titleCard = card(QString());
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(templateTypeIcon(t.templateType, 26, page));
    titleRow->addWidget(plainText(t.templateName, u"font-size:17px;font-weight:700;color:#1B1B1B;"_s, page), 1);
    titleCard->addLayout(titleRow);
    auto *chips = new QHBoxLayout;
    for (QLabel *chip : templateKindChips(t, page))
        chips->addWidget(chip);
    chips->addStretch();
    titleCard->addLayout(chips);

    const auto textCard = [&](const QString &title, const std::optional<QString> &text) {
        if (!text || text->isEmpty())
            return;
        card(title)->addWidget(new AppHtmlView({.html = *text, .highlight = true}, page));
    };
    textCard(u"Subject"_s, t.templateSubject);
    textCard(u"Header"_s, t.templateHeader);
    textCard(td::bodyLabel(t.templateType), t.templateBody);
    textCard(u"Footer"_s, t.templateFooter);
    const QStringList buttons = td::buttonTexts(t);
    if (!buttons.isEmpty()) {
        QVBoxLayout *v = card(u"Buttons"_s);
        for (const QString &text : buttons)
            v->addWidget(plainText(u"◉  "_s + text, u"color:#2196F3;font-size:14px;"_s, page));
    }
    const QStringList variables = t.variablesList();
    if (!variables.isEmpty()) {
        QVBoxLayout *v = card(u"Variables Used"_s);
        auto *row = new QHBoxLayout;
        for (const QString &name : variables)
            row->addWidget(templateChip(name, u"background:#E3F2FD;color:#2196F3;"_s, page));
        row->addStretch();
        v->addLayout(row);
    }
    QVBoxLayout *info = card(u"Template Info"_s);
    const auto infoRow = [&](const QString &label, const QString &value, bool bold) {
        if (value.isEmpty())
            return;
        auto *row = new QHBoxLayout;
        row->addWidget(plainText(label, u"color:#677489;font-size:13px;"_s, page));
        row->addStretch();
        row->addWidget(plainText(value, bold ? u"color:#1B1B1B;font-size:13px;font-weight:700;"_s
                                             : u"color:#1B1B1B;font-size:13px;"_s, page));
        info->addLayout(row);
    };
    infoRow(u"Created On"_s, t.createdOn && !t.createdOn->isEmpty() ? formatDate(*t.createdOn) : QString(), false);
    infoRow(u"Updated On"_s, t.updatedOn && !t.updatedOn->isEmpty() ? formatDate(*t.updatedOn) : QString(), false);
    infoRow(u"Created By"_s, t.createdByName.value_or(QString()), true);
    column->addStretch();

    auto *bar = new QHBoxLayout;
    auto *previewButton = new QPushButton(u"Preview"_s, page);
    previewButton->setObjectName(u"detailsPreview"_s);
    previewButton->setMinimumHeight(44);
    previewButton->setStyleSheet(u"QPushButton{background:white;color:#2196F3;border:1px solid #2196F3;border-radius:8px;font-weight:600;}"_s);
    connect(previewButton, &QPushButton::clicked, this, [this] { preview(); });
    auto *editButton = new QPushButton(u"✎  Edit Template"_s, page);
    editButton->setObjectName(u"detailsEdit"_s);
    editButton->setMinimumHeight(44);
    editButton->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;font-weight:600;}"_s);
    connect(editButton, &QPushButton::clicked, this, [this] { edit(); });
    bar->addWidget(previewButton, 1);
    bar->addWidget(editButton, 1);
    column->addLayout(bar);

    delete m_details->takeWidget();
    m_details->setWidget(page);
    m_body->setCurrentIndex(3);
}
