// The patient block of the chart's control prints, read once per run for one attendance.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace db {
class Database;
class Transaction;
}  // namespace db

struct PacienteImpressoEnf {
    bool encontrado = false;
    int codigopac = 0;
    QString nome, mae, matricula, convenio;
    QDate nascimento;
    QDateTime internacao;   // CPS1.A_DATAFAT
    int empresaConvenio = 0;

    // Whole years at `referencia`; 0 without a birth date.
    int idade(const QDate& referencia) const;
};

PacienteImpressoEnf LePacienteImpressoEnf(db::Database& banco, db::Transaction* transacao, int codigocps);

// "Horário: ", "Data: ", "Impressão:" with the printing user, and the form's name: the
// footer every control print of the chart carries.
namespace report {
class Report;
class Band;
}  // namespace report
report::Band* RodapeImpressoEnf(report::Report& relatorio, const QString& formulario);
