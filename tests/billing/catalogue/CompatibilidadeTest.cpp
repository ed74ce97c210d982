// The second step of the SUS compatibilities: the grid stored once per competence.
#include <QPushButton>
#include <QTableWidget>

#include "ManutencaoFixture.h"
#include "platform/db/Statement.h"

namespace catalogotest {
namespace {

// Checks how the grid of SUS compatibilities is stored in RL_PROC_COMPATIVEL. grade() fills the
// form's grid directly in place of the first step, importa() confirms the load and expects
// success, and gravadas() reads the table back in a fixed order. Together the tests show that a
// load replaces its own competence, leaves others alone and stores nothing when a line is bad.
class Compatibilidade : public ManutencaoTest {
protected:
    void grade(TCad_Servicos& f, const QList<QStringList>& linhas)
    {
        // Row 0 holds the titles, so data starts at row 1. The grid takes ownership of the items,
        // and a short list leaves its remaining cells empty.
        f.sgTabela->setRowCount(1 + int(linhas.size()));
        for (int r = 0; r < linhas.size(); ++r)
            for (int c = 0; c < 7; ++c)
                f.sgTabela->setItem(r + 1, c, new QTableWidgetItem(linhas[r].value(c)));
    }
    void importa(TCad_Servicos& f)
    {
        dialogs.expect(ui::Confirmation, "Tem certeza que deseja importar o arquivo selecionado?", ui::Button::Yes);
        dialogs.expect(ui::Information, "Importação realizada com sucesso.");
        f.SpeedButton10->click();
        dialogs.verify();
        // The caption must be back to its resting text once the load ends; the failing load below
        // checks the same.
        EXPECT_EQ(f.SpeedButton10->text(), "2º Passo -  Importar Arquivo");
    }
    QList<QStringList> gravadas()
    {
        db::Statement q(db());
        q.setSql("select CODIGO_PRINCIPAL, REGISTRO_PRINCIPAL, CODIGO_COMPATIVEL, REGISTRO_COMPATIVEL,\n"
                 "TIPO_COMPATIBILIDADE, QTDE_PERMITIDA, COMPETENCIA from RL_PROC_COMPATIVEL\n"
                 "order by COMPETENCIA, CODIGO_PRINCIPAL, CODIGO_COMPATIVEL");
        q.execute();
        QList<QStringList> v;
        while (q.next()) {
            QStringList l;
            // Marks nulls visibly, because toString() would make them look the same as empty
            // strings.
            for (int c = 0; c < 7; ++c)
                l << (q.value(c).isNull() ? QStringLiteral("<null>") : q.value(c).toString());
            v << l;
        }
        return v;
    }
};

TEST_F(Compatibilidade, aGridLoadedTwiceIsStoredOnceWithTheCompetenceMonthFirst)
{
    entraMestre();
    executa("insert into RL_PROC_COMPATIVEL (CODIGO_PRINCIPAL, CODIGO_COMPATIVEL, COMPETENCIA) "
            "values ('0101010010', '0202020020', '042018')");   // another competence stays
    TCad_Servicos& f = abre();
    grade(f, {{"0301010072", "01", "0211020036", "02", "1", "1", "201805"},
              {"0301010072", "01", "0211020044", "02", "2", "", "201805"},
              {"0303010010", "03", "0211020036", "01", "1", "10", "201805"}});
    importa(f);
    // The second load must not double the rows: three from the grid plus the one of 042018 make
    // four.
    importa(f);
    const QList<QStringList> esperado = {
        {"0101010010", "<null>", "0202020020", "<null>", "<null>", "<null>", "042018"},
        {"0301010072", "01", "0211020036", "02", "1", "1", "052018"},
        {"0301010072", "01", "0211020044", "02", "2", "<null>", "052018"},
        {"0303010010", "03", "0211020036", "01", "1", "10", "052018"},
    };
    EXPECT_EQ(gravadas(), esperado);
}

TEST_F(Compatibilidade, titleOnlyGridAppendsNothingAndReportsSuccess)
{
    entraMestre();
    TCad_Servicos& f = abre();
    EXPECT_EQ(f.sgTabela->rowCount(), 1);
    importa(f);
    EXPECT_TRUE(gravadas().isEmpty());
    dialogs.expect(ui::Confirmation, "Tem certeza que deseja importar o arquivo selecionado?", ui::Button::No);
    f.SpeedButton10->click();
}

TEST_F(Compatibilidade, aBadQuantityStopsTheLoadAndKeepsWhatWasStored)
{
    entraMestre();
    TCad_Servicos& f = abre();
    grade(f, {{"0301010072", "01", "0211020036", "02", "1", "1", "201805"}});
    importa(f);
    grade(f, {{"0301010072", "01", "0211020036", "02", "1", "1", "201805"},
              {"0301010072", "01", "0211020044", "02", "1", "um", "201805"}});
    dialogs.expect(ui::Confirmation, "Tem certeza que deseja importar o arquivo selecionado?", ui::Button::Yes);
    dialogs.expect(ui::Error, "Quantidade permitida inválida na linha 2: \"um\"");
    f.SpeedButton10->click();
    dialogs.verify();
    // The row from the earlier load survives, although the failed load was for the same
    // competence.
    EXPECT_EQ(gravadas().size(), 1);
    EXPECT_EQ(f.SpeedButton10->text(), "2º Passo -  Importar Arquivo");
}

}  // namespace
}  // namespace catalogotest
