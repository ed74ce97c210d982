// The texts every printed evolution note computes from its row: the vital-sign line, the
// weekday, the author's registration by the note's kind, the consultation address of a
// signed note, and the layout the footer setting selects. Pure, so the four layouts
// print them alike.
#pragma once

#include <QDate>
#include <QString>
#include <QVariantMap>

namespace db {
class DataSet;
}

// The current row of a dataset as columns by name (upper case).
QVariantMap LinhaEvolucaoImpressa(db::DataSet& conjunto);

// "Temperatura:36,5, FR:18, ... SO2:95%, ... sonolencia, dispnéia": each vital-sign column
// that holds a value, then each sign ticked "S", without the trailing separator. Empty
// when the note carries none. `omiteIVZero` leaves an IV of 0 out.
QString LinhaSinaisEvolucao(const QVariantMap& linha, bool omiteIVZero);

// "Domingo" ... "Sabado".
QString DiaSemanaEvolucao(const QDate& dia);

// The registration printed under the author by the note's kind: "COREN: " + the user's
// registration for nursing notes ("1", "7"), the council's prefix + the professional's
// registration for the others, "CRESS: " or "CRAS: " by the professional's council for
// social service; blank for another kind or without a number.
QString RegistroEvolucao(const QString& tipo, const QString& registro, const QString& matricula,
                         const QString& tipoConselho);

// The page of the record-custody service where a signed note is checked.
QString EnderecoConsultaEvolucao(const QString& base, const QString& cpf, const QString& hash);

// Footer setting of the evolution prints ("NaoExibirRodapeEvol"): any value but "N"
// selects the electronic layout (no hand-signature block); only "S" turns the footer off.
bool LayoutEletronicoEvolucao(const QString& rodape);
bool RodapeEvolucaoVisivel(const QString& rodape);

// The title a print shows: the workstation's own title when one is set.
QString TituloEvolucaoImpressa(const QString& titulo, const QString& tituloEstacao);
