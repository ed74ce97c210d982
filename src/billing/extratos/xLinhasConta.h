// The lines of the outpatient account statements (the account, its comparison layout and
// the plain account): one line model and one routine that numbers, types, values and
// totals them; the rules in which the statements differ are each layout's data, the
// columns only one statement has are that statement's own step.
#pragma once

#include <QString>
#include <functional>
#include <map>
#include <vector>

#include "platform/util/Currency.h"

namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db

namespace extrato {

// One printed line of a statement, service or material.
struct LinhaConta {
    QString item, nome, emerg, dhe, data, pos, codigo, qtde, unitario, valor;
    QString codigoCBHPM, unitarioCBHPM, valorCBHPM;   // the comparison's CBHPM columns
    QString cabecalho;          // a mat/med line's group heading; empty without
    bool comCabecalho = false;  // the line opens a group of its billing code
    bool matMed = false;
    util::Currency subtotal, subtotalCBHPM;   // what the line adds to each page subtotal (cents)
};
using LinhaCPS3 = LinhaConta;
using LinhaComparativa = LinhaConta;
using LinhaContaRX = LinhaConta;

enum class LayoutConta { Conta, Comparativo, Simples };

enum class FormatoQuantidade {
    DuasCasas,   // two decimals when fractional, none when whole
    Numero,      // as the number prints
    DaLinha,     // the statement fills the quantity and the unit value itself
};

struct RegrasLinhasConta {
    bool taxaSemServico;              // a service missing from the catalogue counts as a tax (else in no total)
    FormatoQuantidade quantidade;     // the quantity, and the unit value as the line's over it
    QString (*cabecalho)(const QString& codigo);   // a mat/med group's heading; null: no headings
    bool (*medicamento)(const QString& codigo);    // a mat/med billing code counting as medicine
    bool colunasCBHPMDoMatMed;        // mat/med lines repeat their code and values in the CBHPM columns
};
const RegrasLinhasConta& RegrasDoLayout(LayoutConta layout);

// What the routine read of a service item for the statement's own columns.
struct ServicoConta {
    QString codigoamb;   // CODIGOAMB, trimmed
    bool achado = false;   // the item's service stands in the catalogue
    QString tipo, grupo;   // its A_TIPO and GRUPO, trimmed
    double quantidade = 0, valor = 0;   // QUANTIDADE and the stored VALOR
};

// One mat/med line as the statement gathered it (a row, or a run of rows of one product).
struct MatMedConta {
    QString codigo;   // the billing code its heading and kind go by
    double quantidade = 0, total = 0;
    util::Currency arredondado;   // what it counts: its rows' totals each rounded to cents
};

struct TotaisConta {
    util::Currency honorarios, taxas, material, medicamento, total;
    util::Currency honorariosCBHPM, taxasCBHPM, totalCBHPM;
};

class LinhasConta {
public:
    LinhasConta(LayoutConta layout, db::Database& banco, db::Transaction* tr);

    // The statement's code, name and own columns of a service line; returns the value the
    // line prints and counts.
    using ValorizaServico = std::function<double(db::DataSet& itens, const ServicoConta& s, LinhaConta& l)>;
    // Every row of `itens` from its first, the dataset back on its row after: numbered on,
    // typed by the catalogue, valued by `valoriza`, its value (and unit and quantity)
    // printed, its cents counted in the fees or the taxes.
    void servicos(db::DataSet& itens, std::vector<LinhaConta>& saida, const ValorizaServico& valoriza);
    // A mat/med line whose code, name and date the statement set: numbered on, headed where
    // its billing code changes, its total (and unit and quantity) printed and its cents
    // counted in the medicines or the materials.
    void matMed(const MatMedConta& m, LinhaConta l, std::vector<LinhaConta>& saida);

    const RegrasLinhasConta& regras() const { return regras_; }
    const TotaisConta& totais() const { return totais_; }
    int contador() const { return contador_; }
    void numeraDepois(int contador) { contador_ = contador; }

private:
    QString quantidade(double q) const;

    const RegrasLinhasConta& regras_;
    db::Database& banco_;
    db::Transaction* tr_;
    int contador_ = 0;
    QString ultimoCodigo_ = QStringLiteral("X");
    TotaisConta totais_;
    std::map<QString, ServicoConta> catalogo_;
};

// A value as the statements print it, "#,##0.00".
QString DinheiroConta(double v);
// "99.99.999-9" for an eight-digit code; any other text as it is (trimmed).
QString MascaraConta(const QString& codigo);
// The comparison layout's group heading of a billing code; empty for a code without one.
QString CabecalhoComparativo(const QString& codigo);

}  // namespace extrato
