// The audit of an account: disallowance types on the selected items, the audit of a
// treatment period, the situation guard, the conference and the definitive print.
#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTest>

#include "PaginasInterFixture.h"
#include "data/consulta/xConsulta.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xRegistroAtendimento.h"

namespace paginascontatest {
namespace {

// Runs the audit commands of the account page against a test database and checks what they write,
// what they refuse and which questions they ask. A test builds an account through the fixture,
// selects grid rows, queues the replies for the dialogs and the lookup, and calls the page's
// handler directly. The results are then read back from the tables, in some tests through a second
// connection. The constant is the key picked in the lookup and the number expected afterwards in
// the disallowance column.
constexpr int kGlosa = 1801;

class GlosasConta : public PaginasInter {
protected:
    void TearDown() override
    {
        // The print test stores in this shared hook a lambda that holds a reference to one of its
        // local counters. Clearing the hook here keeps a later test from calling it after that
        // counter is gone.
        Ganchos_Conta().Relatorios = nullptr;
        PaginasInter::TearDown();
    }
    // Six procedure items; the keys in grid order.
    QList<int> seisItens()
    {
        // The service and the disallowance reason go in before the record opens, and the six
        // launches then all use the same code. Only the item keys can tell the rows apart.
        servico(QStringLiteral("10101012"), {{"CH", 10.0}});
        support::insertRow(db(), "MOTIVOGLOSA", {{"A_NOME", "COBRANCA INDEVIDA"}, {"DEPARA_TISS", kGlosa}, {"ATIVO", "S"}});
        abreRegistro();
        QList<int> chaves;
        for (int i = 0; i < 6; ++i) {
            lanca(QStringLiteral("10101012"));
            // Reads the key right after each launch, when the newest item has the highest INDICE.
            // chaves[i] therefore belongs to grid row i, which is what lets the tests pair a
            // selected row with a stored item.
            chaves << db::scalar(db(), "SELECT MAX(INDICE) FROM CPS2 WHERE CODIGOCPS2 = :C", {{"C", codigocps}}).toInt();
        }
        return chaves;
    }
    // Replaces the selection with the given zero-based rows, each selected whole. An empty list
    // leaves nothing selected.
    void seleciona(const QList<int>& linhas)
    {
        QItemSelectionModel& s = *conta->GridProcedimento->selectionModel();
        s.clearSelection();
        for (int l : linhas)
            s.select(conta->GridProcedimento->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Queues the replies for one audit command and must run before the handler is called. externa
    // decides between GLOSATIPO2 and GLOSATIPO, and naoCobra decides whether COBRAR becomes "N".
    // The lookup reply puts the list on the reason with kGlosa and returns 1 to accept it.
    void responde(bool externa, bool naoCobra, bool escolhe = true)
    {
        dialogs.expect(ui::Confirmation, QStringLiteral("É auditoria Externa?"), externa ? ui::Button::Yes : ui::Button::No);
        dialogs.expect(ui::Confirmation, QStringLiteral("Negativa a cobrança nos itens da conta também?"),
                       naoCobra ? ui::Button::Yes : ui::Button::No);
        modal.answer<TConsulta>([escolhe](TConsulta& c) {
            if (!escolhe)
                return 2;
            EXPECT_TRUE(c.listaMostrada()->locate(QStringLiteral("DEPARA_TISS"), kGlosa));
            return 1;
        });
    }
    QVariant doItem(const char* campo, int indice) { return coluna("CPS2", campo, "INDICE", indice); }
};

TEST_F(GlosasConta, soAsLinhasSelecionadasRecebemOTipo)
{
    const QList<int> chaves = seisItens();
    seleciona({1, 4});
    responde(false, false);
    conta->AudittiposClick();
    for (int i = 0; i < chaves.size(); ++i) {
        const bool marcada = i == 1 || i == 4;
        // A null column reads as 0 through toInt, so an unmarked row passes whether it holds null
        // or zero. With rows 1 and 4 selected, items 0, 2, 3 and 5 must give 0.
        EXPECT_EQ(doItem("GLOSATIPO", chaves[i]).toInt(), marcada ? kGlosa : 0) << i;
        EXPECT_TRUE(doItem("GLOSATIPO2", chaves[i]).isNull()) << i;
        EXPECT_EQ(doItem("COBRAR", chaves[i]).toString(), "S") << i;
    }
}

// Yes to both questions: the type goes to GLOSATIPO2 while GLOSATIPO stays null, and COBRAR turns
// from "S" to "N".
TEST_F(GlosasConta, aAuditoriaExternaEscreveASegundaColunaEPodeTirarDaCobranca)
{
    const QList<int> chaves = seisItens();
    seleciona({0});
    responde(true, true);
    conta->AudittiposClick();
    EXPECT_EQ(doItem("GLOSATIPO2", chaves[0]).toInt(), kGlosa);
    EXPECT_TRUE(doItem("GLOSATIPO", chaves[0]).isNull());
    EXPECT_EQ(doItem("COBRAR", chaves[0]).toString(), "N");
}

TEST_F(GlosasConta, naoNaNegativaDeixaACobrancaComoEstava)
{
    // An item already out of the charge stays out when the user answers No: the answer
    // writes no "S" over it.
    const QList<int> chaves = seisItens();
    db::exec(db(), "UPDATE CPS2 SET COBRAR = 'N' WHERE INDICE = :I", {{"I", chaves[2]}});
    db().defaultTransaction().commitRetaining();
    // The UPDATE went round the dataset, so it is reopened to load the "N". Otherwise the command
    // would work on a row that still shows "S".
    cps2().close();
    cps2().open();
    seleciona({2});
    responde(false, false);
    conta->AudittiposClick();
    // A separate connection sees committed data only, so these checks also prove that the command
    // committed its changes.
    auto outra = secondConnection();
    EXPECT_EQ(db::scalar(*outra, "SELECT GLOSATIPO FROM CPS2 WHERE INDICE = :I", {{"I", chaves[2]}}).toInt(), kGlosa);
    EXPECT_EQ(db::scalar(*outra, "SELECT COBRAR FROM CPS2 WHERE INDICE = :I", {{"I", chaves[2]}}).toString(), "N");
    EXPECT_EQ(db::scalar(*outra, "SELECT COBRAR FROM CPS2 WHERE INDICE = :I", {{"I", chaves[3]}}).toString(), "S");
}

TEST_F(GlosasConta, asOutrasGradesDaContaRecebemOTipoNaLinhaEscolhida)
{
    // The mat/med grid of the account (read again afterwards), the inpatient procedures and
    // the inpatient mat/med: the chosen row of each gets the disallowance, the others none.
    support::insertRow(db(), "MOTIVOGLOSA", {{"A_NOME", "COBRANCA INDEVIDA"}, {"DEPARA_TISS", kGlosa}, {"ATIVO", "S"}});
    // The treatment is created with daily items off, so the period holds just the items added
    // below.
    tratamento(1, QStringLiteral("N"));
    abreInternacao();
    periodo(1);
    produtoMatMed(50);
    const int matmed = matMedDireto(codigocps, 50);
    const int outroMatmed = matMedDireto(codigocps, 50);
    const int procedimento = itemInter(1);
    const int outroProcedimento = itemInter(1);
    const int matmedInter = itemMatMed(1);
    const int outroMatmedInter = itemMatMed(1);
    db().defaultTransaction().commitRetaining();
    Dados->CPS3->close();
    Dados->CPS3->open();
    // Each case pairs a grid with its command, table and key column, plus one item to choose and
    // one that must stay untouched. The command is a pointer to a member, so one loop body can
    // drive all three handlers.
    const struct {
        const char* caso;
        TGradeConta* grade;
        void (TCad_CPSConta::*comando)();
        const char* tabela;
        const char* chave;
        int escolhido, outro;
    } casos[] = {
        {"GlosaTipo", conta->GridMatMed, &TCad_CPSConta::GlosaTipoClick, "CPS3", "INDICE", matmed, outroMatmed},
        {"Tipoaudit", conta->DBGridInter3, &TCad_CPSConta::TipoauditClick, "INTER3", "INTER3NO", procedimento,
         outroProcedimento},
        {"InluirAuditoria1", conta->DBGrid32, &TCad_CPSConta::InluirAuditoria1Click, "INTER32", "INTER3NO", matmedInter,
         outroMatmedInter},
    };
    auto outra = secondConnection();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Every pass starts from a reopened record and so does not depend on the row or selection
        // left by the pass before.
        reabre();
        db::DataSet& itens = *c.grade->dataSet();
        ASSERT_TRUE(itens.locate(QString::fromLatin1(c.chave), c.escolhido));
        QItemSelectionModel& s = *c.grade->selectionModel();
        s.clearSelection();
        // recNo counts from 1 and model rows from 0, hence the minus one. The dataset is already
        // on the chosen item, so the current record and the selected row agree.
        s.select(c.grade->model()->index(itens.recNo() - 1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        responde(false, false);
        (conta->*c.comando)();
        const auto glosa = [&](int chave) {
            return db::scalar(*outra, QStringLiteral("SELECT GLOSATIPO FROM %1 WHERE %2 = :K")
                                          .arg(QLatin1String(c.tabela), QLatin1String(c.chave)),
                              {{"K", chave}})
                .toInt();
        };
        EXPECT_EQ(glosa(c.escolhido), kGlosa);
        EXPECT_EQ(glosa(c.outro), 0);
        EXPECT_TRUE(itens.active());
        // Ends the reading transaction of the second connection, so that the next case reads in a
        // new one and not in a view of the data opened before its command ran.
        outra->defaultTransaction().commit();
    }
}

// With no row selected the two questions and the lookup still come up, but nothing is written:
// even with Yes to taking items out of the charge, all six keep "S".
TEST_F(GlosasConta, semLinhaSelecionadaPerguntaENadaEscreve)
{
    const QList<int> chaves = seisItens();
    seleciona({});
    responde(false, true);
    conta->AudittiposClick();
    EXPECT_EQ(modal.count<TConsulta>(), 1);
    for (int chave : chaves)
        EXPECT_EQ(doItem("COBRAR", chave).toString(), "S");
}

TEST_F(GlosasConta, umaContaEnviadaParaNaPrimeiraLinha)
{
    const QList<int> chaves = seisItens();
    seleciona({1, 4});
    // Marks the account as invoiced behind the dataset's back; the refresh below is what makes the
    // page see it.
    db::exec(db(), "UPDATE CPS1 SET FATURA = 1 WHERE CODIGOCPS = :C", {{"C", codigocps}});
    cps1().refresh();
    responde(false, false);
    dialogs.expect(ui::Information, QStringLiteral("Conta já enviada!\rContacte com o Faturamento"));
    // The questions and the lookup are answered first, and the refusal comes after them as a
    // db::Abort. It stops the whole command, so neither row 1 nor row 4 gets a type.
    EXPECT_THROW(conta->AudittiposClick(), db::Abort);
    // Drops an edit that the abort may have left open on the items.
    cps2().cancel();
    for (int chave : chaves)
        EXPECT_TRUE(doItem("GLOSATIPO", chave).isNull());
}

TEST_F(GlosasConta, aAuditoriaDoPeriodo)
{
    tratamento(1, QStringLiteral("N"));
    entra(8, QStringLiteral("JOSE FATURISTA"));
    support::insertRow(db(), "FECHAMENTO", {{"SEQUENCIA", 3}, {"NOTAFISCAL", "NF-77"}});
    abreInternacao();
    // Each case lists what the text must and must not contain. With USER2 at 0 it names who
    // included the period and leaves the invoice out, even though FATURANO is 3. With USER2 at 8
    // it names the last editor, and then shows either the disallowance number 5 or invoice 3. The
    // note NF-77 comes from the FECHAMENTO row whose SEQUENCIA is 3.
    const struct {
        QVariantMap colunas;
        QStringList tem, naoTem;
    } casos[] = {
        {{{"USER1", kUsuario}, {"USER2", 0}, {"FATURANO", 3}},
         {"Responsável pela inclusão:MARIA OPERADORA"}, {"Fatura:", "Nota Fiscal:", "Ult. Alteração"}},
        {{{"USER1", kUsuario}, {"USER2", 8}, {"FATURANO", 0}, {"FATURAGLOSA", 5}},
         {"Responsável pela Ult. Alteração:JOSE FATURISTA", "\rGlosa: 5", "\rNota Fiscal: "}, {"Fatura:"}},
        {{{"USER1", kUsuario}, {"USER2", 8}, {"FATURANO", 3}},
         {"\rFatura: 3", "\rNota Fiscal: NF-77"}, {"Glosa:"}},
    };
    for (const auto& c : casos) {
        // Removes the period of the previous case, so the text can describe just the one inserted
        // next.
        db::exec(db(), "DELETE FROM INTER2 WHERE CODIGOINT = :C", {{"C", codigocps}});
        periodo(1, c.colunas);
        reabre();
        const QString texto = conta->TextoAuditoriaPeriodo();
        for (const QString& t : c.tem)
            EXPECT_TRUE(texto.contains(t)) << texto.toStdString() << " / " << t.toStdString();
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(texto.contains(t)) << texto.toStdString() << " / " << t.toStdString();
    }
}

TEST_F(GlosasConta, aCustodiaNomeiaODonoMaisRecente)
{
    tratamento(1, QStringLiteral("N"));
    entra(8, QStringLiteral("JOSE FATURISTA"));
    abreInternacao();
    periodo(1, {{"USER1", kUsuario}});
    // The latest time, 15:00 for user 8, is inserted in the middle. Taking the first or the last
    // row inserted would name the wrong owner, so the result has to come from DATA.
    for (const auto& [dono, h] : {std::pair{kUsuario, 9}, std::pair{8, 15}, std::pair{kUsuario, 8}})
        support::insertRow(db(), "CPSPROTOCOLO", {{"CODIGOCPS", codigocps}, {"TRATAMENTO", 1}, {"PROPRIETARIO", dono},
                                                  {"DATA", QDateTime(referencia(), QTime(h, 0))}}, "CODIGO");
    reabre();
    EXPECT_TRUE(conta->TextoAuditoriaPeriodo().endsWith(QStringLiteral("\rResponsável pelo prontuário: JOSE FATURISTA")));
}

TEST_F(GlosasConta, aGuardaDaSituacao)
{
    concede(QStringLiteral("Classificação de Faturas"));
    abreRegistro({{"A_SITUACAO", "1"}});
    // The columns are the right, the situation when editing began, whether a new record is being
    // inserted, and the expected refusal. Of these four cases just the first is refused: no right,
    // a start at "1" and an existing record. Each of the others changes one of those conditions
    // and is let through.
    const struct {
        bool direito;
        const char* inicial;
        bool inserindo;
        bool recusa;
    } casos[] = {
        {false, "1", false, true}, {true, "1", false, false}, {false, "0", false, false}, {false, "1", true, false},
    };
    for (const auto& c : casos) {
        PodeGuiaPendenteNormal = c.direito;
        const QString inicial = QString::fromLatin1(c.inicial);
        SituacaoAoEditar = inicial;
        if (c.inserindo)
            cps1().append();
        else
            cps1().edit();
        {
            // Puts the list on entry 1 without its signals, so the guard does not run during
            // preparation. It must run once, on the choice of entry 0 below.
            const QSignalBlocker quieto(cad->w_Situacao);
            cad->w_Situacao->setCurrentIndex(1);
        }
        if (c.recusa)
            dialogs.expect(ui::Error, QStringLiteral("Atenção você não pode modificar situação"));
        ui::testing::escolheNaLista(*cad->w_Situacao, 0);
        dialogs.verify();
        // After a refusal the list has to be back on entry 1; otherwise it stays on the chosen
        // entry 0.
        EXPECT_EQ(cad->w_Situacao->currentIndex(), c.recusa ? 1 : 0) << c.direito << c.inicial << c.inserindo;
        if (c.recusa) {
            EXPECT_EQ(cps1().field("A_SITUACAO").asString(), inicial);
        }
        cps1().cancel();
    }
    // The flag lives outside the fixture object, so it is put back for the tests that follow.
    PodeGuiaPendenteNormal = false;
}

TEST_F(GlosasConta, aVoltaANormalRecusadaNaoMudaASituacaoNemPedeMotivo)
{
    // The user edits the attendance and picks "0-Normal" in the list with the keyboard;
    // without the right the guard refuses, and the record's own handler of that same choice
    // finds the situation as it was: no reason asked, no pending note, nothing stored.
    podeAlterar();
    concede(QStringLiteral("Classificação de Faturas"));
    const char* iniciais[] = {"2", "1"};
    for (const char* inicial : iniciais) {
        SCOPED_TRACE(inicial);
        PodeGuiaPendenteNormal = false;
        abreRegistro({{"A_SITUACAO", inicial}});
        // Counted after the record is opened, so notes written by the opening itself do not affect
        // the comparison.
        const int notas = support::countRows(db(), "CPSCONTROLE", "CODIGOCPS = :C", {{"C", codigocps}});
        QTest::mouseClick(cad->Alterar, Qt::LeftButton);
        ASSERT_EQ(cps1().state(), db::State::Edit);
        dialogs.expect(ui::Error, QStringLiteral("Atenção você não pode modificar situação"));
        cad->w_Situacao->setFocus();
        // Home moves a closed combo box to its first entry and emits the same signals as a user's
        // choice, so both handlers run.
        QTest::keyClick(cad->w_Situacao, Qt::Key_Home);
        dialogs.verify();
        EXPECT_EQ(CodigoDaLista(cad->w_Situacao->currentText()), QString::fromLatin1(inicial));
        EXPECT_EQ(cps1().field("A_SITUACAO").asString(), QString::fromLatin1(inicial));
        EXPECT_EQ(support::countRows(db(), "CPSCONTROLE", "CODIGOCPS = :C", {{"C", codigocps}}), notas);
        cps1().cancel();
    }
}

TEST_F(GlosasConta, aImpressaoDefinitivaTravaAContaNaoConferida)
{
    abreRegistro();
    int impressos = 0;
    Ganchos_Conta().Relatorios = [&impressos](RegistroAtendimento&) { ++impressos; };
    // The clock is fixed at 16:30 to show that TRAVADIA keeps the day alone: the stored value is
    // the same date at 00:00.
    conta->Agora = [] { return QDateTime(referencia(), QTime(16, 30)); };
    dialogs.expect(ui::Information, QStringLiteral("Impressão definitiva?"), ui::Button::Yes);
    conta->BitBtnRelClick();
    EXPECT_EQ(coluna("CPS1", "CONFERIDO", "CODIGOCPS", codigocps).toString(), "1");
    EXPECT_EQ(coluna("CPS1", "TRAVATUDO", "CODIGOCPS", codigocps).toString(), "S");
    EXPECT_EQ(coluna("CPS1", "TRAVADIA", "CODIGOCPS", codigocps).toDateTime(), QDateTime(referencia(), QTime(0, 0)));
    EXPECT_EQ(impressos, 1);
    conta->BitBtnRelClick();   // conferred: prints at once
    EXPECT_EQ(impressos, 2);
}

// Confirming sets the same CONFERIDO mark as the definitive print, here without a question queued.
TEST_F(GlosasConta, confirmarMarcaAContaComoConferida)
{
    abreRegistro();
    conta->Action5Execute();
    EXPECT_EQ(coluna("CPS1", "CONFERIDO", "CODIGOCPS", codigocps).toString(), "1");
}

}  // namespace
}  // namespace paginascontatest
