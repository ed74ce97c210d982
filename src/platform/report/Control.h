// The printable controls of a band. A control sits at `geometry` (millimetres from the
// band's top-left corner); its before-print hook may switch it off for one print or
// change it (text, height, picture) just before it is laid out.
#pragma once

#include <QColor>
#include <QRectF>
#include <QString>
#include <functional>

#include "platform/report/Layout.h"
#include "platform/report/Units.h"

namespace report {

class Band;

struct Frame {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    qreal width = px(1);
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;

    void setAll(bool on) { left = top = right = bottom = on; }
    bool any() const { return left || top || right || bottom; }
};

class Control {
public:
    Control(Band& band, const QRectF& geometry);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Band& band() const { return *band_; }

    QString name;
    QRectF geometry;
    bool enabled = true;
    QColor background;   // invalid: transparent
    Frame frame;

    // Runs before each print of the control; setting `print` to false leaves it out.
    std::function<void(Control& control, bool& print)> beforePrint;

    // Lays the control out for one print (after its hook allowed it).
    virtual void layout(RenderContext& context, Piece& piece) = 0;

protected:
    // Background and frame of a box, in band coordinates.
    void addDecoration(Piece& piece, const QRectF& box) const;

private:
    Band* band_;
};

}  // namespace report
