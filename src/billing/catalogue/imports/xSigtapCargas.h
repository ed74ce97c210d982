// The reference tables of the SUS procedure table (SIGTAP), each loaded from its fixed file
// of the unpacked folder into its own table, inserting only the lines not loaded yet.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Database;
class Transaction;
}  // namespace db

namespace sigtap {

enum class Tabela {
    Cid, Grupo, SubGrupo, FormaOrganizacao, Ocupacao, ProcedimentoOcupacao, Servico,
    ServicoClassificacao, ProcedimentoServico, ProcedimentoRegistro, ProcedimentoDetalhe, Detalhe,
};

// The loads in the order "Criar Tabela" runs them.
const std::vector<Tabela>& OrdemDasCargas();
QString NomeArquivo(Tabela t);
QStringList Titulos(Tabela t);
// The grid row of a line: every field trimmed.
QStringList LinhaTela(Tabela t, const QString& linha);

struct ResultadoCarga {
    QString arquivo;
    int incluidas = 0;
    QString falha;   // empty when the whole file loaded
};

// Loads the lines on `tr`. Inserts are committed in the file's batches; a database error
// undoes the open batch, ends this file and is reported in `falha` with its line (1-based).
// `tabelaServIns`: the fee table whose catalogue the diagnosis links join. `passo` is
// called after each line with its 0-based index.
ResultadoCarga Carrega(Tabela t, const QStringList& linhas, db::Database& banco, db::Transaction& tr,
                       int tabelaServIns, const std::function<void(int)>& passo = {});

}  // namespace sigtap
