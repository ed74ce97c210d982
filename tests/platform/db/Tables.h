// Small tables the data-layer tests create on the fresh main database.
#pragma once

#include <QString>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/SchemaLoader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"

namespace dbtest {

// GRUPOS (master) and ITENS (detail) with three groups and six items:
//   group 1 "Frutas": 1 Banana, 2 Laranja, 3 banana-prata; group 2 "Verduras": 4 Alface,
//   5 Couve; group 3 "Vazio": none; item 6 Sal has no group.
inline void createItems(db::Database& db)
{
    db::SchemaLoader(db).applyText(R"(
        CREATE TABLE GRUPOS (GRUPO INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(30));
        CREATE TABLE ITENS (
            ID INTEGER NOT NULL PRIMARY KEY,
            NOME VARCHAR(40) NOT NULL,
            GRUPO INTEGER,
            VALOR NUMERIC(15,2),
            ATUALIZADO VARCHAR(10) DEFAULT 'nunca');
        CREATE UNIQUE INDEX ITENS_NOME ON ITENS (NOME);
        CREATE SEQUENCE GEN_ITENS;
        INSERT INTO GRUPOS VALUES (1, 'Frutas');
        INSERT INTO GRUPOS VALUES (2, 'Verduras');
        INSERT INTO GRUPOS VALUES (3, 'Vazio');
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (1, 'Banana', 1, 2.50);
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (2, 'Laranja', 1, 3.10);
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (3, 'banana-prata', 1, 4.00);
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (4, 'Alface', 2, 1.99);
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (5, 'Couve', 2, 1.50);
        INSERT INTO ITENS (ID, NOME, GRUPO, VALOR) VALUES (6, 'Sal', NULL, 0.80);
        ALTER SEQUENCE GEN_ITENS RESTART WITH 100;
    )");
}

// An items dataset ordered by ID, writable through the table and its key.
inline void prepareItems(db::DataSet& ds)
{
    ds.sql() = "SELECT ID, NOME, GRUPO, VALOR, ATUALIZADO FROM ITENS ORDER BY ID";
    ds.setUpdateTable("ITENS", "ID");
}

// The oldest snapshot the server keeps record versions for, read in a fresh transaction.
inline qint64 oldestSnapshot(db::Database& other)
{
    db::Transaction leitura(other);
    leitura.setParams({.readOnly = true});
    const qint64 ost =
        db::scalar(other, "SELECT MON$OLDEST_SNAPSHOT FROM MON$DATABASE", {}, &leitura).toLongLong();
    leitura.commit();
    return ost;
}

}  // namespace dbtest
