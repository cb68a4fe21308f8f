#pragma once

// The small-screen index of the option lists ("/customization"): a search
// over module and list names and one folding card per module. A module opens
// and closes with its header; a search opens every module it keeps. A list
// opens its option-list page over this one.

#include "app/ui_kit/widgets/painted_text_button.h"
#include <QAbstractButton>
#include <QWidget>

class CustomizationController;
struct CustomizationItem;
struct CustomizationSectionData;
class QVBoxLayout;
class QVariantAnimation;
class QGraphicsOpacityEffect;

// One list of a module: its icon, title and a chevron.
class CustomizationTile : public PaintedTextButton
{
    Q_OBJECT
public:
    explicit CustomizationTile(const CustomizationItem &item, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon; // the picture's name
};

// One module: a header with its symbol, title and an arrow that turns while
// it opens, over its lists, which fade in and out.
class CustomizationSection : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 300;

    CustomizationSection(const CustomizationSectionData &section, CustomizationController &ctrl,
                         QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isOpen() const { return m_open; }
    QWidget *header() const { return m_header; }
    QWidget *items() const { return m_items; }
    // The arrow's turn, 0 closed … 0.5 open.
    qreal arrowTurn() const { return m_turn; }

private:
    void follow(bool animate);

    QString m_title;
    CustomizationController &m_ctrl;
    QWidget *m_header;
    QWidget *m_arrow;
    QWidget *m_items;
    QGraphicsOpacityEffect *m_fade;
    QVariantAnimation *m_animation = nullptr;
    bool m_open = false;
    qreal m_turn = 0;
};

class CustomizationScreen : public QWidget
{
    Q_OBJECT
public:
    explicit CustomizationScreen(QWidget *parent = nullptr);

    QList<CustomizationSection *> sections() const;

private:
    void rebuild();

    CustomizationController &m_ctrl;
    QVBoxLayout *m_list;
};
