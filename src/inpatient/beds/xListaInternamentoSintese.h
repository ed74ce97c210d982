// "Listagem de Internamentos (Permanência)": every inpatient stay that touched a period
// with its bed moves inside it, the stays by clinic, the average length of stay, the
// readmissions within 30 days, the days per ward and the patients who passed through
// intensive care or ordinary wards, adults and children apart.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QList>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
}
namespace report {
class Label;
class Memo;
}  // namespace report

class TListaInternamentoSintese {
public:
    TListaInternamentoSintese();
    ~TListaInternamentoSintese();

    std::unique_ptr<db::DataSet> CPS1, Inter4, AlaLeito;
    report::Report Relatorio;

    // The period and what the run counts.
    QDate data1, data2;
    QStringList Resumo;        // ward names, in order of first appearance
    QList<int> Resumo1;        // their days
    bool TemUti = false, naoTemUti = false;
    QString ultimapas;         // "U" or "E"
    int uti = 0, xuti = 0, naouti = 0, xnaouti = 0;
    int neonatal = 0, clinicos = 0, cirurgicos = 0, obstetricos = 0, pediatricos = 0;
    int totalDias = 0, readmissoes = 0;

    void Prepara(const QDate& inicio, const QDate& fim);

    // Days of a stay or a move inside the period S..E: entry A, exit B (null while open).
    // From max(A, S) to B when B is set and not after E, else to E (to today while open
    // and E is still ahead), plus 1.
    static int PermanenciaRecortada(const QDate& S, const QDate& E, const QDate& A, const QDate& B,
                                    const QDate& hoje = QDate::currentDate());
    // "Média Permanência": days over stays, two decimals, halves to even; "0" without stays.
    static QString MediaPermanencia(int dias, int internamentos);
    static QString SaidaPor(const QString& motivo);

    report::Band *GrupoData, *Detalhe, *Filha, *Movimentos, *RodapeMovimentos, *Sumario;
    report::Label *w_Periodo, *w_Permanencia, *w_AlaLeito, *w_SaidaPor, *w_AlaMovimento, *w_PermanenciaMovimento,
        *w_NeoNatal, *w_NeoNatalValor;
    report::Memo *MemoTotais, *MemoAlas, *MemoPassagens;

private:
    void contaInternamento();
    void contaMovimento();
    void fechaInternamento();
    void montaSumario();
};
