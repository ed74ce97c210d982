// "Relação de Serviços e Cód. Barra": the services of one type of a fee table, by name, with
// their code (SUS group and code) as text and as a bar code.
#pragma once

#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TRelServicosCODBAR {
public:
    TRelServicosCODBAR();
    ~TRelServicosCODBAR();

    std::unique_ptr<db::DataSet> servico;
    report::Report Relatorio;
    report::Label* w_Titulo = nullptr;

    // The rows of `tabela` of type `tipo`; `soComMnemonico`: only those with a LAB.
    void Prepara(int tabela, const QString& tipo, bool soComMnemonico);
};
