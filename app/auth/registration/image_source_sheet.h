#pragma once
// The bottom sheet that asks where the company logo comes from: "Camera",
// "Gallery" or "Cancel".

#include "platform/plugins/image_picking_plugin.h"

#include <QWidget>

class QPushButton;

class ImageSourceSheet : public QWidget
{
    Q_OBJECT

public:
    explicit ImageSourceSheet(QWidget *parent = nullptr);

    QPushButton *cameraButton() const { return m_camera; }
    QPushButton *galleryButton() const { return m_gallery; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    void sourceChosen(platform::ImageSource source);
    void cancelled();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *m_camera;
    QPushButton *m_gallery;
    QPushButton *m_cancel;
};
