// Pricing an account again: the outpatient items that keep their value and those priced
// anew with their quantities, the inpatient period by its state, the flag reset after a
// refusal, the inpatient totals, the dates pulled back to the period's end and the
// re-pricing of one inpatient mat/med item.
#include <QAction>
#include <QTabWidget>

#include "PaginasInterFixture.h"
#include "billing/pricing/xFichaGasto.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"
#include "platform/db/Transaction.h"
#include "data/xDados.h"

#include <functional>
#include <memory>

namespace paginascontatest {
namespace {

constexpr int kProduto = 5001;

class RecalculoConta : public PaginasConta {
protected:
    // Registers the product together with its first price; further prices for the same product
    // come from calling precoDoProduto again with another DATA.
    void produto(int codigo, double valor, const QVariantMap& doPlano = {})
    {
        produtoMatMed(codigo);
        precoDoProduto(codigo, valor, doPlano);
    }
    void precoDoProduto(int codigo, double valor, const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "MATMEDCONV",
                           junta({{"CONVENIO", contatest::kConvenio}, {"CODIGOMM", codigo}, {"VALOR", valor}}, colunas));
    }
    // Items placed straight in the tables are unknown to the datasets opened earlier. Both the
    // procedures and the mat/med are fetched again, because the recalculation walks the loaded
    // rows.
    void reabreItens()
    {
        cps2().close();
        cps2().open();
        Dados->CPS3->close();
        Dados->CPS3->open();
    }
    double valorDoItem(int indice) { return coluna("CPS2", "VALOR", "INDICE", indice).toDouble(); }
    // For runs that are meant to succeed: the answers are queued before the click, since the
    // handler does not return until the dialogs are done. A refusal needs its own expectations, as
    // its last message differs.
    void recalculaComPergunta()
    {
        dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
        dialogs.expect(ui::Information, QStringLiteral("Calculo Realizado com Exito"));
        conta->SpeedButton30Click();
    }
};

TEST_F(RecalculoConta, oAmbulatorioRecalculaSoOsItensSemPorteNemGrupoProtegido)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    const int companheiro = servico(QStringLiteral("17120001"), {{"CH", 100.0}});
    const int comPorte = servico(QStringLiteral("31009018"), {{"CH", 100.0}, {"A_PORTE", 1.0}});
    const int grupo04 = servico(QStringLiteral("04010101"), {{"CH", 100.0}});
    abreRegistro();
    struct Caso {
        const char* nome;
        int indice;
        double valor;
    };
    // The first and last cases are priced to 50.0. The 1712 code, the service with A_PORTE 1 and
    // the item of group 04 keep their 1.0. The last case has a participation degree, which
    // protects nothing on this plan; the next test has the same item on a plan of type 10.
    const Caso casos[] = {
        {"sem porte", itemDireto(codigocps, QStringLiteral("10101012"), comum), 50.0},
        {"companheiro 1712", itemDireto(codigocps, QStringLiteral("17120001"), companheiro), 1.0},
        {"porte 1", itemDireto(codigocps, QStringLiteral("31009018"), comPorte), 1.0},
        {"grupo 04", itemDireto(codigocps, QStringLiteral("04010101"), grupo04, {{"GRUPOSUS", "04"}}), 1.0},
        {"grau fora do SUS", itemDireto(codigocps, QStringLiteral("10101012"), comum, {{"GRAUPARTICIPACAO", "1"}}), 50.0},
    };
    reabreItens();
    recalculaComPergunta();
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(valorDoItem(c.indice), c.valor) << c.nome;
    // The flag is raised for the length of the run and must be down again, or later edits of the
    // items would be treated as part of a recalculation.
    EXPECT_FALSE(Dados->Recalculo);
}

TEST_F(RecalculoConta, noSUSOItemComGrauDeParticipacaoGuardaSeuValor)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    // The plan type is the one difference from the last case of the test above, where the same
    // item went to 50.0.
    tipoDoPlano(10);
    abreRegistro();
    const int indice = itemDireto(codigocps, QStringLiteral("10101012"), comum, {{"GRAUPARTICIPACAO", "1"}});
    reabreItens();
    recalculaComPergunta();
    EXPECT_DOUBLE_EQ(valorDoItem(indice), 1.0);
}

TEST_F(RecalculoConta, oRecalculoGuardaAQuantidadeDeCadaItem)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    produto(kProduto, 12.5);
    abreRegistro();
    // Procedure and mat/med hold their price differently. VALOR covers the whole quantity, 3 x 100
    // x 0.50 = 150, while UNITARIO stays the price of one unit, 12.5, whatever the quantity.
    const int indice = itemDireto(codigocps, QStringLiteral("10101012"), comum, {{"QUANTIDADE", 3}});
    matMedDireto(codigocps, kProduto, {{"QUANTIDADE", 4}});
    reabreItens();
    recalculaComPergunta();
    EXPECT_EQ(coluna("CPS2", "QUANTIDADE", "INDICE", indice).toInt(), 3);
    EXPECT_DOUBLE_EQ(valorDoItem(indice), 150.0) << "three at 100 CH of 0,50";
    // Quantity and unit price are asked for in one condition, so both must hold on the same row.
    EXPECT_EQ(support::countRows(db(), "CPS3", "CODIGOCPS = :C AND QUANTIDADE = 4 AND UNITARIO = 12.5",
                                 {{"C", codigocps}}),
              1);
}

TEST_F(RecalculoConta, oMatMedAmbulatorialTomaOPrecoDaSuaPropriaData)
{
    produto(kProduto, 10.0, {{"DATA", dia(QDate(2025, 1, 1))}});
    // A second, later price for the same product. Expecting 10 and not 20 shows that the newest
    // price is not simply taken: the item's own date decides.
    precoDoProduto(kProduto, 20.0, {{"DATA", dia(QDate(2025, 6, 1))}});
    abreRegistro();
    matMedDireto(codigocps, kProduto);
    reabreItens();
    recalculaComPergunta();
    EXPECT_EQ(support::countRows(db(), "CPS3", "CODIGOCPS = :C AND UNITARIO = 10", {{"C", codigocps}}), 1);
}

TEST_F(RecalculoConta, umItemRecusadoParaORecalculoEDesligaOIndicador)
{
    abreRegistro();
    // A product deactivated since it was posted refuses its own code.
    produtoMatMed(999, {{"A_ATIVO", "N"}});
    matMedDireto(codigocps, 999);
    reabreItens();
    // The question is still asked and answered, because the refusal comes from the item and not
    // from the account. The success message is not expected.
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
    dialogs.expect(ui::Warning, QStringLiteral("Item de Mat/Med. está desativado."));
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);
    // The abort leaves the handler by exception, so the flag has to be lowered on that way out
    // too, and the refused row must not stay in edit.
    EXPECT_FALSE(Dados->Recalculo);
    EXPECT_EQ(Dados->CPS3->state(), db::State::Browse);
}

TEST_F(RecalculoConta, asGuardasDaContaEnviadaENaoDaPergunta)
{
    // An account already sent is refused before the question, so no question is queued here.
    abreRegistro({{"FATURA", 5}});
    dialogs.expect(ui::Error, QStringLiteral("Conta já enviada. Impossível alteração"));
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);

    // The record is destroyed so that the next one opens on an account that was not sent.
    RegistroAtendimento::Destroi();
    abreRegistro();
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::No);
    // Answering No ends in the same exception as a refusal, but without a further message.
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);
    EXPECT_FALSE(Dados->Recalculo);
}

TEST_F(RecalculoConta, aFichaDeGastoRecalculaSemPerguntarNemAvisar)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    // The parameter's 9 has to arrive as the PACOTE of the form's query.
    parametro(QStringLiteral("FichaGastoEMG"), QStringLiteral("9"));
    abreRegistro();
    const int indice = itemDireto(codigocps, QStringLiteral("10101012"), comum);
    reabreItens();
    // Starting at -1 makes a form that never opened fail the checks on 9 and on the account
    // number.
    int pacote = -1, atendimentoDaFicha = -1;
    // The form is modal, so this runs inside the click below. The query parameters are copied out
    // while the form still exists.
    modal.answer<TFichaGasto>([&](TFichaGasto& f) {
        pacote = f.FichaGasto->param(QStringLiteral("PACOTE")).value().toInt();
        atendimentoDaFicha = f.FichaGasto->param(QStringLiteral("CPS")).value().toInt();
        return 1;
    });
    // No dialog is queued: the items are priced without the question and without the closing
    // message that SpeedButton30 shows.
    cad->SpeedButton60->click();
    EXPECT_EQ(pacote, 9);
    EXPECT_EQ(atendimentoDaFicha, codigocps);
    EXPECT_DOUBLE_EQ(valorDoItem(indice), 50.0);
    EXPECT_TRUE(cad->pnListaCPS->isHidden());
    EXPECT_FALSE(Dados->Recalculo);
}

// ---------------------------------------------------------------- another workstation

// Another workstation at work on the account while it is being priced: it is never kept
// waiting, and the prices are written only on the account they were computed from.
class RecalculoConcorrente : public RecalculoConta {
protected:
    // The second connection is opened after the base has set up the database it connects to.
    void SetUp() override
    {
        RecalculoConta::SetUp();
        outra = secondConnection();
    }
    // The reverse order of SetUp: the second connection is given up before the base takes down
    // what it built.
    void TearDown() override
    {
        outra.reset();
        RecalculoConta::TearDown();
    }
    // `durante` runs on the other workstation while the first item is being priced; its
    // statements wait for no lock.
    void duranteOPreco(const std::function<void(db::Transaction&)>& durante)
    {
        // The hook is called for each item put in edit, but the other workstation must act once.
        // The mark is held by a shared pointer because a std::function may be copied, and all
        // copies have to see the same mark. The hook outlives this call, so `durante` is captured
        // by value.
        TDados::Encadeia(cps2().afterEdit, [this, durante, feito = std::make_shared<bool>(false)](db::DataSet&) {
            if (*feito)
                return;
            *feito = true;
            // The other workstation commits before the edit goes on, so the rest of the
            // recalculation runs against an account that has already changed.
            db::Transaction tr(*outra);
            durante(tr);
            tr.commit();
        });
    }
    // Reads through the second connection, which sees nothing the first has not committed. A price
    // still pending there would not pass.
    QVariant lido(const QString& sql)
    {
        return db::scalar(*outra, sql, {{"C", codigocps}});
    }
    // The user's click on "Recalcular valores do CPS", answering its question, and the
    // message that ends it.
    void clicaRecalcular(ui::MessageKind tipo, const QString& fim)
    {
        dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
        dialogs.expect(tipo, fim);
        // The real button is clicked instead of calling the handler. A refusal is therefore
        // checked by its final message and by the stored data, not by an exception.
        RegistroAtendimentoTeste(*cad).SpeedButton30->click();
    }
    std::unique_ptr<db::Database> outra;
};

TEST_F(RecalculoConcorrente, theNewPricesAndTotalAreCommittedAndADeskPostsMeanwhileWithoutWaiting)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    abreRegistro();
    const int indice = itemDireto(codigocps, QStringLiteral("10101012"), comum, {{"QUANTIDADE", 2}});
    reabreItens();
    // The hook works in the transaction it is handed, so the lock and the new item belong
    // together. If the recalculation held the attendance while pricing, WITH LOCK would fail here
    // instead of waiting.
    duranteOPreco([&](db::Transaction& tr) {
        // A desk takes the attendance's lock without waiting and adds an item of 7,00.
        db::scalar(*outra, "SELECT CODIGOCPS FROM CPS1 WHERE CODIGOCPS = :C WITH LOCK", {{"C", codigocps}}, &tr);
        // The desk's item is stored after the items were loaded, so it is not among those being
        // priced and has to keep its 7.00.
        support::insertRow(*outra, "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOAMB", "10101020"}, {"CODIGOSERV", comum},
                                            {"QUANTIDADE", 1}, {"VALOR", 7.0}, {"COBRAR", "S"}}, {}, &tr);
    });
    clicaRecalcular(ui::Information, QStringLiteral("Calculo Realizado com Exito"));
    // The loaded item is 2 x 100 x 0.50 = 100.00. The total adds the desk's 7.00 to it, so it must
    // be summed from the stored items and not from those loaded before the desk posted.
    EXPECT_DOUBLE_EQ(db::scalar(*outra, "SELECT VALOR FROM CPS2 WHERE INDICE = :I", {{"I", indice}}).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(lido("SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C").toDouble(), 107.0)
        << "the total counts the desk's item";
    EXPECT_EQ(support::countRows(*outra, "CPS2", "CODIGOCPS2 = :C", {{"C", codigocps}}), 2);
    EXPECT_FALSE(Dados->Recalculo);
}

TEST_F(RecalculoConcorrente, anAccountSentOrChangedWhileBeingPricedKeepsWhatTheOtherWorkstationStored)
{
    // Each change is made between loading and writing. The sent account answers with its own
    // message; a changed and a removed item share the one about another workstation.
    const struct {
        const char* nome;
        const char* mudanca;
        QString mensagem;
    } casos[] = {
        {"sent", "UPDATE CPS1 SET FATURA = 9 WHERE CODIGOCPS = :C", QStringLiteral("Conta já enviada. Impossível alteração")},
        {"item changed", "UPDATE CPS2 SET QUANTIDADE = 5, VALOR = 5 WHERE CODIGOCPS2 = :C",
         QStringLiteral("A conta foi alterada em outra estação durante o recálculo.\rNada foi gravado: recalcule a conta "
                        "novamente.")},
        {"item removed", "DELETE FROM CPS2 WHERE CODIGOCPS2 = :C",
         QStringLiteral("A conta foi alterada em outra estação durante o recálculo.\rNada foi gravado: recalcule a conta "
                        "novamente.")},
    };
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The total of 1.0 is a marker: it matches no sum of new prices, so finding it unchanged
        // shows that the header was not written either.
        abreRegistro({{"VALORTOTAL", 1.0}});
        const int indice = itemDireto(codigocps, QStringLiteral("10101012"), comum);
        reabreItens();
        const QString mudanca = QString::fromLatin1(caso.mudanca);
        // The statement is captured by reference, which holds because the click below runs it
        // before this pass of the loop ends.
        duranteOPreco([&](db::Transaction& tr) { db::exec(*outra, mudanca, {{"C", codigocps}}, &tr); });
        clicaRecalcular(ui::Error, caso.mensagem);
        // A removed item gives NULL, so it must not have been written back. A sent account keeps
        // the starting 1.0, and a changed item keeps the other workstation's 5, not the computed
        // 50.0.
        const QVariant valor = db::scalar(*outra, "SELECT VALOR FROM CPS2 WHERE INDICE = :I", {{"I", indice}});
        if (QByteArray(caso.nome) == "item removed")
            EXPECT_TRUE(valor.isNull());
        else
            EXPECT_DOUBLE_EQ(valor.toDouble(), QByteArray(caso.nome) == "sent" ? 1.0 : 5.0);
        EXPECT_DOUBLE_EQ(lido("SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C").toDouble(), 1.0);
        EXPECT_FALSE(Dados->Recalculo);
        // The refusal comes after the items were edited for pricing, so the dataset must have been
        // brought back out of edit.
        EXPECT_EQ(cps2().state(), db::State::Browse);
        // The next case needs a new record with a new account, as this one is sent, changed or
        // emptied.
        RegistroAtendimento::Destroi();
    }
}

// An account of more items than one statement of the write carries: every item is stored
// at its new price, or, when another workstation changed the last one meanwhile, none is.
TEST_F(RecalculoConcorrente, anAccountOfManyItemsIsWrittenWholeOrNotAtAll)
{
    const int comum = servico(QStringLiteral("10101012"), {{"CH", 100.0}});
    for (const bool mudaUltimo : {false, true}) {
        SCOPED_TRACE(mudaUltimo ? "last item changed" : "nothing changed");
        abreRegistro({{"VALORTOTAL", 1.0}});
        QList<int> indices;
        for (int i = 0; i < 45; ++i)
            indices << itemDireto(codigocps, QStringLiteral("10101012"), comum, {{"VALOR", 1.0}});
        reabreItens();
        if (mudaUltimo)
            duranteOPreco([&](db::Transaction& tr) {
                // The change is on the last of the 45 items, so statements carrying the earlier
                // ones may already have gone through when the mismatch appears. Their writes have
                // to be taken back as well.
                db::exec(*outra, "UPDATE CPS2 SET QUANTIDADE = 5, VALOR = 5 WHERE INDICE = :I", {{"I", indices.last()}}, &tr);
            });
        clicaRecalcular(mudaUltimo ? ui::Error : ui::Information,
                        mudaUltimo ? QStringLiteral("A conta foi alterada em outra estação durante o recálculo.\rNada foi "
                                                    "gravado: recalcule a conta novamente.")
                                   : QStringLiteral("Calculo Realizado com Exito"));
        // The items are alike: priced, each takes the price of the first.
        const double preco =
            db::scalar(*outra, "SELECT VALOR FROM CPS2 WHERE INDICE = :I", {{"I", indices.first()}}).toDouble();
        // The expected price is read from the result itself, so a run that wrote nothing would
        // agree with itself. Requiring something other than the starting 1.0 rules that out.
        if (!mudaUltimo) {
            EXPECT_NE(preco, 1.0);
        }
        for (qsizetype i = 0; i < indices.size(); ++i) {
            // After a success each item has the common price. After a refusal the last one has the
            // other workstation's 5.0 and the others their original 1.0.
            const double esperado = !mudaUltimo ? preco : i + 1 == indices.size() ? 5.0 : 1.0;
            EXPECT_DOUBLE_EQ(db::scalar(*outra, "SELECT VALOR FROM CPS2 WHERE INDICE = :I", {{"I", indices[i]}}).toDouble(),
                             esperado)
                << "item " << i;
        }
        // On success the total covers all 45 items, at 50.00 each 2250.00. On refusal the marker
        // of 1.0 stays.
        EXPECT_DOUBLE_EQ(lido("SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C").toDouble(),
                         mudaUltimo ? 1.0 : preco * double(indices.size()));
        EXPECT_FALSE(Dados->Recalculo);
        RegistroAtendimento::Destroi();
    }
}

// ---------------------------------------------------------------- inpatient

class RecalculoInternacao : public PaginasInter {
protected:
    // The two prices tell which date was used: 10 for a date in 2025, 20 for one in 2026 or later.
    void produto(int codigo)
    {
        produtoMatMed(codigo);
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", contatest::kConvenio}, {"CODIGOMM", codigo}, {"VALOR", 10.0},
                                                {"DATA", dia(QDate(2025, 1, 1))}});
        support::insertRow(db(), "MATMEDCONV", {{"CONVENIO", contatest::kConvenio}, {"CODIGOMM", codigo}, {"VALOR", 20.0},
                                                {"DATA", dia(QDate(2026, 1, 1))}});
    }
    // The inpatient recalculation works from this page and refuses on another one. The page is
    // chosen first and the data reloaded after it.
    void naContaF10()
    {
        cad->PageControl1->setCurrentWidget(cad->Tela3);
        reabre();
    }
    // Null until a recalculation has gone through, so it serves both to prove a run and to prove a
    // refusal.
    QVariant ultimoRecalculo(int chave) { return coluna("INTER2", "DATAULTIMORECALC", "INTER2NO", chave); }
};

TEST_F(RecalculoInternacao, umPeriodoFaturadoNaoRecalcula)
{
    abreInternacao();
    const int chave = periodo(1, {{"FATURANO", 44}});
    naContaF10();
    // A period already billed when it was loaded is refused at once, with no question before the
    // error.
    dialogs.expect(ui::Error, QStringLiteral("Conta já Enviada Impossivel Recalculo"));
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);
    EXPECT_TRUE(ultimoRecalculo(chave).isNull());
}

// Sent by another desk after this one loaded it: the recalculation refuses under the
// period's lock and lets the attendance and the period go with the refusal.
TEST_F(RecalculoInternacao, umPeriodoFaturadoPorOutraEstacaoRecusaESoltaAConta)
{
    abreInternacao();
    const int chave = periodo(1);
    naContaF10();
    const std::unique_ptr<db::Database> outra = secondConnection();
    {
        // The block ends the other desk's transaction before the click. The form still holds the
        // period as unbilled.
        db::Transaction envio(*outra);
        db::exec(*outra, "UPDATE INTER2 SET FATURANO = 44 WHERE INTER2NO = :P", {{"P", chave}}, &envio);
        envio.commit();
    }
    // The question comes first this time, because the loaded data gives no reason to refuse. The
    // billing is found when the period is read again under its lock.
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Conta já Enviada Impossivel Recalculo"));
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);
    // Both dialogs are confirmed here, before the locks are tried: without them the test would not
    // have reached the refusal it is about.
    dialogs.verify();
    EXPECT_TRUE(ultimoRecalculo(chave).isNull());
    db::Transaction tr(*outra);   // no wait: a lock still held is refused at once
    // Updating the period and then the attendance from the other connection fails if the refused
    // run still holds either row.
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE INTER2 SET FATURANO = 45 WHERE INTER2NO = :P", {{"P", chave}}, &tr));
    EXPECT_NO_THROW(db::exec(*outra, "UPDATE CPS1 SET FATURA = 0 WHERE CODIGOCPS = "
                                     "(SELECT CODIGOINT FROM INTER2 WHERE INTER2NO = :P)", {{"P", chave}}, &tr));
    tr.commit();
}

TEST_F(RecalculoInternacao, foraDaContaF10PedeOTratamento)
{
    abreInternacao();
    periodo(1);
    reabre();
    // The period is loaded but the page is another one. The question is asked before the page is
    // checked, so both dialogs appear.
    cad->PageControl1->setCurrentIndex(0);
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
    dialogs.expect(ui::Error, QStringLiteral("Escolha Primeiro um Tratamento"));
    EXPECT_THROW(conta->SpeedButton30Click(), db::Abort);
    EXPECT_FALSE(Dados->Recalculo);
}

TEST_F(RecalculoInternacao, umPeriodoEnviadoSoRegistraOUltimoRecalculo)
{
    servico(QStringLiteral("40301010"), {{"CH", 100.0}});
    abreInternacao();
    // A_ENVIO alone, without FATURANO, does not refuse the run. It succeeds without asking about
    // the mat/med, and the item keeps its 1.0 though its service would price it at 50.0.
    const int chave = periodo(1, {{"A_ENVIO", dia(referencia())}});
    const int item = itemInter(1, {{"VALOR", 1.0}});
    naContaF10();
    dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
    dialogs.expect(ui::Information, QStringLiteral("Calculo Realizado com Exito"));
    conta->SpeedButton30Click();
    EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", item).toDouble(), 1.0);
    EXPECT_FALSE(ultimoRecalculo(chave).isNull());
}

TEST_F(RecalculoInternacao, umPeriodoAbertoRecalculaProcedimentosEMatMedPelaResposta)
{
    servico(QStringLiteral("40301010"), {{"CH", 100.0}});
    produto(kProduto);
    struct Caso {
        ui::Button resposta;
        double preco;
    };
    // The answer to the second question picks the date of the mat/med price: Yes takes today's,
    // 20, and No the item's own, 10. The procedure's price is the same in both cases.
    for (const Caso& c : {Caso{ui::Button::Yes, 20.0}, Caso{ui::Button::No, 10.0}}) {
        abreInternacao();
        const int chave = periodo(1);
        const int item = itemInter(1, {{"VALOR", 1.0}, {"QUANTIDADE", 2}});
        const int matmed = itemMatMed(1, {{"CODIGOMM", kProduto}, {"VALOR", 1.0}});
        naContaF10();
        // The clock is fixed in late 2026, past the second price's date, so the Yes case does not
        // depend on the day the tests run.
        conta->Agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(8, 0)); };
        dialogs.expect(ui::Warning, QStringLiteral("Tem certeza que deseja recalcular o CPS?"), ui::Button::Yes);
        dialogs.expect(ui::Warning, QStringLiteral("Gostaria de recalcular os Mat/Med da conta\rusando valores da data atual?"),
                       c.resposta);
        dialogs.expect(ui::Information, QStringLiteral("Calculo Realizado com Exito"));
        conta->SpeedButton30Click();
        EXPECT_EQ(coluna("INTER3", "QUANTIDADE", "INTER3NO", item).toInt(), 2);
        EXPECT_DOUBLE_EQ(coluna("INTER3", "VALOR", "INTER3NO", item).toDouble(), 100.0) << "two at 100 CH of 0,50";
        EXPECT_DOUBLE_EQ(coluna("INTER32", "VALOR", "INTER3NO", matmed).toDouble(), c.preco);
        // Pricing at today's value must not move the item to today: its date stays even when the
        // answer was Yes.
        EXPECT_EQ(coluna("INTER32", "A_DATA", "INTER3NO", matmed).toDateTime().date(), referencia());
        EXPECT_FALSE(ultimoRecalculo(chave).isNull());
        EXPECT_FALSE(Dados->Recalculo);
        RegistroAtendimento::Destroi();
    }
}

TEST_F(RecalculoInternacao, osTotaisDaInternacaoSomamOsPeriodosArredondados)
{
    abreInternacao();
    periodo(1);
    periodo(2);
    // Unrounded totals as an older copy left them (the period trigger keeps its own otherwise).
    db::exec(db(),
             "EXECUTE BLOCK (C INTEGER = :C) AS BEGIN "
             "RDB$SET_CONTEXT('USER_TRANSACTION', 'INTER2_TOTAIS', '1'); "
             "UPDATE INTER2 SET A_VALOR = 10.125, A_VALOR1 = 1.005 WHERE CODIGOINT = :C; END",
             {{"C", codigocps}});
    // The period totals were changed by SQL, so they are loaded again before the handler adds them
    // up.
    reabre();
    conta->RecalcularInternamento1Click();
    // Each period is rounded before the sum, halves to the even cent: 10.125 becomes 10.12, and
    // twice that is 20.24, where the plain sum would be 20.25. Likewise 1.005 becomes 1.00, giving
    // 2.00 and not 2.01.
    EXPECT_NEAR(coluna("CPS1", "VALORTOTAL", "CODIGOCPS", codigocps).toDouble(), 20.24, 1e-9);
    EXPECT_NEAR(coluna("CPS1", "TOTALMATMED", "CODIGOCPS", codigocps).toDouble(), 2.0, 1e-9);
    // The open header has to show the new total too, without being reloaded by the user.
    EXPECT_NEAR(cps1().field("VALORTOTAL").asFloat(), 20.24, 1e-9);
}

TEST_F(RecalculoInternacao, reorganizarDatasLevaAoFimDoPeriodoSoOsItensDepoisDele)
{
    abreInternacao();
    const QDate fim = referencia().addDays(2);
    periodo(1, {{"A_DATAFIM", dia(fim)}});
    // One item on each side of the limit and one on it: the day after the end is pulled back to
    // the end, the end itself stays, and an earlier date is not moved forward.
    const int depois = itemInter(1, {{"A_DATA", dia(fim.addDays(1))}});
    const int noFim = itemInter(1, {{"A_DATA", dia(fim)}});
    const int antes = itemInter(1, {{"A_DATA", dia(referencia())}});
    reabre();
    dialogs.expect(ui::Information, QStringLiteral("Final do Processo!"));
    conta->ReorganizarDatapeloFechamentodaParcela1Click();
    EXPECT_EQ(coluna("INTER3", "A_DATA", "INTER3NO", depois).toDateTime().date(), fim);
    EXPECT_EQ(coluna("INTER3", "A_DATA", "INTER3NO", noFim).toDateTime().date(), fim);
    EXPECT_EQ(coluna("INTER3", "A_DATA", "INTER3NO", antes).toDateTime().date(), referencia());
}

TEST_F(RecalculoInternacao, semDataDeFimNadaMuda)
{
    abreInternacao();
    // No end date is given, so there is nothing to pull the item back to. Its date five days on
    // stays, and the closing message appears all the same.
    periodo(1);
    const int item = itemInter(1, {{"A_DATA", dia(referencia().addDays(5))}});
    reabre();
    dialogs.expect(ui::Information, QStringLiteral("Final do Processo!"));
    conta->ReorganizarDatapeloFechamentodaParcela1Click();
    EXPECT_EQ(coluna("INTER3", "A_DATA", "INTER3NO", item).toDateTime().date(), referencia().addDays(5));
}

TEST_F(RecalculoInternacao, oItemDeMatMedTomaOPrecoDaSuaData)
{
    produto(kProduto);
    abreInternacao();
    periodo(1);
    const int item = itemMatMed(1, {{"CODIGOMM", kProduto}, {"VALOR", 1.0}});
    reabre();
    // In Qt triggering a disabled action does nothing, so a disabled one would show up below as a
    // puzzling wrong price. Checking it first names the real cause.
    ASSERT_TRUE(conta->Recalcular1->isEnabled());
    conta->Recalcular1->trigger();
    // The price in force on the item's own date is 10; the later price of 20 is not used, and no
    // question is asked.
    EXPECT_DOUBLE_EQ(coluna("INTER32", "VALOR", "INTER3NO", item).toDouble(), 10.0);
}

TEST_F(RecalculoInternacao, oItemDeMatMedSemCadastroOuSemPrecoParaComAviso)
{
    abreInternacao();
    periodo(1);
    // The item refers to a product that does not exist yet, which gives the first warning.
    itemMatMed(1, {{"CODIGOMM", 777}});
    reabre();
    dialogs.expect(ui::Warning, QStringLiteral("Item de Mat/Med. não Cadastrado!"));
    EXPECT_THROW(conta->Recalcular1Click(), db::Abort);

    // The product now exists but has no row in MATMEDCONV, so the same item gets past the first
    // check and stops at the second. It is still the current item, so nothing is reloaded.
    produtoMatMed(777, {{"A_NOME", "SEM PRECO"}});
    dialogs.expect(ui::Warning, QStringLiteral("Item de Mat/Med. sem Preço!"));
    EXPECT_THROW(conta->Recalcular1Click(), db::Abort);
}

}  // namespace
}  // namespace paginascontatest
