// "SOLICITAÇÃO PARA CIRURGIAS E OPMES": the prescription desk's request of a surgery and its
// materials (the surgery's character, eight procedure lines, the physician's report, the
// CID, eight material lines and the suggested brands), on A4 portrait.
#pragma once

#include <array>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class Tficha_OPME {
public:
    Tficha_OPME();
    ~Tficha_OPME();

    std::unique_ptr<db::DataSet> opme, paciente;
    report::Report Relatorio;
    // The crosses beside "Eletiva ...", "Emergência (Risco Iminente de Vida)" and "Urgência".
    std::array<report::Label*, 3> Cruzes{};

    // Opens both datasets on the request and its patient.
    void Prepara(int indice, int codigopac);
    // Prints or previews, then closes both datasets.
    void Mostra(bool direto);
};
