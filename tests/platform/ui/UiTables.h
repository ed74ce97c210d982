// A fresh embedded database per test holding the small tables the user-interface tests
// edit (data/wards): SETORES, three wards, and GRUPOS, the list of their groups.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "fixtures/TemplateDatabase.h"

namespace uitest {

class WardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        const QString path = dir_.filePath(QStringLiteral("wards.fdb"));
        support::copyTemplate(QStringLiteral(WS_TEST_DATA_DIR "/wards"), path);
        db_ = std::make_unique<db::Database>(QStringLiteral("Fatura"));
        db_->setDatabaseName(path);
    }
    void TearDown() override { db_.reset(); }

    db::Database& db() { return *db_; }

    // The wards by code, writable through the table, keys from the generator.
    static void prepareWards(db::DataSet& ds)
    {
        ds.sql() = "SELECT CODIGO, NOME, ATIVO, GRUPO, TIPO, CEP, INICIO, VALOR, OBS, FOTO FROM SETORES ORDER BY CODIGO";
        ds.setUpdateTable("SETORES", "CODIGO");
        ds.setGeneratorField("CODIGO", "GEN_SETORES");
    }

    QVariant stored(const QString& column, int codigo)
    {
        return db::scalar(db(), "SELECT " + column + " FROM SETORES WHERE CODIGO = :C", {{"C", codigo}});
    }
    int wardCount() { return db::scalar(db(), "SELECT COUNT(*) FROM SETORES").toInt(); }

private:
    QTemporaryDir dir_;
    std::unique_ptr<db::Database> db_;
};

}  // namespace uitest
