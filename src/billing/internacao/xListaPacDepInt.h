// "Lista de Paciente Internados": today's inpatients from the bed-occupancy procedure,
// grouped by ward, by professional or not at all, with the counts by kind of stay. Kept
// by its first caller; each run opens and closes its list.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Band;
class GroupBand;
class Label;
}  // namespace report

class TListaPacDepInt : public report::Report {
public:
    enum class Fonte { OcupLeito2020, OcupLeito2025 };
    enum class Ordem { Leito, AlaPaciente, MedicoPaciente, Paciente };
    enum class Grupo { Nenhum, Ala, Profissional };

    TListaPacDepInt();
    ~TListaPacDepInt() override;

    static TListaPacDepInt& Instancia();

    // What the opener sets; the form's own default is OCUPLEITO2025, bed order, no groups.
    Fonte fonte = Fonte::OcupLeito2025;
    Ordem ordem = Ordem::Leito;
    Grupo grupo = Grupo::Nenhum;
    bool exibirProfissional = false;
    QDate dia = QDate::currentDate();

    // The bed board's order and group texts ("Order by Alas.a_nome, Paciente.a_nome",
    // "ListaPac.NOMEALA" ...) on the fixed list of orders.
    void DefineDoQuadro(const QString& ordemSql, const QString& grupoSql);
    // Renders: every run opens the list and closes it after.
    void Prepara();

    // The counts of the last run.
    int total = 0, clinicos = 0, cirurgicos = 0, obstetricos = 0, pediatricos = 0, contaGrupo = 0;

    db::DataSet* ListaPac;
    report::Band* Detalhe;
    report::GroupBand* Grupo1;
    report::Label *w_Numero, *w_Leito, *w_Data, *w_Dias, *w_Segunda, *w_Paciente, *w_Cps, *w_Sexo, *w_Idade,
        *w_Nascimento, *w_Grupo, *w_TotalGrupo, *w_Total, *w_Clinicos, *w_Cirurgicos, *w_Obstetricos, *w_Pediatricos,
        *w_Segundacoluna;

    // The rules of a row, for the bands and their tests.
    static QString TextoLeito(bool agrupadoPorAla, const QString& ala, const QString& leito);
    static int Dias(const QDateTime& internacao, const QDateTime& agora);
    // Counts the row's kind of stay (TIPOATEND1) into the counters above.
    void Conta(const QString& tipoatend1);

private:
    void Abre();
    void ZeraContadores();
    void DetalheBeforePrint();
    void CorrigeLeito();
};
