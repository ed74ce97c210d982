// The prescription of the items of the prescription frame: the patient, the items grouped
// by route (each route's items by name) with their posology as formatted text, and the
// place, date and prescriber at the foot of every page.
#pragma once

#include <memory>

#include "platform/report/Report.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class DataRichText;
class Label;
}

class TImpressoReceita : public report::Report {
public:
    explicit TImpressoReceita(TDados& dados);
    ~TImpressoReceita() override;

    // The items of attendance `cps`, reread.
    void prepara(int cps);

    std::unique_ptr<db::DataSet> Itens;
    report::Band *QRBandTitulo, *QRBandGrupo, *QRBandDetalhe, *QRBandRodape;
    report::Label *QRLPaciente, *QRLVia, *QRLNumero, *QRLMedicamento, *QRLQuantidade, *QRLApresentacao;
    report::Label *QRLCidadeData, *QRLMedico, *QRLConselho;
    report::DataRichText* QRRichPosologia;

private:
    TDados& dados_;
    int numero_ = 0;
};
