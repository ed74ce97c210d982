// The rules of an evolution note that need no window: the time lock, the derived texts
// and sums of a row, the bowel-movement entry, the first diarist note copied from the
// admission and the stay warning. The chart's dataset events call them.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class DataSet;
}

// What is being done to the note the lock is asked about.
enum class OperacaoEvolucao { Incluir, Editar, Excluir };

// The lock of parameter DiasTravaEvolucao: empty or unreadable counts 1; 12 is twelve
// hours; 0 or less locks nothing.
int LeTravaEvolucao(const QString& parametro);

// The refusal a note dated `momento` meets under lock `trava` at `agora`, or nothing
// when it may go on. Twelve hours: a moment in the future or older than twelve hours.
// A lock of N days: a moment for which today's midnight is later than the moment plus N
// days; 1 to 3 days are told in hours, every other N in days.
std::optional<QString> RecusaTravaEvolucao(int trava, const QDateTime& momento, const QDateTime& agora,
                                           OperacaoEvolucao operacao);

// The author notice: "Atenção! Esse Registro não foi feito por você ..." ending in
// "Impossivel Alterar" or "Impossivel Excluir".
QString AvisoAutorEvolucao(const QString& usuario, const QString& autor, OperacaoEvolucao operacao);

// "+" to "++++" or nothing.
bool DejecaoEvolucaoValida(const QString& valor);

// The name of a consciousness level "0" to "3"; empty for any other.
QString NomeConsciencia(const QString& codigo);

// The drains and the balance of a row of the vital-sign columns (empty counts 0); the
// drugs of the record (DROGASBALANCO, when the row carries it) count with IV.
int TotalDrenos(db::DataSet& evolucao);
int BalancoHidrico(db::DataSet& evolucao);

// NEWS of a row: only with FR, SO2, NECESSITAO2, TEMPERATURA, PAS, FC and CONCIENCIA all
// filled; otherwise total 0 and colour "Nada".
struct NEWSEvolucao {
    int total = 0;
    QString cor = QStringLiteral("Nada");
};
NEWSEvolucao NEWSDaEvolucao(db::DataSet& evolucao);

// The first diarist note made from the admission's texts, section by section; empty
// when every text is empty.
struct TextosAdmissao {
    QString motivo, historico, usoMedicacao, suspeitaDiag, planoDiag, planoTerap;
};
QString TextoCopiaAdmissao(const TextosAdmissao& admissao);

// The warning of a stay that passed its authorised days, or nothing: type-"2" notes of
// an attendance of type 3 whose plan is not SUS (FROMCONVENIO 10).
struct DiariasInternamento {
    int diarias = 0;          // CPS1.DIARIA
    int prorrogadas = 0;      // the sum of PRORROGACAO.DIARIAS
    int internados = 0;       // whole days from the admission to the note
};
std::optional<QString> AvisoDiariasInternamento(const DiariasInternamento& d);
