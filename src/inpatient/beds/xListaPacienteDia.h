// "Pacientes Dia": the inpatients of each day of a period for a range of health plans,
// tagged by kind of row (admitted in the period, admitted before it, discharged,
// patient-day), with the summary by sex and clinic and the patient-days by clinic, plan
// and ward. Rows come from PACIENTEDIA and PACIENTEDIA2 on the two dates.
#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

class TListaPacienteDia {
public:
    TListaPacienteDia();
    ~TListaPacienteDia();

    std::unique_ptr<db::DataSet> Query, Estatistica, Clinica, EstLeito, AlaLeito, MotivoAltaTiss;
    report::Report Relatorio;

    // Set by the period dialog: only patient-day rows; totals only.
    bool PacienteDia = true;
    bool resumo = false;

    struct Totais {
        int anterioresF = 0, anterioresM = 0;   // "Admitidos Anteriormente"
        int admitidosF = 0, admitidosM = 0;     // "Admitidos"
        int altasF = 0, altasM = 0;             // "Altas"
        int clinicos = 0, cirurgicos = 0, obstetricos = 0, pediatricos = 0, utiSemi = 0;
    } totais;

    // Reads the period and plan range and lays the document out.
    void Prepara(const QDate& data1, const QDate& data2, int convenio1, int convenio2);

    // The clinic's name of a TIPOATEND code ("6" "Clínico" ...), empty for other codes.
    static QString NomeTipoAtend(const QString& codigo);
    // A name cut or padded to 50 characters, ": " or ":" plus a blank, the count in 10.
    static QString LinhaTotal(const QString& nome, const QString& separador, int quantidade);

    report::Band *GrupoConvenio, *GrupoDia, *Detalhe, *Sumario, *BandaClinica, *BandaConvenio, *BandaAla;
    report::Label *w_Periodo, *w_Simbolo, *w_MotivoAlta, *w_Idade, *w_Profissional, *w_Permanencia, *w_AlaLeito;
    report::Memo *MemoClinica, *MemoConvenio, *MemoAla;
    report::Memo* MemoResumo;

private:
    void contaLinha();
    void montaResumo();
    void montaTotais();
};
