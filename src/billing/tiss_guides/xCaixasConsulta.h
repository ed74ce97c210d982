// The boxes both consultation guide layouts fill the same way: the contracted party
// (boxes 9 to 11), the procedure code and the TISS table code of the attendance's item.
#pragma once

#include <QRectF>
#include <QString>

#include "billing/tiss_guides/xNumeroGuiaImpresso.h"

class TDados;

namespace db {
class DataSet;
}

namespace report {
class Band;
class Label;
}  // namespace report

// A column of the dataset's current row as text; empty for a closed or empty dataset or an
// unknown column.
QString TextoConsulta(db::DataSet& ds, const char* campo);

// A captioned box of the consultation guides: its caption above, its value label returned.
report::Label* CaixaConsulta(report::Band& b, const QRectF& r, const QString& legenda);

struct ContratadoConsulta {
    QString campo9;
    // Set when the requesting contractor covers the company's name and CNES.
    bool cobre = false;
    QString nome, cnes;
};

// Box 9 from the plan's contracted code, else the company's CNPJ or CPF; with the plan's
// ConsultaContratoSolicitante "S", the attendance's requesting contractor (SOLICITANTE,
// else a requesting professional by CPF).
ContratadoConsulta ContratadoDaConsulta(TDados& d);

// The procedure code box: the emergency code rules, else the principal item's own
// alternative code, else the plan's code of the consultation item or of the principal.
// Locates `d.CPS2` on the principal item.
QString ProcedimentoDaConsulta(TDados& d);

// The TISS table code of the current item's service (its fee table's TISS standard), else
// the plan's TISS procedure table.
QString TabelaTissDoItem(TDados& d);

// What the guide number of a consultation is made of: the plan's kind and contracted
// code, the attendance's number and key, the Unimed and CONAB parameters.
DadosNumeroGuia DadosNumeroConsulta(TDados& d);
