/*
 * Shows the image held in a field and writes new ones back as encoded bytes. Showing a field
 * decodes it into image_, which is painted again on every resize. Loading, setting and clearing
 * all end in store(), which leaves the bytes in pending_ for writeField().
 */
#include "platform/ui/DBImage.h"

#include <QBuffer>
#include <QFile>
#include <QPixmap>

#include "platform/db/Field.h"
#include "platform/ui/Dialogs.h"

namespace ui {

DBImage::DBImage(QWidget* parent) : QLabel(parent), DataControl(this)
{
    setAlignment(Qt::AlignCenter);
    // An explicit minimum replaces the label's own, which follows its pixmap and would keep a
    // layout from shrinking it.
    setMinimumSize(16, 16);
}

DBImage::DBImage(db::DataSource* source, const QString& fieldName, QWidget* parent) : DBImage(parent)
{
    bind(source, fieldName);
}

void DBImage::showField(db::Field* field)
{
    // Reset first, or a null field would keep the previous picture.
    image_ = QImage();
    if (field && !field->isNull())
        image_ = QImage::fromData(field->asBytes());
    paintPicture();
}

void DBImage::paintPicture()
{
    if (image_.isNull()) {
        clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image_);
    // Scaled from image_, so repeated resizes lose no quality: 200x100 in a 100x100 control gives
    // 100x50.
    if (stretch && width() > 0 && height() > 0)
        pixmap = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setPixmap(pixmap);
}

void DBImage::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    paintPicture();
}

bool DBImage::store(const QByteArray& bytes)
{
    if (!changedByUser())
        return false;
    pending_ = bytes;
    return commit();
}

void DBImage::writeField(db::Field& field)
{
    if (pending_.isEmpty())
        field.clear();
    else
        field.setAsBytes(pending_);
}

bool DBImage::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Dialogs::error(QStringLiteral("Não foi possível abrir o arquivo %1").arg(path));
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (QImage::fromData(bytes).isNull()) {
        Dialogs::error(QStringLiteral("O arquivo %1 não contém uma imagem JPEG ou PNG").arg(path));
        return false;
    }
    return store(bytes);
}

bool DBImage::setPicture(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null image skips encoding, so bytes stays empty and writeField() clears the field.
    if (!image.isNull() && !image.save(&buffer, format))
        return false;
    return store(bytes);
}

bool DBImage::clearPicture()
{
    return store({});
}

}  // namespace ui
