// The price the price lookup shows for one procedure row of a health plan's fee tables:
// a consultation code takes the plan's consultation value, a plan with a CBHPM table
// prices by porte and UCO, any other by the CH values of its currencies; a PRECOS row of
// plan and code wins over the tables, and the plan's inflation ranges raise the parts.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace db {
class Database;
class DataSet;
class Transaction;
}

// The plan's columns and currency values that the price reads.
struct PlanoPrecos {
    int convenio = 0;
    int fromConvenio = 0;          // 10: SUS, which gets no inflation on CH-based tables
    int tabHon = 0, tabTaxa = 0;
    bool cbhpm = false;            // TABCBHPM not empty
    double consulta = 0;           // CONSULTA
    double filme = 0;              // FILME
    std::optional<double> filmeTom;   // FILMETOM, when set
    double valorMoeda = 0;         // fee (CH) currency
    double valorMoedaExame = 0, valorCHTom = 0, valorCOTom = 0, valorCHRX = 0, valorCORX = 0, valorCHFisio = 0;

    // From the current row of the lookup's plan list.
    static PlanoPrecos de(db::DataSet& convenio);
};

// The procedure row's columns that the price reads.
struct LinhaPreco {
    QString codigo;   // A_CODAMB
    QString tipo;     // A_TIPO
    QString chb;      // CHB, the CBHPM porte
    double ch = 0, co = 0, filme = 0;   // CH, CO, A_FILME

    static LinhaPreco de(db::DataSet& servicos);
};

// The row's price; nothing for the codes a CBHPM plan does not price ("171200..." other
// than "1712004...").
std::optional<double> PrecoConsultaPrecos(db::Database& banco, db::Transaction* tr, const PlanoPrecos& plano,
                                          const LinhaPreco& linha);

// Rounds to 2 decimals, halves to even.
double ArredondaCentavos(double valor);

// The value of the currency in force on the date (open ends allowed); 0 without one.
double ValorMoedaEmVigor(db::Database& banco, db::Transaction* tr, const QVariant& moeda, const QDate& dia);
