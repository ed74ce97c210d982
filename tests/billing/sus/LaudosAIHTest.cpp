// The AIH request forms and the procedure-change forms read back from their pages: the
// generic layout through pdftotext, the state layout's secretariat lines and emblem, the
// municipality match, the professional's document and the procedure-change sheets.
#include <QTemporaryDir>

#include "LaudoAIHFixture.h"
#include "billing/sus/xFicha_InterSUS.h"
#include "billing/sus/xFicha_InterSUSLaudo.h"
#include "billing/sus/xFicha_InterSUSpe.h"
#include "billing/sus/xLaudosAtendimento.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "fixtures/PdfText.h"
#include "platform/report/Label.h"
#include "platform/report/PdfExport.h"

namespace laudotest {
namespace {

// Prints the AIH request and procedure-change forms and checks what reaches the page. Each test
// prepares the attendance, company, patient or parameters, calls previas() so that every preview
// is captured in documentos, and then runs a print. The pages are checked through the captured
// document, through the text extracted from a PDF of it, or through the labels of the form object
// after printing. Data changed by direct SQL has to be refreshed in data sets that are already
// open before the print can use it.
class Laudos : public LaudoTest {
protected:
    // The kind is written to the service itself, so it holds for every item of that service, while
    // the degree belongs to the new item alone. The code is split as the tables store it:
    // 0407030039 becomes group 04 and code 07030039.
    int item(const QString& codigo, const char* tipo, const char* grau)
    {
        const int servico = banco("SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = :A", {{"A", codigo.mid(2)}}).toInt();
        db::exec(db(), "UPDATE SERVICOS SET A_TIPO = :T WHERE CODIGOSERV = :S", {{"T", tipo}, {"S", servico}});
        support::insertRow(db(), "CPS2", {{"INDICE", ++indice_}, {"CODIGOCPS2", cps1().field("CODIGOCPS").value()},
                                          {"CODIGOSERV", servico}, {"CODIGOAMB", codigo.mid(2)}, {"GRUPOSUS", "04"},
                                          {"GRAUPARTICIPACAO", grau}});
        return servico;
    }
    // Each call overwrites the same file in the temporary folder, so the text must be used or kept
    // as the returned string.
    QString pdf(const report::Document& d)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("laudo.pdf"));
        report::writePdf(d, caminho);
        return support::pdfText(caminho);
    }
    // Changes the attendance's doctor, one update per column: the column name goes into the SQL
    // text and the value is bound. The commit keeps the transaction open for what follows.
    void profissional(const QVariantMap& colunas)
    {
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            db::exec(db(), QStringLiteral("UPDATE MEDICOS SET %1 = :V WHERE A_MEDICOS = :M").arg(it.key()),
                     {{"V", it.value()}, {"M", kMedico}});
        db().defaultTransaction().commitRetaining();
    }
    QTemporaryDir pasta_;
    // Incremented before use, so the first item gets INDICE 901.
    int indice_ = 900;
};

TEST_F(Laudos, genericLayoutListsTheRequestedProcedureWithTheKindCItemsOfDegreeZero)
{
    servico("07030039", {{"GRUPOSUS", "04"}, {"A_NOME", "DRENAGEM"}});
    servico("07030047", {{"GRUPOSUS", "04"}, {"A_NOME", "LAVAGEM"}});
    // The requested procedure comes from the attendance header and must head the list, ahead of
    // the two items.
    internacao({{"PRINCIPAL", kSolicitado.mid(2)}, {"GRUPOSUS", "04"}});
    item(QStringLiteral("0407030039"), "C", "00");
    item(QStringLiteral("0407030047"), "C", "00");
    item(kSemLinks, "C", "01");   // another degree: left out
    previas();
    ImprimeFichaInterSUSpeAtendimento({.codigocps = cps1().field("CODIGOCPS").asInteger(), .MostraCampo = 1});
    ASSERT_EQ(documentos.size(), 1u);
    const QString texto = pdf(documentos[0]).simplified();
    EXPECT_TRUE(texto.contains("04.07.03.001-2, 04.07.03.003-9, 04.07.03.004-7")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("APENDICECTOMIA, DRENAGEM, LAVAGEM"));
    EXPECT_FALSE(texto.contains("COLECISTECTOMIA"));
    EXPECT_TRUE(texto.contains("Ficha_InterSUSpe"));
}

TEST_F(Laudos, answerNoToTheDatesLeavesTheDatesBlank)
{
    // This parameter is what makes the print ask the two questions scripted below, in that order.
    parametro("CodigoProcSolAIH", "S");
    internacao({{"A_DATAFAT", dia(QDate(2025, 3, 12))}});
    previas();
    dialogs.expect(ui::Confirmation, "Exibir Procedimento Solicitado?", ui::Button::No);
    dialogs.expect(ui::Confirmation, "Preencher Datas/Horas?", ui::Button::No);
    ImprimeLaudoAIHAtendimento(false);
    ASSERT_EQ(documentos.size(), 1u);
    const QString texto = pdf(documentos[0]);
    EXPECT_FALSE(texto.contains("12/03/2025"));
    // Neither the billing date nor today's date may appear in place of the blank.
    EXPECT_FALSE(texto.contains(QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_FALSE(texto.contains("ás "));
    // Without the parameter no question is asked and the dates print.
    trocaParametro("CodigoProcSolAIH", "");
    ImprimeLaudoAIHAtendimento(false);
    // The documents accumulate over the test, so the second print is at index 1.
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_TRUE(pdf(documentos[1]).contains("12/03/2025"));
}

TEST_F(Laudos, professionalWithCpfChoiceAndNoCpfPrintsTheCnsWithTheCnsBox)
{
    // The professional is set to show the CPF but has none, so the form has to fall back on the
    // SUS number and tick the matching box.
    profissional({{"AIHCNSCPF", "F"}, {"A_CPF", ""}, {"SUS", "898000000043208"}, {"UFCREMEB", "BA"}});
    internacao();
    previas();
    ImprimeFichaInterSUSpeAtendimento({.codigocps = cps1().field("CODIGOCPS").asInteger()});
    // The form object outlives the print, which lets its labels be read afterwards.
    TFicha_InterSUSpe& f = Ficha_InterSUSpe();
    EXPECT_EQ(f.Valor("DOCUMENTO")->caption, "898000000043208");
    EXPECT_EQ(f.Valor("CAIXACNS")->caption, "[ X ]");
    EXPECT_EQ(f.Valor("CAIXACPF")->caption, "[   ]");
    EXPECT_TRUE(pdf(documentos[0]).contains("898000000043208"));
}

TEST_F(Laudos, anAccentedLowerCaseCityFindsItsIbgeCode)
{
    internacao();
    previas();
    Ficha_InterSUS().Imprime(false);
    // The patient's Camaçari has to match CAMACARI in the table. This layout prints the
    // seven-digit MUNCODDV, 2905701, and the generic one below the six-digit MUNCOD, 290570.
    EXPECT_EQ(Ficha_InterSUS().Valor("IBGE")->caption, "2905701");
    ImprimeFichaInterSUSpeAtendimento({.codigocps = cps1().field("CODIGOCPS").asInteger()});
    EXPECT_EQ(Ficha_InterSUSpe().Valor("IBGE")->caption, "290570");
    // Without a city the generic layout prints no code.
    db::exec(db(), "UPDATE PACIENTE SET CIDADE = NULL WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    db().defaultTransaction().commitRetaining();
    // The patient's data set is already open and would otherwise still hold the old city.
    Dados->Paciente->refresh();
    ImprimeFichaInterSUSpeAtendimento({.codigocps = cps1().field("CODIGOCPS").asInteger()});
    EXPECT_EQ(Ficha_InterSUSpe().Valor("IBGE")->caption, "");
}

struct CasoSecretaria {
    const char* uf;
    const char* cidade;
    const char* municipal;
    const char* logo;
    const char* linha;
    // Whether the spaced letters E S A B are expected on the page.
    bool letras;
};

TEST_F(Laudos, stateLayoutSecretariatLineAndEmblemLetters)
{
    // A municipal parameter equal to the company's city selects the municipal line; without it the
    // state decides, and SP gets the same line as BA. The letters are expected only for BA with
    // the state line and without the company's logo.
    const CasoSecretaria casos[] = {
        {"BA", "SALVADOR", "SALVADOR", "", "SECRETARIA MUNICIPAL DE SAÚDE", false},
        {"BA", "SALVADOR", "", "", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA", true},
        {"BA", "SALVADOR", "", "S", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA", false},
        {"SP", "SAO PAULO", "", "", "SECRETARIA DA SAÚDE DO ESTADO DA BAHIA", false},
        {"PE", "RECIFE", "", "", "SECRETARIA DA SAÚDE DO ESTADO DE PERNAMBUCO", false},
    };
    internacao();
    previas();
    for (const CasoSecretaria& k : casos) {
        // With no WHERE, the update reaches every company, so the result is the same whether the
        // form uses company 1 or the plan's company 2.
        db::exec(db(), "UPDATE EMPRESAS SET UF = :U, CIDADE = :C", {{"U", k.uf}, {"C", k.cidade}});
        db().defaultTransaction().commitRetaining();
        Dados->Empresas->refresh();
        trocaParametro("CidadeSecretariaMunicipal", k.municipal);
        trocaParametro("LaudoAIHLogoEmpresa", k.logo);
        // Emptied so that index 0 is this case's print.
        documentos.clear();
        ImprimeFichaInterSUSAtendimento(false);
        ASSERT_EQ(documentos.size(), 1u);
        const report::Page& p = documentos[0].page(0);
        EXPECT_TRUE(p.contains(QString::fromUtf8(k.linha))) << k.uf << k.municipal;
        EXPECT_EQ(p.contains("E   S   A   B"), k.letras) << k.uf << k.municipal << k.logo;
        // The SUS text gives way only when the logo parameter is S.
        EXPECT_EQ(p.findText(" SUS ") != nullptr, QLatin1String(k.logo) != QLatin1String("S")) << k.logo;
    }
}

TEST_F(Laudos, procedureChangeInGoiasPrintsTheGoiasFormThenTheContinuation)
{
    internacao();
    db::exec(db(), "UPDATE EMPRESAS SET UF = 'GO'");
    db().defaultTransaction().commitRetaining();
    Dados->Empresas->refresh();
    previas();
    dialogs.expect(ui::Confirmation, "Exibir Procedimento Solicitado?", ui::Button::No);
    ImprimeMudancaProcedimentoAtendimento(false);
    // The change form is captured first and its continuation second, as separate documents.
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_TRUE(documentos[0].page(0).contains("SECRETARIA DA SAÚDE DO ESTADO DE GOIAS"));
    EXPECT_TRUE(documentos[0].page(0).contains("Ficha_InterSUSLaudo2"));
    EXPECT_TRUE(documentos[1].page(0).contains("1/2"));
    // The plan belongs to company 2, yet after printing the current company must be 1 again.
    EXPECT_EQ(empresaAtual(), 1);
}

TEST_F(Laudos, procedureChangeInPernambucoHidesTheProfessional)
{
    profissional({{"A_NOME", "DRA ANA PROFISSIONAL"}, {"A_CPF", "12345678909"}, {"A_CREMEB", "5544"}});
    // SOLCREMEB equals the professional's A_CREMEB, which links the attendance to the person whose
    // data is looked for on the page.
    internacao({{"SOLCREMEB", "5544"}});
    struct Caso {
        const char* uf;
        bool mostra;
    };
    previas();
    // The same data is printed under both states, so the BA case proves that the name, CPF and
    // register number are missing in PE because of the state and not because they were never
    // found.
    for (const Caso& k : {Caso{"PE", false}, Caso{"BA", true}}) {
        db::exec(db(), "UPDATE EMPRESAS SET UF = :U", {{"U", k.uf}});
        db().defaultTransaction().commitRetaining();
        Dados->Empresas->refresh();
        documentos.clear();
        ImprimeMudancaProcedimentoAtendimento(false);
        ASSERT_EQ(documentos.size(), 2u);
        const report::Page& p = documentos[0].page(0);
        EXPECT_TRUE(p.contains("1/1"));
        EXPECT_EQ(p.contains("DRA ANA PROFISSIONAL"), k.mostra) << k.uf;
        EXPECT_EQ(p.contains("12345678909"), k.mostra) << k.uf;
        EXPECT_EQ(p.contains("5544"), k.mostra) << k.uf;
    }
}

TEST_F(Laudos, nothingCarriesOverFromThePreviousPrint)
{
    internacao();
    previas();
    TFicha_InterSUSpe& f = Ficha_InterSUSpe();
    // The inputs are set once on the shared form object, then it is printed twice. The second
    // print must start with them cleared, or one patient's description and risk would appear on
    // the next form.
    f.Entradas.MostraCampo = true;
    f.Entradas.ProcedimentoDescricao = QStringLiteral("DESCRICAO ANTERIOR");
    f.Entradas.Risco = QStringLiteral("RISCO ANTERIOR");
    f.Imprime(false);
    f.Imprime(false);
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_TRUE(documentos[0].page(0).contains("DESCRICAO ANTERIOR"));
    EXPECT_FALSE(documentos[1].page(0).contains("DESCRICAO ANTERIOR"));
    EXPECT_FALSE(documentos[1].page(0).contains("RISCO ANTERIOR"));
}

}  // namespace
}  // namespace laudotest
