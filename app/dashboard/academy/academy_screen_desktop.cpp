/*
 * Builds the wide academy page, a player with title and description beside a list of videos,
 * together with its full-window mode and the drawer that adds a video. The page watches the shared
 * controller: loading, videos and failure changes run rebuild(), and a new selection runs
 * showSelected(), which loads the player and moves the marks. A click on a tile only sets the
 * controller's selection, so both directions meet there. Full-window mode and saving are
 * coroutines whose page or form may be closed while they wait, so they hold guarded pointers and
 * test them after each wait.
 */
#include "app/dashboard/academy/academy_screen_desktop.h"
#include "app/ui_kit/widgets/scroll_hold.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include "app/dashboard/academy/academy_in_app_player.h"
#include "app/dashboard/academy/academy_still.h"
#include "app/lists/panels/page_states.h"
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/drawer_input_frame.h"
#include "app/ui_kit/skeletons/desktop_page_skeletons.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/dialog_content.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/lists/table/dt_page_chrome.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One row of the list: the still's place, the title in two lines at most.
class AcademyVideoTile : public AcademyListRow
{
public:
    AcademyVideoTile(const AcademyVideo &video, bool selected, std::function<void()> onTap)
        : AcademyListRow(selected, std::move(onTap))
    {
        setObjectName(u"academyTile"_s);
        // With this attribute Qt repaints the tile when the pointer enters or leaves, which
        // paintEvent() needs for its hover colour.
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        // Always the derived still, never the record's own address.
        row->addWidget(new AcademyStill(video.thumbUrl(), 6));
        m_title = academyTitleText(video.title, 13, titleColour(), QFont::DemiBold);
        m_title->setObjectName(u"tileTitle"_s);
        row->addWidget(m_title, 1);
        // The id is kept as a property so that showSelected() can match tiles without holding the
        // records. An invalid variant stands for a video without an id.
        setProperty("videoId", video.id ? QVariant(*video.id) : QVariant());
    }

protected:
    QColor titleColour() const { return m_selected ? QColor(0x21, 0x96, 0xF3) : QColor(0x11, 0x18, 0x27); }
    // The background follows m_selected at the next paint, but the title holds its own style, so
    // its colour is set again here.
    void selectionChanged() override
    {
        TextStyle style = m_title->textStyle();
        style.color = titleColour();
        m_title->setTextStyle(style);
    }

    // Selection wins over hover, so a selected tile does not change under the pointer.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor fill = m_selected ? QColor(0xE3, 0xF2, 0xFD) : underMouse() ? QColor(0xF3, 0xF4, 0xF6) : Qt::white;
        p.fillRect(rect(), fill);
    }

private:
    StyledText *m_title = nullptr;
};

// The black surface of full-window mode.
class AcademyFullscreen : public DialogContent
{
public:
    AcademyFullscreen(const AcademyVideo &video, double startSeconds, QSize size)
    {
        setAccessibleName(u"Fullscreen video"_s);
        setFixedSize(size);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // This is a second player with its own web view, started at the position handed over; it
        // does not take the page's player.
        player = new AcademyInAppPlayer(video, startSeconds);
        layout->addWidget(new AcademyAspectBox(player), 0, Qt::AlignVCenter);
        // The button is created after the player's box has become a child of this widget, so it is
        // stacked above the video. It is in no layout and resizeEvent() places it.
        exit = new QToolButton(this);
        app_icon::setIcon(exit, u"fullscreen_exit"_s, 24, Qt::white);
        exit->setToolTip(u"Exit Fullscreen"_s);
        exit->setStyleSheet(u"background:transparent;border:none;"_s);
        connect(exit, &QToolButton::clicked, this, [this] { finish(true); });
    }
    AcademyInAppPlayer *player = nullptr;
    QToolButton *exit = nullptr;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::black); }
    // The button keeps 8 pixels from the right and bottom edges. Its size is settled first because
    // the position is worked out from it: a 32 by 32 button in a 1000 by 600 window goes to 960,
    // 560.
    void resizeEvent(QResizeEvent *) override
    {
        exit->adjustSize();
        exit->move(width() - exit->width() - 8, height() - exit->height() - 8);
    }
};

// The featured check box with its note: a click anywhere on the row
// toggles the box.
class AcademyFeaturedRow : public QWidget
{
public:
    // The box is added to the row's layout here, and the form adds the note below it later. A
    // click on the note reaches this row because a plain label does not take mouse events.
    explicit AcademyFeaturedRow(QCheckBox *box) : m_box(box)
    {
        setObjectName(u"featuredRow"_s);
        setCursor(Qt::PointingHandCursor);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(box);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release must be inside the row, so dragging off it cancels the click. A click on the
        // box itself is handled by the box and does not come here, or it would toggle twice.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_box->toggle();
    }

private:
    QCheckBox *m_box;
};

const QRegularExpression &academyDurationPattern()
{
    // Hours may have one or two digits, while minutes and seconds need two: 1:05:30 matches and
    // 5:30 does not. The static keeps one compiled pattern for all saves.
    static const QRegularExpression pattern(u"^\\d{1,2}:\\d{2}:\\d{2}$"_s);
    return pattern;
}

QLabel *academyFieldLabel(const QString &text, bool required)
{
    QLabel *label = requiredCaptionLabel(text, required);
    label->setStyleSheet(u"color:#374151;font-size:12px;"_s);
    return label;
}

QLabel *academyNote(const QString &text, const QString &colour)
{
    QLabel *note = academyTextLabel(text, 11, colour);
    note->setWordWrap(true);
    return note;
}

} // namespace

AcademyScreenDesktop::AcademyScreenDesktop(QWidget *parent) : QWidget(parent)
{
    m_ctrl = &AcademyController::findOrPut();
    setAttribute(Qt::WA_StyledBackground);
    // The class name in the selector limits the colour to the page itself; a bare background rule
    // would be passed on to its child widgets.
    setStyleSheet(u"AcademyScreenDesktop{background:#F8FAFC;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(16);

    auto *header = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(academyTextLabel(u"Academy"_s, 22, u"#111827"_s, QFont::Bold));
    titles->addWidget(academyTextLabel(u"A Comprehensive Guide On How To Use Rivevad"_s, 13, u"#6B7280"_s));
    header->addLayout(titles);
    header->addStretch();
    auto *add = new DtPrimaryButton(DtGlyph::Plus, u"Add New"_s, [this] {
        // The coroutine starts when it is called and runs on after its task object goes, so the
        // result is named only to keep the compiler quiet.
        [[maybe_unused]] auto drawer = showAddAcademyVideoDrawer(this, *m_ctrl);
    });
    add->setObjectName(u"academyAdd"_s);
    m_add = add;
    header->addWidget(add, 0, Qt::AlignTop);
    column->addLayout(header);

    // The body scrolls inside a white rounded card.
    auto *card = new QWidget;
    card->setObjectName(u"academyCard"_s);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(u"QWidget#academyCard{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:12px;}"_s);
    auto *cardLayout = new QVBoxLayout(card);
    // The margin of 1 pixel leaves the card's border line free, or the scroll area would cover it.
    cardLayout->setContentsMargins(1, 1, 1, 1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    scroll->viewport()->setAutoFillBackground(false);
    m_body = new QWidget;
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(16, 16, 16, 16);
    scroll->setWidget(m_body);
    // The card's white shows through (the scroll area fills what it holds).
    m_body->setAutoFillBackground(false);
    cardLayout->addWidget(scroll);
    column->addWidget(card, 1);

    m_skeleton = new AcademyDesktopSkeleton(6);
    // "No videos yet" only from a fetch that read; a failed one says so
    // with Retry in the same place.
    const QPointer<AcademyController> ctrl(m_ctrl);
    const PagePicture videos{.svg = u"assets/svg/video_library.svg"_s, .size = 40, .tint = QColor(0x9C, 0xA3, 0xAF)};
    m_empty = new PageStates({.empty = {.picture = videos, .text = u"No videos yet"_s, .textWeight = 400,
                                        .textColor = QColor(0x6B, 0x72, 0x80)},
                              .failedWhat = u"videos"_s,
                              .retry = [ctrl] {
                                  // The guarded pointer is tested at the moment of the click,
                                  // since the lambda may outlive the controller.
                                  if (ctrl)
                                      [[maybe_unused]] auto loading = ctrl->fetchVideos();
                              }});
    m_empty->setContent(new QWidget(m_empty));
    m_empty->setFixedHeight(320);

    m_videos = new QWidget;
    m_split = new QBoxLayout(QBoxLayout::LeftToRight, m_videos);
    m_split->setContentsMargins(0, 0, 0, 0);
    m_split->setSpacing(16);
    m_hero = new QWidget;
    auto *heroLayout = new QVBoxLayout(m_hero);
    heroLayout->setContentsMargins(0, 0, 0, 0);
    // The player takes the current selection at once and starts from 0. It stays the same object
    // for the life of the page, also while the skeleton or the empty state covers for it.
    m_player = new AcademyInAppPlayer(m_ctrl->selectedVideo(), 0);
    // A black box with rounded corners.
    auto *frame = new AcademyAspectBox(m_player, 12);
    heroLayout->addWidget(frame);
    m_title = academyTextLabel({}, 16, u"#111827"_s, QFont::Bold);
    m_description = academyTextLabel({}, 13, u"#4B5563"_s);
    m_description->setWordWrap(true);
    heroLayout->addWidget(m_title);
    heroLayout->addWidget(m_description);
    m_fullscreen = new QPushButton(u"Fullscreen"_s);
    app_icon::setIcon(m_fullscreen, u"fullscreen"_s, 18, QColor(0x21, 0x96, 0xF3));
    m_fullscreen->setFlat(true);
    // A text button: blue like its icon, pale while it cannot be used.
    m_fullscreen->setStyleSheet(
        u"QPushButton{color:#2196F3;border:none;font-size:13px;font-weight:600;padding:4px 6px;}QPushButton:disabled{color:#9CA3AF;}"_s);
    m_fullscreen->setCursor(Qt::PointingHandCursor);
    connect(m_fullscreen, &QPushButton::clicked, this, &AcademyScreenDesktop::openFullscreen);
    heroLayout->addWidget(m_fullscreen, 0, Qt::AlignRight);
    heroLayout->addStretch();
    m_list = new QWidget;
    m_list->setObjectName(u"academyList"_s);
    m_list->setStyleSheet(u"QWidget#academyList{background:#FFFFFF;border:1px solid #E5E7EB;border-radius:10px;}"_s);
    // A layout built with a widget as its parent installs itself there, and rebuildList() fetches
    // it again through m_list->layout().
    new QVBoxLayout(m_list);
    // The factors share the width 7 to 3: of 1000 pixels the hero gets about 700 and the list
    // about 300.
    m_split->addWidget(m_hero, 7);
    m_split->addWidget(m_list, 3, Qt::AlignTop);

    // All three parts sit in the same column, and rebuild() shows one of them at a time.
    for (QWidget *part : {m_skeleton, static_cast<QWidget *>(m_empty), m_videos})
        bodyLayout->addWidget(part);
    bodyLayout->addStretch();

    m_ctrl->isLoading.watch(this, [this] { rebuild(); });
    m_ctrl->videos.watch(this, [this] { rebuild(); });
    m_ctrl->loadFailure.watch(this, [this] { rebuild(); });
    m_ctrl->selectedVideo.watch(this, [this] { showSelected(); });
    // The first state is drawn by hand. rebuild() goes first because it makes the tiles that
    // showSelected() then marks.
    rebuild();
    showSelected();
}

// The state is read back from the widgets, not from the controller. isVisibleTo() asks whether a
// part would show if the page did, so the answer also holds before the window is opened.
QString AcademyScreenDesktop::bodyState() const
{
    if (m_skeleton->isVisibleTo(this))
        return u"skeleton"_s;
    if (!m_empty->isVisibleTo(this))
        return u"videos"_s;
    return m_empty->state() == PageStates::State::Failed ? u"failed"_s : u"empty"_s;
}

bool AcademyScreenDesktop::isSideBySide() const { return m_split->direction() == QBoxLayout::LeftToRight; }

QList<QWidget *> AcademyScreenDesktop::tiles() const
{
    QList<QWidget *> out;
    // Tiles are found by name among the direct children, in list order. rebuildList() blanks the
    // name of the tiles it removes, which keeps those still waiting for deletion out of the
    // result.
    for (QWidget *tile : m_list->findChildren<QWidget *>(u"academyTile"_s, Qt::FindDirectChildrenOnly))
        out.append(tile);
    return out;
}

void AcademyScreenDesktop::rebuild()
{
    // Exactly one part shows for each combination: the skeleton while loading with no videos, the
    // outcome panel when idle with none, and the videos otherwise. A refetch over three known
    // videos therefore leaves them on screen.
    const bool empty = m_ctrl->videos.isEmpty();
    m_skeleton->setVisible(m_ctrl->isLoading() && empty);
    m_empty->setVisible(!m_ctrl->isLoading() && empty);
    m_empty->showOutcome(m_ctrl->loadFailure(), true);
    m_videos->setVisible(!empty);
    rebuildList();
}

void AcademyScreenDesktop::rebuildList()
{
    QLayout *layout = m_list->layout();
    const ColumnChange change(layout); // the new tiles show at once, the place held
    // takeAt() hands over the layout item but not its widget, so the two are disposed of
    // separately. The widget goes later through the event loop, as one of its handlers may still
    // be running; it is hidden and loses its name now so that it neither shows nor counts in
    // tiles().
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->setObjectName(QString());
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    layout->addWidget(academyTextLabel(u"Rivevad Academy"_s, 13, u"#111827"_s, QFont::DemiBold));
    const std::optional<AcademyVideo> &selected = m_ctrl->selectedVideo();
    for (const AcademyVideo &video : m_ctrl->videos.values()) {
        // New tiles are made with their mark already set, so a list change needs no call to
        // showSelected(). Matching is by id, as there.
        const bool isSelected = selected && selected->id == video.id;
        // The desktop sets the selection only; the small-screen player is not involved.
        layout->addWidget(new AcademyVideoTile(video, isSelected, [this, video] { m_ctrl->selectedVideo.set(video); }));
    }
}

void AcademyScreenDesktop::showSelected()
{
    const std::optional<AcademyVideo> &video = m_ctrl->selectedVideo();
    // A selection without a usable id is passed on too; the player then shows its spinner. Setting
    // the same id again does not restart the video.
    m_player->setVideo(video);
    // With nothing selected, a general heading takes the title's place.
    m_title->setText(video ? video->title : u"How to manage Rivevad"_s);
    m_description->setText(video ? video->description.value_or(QString()) : QString());
    // An empty label would still take up a gap in the column, so it is hidden when there is no
    // text.
    m_description->setVisible(video && video->description && !video->description->isEmpty());
    // The button follows the same test as openFullscreen(), so it is enabled when there is an id
    // to play.
    m_fullscreen->setEnabled(video && !video->idOrFromUrl().isEmpty());
    // The list stays where it is scrolled; only the marks move.
    for (QWidget *tile : tiles()) {
        const QVariant id = tile->property("videoId");
        // A tile with an id is marked when the selected video has that same id. A tile without one
        // is marked when the selected video has none either: id 7 marks tile 7 and leaves all
        // tiles without an id unmarked.
        const bool isSelected = video && (id.isValid() ? video->id && *video->id == id.toLongLong() : !video->id);
        static_cast<AcademyListRow *>(tile)->setSelected(isSelected);
    }
}

void AcademyScreenDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// The margins are taken off the page width: 24 on both sides of the column make 48, and 16 on both
// sides of the body make 32. A page 1000 wide has 920 left to compare with kWideFrom. Turning the
// direction keeps the widgets in place, so the player is not made again and its video plays on.
void AcademyScreenDesktop::arrange()
{
    // The body's width decides; the same player moves between the layouts.
    const int available = width() - 48 - 32;
    m_split->setDirection(available >= kWideFrom ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void AcademyScreenDesktop::openFullscreen()
{
    // The selection is copied, because it may change while the player is being asked for its
    // position.
    const std::optional<AcademyVideo> video = m_ctrl->selectedVideo();
    if (!video || video->idOrFromUrl().isEmpty())
        return;
    const QPointer<AcademyScreenDesktop> self(this);
    // The page and the video are parameters so that they live in the coroutine's frame. The body
    // runs at once up to its first wait, so the page can be used on the first line without a test.
    [](QPointer<AcademyScreenDesktop> page, AcademyVideo shown) -> QCoro::Task<void> {
        auto asking = page->m_player->currentTimeSeconds();
        const double seconds = co_await asking;
        // The page may have been closed during the wait; there is then no player to pause and no
        // window to cover.
        if (!page)
            co_return;
        // The page's player is paused before the second one is made, or both would be heard
        // together.
        page->m_player->pause();
        QWidget *root = page->window();
        // The overlay is as large as the top window, not the page, and the margin of 0 below keeps
        // it that size. Its player starts at the whole second, so a position of 90.7 starts at 90.
        auto *overlay = new AcademyFullscreen(shown, seconds, root->size());
        DialogLook look;
        look.margin = 0;
        // A click beside the video should not end the mode.
        look.dismissOnTapOutside = false;
        auto showing = presentDialog(page, overlay, look);
        co_await showing;
        // This wait lasts as long as the dialog, so the page is tested again. Its player goes on
        // from where it was paused; the position reached in the overlay is not carried back.
        if (page)
            page->m_player->play();
    }(self, *video);
}

// The controller is held by reference, so it has to outlive the form.
AcademyAddVideoForm::AcademyAddVideoForm(AcademyController &controller, QWidget *parent)
    : QWidget(parent), m_ctrl(controller)
{
    setAccessibleName(u"Add Video"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The header's two actions are to close the drawer and to save. Save is enabled and disabled
    // by updateSave() through the header's action button.
    m_header = new EditDrawerHeader(u"Add Video"_s, u"Save"_s, [this] { closeDesktopEditDrawer(this); },
                                    [this] { save(); });
    m_header->bindBusy(m_ctrl.isSaving);
    column->addWidget(m_header);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *fields = new QWidget;
    auto *form = new QVBoxLayout(fields);
    form->setContentsMargins(20, 16, 20, 16);
    form->setSpacing(6);
    scroll->setWidget(fields);
    column->addWidget(scroll, 1);

    m_title = new QLineEdit;
    // Three lines high at first, growing with its text up to five.
    m_description = new GrowingTextField(5);
    m_description->setMinLines(3);
    m_link = new QLineEdit;
    m_duration = new QLineEdit;
    m_duration->setPlaceholderText(u"00:05:30"_s);
    m_linkError = academyNote({}, u"#EF4444"_s);
    m_durationError = academyNote({}, u"#EF4444"_s);
    // Each editor sits in the drawers' own field frame: white, the light
    // outline, blue while focused.
    const auto framed = [](QWidget *editor, bool multiLine) {
        if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
            lineEdit->setFrame(false);
        // The text editor loses its own frame and document margin so that the outer frame's 12
        // pixels are the whole inset. Tab then moves to the next field, where it would otherwise
        // put a tab character in the text.
        if (auto *text = qobject_cast<QTextEdit *>(editor)) {
            text->setFrameShape(QFrame::NoFrame);
            text->document()->setDocumentMargin(0);
            text->setTabChangesFocus(true);
        }
        applyDrawerEditorLook(editor);
        // A single line gets no vertical margin; the minimum height of 44 gives it room instead.
        // The text box grows, so it needs margins on all sides.
        auto *frame = new DrawerInputFrame(editor, multiLine ? QMargins(12, 12, 12, 12) : QMargins(12, 0, 12, 0));
        if (!multiLine)
            frame->setMinimumHeight(44);
        return frame;
    };
    form->addWidget(academyFieldLabel(u"Title"_s, true));
    form->addWidget(framed(m_title, false));
    form->addWidget(academyFieldLabel(u"Description"_s, true));
    form->addWidget(framed(m_description, true));
    form->addWidget(academyFieldLabel(u"Video Link"_s, true));
    form->addWidget(framed(m_link, false));
    form->addWidget(m_linkError);
    form->addWidget(academyNote(u"A YouTube address (e.g. https://www.youtube.com/watch?v=dQw4w9WgXcQ) or a bare video ID"_s,
                                u"#6B7280"_s));
    form->addWidget(academyFieldLabel(u"Video Duration"_s, false));
    form->addWidget(framed(m_duration, false));
    form->addWidget(m_durationError);
    form->addWidget(academyNote(u"Format: HH:MM:SS (e.g., 00:05:30 for 5 minutes 30 seconds)"_s, u"#6B7280"_s));
    m_featured = new QCheckBox(u"Featured Video"_s);
    auto *featuredRow = new AcademyFeaturedRow(m_featured);
    // The note goes into the row's own layout, not the form's, so that a click on it toggles the
    // box too.
    featuredRow->layout()->addWidget(academyNote(u"Display this video in the main player by default"_s, u"#6B7280"_s));
    form->addWidget(featuredRow);
    form->addStretch();
    m_linkError->hide();
    m_durationError->hide();

    // Typing in any text field clears both messages, as they describe the text of the last save
    // attempt. The check box changes neither a message nor the Save button.
    for (QLineEdit *edit : {m_title, m_link, m_duration})
        connect(edit, &QLineEdit::textChanged, this, [this] { clearErrors(); });
    connect(m_description, &QTextEdit::textChanged, this, [this] { clearErrors(); });
    m_ctrl.isSaving.watch(this, [this] { updateSave(); });
    // The fields start empty, so this first call leaves Save disabled.
    updateSave();
}

// The text of a hidden label is left over from an earlier attempt, so it counts as no error.
QString AcademyAddVideoForm::linkError() const { return m_linkError->isVisibleTo(this) ? m_linkError->text() : QString(); }

QString AcademyAddVideoForm::durationError() const
{
    return m_durationError->isVisibleTo(this) ? m_durationError->text() : QString();
}

bool AcademyAddVideoForm::canSave() const
{
    // Spaces alone do not count as text. The duration is not asked for here because it is
    // optional; its format and the link's are checked in save(), not while typing.
    return !m_title->text().trimmed().isEmpty() && !m_description->toPlainText().trimmed().isEmpty()
           && !m_link->text().trimmed().isEmpty();
}

void AcademyAddVideoForm::clearErrors()
{
    m_linkError->hide();
    m_durationError->hide();
    updateSave();
}

void AcademyAddVideoForm::updateSave()
{
    // Two things disable the button, a save in progress and a missing required field, so both
    // paths that can change one of them end here.
    m_header->actionButton()->setEnabled(!m_ctrl.isSaving() && canSave());
}

void AcademyAddVideoForm::save()
{
    // The conditions are tested again and not left to the button, so a second call during a save
    // does not add the video twice.
    if (!canSave() || m_ctrl.isSaving())
        return;
    const QString title = m_title->text().trimmed();
    const QString description = m_description->toPlainText().trimmed();
    const QString duration = m_duration->text().trimmed();
    // The id found in the link is what gets sent, not the typed address. An empty result means
    // that none was found.
    const QString id = AcademyController::extractYouTubeId(m_link->text());
    if (id.isEmpty()) {
        m_linkError->setText(u"Enter a valid YouTube URL or 11-char ID"_s);
        m_linkError->show();
        return;
    }
    // An empty duration passes. The link is checked first and returns, and an edit clears both
    // messages, so one error shows at a time.
    if (!duration.isEmpty() && !academyDurationPattern().match(duration).hasMatch()) {
        m_durationError->setText(u"Use HH:MM:SS, e.g. 00:05:30"_s);
        m_durationError->show();
        return;
    }
    // The drawer can be closed while the request runs. The form and its window are guarded
    // separately because the window usually stays and can still show a message.
    const QPointer<AcademyAddVideoForm> self(this);
    const QPointer<QWidget> host(window());
    // All values are parameters, copied into the coroutine's frame, so nothing is read from the
    // fields after the wait. The controller is used before the first wait, while the form that
    // refers to it is still running save().
    [](QPointer<AcademyAddVideoForm> form, QPointer<QWidget> window, QPointer<AcademyController> ctrl, QString t,
       QString d, QString i, QString len, bool featured) -> QCoro::Task<void> {
        auto adding = ctrl->createVideo(t, d, i, len, featured);
        const bool added = co_await adding;
        // The reason is read when the message is needed, after the wait. Without a controller or
        // an error text a general sentence is used, so the message is never blank.
        const auto failure = [&ctrl] {
            const QString error = ctrl ? ctrl->errorText() : QString();
            return error.isEmpty() ? u"Failed to add video"_s : error;
        };
        // Nothing below may run without the form, as it is both the place of the message and the
        // handle for closing the drawer.
        if (!form) {
            // Closed while saving: a success needs no word, but a failed add
            // is told in the window, or the video seems added.
            if (!added && window)
                customSnackBar(window, failure(), ToastType::failed);
            else if (!added)
                customSnackBar(failure(), ToastType::failed);
            co_return;
        }
        if (added) {
            // The message is shown before the drawer is closed, while the form it is placed by is
            // still there.
            customSnackBar(form, u"Video added successfully"_s, ToastType::success);
            closeDesktopEditDrawer(form);
        } else {
            // The drawer stays open after a failure, so the typed text is kept for another try.
            customSnackBar(form, failure(), ToastType::failed);
        }
    }(self, host, &m_ctrl, title, description, id, duration, m_featured->isChecked());
}

QCoro::Task<void> showAddAcademyVideoDrawer(QWidget *context, AcademyController &controller)
{
    // The form is made without a parent and handed to the drawer, which shows it over the given
    // context. The form's header closes it again.
    auto *form = new AcademyAddVideoForm(controller);
    auto showing = showDesktopEditDrawer(context, form);
    // The task ends together with the drawer's own, so a caller can wait for it; the page's add
    // button does not.
    co_await showing;
}
