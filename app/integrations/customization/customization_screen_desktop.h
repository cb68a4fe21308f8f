#pragma once

// The desktop index of the customisable option lists: a search over module
// and list names and, per module, a grid of cards that open the option-list
// editor on the desktop page stack.

#include "platform/rx/rx.h"

#include <QWidget>

class CustomizationController;
class QLabel;
class QVBoxLayout;

class CustomizationScreenDesktop : public QWidget
{
    Q_OBJECT

public:
    explicit CustomizationScreenDesktop(QWidget *parent = nullptr);

    // The titles of the cards shown, module by module.
    QStringList shownCards() const;
    QLabel *noMatch() const { return m_noMatch; }
    void search(const QString &text);

private:
    void rebuild();

    CustomizationController &m_ctrl;
    platform::RxString m_search;
    QVBoxLayout *m_sections = nullptr;
    QLabel *m_noMatch = nullptr;
};
