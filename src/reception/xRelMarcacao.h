// "Relatório de Marcação de Consulta": the appointments of each professional and day with
// the counts of the day, of the professional and of the report (offered, booked,
// absences, cancellations, attended). Callers give the selection as a condition over
// the appointment table named `Marcacao` with its named parameters; the report keeps its
// fields and an order that groups by professional, then date.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

#include "reception/xRelMarcacaoMoldura.h"

class TDados;

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
class Shape;
}  // namespace report

class TRelMarcacao : public TRelMolduraMarcacao {
public:
    explicit TRelMarcacao(TDados& dados);
    ~TRelMarcacao() override;

    // The appointments matching `condicao` (a WHERE condition, values bound from
    // `parametros`) from `inicio` to `fim`.
    void Prepara(const QString& condicao, const QVariantMap& parametros, const QDate& inicio, const QDate& fim);
    // The day of one professional (the consultation desk's agenda print).
    void PreparaDia(int medico, const QDate& data);

    // "(71)98887-7766": characters 1-2, 3-7 and 8-11 of a number; the parts a short
    // number lacks stay empty.
    static QString FormataTelefone(const QString& numero);
    // The filled numbers of the two, formatted and joined with ", ".
    static QString Telefones(const QString& primeiro, const QString& segundo);

    bool xTelefone = false;
    QString IdadeNoRelMarcacao, ChecaProntMarcacao;
    int Qtde = 0, QtdeMarcada = 0;
    int xQtdeTotal = 0, xQtdeTotalMarcada = 0, xabsenteismo = 0, xcancelados = 0;
    int QtdeTotal = 0, QtdeTotalMarcada = 0, absenteismo = 0, cancelados = 0;

    db::DataSet* Query1;
    db::DataSet* ChecaProntuario;
    report::Label* w_Especialidade;
    report::Label *TituloMarcadoEm, *TituloTelefone, *TituloConvenio, *TituloMatricula;
    report::Label *w_MarcadoEm, *w_User, *w_Contador, *w_Telefone, *w_Convenio, *w_Matricula, *w_Checa;
    report::Memo* Observacao;
    report::Shape *w_Bola, *QRImage1;
    report::Label* w_Data;

private:
    void QuickRepBeforePrint();
    void BarraMedicoBeforePrint();
    void QRBand4BeforePrint(report::Band& banda);
    QString textoChecaProntuario();
    QString textoTelefones();

    TDados& dados_;
    QString tipoEmpresa_;
    bool mostraGaveta_ = false;
};
