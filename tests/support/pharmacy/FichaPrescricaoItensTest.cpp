// The pharmacy's prescription items print: the lines composed by their rules, the
// individual items for a day, the summary of suspensions, the title by council and the
// company put back after the print.
#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "PVFixture.h"
#include "fixtures/PdfText.h"
#include "platform/db/Statement.h"
#include "platform/report/Barcode.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PdfExport.h"
#include "support/pharmacy/xFicha_PrescricaoItens.h"
#include "support/pharmacy/xFicha_PrescricaoItensTextos.h"

namespace farmaciatest {
namespace {

// Decodes the literal as UTF-8, so accented expected texts compare as characters and not as raw
// bytes.
QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Runs TextoMedicacaoItens over hand-made rows and compares the whole line, so separators count
// too, including the double space before "via" in two of the cases. A quantity is printed only
// above 1: 3 gives "3 und.", while 1 and 0 leave it out. A row with no A_KITS ends in "(N.P.)".
TEST(FichaPrescricaoItensTextos, linhasDeMedicacao)
{
    const struct {
        const char* nome;
        // Holds just the columns a case needs; a key left out reaches the function as an absent
        // column, which is how the row without a kit is made.
        QVariantMap linha;
        const char* texto;
        // Expected comJustificativa, true only for the row with SUSPENSO "S".
        bool justificativa;
    } casos[] = {
        {"quantidadeViaEDiluente",
         {{"MEDICAMENT", "DIPIRONA 1G"}, {"POSOLOGIA", " 6/6 h "}, {"QUANTIDADE", 3}, {"VIA", "EV"},
          {"DILUENTE", " SF 0,9% 10ml "}, {"SENECESSARIO", "S"}, {"A_KITS", 4}},
         "1 - DIPIRONA 1G, 3 und., 6/6 h, se necessário,  via EV\nSF 0,9% 10ml", false},
        {"posologiaJaDizSN",
         {{"MEDICAMENT", "DIPIRONA"}, {"POSOLOGIA", "S/N febre"}, {"QUANTIDADE", 1}, {"VIA", "VO"},
          {"SENECESSARIO", "S"}, {"A_KITS", 4}},
         "1 - DIPIRONA, S/N febre, via VO", false},
        {"semKit",
         {{"MEDICAMENT", "REMEDIO DO PACIENTE"}, {"POSOLOGIA", "Diário"}, {"QUANTIDADE", 1}, {"VIA", "VO"}},
         "1 - REMEDIO DO PACIENTE, Diário, via VO (N.P.)", false},
        {"suspensoComVia",
         {{"MEDICAMENT", "CEFTRIAXONA"}, {"POSOLOGIA", "12/12 h"}, {"QUANTIDADE", 0}, {"VIA", "EV"},
          {"SUSPENSO", "S"}, {"A_KITS", 4}, {"OBS", " lento "}},
         "1 - CEFTRIAXONA, 12/12 h,  via EV, lento", true},
        {"viaEmBrancoUmaUnidade",
         {{"MEDICAMENT", "SORO"}, {"POSOLOGIA", "8/8 h"}, {"QUANTIDADE", 1}, {"VIA", " "}, {"DILUENTE", "em bomba"},
          {"A_KITS", 4}},
         "1 - SORO, 8/8 h, em bomba", false},
        {"viaEmBrancoDuasUnidades",
         {{"MEDICAMENT", "SORO"}, {"POSOLOGIA", "8/8 h"}, {"QUANTIDADE", 2}, {"VIA", " "}, {"A_KITS", 4}},
         "1 - SORO, 2 und., 8/8 h", false},
    };
    for (const auto& c : casos) {
        // Puts the case name into a failure message, since each case fails at the same two checks.
        SCOPED_TRACE(c.nome);
        // The 1 passed here is the item number that opens each expected text. A diluent goes on a
        // new line after a filled VIA, but follows a comma on the same line when VIA is blank. "se
        // necessário" is not added when the posology already says "S/N".
        const MedicacaoItens m = TextoMedicacaoItens(1, c.linha);
        EXPECT_EQ(m.texto, U(c.texto));
        EXPECT_EQ(m.comJustificativa, c.justificativa);
    }
}

// Covers the solution line and the individual items, whose quantity is the doses in a day times
// the amount: "6/6 h" is 4 doses, so an amount of 2 gives 8, and "Diário" is 1 dose, so 3 stays 3.
TEST(FichaPrescricaoItensTextos, solucoesEItens)
{
    // The trailing space of SOLUCAO is dropped, so the comma sits right after "5%".
    EXPECT_EQ(TextoSolucaoItens(2, {{"SOLUCAO", "Glicosada 5% "}, {"APRESENTACAO", "500ml"}, {"EQUIPO", "macrogotas"},
                                    {"LIVRO", "8/8 h"}, {"QUANTIDADE", 2}}),
              U("2 - Solução Glicosada 5%, 500ml, em macrogotas 8/8 h, 2 unidades"));
    // Leading spaces of SOLUCAO are kept, an empty LIVRO still leaves the space before it, and a
    // row without QUANTIDADE prints no units.
    EXPECT_EQ(TextoSolucaoItens(3, {{"SOLUCAO", "  KCl 19,1%"}, {"APRESENTACAO", "10ml"}, {"LIVRO", ""}}),
              QStringLiteral("3 -   KCl 19,1%, 10ml "));
    // With "N" the item stays on the list, marked as not to be dispensed, and its quantity becomes
    // 0 instead of 8. The mark follows the posology with no space between.
    const ItemIndividual naoDispensar = TextoItemIndividual(" SERINGA ", "6/6 h", "N", 2);
    EXPECT_EQ(naoDispensar.descricao, U("SERINGA, 6/6 h(NÃO DISPENSAR)"));
    EXPECT_EQ(naoDispensar.quantidade, QStringLiteral("0"));
    EXPECT_EQ(TextoItemIndividual("SERINGA", "6/6 h", "S", 2).quantidade, QStringLiteral("8"));
    // A blank dispensing flag counts as dispensed; only "N" zeroes the quantity in these cases.
    EXPECT_EQ(TextoItemIndividual("SERINGA", "Diário", "", 3).quantidade, QStringLiteral("3"));
}

// Seeds one prescription, number 200, with a diet, a medication that has a kit and a suspended one
// that has none. The kit holds one item to dispense and one not to, so a single print goes through
// each of those rules.
class FichaPrescricaoItensTest : public PVTest {
protected:
    void SetUp() override
    {
        PVTest::SetUp();
        principal("PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "MARIA DAS DORES"}, {"NASC", dia(QDate(1950, 3, 1))}});
        principal("MEDICOS", {{"A_MEDICOS", 1}, {"A_NOME", "DR HOUSE"}, {"TIPOCONSELHO", "CRM"}});
        principal("USUARIOS", {{"CODIGO", 31}, {"A_NOME", "ENF CLARA"}});
        // The attendance comes before the NOTAMED row, which stores the number returned here.
        codigocps = atendimento(3);
        principal("NOTAMED", {{"A_NOTAMED", 200}, {"CODIGOCPS", codigocps}, {"A_MEDICOS", 1},
                              {"DATAHORA", QDateTime(QDate::currentDate(), QTime(9, 30))}, {"IMPRESSO", "S"}});
        principal("PACOTE1", {{"PACOTE", 4}, {"NOME", "KIT DIPIRONA"}, {"ATIVO", "S"}});
        principal("MATMED", {{"CODIGOMM", 70}, {"A_NOME", "SERINGA 10ML"}});
        principal("MATMED", {{"CODIGOMM", 71}, {"A_NOME", "LUVA"}});
        // One syringe per kit, two kits per dose and four doses a day make the 8 expected on the
        // sheet.
        principal("PACOTE2", {{"PACOTE", 4}, {"CODIGO", 70}, {"QUANTIDADE", 1}, {"DISPENSAR", "S"}});
        // The glove differs only in DISPENSAR "N", so it is listed with the mark against
        // dispensing.
        principal("PACOTE2", {{"PACOTE", 4}, {"CODIGO", 71}, {"QUANTIDADE", 1}, {"DISPENSAR", "N"}});
        // The kit number links this line to the PACOTE2 rows above; its posology and quantity
        // multiply the kit's items.
        principal("NOTAMED2", {{"A_NOTAMED", 200}, {"A_KITS", 4}, {"MEDICAMENT", "DIPIRONA"}, {"POSOLOGIA", "6/6 h"},
                               {"QUANTIDADE", 2}, {"VIA", "EV"}, {"SENECESSARIO", "N"}, {"ORDEM", "01"}});
        // Without A_KITS the line prints "(N.P.)" and brings no individual items. The SUSPENSO
        // columns supply the user, time and reason of the justification.
        principal("NOTAMED2", {{"A_NOTAMED", 200}, {"MEDICAMENT", "CEFTRIAXONA"}, {"POSOLOGIA", "12/12 h"},
                               {"QUANTIDADE", 1}, {"VIA", "EV"}, {"SENECESSARIO", "N"}, {"ORDEM", "02"},
                               {"SUSPENSO", "S"}, {"SUSPENSO_USER", 31},
                               {"SUSPENSO_DATA", QDateTime(QDate(2026, 12, 1), QTime(14, 5))},
                               {"SUSPENSO_JUSTIF", "alergia"}});
        // The diet takes number 1 on the sheet, so the two medications become 2 and 3.
        principal("NOTAMEDDIETA", {{"PRESCRICAO", 200}, {"DIETA", "BRANDA"}});
    }
    // Kept so that a test can compare the barcode with the number the database gave.
    int codigocps = 0;
};

// Generates the sheet twice from one object, changing the prescriber's row in between, to check
// both the composed lines and the titles that depend on the prescriber.
TEST_F(FichaPrescricaoItensTest, imprimeAsLinhasOsItensEAsJustificativas)
{
    TFicha_PrescricaoItens ficha(*Dados);
    // The prescription is chosen once, before Gera; the second Gera below works on the same
    // choice.
    ficha.SelecionaPrescricao(200);
    const QStringList textos = ficha.Gera().texts();
    // Contains on a string list matches whole entries, so each text here must be printed exactly
    // as one piece and not merely occur inside a longer one.
    for (const QString& esperado :
         {U("Prescrição Médica"), QStringLiteral("Dieta"), QStringLiteral("1 - BRANDA"), U("Medicações"),
          QStringLiteral("2 - DIPIRONA, 2 und., 6/6 h, via EV"), QStringLiteral("3 - CEFTRIAXONA, 12/12 h, via EV (N.P.)"),
          QStringLiteral("Itens individuais a serem dispensados"), QStringLiteral("70  SERINGA 10ML, 6/6 h"),
          QStringLiteral("8"), U("71  LUVA, 6/6 h(NÃO DISPENSAR)"), U("Leito de Observação"),
          QStringLiteral("MARIA DAS DORES"), QStringLiteral("Ficha_PrescricaoItens")})
        EXPECT_TRUE(textos.contains(esperado)) << esperado.toStdString();
    // Stops the test on a wrong count, because front() on an empty list is undefined.
    ASSERT_EQ(ficha.Justificativas().size(), 1);
    // "Número 3" is the sheet's running number, counted after the diet, and not the ORDEM "02" of
    // the row.
    EXPECT_EQ(ficha.Justificativas().front(),
              QStringLiteral("Número 3, Suspensa por: ENF CLARA 01/12/2026 14:05 : alergia"));
    const auto& linhas = ficha.Linhas();
    const auto suspensa = std::find_if(linhas.begin(), linhas.end(), [](const TFicha_PrescricaoItens::Linha& l) {
        return l.texto.contains(QStringLiteral("CEFTRIAXONA"));
    });
    // Must be fatal: the next check dereferences the iterator, which is not valid at end().
    ASSERT_NE(suspensa, linhas.end());
    EXPECT_TRUE(suspensa->suspenso);
    EXPECT_EQ(ficha.CodigoAtendimento->text, QString::number(codigocps));
    EXPECT_EQ(ficha.CodigoPrescricao->text, QStringLiteral("200"));
    EXPECT_EQ(ficha.CodigoPrescricao->symbology, report::Symbology::Code128A);

    // A dentist's prescription, and a prescriber who prints no section titles.
    db::exec(db(), "UPDATE MEDICOS SET TIPOCONSELHO = 'CRO', TITULOPRESC = 'N'");
    // Commits the new council and title setting before the next Gera reads them, while the
    // transaction stays usable.
    db().defaultTransaction().commitRetaining();
    const QStringList dentista = ficha.Gera().texts();
    EXPECT_TRUE(dentista.contains(QStringLiteral("Prescrição Odontologica")));
    // The section title goes, but the diet line below keeps its text and its number.
    EXPECT_FALSE(dentista.contains(QStringLiteral("Dieta")));
    EXPECT_TRUE(dentista.contains(QStringLiteral("1 - BRANDA")));
}

// The user's report company heads the sheet, the author is the last editor, and the
// company in effect before the print is current again afterwards.
TEST_F(FichaPrescricaoItensTest, empresaDoRelatorioEAutorVoltamAoFim)
{
    principal("USUARIOS", {{"CODIGO", 32}, {"A_NOME", "DR EDITOR"}});
    // Both user columns are filled with different users, so the caption checked below shows which
    // one wins: 32, from USER2.
    db::exec(db(), "UPDATE NOTAMED SET USER1 = 31, USER2 = 32");
    principal("EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
    db().defaultTransaction().commitRetaining();
    // Reopened so that the dataset holds the company just inserted.
    Dados->Empresas->close();
    Dados->Empresas->open();
    // Makes company 1 current before the print; the print uses company 2, so finding 1 at the end
    // shows that the position was put back.
    Dados->Empresas->locate(QStringLiteral("CODIGO"), 1);
    parametroUsuario(QStringLiteral("CodEmpresaRel"), QStringLiteral("2"));
    TFicha_PrescricaoItens ficha(*Dados);
    ficha.SelecionaPrescricao(200);
    const QStringList textos = ficha.Gera().texts();
    EXPECT_TRUE(textos.contains(QStringLiteral("CLINICA DOIS")));
    EXPECT_EQ(ficha.Digitador->caption, QStringLiteral("DR EDITOR"));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
}

// Writes the sheet to a real PDF and reads its text back, which also covers the heading and lines
// of the justifications.
TEST_F(FichaPrescricaoItensTest, oPdfLevaOsTextos)
{
    TFicha_PrescricaoItens ficha(*Dados);
    ficha.SelecionaPrescricao(200);
    // The folder and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("itens.pdf"));
    report::writePdf(ficha.Gera(), arquivo);
    const QString texto = support::pdfText(arquivo);
    // Here contains searches inside one long string, so a part of the page's text is enough.
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativas Medicações Suspensas:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Número 3, Suspensa por: ENF CLARA 01/12/2026 14:05 : alergia")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SERINGA 10ML, 6/6 h")));
}

// "Direto p/ Impressora" goes through the workstation's print route: one that files its
// prints (no printer) finds the sheet in its folder.
TEST_F(FichaPrescricaoItensTest, aImpressaoDiretaVaiPelaRotaDaEstacao)
{
    QTemporaryDir pasta;
    // Set before Imprime, so that the print is filed in this folder.
    qputenv("WS_IMPRESSAO_PDF", pasta.path().toUtf8());
    // Clears the variable on every way out, including the early return of the ASSERT below, so
    // later tests in the process do not inherit a folder that is already gone.
    const auto volta = qScopeGuard([] { qunsetenv("WS_IMPRESSAO_PDF"); });
    TFicha_PrescricaoItens ficha(*Dados);
    ficha.SelecionaPrescricao(200);
    ficha.Imprime();
    const QString arquivo = pasta.filePath(QStringLiteral("impressao-0001.pdf"));
    // Fatal, since there is no text to read without the file.
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(support::pdfText(arquivo).contains(QStringLiteral("SERINGA 10ML, 6/6 h")));
}

}  // namespace
}  // namespace farmaciatest
