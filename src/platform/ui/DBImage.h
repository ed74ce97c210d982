// Data-aware picture over a binary blob holding a JPEG or PNG image (the bytes are kept
// as stored: a picture loaded from a file keeps its format).
#pragma once

#include <QByteArray>
#include <QImage>
#include <QLabel>

#include "platform/ui/DataControl.h"

namespace ui {

class DBImage : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBImage(QWidget* parent = nullptr);
    DBImage(db::DataSource* source, const QString& fieldName, QWidget* parent = nullptr);

    const QImage& picture() const { return image_; }
    bool stretch = true;   // scaled to the control, keeping its proportions

    // Each puts the dataset into edit (auto-edit) and writes at once; false when refused.
    bool loadFromFile(const QString& path);   // the file's bytes, when they are a picture
    bool setPicture(const QImage& image, const char* format = "JPG");
    bool clearPicture();

protected:
    void showField(db::Field* field) override;
    void writeField(db::Field& field) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool store(const QByteArray& bytes);
    void paintPicture();

    QImage image_;
    QByteArray pending_;
};

}  // namespace ui
