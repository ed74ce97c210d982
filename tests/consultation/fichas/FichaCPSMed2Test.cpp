// The desk's attendance sheet: its collapsing bands, the requested exams, the signature
// picture and director's line, the attendant in the footer, the member number and the
// ophthalmology columns, read back from the rendered pages.
#include <QImage>
#include <QRegularExpression>

#include "FichasFixture.h"
#include "consultation/fichas/xFicha_CPSMed2.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Shape.h"
#include "platform/report/Picture.h"
#include "platform/report/Band.h"

namespace fichacpsmed2test {
namespace {

using fichastest::FichasTest;

// Each test sets codigocps, calls Prepara and then reads the sheet's parts or the text of its
// pages. One sheet can be prepared several times, and several tests use that to show that nothing
// is left over from the previous attendance.
class FichaCPSMed2 : public FichasTest {};

TEST_F(FichaCPSMed2, resultadoVazioRecolheABandaTambemNoLeiauteDeRisco)
{
    const struct {
        const char* leiaute;
        const char* titulo;
    } casos[] = {{"", "Diagnóstico"}, {"RISCO", "Classificação de Risco"}};
    for (const auto& caso : casos) {
        trocaParametro("LayoutFichaAtendimento", QString::fromLatin1(caso.leiaute));
        // The position in the table makes the attendance codes unique: the first layout uses 901
        // and 911, the second 902 and 912.
        const int vazio = atendimento({{"ATENDIMENTO", "DOR"}}, 901 + int(&caso - casos));
        const int cheio = atendimento({{"ATENDIMENTO", "DOR"}, {"RESULTADO", "HEMOGRAMA NORMAL"}}, 911 + int(&caso - casos));
        TFicha_CPSMed2 f;
        f.codigocps = vazio;
        ASSERT_TRUE(f.Prepara());
        EXPECT_FALSE(texto(f.document()).contains(QString::fromUtf8(caso.titulo))) << caso.leiaute;
        EXPECT_EQ(f.resultado.banda->height, 0);
        // The same sheet goes from an empty result to a filled one, so the band that was collapsed
        // to height 0 has to print again.
        f.codigocps = cheio;
        ASSERT_TRUE(f.Prepara());
        EXPECT_TRUE(texto(f.document()).contains(QString::fromUtf8(caso.titulo))) << caso.leiaute;
    }
}

// The text of the desk's "Diagnostico" page prints under "Diagnóstico", apart from the
// conclusion and from the requested exams.
TEST_F(FichaCPSMed2, textoDaPaginaDiagnosticoSaiSobOProprioTitulo)
{
    // RESULTADO prints under "Diagnóstico" and DIAGNOSTICO under "Conclusão Diagnóstica", so the
    // column names do not match the titles. The test checks the order title, result, conclusion.
    const int codigo = atendimento({{"ATENDIMENTO", "DOR"}, {"RESULTADO", "PNEUMONIA LOBAR"}, {"DIAGNOSTICO", "IVAS"}}, 921);
    TFicha_CPSMed2 f;
    f.codigocps = codigo;
    ASSERT_TRUE(f.Prepara());
    const QString t = texto(f.document());
    // The line break is part of the search, so the match is a title that ends its line and not a
    // longer text starting with the same word.
    const qsizetype titulo = t.indexOf(QStringLiteral("Diagnóstico\n"));
    const qsizetype resultado = t.indexOf(QStringLiteral("PNEUMONIA LOBAR"));
    const qsizetype conclusao = t.indexOf(QStringLiteral("Conclusão Diagnóstica"));
    EXPECT_FALSE(t.contains(QStringLiteral("Exames Complementares/Prova Diagnostica")));
    // indexOf gives -1 when the title is missing, and the next comparison would then pass for any
    // result found. The test therefore stops here first.
    ASSERT_GE(titulo, 0) << t.toStdString();
    EXPECT_GT(resultado, titulo);
    EXPECT_GT(conclusao, resultado);
}

TEST_F(FichaCPSMed2, horaDaEntradaEDaSaidaSaemComoHora)
{
    const QDate dia(2026, 12, 17);
    // The hour may be stored with the real date or with 30/12/1899, the zero day of a date-time
    // that holds just a time. Both must print as hours and minutes, 08:05 with its leading zero.
    const struct {
        QDateTime entrada, saida;
        const char *hora, *horaSaida;
    } casos[] = {
        {QDateTime(dia, QTime(14, 35)), QDateTime(dia, QTime(16, 5)), "14:35", "16:05"},
        {QDateTime(QDate(1899, 12, 30), QTime(8, 5)), QDateTime(QDate(1899, 12, 30), QTime(9, 40)), "08:05", "09:40"},
    };
    int codigo = 930;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.hora);
        atendimento({{"ATENDIMENTO", "DOR"}, {"A_DATAFAT", dia}, {"A_HORA", c.entrada}, {"DATASAIDA", dia},
                     {"HORASAIDA", c.saida}},
                    ++codigo);
        TFicha_CPSMed2 f;
        f.codigocps = codigo;
        const QString pdf = saida.filePath(QStringLiteral("ficha%1.pdf").arg(codigo));
        ASSERT_TRUE(f.ExportaPdf(pdf));
        // Runs of blanks and line breaks become one space, so the searches below do not depend on
        // how the PDF text was laid out.
        const QString texto = support::pdfText(pdf).simplified();
        EXPECT_TRUE(texto.contains(QStringLiteral("Data: 17/12/2026"))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral("Hora: ") + QString::fromLatin1(c.hora))) << texto.toStdString();
        // The caption and the value touch on the page: pdftotext may read no blank between them.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Hora de Saida: ?") + QString::fromLatin1(c.horaSaida))
                        .match(texto)
                        .hasMatch())
            << texto.toStdString();
        // Catches an hour field that prints the date part of its value.
        EXPECT_FALSE(texto.contains(QStringLiteral("Hora: 17/12/2026")));
    }
}

TEST_F(FichaCPSMed2, examesDoTipoISaemEmOrdemENenhumNaoImprimeBanda)
{
    atendimento({{"ATENDIMENTO", "DOR"}});
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    // Without requested exams the whole band is switched off, so not even its heading prints. The
    // same sheet must switch it on again once exams exist.
    EXPECT_FALSE(f.exames.banda->enabled);

    for (const auto& [serv, nome] : {std::pair{1, "HEMOGRAMA"}, std::pair{2, "GLICEMIA"}, std::pair{3, "CONSULTA"}})
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", serv}, {"A_NOME", nome}});
    // The row with SEQUENCIA 2 is inserted before the one with 1, so the expected order can come
    // from the sequence and not from the insertion. The third row has TIPO "C" and must stay out.
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 2}, {"CODIGOCPS6", kAtendimento}, {"CODIGOSERV", 2}, {"TIPO", "I"}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 1}, {"CODIGOCPS6", kAtendimento}, {"CODIGOSERV", 1}, {"TIPO", "I"}});
    support::insertRow(db(), "CPS6", {{"SEQUENCIA", 3}, {"CODIGOCPS6", kAtendimento}, {"CODIGOSERV", 3}, {"TIPO", "C"}});
    ASSERT_TRUE(f.Prepara());
    EXPECT_TRUE(f.exames.banda->enabled);
    EXPECT_EQ(f.qrmExCompl->lines, (QStringList{"HEMOGRAMA", "GLICEMIA"}));
    EXPECT_TRUE(texto(f.document()).contains("HEMOGRAMA\nGLICEMIA"));
}

TEST_F(FichaCPSMed2, assinaturaOuRubricaAMaisAntiga)
{
    atendimento({{"ATENDIMENTO", "DOR"}});
    // The signature is blue and numbered "0002", the initials are red and numbered "0001". The
    // colour of the printed picture tells which was chosen, and the lower number must win whatever
    // its kind.
    imagem("medicos5", "ASSINATURA", jpeg(qRgb(0, 0, 255)), "0002");
    imagem("medicos5", "RUBRICA", jpeg(qRgb(255, 0, 0)), "0001");
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    ASSERT_TRUE(f.assinatura.Assinatura->enabled);
    // JPEG is lossy, so the colour is tested against limits and not for exact values: strong red
    // and little blue mean the initials.
    EXPECT_GT(qRed(f.assinatura.Assinatura->image.pixel(4, 4)), 200);
    EXPECT_LT(qBlue(f.assinatura.Assinatura->image.pixel(4, 4)), 60);
    EXPECT_EQ(f.assinatura.w_Medico->caption, "DRA CARLA");
    EXPECT_EQ(f.assinatura.w_Cremeb->caption, "CRM: 1234 / BA");
}

TEST_F(FichaCPSMed2, rodapeNomeiaQuemRegistrouSemMoverOUsuario)
{
    atendimento({{"ATENDIMENTO", "DOR"}});
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.rodape.atendente->caption, "RECEPCIONISTA ANTIGA");
    EXPECT_TRUE(texto(f.document()).contains("RECEPCIONISTA ANTIGA"));
    // Vendedor is a shared dataset that stands on the current user. Finding the attendant's name
    // must not leave it on another record.
    EXPECT_EQ(Dados->Vendedor->field("CODIGO").asInteger(), kUsuario);
}

TEST_F(FichaCPSMed2, diretorSoComOTextoDoRodape)
{
    atendimento({{"ATENDIMENTO", "DOR"}});
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.assinatura.diretor->caption, "");
    // The line above the director's name follows the text: without TextoRodapeFCPSM2 both are
    // absent, and preparing again after setting it brings both.
    EXPECT_FALSE(f.assinatura.linhaDiretor->enabled);
    EXPECT_FALSE(texto(f.document()).contains(QString::fromUtf8("Diretor Médico")));
    parametro("TextoRodapeFCPSM2", "Dr. Diretor Clínico");
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.assinatura.diretor->caption, QString::fromUtf8("Dr. Diretor Clínico"));
    EXPECT_TRUE(f.assinatura.linhaDiretor->enabled);
}

TEST_F(FichaCPSMed2, matriculaCaiSobreValoresEmBranco)
{
    // The attendance's number comes first, then the patient's, and last a third number that
    // neither column holds. Values made of blanks count as missing, or the second and third cases
    // would print blanks.
    const struct {
        QVariant doAtendimento, doPaciente;
        const char* esperado;
    } casos[] = {{"CPS-1", "PAC-1", "CPS-1"}, {"   ", "PAC-1", "PAC-1"}, {" ", " ", "700000000000001"}};
    int n = 920;
    for (const auto& caso : casos) {
        // The cases share one patient, so the patient's number is rewritten before each sheet is
        // prepared.
        db::exec(db(), "UPDATE PACIENTE SET MATRICULA = :M WHERE CODIGOPAC = :P",
                 {{"M", caso.doPaciente}, {"P", kPaciente}});
        atendimento({{"ATENDIMENTO", "DOR"}, {"MATRICULA", caso.doAtendimento}}, ++n);
        TFicha_CPSMed2 f;
        f.codigocps = n;
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.campos.valor("MATCNS"), caso.esperado);
    }
}

// "Tipo de Atend.:" names the kind of the attendance, not its code.
TEST_F(FichaCPSMed2, tipoDeAtendimentoSaiPeloNome)
{
    // Codes 1 and 2 have names of their own. Both 3 and 7 give "Internamento", which shows that
    // the name is not tied to code 3 alone.
    const struct {
        int codigopla;
        const char* esperado;
    } casos[] = {{1, "Eletivo"}, {2, "Emergência"}, {3, "Internamento"}, {7, "Internamento"}};
    int n = 940;
    for (const auto& caso : casos) {
        atendimento({{"ATENDIMENTO", "DOR"}, {"CODIGOPLA", caso.codigopla}}, ++n);
        TFicha_CPSMed2 f;
        f.codigocps = n;
        ASSERT_TRUE(f.Prepara());
        EXPECT_EQ(f.campos.valor("TIPOATEND"), QString::fromUtf8(caso.esperado)) << caso.codigopla;
    }
}

TEST_F(FichaCPSMed2, oftalmologiaAlinhaAsColunas)
{
    // Each value fills a column of 20 characters. "40" is followed by 18 blanks, and the 25
    // letters of the other eye are cut to 20, so the second caption stays in place.
    const QString texto = TextoOftalmoFicha({{"ACUIDADEOD", "40"}, {"ACUIDADEOE", QString(25, 'x')}});
    EXPECT_TRUE(texto.startsWith("Acuidade visual s/c - (OD) : 20/40" + QString(18, ' ') + "  (OE): 20/" + QString(20, 'x') +
                                 "\r"));
    atendimento({{"ATENDIMENTO", "DOR"}, {"EXAME", "PUPILAS"}});
    support::insertRow(db(), "CPSOFTALMO", {{"CODIGOCPS", kAtendimento}, {"ACUIDADEOD", "40"}});
    // The ophthalmology text is printed for a user with this setting, and the heading is then
    // "Atendimento".
    parametroUsuario("oftalmoUsuario", "S");
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.QRLabel35->caption, "Atendimento");
    // The size is asserted first because first() must not be called on an empty list.
    ASSERT_EQ(f.w_ExOft->lines.size(), 2);
    EXPECT_TRUE(f.w_ExOft->lines.first().startsWith("Acuidade visual s/c - (OD) : 20/40" + QString(18, ' ')));
}

TEST_F(FichaCPSMed2, profissionalDesconhecidoNaoHerdaONomeAnterior)
{
    atendimento({{"ATENDIMENTO", "DOR"}});
    // No professional has the code 999. Preparing this attendance after one with a known doctor
    // shows whether the name and registration are cleared when the lookup finds nothing.
    atendimento({{"ATENDIMENTO", "DOR"}, {"MEDRESP", 999}}, 950);
    TFicha_CPSMed2 f;
    f.codigocps = kAtendimento;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.assinatura.w_Medico->caption, "DRA CARLA");
    f.codigocps = 950;
    ASSERT_TRUE(f.Prepara());
    EXPECT_EQ(f.assinatura.w_Medico->caption, "");
    EXPECT_EQ(f.assinatura.w_Cremeb->caption, "");
    EXPECT_FALSE(texto(f.document()).contains("DRA CARLA"));
}

}  // namespace
}  // namespace fichacpsmed2test
