// The financial data module: the ledger entries (MOVIMEN), their cost apportionment
// (MOVCUSTOS), and the instalments and cost rows of a receivable (CPR2, CPR3) of the
// financial database, with their insertion defaults. Made at start-up, after the main
// window, and kept until the program ends.
#pragma once

#include <QObject>
#include <memory>

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

class TDadosFinanceiro : public QObject {
    Q_OBJECT
public:
    TDadosFinanceiro(db::Database* financeiro, db::Transaction* transacao, QObject* parent = nullptr);
    ~TDadosFinanceiro() override;

    std::unique_ptr<db::DataSet> Lanca;      // parameter NUMERO
    std::unique_ptr<db::DataSet> MovCusto;   // the entries' cost rows, detail of Lanca
    std::unique_ptr<db::DataSet> CPR2;       // parameter NUMEROCPR, by due date
    std::unique_ptr<db::DataSet> CPR3;       // parameter NUMEROCPR, by SEQUENCIA
    std::unique_ptr<db::DataSource> xLanca;

private:
    db::Transaction* transacao_;
};

extern TDadosFinanceiro* DadosFinanceiro;
// The start-up step: the module on the connections of the main data module; the record's
// financial tab follows the company parameter ExportarFinanceiro from then on.
void CriaDadosFinanceiro();
void DestroiDadosFinanceiro();
