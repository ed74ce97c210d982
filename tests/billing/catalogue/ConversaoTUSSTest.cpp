// The TUSS correspondence loaded from an .xls workbook into TEMP and the conversion of a
// fee table's codes by it, with its options and log.
#include <QCheckBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ManutencaoFixture.h"
#include "fixtures/Rows.h"
#include "fixtures/xlsx/PlanilhaXls.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBLookupComboBox.h"

namespace catalogotest {
namespace {

// Loads a code correspondence from a workbook into TEMP and converts the codes of a fee table by
// it, through the buttons of the maintenance form. Button5 imports and BitBtn10 converts. TEMP
// links the two steps: the import empties and refills it, and a finished conversion leaves it
// empty, so each conversion needs its own load. Most tests fill it with dePara instead of a
// workbook, and check the services, the log and TEMP afterwards.
class ConversaoTUSS : public ManutencaoTest {
protected:
    // QTemporaryDir deletes the folder and the workbooks in it when the test object is destroyed.
    QTemporaryDir pasta;

    // Sorted by the new code, so the comparisons do not depend on the order in which the rows were
    // written.
    QList<QStringList> temp()
    {
        db::Statement q(db());
        q.setSql("select CBHPM04, PROCEDIMENTO, CBHPM03 from TEMP order by CBHPM04");
        q.execute();
        QList<QStringList> linhas;
        while (q.next())
            linhas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()};
        return linhas;
    }
    void dePara(const QString& novo, const QString& nome, const QString& antigo)
    {
        support::insertRow(db(), "TEMP", {{"CBHPM04", novo}, {"PROCEDIMENTO", nome}, {"CBHPM03", antigo}});
    }
    // Runs one conversion that is expected to succeed, so TEMP must already hold a correspondence.
    // The fatal assertion leaves only this helper and not the calling test. The final verify
    // checks the dialogs before the caller looks at the data.
    void converte(TCad_Servicos& f)
    {
        const int linha = f.DBLookupComboBox4->rowOfKey(kTabela);
        ASSERT_GE(linha, 0);
        f.DBLookupComboBox4->setCurrentIndex(linha);   // unbound: the pick is the chosen table
        dialogs.expect(ui::Confirmation, "Tem certeza que deseja converter a tabela AMB 92\rpara TUSS?", ui::Button::Yes);
        dialogs.expect(ui::Warning, "Conversão executada com sucesso");
        f.BitBtn10->click();
        dialogs.verify();
    }
};

TEST_F(ConversaoTUSS, importReadsSheetOneUntilTheFirstBlankCodeTitlesIncluded)
{
    entraMestre();
    dePara("VELHO", "VELHO", "VELHO");   // emptied first
    const QString arquivo = QDir(pasta.path()).filePath("de-para.xls");
    // Numbers and texts are mixed, as cells can hold either: 80020 is read as "80020", without
    // leading zeros. The name of 110 letters is stored with 100. The row without a code ends the
    // reading, so 60000031 must not appear.
    const support::FolhaXls folha = {
        {QStringLiteral("Código TUSS"), QStringLiteral("Descrição TUSS"), QStringLiteral("Código Antigo")},
        {60000015, QString(110, QLatin1Char('D')), QStringLiteral("00080012")},
        {QStringLiteral("60000023"), QString::fromUtf8("TAXA DE SALA"), 80020},
        {QVariant(), QStringLiteral("SEM CODIGO"), QStringLiteral("1")},
        {QStringLiteral("60000031"), QStringLiteral("DEPOIS DO FIM"), QStringLiteral("2")},
    };
    // escreveXls returns an error text, empty on success. The second sheet holds a valid row that
    // must not be imported.
    ASSERT_EQ(support::escreveXls(arquivo, {folha, {{QStringLiteral("99999999"), "OUTRA FOLHA", "3"}}}), QString());
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // The file dialog is a replaceable function, and an empty name stands for cancelling. The old
    // row must still be in TEMP after that.
    f.OpenDialog = [] { return QString(); };
    f.Button5->click();   // cancelled: nothing happens
    EXPECT_EQ(temp().size(), 1);
    f.OpenDialog = [arquivo] { return arquivo; };
    dialogs.expect(ui::Information, "Importação concluida com sucesso!");
    f.Button5->click();
    dialogs.verify();
    // The title row counts as data. It comes last because its code begins with a letter and the
    // others with digits.
    const QList<QStringList> esperado = {
        {"60000015", QString(100, QLatin1Char('D')), "00080012"},
        {"60000023", "TAXA DE SALA", "80020"},
        {"Código TUSS", "Descrição TUSS", "Código Antigo"},
    };
    EXPECT_EQ(temp(), esperado);
}

TEST_F(ConversaoTUSS, aWorkbookThatCannotBeReadIsRefusedAndTempKept)
{
    entraMestre();
    dePara("60000015", "X", "1");
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // The path lies in the temporary folder but no file is written there, so opening it must fail.
    const QString arquivo = QDir(pasta.path()).filePath("nada.xls");
    f.OpenDialog = [arquivo] { return arquivo; };
    dialogs.expect(ui::Error, "Arquivo não encontrado: " + arquivo);
    f.Button5->click();
    dialogs.verify();
    // The old row is still there: a failed import must not leave TEMP emptied.
    EXPECT_EQ(temp().size(), 1);
}

TEST_F(ConversaoTUSS, conversionOptionsAsATable)
{
    entraMestre();
    const struct {
        bool descricao, desativa, zeroZero;
        const char* nome;
        const char *ativoSem, *tissSem;
    } casos[] = {
        {true, true, true, "DIARIA DE UTI ADULTO", "N", "00"},
        {false, true, false, "DIARIA UTI", "N", "22"},
        {true, false, true, "DIARIA DE UTI ADULTO", "S", "00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same codes are inserted again on each round, so the services of the previous round
        // are removed first.
        executa("delete from SERVICOS");
        const int com = servico("00080012", {{"A_NOME", "DIARIA UTI"}});
        const int sem = servico("00080020", {{"A_NOME", "TAXA"}, {"TABPADRAOTISS", "22"}});
        dePara("60000015", QString::fromUtf8("Diária de UTI adulto"), "00080012");
        TCad_Servicos& f = manutencao(kTabela, kDestino);
        // A newly opened form has the three options ticked, and the clicks below count from that
        // state.
        EXPECT_TRUE(f.CheckBox1->isChecked() && f.CheckBox2->isChecked() && f.CheckBox7->isChecked());
        f.CheckBox1->setChecked(c.descricao);
        // click runs the form's handler, which setChecked on its own might not. That handler is
        // what the two checks after it cover.
        if (!c.desativa)
            f.CheckBox2->click();   // unticks it and ticks CheckBox7
        if (!c.zeroZero)
            f.CheckBox7->click();
        EXPECT_EQ(f.CheckBox2->isChecked(), c.desativa);
        EXPECT_EQ(f.CheckBox7->isChecked(), c.zeroZero);
        converte(f);
        EXPECT_EQ(coluna(com, "A_CODAMB").toString(), "60000015");
        // With the description option the name comes from the correspondence, in capitals and
        // without accents; without it the service keeps its own name.
        EXPECT_EQ(coluna(com, "A_NOME").toString(), c.nome);
        EXPECT_EQ(coluna(sem, "A_CODAMB").toString(), "00080020");
        // The service with no correspondence keeps its code. One option decides whether it is
        // deactivated and the other whether its "22" becomes "00".
        EXPECT_EQ(coluna(sem, "ATIVO").toString(), c.ativoSem);
        EXPECT_EQ(coluna(sem, "TABPADRAOTISS").toString(), c.tissSem);
        EXPECT_TRUE(temp().isEmpty());
        EXPECT_EQ(f.PageControl4->currentWidget(), f.TabSheet10);
    }
}

TEST_F(ConversaoTUSS, secondConversionAppendsItsLogAndADuplicatingCodeIsLeft)
{
    entraMestre();
    servico("00080012", {{"A_NOME", "DIARIA"}});
    // This code is already taken in the table, so converting 00080012 to it would make a
    // duplicate. That service must keep its code and its name, and the log says why.
    const int ocupado = servico("60000015", {{"A_NOME", "JA TUSS"}});
    const int outroGrupo = servico("00080039", {{"A_NOME", "SUS"}, {"GRUPOSUS", "03"}});
    const int livre = servico("00080047", {{"A_NOME", "TAXA"}});
    dePara("60000015", "DIARIA TUSS", "00080012");
    dePara("60000015", "SUS TUSS", "00080039");
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    converte(f);
    EXPECT_EQ(coluna(outroGrupo, "A_CODAMB").toString(), "60000015");   // another SUS group: no duplicate
    EXPECT_EQ(colunas(kTabela, "00080012", "A_NOME"), QVariantList{"DIARIA"});
    EXPECT_EQ(coluna(ocupado, "A_NOME").toString(), "JA TUSS");
    // The log also lists 60000015, although it already has a TUSS code, because no row of the
    // correspondence has it as the old code.
    const QStringList primeiro = {
        "Códigos sem referência da Tabela Origem para a tabela TUSS", "",
        "00080012 DIARIA -> 60000015 já existe na tabela", "00080047 TAXA", "60000015 JA TUSS",
    };
    EXPECT_EQ(f.Memo1->toPlainText().split('\n'), primeiro);

    dialogs.expect(ui::Confirmation, "Tem certeza que deseja converter a tabela AMB 92\rpara TUSS?", ui::Button::Yes);
    // The first conversion emptied TEMP, so the second is refused after the confirmation until a
    // correspondence is loaded again.
    dialogs.expect(ui::Information, "Favor importar a tabea de-para!");
    f.BitBtn10->click();
    // No service has the code 00080099, so nothing is converted and the four services are logged.
    // The lines follow the earlier ones without a new heading, and "SUS" now appears under the
    // name it was given.
    dePara("60000023", "TAXA TUSS", "00080099");
    converte(f);
    QStringList segundo = primeiro;
    segundo << "00080012 DIARIA" << "00080047 TAXA" << "60000015 JA TUSS" << "60000015 SUS TUSS";
    EXPECT_EQ(f.Memo1->toPlainText().split('\n'), segundo);
    EXPECT_EQ(coluna(livre, "ATIVO").toString(), "N");
}

TEST_F(ConversaoTUSS, aRowRefusedByTheRulesStopsTheConversionAndKeepsTheCorrespondence)
{
    // The user cannot alter services. The refusal therefore comes from the rules of the row
    // itself, after the conversion has been confirmed.
    direitos("S", "N", "S");
    const int linha = servico("00080012");
    dePara("60000015", "DIARIA", "00080012");
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    f.DBLookupComboBox4->setCurrentIndex(f.DBLookupComboBox4->rowOfKey(kTabela));
    dialogs.expect(ui::Confirmation, "Tem certeza que deseja converter a tabela AMB 92\rpara TUSS?", ui::Button::Yes);
    dialogs.expect(ui::Error, "Você não tem permissão para Alterar!");
    f.BitBtn10->click();
    dialogs.verify();
    EXPECT_EQ(coluna(linha, "A_CODAMB").toString(), "00080012");
    // The correspondence survives the refusal, so the conversion can be tried again without a new
    // import.
    EXPECT_EQ(temp().size(), 1);
    // Browse shows that the refused row was not left in a pending edit.
    EXPECT_EQ(f.Servicos->state(), db::State::Browse);
}

TEST_F(ConversaoTUSS, conversionNeedsAChosenTable)
{
    entraMestre();
    TCad_Servicos& f = manutencao(kTabela, kDestino);
    // No table is picked and TEMP has no rows either. The message is about the table, so that
    // check comes before the correspondence is looked at, and no confirmation is asked.
    dialogs.expect(ui::Error, "É necessário selecionar a tabela que será convertida em TUSS!");
    f.BitBtn10->click();
    dialogs.verify();
}

}  // namespace
}  // namespace catalogotest
