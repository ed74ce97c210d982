// The mailing labels of the professionals: name, street, district, city, postal code
// and state, one label per professional, on Letter paper.
#pragma once

#include <QVariant>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TEtiquetaMedicos {
public:
    enum class Quem { Especialidade, Medico, Todos };

    TEtiquetaMedicos();
    ~TEtiquetaMedicos();

    std::unique_ptr<db::DataSet> Query;
    report::Report Relatorio;
    report::Band* DetailBand1;
    qreal MargemTopo() const;    // millimetres
    qreal AlturaEtiqueta() const;

    // "M. Topo" (a decimal number in the local format) and "Altura Etiq." (a whole
    // number) are read first: a value that is no number stops before anything prints.
    // `medico` and `especialidade` are the current professional's code and main specialty.
    void Prepara(Quem quem, const QString& topo, const QString& altura, const QVariant& medico,
                 const QString& especialidade);
};
