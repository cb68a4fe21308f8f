#pragma once

// "/add-edit-role": a role's name and the permission table whose cells can
// be ticked. Without an id it creates a role; with one it edits that role,
// and saves only once that role has been loaded into the form.

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <optional>

class RolesController;
class QCheckBox;
class QLabel;
class AppTextField;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class RolePermissionTable;
class DtLoadErrorPanel;

class AddEditRoleScreen : public QWidget
{
    Q_OBJECT
public:
    explicit AddEditRoleScreen(const QVariantMap &arguments, QWidget *parent = nullptr);

    std::optional<qint64> editingId() const { return m_id; }
    bool isFilled() const { return m_filled; }
    QLineEdit *nameField() const { return m_name; }
    QCheckBox *cell(const QString &model, const QString &action) const;
    QString nameError() const;
    // The form's placeholder shows while the catalogue (and an edit's role) loads.
    bool showsPlaceholder() const;
    // The catalogue's failure shows in the form's place.
    bool showsFailure() const;
    QCoro::Task<bool> save();

private:
    void maybePrefill();
    void syncCells();
    void showBody();

    // The route's, which this page does not own: looked at after every await.
    QPointer<RolesController> m_ctrl;
    std::optional<qint64> m_id;
    bool m_filled = false;
    QLineEdit *m_name = nullptr;
    AppTextField *m_nameBox = nullptr;
    QPushButton *m_save = nullptr;
    QStackedWidget *m_body = nullptr;
    RolePermissionTable *m_table = nullptr;
    DtLoadErrorPanel *m_failed = nullptr;
};
