// "Folha de Internamento" of the SUS: the patient box of the shared attendance with the
// ward and bed of its bed, then the clinical boxes filled by hand (`TFicha_InterSUSPac`)
// or the patient's responsibility and consent term (`TFicha_InterSUSPac1`).
#pragma once

#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Report.h"

class TFolhaInternamentoSUS : public report::Report {
public:
    ~TFolhaInternamentoSUS() override;
    report::Label *w_Ala, *w_Leito;
    report::Band *ColumnHeader, *Rodape;
    const report::Document& Prepara();
    report::Label* Valor(const QString& nome) const { return controles_.busca(nome); }

protected:
    explicit TFolhaInternamentoSUS(const QString& identificador);
    virtual void preencheProprios() {}
    report::Band* corpo_;
    ControlesFicha controles_;

private:
    CabecalhoEmpresaInternacao* cabecalho_;
    RodapeInternacao* rodape_;
};

class TFicha_InterSUSPac : public TFolhaInternamentoSUS {
public:
    TFicha_InterSUSPac();
};

class TFicha_InterSUSPac1 : public TFolhaInternamentoSUS {
public:
    TFicha_InterSUSPac1();
    report::Label *LocalData1, *LocalData2;

protected:
    void preencheProprios() override;
};

// The place-and-date line: CidadeFichaInterSUSPac1 (else the company's city, in capitals),
// ", " and the admission date in words.
QString LocalDataInterSUSPac1(const QDate& admissao);

TFicha_InterSUSPac& FichaInterSUSPac();
TFicha_InterSUSPac1& FichaInterSUSPac1();
// "Ficha de Acompanhamento" and the desk's "Capa Internação": the header on the plan's
// company (put back afterwards); printed or previewed.
void ImprimeInterSUSPac(int codigocps, bool direto);
// The attendance record's "&2 - Ficha de Acompanhamento": the installations with the
// switch InstFichaAcompanhamentoSUS "S" print the SUS admission sheet there (the others
// print the attendance sheet).
bool FichaAcompanhamentoNaFolhaSUS();
// That print: the attendance's specialty required (its message, then db::Abort), then
// `ImprimeInterSUSPac`.
void ImprimeFichaAcompanhamentoSUS(int codigocps, bool direto);
// "Capa de Internamento": with `exigeCremeb` (the record shows the requesting council
// field) an empty CPS1.SOLCREMEB stops it with its message.
void ImprimeInterSUSPac1(int codigocps, bool direto, bool exigeCremeb = false);
