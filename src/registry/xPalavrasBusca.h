// A contains search of the patients' names through their words: every part of the typed
// pattern of three or more characters between wildcards and blanks stands inside some
// word of a matching name, so the search asks for the names holding, for each such part,
// one of the words that contain it (NOMEPALAVRA, PACIENTEPALAVRAS). The name condition
// itself stays as it was: the list is the same as a reading of the whole table, only the
// rows read are fewer.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The registry's first patients (by code) a search reads to tell how common its words are.
inline constexpr int kPacientesNaAmostra = 2000;

// The parts of a LIKE pattern a word of the name must hold: its literal parts ("%" and "_"
// split them) cut at the blanks, of three or more characters, each once, in order.
QStringList PartesDoPadrao(const QString& padrao);

struct CondicaoPalavras {
    QString condicao;        // on PACIENTEPALAVRAS W; empty when no part of the text helps
    QVariantMap parametros;  // the word codes
    // Few names hold every part: the search reads those the condition's indexes name and
    // sorts them, rather than walking the names in order to the last of them.
    bool ordenaDepois = false;
    // When many names hold every part: the same condition with the parts asked of the
    // indexes bounded to the names from :NOMEDESDE up to :NOMEATE, each column and word a
    // stretch of its index in name order (Pn, A_NOME), so that the first names cost what
    // the stretch holds rather than every holder of each part. Empty otherwise.
    QString condicaoEntre;
};

// The condition for the names holding, for each part of `padrao`, a word that contains it.
// A part held by more words than a condition takes (a few letters common to many names)
// adds nothing: the other parts and the name condition do the work.
//
// With two parts or more, the first names of the registry (a sample read in the order of
// their codes) tell how common each part is and how many names hold them all, whatever
// the engine knows of its indexes. When they are many the names are walked in order with
// the indexes of the parts that narrow the rarer ones: a part held by most of the names
// those leave costs more to read out of its indexes than it spares, and is checked on the
// rows the walk reads. When they are few only the rarest parts, until they leave few
// names, come from the indexes, and the names they leave are sorted.
CondicaoPalavras CondicaoDasPalavras(db::Database& banco, db::Transaction* transacao, const QString& padrao);
