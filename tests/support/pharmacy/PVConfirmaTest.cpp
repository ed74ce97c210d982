// The request's sheet, confirming a request by printing it, the list of earlier requests
// and the manager's signed authorization.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "PVFixture.h"
#include "core/xPrograma.h"
#include "core/xSenhaHash.h"
#include "fixtures/CodigosDaPagina.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/EngineError.h"
#include "platform/report/Document.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "startup/forms/xSenhaPapel.h"
#include "support/pharmacy/xMostraPedido.h"
#include "support/pharmacy/xPV1.h"

namespace farmaciatest {
namespace {

// Takes the request form through printing, listing and signing, on rows written straight into the
// databases. ImprimirClick prints a request and marks an open one as confirmed, with IMPRESSO 'S';
// AutorizarClick wants that mark and product lines before it goes on to the review window, the
// signer's password and the signature in ASS_GERENTE. Sheets are collected as text in `impressos`,
// and messages and modal windows get replies queued before the call that opens them. The mark and
// the signature are then read back by SQL.
class PVConfirmaTest : public PVTest {
protected:
    // The signer, a different user from the logged kUsuario: the signature goes by the code and
    // password typed, not by the login.
    static constexpr int kGerente = 8;

    void SetUp() override
    {
        PVTest::SetUp();
        produto(101, {{"A_NOME", "DIPIRONA"}});
        produto(102, {{"A_NOME", "AGULHA"}});
        // More decimals than the sheet shows, so the rounding can be seen: 12.34567 prints as
        // 12.346. Product 102 gets no balance here.
        prodstok(101, kEstoque, {{"SALDO", 12.34567}});
        // Stores a hash of the password; the tests type the plain text and the password window has
        // to match the two.
        principal("USUARIOS", {{"CODIGO", kGerente}, {"A_NOME", "GERENTE DA FARMACIA"}, {"ATIVO", "S"},
                               {"SENHA", senha::GeraHash(QStringLiteral("Ger.2026"), 1000)}});
    }
    void direitoDeAssinar(int usuario)
    {
        // The right to sign is a row for one user, so granting it to one says nothing about
        // another.
        principal("USUARIOCONFIG",
                  {{"SISTEMA", "VORSTAL"}, {"USUARIO", usuario}, {"PARAMETRO", "AssinarSolicitacao"}, {"VALOR", "S"}});
    }
    // The form prints into `impressos` instead of a preview.
    void abreCapturando()
    {
        // The form must exist before its output can be redirected, and a form opened again needs
        // the redirection again. The report's texts are joined one to a line, which lets tests
        // look for whole lines.
        abre();
        pv->SaidaImpressao = [this](TRelPV& r, bool) { impressos.append(r.document().texts().join('\n')); };
    }
    QString impresso(int numero)
    {
        // Trimmed, so that blanks padding the column do not upset the comparison with "S" or "N".
        return db::scalar(stockDb(), "SELECT IMPRESSO FROM PV1 WHERE NUMERO = :N", {{"N", numero}}).toString().trimmed();
    }
    QVariant assinante(int numero)
    {
        // Returned as a QVariant so that a null, meaning not signed, stays distinct from a stored
        // 0.
        return db::scalar(stockDb(), "SELECT ASS_GERENTE FROM PV1 WHERE NUMERO = :N", {{"N", numero}});
    }
    void respondeSenha(int codigo, const char* senha)
    {
        // Follows a person's order: code, leaving the field, password, OK. Setting the text does
        // not by itself run the exit handler, so it is called by hand.
        modal.answer<TSenhaPapel>([codigo, senha](TSenhaPapel& f) {
            f.w_Codigo->setText(QString::number(codigo));
            f.w_CodigoExit();
            f.Password->setText(QString::fromLatin1(senha));
            f.BtnOk->click();
        });
    }
    void revisaSemMudar()
    {
        // Closes the review with the quantities untouched; the password question comes after it.
        modal.answer<TMostraPedido>([](TMostraPedido& f) { f.BotaoFechar->click(); });
    }
    QStringList impressos;
};

// ---------------------------------------------------------------- the sheet

struct CasoFolha {
    const char* nome;
    bool comAtendimento;
    bool salaDoCentro;      // the cost centre keeps a stock room of its own
    bool condensado;
    bool semSaldo;          // NaoExibirSaldoSolicitacao "S"
    // Both lists hold whole lines of the sheet, not fragments, so "0" or "-" matches only where it
    // stands alone as a text.
    QStringList presentes;
    QStringList ausentes;
};

TEST_F(PVConfirmaTest, folhaDoPedidoNosCasosDeBorda)
{
    // The balance column tells three cases apart. With no stock room for the cost centre a "-" is
    // printed; with a room that has no row for the product, "0"; with the parameter on, the
    // balance headings and figures are gone. An attendance without a bed still prints its bed
    // label.
    const CasoFolha casos[] = {
        {"semAtendimento", false, false, true, false,
         {"Dados Principais do Pedido", "Centro de Custo..:", "Unidade   Sd Orig Saldo Solic.", "12.346", "-"},
         {"Atendimento........:", "Leito de Observação"}},
        {"atendimentoSemLeito", true, false, true, false, {"Atendimento........:", "Leito de Observação"}, {}},
        {"centroComSalaSemSaldoDoProduto", false, true, true, false, {"0"}, {"-"}},
        {"semSaldos", false, true, true, true, {"Unidade           Solic."}, {"12.346", "Unidade   Sd Orig Saldo Solic."}},
        {"itemizado", false, false, false, false, {"2", "3"}, {}},
    };
    for (const CasoFolha& c : casos) {
        SCOPED_TRACE(c.nome);
        // The form of the previous case is dropped first, and the loaded parameters are emptied,
        // so the "S" set for one case does not carry over to the next.
        pv.reset();
        impressos.clear();
        VetorConfig.clear();
        VetorConfigVal.clear();
        if (c.semSaldo)
            parametro("NaoExibirSaldoSolicitacao", "S");
        // Two cases in a row want the room, so it is inserted only if missing; a second insert
        // would repeat key 2.
        if (c.salaDoCentro && db::scalar(stockDb(), "SELECT COUNT(*) FROM ESTOQUE WHERE ESTOQUE = 2").toInt() == 0)
            estoque("ESTOQUE", {{"ESTOQUE", 2}, {"A_NOME", "POSTO"}, {"ATIVO", "S"}, {"CCUSTO", kCCusto}});
        if (!c.salaDoCentro)
            db::exec(stockDb(), "DELETE FROM ESTOQUE WHERE ESTOQUE = 2");
        stockDb().defaultTransaction().commitRetaining();
        QVariantMap colunas;
        if (c.comAtendimento)
            colunas.insert("CODIGOINT", atendimento(3));
        const int numero = pedido(colunas);
        // Lines of 2 and 3 for one product print as a single 5 when condensed and as two lines
        // otherwise.
        item(numero, 101, 2);
        item(numero, 101, 3);
        item(numero, 102, 0);   // a line of 0 takes neither a line nor a number
        abreCapturando();
        pv->CondensarItens->setChecked(c.condensado);
        pv->MostraPedido(numero);
        pv->ImprimirClick();
        // An ASSERT because the next line takes the first sheet, which has to exist.
        ASSERT_EQ(impressos.size(), 1);
        const QStringList linhas = impressos[0].split('\n');
        for (const QString& p : c.presentes)
            EXPECT_TRUE(linhas.contains(p)) << p.toStdString();
        for (const QString& a : c.ausentes)
            EXPECT_FALSE(linhas.contains(a)) << a.toStdString();
        EXPECT_FALSE(linhas.contains("AGULHA"));
        // Condensed, the product's two lines print as one with the summed quantity.
        EXPECT_EQ(linhas.count("DIPIRONA"), c.condensado ? 1 : 2);
        if (c.condensado) {
            EXPECT_TRUE(linhas.contains("5"));
        }
    }
}

TEST_F(PVConfirmaTest, codigoDeBarrasLevaONumero)
{
    // Reading the bar code needs an outside program, so the test is skipped where it is not
    // installed instead of failing.
    if (!support::temLeitorDeCodigos())
        GTEST_SKIP() << "zbarimg not installed";
    const int numero = pedido();
    item(numero, 101, 1);
    abre();
    TRelPV rel;
    // The report is prepared and rendered directly, without the form's print button, and its first
    // page is handed to the reader.
    ASSERT_TRUE(rel.Prepara(numero, true));
    const report::Document& doc = rel.render();
    ASSERT_GE(doc.pageCount(), 1);
    const QStringList codigos = support::codigosDaPagina(doc.page(0), dir().path());
    // The decoded text must be the plain request number, with nothing around it.
    EXPECT_TRUE(codigos.contains(QString::number(numero))) << codigos.join(',').toStdString();
}

// ---------------------------------------------------------------- confirming

TEST_F(PVConfirmaTest, pedidoSoDeKitsImprimeEConfirmaMasNaoSeAutoriza)
{
    const int numero = pedido();
    // A kit line alone is enough content for printing, but not for signing, which wants product
    // lines.
    kitLinha(numero, 30, 2);
    abreCapturando();
    pv->MostraPedido(numero);
    pv->ImprimirClick();
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(impresso(numero), "S");
    EXPECT_TRUE(pv->CheckImpresso->isChecked());

    dialogs.expect(ui::Warning, QString::fromUtf8("Solicitação de produtos sem produtos listados. Impossível Autorizar!"));
    pv->AutorizarClick(numero);
    EXPECT_TRUE(assinante(numero).isNull());
}

TEST_F(PVConfirmaTest, pedidoVazioNaoImprimeEPedidoDeOutroUsuarioNaoSeConfirma)
{
    const int vazio = pedido();
    abreCapturando();
    pv->MostraPedido(vazio);
    // This message is raised before the output is reached, so nothing is collected in `impressos`.
    dialogs.expect(ui::Warning, QString::fromUtf8("Pedido sem nenhum Item de Material/Medicamento ou \rKit de Mat/Med. "
                                                  "Impossível Imprimir"));
    pv->ImprimirClick();
    EXPECT_TRUE(impressos.isEmpty());

    const int deOutro = pedido({{"A_CODIGO1", kGerente}});
    item(deOutro, 101, 1);
    pv->MostraPedido(deOutro);
    dialogs.expect(ui::Information,
                   QString::fromUtf8("Atenção! Esse pedido não foi feito por você \rEsse pedido foi feito pelo usuário "
                                     "GERENTE DA FARMACIASomente o usuário que fez o pedido pode alterar"));
    // Here the refusal is an exception, not a quiet return, and the other user's request must stay
    // at 'N' with no sheet printed.
    EXPECT_THROW(pv->ImprimirClick(), db::Abort);
    EXPECT_EQ(impresso(deOutro), "N");
    EXPECT_TRUE(impressos.isEmpty());
}

TEST_F(PVConfirmaTest, reimprimirNaoMudaOPedidoEOrdemDoMenuOrdenaOsItens)
{
    // Starts out confirmed, so the prints below are reprints and must leave the mark as it is.
    const int numero = pedido({{"IMPRESSO", "S"}});
    item(numero, 102, 1);   // AGULHA is entered first and is first by name too
    item(numero, 101, 1);
    abreCapturando();
    pv->MostraPedido(numero);
    pv->ImprimirClick(3);   // by entry
    pv->ImprimirClick(1);   // by name
    ASSERT_EQ(impressos.size(), 2);
    EXPECT_LT(impressos[0].indexOf("AGULHA"), impressos[0].indexOf("DIPIRONA"));
    EXPECT_LT(impressos[1].indexOf("AGULHA"), impressos[1].indexOf("DIPIRONA"));
    // Entry order and name order both put AGULHA first, so this is the print that shows the menu's
    // choice taking effect: by code, 101 DIPIRONA comes before 102 AGULHA.
    pv->ImprimirClick(2);   // by code: 101 first
    EXPECT_LT(impressos[2].indexOf("DIPIRONA"), impressos[2].indexOf("AGULHA"));
    EXPECT_EQ(impresso(numero), "S");
}

TEST_F(PVConfirmaTest, folhaQueNaoSeMontaDeixaOPedidoAberto)
{
    const int numero = pedido();
    item(numero, 101, 1);
    kitLinha(numero, 30, 1);
    abreCapturando();
    pv->MostraPedido(numero);
    // The kit lines can no longer be read: the sheet fails half-way through its build.
    {
        // A connection and transaction of its own commits the change of table, and the block
        // closes both before the form prints, the transaction first as it was declared last.
        db::Database ddl;
        ddl.setDatabaseName(stockDb().databaseName());
        ddl.setUser(stockDb().user());
        db::Transaction t(ddl);
        db::exec(ddl, "ALTER TABLE PV3 DROP NOMEKIT", {}, &t);
        t.commit();
    }
    // The engine's error reaches the caller. The request must then be as it was: no sheet, still
    // 'N', and the form not left in edit mode.
    EXPECT_THROW(pv->ImprimirClick(), db::EngineError);
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(impresso(numero), "N");
    EXPECT_FALSE(pv->EmEdicao());
}

// ---------------------------------------------------------------- the list

TEST_F(PVConfirmaTest, listaNaoConfirmadoENaoAutorizadoIncluemVaziosENulos)
{
    // Null and empty or zero are stored apart because both have to count as "not yet". The request
    // dated ten days back lies outside the interval the form opens with.
    const int nulo = pedido({{"IMPRESSO", QVariant()}, {"ASS_GERENTE", QVariant()}});
    const int vazio = pedido({{"IMPRESSO", ""}, {"ASS_GERENTE", 0}});
    const int confirmado = pedido({{"IMPRESSO", "S"}, {"ASS_GERENTE", 0}});
    const int autorizado = pedido({{"IMPRESSO", "S"}, {"ASS_GERENTE", kGerente}});
    const int velho = pedido({{"DATA", QDate::currentDate().addDays(-10)}});
    abre();
    const auto lista = [this] {
        // The combos take effect when the list is refreshed, so each call reloads it before
        // reading the numbers.
        pv->AtualizarClick();
        QList<int> numeros;
        for (pv->ListaPedidos->first(); !pv->ListaPedidos->eof(); pv->ListaPedidos->next())
            numeros << pv->ListaPedidos->field("NUMERO").asInteger();
        return numeros;
    };
    // Latest request first, with no filter on confirmation or authorization; the old one is
    // missing because of its date.
    EXPECT_EQ(lista(), (QList<int>{autorizado, confirmado, vazio, nulo}));
    pv->ComboConfirmado->setCurrentIndex(1);
    EXPECT_EQ(lista(), (QList<int>{vazio, nulo}));
    // Index 2 takes both confirmed and unconfirmed, so that the next check filters by signature
    // alone.
    pv->ComboConfirmado->setCurrentIndex(2);
    pv->ComboStatus->setCurrentIndex(1);
    EXPECT_EQ(lista(), (QList<int>{confirmado, vazio, nulo}));
    pv->ComboStatus->setCurrentIndex(0);
    EXPECT_EQ(lista(), (QList<int>{autorizado}));
    pv->ComboStatus->setCurrentIndex(2);
    ui::testing::escolheNaLista(*pv->ComboIntervalo, 5);   // "Ultimos 30 dias"
    // The wider interval brings the ten-day-old request back, which makes five.
    EXPECT_EQ(lista().size(), 5);
    EXPECT_TRUE(lista().contains(velho));

    // A double click opens the row in the editor.
    pv->ListaPedidos->locate("NUMERO", confirmado);
    // Opens whichever row the list stands on, which is why the row was located first.
    pv->AbreDaLista();
    EXPECT_EQ(pv->NumeroAtual(), confirmado);
    EXPECT_EQ(pv->PageControl1->currentWidget(), pv->TabPedido);
}

// ---------------------------------------------------------------- authorization

TEST_F(PVConfirmaTest, autorizaComASenhaDeQuemTemODireito)
{
    direitoDeAssinar(kGerente);
    const int numero = pedido({{"IMPRESSO", "S"}});
    item(numero, 101, 2);
    abre();
    // Queued in the order in which they come up: the review window, then the password.
    revisaSemMudar();
    respondeSenha(kGerente, "Ger.2026");
    pv->AutorizarClick(numero);
    EXPECT_EQ(assinante(numero).toInt(), kGerente);
    EXPECT_FALSE(db::scalar(stockDb(), "SELECT ASS_DT_GERENTE FROM PV1 WHERE NUMERO = :N", {{"N", numero}}).isNull());

    dialogs.expect(ui::Information,
                   QString::fromUtf8("Solicitação de Produtos já autorizada digitalmente. Impossível modificar!"));
    // Stopped by the stored signature with a message; no reply is queued for a review or a
    // password.
    pv->AutorizarClick(numero);
}

TEST_F(PVConfirmaTest, naoConfirmadoOuSemDireitoNaoSeAutoriza)
{
    const int aberto = pedido();
    item(aberto, 101, 2);
    abre();
    dialogs.expect(ui::Information, QString::fromUtf8("Solicitação ainda concluída ou impressa em tela!"));
    // An unprinted request is turned away at once, so no review or password reply is queued for
    // it.
    pv->AutorizarClick(aberto);

    const int numero = pedido({{"IMPRESSO", "S"}});
    item(numero, 101, 2);
    // The right goes to the logged user alone, and user 8 signs with a correct password, so the
    // missing right is the one reason to refuse.
    direitoDeAssinar(kUsuario);   // the logged user's right is not the signer's
    revisaSemMudar();
    respondeSenha(kGerente, "Ger.2026");
    dialogs.expect(ui::Warning, QString::fromUtf8("Usuário sem permissão para autorizar a solicitação."));
    pv->AutorizarClick(numero);
    EXPECT_TRUE(assinante(numero).isNull());
}

TEST_F(PVConfirmaTest, senhaCanceladaDesfazAsQuantidadesRevistas)
{
    direitoDeAssinar(kGerente);
    const int numero = pedido({{"IMPRESSO", "S"}});
    const int seq = item(numero, 101, 2);
    abre();
    const auto revisaMudando = [this] {
        modal.answer<TMostraPedido>([](TMostraPedido& f) {
            // In the authorization the review window does not offer its continue button; closing
            // it is the way on.
            EXPECT_FALSE(f.BotaoContinuar->isVisible());
            f.PV2->edit();
            f.PV2->field("QUANTIDADE").setValue(9);
            f.PV2->field("AUTORIZADO").setValue(7);
            // Posts the reviewed line before the password is asked, so cancelling there has to
            // undo a change already written.
            f.PV2->post();
            f.BotaoFechar->click();
        });
    };
    revisaMudando();
    modal.result<TSenhaPapel>(QDialog::Rejected);
    pv->AutorizarClick(numero);
    // Back at 2, not the reviewed 9: the password decides over the whole review.
    EXPECT_EQ(db::scalar(stockDb(), "SELECT QUANTIDADE FROM PV2 WHERE SEQUENCIA = :S", {{"S", seq}}).toDouble(), 2);
    EXPECT_TRUE(assinante(numero).isNull());

    revisaMudando();
    respondeSenha(kGerente, "Ger.2026");
    pv->AutorizarClick(numero);
    stockDb().defaultTransaction().commitRetaining();
    EXPECT_EQ(db::scalar(stockDb(), "SELECT QUANTIDADE FROM PV2 WHERE SEQUENCIA = :S", {{"S", seq}}).toDouble(), 9);
    // The two names differ on purpose: the line records the logged user who changed it, while the
    // signature is that of user 8.
    EXPECT_EQ(db::scalar(stockDb(), "SELECT USER2 FROM PV2 WHERE SEQUENCIA = :S", {{"S", seq}}).toInt(), kUsuario);
    EXPECT_EQ(assinante(numero).toInt(), kGerente);
}

TEST_F(PVConfirmaTest, doisGerentesAoMesmoTempoSoUmAssina)
{
    direitoDeAssinar(kGerente);
    direitoDeAssinar(kMestre);
    const int numero = pedido({{"IMPRESSO", "S"}});
    item(numero, 101, 2);
    abre();
    // While this manager reviews, another workstation signs the same request.
    modal.answer<TMostraPedido>([this, numero](TMostraPedido& f) {
        // Signs through a separate connection while the review is open. The check made on entering
        // has passed by then, so a later check has to find the signature.
        db::Database outra;
        outra.setDatabaseName(stockDb().databaseName());
        outra.setUser(stockDb().user());
        db::Transaction t(outra);
        db::exec(outra, "UPDATE PV1 SET ASS_GERENTE = 1, ASS_DT_GERENTE = CURRENT_TIMESTAMP WHERE NUMERO = :N",
                 {{"N", numero}}, &t);
        t.commit();
        f.BotaoFechar->click();
    });
    // The password and the right are both good, so the refusal can come only from the signature
    // already there.
    respondeSenha(kGerente, "Ger.2026");
    dialogs.expect(ui::Information,
                   QString::fromUtf8("Solicitação de Produtos já autorizada digitalmente. Impossível modificar!"));
    pv->AutorizarClick(numero);
    stockDb().defaultTransaction().commitRetaining();
    // The first signature stays; user 8 must not replace it.
    EXPECT_EQ(assinante(numero).toInt(), 1);
}

}  // namespace
}  // namespace farmaciatest
