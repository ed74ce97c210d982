// A picture from a file, a resource (":/...") or stored bytes (a blob). Unstretched it
// prints at its pixel size (96 per inch), clipped to the control; stretched it fills
// the control, keeping its proportions when keepRatio is set; center centres it.
#pragma once

#include <QByteArray>
#include <QImage>

#include "platform/report/Control.h"

namespace report {

class Picture : public Control {
public:
    Picture(Band& band, const QRectF& geometry) : Control(band, geometry) {}

    QImage image;
    bool stretch = false;
    bool keepRatio = false;
    bool center = false;

    // False (and no picture) when the file or the bytes hold no readable image.
    bool load(const QString& fileOrResource);
    bool loadFromData(const QByteArray& bytes);
    void clear() { image = QImage(); }

    void layout(RenderContext& context, Piece& piece) override;

protected:
    // The picture of this print (the data-bound one reads its field here).
    virtual QImage current() const { return image; }
};

}  // namespace report
