// The framed patient box of the exam-request prints: a rectangle under the title with
// " Paciente " on its top edge and the captioned values each layout places in it.
#pragma once

#include <QMap>
#include <QString>
#include <initializer_list>

namespace report {
class Band;
class Label;
}

namespace impresso {

struct CampoCaixa {
    qreal x, y, larguraRotulo, larguraValor;
    const char* rotulo;   // UTF-8, as printed
    const char* coluna;   // the key of the value in `valores`
};

// Draws the box from `topo`, `altura` tall and `largura` wide, on `banda`, and puts each
// value's label into `valores` under its column.
void CaixaPacienteExame(report::Band& banda, qreal largura, qreal topo, qreal altura,
                        std::initializer_list<CampoCaixa> campos, QMap<QString, report::Label*>& valores);

}  // namespace impresso
