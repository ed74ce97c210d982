// The stock side's report-filter lists: pairs of read-only lists of cost centres, classes,
// groups and subgroups of the stock database, the first of a pair feeding "from" and the
// second "to". One instance for the run, made after the main filter lists.
#pragma once

#include <QObject>

namespace db {
class DataSet;
class DataSource;
class Database;
class Transaction;
}  // namespace db

class TTabFiltroAlmoxa : public QObject {
    Q_OBJECT
public:
    TTabFiltroAlmoxa(db::Database& banco, db::Transaction& transacao, QObject* parent = nullptr);
    ~TTabFiltroAlmoxa() override;

    db::DataSet *Custos1, *Custos2, *Classe1, *Classe2, *Grupo1, *Grupo2, *SubGrupo1, *SubGrupo2;
    db::DataSource *xCustos1, *xCustos2, *xClasse1, *xClasse2, *xGrupo1, *xGrupo2, *xSubGrupo1, *xSubGrupo2;

    // Reopen a pair: "from" on its first row, "to" on its last.
    void AbreTabelaCustos();
    void AbreTabelaClasse();
    void AbreTabelaGrupo1();   // the groups and the subgroups

private:
    db::DataSet* lista(db::DataSource*& fonte, const QStringList& linhas);
    static void abrePar(db::DataSet& de, db::DataSet& ate);

    db::Database& banco_;
    db::Transaction& transacao_;
};

extern TTabFiltroAlmoxa* TabFiltroAlmoxa;
void CriaTabFiltroAlmoxa(db::Database& banco, db::Transaction& transacao);
void DestroiTabFiltroAlmoxa();
