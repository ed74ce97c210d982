// "Listagem de Aniversariantes": every professional by month and day of birth, one group
// per month, with a running number that starts again at 1 in each month.
#pragma once

#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}

class TListaUserNasc {
public:
    TListaUserNasc();
    ~TListaUserNasc();

    std::unique_ptr<db::DataSet> Query;   // CODIGO, A_NOME, TELEFONE1, TELEFONE2, NASCIMENTO, EMAIL, MES, DIA
    report::Report Relatorio;

    // Reads the professionals and lays the document out; false when there is none.
    bool Prepara();

private:
    int numero_ = 0;
};
