// "Consumo SUS": kits posted into the attendance's own account, the duplicate warning,
// the SUS group typing and the audit of a material item with its stock traceability.
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "BoletimFixture.h"
#include "consultation/xLancaKit.h"
#include "data/consulta/xConsulta.h"
#include "data/xAuditoriaItem.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBGrid.h"
#include "platform/util/IniFile.h"

namespace boletimtest {
namespace {

// Posts kit 6 into the account of attendance 700 through the bulletin desk and counts the
// procedures that land in CPS2 and the materials that land in CPS3. The set-up hooks both shared
// datasets, fills the kit's tables, commits, and only then loads the bulletin and opens its tab.
// Tests script the expected boxes and forms before they call the desk, since the desk asks while
// it is posting. The datasets in Dados are shared with the rest of the program, so several tests
// move or edit them first to see whether the kit still reaches the right account. The last tests
// cover typing in the procedure grid and the audit text of an item.
constexpr int kKitConta = 6;

class ConsumoSUS : public BoletimTest {
protected:
    void SetUp() override
    {
        BoletimTest::SetUp();
        // What the account rules give every new item and its price (they live with
        // billing); an item left without professional takes 0.
        TDados::Encadeia(Dados->CPS2->afterInsert, [](db::DataSet& ds) {
            ds.field("DATA").setValue(agora());
            // The time of day is carried on 30 December 1899, day zero of Delphi dates, so only
            // the 14:30 counts.
            ds.field("HORA").setValue(QDateTime(QDate(1899, 12, 30), QTime(14, 30)));
            ds.field("A_CODMOE").setValue(1);
        });
        TDados::Encadeia(Dados->CPS3->afterInsert, [](db::DataSet& ds) {
            // A new material starts on 10 March at 14:30, while pedido() asks for 9 March at
            // midnight. A row found on 9 March therefore got its date from the kit posting and not
            // from this hook.
            ds.field("DATA").setValue(agora());
            ds.field("HORA").setValue(QDateTime(QDate(1899, 12, 30), QTime(14, 30)));
            ds.field("UNITARIO").setValue(0);
        });
        TDados::Encadeia(Dados->CPS2->beforePost, [](db::DataSet& ds) {
            // Only a null professional becomes 0. One set by the posting is kept, so a row counted
            // with 30 or 31 proves that the kit code wrote it.
            if (ds.field("A_MEDICOS").isNull())
                ds.field("A_MEDICOS").setValue(0);
        });
        // Professional 30 becomes the one responsible for the attendance; the kit's procedures,
        // which name nobody, are expected under this number.
        db::exec(db(), "UPDATE CPS1 SET MEDRESP = :M, A_DATAFAT = :D WHERE CODIGOCPS = :C",
                 {{"M", kMedico}, {"D", QDateTime(QDate(2026, 3, 9), QTime(0, 0))}, {"C", kAtendimento}});
        for (int m : {11, 12, 13})
            support::insertRow(db(), "MATMED", {{"CODIGOMM", m}, {"A_NOME", QString("PRODUTO %1").arg(m)}, {"A_ATIVO", "S"}});
        support::insertRow(db(), "PACOTE1", {{"PACOTE", kKitConta}, {"NOME", "KIT CESAREA"}, {"ATIVO", "S"}});
        // The kit's own quantities are 3 of product 11, 1 of product 12 and 2 of product 13. Only
        // product 13 brings its own professional and a COBRAR of 'N', which must reach the posted
        // row.
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kKitConta}, {"CODIGO", 11}, {"QUANTIDADE", 3}});
        support::insertRow(db(), "PACOTE2", {{"PACOTE", kKitConta}, {"CODIGO", 12}, {"QUANTIDADE", 1}});
        support::insertRow(db(), "PACOTE2",
                           {{"PACOTE", kKitConta}, {"CODIGO", 13}, {"QUANTIDADE", 2}, {"A_MEDICOS", kOutroMedico}, {"COBRAR", "N"}});
        // Adjustments apply per plan. For plan 20, product 11 goes to 3 - 3 = 0 and product 12 to
        // 1 + 2 = 3. The +9 for product 13 belongs to plan 21 and must leave its 2 alone.
        support::insertRow(db(), "PACOTEEXTRA", {{"PACOTE", kKitConta}, {"CONVENIO", 20}, {"CODIGOMM", 11}, {"QUANTIDADE", 3}, {"TIPO", "-"}});
        support::insertRow(db(), "PACOTEEXTRA", {{"PACOTE", kKitConta}, {"CONVENIO", 20}, {"CODIGOMM", 12}, {"QUANTIDADE", 2}, {"TIPO", "+"}});
        support::insertRow(db(), "PACOTEEXTRA", {{"PACOTE", kKitConta}, {"CONVENIO", 21}, {"CODIGOMM", 13}, {"QUANTIDADE", 9}, {"TIPO", "+"}});
        // COBRAR 'O' makes this row optional: the desk asks before posting it. Each test that gets
        // as far as posting the kit has to script an answer for 41101003.
        support::insertRow(db(), "PACOTE3", {{"PACOTE", kKitConta}, {"CONVENIO", 20}, {"CODIGOAMB", "41101003"},
                                             {"QUANTIDADE", 1}, {"COBRAR", "O"}, {"GRUPOSUS", "04"}});
        support::insertRow(db(), "PACOTE3", {{"PACOTE", kKitConta}, {"CONVENIO", 20}, {"CODIGOAMB", "41701001"},
                                             {"QUANTIDADE", 1}, {"GRUPOSUS", "04"}});
        // A PACOTE4 row names neither plan nor SUS group, so it is posted whatever the plan and
        // leaves GRUPOSUS null.
        support::insertRow(db(), "PACOTE4", {{"PACOTE", kKitConta}, {"CODIGOAMB", "21102003"}, {"QUANTIDADE", 1}});
        db().defaultTransaction().commitRetaining();
        // boletim() reloads the desk, so the tab can only be chosen after it. CPS1 is placed on
        // 700 in between because the account items hang from its current row.
        boletim();
        Dados->PosicionaNaChave(*Dados->CPS1, kAtendimento);
        mesa->PageBoletim->setCurrentWidget(mesa->TabConsumoSUS);
    }

    int procedimentos(const QString& condicao, const QVariantMap& valores = {})
    {
        // The condition is appended after an AND, so it may not be empty; "1 = 1" counts
        // everything. The name :C is taken by the attendance and must not be reused in `valores`.
        return support::countRows(db(), "CPS2", "CODIGOCPS2 = :C AND " + condicao, junta({{"C", kAtendimento}}, valores));
    }
    int materiais(const QString& condicao, const QVariantMap& valores = {})
    {
        return support::countRows(db(), "CPS3", "CODIGOCPS = :C AND " + condicao, junta({{"C", kAtendimento}}, valores));
    }
    static lancakit::PedidoKit pedido(int vezes = 1)
    {
        lancakit::PedidoKit p;
        p.pacote = kKitConta;
        p.vezes = vezes;
        p.data = QDateTime(QDate(2026, 3, 9), QTime(0, 0));
        return p;
    }
};

TEST_F(ConsumoSUS, anOptionalRowAnsweredNoIsNotPosted)
{
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::No);
    mesa->IncluiKitConta(pedido());
    EXPECT_EQ(procedimentos("CODIGOAMB = '41101003'"), 0);
    // Refusing the optional row does not stop the others. Both carry 30, where the beforePost hook
    // alone would have left 0.
    EXPECT_EQ(procedimentos("CODIGOAMB = '41701001' AND A_MEDICOS = :M", {{"M", kMedico}}), 1);
    EXPECT_EQ(procedimentos("CODIGOAMB = '21102003' AND A_MEDICOS = :M", {{"M", kMedico}}), 1);
}

TEST_F(ConsumoSUS, adjustmentsOfThePlanChangeTheMaterialsQuantities)
{
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::Yes);
    mesa->IncluiKitConta(pedido());
    // A quantity adjusted down to zero gives no row at all, not a row with quantity 0.
    EXPECT_EQ(materiais("CODIGOMM = 11"), 0);
    EXPECT_EQ(materiais("CODIGOMM = 12 AND QUANTIDADE = 3 AND PACOTE = :K", {{"K", kKitConta}}), 1);
    EXPECT_EQ(materiais("CODIGOMM = 13 AND QUANTIDADE = 2 AND A_MEDICOS = :M AND COBRAR = 'N'", {{"M", kOutroMedico}}), 1);
    // The two materials left, 12 and 13, both carry the date of the request.
    EXPECT_EQ(materiais("DATA = :D", {{"D", QDateTime(QDate(2026, 3, 9), QTime(0, 0))}}), 2);
}

TEST_F(ConsumoSUS, aSusPlanCarriesTheSusGroupOfThePlansRows)
{
    // This value makes the desk treat plan 20 as a SUS plan; the next test posts the same kit
    // without it and gets no group.
    db::exec(db(), "UPDATE CONVENIO SET FROMCONVENIO = '10' WHERE CONVENIO = 20");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::Yes);
    mesa->IncluiKitConta(pedido());
    // Both PACOTE3 rows bring group 04, while the PACOTE4 row has none to bring.
    EXPECT_EQ(procedimentos("GRUPOSUS = '04'"), 2);
    EXPECT_EQ(procedimentos("CODIGOAMB = '21102003' AND GRUPOSUS IS NULL"), 1);
}

TEST_F(ConsumoSUS, withoutASusPlanNoGroupIsWritten)
{
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::Yes);
    mesa->IncluiKitConta(pedido());
    EXPECT_EQ(procedimentos("GRUPOSUS IS NOT NULL"), 0);
}

TEST_F(ConsumoSUS, proceduresOnlyRefusesTheMaterialsWithItsMessage)
{
    IniConfig->writeString("pacote", "somenteprocedimento", "1");
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::Yes);
    // The box is scripted once although two materials would be posted: the refusal covers the
    // materials as a whole.
    dialogs.expect(ui::Warning, QString::fromUtf8("O pacote tem Mat/Med porém não é permitido\ro lançamento pelo Sistema de "
                                                  "Faturamento\rArquivo Config.ini, chave [pacote], parametro "
                                                  "somenteprocedimento"));
    mesa->IncluiKitConta(pedido());
    // Put back by hand, because this class has no TearDown of its own and the other tests need
    // materials to be accepted.
    IniConfig->writeString("pacote", "somenteprocedimento", "0");
    EXPECT_EQ(materiais("1 = 1"), 0);
    // Two procedures from PACOTE3 and one from PACOTE4: refusing the materials does not undo or
    // block them.
    EXPECT_EQ(procedimentos("1 = 1"), 3);
}

TEST_F(ConsumoSUS, aRefusedMaterialIsReportedAndTheNextOnePosted)
{
    // The hook refuses product 12 just before it is written, the way an account rule would.
    // Product 11 is already out by its adjustment, so 13 is the only material that can still be
    // posted.
    TDados::Encadeia(Dados->CPS3->beforePost, [](db::DataSet& ds) {
        if (ds.field("CODIGOMM").asInteger() == 12)
            throw db::Abort();
    });
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::No);
    dialogs.expect(ui::Error, QString::fromUtf8("Codigo Mat/Med: 12 não incluido\rFavor Verificar"));
    mesa->IncluiKitConta(pedido());
    EXPECT_EQ(materiais("CODIGOMM = 12"), 0);
    EXPECT_EQ(materiais("CODIGOMM = 13"), 1);
}

// The bulletin stays open while the main window picks another patient: coming back, the
// kit the user posts goes into the bulletin's own account, and the other patient's gets
// nothing (read from a second attachment).
TEST_F(ConsumoSUS, aKitPostedAfterTheMainWindowPickedAnotherPatientGoesIntoTheBulletinsAccount)
{
    // This is what picking another patient does to the desk: the shared CPS1 now stands on 800
    // while the bulletin still belongs to 700.
    Dados->PosicionaNaChave(*Dados->CPS1, kOutroAtendimento);
    modal->answer<TConsulta>([](TConsulta& c) {
        EXPECT_TRUE(c.Query1->locate("PACOTE", kKitConta));
        return 1;
    });
    dialogs.expect(ui::Information, QString::fromUtf8("Deseja Lançar o item de código 41101003 na conta"), ui::Button::Yes);
    // A mouse event instead of a direct call to the handler, so that the button's connection and
    // enabled state take part too.
    QTest::mouseClick(mesa->SpeedButton28, Qt::LeftButton);
    dialogs.verify();
    // A second connection sees committed rows only, so these counts also prove that the kit was
    // committed.
    auto outra = secondConnection();
    const auto itens = [&](const char* tabela, const char* chave, int atendimento) {
        return db::scalar(*outra, QString("SELECT COUNT(*) FROM %1 WHERE %2 = :C").arg(tabela, chave), {{"C", atendimento}})
            .toInt();
    };
    EXPECT_EQ(itens("CPS2", "CODIGOCPS2", kAtendimento), 3);
    // Two materials and not three, because product 11 was adjusted to zero.
    EXPECT_EQ(itens("CPS3", "CODIGOCPS", kAtendimento), 2);
    EXPECT_EQ(itens("CPS2", "CODIGOCPS2", kOutroAtendimento), 0);
    EXPECT_EQ(itens("CPS3", "CODIGOCPS", kOutroAtendimento), 0);
    // The grids show the account the kit went into.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), kAtendimento);
    EXPECT_EQ(Dados->CPS2->recordCount(), 3);
}

// While the main window edits another attendance the bulletin's account is not reached
// through it: the kit is refused before anything is asked.
TEST_F(ConsumoSUS, aKitWhileTheMainWindowEditsAnotherAttendanceIsRefused)
{
    Dados->PosicionaNaChave(*Dados->CPS1, kOutroAtendimento);
    // With CPS1 in edit on 800, moving it to 700 would mean ending an edit that belongs to another
    // window.
    Dados->CPS1->edit();
    dialogs.expect(ui::Warning, QString::fromUtf8("Atendimento em edição em outra janela. Conclua-o antes de lançar na "
                                                  "conta do boletim"));
    QTest::mouseClick(mesa->SpeedButton28, Qt::LeftButton);
    dialogs.verify();
    Dados->CPS1->cancel();
    // The kit selection form was never opened, so the refusal comes before any choice by the user.
    EXPECT_EQ(modal->count<TConsulta>(), 0);
    EXPECT_EQ(procedimentos("1 = 1"), 0);
}

TEST_F(ConsumoSUS, aKitWhileAnItemIsEditedIsRefused)
{
    // The pending insert is what blocks the kit: posting would need the same dataset. No answer
    // for the optional row is scripted, since the refusal comes before that question.
    Dados->CPS2->append();
    dialogs.expect(ui::Warning, QString::fromUtf8("Não é possivel Incluir Pacote. Item da Conta em Edição"));
    mesa->IncluiKitConta(pedido());
    Dados->CPS2->cancel();
    EXPECT_EQ(procedimentos("1 = 1"), 0);
}

TEST_F(ConsumoSUS, theSpecialtyCheckIsOffDuringTheKitAndBackAfter)
{
    // Starts as true so that the test also fails if the form never opens and the lambda never
    // runs.
    bool durante = true;
    modal->answer<TConsulta>([&](TConsulta&) {
        durante = Dados->especialidadeLigada;
        // Leaves the form without accepting a kit. The check must come back on this path too, not
        // only after a posting.
        return 2;
    });
    mesa->SpeedButton28Click();
    EXPECT_FALSE(durante);
    EXPECT_TRUE(Dados->especialidadeLigada);
}

TEST_F(ConsumoSUS, theDuplicateWarningLooksAtEarlierItemsOfThisAttendanceOnly)
{
    define("AvisoDuplicaProced", "S");
    // One code is already on this attendance and the other only on attendance 800, so the two
    // halves of the test differ in nothing but whose item it is.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", kAtendimento}, {"CODIGOAMB", "41701001"}, {"QUANTIDADE", 1}});
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", kOutroAtendimento}, {"CODIGOAMB", "21102003"}, {"QUANTIDADE", 1}});
    db().defaultTransaction().commitRetaining();
    // The rows were inserted by direct SQL; reopening makes the dataset read them.
    Dados->CPS2->close();
    Dados->CPS2->open();
    Dados->CPS2->append();
    Dados->CPS2->field("CODIGOAMB").setAsString("41701001");
    dialogs.expect(ui::Information, QString::fromUtf8("O Código 41701001 já foi lançado anteriormente"));
    mesa->GridProcedimentoColExit("CODIGOAMB");
    Dados->CPS2->field("CODIGOAMB").setAsString("21102003");
    // No box is scripted here: 21102003 exists only on the other attendance and must pass
    // silently.
    mesa->GridProcedimentoColExit("CODIGOAMB");
    Dados->CPS2->cancel();
}

TEST_F(ConsumoSUS, twoDigitsOfTheMainKeyboardInTheSusGroupMoveTheCursorOn)
{
    ui::DBGrid& g = *mesa->GridProcedimento;
    Dados->CPS2->append();
    g.setSelectedIndex(5);   // GRUPOSUS
    mesa->GridProcedimentoColEnter();
    // Releases and not presses, because the handler under test works on key up. NoModifier marks
    // the main keyboard; Qt gives keypad digits the KeypadModifier.
    QKeyEvent zero(QEvent::KeyRelease, Qt::Key_0, Qt::NoModifier, "0");
    QKeyEvent quatro(QEvent::KeyRelease, Qt::Key_4, Qt::NoModifier, "4");
    mesa->GridProcedimentoKeyUp(&zero);
    // One digit is not yet a group, so the cursor waits. The second completes "04" and moves it
    // from column 5 to 6.
    EXPECT_EQ(g.selectedIndex(), 5);
    mesa->GridProcedimentoKeyUp(&quatro);
    EXPECT_EQ(mesa->letras, "04");
    EXPECT_EQ(g.selectedIndex(), 6);   // the procedure code
    Dados->CPS2->cancel();
}

TEST_F(ConsumoSUS, theItemAuditShowsTheStockTraceabilityOfItsExit)
{
    db::exec(db(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'CENTRO CIRURGICO')");
    db::exec(db(), "UPDATE USUARIOS SET DEPTO = 3 WHERE CODIGO = 7");
    db().defaultTransaction().commitRetaining();
    // The user's name is read from the table, so the expected text does not depend on how the
    // fixture named user 7.
    const QString nome = db::scalar(db(), "SELECT A_NOME FROM USUARIOS WHERE CODIGO = 7").toString();
    // The stock tables live in a database of their own, with its own transaction, hence the
    // separate commit below.
    db::Database& estoque = stockDb();
    support::insertRow(estoque, "CADASTRO", {{"FORNECEDOR", 40}, {"NOME", "FORNECEDOR SA"}, {"CGC", "12345678000199"}});
    support::insertRow(estoque, "ENTRA1", {{"NUMERO", 55}, {"DATAENTR", QDateTime(QDate(2026, 2, 1), QTime(10, 0))},
                                           {"NUMERONF", "9876"}, {"CLIFOR", 40}});
    support::insertRow(estoque, "ENTRA2", {{"INDICE", 1234}, {"ENTRADA", 55}, {"NUMERO", 11}, {"LOTE", "L77"},
                                           {"VALIDADE", QDate(2027, 12, 31)}});
    // The trace runs from the item's SAIDA to this row, then through the bar code, whose digits
    // 0000001234 match INDICE 1234, to the batch in ENTRA2. From there ENTRADA 55 leads to the
    // invoice and CLIFOR 40 to the supplier. The generated SEQUENCIA is returned so that the item
    // can point at it.
    const int saida = support::insertRow(estoque, "SAIDA2", {{"CODSAIDA", 900}, {"MOVSTOK", 2}, {"CODIGOBARRA", "X0000001234Y"}},
                                         "SEQUENCIA")
                          .toInt();
    estoque.defaultTransaction().commitRetaining();
    // No inclusion date is given, so the expected text has nothing after "Data da inclusão: ".
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", kAtendimento}, {"CODIGOMM", 11}, {"QUANTIDADE", 1}, {"USER1", 7},
                                      {"IP", "10.0.0.5"}, {"SAIDA", saida}});
    db().defaultTransaction().commitRetaining();
    Dados->CPS3->close();
    Dados->CPS3->open();
    mesa->PageConsumoSUS->setCurrentWidget(mesa->TabMatMedSUS);
    // Lines are parted by a bare \r and dates are written day first, so 1 February 2026 reads
    // 01/02/2026. The spaces before some \r belong to the text and are compared as well.
    dialogs.expect(ui::Information, QString::fromUtf8("Responsável pela inclusão: 7 - ") + nome +
                                        QString::fromUtf8("\rDepartamento do Usuário: CENTRO CIRURGICO\rData da inclusão: "
                                                          "\rIp da máquina da inclusao:10.0.0.5\r\r\r * * *RASTREABILIDADE * * * "
                                                          "\rEntrada:55, Data:01/02/2026, NF:9876\r12345678000199 - "
                                                          "FORNECEDOR SA\rLote:L77\rValidade:31/12/2027\rCodigo da Saida do "
                                                          "Estoque:900\rRealizado pelo Estoque:2"));
    mesa->SpeedButton20Click();
}

TEST_F(ConsumoSUS, anItemWithoutAuthorSaysSo)
{
    AuditoriaItem item;
    item.usuarioInclusao = "0";
    // User "0" with no later change counts as no author at all, and one sentence replaces the
    // whole report.
    EXPECT_EQ(TextoAuditoriaItem(*Dados, item), QString::fromUtf8("Nenhuma Informação Disponível sobre autoria da informação"));
    item.usuarioAlteracao = "7";
    item.ipAlteracao = "10.0.0.9";
    const QString texto = TextoAuditoriaItem(*Dados, item);
    // Once a change is recorded the full report appears, and the inclusion is shown with user 0
    // and no name.
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("Responsável pela inclusão: 0 - ")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("\r\rResponsável pela ultima alteração: 7 - ")));
    EXPECT_TRUE(texto.endsWith(QString::fromUtf8("\rIp da máquina da alteração:10.0.0.9\r")));
}

}  // namespace
}  // namespace boletimtest
