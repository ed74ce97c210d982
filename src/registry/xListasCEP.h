// The state and city lists of the postal-code searches: the states of the postal-code
// database and the cities of one state, each with the company's own preselected, and the
// connection those searches run on.
#pragma once

#include <QString>

class QComboBox;

namespace db {
class Database;
class Transaction;
}  // namespace db

// The postal-code database and its transaction; the main database in installations
// without one (it carries the postal-code tables too).
db::Database* BancoCEP();
db::Transaction* TransacaoCEP();

// The company's state and city (the shared company dataset), empty when unknown.
QString UFEmpresa();
QString CidadeEmpresa();

// Refills the list with the states (LOG_FAIXA_UF, by abbreviation) and selects the
// company's state, none when absent. The list's own signals stay quiet meanwhile.
void CarregaEstadosCEP(QComboBox& lista);
// Refills the list with the cities of the state (LOG_LOCALIDADE, by name) and selects the
// company's city, none when absent.
void CarregaCidadesCEP(QComboBox& lista, const QString& uf);
