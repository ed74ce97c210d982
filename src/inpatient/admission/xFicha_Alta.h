// The discharge notice "Informe de Alta Hospitalar" of the attendance current in the
// shared data module: the stay, the bed at discharge, the diagnosis and guidance, and
// the account's services with their totals.
#pragma once

#include <QString>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

class TFicha_Alta : public report::Report {
public:
    TFicha_Alta();
    ~TFicha_Alta() override;

    report::Label *w_Ala, *w_Leito, *w_CodPrincipal;
    report::Label *RecursoPublico, *Total;
    report::Band* Observacoes;
    db::DataSet* CPS2;   // the account's items

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    report::Memo *diagnostico_, *orientacoes_, *obs_;
    report::Label *item_, *totalItem_;
    int numero_ = 0;
};

// A row's total: quantity × value, rounded to the cent.
util::Currency TotalItemAlta(double quantidade, util::Currency valor);

// The attendance record's "&B - Aviso de Alta" (`TRelAvisoAlta` when `SegundoAvisoAlta` is
// "S", else this one): the header on the plan's company, direct print or preview.
void ImprimeAvisoAlta(int codigocps, bool direto = false);
TFicha_Alta& FichaAlta();
