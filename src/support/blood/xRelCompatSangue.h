// The recipient sheet of the transfusion agency ("F I C H A   D O   R E C E P T O R"): the
// patient's blood group and Rh factor and the compatibility tests of the bags, one line each.
#pragma once

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TRelCompatSangue : public report::Report {
public:
    // The tests are the rows of `testes` as they stand (the form's grid).
    explicit TRelCompatSangue(db::DataSet* testes);
    // The patient printed above the tests.
    void Preenche(const QString& nome, const QString& grupo, const QString& fator, int codigopac);

    report::Label *Nome = nullptr, *Grupo = nullptr, *Fator = nullptr, *Codigo = nullptr;
};
