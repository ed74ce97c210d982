// The haemodialysis sheet: the prescription of one dialysis with the grid the team fills
// by hand at the bedside ("Ficha_Hemo"). The patient block and header are shared with the
// nursing-history page of the same sheet (TFicha_Hemo2).
#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

#include "printing/xCabecalhoModelos.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"

namespace db {
class Database;
class Transaction;
}  // namespace db
namespace report {
class Label;
class Picture;
}  // namespace report

// The patient of the sheet as printed.
struct PacienteHemo {
    QString nome, admissao, leito, sexo, nasc, gestante;
    int convenio = 0;
};

// "Sim" when the attendance records a pregnancy under way ("1", Em gestação), else "Não".
QString GestanteHemo(const QString& tipointernaobstr);

// The attendance's patient, with the bed in effect at `momento` ("<ward>,<bed>", blank
// without one).
PacienteHemo LePacienteHemo(db::Database& banco, db::Transaction* transacao, int codigocps, const QDateTime& momento);

// The header of both pages: the institution block, the plan's logo beside it, the title
// and the patient block ("NOME:", "Admissão:", "Leito:", "REGISTRO:", "Sexo:", "Nasc:",
// "Gestante:", "Peso:"), values by those captions.
struct CabecalhoHemo {
    modelosdoc::CabecalhoEmpresa empresa;
    report::Picture* logoPlano = nullptr;
    QMap<QString, report::Label*> valores;
};
CabecalhoHemo MontaCabecalhoHemo(report::Report& relatorio);
void PreencheCabecalhoHemo(CabecalhoHemo& cabecalho, const QString& varcps, const PacienteHemo& paciente);

class TFicha_Hemo : public report::Report {
public:
    TFicha_Hemo();
    ~TFicha_Hemo() override;

    QString varcps;   // the attendance key as text
    int indice = 0;   // the prescription printed (PRESCRICAOHEMOD.INDICE)

    // The sheet's two pages previewed together (this one, then TFicha_Hemo2).
    report::CompositeReport Composto;

    CabecalhoHemo Cabecalho;
    QMap<QString, report::Label*> Valores;   // the prescription's values by column
    report::Label* Profissional = nullptr;

private:
    void Carrega(bool& imprime);
};
