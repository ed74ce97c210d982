// The inpatient labels of the bed board: the bytes of each layout against its file, and
// the buttons' quantity, port and error paths through a file printer.
#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "LeitosFixture.h"
#include "core/xRotinasDatas.h"
#include "inpatient/beds/xEtiquetasInternado.h"
#include "inpatient/beds/xLigaLeitos.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace leitostest {
namespace {

// Reads the file as raw bytes, with no text conversion, so line ends compare exactly as stored. A
// file that cannot be opened gives a marker holding its name instead of an empty array, so the
// comparison fails and shows which file was not found.
QByteArray arquivoEtiqueta(const QString& nome)
{
    QFile f(QStringLiteral(WS_TEST_DATA_DIR "/etiquetas/") + nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo " + nome.toUtf8() + ">");
}

// The accented name makes the character conversion of codifica part of each comparison. The label
// files depend on these values: a change here means new contents for them.
DadosEtiquetaInternado jose()
{
    DadosEtiquetaInternado d;
    d.nome = QStringLiteral("JOSÉ DA CONCEIÇÃO FERREIRA DOS SANTOS NETO");
    d.leito = QStringLiteral("UTI ADULTO LEITO 07");
    d.convenio = QStringLiteral("SUS");
    d.internacao = QDate(2026, 12, 10);
    d.codigocps = QStringLiteral("123456");
    d.nascimento = QDate(1980, 5, 17);
    d.medico = QStringLiteral("DRA ANA PAULA");
    d.tipo = QStringLiteral("2");
    d.mae = QStringLiteral("MARIA");
    d.cpf = QStringLiteral("12345678901");
    return d;
}

TEST(EtiquetasInternado, plainTextRowsAreHalfTheQuantityRoundedUpWithTheOddLabelOnTheLeft)
{
    // Quantities 1 and 2 both take one row and 3 takes two, so the loop covers a row with an odd
    // label, a full row, and a full row followed by an odd one.
    for (int q : {1, 2, 3}) {
        const QByteArray bytes = devices::PortaEtiqueta::codifica(EtiquetasInternado::Texto(jose(), q, "46"));
        EXPECT_EQ(bytes, arquivoEtiqueta(QStringLiteral("texto-%1.prn").arg(q))) << "quantidade " << q;
    }
    // Quantity 0 gives no label rows, yet the text is not empty: character 26 and a line end
    // remain.
    EXPECT_EQ(EtiquetasInternado::Texto(jose(), 0, "46"), QString(QChar(26)) + "\r\n");
}

TEST(EtiquetasInternado, epl2AndZplLayoutsByteForByte)
{
    QByteArray epl2 = arquivoEtiqueta("epl2-2.prn");
    // The file holds a placeholder for the age, filled here from the same admission and birth
    // dates as jose(). If those dates change there, they must change here too. The wording of the
    // age comes from IdadeExtenso, so this test does not pin it.
    epl2.replace("{IDADE}", devices::PortaEtiqueta::codifica(IdadeExtenso(QDate(2026, 12, 10), QDate(1980, 5, 17))));
    EXPECT_EQ(devices::PortaEtiqueta::codifica(EtiquetasInternado::EPL2(jose(), 2)), epl2);
    // With no labels the opening N and the closing P1 are still sent, with nothing between them.
    EXPECT_EQ(EtiquetasInternado::EPL2(jose(), 0), "N\r\n\r\nP1\r\n\r\n");
    EXPECT_EQ(devices::PortaEtiqueta::codifica(EtiquetasInternado::ZPL(jose(), 1)), arquivoEtiqueta("zpl-1.prn"));
}

TEST(EtiquetasInternado, valuesCannotCarryCommandsOfTheirLayout)
{
    DadosEtiquetaInternado d = jose();
    // Each layout drops only what has a meaning in its own language. ZPL loses ^ and ~ but keeps
    // the quotes; EPL2 loses the quotes but keeps ^ and ~. In both, the closing mark follows JR
    // directly, so the form feed, character 12, is gone too.
    d.nome = QStringLiteral("ANA \"X\"^XZ~JR") + QChar(12);
    EXPECT_TRUE(EtiquetasInternado::ZPL(d, 1).contains("^FDANA \"X\"XZJR^FS"));
    EXPECT_TRUE(EtiquetasInternado::EPL2(d, 1).contains("\"Paciente..:ANA X^XZ~JR\""));
    EXPECT_TRUE(EtiquetasInternado::Texto(d, 2, "1").startsWith("Nome.:ANA \"X\"^XZ~JR"));
}

TEST(EtiquetasInternado, aNameEndingInABackslashStillClosesItsEpl2Field)
{
    // Byte for byte: the name's field closes, and so does one cut to its width right
    // after a backslash.
    DadosEtiquetaInternado d = jose();
    // In EPL2 a backslash before a quote makes the quote part of the text, so a name ending in one
    // would leave the field open and swallow what follows.
    d.nome = QStringLiteral("JOSE DA SILVA\\");
    // The expected label is the one for jose() with only the name field swapped, which proves that
    // the backslash changes nothing else on the label.
    QByteArray esperado = devices::PortaEtiqueta::codifica(EtiquetasInternado::EPL2(jose(), 1));
    const qsizetype campo = esperado.indexOf("\"Paciente..:");
    // indexOf gives -1 when the field is missing; stopping here keeps replace from working with a
    // bad position.
    ASSERT_GT(campo, 0);
    const qsizetype fim = esperado.indexOf("\r\n", campo);
    esperado.replace(campo, fim - campo, "\"Paciente..:JOSE DA SILVA\"");
    EXPECT_EQ(devices::PortaEtiqueta::codifica(EtiquetasInternado::EPL2(d, 1)), esperado);
    // The literal holds two backslashes between MOUR and ES. They are removed before the cut to 25
    // characters: 24 up to MOUR plus the E make 25, and the S falls off. Cutting first would have
    // left a backslash as the 25th character.
    d.nome = QStringLiteral("JOSE DA SILVA SAURO MOUR\\\\ES");
    EXPECT_TRUE(devices::PortaEtiqueta::codifica(EtiquetasInternado::EPL2(d, 1))
                    .contains("A38,115,0,1,2,2,N,\"Paciente..:JOSE DA SILVA SAURO MOURE\"\r\n"));
}

TEST(EtiquetasInternado, accommodationOfTheStay)
{
    EXPECT_EQ(EtiquetasInternado::Acomodacao("1"), "ENF");
    EXPECT_EQ(EtiquetasInternado::Acomodacao("2"), "APTO");
    EXPECT_EQ(EtiquetasInternado::Acomodacao("3"), "UTI");
    // An unknown code gives an empty text, not one of the three known names.
    EXPECT_EQ(EtiquetasInternado::Acomodacao("9"), "");
}

class EtiquetasDoQuadro : public Leitos {
protected:
    // The port set here is the destination that the printed job must carry.
    QString userIni() const override { return QStringLiteral("[impressao]\r\nportprint2=/tmp/etiquetas-leito\r\n"); }
    QString configIni() const override { return QStringLiteral("[etiqueta]\r\nmodelo=1\r\n"); }

    void SetUp() override
    {
        Leitos::SetUp();
        devices::PortaEtiqueta::instala(&impressora);
        const int clinica = ala("CLINICA");
        // The mother and CPF given here are what the ZPL test looks for on the label.
        internacao(paciente("ANA SILVA", {{"MAE", "BEATRIZ"}, {"A_CPF", "11122233344"}}), leito(clinica, "L-01"),
                   QDateTime(QDate::currentDate().addDays(-2), QTime(8, 0)));
    }

    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture dies. The board goes next, while the base fixture is still up.
        devices::PortaEtiqueta::instala(nullptr);
        DestroiLeitos();
        Leitos::TearDown();
    }

    TOcupLeito& quadro()
    {
        TOcupLeito& b = TOcupLeito::Instancia();
        b.FormActivate();
        return b;
    }

    devices::ImpressoraEtiquetaArquivo impressora;
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(EtiquetasDoQuadro, thePlainTextLabelGoesToTheSecondPortAndTheBoardCloses)
{
    TOcupLeito& b = quadro();
    // The answer is queued before the click, because the click runs the dialog and returns only
    // after it was answered.
    dialogs.expectInput("Informe a quantidade...", QStringLiteral("2"));
    b.BotaoEtiqueta->click();
    ASSERT_EQ(impressora.trabalhos.size(), 1u);
    EXPECT_EQ(impressora.trabalhos[0].destino, "/tmp/etiquetas-leito");
    EXPECT_TRUE(impressora.trabalhos[0].bytes.startsWith("Nome.:ANA SILVA"));
    EXPECT_EQ(b.Codigocps, 0);
}

TEST_F(EtiquetasDoQuadro, cancelOrAQuantityThatIsNotAWholeNumberPrintsNothing)
{
    TOcupLeito& b = quadro();
    // A null answer stands for Cancel, so no error is expected; the two texts that are not whole
    // numbers each bring the error message. Each of the three label buttons gets one of these
    // cases.
    dialogs.expectInput("Informe a quantidade...", std::nullopt);
    b.BotaoEtiqueta->click();
    dialogs.expectInput("Informe a quantidade...", QStringLiteral("2,5"));
    dialogs.expect(ui::Error, "'2,5' não é um número inteiro válido");
    b.BotaoTLP2844->click();
    dialogs.expectInput("Quantidade", QStringLiteral("x"));
    dialogs.expect(ui::Error, "'x' não é um número inteiro válido");
    b.BotaoBematech->click();
    EXPECT_TRUE(impressora.trabalhos.empty());
}

TEST_F(EtiquetasDoQuadro, aPortThatFailsIsReportedInTheSystemsWords)
{
    TOcupLeito& b = quadro();
    // The file printer now refuses the job, so the click must end in the warning.
    impressora.recusa = true;
    dialogs.expectInput("Informe a quantidade...", QStringLiteral("4"));
    dialogs.expect(ui::Warning, "Erro ao imprimir etiqueta");
    b.BotaoEtiqueta->click();
}

TEST_F(EtiquetasDoQuadro, zplTakesMotherAndCpfOfTheSharedPatientAndDoesNothingOnTheMap)
{
    TOcupLeito& b = quadro();
    dialogs.expectInput("Quantidade", QStringLiteral("1"));
    b.BotaoBematech->click();
    ASSERT_EQ(impressora.trabalhos.size(), 1u);
    const QByteArray z = impressora.trabalhos[0].bytes;
    EXPECT_TRUE(z.contains("^FDMae:BEATRIZ^FS")) << z.toStdString();
    EXPECT_TRUE(z.contains("^FDCPF:11122233344^FS"));
    // The birth date comes from the default in paciente(), 17 May 1980, printed with a two-digit
    // year.
    EXPECT_TRUE(z.contains("Nasc: 17/05/80"));
    b.PageControl1->setCurrentWidget(b.TabDistribuicao);
    // No quantity is queued for this click: on the map tab the button must return before asking,
    // and the job count stays at 1.
    b.BotaoBematech->click();
    EXPECT_EQ(impressora.trabalhos.size(), 1u);
}

}  // namespace
}  // namespace leitostest
