#pragma once

// The desktop editor of one ideal customer profile, new or stored: name,
// description and tag lists in the main card, firmographic requirements and
// the buying committee in the sidebar, and save, default and delete in the
// action bar with the unsaved-changes mark.

#include "app/brain/user_icp_model.h"

#include <QWidget>

class IcpDetailDesktopController;
class QLabel;

class IcpDetailScreenDesktop : public QWidget
{
    Q_OBJECT
public:
    explicit IcpDetailScreenDesktop(UserIcpModel icp, QWidget *parent = nullptr);
    ~IcpDetailScreenDesktop() override;

    IcpDetailDesktopController &controller() const { return *m_ctrl; }
    // The persona dialog: adds a persona for -1, else edits the one at `index`.
    void showPersonaDialog(int index);
    // The firmographic dialog over the page's values.
    void showFirmographicDialog();

private:
    void closePage();
    QWidget *buildFirmographicCard();
    QWidget *buildCommitteeCard();

    QString m_tag;
    IcpDetailDesktopController *m_ctrl;
};
