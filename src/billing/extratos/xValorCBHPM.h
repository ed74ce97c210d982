// The CBHPM valuation of a plan's service items: the code a procedure has in the CBHPM
// catalogue (through TABHONREL, on the column of the plan's fee-table edition) and its
// value from the plan's porte prices, operational-cost unit and inflation ranges.
#pragma once

#include <QString>
#include <QStringList>

namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db

namespace extrato {

// What the valuation reads of the plan.
struct PlanoCBHPM {
    int convenio = 0;
    QString padrao;        // TABELAHON.PADRAO of the plan's TABHON: "1" AMB 90, "2" AMB 92, "3" AMB 96
    double filme = 0;      // CONVENIO.FILME, the price of a film unit
};

// The plan's row `plano` (CONVENIO) as the valuation reads it, its edition from its fee table.
PlanoCBHPM PlanoCBHPMDoConvenio(db::DataSet& plano, db::Database& banco, db::Transaction* tr);

// One service item as the valuation sees it.
struct ItemCBHPM {
    QString codigoamb;
    QString tipo;          // the catalogue type of the item's service
    QString dhe;
    double valor = 0;      // the stored value
    double quantidade = 0;
};

// The translation of one code: the printed text and the CBHPM code found (empty for none).
struct TraducaoCBHPM {
    QString texto;
    QString cbhpm04;
};

class ValoracaoCBHPM {
public:
    // `consultas`: the consultation codes that keep their stored value.
    ValoracaoCBHPM(db::Database& banco, db::Transaction* tr, PlanoCBHPM plano, QStringList consultas);

    // The statement's own consultation codes and the comparison layout's.
    static QStringList ConsultasExtrato();
    static QStringList ConsultasComparativo();

    // Types D, G, T, N and A keep their code, masked; otherwise the CBHPM code masked, or
    // "SEM CORRESP." when the edition's column has no row for it. An edition outside
    // "1"-"3" translates nothing.
    TraducaoCBHPM Traduz(const QString& codigo, const QString& tipo) const;

    // The line's CBHPM value (quantity included), unrounded; `traducao` is the item's own.
    double Valor(const ItemCBHPM& item, const TraducaoCBHPM& traducao) const;

    static bool MantemCodigo(const QString& tipo);

private:
    double porte(const QString& porte, bool& achou) const;

    db::Database& banco_;
    db::Transaction* tr_;
    PlanoCBHPM plano_;
    QStringList consultas_;
};

}  // namespace extrato
