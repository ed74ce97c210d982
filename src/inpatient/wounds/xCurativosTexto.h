// The dressing text of a wound-dressing record: the lines that the print lists under each
// lesion's "PRESCRIÇÃO", made from the lesion's prescription and kept in PELE_ITEM.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The text of one column of a lesion row (PELEGRUPO), empty when null; a quantity as its
// decimal digits.
using CampoLesao = std::function<QString(const QString& coluna)>;

// The lines of one lesion row's dressing prescription, in print order. The headings
// "OUTRAS CONDUTAS" and "OBSERVAÇÕES" are lines of their own.
QStringList GeraTextoCurativo(const CampoLesao& campo);

// Replaces the PELE_ITEM lines of every region that has a lesion row in record `pele`
// (PELEGRUPO_INFO.INDICE) with the lines of its newest lesion row, as one unit of work on
// `tr`: when a write fails the earlier lines stay. Regions without a lesion row keep theirs.
void ReconstroiTextosCurativo(db::Database& banco, db::Transaction& tr, int pele);
