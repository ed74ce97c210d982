// The frame every appointment list prints: the company's header with the title and the
// period, and the page footer with time, date, page, the caller's two texts, the logged
// user and the report's own name.
#pragma once

#include <QString>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}

namespace report {
class Label;
}

class TRelMolduraMarcacao : public report::Report {
public:
    report::Label *w_Titulo = nullptr, *w_DataInicial = nullptr, *w_DataFinal = nullptr, *w_Rodape1 = nullptr,
                  *w_Rodape2 = nullptr;

protected:
    // Adds the title band and the page footer.
    void MontaMoldura(TDados& dados, const QString& titulo, const QString& nome);

    report::Band* rodape_ = nullptr;
};

// A column of the company record, empty when there is none.
QString EmpresaMarcacao(TDados& dados, const char* coluna);
// The row's OBSERVACAO without its trailing blanks.
QString ObservacaoMarcacao(db::DataSet& linha);
