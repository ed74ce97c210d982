// What the lists of inpatients show beside each stay, read for one row: today's first
// prescription (and whether it is locked), evolution and exam request, the main
// procedure's name, the medical discharge, the age, the last temperature and the sepsis
// level. The main window's list and the bed board show the same columns.
#pragma once

namespace db {
class DataSet;
class Database;
class Transaction;
}  // namespace db

// Fills the calculated columns PRESCRICAO, PRESCRICAOTRAVADA, EVOLUCAO, EXAMES,
// PROCEDIMENTO, ALTAMEDICA, IDADE, TEMPERATURA and SEPSE of the dataset's current row from
// its CODIGOCPS, GRUPOSUS, PRINCIPAL and NASC.
void CalculaColunasInternado(db::DataSet& d, db::Database& banco, db::Transaction* transacao);
