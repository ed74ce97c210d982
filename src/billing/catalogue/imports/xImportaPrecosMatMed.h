// The spreadsheet price imports of a health plan's materials and drugs: each row whose
// price differs from the plan's price in force appends a new dated price row and records
// the increase, both in one unit of work. The current row of a code is read by its own
// query (newest DATA first), never from what a grid shows.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "platform/util/Currency.h"

namespace db {
class Database;
class Transaction;
}  // namespace db
namespace xlsx {
class Planilha;
}

// The code of a row: column A to 8 characters, else (drugs) column B to 10, a 10-character
// code reduced to its characters 3 to 10 written as 8 digits. Empty for a row without
// code ("00000000", "0000000000"). A 10-character code whose characters 3 to 10 are not a
// number is refused with the conversion message.
std::optional<QString> CodigoPlanilhaMatMed(const QString& colunaA, const QString& colunaB, bool medicamento);
// An amount of a cell: a number as it is; a text as "1.234,56" or "1234.56". Anything else
// is refused with the conversion message.
util::Currency ValorPlanilha(const QVariant& celula);
// The drug factor of column D: "1", or a number above 0; else refused.
double FatorPlanilha(const QVariant& celula);

class ImportacaoPrecosMatMed {
public:
    enum class Tipo { Medicamento, Material };

    ImportacaoPrecosMatMed(db::Database& banco, db::Transaction& tr, int convenio, Tipo tipo);

    // Run before the first price is written: the plan's own insert rules (situation and
    // special right), which refuse with their messages. None by default.
    std::function<void()> exigeInclusao;
    // The spreadsheet row (from 1) about to be read.
    std::function<void(int linha)> progresso;
    // The user stamped on the new rows.
    int usuario = 0;

    // Reads rows `primeira` to `ultima` (spreadsheet numbers, from 1) of the first sheet;
    // new price rows are valid from `vigencia`. Returns how many prices changed; a refused
    // row stops here, and the prices written before it stay.
    int importa(const xlsx::Planilha& planilha, int primeira, int ultima, const QDateTime& vigencia);

private:
    struct Atual {
        int indice = 0;
        QDateTime data;
        QVariantMap colunas;   // the attributes the new row copies
        util::Currency valor;
    };
    void carregaAtuais();
    const Atual* atual(const QString& codigo) const;
    void grava(const Atual& achado, const QString& codigo, util::Currency novo, const QDateTime& vigencia);

    db::Database& banco_;
    db::Transaction& tr_;
    int convenio_;
    Tipo tipo_;
    QHash<QString, Atual> atuais_;   // by CODTISS: the plan's newest row of the group
    bool liberado_ = false;
};
