/*
 * Prints receipts, promissory notes and the health department receipt from rows stored in the test
 * database, then checks the result in one of two ways. Tests that go through the control or a
 * dialog read the captured prints, where textos holds the text and diretos the direct-print flag
 * of successive prints. Tests that use a report alone select or fill it, call Prepara and read the
 * sentence or captions it built. Several tests change rows by SQL, so they commit and make the
 * datasets read again before printing.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>

#include "RecibosFixture.h"
#include "billing/recibos/xImpReciboParticular.h"
#include "billing/recibos/xLigaRecibos.h"
#include "billing/recibos/xNotaPromissoria.h"
#include "billing/recibos/xRelRecibo.h"
#include "billing/recibos/xRelReciboC.h"
#include "billing/recibos/xReciboSecretariaSaude.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "reception/record/xGanchosCadCPS.h"

namespace recibostest {
namespace {

class ImpressosRecibo : public RecibosTest {
protected:
    void SetUp() override
    {
        RecibosTest::SetUp();
        // CIDADE supplies the "SALVADOR" that opens the place and date line of the receipts.
        empresa({{"CIDADE", "SALVADOR"}, {"UF", "BA"}});
    }
    // The controlled receipt of the current receipt, printed from the control.
    QString imprimeAtual(TControleRecibos& f)
    {
        f.ImprimirClick();
        // The last entry is the print just made, so a test may print more than once. With nothing
        // captured the result is an empty string, and the counts fail instead of back() being
        // called on an empty list.
        return textos.isEmpty() ? QString() : textos.back();
    }
};

TEST_F(ImpressosRecibo, aReceiptPrintsItsAmountInFiguresAndWordsOnThreeCopies)
{
    atendimentoParticular(1234.5);
    TControleRecibos& f = controle();
    const QString texto = imprimeAtual(f);
    EXPECT_EQ(texto.count("Valor 1.234,50"), 3);
    EXPECT_EQ(texto.count("R E C I B O"), 3);
    EXPECT_EQ(texto.count("2ª VIA"), 1);   // the third copy only
    // MultilineOption lets ^ match at the start of every line, without which only the start of the
    // whole text would count. The space after the number keeps a longer number with the same first
    // digits from matching.
    EXPECT_EQ(texto.count(QRegularExpression(QString("^Atendimento:%1 ").arg(cps), QRegularExpression::MultilineOption)),
              3);
    // The match stops before the cents, so it does not depend on a line break there. The words
    // start with "UM MIL E DUZENTOS" here, whereas ValorExtensoRecibo writes "HUM MIL" for a
    // thousand.
    EXPECT_EQ(texto.count("(UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E"), 3);
    EXPECT_EQ(texto.count("Profissional: DR. PAULO"), 3);
    EXPECT_EQ(texto.count(QString("SALVADOR, %1 de ").arg(QDate::currentDate().day())), 3);
    EXPECT_FALSE(diretos.back());
}

// A card receipt states its due date; a cash one has none to state.
TEST_F(ImpressosRecibo, aCardReceiptPrintsItsDueDate)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    db::exec(db(), "UPDATE RECIBO SET FORMAP = '4 - Crédito Visa', VENCIMENTO = '2026-12-21' WHERE CPS = :C", {{"C", cps}});
    db().defaultTransaction().commitRetaining();
    // Recibo was opened before the update, so it is closed and opened again to fetch the new
    // payment form and due date.
    f.Recibo->close();
    f.Recibo->open();
    const QString cartao = imprimeAtual(f);
    // pdftotext may wrap the sentence before the date.
    EXPECT_EQ(cartao.count(QRegularExpression(QStringLiteral("vencimento:\\s+21/12/2026"))), 3) << cartao.toStdString();
    // VENCIMENTO keeps its date from the first update. The due date must therefore disappear
    // because of the payment form, not because the column is empty.
    db::exec(db(), "UPDATE RECIBO SET FORMAP = '1 - Dinheiro' WHERE CPS = :C", {{"C", cps}});
    db().defaultTransaction().commitRetaining();
    f.Recibo->close();
    f.Recibo->open();
    EXPECT_FALSE(imprimeAtual(f).contains("vencimento:"));
}

TEST_F(ImpressosRecibo, theSentenceNamesPayerDocumentAmountWordsAndPurpose)
{
    atendimentoParticular(1234.5);
    TRelReciboC rel;
    const int indice = reciboGravado(0.0);
    // A fixed DATA makes the place and date line predictable whatever day the test runs:
    // 2025-03-12 must give "12 de Março de 2025".
    db::exec(db(), "UPDATE RECIBO SET VALOR = 1234.5, DATA = :D, REFERENTE = 'CONSULTA' WHERE INDICE = :I",
             {{"D", QDateTime(QDate(2025, 3, 12), QTime(10, 0))}, {"I", indice}});
    db().defaultTransaction().commitRetaining();
    struct Caso {
        const char* documento;
        const char* sufixo;
    };
    // An empty document adds nothing to the sentence, not even a comma. The 11 digits are labelled
    // CPF and the 14 digits CNPJ, both printed as given, without dots.
    const Caso casos[] = {{"", ""}, {"12345678909", ", CPF: 12345678909"}, {"12345678000190", ", CNPJ: 12345678000190"}};
    for (const Caso& c : casos) {
        rel.Seleciona(indice);
        rel.CpfCnpj = QString::fromLatin1(c.documento);
        rel.NomePaciente = "MARIA PAGADORA";
        // Three different names are set so that the sentence shows which one it takes:
        // NomePaciente is the payer here, and neither wNomePaciente nor Titular replaces it.
        rel.wNomePaciente = "JOANA SILVA";
        rel.Titular = "JOSE TITULAR";
        rel.Referente = "CONSULTA";
        rel.Prepara(false);
        EXPECT_EQ(rel.Frase, QString("Recebemos de MARIA PAGADORA") + c.sufixo
                                 + " a importância de R$ 1.234,50 (UM MIL E DUZENTOS E TRINTA E QUATRO REAIS E "
                                   "CINQUENTA CENTAVOS) , referente a CONSULTA, procedimento: ");
    }
    EXPECT_EQ(rel.Vias[0].localData->caption, "SALVADOR, 12 de Março de 2025");
}

TEST_F(ImpressosRecibo, forTheHolderTheSentenceNamesTheHolderAndKeepsTheDocument)
{
    atendimentoParticular(100);
    // This parameter puts Titular in the payer's place. Only the name changes: the CPF after it is
    // still the one in CpfCnpj.
    parametro("ReciboparaTitular", "S");
    TRelReciboC rel;
    rel.Seleciona(reciboGravado(100));
    rel.CpfCnpj = "12345678909";
    rel.NomePaciente = "MARIA PAGADORA";
    rel.Titular = "JOSE TITULAR";
    rel.Referente = "CONSULTA";
    rel.Prepara(false);
    EXPECT_TRUE(rel.Frase.startsWith("Recebemos de JOSE TITULAR, CPF: 12345678909, a importância de R$ 100,00 (CEM REAIS) "
                                     ", referente a CONSULTA"))
        << rel.Frase.toStdString();
}

TEST_F(ImpressosRecibo, aPayerRemovedAddsTheLineNamingThePatient)
{
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    ui::testing::marcaCaixa(*f.cbTitular, true);
    const QString texto = imprimeAtual(f);
    EXPECT_EQ(texto.count("Prestada a(o) paciente JOANA SILVA"), 3);
}

TEST_F(ImpressosRecibo, theAttendanceIsLockedAfterARealPrintOnly)
{
    parametro("TravarCPSaposImpRecibo", "S");
    atendimentoParticular(100);
    TControleRecibos& f = controle();
    // imprime decides whether the captured print counts as a real one. The same click leaves the
    // attendance at "0" while it is false and moves it to "1" once it is true.
    imprime = false;
    f.ImprimirClick();
    EXPECT_EQ(conferido(cps), "0");
    imprime = true;
    f.ImprimirClick();
    EXPECT_EQ(conferido(cps), "1");
    // Locking must leave CPS1 on the same attendance, since code that runs after the print may
    // still read the current row.
    EXPECT_EQ(Dados->CPS1->field("CODIGOCPS").asInteger(), cps);
}

TEST_F(ImpressosRecibo, theNetAmountLayoutPrintsTheAttendancesNet)
{
    parametro("InstCnpjReciboLiquido", "12.345.678/0001-90");
    atendimentoParticular(250);
    TRelReciboC rel;
    // The receipt is worth 100 and the attendance 250, so "R$ 250,00" in the sentence can only
    // come from the attendance. Referente is not set either, as this layout brings its own
    // purpose, "material utilizado".
    rel.Seleciona(reciboGravado(100));
    rel.NomePaciente = "MARIA PAGADORA";
    rel.Prepara(false);
    EXPECT_EQ(rel.Frase, "Recebemos de MARIA PAGADORA a importância de R$ 250,00 (DUZENTOS E CINQUENTA REAIS), "
                         "referente a material utilizado");
    EXPECT_FALSE(rel.Vias[0].profissional->enabled);
}

TEST_F(ImpressosRecibo, aPromissoryNoteFallsDue30DaysLaterWithItsWords)
{
    atendimentoParticular(150);
    TNotaPromissoria nota;
    nota.Val = 150;
    // Adding 30 days to 15 March uses the 16 days left in March and 14 of April, hence 14 April.
    // The day, month and year spelled out in the text are those of the due date, while Emissao
    // shows the original date.
    nota.Data = QDateTime(QDate(2021, 3, 15), QTime(9, 0));
    nota.Prepara();
    EXPECT_EQ(nota.Vencimento->caption, "Vencimento 14 de Abril de 2021");
    EXPECT_TRUE(nota.Texto->caption.startsWith(
        "Aos(s) quatorze de Abril de dois mil e vinte e um, pagarei por esta única via de NOTA PROMISSÓRIA a(o) "
        "HOSPITAL TESTE, CNPJ 12.345.678/0001-90 ou à sua ordem, a quantia de Cento e cinquenta reais em moeda"))
        << nota.Texto->caption.toStdString();
    EXPECT_EQ(nota.Emissao->caption, "15/03/2021");
    EXPECT_EQ(nota.Valor->caption, "R$150,00");
}

TEST_F(ImpressosRecibo, aNoteReadsTheCnpjWithItsDotsAndLeavesAnEmptyAddressOut)
{
    // The null QVariant values clear the street and number. The whole address caption must then be
    // empty, label included, and the bare CNPJ digits must come out with their punctuation.
    empresa({{"CNPJ", "12345678000190"}, {"ENDERECO", QVariant()}, {"NUMERO", QVariant()}});
    atendimentoParticular(150);
    TNotaPromissoria nota;
    nota.Val = 150;
    nota.Data = QDateTime(QDate(2021, 3, 15), QTime(9, 0));
    nota.Prepara();
    EXPECT_EQ(nota.Cnpj->caption, "CNPJ: 12.345.678/0001-90");
    EXPECT_TRUE(nota.Texto->caption.contains("CNPJ 12.345.678/0001-90 ou")) << nota.Texto->caption.toStdString();
    EXPECT_EQ(nota.Endereco->caption, "");
    empresa({{"ENDERECO", "RUA A"}, {"NUMERO", "10"}});
    // The same note is prepared again and shows the new address, so the company data is read in
    // Prepara and not kept from the construction or the first call.
    nota.Prepara();
    EXPECT_EQ(nota.Endereco->caption, QString::fromUtf8("Endereço: RUA A, 10"));
}

TEST_F(ImpressosRecibo, dayAndYearWordsAreReadForAnyNumber)
{
    EXPECT_EQ(NumeroPorExtensoMinusculo(14), "quatorze");
    EXPECT_EQ(NumeroPorExtensoMinusculo(16), "dezesseis");
    EXPECT_EQ(NumeroPorExtensoMinusculo(17), "dezessete");
    EXPECT_EQ(NumeroPorExtensoMinusculo(23), "vinte e três");
    EXPECT_EQ(NumeroPorExtensoMinusculo(2024), "dois mil e vinte e quatro");
    EXPECT_EQ(NumeroPorExtensoMinusculo(2033), "dois mil e trinta e três");
    EXPECT_EQ(FormataCPF("12345678909"), "123.456.789-09");
    // Only the 11-digit CPF gets the mask; these 14 digits come back unchanged.
    EXPECT_EQ(FormataCPF("12345678000190"), "12345678000190");
}

TEST_F(ImpressosRecibo, aNoteFromTheControlMarksTheAttendancesSituation)
{
    atendimentoParticular(100);
    // The payment form chooses what ImprimirClick prints: with this one the control prints the
    // promissory note instead of the receipt.
    const int nota = reciboGravado(100, "Z - Nota Promissória");
    db::exec(db(), "UPDATE RECIBO SET CPFCNPJ = '12345678909' WHERE INDICE = :I", {{"I", nota}});
    // BAIRRO is stored with blanks on both sides to show that they are trimmed when the address is
    // put together as "RUA A, CENTRO, SALVADOR/BA".
    db::exec(db(), "UPDATE PACIENTE SET ENDERECO = 'RUA A', BAIRRO = ' CENTRO ', CIDADE = 'SALVADOR', UF = 'BA', "
                   "CEP = '40000000' WHERE CODIGOPAC = :P",
             {{"P", contatest::kPaciente}});
    db().defaultTransaction().commitRetaining();
    // Closing Paciente drops any row fetched before the update, so the note does not print the old
    // address.
    Dados->Paciente->close();
    TControleRecibos& f = controle();
    const QString texto = imprimeAtual(f);
    EXPECT_TRUE(texto.contains("NOTA PROMISSÓRIA"));
    EXPECT_TRUE(texto.contains("RUA A, CENTRO, SALVADOR/BA CEP:40000000"));
    EXPECT_TRUE(texto.contains("123.456.789-09"));
    EXPECT_TRUE(texto.contains("R$100,00"));
    EXPECT_EQ(coluna("CPS1", "A_SITUACAO", "CODIGOCPS", cps).toString(), "2");
}

TEST_F(ImpressosRecibo, printingAllPrintsEveryListedReceipt)
{
    atendimentoParticular(100);
    reciboGravado(60);
    reciboGravado(40, "Z - Nota Promissória");
    TControleRecibos& f = controle();
    f.cbDiretoTodos->setChecked(true);
    f.BitBtn11Click();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos.filter("NOTA PROMISSÓRIA").size(), 1);
    EXPECT_EQ(diretos.count(true), 1);   // the note, by the box of the print-all button
    // Unlike a note printed alone from the control, one printed by the print-all button does not
    // set the attendance's situation to "2".
    EXPECT_TRUE(coluna("CPS1", "A_SITUACAO", "CODIGOCPS", cps).toString() != "2");
}

TEST_F(ImpressosRecibo, thePrivateReceiptDrawsAGuideNumberOnlyOnce)
{
    atendimentoParticular(80);
    int numeradas = 0;
    // Stands in for the guide numbering. It writes the number through the Fatura connection and
    // its transaction, then positions CPS1 again so that the dialog sees 777. The second Imprime
    // finds a number already there and must not call it again.
    Ganchos_CadCPS().NumeraTiss = [&](RegistroAtendimento&, int tipo) {
        EXPECT_EQ(tipo, 1);
        ++numeradas;
        db::exec(*Dados->conexoes().Fatura, "UPDATE CPS1 SET A_GUIA = '777' WHERE CODIGOCPS = :C", {{"C", cps}},
                 Dados->conexoes().TransFatura);
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
    };
    TImpReciboParticular dialogo;
    dialogo.Cadastro = reinterpret_cast<RegistroAtendimento*>(&dialogo);   // only passed on to the stand-in
    dialogo.Imprime(0);
    dialogo.Imprime(1);
    // The hook holds a reference to the local numeradas, and a failed ASSERT returns from the test
    // at once. It is cleared before the checks so that it cannot outlive the variable.
    Ganchos_CadCPS().NumeraTiss = nullptr;
    EXPECT_EQ(numeradas, 1);
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0].count("Nº 777"), 2);
    EXPECT_EQ(textos[0].count(QStringLiteral("Prontuário %1").arg(cps)), 2);
    EXPECT_EQ(textos[0].count("Valor 80,00"), 2);
    // The argument of Imprime sets the direct flag: 0 gives false and 1 gives true.
    EXPECT_EQ(diretos, (QList<bool>{false, true}));
    EXPECT_TRUE(dialogo.RelRecibo->Frase.startsWith("Recebemos de JOANA SILVA, a importância de R$ 80,00 (OITENTA REAIS), "
                                                    "Referente a Atendimento Médico."));
}

// A plan that numbers no guides: the receipt prints no bare "Nº".
TEST_F(ImpressosRecibo, thePrivateReceiptWithoutAGuideNumberLeavesTheNumberOut)
{
    atendimentoParticular(80);
    TImpReciboParticular dialogo;
    dialogo.Imprime(0);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_FALSE(textos[0].contains(QStringLiteral("Nº")));
    EXPECT_EQ(textos[0].count(QStringLiteral("Prontuário %1").arg(cps)), 2);
}

TEST_F(ImpressosRecibo, threeCopiesNameTheirCopies)
{
    // ViasdoRecibo raises the private receipt from its usual two copies to three, and
    // IdentifViaRecibo prints the name of each copy on it.
    parametro("ViasdoRecibo", "S");
    parametro("IdentifViaRecibo", "S");
    atendimentoParticular(80);
    TImpReciboParticular dialogo;
    // With rbTitular chosen, the payer is the name typed in w_Titular and not the patient.
    ui::testing::marcaCaixa(*dialogo.rbTitular, true);
    dialogo.w_Titular->setText("JOSE TITULAR");
    dialogo.Imprime(0);
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("1a. Via - Cliente"));
    EXPECT_TRUE(textos[0].contains("3a. Via - Caixa"));
    EXPECT_EQ(textos[0].count("Recebemos de JOSE TITULAR"), 3);
}

TEST_F(ImpressosRecibo, theHealthDepartmentReceiptIsTitledByTheMenuEntry)
{
    atendimentoParticular(80);
    parametroSistema("VORSTAL", "InstTextoReciboSecretariaSaude", "");
    // An UPDATE changes nothing when its row does not exist, so parametroSistema comes first and
    // the declaration is then written to TEXTO.
    db::exec(db(), "UPDATE EMPRESACONFIG SET TEXTO = 'Declaro ter recebido o auxilio' "
                   "WHERE PARAMETRO = 'InstTextoReciboSecretariaSaude'");
    db().defaultTransaction().commitRetaining();
    // The & is the accelerator mark of a menu caption; the check looks only for the word after it.
    MostraReciboSecretariaSaude("&Acompanhante");
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].contains("Acompanhante"));
    EXPECT_TRUE(textos[0].contains("JOANA SILVA"));
    EXPECT_TRUE(textos[0].contains("Declaro ter recebido o auxilio"));
    EXPECT_TRUE(textos[0].contains("Atendente: ADMINISTRADOR"));
    // The attendance record's menu entries reach it through the installer.
    Ganchos_CadCPS().ReciboSecretariaSaude = nullptr;
    // The hook was emptied just before, so finding it set afterwards proves that LigaRecibos
    // installed it. It is emptied again at the end because the hooks are shared with other tests.
    LigaRecibos();
    EXPECT_TRUE(bool(Ganchos_CadCPS().ReciboSecretariaSaude));
    Ganchos_CadCPS().ReciboSecretariaSaude = nullptr;
}

}  // namespace
}  // namespace recibostest
