// "Receitas": how documents and templates reach paper from the desk (the paper decision,
// A4, A5 and two copies, photo reports), the print forms behind the prescription hooks,
// the compounded products and the drugs of the vital signs. Prints are read back from
// their pages.
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>

#include "ReceitasFixture.h"
#include "consultation/documents/xLaudoFoto.h"
#include "consultation/documents/xManipulados.h"
#include "printing/prescriptions/xReceitaA4.h"
#include "printing/prescriptions/xReceita2.h"
#include "consultation/documents/xReceitaA5_2.h"
#include "printing/documents/xSaidaImpresso.h"
#include "consultation/xImprimirOculos.h"
#include "consultation/xImagensLaudo.h"
#include "consultation/xLigaReceitas.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/Transaction.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Units.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/util/IniFile.h"

namespace {

using receitastest::ReceitasTest;

// Prints documents from the desk and inspects the print forms instead of paper. SetUp redirects
// the output into impressoes and then connects the prescription hooks; each recorded print carries
// its form, title, text and whether it went out directly. Tests store a document, open the desk
// with mesaNoCadastro or mesaNasReceitas, click a button and examine the last entry. Settings come
// from two places, the user's ini through relatorios and the parameters through parametro, and
// several tests play one against the other.
class MesaImpressaoReceitas : public ReceitasTest {
protected:
    static constexpr int kAutora = 12;   // a professional who is not the user's
    void SetUp() override
    {
        ReceitasTest::SetUp();
        capturaImpressoes();
        LigaReceitas();
    }
    // Hides the base method to fix the kind and the text, so that tests can look for "Dipirona
    // 500mg" on the page. It returns the document's INDICE.
    int documento(const QVariantMap& colunas = {})
    {
        return ReceitasTest::documento(QStringLiteral("RECEITA"), richtext::rtfOfPlainText(QStringLiteral("Dipirona 500mg")),
                                       colunas);
    }
    void relatorios(const QString& chave, const QString& valor)
    {
        escreveUserIni(QStringLiteral("relatorios"), chave, valor);
    }
    // Reads the current row of the shared company dataset, which shows whether a print left the
    // cursor elsewhere.
    int empresaAtual() { return Dados->Empresas->field("CODIGO").asInteger(); }
};

// Runs one print per case with a fresh desk and checks which form came out. A paper stored in the
// document settles the matter; without one the two settings and the box are consulted.
TEST_F(MesaImpressaoReceitas, thePaperFollowsTheDocumentThenTheSettingsThenTheBox)
{
    // Two members differ in case alone and stand for different settings: papelreceita is written
    // to the user's ini, PapelReceita is a parameter.
    struct Caso {
        const char *papel, *papelreceita, *PapelReceita;
        bool caixa;
        const char* layout;
    };
    // The document's A4 or A5 beats everything else. With nothing set, the box chooses between A4
    // and A5. With A4 in the ini and A5 in the parameter, the result follows the box. In the last
    // case a paper of blanks counts as none and the lower case "a4" is not accepted, so A5 comes
    // out.
    const Caso casos[] = {
        {"A4", "", "A5", false, "A4"},  {"A5", "A4", "", true, "A5"},    {"", "", "", true, "A4"},
        {"", "", "", false, "A5"},      {"", "A4", "", false, "A4"},     {"", "A4", "A5", true, "A4"},
        {"", "A4", "A5", false, "A5"},  {"  ", "a4", "", false, "A5"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1/%2/%3/%4").arg(c.papel, c.papelreceita, c.PapelReceita).arg(c.caixa).toStdString());
        // Leaves the case's document as the sole one, so the desk cannot print that of the
        // previous round.
        db::exec(db(), "DELETE FROM CPSIMPRESSO");
        documento({{"PAPEL", QString::fromLatin1(c.papel)}});
        relatorios(QStringLiteral("papelreceita"), QString::fromLatin1(c.papelreceita));
        // A parameter from the round before would otherwise still take part in the decision.
        limpaParametros();
        parametro(QStringLiteral("PapelReceita"), QString::fromLatin1(c.PapelReceita));
        TCad_CPSMed& m = mesaNoCadastro();
        ui::testing::marcaCaixa(*m.Modelo_A4(), c.caixa);
        impressoes.clear();
        m.ImpCadImp()->click();
        ASSERT_EQ(impressoes.size(), 1u);
        // Recognises A4 by the form's class; any other form counts as A5 here.
        const bool a4 = dynamic_cast<TReceitaA4*>(impressoes[0].relatorio) != nullptr;
        EXPECT_EQ(QString::fromLatin1(a4 ? "A4" : "A5"), QString::fromLatin1(c.layout));
        // Destroys the desk, so the next round builds one that reads the new settings. The
        // reference m is not valid after this.
        mesa.reset();
    }
}

TEST_F(MesaImpressaoReceitas, withoutADocumentNothingPrints)
{
    TCad_CPSMed& m = mesaNoCadastro();
    // Registered before the click, which reports the missing document as an error and returns
    // without printing.
    dialogs.expect(ui::Error, QStringLiteral("Favor criar primeiro o Impresso antes de imprimir"));
    m.ImpCadImp()->click();
    EXPECT_TRUE(impressoes.empty());
}

TEST_F(MesaImpressaoReceitas, aHeaderNDocumentPrintsNoHeadingAndNaoHidesThePatient)
{
    empresa({{"RAZAOSOCIAL", "HOSPITAL CABECALHO"}});
    documento({{"PAPEL", "A4"}, {"CABECALHO", "N"}});
    // The setting asks for a heading and the document's CABECALHO "N" refuses it; the document
    // wins.
    relatorios(QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM"));
    // Written in lower case on purpose: the value is recognised regardless of case.
    relatorios(QStringLiteral("nomepacientereceita"), QStringLiteral("nao"));
    TCad_CPSMed& m = mesaNoCadastro();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    auto* r = dynamic_cast<TReceitaA4*>(impressoes[0].relatorio);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->QRBandCabecalho->enabled);
    // The patient's band is hidden by giving it no height, whereas the heading's band is disabled.
    EXPECT_EQ(r->QRBandPaciente->height, 0);
    EXPECT_FALSE(impressoes[0].texto.contains(QStringLiteral("HOSPITAL CABECALHO")));
    EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("Dipirona 500mg")));
}

// A workstation that never chose its heading prints the prescription under the hospital's
// name and address, on A4 and on A5; pre-printed paper ("NAO") leaves the space blank.
TEST_F(MesaImpressaoReceitas, aNewWorkstationPrintsTheHospitalsNameAndAddress)
{
    // No heading setting is written before the first prints, which is the state of a new
    // workstation.
    empresa({{"RAZAOSOCIAL", "HOSPITAL SAO JORGE"}, {"ENDERECO", "RUA DAS FLORES"}, {"NUMERO", "120"},
             {"BAIRRO", "CENTRO"}});
    const int doc = documento({{"PAPEL", "A4"}});
    TCad_CPSMed& m = mesaNoCadastro();
    for (const char* papel : {"A4", "A5"}) {
        SCOPED_TRACE(papel);
        db::exec(db(), "UPDATE CPSIMPRESSO SET PAPEL = :P WHERE INDICE = :I", {{"P", papel}, {"I", doc}});
        // The dataset still holds the old paper after the direct update; reopening makes the next
        // click see it.
        m.CPSImpresso()->close();
        m.CPSImpresso()->open();
        impressoes.clear();
        m.ImpCadImp()->click();
        ASSERT_EQ(impressoes.size(), 1u);
        EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("HOSPITAL SAO JORGE")));
        // The address line is put together from three columns: ENDERECO, a comma with NUMERO, then
        // a dash with BAIRRO.
        EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("RUA DAS FLORES, 120 - CENTRO")));
    }
    // The same desk and document print again, still on A5 from the last round, so the setting
    // alone makes the difference.
    relatorios(QStringLiteral("imprimetituloreceita"), QStringLiteral("NAO"));
    impressoes.clear();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_FALSE(impressoes[0].texto.contains(QStringLiteral("HOSPITAL SAO JORGE")));
}

TEST_F(MesaImpressaoReceitas, theCompanyFoundIsCurrentAgainAfterA4AndA5)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO PLANO"}});
    // The patient's plan now belongs to company 2 while company 1 stays current. The heading must
    // therefore come from a row other than the current one.
    convenio({{"EMPRESA", 2}});
    Dados->Empresas->close();
    Dados->Empresas->open();
    // Fixes the starting point; without it the later checks for 1 could pass or fail for the wrong
    // reason.
    ASSERT_EQ(empresaAtual(), 1);
    relatorios(QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM"));
    const int doc = documento({{"PAPEL", "A4"}});
    TCad_CPSMed& m = mesaNoCadastro();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("CLINICA DO PLANO")));
    // Printing has to look up company 2 for its heading, and afterwards the shared dataset must be
    // on company 1 again for its other users.
    EXPECT_EQ(empresaAtual(), 1);
    db::exec(db(), "UPDATE CPSIMPRESSO SET PAPEL = 'A5' WHERE INDICE = :I", {{"I", doc}});
    m.CPSImpresso()->close();
    m.CPSImpresso()->open();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_TRUE(impressoes[1].texto.contains(QStringLiteral("CLINICA DO PLANO")));
    EXPECT_EQ(empresaAtual(), 1);
}

TEST_F(MesaImpressaoReceitas, theTwoCopiesShowTheSameProfessionalAlsoWithPersonalisedLines)
{
    // With this parameter an A5 document goes to the form with two copies.
    parametro(QStringLiteral("ReceitaA5Dupla"), QStringLiteral("S"));
    // The author differs from the logged user, so a form that took the user's data would show
    // another name.
    medico(kAutora, QStringLiteral("DRA AUTORA"), {{"TIPOCONSELHO", "CRM"}, {"A_CREMEB", "777"}, {"UFCREMEB", "BA"}});
    documento({{"PAPEL", "A5"}, {"A_MEDICOS", kAutora}});
    TCad_CPSMed& m = mesaNoCadastro();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    auto* r = dynamic_cast<TReceitaA5_2*>(impressoes[0].relatorio);
    ASSERT_TRUE(r);
    for (const auto& v : r->vias) {
        EXPECT_EQ(v.Medico->caption, QStringLiteral("DRA AUTORA"));
        // Joined from TIPOCONSELHO, A_CREMEB and UFCREMEB: "CRM", "777" and "BA" give "CRM:777 /
        // BA".
        EXPECT_EQ(v.Conselho->caption, QStringLiteral("CRM:777 / BA"));
    }
    // Counting in the page's text proves that both copies were really printed, not just filled in
    // the form.
    EXPECT_EQ(impressoes[0].texto.count(QStringLiteral("DRA AUTORA")), 2);
    EXPECT_EQ(impressoes[0].texto.count(QStringLiteral("Dipirona 500mg")), 2);

    // From here on the user's own three lines replace name, council and specialty in both copies.
    parametroUsuario(QStringLiteral("AssinaturaRecA5Personalizada"), QStringLiteral("S"));
    parametroUsuario(QStringLiteral("AssinaturaRecA5"), QStringLiteral("Dra. Autora Pediatra"));
    parametroUsuario(QStringLiteral("Titulo1RecA5"), QStringLiteral("CRM 777"));
    parametroUsuario(QStringLiteral("Titulo2RecA5"), QStringLiteral("Pediatria"));
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 2u);
    // r comes from the first print, so these checks rely on the second print filling the same form
    // object.
    for (const auto& v : r->vias) {
        EXPECT_EQ(v.Medico->caption, QStringLiteral("Dra. Autora Pediatra"));
        EXPECT_EQ(v.Conselho->caption, QStringLiteral("CRM 777"));
        EXPECT_EQ(v.Especialidade->caption, QStringLiteral("Pediatria"));
    }
}

TEST_F(MesaImpressaoReceitas, theSignaturePictureIsTheAuthorsAlsoWhenAnotherUserPrints)
{
    parametro(QStringLiteral("ReceitaA5Dupla"), QStringLiteral("S"));
    escreveUserIni(QStringLiteral("S"), QStringLiteral("SemRodapeA5Duplo"), QStringLiteral("N"));
    medico(kAutora, QStringLiteral("DRA AUTORA"));
    // Pure blue and pure red differ in two channels, so the owner of the picture can be told even
    // after lossy JPEG compression.
    const QRgb daAutora = qRgb(0, 0, 255), doUsuario = qRgb(255, 0, 0);
    // Pictures are found by a type made of "medicos" and the professional's code, here
    // "medicos12", and by the name ASSINATURA.
    support::insertRow(imagens(), "IMAGENS", {{"TIPO", "medicos" + QString::number(kAutora)}, {"NOME", "ASSINATURA"},
                                              {"IMAGEM", jpeg(daAutora)}, {"DATA", QDateTime::currentDateTime()}}, "NUMERO");
    support::insertRow(imagens(), "IMAGENS", {{"TIPO", "medicos" + QString::number(kMedico)}, {"NOME", "ASSINATURA"},
                                              {"IMAGEM", jpeg(doUsuario)}, {"DATA", QDateTime::currentDateTime()}}, "NUMERO");
    // The pictures have a transaction of their own, separate from that of the documents.
    SGBD->TransImagens->commitRetaining();
    documento({{"PAPEL", "A5"}, {"A_MEDICOS", kAutora}});
    TCad_CPSMed& m = mesaNoCadastro();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    auto* r = dynamic_cast<TReceitaA5_2*>(impressoes[0].relatorio);
    ASSERT_TRUE(r);
    for (const auto& v : r->vias) {
        ASSERT_FALSE(v.Assinatura->image.isNull());
        // The mask drops the alpha channel and the low four bits of each colour. A blue of 254
        // instead of 255 still gives 0xF0, which absorbs small JPEG differences.
        EXPECT_EQ(v.Assinatura->image.pixel(4, 4) & 0xF0F0F0, daAutora & 0xF0F0F0);
    }
}

TEST_F(MesaImpressaoReceitas, aPhotoReportGoesToTheFourPhotoFormWithItsTickedImages)
{
    // CABECALHO "L" is what sends the document to the photo form. Its INDICE is needed next, since
    // the images are stored under "ImagLaudo" followed by that number.
    const int indice = documento({{"CABECALHO", "L"}, {"TITULO", "LAUDO"}});
    // Five images for a form with four places, to show what happens to the surplus one.
    for (int i = 0; i < 5; ++i)
        imagem(QStringLiteral("ImagLaudo") + QString::number(indice), jpeg(qRgb(10 * i, 0, 0)));
    TCad_CPSMed& m = mesaNoCadastro();
    m.ImpCadImp()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    auto* r = dynamic_cast<TImpLaudoFoto*>(impressoes[0].relatorio);
    ASSERT_TRUE(r);
    // A photo report opens as a preview instead of going straight to the printer.
    EXPECT_FALSE(impressoes[0].direto);
    int ligadas = 0;
    for (report::Picture* f : r->Fotos)
        ligadas += f->enabled ? 1 : 0;
    // The first form takes four pictures and the fifth is not among them.
    EXPECT_EQ(ligadas, 4);
}

TEST_F(MesaImpressaoReceitas, theManualPagePrintsTheReceituarioOrTheA4MedicineList)
{
    TCad_CPSMed& m = mesaNasReceitas();
    ASSERT_TRUE(m.BotaoReceitaMedica()->isEnabled());
    // The texts for form, route and dosage bring their own leading comma, so they can be appended
    // directly to the medicine's name.
    support::insertRow(db(), "CPS7", {{"CODIGOCPS7", codigocps}, {"NOME", "AMOXICILINA 500MG"}, {"MEDICAMENTO", "AMOXICILINA"},
                                      {"QUANTIDADE", 21}, {"TIPO_APRES", ", Capsula"}, {"TIPO_ADM", ", uso oral"},
                                      {"TIPO_POSOLOGIA", ", 3 vezes ao dia"}}, "SEQUENCIA");
    // The row was inserted behind the dataset's back, so it has to be reloaded before printing.
    Dados->CPS7->close();
    Dados->CPS7->open();
    m.BotaoReceitaMedica()->click();
    ASSERT_EQ(impressoes.size(), 1u);
    EXPECT_EQ(impressoes[0].titulo, QStringLiteral("Relatório do TREVANO"));
    // The parameter is changed while the desk is open, and the next click already follows it.
    parametro(QStringLiteral("PapelReceita"), QStringLiteral("A4"));
    m.BotaoReceitaMedica()->click();
    ASSERT_EQ(impressoes.size(), 2u);
    EXPECT_EQ(impressoes[1].titulo, QStringLiteral("Receita Médica"));
    EXPECT_TRUE(impressoes[1].texto.contains(QStringLiteral("AMOXICILINA")));
    EXPECT_TRUE(impressoes[1].texto.contains(QStringLiteral("3 vezes ao dia")));
}

// Follows a compounded product from the stock catalogue into the attendance and onto paper. The
// double click copies it into a row that is still being edited, and printing posts that row first.
TEST_F(MesaImpressaoReceitas, aCompoundedProductIsAddedCopiedAndPrintedPostedFirst)
{
    const QByteArray formula = richtext::rtfOfPlainText(QStringLiteral("Minoxidil 5% 60ml"));
    // The catalogue is reached through the Almoxa connection, while the copy ends up in
    // CPSMANIPULADO on the main one.
    support::insertRow(*Dados->conexoes().Almoxa, "MANIPULADO",
                       {{"INDICE", 3}, {"DESCRICAO", "MINOXIDIL"}, {"OBSERVACAO", formula}, {"ATIVO", "S"}});
    TCad_CPSMed& m = mesaNasReceitas();
    // The catalogue is expected to be open once its page is selected.
    m.PageControl6()->setCurrentWidget(m.tsManipulado());
    ASSERT_TRUE(m.Manipulados()->Manipulados->active());
    ASSERT_EQ(m.Manipulados()->Manipulados->recordCount(), 1);
    m.DBGrid10DblClick();
    db::DataSet& cps = *m.Manipulados()->CPSManipulado;
    EXPECT_EQ(cps.state(), db::State::Insert);
    // The formula is compared as bytes, so its formatting must survive the copy and not just its
    // words.
    EXPECT_EQ(cps.field("TEXTO").asBytes(), formula);
    // A second double click while the row is typed replaces it instead of adding one.
    m.DBGrid10DblClick();
    EXPECT_EQ(cps.state(), db::State::Insert);
    m.ImpCadManip()->click();
    // Back in Browse, the row has been posted by the print button; no separate save was needed.
    EXPECT_EQ(cps.state(), db::State::Browse);
    // The two double clicks left a single row, which confirms that the second did not post the
    // first.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSMANIPULADO WHERE CODIGOCPS = :C", {{"C", codigocps}}).toInt(), 1);
    ASSERT_EQ(impressoes.size(), 1u);
    // Unlike the photo report, this one goes straight to the printer.
    EXPECT_TRUE(impressoes[0].direto);
    EXPECT_TRUE(impressoes[0].texto.contains(QStringLiteral("Minoxidil 5% 60ml")));
}

TEST_F(MesaImpressaoReceitas, aDrugLineOfAVitalSignsEntryIsListedOnlyUnderIt)
{
    parametro(QStringLiteral("ExibeTabAtendSV"), QStringLiteral("N"));   // the page stays
    TCad_CPSMed& m = mesaNasReceitas();
    ASSERT_TRUE(m.TabSinaisVitais());
    ASSERT_TRUE(m.DrogasBalanco());
    // One minute apart, so the two entries have distinct times. insertRow returns the generated
    // EVOLUCAO, which the test uses to move between them.
    const int e1 = support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigocps}, {"CONTEUDO", "SINAIS VITAIS"}, {"TIPO", "7"},
                                                            {"USER1", kUsuario},
                                                            {"DATAHORA", QDateTime::currentDateTime().addSecs(-60)}}, "EVOLUCAO").toInt();
    const int e2 = support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", codigocps}, {"CONTEUDO", "SINAIS VITAIS"}, {"TIPO", "7"},
                                                            {"USER1", kUsuario}, {"DATAHORA", QDateTime::currentDateTime()}}, "EVOLUCAO").toInt();
    db().defaultTransaction().commitRetaining();
    m.MostraPaginaRegistro(m.TabSinaisVitais());
    // The drug lines follow the current entry, so the cursor has to be on e1 before a line is
    // added.
    ASSERT_TRUE(m.Evolucao()->locate(QStringLiteral("EVOLUCAO"), e1));
    if (!m.DrogasBalanco()->active())
        m.DrogasBalanco()->open();
    // The test fills in just name and quantity; the link to the entry and the user must be
    // supplied while the row is added or posted.
    m.DrogasBalanco()->append();
    m.DrogasBalanco()->field("NOME").setAsString(QStringLiteral("SORO FISIOLOGICO"));
    m.DrogasBalanco()->field("QUANTIDADE").setAsInteger(500);
    m.DrogasBalanco()->post();
    // Posting a drug line must not move the list of entries, or the next line would be attached to
    // another one.
    EXPECT_EQ(m.Evolucao()->field("EVOLUCAO").asInteger(), e1);
    EXPECT_EQ(m.DrogasBalanco()->recordCount(), 1);
    // Looks the row up by NUMERO, which holds the entry's EVOLUCAO, and finds the user who added
    // it.
    EXPECT_EQ(coluna("MEDICAMENTOBALANCO", "USER1", "NUMERO", e1).toInt(), kUsuario);
    ASSERT_TRUE(m.Evolucao()->locate(QStringLiteral("EVOLUCAO"), e2));
    // Moving to e2 refreshes the drug list, which is empty there; the line of e1 does not leak
    // into it.
    EXPECT_EQ(m.DrogasBalanco()->recordCount(), 0);
}

}  // namespace

namespace {
namespace WS_UNIDADE {

using receitastest::ReceitasTest;

// Gives the ophthalmic prints the same captured output and connected hooks, but none of the
// helpers of the class above. Its tests therefore name the ini section and the document's kind and
// text themselves.
class MesaImpressaoOftalmica : public ReceitasTest {
protected:
    void SetUp() override
    {
        ReceitasTest::SetUp();
        capturaImpressoes();
        LigaReceitas();
    }
};

TEST_F(MesaImpressaoOftalmica, anOphthalmicUserOrProfessionalGetsTheGlassesWindowOthersTheDocument)
{
    // A single "S", from the user's ini or from the professional's OFTALMO, is enough for the
    // glasses window. "N" in both, or both empty, leads to the printed document.
    const struct {
        const char *usuario, *profissional;
        bool oculos;
    } casos[] = {{"S", "N", true}, {"N", "S", true}, {"N", "N", false}, {"", "", false}};
    documento(QStringLiteral("RECEITA"), richtext::rtfOfPlainText(QStringLiteral("Colirio 5ml")));
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.usuario) + "/" + c.profissional);
        escreveUserIni(QStringLiteral("S"), QStringLiteral("oftalmoUsuario"), QString::fromLatin1(c.usuario));
        db::exec(db(), "UPDATE MEDICOS SET OFTALMO = :O WHERE A_MEDICOS = :M", {{"O", c.profissional}, {"M", kMedico}});
        // OFTALMO was changed by a direct statement, so the shared dataset is reopened to hold the
        // new value.
        Dados->PesquisaMed->close();
        Dados->PesquisaMed->open();
        ASSERT_TRUE(Dados->PesquisaMed->locate("A_MEDICOS", kMedico));
        TCad_CPSMed& m = mesaNoCadastro();
        // Located again after the desk is built, so that the click reads kMedico's row wherever
        // the cursor was left.
        ASSERT_TRUE(Dados->PesquisaMed->locate("A_MEDICOS", kMedico));
        int janelas = 0;
        // Answers the modal window by counting and rejecting it; otherwise nothing would close it
        // during the test.
        modal.answer<TImprimirOculos>([&janelas](TImprimirOculos& d) {
            ++janelas;
            d.reject();
        });
        impressoes.clear();
        m.SpeedButton18Click();
        EXPECT_EQ(janelas, c.oculos ? 1 : 0);
        // A rejected glasses window prints nothing, so each case ends in either one window or one
        // print.
        EXPECT_EQ(impressoes.size(), c.oculos ? 0u : 1u);
        mesa.reset();
    }
}

TEST_F(MesaImpressaoOftalmica, theDocumentPrintsAsAnOphthalmicPrescriptionPreviewedThenTheTitleComesBack)
{
    empresa({{"RAZAOSOCIAL", "CLINICA DE OLHOS"}});
    documento(QStringLiteral("RECEITA"), richtext::rtfOfPlainText(QStringLiteral("Colirio 5ml")));
    escreveUserIni(QStringLiteral("S"), QStringLiteral("oftalmoUsuario"), QStringLiteral("N"));
    // Top margin used in the height check at the end of the loop.
    escreveUserIni(QStringLiteral("relatorios"), QStringLiteral("mgsupreceita"), QStringLiteral("7"));
    const struct {
        const char* titulo;
        bool cabecalho;
    } casos[] = {{"SIM", true}, {"NAO", false}, {"nao", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulo);
        escreveUserIni(QStringLiteral("relatorios"), QStringLiteral("imprimetituloreceita"), QString::fromLatin1(c.titulo));
        TCad_CPSMed& m = mesaNoCadastro();
        // The box is ticked in each round, and the print must still come out as a preview.
        m.CheckBox7()->setChecked(true);
        impressoes.clear();
        QString tituloNaImpressao;
        // Replaces the output so that the title can be read at the moment of printing, since it
        // has been changed back by the time the click returns. The cast to a reference throws if
        // another form arrives. The text stays empty because the pages are not read here.
        SaidaImpresso() = [&](report::Report& r, bool direto) {
            auto& receita = dynamic_cast<TReceita2&>(r);
            tituloNaImpressao = receita.QRLTitulo->caption;
            impressoes.push_back({&r, r.title, {}, direto});
        };
        m.SpeedButton18Click();
        ASSERT_EQ(impressoes.size(), 1u);
        auto& r = dynamic_cast<TReceita2&>(*impressoes[0].relatorio);
        EXPECT_FALSE(impressoes[0].direto);   // always a preview
        EXPECT_EQ(tituloNaImpressao, QStringLiteral("Receita Oftalmológica"));
        // The form carries its usual title again, so a later ordinary prescription does not come
        // out as an ophthalmic one.
        EXPECT_EQ(r.QRLTitulo->caption, QStringLiteral("Receita Médica"));
        EXPECT_EQ(r.QRBandCabecalho->enabled, c.cabecalho);
        // With a heading the band measures the margin of 7 plus 163, or 170 pixels converted to
        // report units; without one it takes no space.
        EXPECT_DOUBLE_EQ(r.QRBandCabecalho->height, c.cabecalho ? report::px(7 + 163) : 0.0);
        // The form's query is bound to the document selected at the desk, not to some other one of
        // the attendance.
        EXPECT_EQ(r.ReceitaImp->param("INDICE").value().toInt(), m.CPSImpresso()->field("INDICE").asInteger());
        mesa.reset();
    }
}

}  // namespace WS_UNIDADE
}  // namespace
