// "Ficha de Internamento": the patient's record, the admission data and the physician's
// record texts of the shared attendance, on a framed page.
#pragma once

#include <map>

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class RichText;
}

class TFormInternacao : public report::Report {
public:
    TFormInternacao();
    ~TFormInternacao() override;
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }
    report::RichText* Texto(const QString& coluna) const;

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    std::map<QString, report::RichText*> textos_;
};

TFormInternacao& FormInternacao();
// The attendance record's and the desk's "Ficha de Internação": the header on the plan's
// company (put back afterwards); printed or previewed.
void ImprimeFormInternacao(int codigocps, bool direto);
