// The users' SQL reports: which parameter inputs a script asks for, the scripts that are
// refused before they run, the edit rules of reports and definitions, the list sort, the
// chart and the spreadsheet.
#include <QDir>
#include <QGroupBox>
#include <QTemporaryDir>

#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/SeriesChart.h"
#include "platform/util/IniFile.h"
#include "tools/RelatorioSQLFixture.h"
#include "tools/xFiltroDinamico.h"
#include "tools/xFormSQL.h"
#include "tools/xRoteiroSQL.h"
#include "fixtures/xlsx/PlanilhaLida.h"

namespace relsqltest {
namespace {

using FormSQL = RelatorioSQLTest;

// Names match without regard to case (:data1, :DATA1, :Data2) but only as whole names: :medico10
// must not count as :medico1. With no known parameter the dialog is skipped, and the script still
// runs.
TEST_F(FormSQL, oDialogoMostraSoAsEntradasDosParametrosDoRoteiro)
{
    const struct {
        const char* roteiro;
        bool dialogo;
        bool data, profissional;
    } casos[] = {
        {"SELECT CODIGOCPS FROM CPS1 WHERE A_DATAFAT = :data1", true, true, false},
        {"SELECT CODIGOCPS FROM CPS1 WHERE A_DATAFAT BETWEEN :DATA1 AND :Data2", true, true, false},
        {"SELECT A_MEDICOS FROM VW_MEDICOS WHERE A_MEDICOS = :medico10 OR :medico10 IS NULL", false, false, false},
        {"SELECT A_MEDICOS FROM VW_MEDICOS WHERE A_MEDICOS BETWEEN :medico1 AND :medico2", true, false, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.roteiro);
        // Reset for each case, because the answer below does not run when no dialog opens. The
        // :medico10 case then compares false with false.
        bool data = false, profissional = false;
        // Runs in place of the user while the dialog exists, which is the only time its frames can
        // be read. Returning Accepted lets the run go on.
        modal.answer<TFiltroDinamico>([&](TFiltroDinamico& f) {
            data = f.FrameData->isVisibleTo(&f);
            profissional = f.FrameProfissional->isVisibleTo(&f);
            return int(QDialog::Accepted);
        });
        // The count grows over the whole test, so each case compares the difference.
        const int antes = modal.count<TFiltroDinamico>();
        TFormSQL& f = janela(relatorio(QString::fromUtf8(c.roteiro)));
        EXPECT_TRUE(f.AtualizarClick());
        EXPECT_EQ(modal.count<TFiltroDinamico>() - antes, c.dialogo ? 1 : 0);
        EXPECT_EQ(data, c.data);
        EXPECT_EQ(profissional, c.profissional);
        EXPECT_TRUE(f.Consulta->active());
    }
}

TEST_F(FormSQL, fecharODialogoCancelaARodadaSemMensagem)
{
    // Closing the dialog is a choice and not an error: the run returns false, the query stays
    // closed and the user sees no message.
    modal.result<TFiltroDinamico>(QDialog::Rejected);
    TFormSQL& f = janela(relatorio(QStringLiteral("SELECT CODIGOCPS FROM CPS1 WHERE A_DATAFAT = :data1")));
    EXPECT_FALSE(f.AtualizarClick());
    EXPECT_FALSE(f.Consulta->active());
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(FormSQL, soConsultasQueNaoLeiamSegredosRodam)
{
    // Taken before any script runs, as the number to compare with once they have been refused.
    const int convenios = support::countRows(db(), QStringLiteral("CONVENIO"));
    // Besides plain writes, the list has forms that resemble a query: a block, a secret column in
    // lower case or under an alias, a star over the table that holds one, a comment before the
    // SELECT, and an INSERT whose RETURNING hands back a row.
    const char* recusados[] = {
        "UPDATE CONVENIO SET A_NOME = 'TROCADO'",
        "DELETE FROM CONVENIO",
        "EXECUTE PROCEDURE CPS(1)",
        "EXECUTE BLOCK AS BEGIN DELETE FROM CONVENIO; END",
        "select senha from usuarios",
        "SELECT U.CODIGO, U.SENHA AS S FROM USUARIOS U",
        "SELECT * FROM USUARIOS",
        "/* comentário */ SELECT TOKENPRONTUARIO FROM EMPRESAS",
        "INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (77, 'NOVO') RETURNING CONVENIO",
    };
    for (const char* roteiro : recusados) {
        SCOPED_TRACE(roteiro);
        // Registered before the click, and verified inside the loop, so a missing warning is
        // reported under the script that should have raised it.
        dialogs.expect(ui::Warning, QString::fromUtf8(roteirosql::RoteiroRecusado));
        TFormSQL& f = janela(relatorio(QString::fromUtf8(roteiro)));
        EXPECT_FALSE(f.AtualizarClick());
        EXPECT_FALSE(f.Consulta->active());
        dialogs.verify();
    }
    // Another connection sees only committed work, so a script that had written and committed
    // would show here.
    auto outra = secondConnection();
    // The count would reveal a DELETE or an INSERT, but not the UPDATE, which changes no count.
    // The next check looks for the name that one would have left.
    EXPECT_EQ(support::countRows(*outra, QStringLiteral("CONVENIO")), convenios);
    EXPECT_EQ(db::scalar(*outra, QStringLiteral("SELECT COUNT(*) FROM CONVENIO WHERE A_NOME = 'TROCADO'")).toInt(), 0);

    // A query of the same tables, through their views, runs, with a comment before it.
    TFormSQL& f = janela(relatorio(QStringLiteral("-- usuários\nWITH U AS (SELECT CODIGO, A_NOME FROM VW_USUARIOS) "
                                                  "SELECT * FROM U")));
    // The word USUARIOS in the comment, or inside the view's name, must not cause a refusal, and a
    // query may begin with WITH.
    EXPECT_TRUE(f.AtualizarClick());
    EXPECT_FALSE(f.Consulta->isEmpty());
}

TEST_F(FormSQL, oPapelDosRelatoriosNaoLeSegredosNemUsaGeradores)
{
    // Gives the secret columns known values, which the scan at the end of the test looks for in
    // whatever the views return.
    db::exec(db(), QStringLiteral("UPDATE USUARIOS SET SMTPSENHA = 'smtp-secreta' WHERE CODIGO = 7"));
    db::exec(db(), QStringLiteral("UPDATE EMPRESAS SET TOKEN = 'token-secreto', TOKENPRONTUARIO = 'tp' WHERE CODIGO = 1"));
    db::exec(db(), QStringLiteral("UPDATE CONVENIO SET SENHAPRESTADOR = 'senha-do-plano'"));
    db::exec(db(), QStringLiteral("INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES "
                                  "(990, 'SafeID_clientSecret', 'Vorstal', 'segredo-do-cliente')"));
    db::exec(db(), QStringLiteral("INSERT INTO EMPRESACONFIG (INDICE, PARAMETRO, SISTEMA, VALOR) VALUES "
                                  "(991, 'SafeID_client_id', 'Vorstal', 'cliente-1')"));
    // The reports read through a connection of their own, which sees only committed rows.
    // commitRetaining commits and keeps this transaction usable.
    db().defaultTransaction().commitRetaining();
    // A secret wrapped in an expression or a cast, reached through another view or picked by its
    // row is refused too. So are the two ways to advance a generator, and a procedure called in
    // the form of a SELECT.
    const char* recusados[] = {
        "SELECT SENHA || '' AS S FROM USUARIOS",
        "SELECT CAST(SENHA AS VARCHAR(200)) FROM USUARIOS",
        "SELECT SMTPSENHA FROM USUARIOS",
        "SELECT TOKEN FROM EMPRESAS",
        "SELECT SENHAPRESTADOR FROM CONVENIO",
        "SELECT SENHAPRESTADOR FROM XL_CONVENIO",
        "SELECT SENHA FROM SERVIDOREMAIL",
        "SELECT SENHADICOM FROM MEDICOS",
        "SELECT VALOR FROM EMPRESACONFIG WHERE PARAMETRO = 'SafeID_clientSecret'",
        "SELECT GEN_ID(GEN_RELATORIO, 1000) FROM RDB$DATABASE",
        "SELECT NEXT VALUE FOR GEN_RELATORIO FROM RDB$DATABASE",
        "SELECT * FROM CPS(1)",
    };
    // The reports are stored before the generator is read, so storing them cannot move the number
    // compared at the end.
    std::vector<int> relatorios;
    for (const char* roteiro : recusados)
        relatorios.push_back(relatorio(QString::fromUtf8(roteiro)));
    // A step of 0 reads the generator without moving it. Generators stand outside transactions, so
    // a rollback would not undo a step: had the 1000 script run, the value would be antes + 1000.
    const QString gerador = QStringLiteral("SELECT GEN_ID(GEN_RELATORIO, 0) FROM RDB$DATABASE");
    const qint64 antes = db::scalar(db(), gerador).toLongLong();
    for (size_t i = 0; i < relatorios.size(); ++i) {
        SCOPED_TRACE(recusados[i]);
        dialogs.expect(ui::Warning, QString::fromUtf8(roteirosql::RoteiroRecusado));
        TFormSQL& f = janela(relatorios[i]);
        EXPECT_FALSE(f.AtualizarClick());
        EXPECT_FALSE(f.Consulta->active());
        dialogs.verify();
    }
    // Unchanged after the refusals, so neither the GEN_ID nor the NEXT VALUE script reached the
    // engine's generator.
    EXPECT_EQ(db::scalar(*secondConnection(), gerador).toLongLong(), antes);

    // The views hold the rest: every column but the secret ones, every parameter but the
    // secret ones.
    const struct {
        const char* roteiro;
        const char* ausente;   // no column of this name
        int linhas;
    } vistas[] = {
        {"SELECT * FROM VW_USUARIOS", "SENHA", -1},
        {"SELECT * FROM VW_USUARIOS", "SMTPSENHA", -1},
        {"SELECT * FROM VW_EMPRESAS", "TOKEN", 1},
        {"SELECT * FROM VW_EMPRESAS", "TOKENPRONTUARIO", 1},
        {"SELECT * FROM VW_CONVENIO", "SENHAPRESTADOR", -1},
        {"SELECT * FROM VW_XL_CONVENIO", "SENHAPRESTADOR", -1},
        {"SELECT * FROM VW_SERVIDOREMAIL", "SENHA", -1},
        {"SELECT * FROM VW_MEDICOS", "SENHADICOM", -1},
        {"SELECT * FROM VW_EMPRESACONFIG WHERE PARAMETRO STARTING WITH 'SafeID_'", "", 1},
    };
    for (const auto& v : vistas) {
        SCOPED_TRACE(v.roteiro);
        TFormSQL& f = janela(relatorio(QString::fromUtf8(v.roteiro)));
        // The loops below need an open query, so a refused view ends the test here.
        ASSERT_TRUE(f.AtualizarClick());
        if (*v.ausente) {
            EXPECT_EQ(f.Consulta->findField(QLatin1String(v.ausente)), nullptr);
        }
        if (v.linhas >= 0) {
            EXPECT_EQ(f.Consulta->recordCount(), v.linhas);
        }
        // Looks at the values as well as the names: a secret that came back under another column
        // name would pass findField but not this scan. It covers the fields of each row the view
        // returns.
        for (f.Consulta->first(); !f.Consulta->eof(); f.Consulta->next())
            for (const auto& campo : f.Consulta->fields())
                for (const char* segredo : {"smtp-secreta", "token-secreto", "senha-do-plano", "segredo-do-cliente"})
                    EXPECT_FALSE(campo->asString().contains(QLatin1String(segredo))) << campo->fieldName().toStdString();
    }
}

TEST_F(FormSQL, soRodaOQueRodaComoOUsuarioEOPapelDosRelatorios)
{
    // The engine applies the role's grants to any user but the owner and SYSDBA: the
    // program's own connection, the reports' user without its role, and another user with
    // a role it was not granted are refused before anything runs.
    const QString aceita;
    const QString recusa = QStringLiteral("Relatório não permitido: os relatórios rodam somente pelo usuário WS_RELATORIO "
                                          "com o papel RELATORIO_SQL, que só lê o que os relatórios podem ler.");
    // The script is the same harmless query in each case. Only the user and the role differ, so
    // the answer depends on the session alone, and just the last pair is accepted.
    const struct {
        const char* usuario;   // empty: the program's connection
        const char* papel;
        bool roda;
    } casos[] = {{"", "", false},
                 {"SYSDBA", "RELATORIO_SQL", false},
                 {"WS_RELATORIO", "", false},
                 {"OUTRO", "RELATORIO_SQL", false},
                 {"WS_RELATORIO", "RELATORIO_SQL", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.papel);
        // Declared before the transaction, so it is destroyed after it: the transaction must not
        // outlive the connection it was opened on.
        std::unique_ptr<db::Database> outra;
        db::Database* banco = &db();
        if (*c.usuario) {
            outra = std::make_unique<db::Database>(QStringLiteral("sessao"));
            outra->setDatabaseName(db().databaseName());
            outra->setUser(QLatin1String(c.usuario));
            outra->setRole(QLatin1String(c.papel));
            banco = outra.get();
        }
        // The check is given this transaction to read through. It is rolled back at the end of the
        // case, because nothing has to be kept.
        db::Transaction leitura(*banco);
        EXPECT_EQ(roteirosql::Recusa(*banco, leitura, QStringLiteral("SELECT CODIGOCPS FROM CPS1")).toStdString(),
                  (c.roda ? aceita : recusa).toStdString());
        leitura.rollback();
    }
}

TEST_F(FormSQL, semConexaoDoUsuarioDosRelatoriosORelatorioNaoRodaESeDizPorque)
{
    // As on a server that does not know the reports' user: its connection cannot attach.
    TFormSQL& f = janela(relatorio(QStringLiteral("SELECT CODIGOCPS FROM CPS1")));
    // A path in a folder that does not exist, so the attach fails without needing a server that
    // lacks the user.
    const QString ausente = QDir(QDir::tempPath()).filePath(QStringLiteral("nao-existe/relatorios.fdb"));
    // Changed after the window was built and before the run, so it is the run's own attempt to
    // connect that fails.
    f.Consulta->database()->setDatabaseName(ausente);
    // A second connection to the same missing file supplies the engine's own text. Comparing with
    // it avoids writing down a message that depends on the engine and the system.
    db::Database igual(QStringLiteral("igual"));
    igual.setDatabaseName(ausente);
    QString motivo;
    try {
        igual.connect();
    } catch (const db::EngineError& e) {
        motivo = e.text();
    }
    // Guards the comparison: had the attach succeeded, motivo would be empty and the expected
    // message would lack its reason.
    ASSERT_FALSE(motivo.isEmpty());
    // The user is told both which user could not connect and what the engine answered, and the
    // query stays closed.
    dialogs.expect(ui::Warning, QStringLiteral("Não foi possível conectar para os relatórios como o usuário WS_RELATORIO:\r") +
                                    motivo);
    EXPECT_FALSE(f.AtualizarClick());
    EXPECT_FALSE(f.Consulta->active());
}

TEST_F(FormSQL, oRoteiroRodaNumaTransacaoQueNaoEscreve)
{
    // A selectable block passes the first checks; the read-only transaction still stops
    // its write.
    const int convenios = support::countRows(db(), QStringLiteral("CONVENIO"));
    // RDB$DATABASE has one row, so the condition is 0 = 1 and the query returns nothing. The run
    // still counts as done, because an empty result is not a failure.
    TFormSQL& f = janela(relatorio(QStringLiteral(
        "SELECT * FROM (SELECT CONVENIO FROM VW_CONVENIO) WHERE 0 = (SELECT COUNT(*) FROM RDB$DATABASE)")));
    EXPECT_TRUE(f.AtualizarClick());
    // Sent through the connection and the transaction the open query is using, which is where a
    // write from a report would happen.
    EXPECT_THROW(db::exec(*f.Consulta->database(), QStringLiteral("DELETE FROM CONVENIO"), {},
                          f.Consulta->transaction()),
                 std::exception);
    // Read from another connection, so the number is what the database holds and not what the
    // report's transaction sees.
    EXPECT_EQ(support::countRows(*secondConnection(), QStringLiteral("CONVENIO")), convenios);
}

// Follows one report through its life: the defaults on insert, the definitions that take its
// number, the texts turned into stored letters, a refused value, and the deletion.
TEST_F(FormSQL, novosRelatoriosEDefinicoesTrazemSeusPadroes)
{
    TFormSQL& f = janela(0);
    f.Incluir();
    EXPECT_EQ(f.Relatorios->field(QStringLiteral("COLUNAS")).asInteger(), 1);
    EXPECT_EQ(f.Relatorios->field(QStringLiteral("ORIENTACAO")).asString(), QStringLiteral("0"));
    EXPECT_EQ(f.Estado->text(), QStringLiteral("Incluindo..."));
    f.Relatorios->field(QStringLiteral("RELATORIO")).setValue(QStringLiteral("ATENDIMENTOS DO DIA"));
    f.Confirmar();
    // Read after Confirmar, when the report has its number. The definition appended next must
    // carry the same one, which ties it to its report.
    const int indice = f.Relatorios->field(QStringLiteral("INDICE")).asInteger();
    EXPECT_GT(indice, 0);

    f.Relatorios1->append();
    EXPECT_EQ(f.Relatorios1->field(QStringLiteral("INDICE")).asInteger(), indice);
    EXPECT_EQ(f.Relatorios1->field(QStringLiteral("TAMANHO")).asInteger(), 0);
    EXPECT_EQ(f.Relatorios1->field(QStringLiteral("ALINHAMENTO")).asString(), QStringLiteral("E"));
    EXPECT_EQ(f.Relatorios1->field(QStringLiteral("TOTALIZA")).asString(), QStringLiteral("N"));
    // The user picks a text and the field stores one character: "2 - Segundo Grupo" gives 2, "Não"
    // gives N, and "SIM" in capitals gives S.
    const struct {
        const char* campo;
        const char* escolha;
        const char* guardado;
    } escolhas[] = {{"GRUPO", "2 - Segundo Grupo", "2"}, {"TOTALGRUPO", "Não", "N"}, {"TOTALIZA", "SIM", "S"}};
    for (const auto& e : escolhas) {
        // setText is the path of typed input, where the conversion and the check take place. The
        // report's name above goes in through setValue, which sets a value directly.
        f.Relatorios1->field(QLatin1String(e.campo)).setText(QString::fromUtf8(e.escolha));
        EXPECT_EQ(f.Relatorios1->field(QLatin1String(e.campo)).asString(), QLatin1String(e.guardado)) << e.campo;
    }
    dialogs.expect(ui::Warning, QStringLiteral("Campo Alinhamento permite somente valores = \"C\", \"D\" ou \"E\""));
    // A refused text warns, then throws db::Abort before the field changes, so the default E is
    // still there.
    EXPECT_THROW(f.Relatorios1->field(QStringLiteral("ALINHAMENTO")).setText(QStringLiteral("X")), db::Abort);
    EXPECT_EQ(f.Relatorios1->field(QStringLiteral("ALINHAMENTO")).asString(), QStringLiteral("E"));
    // The refusal does not end the insert, so the row can still be posted with its valid values.
    f.Relatorios1->post();
    // Found by another connection, so the post was committed as well as sent. The search for GRUPO
    // 2 also proves that the short form is what was stored.
    EXPECT_EQ(support::countRows(*secondConnection(), QStringLiteral("RELATORIOS1"), QStringLiteral("INDICE = :I AND GRUPO = '2'"),
                                 {{QStringLiteral("I"), indice}}),
              1);

    // Deleting the report takes its definitions with it.
    dialogs.expect(ui::Confirmation, QStringLiteral("Excluir Registro?"), ui::Button::Yes);
    f.Excluir();
    EXPECT_EQ(support::countRows(*secondConnection(), QStringLiteral("RELATORIOS1"), QStringLiteral("INDICE = :I"),
                                 {{QStringLiteral("I"), indice}}),
              0);
}

TEST_F(FormSQL, aListaNaoGravaTituloNemPosicaoDaTela)
{
    // The report starts with a window title and position of its own, so that a later overwrite
    // from the list would be noticed.
    const int indice = relatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"),
                                 {{QStringLiteral("CAPTIONFORM"), QStringLiteral("ORIGINAL")}, {QStringLiteral("LEFTFORM"), 10}});
    TFormSQL& f = janela(indice);
    f.Alterar();
    f.Relatorios->field(QStringLiteral("RELATORIO")).setValue(QStringLiteral("RENOMEADO"));
    f.Confirmar();
    auto outra = secondConnection();
    // The new name shows that the edit did reach the table. Without this, an unchanged title could
    // mean that nothing had been saved at all.
    EXPECT_EQ(db::scalar(*outra, QStringLiteral("SELECT RELATORIO FROM RELATORIOS WHERE INDICE = :I"), {{QStringLiteral("I"), indice}}),
              QStringLiteral("RENOMEADO"));
    EXPECT_EQ(db::scalar(*outra, QStringLiteral("SELECT CAPTIONFORM FROM RELATORIOS WHERE INDICE = :I"), {{QStringLiteral("I"), indice}}),
              QStringLiteral("ORIGINAL"));
}

TEST_F(FormSQL, semDireitoOsBotoesDeEdicaoFicamDesligados)
{
    // The user is switched before the window is built, so the buttons are judged for the user
    // without rights from the start.
    entra(8, QStringLiteral("JOAO SEM DIREITO"));
    TFormSQL& f = janela(relatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE")));
    EXPECT_FALSE(f.BotaoIncluir->isEnabled());
    EXPECT_FALSE(f.BotaoAlterar->isEnabled());
    EXPECT_FALSE(f.BotaoExcluir->isEnabled());
    // The master user has every right.
    Dados->Vendedor->locate(QStringLiteral("CODIGO"), kMestre);
    // An edit followed by a cancel changes the state of the list and writes nothing. The buttons
    // are looked at again after it, now for the master user.
    f.Relatorios->edit();
    f.Relatorios->cancel();
    EXPECT_TRUE(f.BotaoIncluir->isEnabled());
}

TEST_F(FormSQL, oTituloDaListaAlternaDescendenteEAscendente)
{
    // Stored as B, A, C, an order that is neither ascending nor descending, so the first row tells
    // the sorts apart.
    relatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {{QStringLiteral("RELATORIO"), QStringLiteral("B")}});
    relatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {{QStringLiteral("RELATORIO"), QStringLiteral("A")}});
    relatorio(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), {{QStringLiteral("RELATORIO"), QStringLiteral("C")}});
    TFormSQL& f = janela(0);
    // Goes to the first row before reading, because the cursor may rest on any row after a sort.
    auto primeiro = [&] {
        f.Relatorios->first();
        return f.Relatorios->field(QStringLiteral("RELATORIO")).asString();
    };
    EXPECT_EQ(primeiro(), QStringLiteral("A"));
    // The list opens ascending, so the first click on the title turns it to descending and C
    // leads. The second click brings A back.
    f.OrdenaLista(QStringLiteral("RELATORIO"));
    EXPECT_EQ(primeiro(), QStringLiteral("C"));
    f.OrdenaLista(QStringLiteral("RELATORIO"));
    EXPECT_EQ(primeiro(), QStringLiteral("A"));
}

TEST_F(FormSQL, oGraficoTemUmaSeriePorDefinicaoAlemDaPrimeira)
{
    // Two rows give two categories. The first definition, MES, supplies their labels, and the
    // other two become the series.
    const int indice = relatorio(QStringLiteral(
        "SELECT 'JAN' AS MES, 10 AS CONSULTAS, 4.5 AS MEDIA FROM RDB$DATABASE UNION ALL "
        "SELECT 'FEV', 12, 5.5 FROM RDB$DATABASE"));
    definicao(indice, 1, QStringLiteral("MES"));
    definicao(indice, 2, QStringLiteral("CONSULTAS"), {{QStringLiteral("GRAFICO"), 2}});
    definicao(indice, 3, QStringLiteral("MEDIA"), {{QStringLiteral("GRAFICO"), 4}});
    TFormSQL& f = janela(indice);
    // No run was asked for beforehand: opening the chart's tab is enough to run the script and
    // draw the result.
    f.pclGuia->setCurrentWidget(f.TabGrafico);
    EXPECT_EQ(f.Grafico->title(), QStringLiteral("RELATORIO %1").arg(indice));
    EXPECT_EQ(f.Grafico->categories(), (QStringList{QStringLiteral("JAN"), QStringLiteral("FEV")}));
    ASSERT_EQ(f.Grafico->categorySeriesNames(), (QStringList{QStringLiteral("CONSULTAS"), QStringLiteral("MEDIA")}));
    // Series count from 0, so 1 is MEDIA, with one value for each month in row order.
    EXPECT_EQ(f.Grafico->categoryValues(1), (QList<double>{4.5, 5.5}));

    // One definition only: the chart is empty, with its title.
    const int so = relatorio(QStringLiteral("SELECT 'JAN' AS MES, 1 AS N FROM RDB$DATABASE"));
    definicao(so, 1, QStringLiteral("MES"));
    // The window returned is not kept, and f is used below for the new report. That holds only
    // while janela hands back the same form for another report.
    janela(so);
    // Qt signals a tab change only when the tab differs, and the chart's tab was already current.
    // Leaving it and coming back forces the redraw.
    f.pclGuia->setCurrentWidget(f.TabResultado);
    f.pclGuia->setCurrentWidget(f.TabGrafico);
    EXPECT_EQ(f.Grafico->title(), QStringLiteral("RELATORIO %1").arg(so));
    // Both kinds of series are checked, so nothing of the earlier chart may remain under the new
    // title.
    EXPECT_TRUE(f.Grafico->categorySeriesNames().isEmpty());
    EXPECT_TRUE(f.Grafico->pieLabels().isEmpty());
}

TEST_F(FormSQL, aPlanilhaTemAsLinhasDoResultadoSemCabecalho)
{
    QTemporaryDir pastaPlanilhas;
    // Points the program at a folder that QTemporaryDir removes when the test ends.
    IniConfig->writeString(QStringLiteral("main"), QStringLiteral("pastaplanilhas"), pastaPlanilhas.path());
    const int indice = relatorio(QStringLiteral("SELECT 'A' AS L, 1 AS N FROM RDB$DATABASE UNION ALL "
                                                "SELECT 'B', 2 FROM RDB$DATABASE UNION ALL SELECT 'C', 3 FROM RDB$DATABASE"),
                                 {{QStringLiteral("RELATORIO"), QStringLiteral("Produção/Mês")}});
    TFormSQL& f = janela(indice);
    ASSERT_TRUE(f.AtualizarClick());
    // The file takes the report's name. The slash would be read as a folder separator, so it
    // becomes an underscore, while the accents stay.
    const QString arquivo = pastaPlanilhas.filePath(QStringLiteral("Produção_Mês.xlsx"));
    EXPECT_EQ(f.ArquivoPlanilha(), arquivo);
    dialogs.expect(ui::Information, QStringLiteral("Planilha gravada em ") + arquivo);
    f.ExcelClick();
    const support::PlanilhaLida lida(arquivo);
    ASSERT_TRUE(lida.valida());
    // Three result rows give three sheet rows. Cells count from 1, and the first one already holds
    // A, so no line of column names comes before the data.
    EXPECT_EQ(lida.linhas(), 3);
    EXPECT_EQ(lida.celula(1, 1).valor, QStringLiteral("A"));
    EXPECT_EQ(lida.celula(1, 2).valor, QStringLiteral("1"));
    EXPECT_EQ(lida.celula(3, 1).valor, QStringLiteral("C"));
}

// Needs no database, hence TEST without the fixture. The words are known in any case ("moeda",
// "Data"), and a mask that is not one of them passes through unchanged. In the time formats nn
// stands for minutes, since mm is the month.
TEST(FormatosSQL, palavrasDaMascara)
{
    const struct {
        const char* mascara;
        const char* formato;
    } casos[] = {{"INTEIRO", "#,##0"},       {"moeda", "R$ #,##0.00"}, {"Data", "dd/mm/yyyy"},
                 {"HORA", "hh:nn"},          {"DATAHORA", "dd/mm/yyyy hh:nn"}, {"NUMERO", "#,##0.00"},
                 {"!99999-999;0;_", "!99999-999;0;_"}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(roteirosql::Formata(QString::fromUtf8(c.mascara)), QString::fromUtf8(c.formato)) << c.mascara;
}

}  // namespace
}  // namespace relsqltest
