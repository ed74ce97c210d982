// "Definição de Honorário": per professional his fee configuration and, under it, his
// procedure fee rules; professionals without rules print their block only.
#pragma once

#include <QVariant>
#include <memory>

#include "platform/report/Report.h"

namespace db {
class DataSet;
class DataSource;
}  // namespace db

class TRelDefHon {
public:
    TRelDefHon();
    ~TRelDefHon();

    std::unique_ptr<db::DataSet> Medicos;   // the professionals, by name, with their group's name
    std::unique_ptr<db::DataSource> xMedicos;
    std::unique_ptr<db::DataSet> Regras;    // DEFPROF of the professional, by A_CODAMB1
    report::Report Relatorio;

    // Every active professional (`todos`) or the one of code `medico`; false when none.
    bool Prepara(bool todos, const QVariant& medico);
};
