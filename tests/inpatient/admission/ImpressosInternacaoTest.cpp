// The admission sheets, the record cover, the wristband, the SUS sheets and the plan's
// authorization guides of an inpatient stay, read back as text.
#include <QDateTime>
#include <functional>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include "ParametrosNoTeste.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "inpatient/admission/FormularioInternacao.h"
#include "inpatient/admission/xEtiquetaPacPulseira1.h"
#include "inpatient/admission/xFIAO.h"
#include "inpatient/admission/xFicha_CapaInterna.h"
#include "inpatient/admission/xFicha_InterSUSPac.h"
#include "inpatient/admission/xImpressosInternacao.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "inpatient/admission/xRelProrrogacao.h"
#include "inpatient/admission/xficha_admissao_frente.h"
#include "platform/db/Statement.h"
#include "platform/report/Barcode.h"
#include "platform/report/BarcodeEncoder.h"
#include "platform/report/DocumentPainter.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace impressosinternacaotest {
namespace {

// Drives the printed sheets of an inpatient stay and checks the text, captions, geometry and files
// that come out. The fixture seeds one company, patient, bed and SUS attendance 800 and moves the
// datasets to it. A test then calls a sheet's Prepara and reads the document through this helper,
// or runs a print routine whose preview is caught by a scripted modal. Sheets reached through
// functions returning a reference keep their state between calls, so tests set flags and captions
// before relying on them. Rows changed by SQL need a refresh or a new positioning before a sheet
// sees them.
QString textos(const report::Document& d)
{
    return d.texts().join('\n');
}

class ImpressosInternacao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        // The base fixture has to come first: the inserts below go through its db().
        dadostest::DadosTest::SetUp();
        entra();
        // Firebird's UPDATE OR INSERT with MATCHING (CODIGO) overwrites company 1 if the row is
        // already there, where a plain INSERT would break on a duplicate key.
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO, CIDADE, UF, TELEFONE) VALUES "
                       "(1, 'HOSPITAL SAO LUCAS', 'HSL', 'Aracaju', 'SE', '7933334444') MATCHING (CODIGO)");
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        // APELIDO, COR and SISPRENATAL are read back by the tests: COR 3 prints as "3-PARDA", and
        // the wristband takes LULU before A_NOME.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}, {"SEXO", "F"},
                                              {"APELIDO", "LULU"}, {"MAE", "ANA SOUZA"}, {"COR", "3"},
                                              {"NASC", QDateTime(QDate(1990, 5, 20), QTime())},
                                              {"SISPRENATAL", "998877"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "MATERNIDADE"}});
        // A_GRUPO ties the bed to its ward, so attendance 800 reaches MATERNIDADE by A_LEITO 12,
        // then A_GRUPO 3, then A_ALA 3.
        support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_GRUPO", 3}, {"A_NOME", "LEITO 12"}});
        // Sheets date themselves by A_DATAFAT. The patient was born on 20/05/1990, so on
        // 12/03/2025 she is 34, about two months short of 35; an age taken from today's clock
        // would not match.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"A_LEITO", 12},
                                          {"A_DATAFAT", QDateTime(QDate(2025, 3, 12), QTime())},
                                          {"RESPONSAVEL", "JOSE SOUZA"}});
        // The company row was written by SQL, past this dataset, so it is closed and opened again
        // to read the new values.
        Dados->Empresas->close();
        Dados->Empresas->open();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no sheet is prepared on
        // a wrong attendance.
        ASSERT_TRUE(impint::posicionaAtendimento(800));
    }
    // The texts of the preview `acao` opens ("" when none opens).
    QString textoDaPrevia(const std::function<void()>& acao)
    {
        QString texto;
        // The answer is registered before acao runs, since the preview is modal and acao returns
        // after it is closed. The text is copied out while the window still exists, and Rejected
        // closes it.
        modal.answer<report::PreviewWindow>([&texto](report::PreviewWindow& w) {
            texto = w.document().texts().join('\n');
            return QDialog::Rejected;
        });
        acao();
        return texto;
    }
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
};

TEST_F(ImpressosInternacao, obstetricaEmBrancoNaoImprimeDadosDaPaciente)
{
    TFIAO& f = FichaFIAO();
    // The sheet is a shared object and the flag may still be set from an earlier use, so it is
    // given a value explicitly.
    f.branco = false;
    QString t = textos(f.Prepara());
    EXPECT_TRUE(t.contains("3-PARDA"));
    EXPECT_TRUE(t.contains("LEITO 12"));
    EXPECT_TRUE(t.contains("998877"));
    EXPECT_EQ(f.Valor("IDADE")->caption, "34");

    f.branco = true;
    t = textos(f.Prepara());
    // These values are all in the seeded rows. The second Prepara works on the same sheet object,
    // so a caption it failed to clear would still show here.
    for (const char* ausente : {"3-PARDA", "LEITO 12", "998877", "LUCIA SOUZA", "JOSE SOUZA"})
        EXPECT_FALSE(t.contains(ausente)) << ausente;
    EXPECT_EQ(f.Valor("IDADE")->caption, "");
    // A blank form keeps the company's name and the printed captions; the patient's values are
    // what goes.
    EXPECT_TRUE(t.contains("HOSPITAL SAO LUCAS"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("N Cartão de Gestante")));
}

TEST_F(ImpressosInternacao, perguntaDoFormularioEmBranco)
{
    // Answering Yes is what sets branco, which is read afterwards from the same shared sheet.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Formulário em Branco?"), ui::Button::Yes);
    bool mostrou = false;
    // The flag tells a preview that opened from a print routine that returned without showing one.
    modal.answer<report::PreviewWindow>([&mostrou](report::PreviewWindow&) {
        mostrou = true;
        return QDialog::Rejected;
    });
    ImprimeFIAO(800);
    EXPECT_TRUE(FichaFIAO().branco);
    EXPECT_TRUE(mostrou);
}

TEST_F(ImpressosInternacao, coresDaPaciente)
{
    // Pairs of stored code and printed text. Letters and digits are both accepted, with different
    // texts: P gives "PARDO" and 3 gives "3-PARDA". An unlisted code such as 7, or an empty one,
    // gives an empty text.
    const char* const casos[][2] = {{"P", "PARDO"},   {"B", "BRANCO"}, {"N", "NEGRO"},     {"A", "AMARELA"},
                                    {"I", "INDIGINA"}, {"S", "SEM INFORMACAO"}, {"1", "1-BRANCA"},
                                    {"2", "2-PRETA"}, {"3", "3-PARDA"}, {"4", "4-AMARELA"}, {"5", "5-INDIGENA"},
                                    {"9", "9-SEM INFORMAÇÃO"}, {"7", ""}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(impint::corDoPaciente(c[0]), QString::fromUtf8(c[1])) << c[0];
}

TEST_F(ImpressosInternacao, idadeCompletaSemNascimento)
{
    // With no WHERE this clears the birth date of each patient in the table. The attendance is
    // positioned again below so that the datasets carry the null.
    db::exec(db(), "UPDATE PACIENTE SET NASC = NULL");
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    // The parameter has to be in force before Prepara, which works out the age caption.
    const admissaotest::ParametrosNoTeste p({{"idadecompleta", "S"}});
    TFicha_admissao_frente frente;
    frente.Prepara();
    EXPECT_EQ(frente.Valor("IDADE")->caption, QString::fromUtf8("Não Informada"));
    TFicha_admissao_verso verso;
    verso.Prepara();
    EXPECT_EQ(verso.Valor("IDADE")->caption, QString::fromUtf8("Não Informada"));
    // The infection sheet prints whole years, 0 without a birth date.
    TFichaInfeccao infeccao;
    infeccao.Prepara();
    EXPECT_EQ(infeccao.Valor("IDADE")->caption, "0");
}

TEST_F(ImpressosInternacao, folhaSUSComLinhaDeDataPorExtenso)
{
    EXPECT_EQ(impint::dataPorExtenso(QDate(2025, 3, 12)), QString::fromUtf8("12 de Março de 2025"));
    TFicha_InterSUSPac1& f = FichaInterSUSPac1();
    QString t = textos(f.Prepara());
    // The city comes from the company row, where it is stored as "Aracaju" and printed in
    // capitals; the date is the attendance's A_DATAFAT.
    EXPECT_EQ(f.LocalData1->caption, QString::fromUtf8("ARACAJU, 12 de Março de 2025"));
    EXPECT_EQ(f.LocalData2->caption, f.LocalData1->caption);
    EXPECT_EQ(f.w_Ala->caption, "MATERNIDADE");
    EXPECT_EQ(f.w_Leito->caption, "LEITO 12");
    EXPECT_TRUE(t.contains("JOSE SOUZA"));
    {
        // A city given by the parameter takes the place of the company's and is printed as typed,
        // with no change to capitals.
        const admissaotest::ParametrosNoTeste p({{"CidadeFichaInterSUSPac1", "Estancia"}});
        f.Prepara();
        EXPECT_EQ(f.LocalData1->caption, QString::fromUtf8("Estancia, 12 de Março de 2025"));
    }
    // A bed without a row leaves the captions as they were.
    db::exec(db(), "UPDATE CPS1 SET A_LEITO = 99");
    // The UPDATE went past the dataset; without this refresh it would still hold bed 12 and the
    // check below would prove nothing.
    Dados->CPS1->refresh();
    f.Prepara();
    EXPECT_EQ(f.w_Leito->caption, "LEITO 12");
}

TEST_F(ImpressosInternacao, folhaSUSExigeCremebDoSolicitante)
{
    // The seeded attendance names no requesting doctor, so the print stops with this error and
    // then throws db::Abort instead of returning normally.
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem o CREMEB do Solicitante\r"
                                                "     Favor Preencher o Campo CREMEB do Solicitante    "));
    EXPECT_THROW(ImprimeInterSUSPac1(800, false, true), db::Abort);
}

TEST_F(ImpressosInternacao, capaComAlaLeitoEIdade)
{
    TFicha_CapaInterna& f = FichaCapaInterna();
    // Ward and bed are put on the sheet by the caller before Prepara; the age and the attendance
    // number are filled in from the record.
    f.w_Ala->caption = "MATERNIDADE";
    f.w_Leito->caption = "LEITO 12";
    const QString t = textos(f.Prepara());
    EXPECT_TRUE(t.contains(QString::fromUtf8("PRONTUÁRIO")));
    EXPECT_TRUE(t.contains("LEITO 12"));
    EXPECT_EQ(f.Valor("IDADE")->caption, "34");
    EXPECT_EQ(f.Valor("CODIGOCPS")->caption, "800");
}

TEST_F(ImpressosInternacao, fichaDeInternamentoComTextosDoProntuario)
{
    db::exec(db(), "UPDATE CPS1 SET ATENDIMENTO = 'Dor pelvica', HPP = 'Nega'");
    // Makes the dataset pick up the two texts just written by SQL, which the sheet prints under
    // its numbered headings.
    Dados->CPS1->refresh();
    TFormInternacao& f = FormInternacao();
    const QString t = textos(f.Prepara());
    EXPECT_TRUE(t.contains("1 - ANAMNESE/QUEIXA PRINCIPAL:"));
    EXPECT_TRUE(t.contains("Dor pelvica"));
    EXPECT_TRUE(t.contains("Nega"));
    EXPECT_EQ(f.Valor("LEITO")->caption, "LEITO 12");
}

// The codes zbarimg reads on the page.
QStringList codigosLidos(const report::Document& doc, const QString& pasta)
{
    const report::Page& pagina = doc.pages.front();
    // Twelve pixels for each page unit: the 290 by 25 wristband becomes an image of 3480 by 300,
    // enough for the narrow bars to stay apart.
    const qreal escala = 12;
    QImage img(QSize(int(pagina.size.width() * escala), int(pagina.size.height() * escala)), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the reader needs a light background around the
    // bars.
    img.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&img);
        report::paintPage(p, pagina, escala, escala);
    }
    const QString png = QDir(pasta).filePath("pulseira.png");
    img.save(png);
    QProcess z;
    // With --raw zbarimg prints the data without the symbology prefix, and -q drops its summary,
    // so the output can be compared as it stands.
    z.start("zbarimg", {"-q", "--raw", png});
    // A timeout or a program that did not start gives a marker that cannot match an expected code,
    // so it is not mistaken for a page without codes, which gives an empty list.
    if (!z.waitForFinished(30000))
        return {"<zbarimg>"};
    return QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_F(ImpressosInternacao, pulseiraComCodigoDeBarrasLido)
{
    TEtiquetaPacPulseira1& e = EtiquetaPacPulseira1();
    // The empty first argument leaves the name to the patient's record, and the second is printed
    // as given in the bed caption.
    const report::Document& doc = e.Prepara({}, "LEITO:");
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NEAR(doc.pages.front().size.width(), 290, 0.01);
    EXPECT_NEAR(doc.pages.front().size.height(), 25, 0.01);
    EXPECT_EQ(e.Nome->caption, "LULU");   // the social name first
    EXPECT_EQ(e.Registro->caption, "REGISTRO: 71");
    EXPECT_EQ(e.Nascimento->caption, "DT. NASC.: 20/05/1990");
    EXPECT_EQ(e.Admissao->caption, "DT. ADM. : 12/03/2025");
    EXPECT_EQ(e.Empresa->caption, "HSL");
    EXPECT_EQ(e.Leito->caption, "LEITO:");
    // Code set A from its start character on.
    const report::EncodedSymbol s = report::encodeSymbol(report::Symbology::Code128A, "800");
    ASSERT_TRUE(s.ok());
    ASSERT_GE(s.bars.size(), 3u);
    // Start A of Code 128 has widths 2 1 1 4 1 2, bar and space in turn: bars at 0 (2 wide), 3 and
    // 8 (1 wide). In start B and start C the third bar begins at 6, so the 8 tells set A from
    // them.
    EXPECT_EQ(s.bars[0], QRectF(0, 0, 2, 50));
    EXPECT_EQ(s.bars[1], QRectF(3, 0, 1, 50));
    EXPECT_EQ(s.bars[2], QRectF(8, 0, 1, 50));
    // The skip comes after the geometry and caption checks, so a machine without the reader still
    // runs those.
    if (QStandardPaths::findExecutable("zbarimg").isEmpty())
        GTEST_SKIP() << "zbarimg missing";
    EXPECT_EQ(codigosLidos(doc, pasta.path()), QStringList{"800"});
}

TEST_F(ImpressosInternacao, pulseiraNasPosicoesAlternativas)
{
    TEtiquetaPacPulseira1& e = EtiquetaPacPulseira1();
    e.Prepara();
    // The position is copied now because the next Prepara moves the same object.
    const qreal normal = e.CodigoBarras->geometry.left();
    const admissaotest::ParametrosNoTeste p({{"InstPulseiraPosicoes", "S"}});
    e.Prepara();
    EXPECT_NEAR(e.CodigoBarras->geometry.left(), report::px(156), 0.01);
    EXPECT_NEAR(e.Mae->geometry.left(), report::px(320), 0.01);
    EXPECT_NE(normal, e.CodigoBarras->geometry.left());
}

TEST_F(ImpressosInternacao, historicoDeTransferenciasImprimeCapaEPulseira)
{
    // The hooks are shared by the whole program. Emptying them first proves that LigaAdmissao
    // fills them, and emptying them at the end keeps them out of later tests.
    Ganchos_SinteseTransf() = {};
    LigaAdmissao();
    ASSERT_TRUE(Ganchos_SinteseTransf().CapaInternamento);
    ASSERT_TRUE(Ganchos_SinteseTransf().Pulseira);
    QStringList previstos;
    const auto previa = [&previstos](report::PreviewWindow& w) {
        previstos << w.document().texts().join('\n');
        return QDialog::Rejected;
    };
    modal.answer<report::PreviewWindow>(previa);
    // Ward and bed arrive as arguments and win over the record, whose bed is still LEITO 12.
    Ganchos_SinteseTransf().CapaInternamento("UTI ADULTO", "UTI 40");
    modal.answer<report::PreviewWindow>(previa);
    // Here a name is passed, so the wristband prints LUCIA SOUZA and not the LULU it takes from
    // the record when the argument is empty.
    Ganchos_SinteseTransf().Pulseira("LUCIA SOUZA", "LEITO:UTI ADULTO,UTI 40");
    ASSERT_EQ(previstos.size(), 2);
    EXPECT_TRUE(previstos[0].contains("UTI 40"));
    EXPECT_TRUE(previstos[0].contains(QString::fromUtf8("PRONTUÁRIO")));
    EXPECT_TRUE(previstos[1].contains("LEITO:UTI ADULTO,UTI 40"));
    EXPECT_TRUE(previstos[1].contains("LUCIA SOUZA"));
    Ganchos_SinteseTransf() = {};
}

TEST_F(ImpressosInternacao, fichaDeAcompanhamentoSUSPelaChaveEComEspecialidade)
{
    // Without the parameter the follow-up sheet is not part of the SUS sheet's print.
    EXPECT_FALSE(FichaAcompanhamentoNaFolhaSUS());
    {
        const admissaotest::ParametrosNoTeste p({{"InstFichaAcompanhamentoSUS", "S"}});
        EXPECT_TRUE(FichaAcompanhamentoNaFolhaSUS());
    }
    // The seeded attendance has no ESPECIALIDADE, so the first try aborts; the same call goes
    // through once the field is filled and the dataset refreshed.
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem a Especialidade\r"
                                                "Favor Preencher o Campo Especialidade"));
    EXPECT_THROW(ImprimeFichaAcompanhamentoSUS(800, false), db::Abort);
    db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = 4");
    Dados->CPS1->refresh();
    const QString previsto = textoDaPrevia([] { ImprimeFichaAcompanhamentoSUS(800, false); });
    EXPECT_TRUE(previsto.contains("LUCIA SOUZA"));
}

TEST_F(ImpressosInternacao, capaInternacaoDaMesaImprimeAsFolhasSUS)
{
    Ganchos_ImpressoesAtendimento() = {};
    LigaAdmissao();
    ASSERT_TRUE(Ganchos_ImpressoesAtendimento().FichaInterSUSPac);
    ASSERT_TRUE(Ganchos_ImpressoesAtendimento().FichaInterSUSPac1);
    const GanchosImpressoesAtendimento& g = Ganchos_ImpressoesAtendimento();
    // Both calls go through the hooks and not the print functions, so they also check that each
    // hook is tied to its own sheet.
    EXPECT_TRUE(textoDaPrevia([&g] { g.FichaInterSUSPac(800, false); }).contains("LUCIA SOUZA"));
    EXPECT_TRUE(textoDaPrevia([&g] { g.FichaInterSUSPac1(800, false); })
                    .contains(QString::fromUtf8("ARACAJU, 12 de Março de 2025")));
    Ganchos_ImpressoesAtendimento() = {};
}

// Adds a doctor and two requests on attendance 800, differing in TIPO, TIPOINT, days and history,
// so that a guide repeated or left out shows in the texts.
class Prorrogacoes : public ImpressosInternacao {
protected:
    void SetUp() override
    {
        ImpressosInternacao::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"}});
        support::insertRow(db(), "PRORROGACAO", {{"NUMERO", 1}, {"CODIGOCPS", 800}, {"A_MEDICOS", 30}, {"TIPO", 0},
                                                 {"TIPOINT", "4"}, {"DIARIAS", 3}, {"HISTORICO", "Gestante 39s"}});
        support::insertRow(db(), "PRORROGACAO", {{"NUMERO", 2}, {"CODIGOCPS", 800}, {"A_MEDICOS", 30}, {"TIPO", 1},
                                                 {"TIPOINT", "0"}, {"DIARIAS", 2}, {"HISTORICO", "Pos-parto"}});
    }
};

TEST_F(Prorrogacoes, duasSolicitacoesDuasGuiasEDoisPdf)
{
    RelatorioCombinadoProntuario combinado;
    SaidaProntuario saida;
    // SaidaProntuario holds just a pointer, so the combined report has to outlive the call; with
    // it set, the guides are collected there.
    saida.combinado = &combinado;
    // The result is the number of guides produced, one for each PRORROGACAO row of the attendance.
    EXPECT_EQ(ImprimeProrrogacoes(800, saida, false, true), 2);
    ASSERT_EQ(combinado.guardados().size(), 2u);
    const QString t = textos(combinado.composto.render());
    EXPECT_TRUE(t.contains("Gestante 39s"));
    EXPECT_TRUE(t.contains("Pos-parto"));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Obstétrica")));
    EXPECT_TRUE(t.contains(QString::fromUtf8("Prorrogação")));
    EXPECT_TRUE(t.contains("DRA ANA"));

    SaidaProntuario pdf;
    // With a folder and no combined report the guides go to PDF files, in a subfolder named after
    // the attendance. The test does not create that folder beforehand.
    pdf.pastaPdf = pasta.filePath("pdf");
    EXPECT_EQ(ImprimeProrrogacoes(800, pdf, false, true), 2);
    const QDir d(pdf.pastaPdf + "/prontuario_800");
    EXPECT_TRUE(d.exists("prorrogacao 1.pdf"));
    EXPECT_TRUE(d.exists("prorrogacao 2.pdf"));
    // Attendance 801 does not exist in this fixture: nothing to print gives 0, with no error
    // raised.
    EXPECT_EQ(ImprimeProrrogacoes(801, pdf, false, true), 0);
}

TEST_F(Prorrogacoes, nomesDoTipoDeInternacao)
{
    // Codes 0 to 4 have names; 5 and the empty code give an empty text. Code 4 is the one the
    // first seeded request carries, hence the "Obstétrica" expected on its guide.
    const char* const casos[][2] = {{"0", "Clínica"}, {"1", "Eletiva"}, {"2", "Cirúrgica"}, {"3", "Urgência"},
                                    {"4", "Obstétrica"}, {"5", ""}, {"", ""}};
    for (const auto& c : casos)
        EXPECT_EQ(NomeTipoInternacao(c[0]), QString::fromUtf8(c[1])) << c[0];
}

}  // namespace
}  // namespace impressosinternacaotest
