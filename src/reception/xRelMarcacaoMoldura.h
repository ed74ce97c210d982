// The frame every appointment list prints: the company's header with the title and the
// period, and the page footer with time, date, page, the caller's two texts, the logged
// user and the report's own name.
#pragma once

#include <QString>

class TDados;

namespace db {
class DataSet;
}

namespace report {
class Band;
class Label;
class Report;
}  // namespace report

struct MolduraMarcacao {
    report::Label *w_Titulo, *w_DataInicial, *w_DataFinal, *w_Rodape1, *w_Rodape2;
    report::Band* rodape;
};

// Adds the title band and the page footer to `relatorio`.
MolduraMarcacao MontaMolduraMarcacao(report::Report& relatorio, TDados& dados, const QString& titulo,
                                     const QString& nome);
// A column of the company record, empty when there is none.
QString EmpresaMarcacao(TDados& dados, const char* coluna);
// The row's OBSERVACAO without its trailing blanks.
QString ObservacaoMarcacao(db::DataSet& linha);
