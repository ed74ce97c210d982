// What a mat/med line of the inpatient statement prints in its code and name columns:
// the plan's own codes for materials and medicines (or the product's TISS code for the
// plan, or its group), the manufacturer where the company asks for it, and the
// product's price-table codes and authorization after the name.
#pragma once

#include <QString>

#include "billing/extratos/xLinhasExtrato.h"

namespace extrato {

// The plan's and the company's switches the columns read.
struct PlanoMatMed {
    QString codmat, codmed, codesp, codortprot;   // CONVENIO's codes of the kinds
    int fromConvenio = 0;
    bool marcaMat = false, marcaMed = false;      // EMPRESAS.MARCAMAT, MARCAMED "S"
};

// The code column: single lines (condensa false) or merged lines; masked 99.99.999-9
// unless `semMascara` (the disallowance layout).
QString CodigoMatMed(const ItemMatMed& item, const PlanoMatMed& plano, bool condensa, bool semMascara = false);

// The name column: code, "-" and name, the manufacturer, the plan's name and TISS code of
// the product or its Brasíndice or Simpro code, and the item's authorization.
QString NomeMatMed(const ItemMatMed& item, const PlanoMatMed& plano);

// A code of the plan that counts: above "00000001".
bool CodigoValido(const QString& codigo);

}  // namespace extrato
