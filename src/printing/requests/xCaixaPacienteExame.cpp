/*
 * Draws the patient frame with its title and places the captioned value labels a layout lists,
 * handing them back by key so the caller can fill them later.
 */
#include "printing/requests/xCaixaPacienteExame.h"

#include <QRectF>

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "printing/prescriptions/xCabecalhoEmpresa.h"

namespace impresso {

void CaixaPacienteExame(report::Band& banda, qreal largura, qreal topo, qreal altura,
                        std::initializer_list<CampoCaixa> campos, QMap<QString, report::Label*>& valores)
{
    banda.add<report::Shape>(QRectF(0, topo, largura, altura), report::ShapeType::Rectangle);
    // With topo at 33 the title spans 31.5 to 35, across the frame's upper edge.
    rotuloArial(banda, QRectF(2, topo - 1.5, 18, 3.5), QStringLiteral(" Paciente "), 7, report::Bold);
    for (const CampoCaixa& c : campos)
        valores.insert(QString::fromLatin1(c.coluna),
                       campoRotulado(banda, c.x, c.y, c.larguraRotulo, c.larguraValor, QString::fromUtf8(c.rotulo)));
}

}  // namespace impresso
