// "FICHA DE INTERNAMENTO": the cover sheet that opens the paper record of a stay, for the
// attendance current in the shared data module (A4 portrait): the company header, the
// patient, document, plan and ward boxes, the clinical texts of the attendance and the
// signature block of the responsible professional.
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

namespace report {
class Barcode;
class Label;
class Memo;
class Picture;
}  // namespace report

class TFicha_Inter : public report::Report {
public:
    TFicha_Inter();
    ~TFicha_Inter() override;

    int CodMedico = 0;        // the professional to print instead of the attendance's
    bool dataatual = false;   // `data` and `hora` already hold the caller's date and time
    // What the callers set: ward, bed, main procedure, the transfer line, the unregulated
    // plan caption, the "Day Hospital" caption, the accommodation and its caption, and the
    // professional's scanned signature.
    report::Label *w_Ala, *w_Leito, *w_CodPrincipal, *DataTrans, *QRLabel50, *QRLabel46, *w_TipoGuia, *RotuloGuia, *data,
        *hora;
    report::Picture* Assinatura;
    report::Barcode* CodigoBarras;
    report::Band *Filho2, *Filho4;

    // Fills every caption from the current attendance and lays the pages out.
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

private:
    void preencheAssinatura();

    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
    report::Memo *atendimento_, *exame_, *diagnostico_, *tratamento_, *observacao_;
};

// "Termo de Responsabilidade": the term by which the patient or a responsible person
// assumes the costs of the stay of the shared attendance.
class TTermo_Resp : public report::Report {
public:
    TTermo_Resp();
    ~TTermo_Resp() override;

    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

    // The term's fixed text, line by line.
    static QStringList TextoTermo();

private:
    ControlesFicha controles_;
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};
