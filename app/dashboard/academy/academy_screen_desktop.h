#pragma once

// The desktop academy: the selected video in a main player beside (or,
// when narrow, above) the list of every video, a full-window mode, and a
// drawer in which a user adds a video by its link.

#include "app/dashboard/academy/academy_controller.h"

#include <QWidget>

class AcademyInAppPlayer;
class QBoxLayout;
class QLabel;
class QLineEdit;
class GrowingTextField;
class QCheckBox;
class QAbstractButton;
class QPushButton;
class EditDrawerHeader;
class PageStates;

class AcademyScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    // From this width the player and the list stand side by side.
    static constexpr int kWideFrom = 880;

    explicit AcademyScreenDesktop(QWidget *parent = nullptr);

    AcademyController &controller() const { return *m_ctrl; }
    // "skeleton", "empty" or "videos".
    QString bodyState() const;
    bool isSideBySide() const;
    AcademyInAppPlayer *mainPlayer() const { return m_player; }
    QPushButton *fullscreenButton() const { return m_fullscreen; }
    QAbstractButton *addButton() const { return m_add; }
    // The list's tiles, in list order.
    QList<QWidget *> tiles() const;

    void openFullscreen();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void showSelected();
    void rebuildList();
    void arrange();

    AcademyController *m_ctrl = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_skeleton = nullptr;
    PageStates *m_empty = nullptr;
    QWidget *m_videos = nullptr;
    QBoxLayout *m_split = nullptr;
    QWidget *m_hero = nullptr;
    QWidget *m_list = nullptr;
    AcademyInAppPlayer *m_player = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_description = nullptr;
    QPushButton *m_fullscreen = nullptr;
    QAbstractButton *m_add = nullptr;
};

// The add-video form of the drawer.
class AcademyAddVideoForm : public QWidget
{
    Q_OBJECT
public:
    explicit AcademyAddVideoForm(AcademyController &controller, QWidget *parent = nullptr);

    QLineEdit *titleField() const { return m_title; }
    GrowingTextField *descriptionField() const { return m_description; }
    QLineEdit *linkField() const { return m_link; }
    QLineEdit *durationField() const { return m_duration; }
    QCheckBox *featuredBox() const { return m_featured; }
    EditDrawerHeader *header() const { return m_header; }
    QString linkError() const;
    QString durationError() const;
    bool canSave() const;
    void save();

private:
    void clearErrors();
    void updateSave();

    AcademyController &m_ctrl;
    EditDrawerHeader *m_header = nullptr;
    QLineEdit *m_title = nullptr;
    GrowingTextField *m_description = nullptr;
    QLineEdit *m_link = nullptr;
    QLineEdit *m_duration = nullptr;
    QCheckBox *m_featured = nullptr;
    QLabel *m_linkError = nullptr;
    QLabel *m_durationError = nullptr;
};

// Opens the add-video drawer over the window of `context`; completes when it closes.
QCoro::Task<void> showAddAcademyVideoDrawer(QWidget *context, AcademyController &controller);
