// The day grid: the state picture, the attendance face drawn in the face's colour, and
// the odd rows in the schedule's light blue.
#include <QPainter>
#include <QPainterPath>

#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/ui/DBGrid.h"

namespace {
namespace WS_UNIDADE {

// A grid that paints the FEITO and TIPO columns as pictures and leaves the other columns to the
// base class. It keeps a reference to the form for the state pictures, so the form must outlive
// the grid.
class GradeMarcacao : public ui::DBGrid {
public:
    GradeMarcacao(const TMarcacCirurgica& form, db::DataSource* fonte, QWidget* pai) : ui::DBGrid(fonte, pai), form_(form)
    {
        setCellStyle([](int row, int column, ui::CellStyle& s) {
            // Rows count from 0, so rows 0, 2 and 4 are tinted, the first, third and fifth on
            // screen. Columns 0 and 1 keep their normal background.
            if (column > 1 && (row + 1) % 2 == 1)
                s.background = QColor(238, 245, 253);
        });
    }

    void drawCell(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto& cols = columns();
        // An index outside the column list gives an empty name, which falls through to the normal
        // drawing.
        const QString campo = index.column() >= 0 && index.column() < int(cols.size()) ? cols.at(index.column())->fieldName
                                                                                      : QString();
        if (campo != QLatin1String("FEITO") && campo != QLatin1String("TIPO")) {
            ui::DBGrid::drawCell(p, option, index);
            return;
        }
        const QString valor = index.data(Qt::DisplayRole).toString().trimmed();
        // The base drawing is skipped for these two columns, so the selection colour has to be
        // painted here.
        if (option.state & QStyle::State_Selected)
            p->fillRect(option.rect, option.palette.highlight());
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        if (campo == QLatin1String("FEITO")) {
            bool ok = false;
            const int estado = valor.toInt(&ok);
            // The value is an index into the pictures: "3" draws FigurasEstado[3]. Blank text,
            // other text or a number out of range draws nothing.
            if (ok && estado >= 0 && estado < int(form_.FigurasEstado.size()))
                p->drawPixmap(r, form_.FigurasEstado[estado]);
            return;
        }
        // Needed because DesenhaFace treats every value other than "J" and "K" as the sad face, so
        // a blank one would be drawn in red.
        if (valor.isEmpty())
            return;
        DesenhaFace(*p, r, valor);
    }

private:
    const TMarcacCirurgica& form_;
};

}  // namespace WS_UNIDADE
}  // namespace

// "J" a smiling face in blue, "K" a plain face in purple, any other ("L": did not come) a
// sad face in red.
void DesenhaFace(QPainter& p, const QRect& area, const QString& tipo)
{
    const QColor cor = tipo == QLatin1String("K") ? QColor(128, 0, 128) : tipo == QLatin1String("J") ? QColor(Qt::blue)
                                                                                                    : QColor(Qt::red);
    // The face is a circle on the shorter side, less 2 pixels that leave room for the pen. An area
    // of 20 by 16 gives a diameter of 14.
    const int lado = std::min(area.width(), area.height()) - 2;
    const QRectF face(area.center().x() - lado / 2.0, area.center().y() - lado / 2.0, lado, lado);
    // The pen, brush and smoothing set below are undone by restore, so they do not carry over to
    // the next cell.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(cor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(face);
    p.setBrush(cor);
    const qreal olho = lado / 10.0;
    p.drawEllipse(QPointF(face.left() + lado * 0.33, face.top() + lado * 0.38), olho, olho);
    p.drawEllipse(QPointF(face.left() + lado * 0.67, face.top() + lado * 0.38), olho, olho);
    p.setBrush(Qt::NoBrush);
    const QRectF boca(face.left() + lado * 0.28, face.top() + lado * 0.5, lado * 0.44, lado * 0.3);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // over 140 degrees follows the lower edge, a smile; from 20 over 140 follows the upper edge, a
    // frown, which is moved down to sit in the mouth's place.
    if (tipo == QLatin1String("J"))
        p.drawArc(boca, 200 * 16, 140 * 16);
    else if (tipo == QLatin1String("K"))
        p.drawLine(QPointF(boca.left(), boca.center().y()), QPointF(boca.right(), boca.center().y()));
    else
        p.drawArc(boca.translated(0, lado * 0.12), 20 * 16, 140 * 16);
    p.restore();
}

ui::DBGrid* CriaGradeMarcacao(const TMarcacCirurgica& form, db::DataSource* fonte, QWidget* pai)
{
    return new WS_UNIDADE::GradeMarcacao(form, fonte, pai);
}
