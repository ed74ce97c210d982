// "Criar Tabela" of page "Atualiza SUS": a SIGTAP folder becomes a SUS fee table with its
// reference tables; and the single loads of the pop-up menu.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include "ManutencaoFixture.h"
#include "SigtapPasta.h"
#include "billing/catalogue/imports/xSigtapCargas.h"
#include "billing/catalogue/imports/xSigtapGerador.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBLookupComboBox.h"

namespace catalogotest {
namespace {

// A ten-digit code splits into the group (first two digits, GRUPOSUS) and the catalogue code (the
// other eight, A_CODAMB): 0301010072 is 01010072 in group 03. kFora never appears in the procedure
// file, so links that name it have nothing to attach to.
const QString kConsulta = QStringLiteral("0301010072");
const QString kDosagem = QStringLiteral("0202010023");
const QString kFora = QStringLiteral("0999999999");

// The database gets a source row first, then SetUp writes a complete folder of fixed-width files.
// previsto() opens the form on that folder and previews it, and cria() turns the preview into a
// fee table. Tests change the files or the database between these steps to provoke a failure.
class SigtapCarga : public ManutencaoTest {
protected:
    void preparaBanco() override
    {
        ManutencaoTest::preparaBanco();
        // The source table knows kConsulta but not kDosagem. The new table can thus be checked
        // both for columns carried over from a matching row and for the values used when there is
        // none.
        servico("01010072", {{"GRUPOSUS", "03"}, {"A_TIPO", "B"}, {"CONTABIL", 5}, {"A_AUXILIO", 1}, {"A_PORTE", 2},
                             {"A_FILME", 0}, {"INCIDENCIA", 3}, {"LAB", "CONS"}},
                kSUS);
    }

    void SetUp() override
    {
        ManutencaoTest::SetUp();
        Procedimento consulta{.codigo = kConsulta, .nome = "CONSULTA MÉDICA EM ATENÇÃO ESPECIALIZADA"};
        // 18 months, which is stored as 2 years because halves go up.
        consulta.idadeMin = "0018";
        consulta.sh = "0000000550";
        consulta.sp = "0000001000";
        Procedimento dosagem{.codigo = kDosagem, .nome = "DOSAGEM DE ÁCIDO ASCÓRBICO"};
        dosagem.sexo = "M";
        dosagem.idadeMin = dosagem.idadeMax = "9999";
        dosagem.sh = "0000000100";
        // With an SA amount present, CH must be 123.45 and not SP + SH, which would be 3.00.
        dosagem.sa = "0000012345";
        dosagem.sp = "0000000200";
        pasta.arquivo("tb_procedimento.txt", {linhaProcedimento(consulta), linhaProcedimento(dosagem)});
        // Three links, of which two count: the last one names kFora.
        pasta.arquivo("rl_procedimento_cid.txt", {fixo({{kConsulta, 10}, {"A00", 5}, {"202601", 6}}),
                                                  fixo({{kConsulta, 10}, {"B01", 5}, {"202601", 6}}),
                                                  fixo({{kFora, 10}, {"A00", 5}, {"202601", 6}})});
        // The line without a code is not inserted, so three lines give two groups. It still takes
        // a row in the grid.
        pasta.arquivo("tb_grupo.txt", {fixo({{"02", 2}, {"PROCEDIMENTOS COM FINALIDADE DIAGNOSTICA", 100}, {"202601", 6}}),
                                       fixo({{"", 2}, {"SEM CODIGO", 100}, {"202601", 6}}),
                                       fixo({{"03", 2}, {"PROCEDIMENTOS CLINICOS", 100}, {"202601", 6}})});
        pasta.arquivo("tb_sub_grupo.txt", {fixo({{"02", 2}, {"01", 2}, {"COLETA DE MATERIAL", 100}, {"202601", 6}}),
                                           fixo({{"03", 2}, {"01", 2}, {"CONSULTAS", 100}, {"202601", 6}})});
        pasta.arquivo("tb_forma_organizacao.txt",
                      {fixo({{"03", 2}, {"01", 2}, {"01", 2}, {"CONSULTAS MEDICAS", 100}, {"202601", 6}})});
        pasta.arquivo("tb_ocupacao.txt", {fixo({{"225125", 6}, {"MEDICO CLINICO", 156}}),
                                          fixo({{"225124", 6}, {"MEDICO PEDIATRA", 156}})});
        pasta.arquivo("rl_procedimento_ocupacao.txt", {fixo({{kConsulta, 10}, {"225125", 6}, {"202601", 6}}),
                                                       fixo({{kFora, 10}, {"225125", 6}, {"202601", 6}})});
        pasta.arquivo("tb_servico.txt", {fixo({{"100", 3}, {"SERVICO DE ATENCAO", 120}, {"202601", 6}})});
        // The second line has no classification code and is skipped as well.
        pasta.arquivo("tb_servico_classificacao.txt",
                      {fixo({{"100", 3}, {"001", 3}, {"CLASSIFICACAO UM", 150}, {"202601", 6}}),
                       fixo({{"100", 3}, {"", 3}, {"SEM CLASSIFICACAO", 150}, {"202601", 6}})});
        pasta.arquivo("rl_procedimento_servico.txt", {fixo({{kConsulta, 10}, {"100", 3}, {"001", 3}, {"202601", 6}})});
        pasta.arquivo("rl_procedimento_registro.txt", {fixo({{kConsulta, 10}, {"01", 2}, {"202601", 6}}),
                                                       fixo({{kDosagem, 10}, {"02", 2}, {"202601", 6}})});
        pasta.arquivo("rl_procedimento_detalhe.txt", {fixo({{kConsulta, 10}, {"001", 3}, {"202601", 6}})});
        pasta.arquivo("tb_detalhe.txt", {fixo({{"001", 3}, {"DETALHE UM", 100}, {"202601", 6}})});
    }

    // The form with the folder chosen and the procedure file previewed.
    TCad_Servicos& previsto()
    {
        TCad_Servicos& f = abre();
        // Stands in for the folder dialog, so the click on SpeedButton5 gets the test folder
        // without a window.
        f.odArquivo = [this] { return pasta.caminho(); };
        f.SpeedButton5->click();
        dialogs.expect(ui::Information, "Importação realizada com sucesso");
        f.btnImportar->click();
        // Settles the preview's message here, before the test queues the dialogs of its own step.
        dialogs.verify();
        return f;
    }

    // Builds the closing message as the form words it: one line per load, in the order of
    // OrdemDasCargas(). Both arguments use the position in that order as index. A position missing
    // from incluidas counts as 0, and any entry in falhas also changes the heading to the one for
    // failures.
    static QString fim(const QList<int>& incluidas, const QMap<int, QString>& falhas = {})
    {
        QStringList l;
        for (int i = 0; i < int(sigtap::OrdemDasCargas().size()); ++i) {
            QString t = sigtap::NomeArquivo(sigtap::OrdemDasCargas()[std::size_t(i)]) + ": " +
                        QString::number(incluidas.value(i)) + " incluídos";
            if (falhas.contains(i))
                t += "; falhou na " + falhas[i];
            l << t;
        }
        return (falhas.isEmpty() ? QStringLiteral("Processo de importação concluido\r")
                                 : QStringLiteral("Importação concluída com falhas\r")) +
               l.join("\r");
    }

    // The name and the source table must be in place before the click. Both dialogs are queued
    // beforehand because they open while the click is still running: first the question, then the
    // closing message.
    void cria(TCad_Servicos& f, const QString& nome, const QString& final, ui::MessageKind tipo = ui::Information)
    {
        f.edTabela->setText(nome);
        escolheOrigem(f);
        dialogs.expect(ui::Confirmation, "Deseja realmente criar a tabela " + nome + "?", ui::Button::Yes);
        dialogs.expect(tipo, final);
        f.btnCriaTabela->click();
        dialogs.verify();
    }

    // Returns void because ASSERT_GE needs it. A failed assertion leaves only this function, not
    // the calling test.
    static void escolheOrigem(TCad_Servicos& f)
    {
        const int linha = f.DBLookupComboBox3->rowOfKey(kSUS);
        ASSERT_GE(linha, 0);
        f.DBLookupComboBox3->setCurrentIndex(linha);   // unbound: the pick is the source table
    }
    int conta(const QString& tabela) { return db::scalar(db(), "select count(*) from " + tabela).toInt(); }
    QVariant valor(const QString& sql, const QVariantMap& p = {}) { return db::scalar(db(), sql, p); }
    QAction* item(TCad_Servicos& f, const QString& legenda)
    {
        for (QAction* a : f.MenuImportar->actions())
            if (a->text() == legenda)
                return a;
        // ADD_FAILURE is used because the fatal ASSERT macros do not compile in a function that
        // returns a value.
        ADD_FAILURE() << legenda.toStdString();
        return nullptr;
    }

    PastaSigtap pasta;
};

// Rows inserted by each load when nothing is there yet, in the order of the sequence. Position 0
// is the diagnosis links (two of three lines), position 1 the groups, position 2 the subgroups;
// the last is tb_detalhe. The procedure file itself is not counted here.
const QList<int> kTudo = {2, 2, 2, 1, 2, 1, 1, 1, 1, 2, 1, 1};

TEST_F(SigtapCarga, aFolderBecomesASusFeeTableWithItsReferenceTables)
{
    entraMestre();
    TCad_Servicos& f = previsto();
    EXPECT_TRUE(f.btnCriaTabela->isEnabled());
    // The header row plus two procedures.
    EXPECT_EQ(f.sgTabela->rowCount(), 3);
    EXPECT_EQ(f.sgTabela->item(1, 9)->text(), "5,50");
    // The preview shows 9999 months as 833, while the catalogue row checked below stores 0.
    EXPECT_EQ(f.sgTabela->item(2, 7)->text(), "833");
    cria(f, "SUS 2026", fim(kTudo));

    const int nova = valor("select NUMERO from TABELAHON where DESCRICAO = 'SUS 2026'").toInt();
    ASSERT_GT(nova, kCBHPM);
    EXPECT_EQ(f.TabelaServIns, nova);
    // The button goes off after a successful run; another table needs a new preview first.
    EXPECT_FALSE(f.btnCriaTabela->isEnabled());
    EXPECT_EQ(valor("select PADRAO || '/' || MOEDA || '/' || USER1 from TABELAHON where NUMERO = :N", {{"N", nova}})
                  .toString(),
              QString("8/%1/%2").arg(kMoeda).arg(kMestre));

    // Columns are joined with || so that one comparison covers the row. A null in any of them
    // would make the whole text null, which is why the query for kDosagem wraps LAB in coalesce.
    const QString servico = "select A_NOME || '|' || A_RESUMO || '|' || A_TIPO || '|' || CONTABIL || '|' || LAB || '|' ||"
                            " A_SEXO || '|' || A_MINIMO || '|' || A_MAXIMO || '|' || ATIVO || '|' || cast(CO as integer) from SERVICOS"
                            " where TABELA = :T and GRUPOSUS = :G and A_CODAMB = :C";
    // Type B, 5 and CONS come from the source row; the rest comes from the file. Accents are
    // removed from the name, and the short description is its first 30 characters.
    EXPECT_EQ(valor(servico, {{"T", nova}, {"G", "03"}, {"C", "01010072"}}).toString(),
              "CONSULTA MEDICA EM ATENCAO ESPECIALIZADA|CONSULTA MEDICA EM ATENCAO ESP|B|5|CONS|A|2|130|S|0");
    // Without a source row the type is H, the numbers are 0 and LAB stays null.
    EXPECT_EQ(valor("select A_TIPO || '|' || CONTABIL || '|' || cast(A_PORTE as integer) || '|' || A_SEXO || '|' || A_MINIMO || '|' ||"
                    " A_MAXIMO || '|' || coalesce(LAB, 'nulo') from SERVICOS where TABELA = :T and A_CODAMB = '02010023'",
                    {{"T", nova}})
                  .toString(),
              "H|0|0|M|0|0|nulo");
    // CH: VL_SP + VL_SH without VL_SA, else VL_SA.
    EXPECT_DOUBLE_EQ(valor("select CH from SERVICOS where TABELA = :T and A_CODAMB = '01010072'", {{"T", nova}}).toDouble(), 15.5);
    // SADT receives the SH amount, 5.50; together with SP 10.00 it makes the CH of 15.5 above.
    EXPECT_DOUBLE_EQ(valor("select SADT from SERVICOS where TABELA = :T and A_CODAMB = '01010072'", {{"T", nova}}).toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(valor("select CH from SERVICOS where TABELA = :T and A_CODAMB = '02010023'", {{"T", nova}}).toDouble(), 123.45);
    EXPECT_DOUBLE_EQ(valor("select SA from SERVICOS where TABELA = :T and A_CODAMB = '02010023'", {{"T", nova}}).toDouble(), 123.45);

    // The register keeps amounts as text with eight whole digits, and sex as F/M where the
    // catalogue has A. The code is also cut into group, subgroup and form: 03, 01, 01.
    EXPECT_EQ(valor("select SEXO || '|' || VLR_SH || '|' || VLR_SP || '|' || COMPLEXIDADE || '|' || IDADE_MIN || '|' ||"
                    " NOME || '|' || COD_GRUPO || COD_SUBGRUPO || COD_FORMA_ORG || '|' || USUARIO_INC from PROCEDIMENTO"
                    " where CODPROC = :C",
                    {{"C", kConsulta}})
                  .toString(),
              "F/M|00000005.50|00000010.00|Média Complexidade|2|CONSULTA MEDICA EM ATENCAO ESPECIALIZADA|030101|TREVANO");
    EXPECT_EQ(conta("PROCEDIMENTO"), 2);
    EXPECT_EQ(valor("select count(distinct CODIGO) || '/' || count(distinct SEQUENCIA) from PROCEDIMENTO").toString(), "2/2");

    // The inner query sorts because list() itself gives no order, and trim removes padding from
    // the code.
    EXPECT_EQ(valor("select list(trim(CID10), ',') from (select CID10 from CIDPROC where TABELA = :T order by CID10)",
                    {{"T", nova}})
                  .toString(),
              "A00,B01");
    EXPECT_EQ(conta("SUBGRUPOSUS"), 2);
    // The link stores the register's own CODIGO, not the ten-digit code. The query has no
    // condition, so it also relies on the kFora line having been left out.
    EXPECT_EQ(valor("select COD_PROCEDIMENTO from PROCEDIMENTO_CBOSUS").toString(),
              valor("select CODIGO from PROCEDIMENTO where CODPROC = :C", {{"C", kConsulta}}).toString());
    EXPECT_EQ(valor("select DT_COMPETENCIA from TB_SERVICO_CLASSIFICACAO").toString(), "202601");
    // The grid shows the last file of the sequence.
    EXPECT_EQ(f.sgTabela->rowCount(), 2);
    EXPECT_EQ(f.sgTabela->item(1, 1)->text(), "DETALHE UM");
}

TEST_F(SigtapCarga, aSecondRunInsertsNothingAndStillFillsTheGrid)
{
    entraMestre();
    TCad_Servicos& f = previsto();
    item(f, "Grupo")->trigger();
    // The second trigger finds both groups and inserts nothing, yet fills the grid from the file:
    // a header and three lines, the one without a code included.
    item(f, "Grupo")->trigger();
    EXPECT_EQ(conta("GRUPOSUS"), 2);
    EXPECT_EQ(f.sgTabela->rowCount(), 4);
    EXPECT_EQ(f.sgTabela->item(3, 1)->text(), "PROCEDIMENTOS CLINICOS");

    QList<int> semGrupos = kTudo;
    // The groups are already stored from the menu, so the full load must report 0 for them.
    semGrupos[1] = 0;
    cria(f, "SUS 2026", fim(semGrupos));
    EXPECT_EQ(conta("TB_DETALHE"), 1);
    // Previewed again, the same folder once more under another name.
    dialogs.expect(ui::Information, "Importação realizada com sucesso");
    f.btnImportar->click();
    dialogs.verify();
    // Only the diagnosis links belong to one fee table, so two more go in for the new one. The
    // other loads find their rows present and report 0.
    cria(f, "SUS 2026 B", fim({2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(conta("CIDPROC"), 4);   // the new table's own links
    EXPECT_EQ(conta("PROCEDIMENTO"), 2);
    EXPECT_EQ(conta("CBOSUS"), 2);
}

TEST_F(SigtapCarga, aRegisteredProcedureGetsItsCatalogueRowButNoSecondRegisterRow)
{
    // The seeded row has ID 50 and CODIGO 77, two different maxima, so the test can tell whether
    // each column continues from its own: 51 and 78.
    support::insertRow(db(), "PROCEDIMENTO", {{"ID", 50}, {"CODIGO", "77"}, {"CODPROC", kConsulta}, {"NOME", "CONSULTA"}});
    entraMestre();
    TCad_Servicos& f = previsto();
    cria(f, "SUS 2026", fim(kTudo));
    EXPECT_EQ(valor("select count(*) from PROCEDIMENTO where CODPROC = :C", {{"C", kConsulta}}).toInt(), 1);
    // One row is the source table's, the other the new table's.
    EXPECT_EQ(valor("select count(*) from SERVICOS where A_CODAMB = '01010072' and GRUPOSUS = '03'").toInt(), 2);
    // The new register row numbered past the highest ones.
    EXPECT_EQ(valor("select ID || '/' || CODIGO || '/' || SEQUENCIA from PROCEDIMENTO where CODPROC = :C",
                    {{"C", kDosagem}})
                  .toString(),
              "51/78/51");
}

TEST_F(SigtapCarga, aDiagnosisOfTheSameCodeInAnotherGroupIsLoadedOnce)
{
    // Together with the row from preparaBanco, the code 01010072 now stands three times in the
    // source table, in groups 02 and 03. A lookup by code alone finds several rows and must not
    // insert a link for each of them.
    servico("01010072", {{"GRUPOSUS", "02"}}, kSUS);
    servico("01010072", {{"GRUPOSUS", "03"}}, kSUS);
    const QStringList linhas = {fixo({{"0201010072", 10}, {"A00", 5}, {"202601", 6}}),
                                fixo({{kConsulta, 10}, {"A00", 5}, {"202601", 6}}),
                                fixo({{kConsulta, 10}, {"B01", 5}, {"202601", 6}})};
    const sigtap::ResultadoCarga r =
        sigtap::Carrega(sigtap::Tabela::Cid, linhas, db(), db().defaultTransaction(), kSUS);
    EXPECT_TRUE(r.falha.isEmpty()) << r.falha.toStdString();
    // The first two lines differ only in the group, so the second A00 repeats a link already
    // loaded. A00 and B01 remain.
    EXPECT_EQ(r.incluidas, 2);
    EXPECT_EQ(conta("CIDPROC"), 2);
}

TEST_F(SigtapCarga, aMissingSiblingFileIsReportedWhileTheOtherFilesLoad)
{
    // Removed before the preview, which needs only the procedure file and still succeeds.
    pasta.remove("tb_sub_grupo.txt");
    entraMestre();
    TCad_Servicos& f = previsto();
    QList<int> esperado = kTudo;
    esperado[2] = 0;
    // Position 2 carries both the 0 and the reason, and the closing message becomes a warning. The
    // loads after it still run, even FORMA_ORG, whose subgroups were never stored.
    cria(f, "SUS 2026", fim(esperado, {{2, "leitura: arquivo não encontrado"}}), ui::Warning);
    EXPECT_EQ(conta("SUBGRUPOSUS"), 0);
    EXPECT_EQ(conta("FORMA_ORG"), 1);
    EXPECT_EQ(conta("TB_DETALHE"), 1);
}

TEST_F(SigtapCarga, theRegisterKindsAreKeptOnYesAndReplacedOnNo)
{
    const struct {
        ui::Button resposta;
        int linhas;
    } casos[] = {{ui::Button::Yes, 3}, {ui::Button::No, 2}};
    entraMestre();
    // Every round starts from one old row that the folder does not contain. The folder brings two,
    // so Yes leaves 1 + 2 = 3 and No leaves 2.
    for (const auto& c : casos) {
        db::exec(db(), "delete from RL_PROCEDIMENTO_REGISTRO");
        db::exec(db(), "insert into RL_PROCEDIMENTO_REGISTRO (TIPO, PROCEDIMENTO, COMPETENCIA) "
                       "values ('03', '0303030303', '201901')");
        db().defaultTransaction().commitRetaining();
        TCad_Servicos& f = previsto();
        dialogs.expect(ui::Confirmation, "Deseja Manter Registro anteriores?", c.resposta);
        item(f, "Procedimento Registro")->trigger();
        dialogs.verify();
        EXPECT_EQ(conta("RL_PROCEDIMENTO_REGISTRO"), c.linhas);
        // Drops the form so that the next round opens and previews a new one.
        form.reset();
    }
}

TEST_F(SigtapCarga, anExistingTableNameIsRefusedBeforeAnythingIsWritten)
{
    entraMestre();
    TCad_Servicos& f = previsto();
    const int tabelas = conta("TABELAHON"), servicos = conta("SERVICOS");
    // The name of the source table, so it is taken. No source is picked in this test: the name is
    // refused before that choice matters, though only after the user has confirmed.
    f.edTabela->setText("SUS");
    dialogs.expect(ui::Confirmation, "Deseja realmente criar a tabela SUS?", ui::Button::Yes);
    dialogs.expect(ui::Error, "A tabela SUS já existe \rFavor definir um novo nome");
    f.btnCriaTabela->click();
    dialogs.verify();
    EXPECT_EQ(conta("TABELAHON"), tabelas);
    EXPECT_EQ(conta("SERVICOS"), servicos);
    EXPECT_EQ(conta("GRUPOSUS"), 0);
    // Still enabled, so the user can type another name without a new preview.
    EXPECT_TRUE(f.btnCriaTabela->isEnabled());
}

TEST_F(SigtapCarga, aBadAmountUndoesTheWholeTableAndStopsTheLoad)
{
    // The first procedure is good and the second has a letter in its SH amount. The preview
    // accepts the file; the error appears only when the table is created, after the first row has
    // been handled, so that row must be undone too.
    pasta.arquivo("tb_procedimento.txt",
                  {linhaProcedimento({.codigo = kConsulta, .nome = "CONSULTA"}),
                   linhaProcedimento({.codigo = kDosagem, .nome = "DOSAGEM", .sh = "00000A0100"})});
    entraMestre();
    TCad_Servicos& f = previsto();
    const int tabelas = conta("TABELAHON");
    f.edTabela->setText("SUS 2026");
    escolheOrigem(f);
    dialogs.expect(ui::Confirmation, "Deseja realmente criar a tabela SUS 2026?", ui::Button::Yes);
    dialogs.expect(ui::Error, "Houve um problema na importacao do procedimento: 0202010023 DOSAGEM");
    f.btnCriaTabela->click();
    dialogs.verify();
    EXPECT_EQ(conta("TABELAHON"), tabelas);
    EXPECT_EQ(conta("PROCEDIMENTO"), 0);
    // The reference files are loaded only after the fee table succeeds, so not even the groups are
    // there.
    EXPECT_EQ(conta("GRUPOSUS"), 0);
}

TEST_F(SigtapCarga, aDatabaseErrorEndsTheFileAtItsLineKeepingTheCommittedBatches)
{
    // Another workstation holds rows not committed yet: inserting the same key fails.
    auto outra = secondConnection();
    db::Transaction& tr = outra->defaultTransaction();
    // Key 03 is held by the open transaction, and 101 in TB_SERVICO below. Each case reaches its
    // held key on its last line, after inserts that worked.
    db::exec(*outra, "insert into GRUPOSUS (CODIGO, DESCRICAO) values ('03', 'OUTRA')", {}, &tr);
    db::exec(*outra, "insert into TB_SERVICO (CO_SERVICO, NO_SERVICO, DT_COMPETENCIA) values ('101', 'X', '202601')",
             {}, &tr);
    const struct {
        sigtap::Tabela tabela;
        QStringList linhas;
        int incluidas;
        const char* linha;
    } casos[] = {
        // Batches of 201 inserts: the open batch goes with the error.
        {sigtap::Tabela::Grupo,
         {fixo({{"02", 2}, {"A", 100}, {"202601", 6}}), fixo({{"04", 2}, {"B", 100}, {"202601", 6}}),
          fixo({{"03", 2}, {"C", 100}, {"202601", 6}})},
         0, "linha 3: "},
        // One commit per insert: the lines before the error stay.
        {sigtap::Tabela::Servico,
         {fixo({{"100", 3}, {"A", 120}, {"202601", 6}}), fixo({{"101", 3}, {"B", 120}, {"202601", 6}})}, 1,
         "linha 2: "},
    };
    for (const auto& c : casos) {
        const sigtap::ResultadoCarga r = sigtap::Carrega(c.tabela, c.linhas, db(), db().defaultTransaction(), 0);
        EXPECT_TRUE(r.falha.startsWith(QString::fromLatin1(c.linha))) << r.falha.toStdString();
        EXPECT_EQ(r.incluidas, c.incluidas) << r.arquivo.toStdString();
    }
    // Frees the held keys before counting. What is left was committed by the loads: no group, and
    // service 100.
    tr.rollback();
    EXPECT_EQ(conta("GRUPOSUS"), 0);
    EXPECT_EQ(conta("TB_SERVICO"), 1);
}

TEST_F(SigtapCarga, aFeeTableThatCannotBeMadeStopsTheWholeLoad)
{
    entraMestre();
    TCad_Servicos& f = previsto();
    const int tabelas = conta("TABELAHON");
    f.edTabela->setText("SUS 2026");
    escolheOrigem(f);
    // The source table went away after it was chosen.
    db::exec(db(), "delete from SERVICOS where TABELA = :T", {{"T", kSUS}});
    db::exec(db(), "delete from TABELAHON where NUMERO = :T", {{"T", kSUS}});
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Confirmation, "Deseja realmente criar a tabela SUS 2026?", ui::Button::Yes);
    // Called directly rather than through click(), because Qt does not support exceptions passing
    // through a signal.
    EXPECT_THROW(f.btnCriaTabelaClick(), db::DataError);
    dialogs.verify();
    // One less is the deleted source table; no new one was added. The reference loads did not
    // start either.
    EXPECT_EQ(conta("TABELAHON"), tabelas - 1);
    EXPECT_EQ(conta("CIDPROC"), 0);
    EXPECT_EQ(conta("GRUPOSUS"), 0);
    EXPECT_FALSE(f.lbStatusImport->isVisible());
}

TEST_F(SigtapCarga, theLoadsNeedTheChangeRight)
{
    // The second right is the one for changing. Without it the preview still works, since it
    // stores nothing, but both the button and the menu loads are refused.
    direitos("S", "N", "S");
    TCad_Servicos& f = previsto();
    f.edTabela->setText("SUS 2026");
    dialogs.expect(ui::Error, "Você não tem permissão para Alterar!");
    f.btnCriaTabela->click();
    dialogs.expect(ui::Error, "Você não tem permissão para Alterar!");
    item(f, "Grupo")->trigger();
    dialogs.verify();
    EXPECT_EQ(conta("GRUPOSUS"), 0);
}

TEST_F(SigtapCarga, twoConnectionsLoadingOccupationsAtOnceGetDistinctIds)
{
    support::insertRow(db(), "CBOSUS", {{"ID", 10}, {"CODIGO", "111111"}, {"DESCRICAO", "ANTIGA"}});
    db().defaultTransaction().commitRetaining();
    // The other workstation's load has drawn its key and not committed yet.
    auto outra = secondConnection();
    db::Transaction& tr = outra->defaultTransaction();
    // Raises the generator to the highest stored ID, 10, so the next draw gives 11. Generators
    // stand outside transactions, so the other connection sees this draw although the row that
    // uses it is not committed.
    sigtap::ElevaGerador(*outra, tr, "GEN_CBOSUS", "select max(ID) from CBOSUS");
    const qint64 id = sigtap::ProximoDoGerador(*outra, tr, "GEN_CBOSUS");
    db::exec(*outra, "insert into CBOSUS (ID, CODIGO, DESCRICAO) values (:ID, '999999', 'OUTRA')", {{"ID", id}}, &tr);
    EXPECT_EQ(id, 11);

    entraMestre();
    TCad_Servicos& f = previsto();
    // This load still sees 10 as the highest ID. It must not set the generator back to that, or it
    // would draw 11 again.
    item(f, "CBO")->trigger();
    // Committed only after the load, so both were open at the same time; the counts below then
    // include the other row.
    tr.commit();
    EXPECT_EQ(conta("CBOSUS"), 4);
    EXPECT_EQ(valor("select count(distinct ID) from CBOSUS").toInt(), 4);
    // The two occupations of the folder get 12 and 13, past the 11 taken by the other connection.
    EXPECT_EQ(valor("select min(ID) from CBOSUS where CODIGO in ('225124', '225125')").toInt(), 12);
}

}  // namespace
}  // namespace catalogotest
