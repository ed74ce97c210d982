// The report-filter data module: pairs of read-only lists that the report-filter forms
// bind their from-to pickers to (the first of a pair feeds "from", the second "to"),
// and the SUS group and subgroup pickers. Nothing is open at creation.
#pragma once

#include <QObject>

#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"

namespace db {
class Database;
class Transaction;
}  // namespace db

class TTabFiltro : public QObject {
    Q_OBJECT
public:
    TTabFiltro(db::Database& banco, db::Transaction& transacao, QObject* parent = nullptr);
    ~TTabFiltro() override;

    db::DataSet *Convenio1 = nullptr, *Convenio2 = nullptr;
    db::DataSet *Medico1 = nullptr, *Medico2 = nullptr;
    db::DataSet *UnidadeNeg1 = nullptr, *UnidadeNeg2 = nullptr;
    db::DataSet *Depto1 = nullptr, *Depto2 = nullptr;
    db::DataSet *Ala1 = nullptr, *Ala2 = nullptr;
    db::DataSet *Especialidade1 = nullptr, *Especialidade2 = nullptr;
    db::DataSet *GrupoSUS = nullptr, *SubGrupoSUS = nullptr;
    db::DataSet *Usuarios1 = nullptr, *Usuarios2 = nullptr;

    db::DataSource *xConvenio1 = nullptr, *xConvenio2 = nullptr;
    db::DataSource *xMedico1 = nullptr, *xMedico2 = nullptr;
    db::DataSource *xUnidadeNeg1 = nullptr, *xUnidadeNeg2 = nullptr;
    db::DataSource *xDepto1 = nullptr, *xDepto2 = nullptr;
    db::DataSource *xAla1 = nullptr, *xAla2 = nullptr;
    db::DataSource *xEspecialidade1 = nullptr, *xEspecialidade2 = nullptr;
    db::DataSource *xGrupoSUS = nullptr, *xSubGrupoSUS = nullptr;
    db::DataSource *xUsuarios1 = nullptr, *xUsuarios2 = nullptr;

    // The professional range: "from" on the lowest code, "to" on the highest.
    void AbreTabelaMedicos();

private:
    db::DataSet* consulta(const char* nome, db::DataSource*& fonte, const QStringList& linhas);

    db::Database& banco_;
    db::Transaction& transacao_;
};

extern TTabFiltro* TabFiltro;
// Created at start-up after the main data module, on the main database.
void CriaTabFiltro(db::Database& banco, db::Transaction& transacao);
void DestroiTabFiltro();
