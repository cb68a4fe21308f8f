#pragma once

#include "app/ui_kit/widgets/small_views.h"

// The association card of the contact profile's allocation tab: the
// titled sections it is given (company, deals, partners), stacked in the
// given order. The card adds nothing of its own and reacts to no tap; every
// row, link and button belongs to a section.

#include <QList>
#include <QString>
#include <QWidget>

// One titled block: the title (14, semi-bold, black at 87 %) over the
// content, both at the start edge, in a white rounded card.
class AssociationSection : public CardSurface
{
    Q_OBJECT
public:
    AssociationSection(const QString &title, QWidget *child, QWidget *parent = nullptr);
    QString title() const { return m_title; }
    QWidget *child() const { return m_child; }

private:
    QString m_title;
    QWidget *m_child;
};

class AssociatedCardUI : public QWidget
{
    Q_OBJECT
public:
    // The card takes the sections over; the list is fixed from here on.
    explicit AssociatedCardUI(const QList<AssociationSection *> &sections, QWidget *parent = nullptr);
    const QList<AssociationSection *> &sections() const { return m_sections; }

private:
    QList<AssociationSection *> m_sections;
};
