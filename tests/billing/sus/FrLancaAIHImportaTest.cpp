// The import of the authorizer's file: one new AIH per line whose patient has an
// inpatient attendance without one, its defaults from that attendance.
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AIHFixture.h"
#include "billing/sus/xArquivoAutorizadorAIH.h"
#include "platform/db/EngineError.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/Windows1252.h"

using namespace aihtest;

namespace {

// Runs the import button on files built in memory and checks the rows that reach CPSSUSAIH.
// linhaDe lays out a complete line, a test may overwrite some of its fields, and the encoded bytes
// go to a temporary file that importa hands to the frame along with the typed month and the
// expected closing box. Stored rows are read back by AIH number, so the lines of a test need
// different numbers. The last test calls the line reader and the date parser directly, without
// frame or database.
constexpr int kOutroPaciente = 200;

// One line of the file: the fields at their positions, blanks between them.
struct Linha {
    // The width is the end of the last field: it starts at 446 and takes 11 characters, so it ends
    // at 456.
    QString texto = QString(456, ' ');
    // `inicio` counts from 1, as the file's layout does, while QString counts from 0: em(87, 1,
    // "2") changes index 86. Returning the line itself allows the chained calls.
    Linha& em(int inicio, int tamanho, const QString& valor)
    {
        // The value is padded or cut to exactly `tamanho` characters. Without that, a short or
        // long value would shift the fields after it.
        texto.replace(inicio - 1, tamanho, valor.leftJustified(tamanho, ' ', true));
        return *this;
    }
};

// An empty `paciente` leaves its 15 positions blank, which makes a line without a patient.
// `nascimento` is a parameter so that a test can pass a date that does not exist.
Linha linhaDe(const QString& paciente, const QString& numeroAIH, const QString& nascimento = "19800102")
{
    Linha l;
    // Some values are deliberately longer than their AIH columns, such as the 11-character house
    // number and the 24-character complement. Positions 270 to 276 and 386 to 399 are not filled
    // and stay blank.
    l.em(1, 15, kCns)
        .em(27, 60, "JOÃO CONCEIÇÃO")
        .em(87, 1, "1")
        .em(88, 8, nascimento)
        .em(96, 60, "MÃE DO JOÃO")
        .em(156, 40, "RUA DO AUTORIZADOR")
        .em(196, 11, "12345678901")
        .em(207, 25, "APARTAMENTO 1201 BLOCO B")
        .em(232, 30, "CENTRO")
        .em(262, 8, "01310100")
        .em(277, 60, "RESPONSAVEL DO ARQUIVO")
        .em(337, 2, "03")
        .em(339, 15, paciente)
        .em(354, 8, "20250310")
        .em(362, 4, "A09")
        .em(366, 10, "0303010037")
        .em(376, 10, "0303010037")
        .em(400, 11, kCpfSolicitante)
        .em(411, 2, "02")
        .em(413, 2, "03")
        .em(415, 13, numeroAIH)
        .em(428, 10, "ORGAO12345")
        .em(438, 8, "20250311")
        .em(446, 11, kCpfMedico);
    return l;
}

}  // namespace

class AIHImporta : public AIHTest {
protected:
    void preparaBanco() override
    {
        // The base data comes first; the state, the city and the second patient are added to it.
        // This patient's name and address differ from those in the line, so a stored value shows
        // which source it came from.
        AIHTest::preparaBanco();
        support::insertRow(db(), "CADUF", {{"UFCOD", "35"}, {"UFSIGLA", "SP"}});
        support::insertRow(db(), "CADMUN", {{"MUNCOD", "355030"}, {"MUNNOMEX", "SAO PAULO"}, {"UFCOD", "35"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", kOutroPaciente}, {"A_NOME", "JOAO C"}, {"SEXO", "M"},
                                              {"NASC", dia(QDate(1980, 1, 2))}, {"ENDERECO", "AVENIDA PAULISTA"},
                                              {"CIDADE", "Sao Paulo"}, {"UF", "SP"}});
    }
    // Stores an attendance and returns its code without showing it in the frame, unlike
    // internacao(). The import has to find it by the line's patient.
    int internacaoDe(int paciente, const QDate& data, const QVariantMap& colunas = {})
    {
        return insereAtendimento(paciente, kMedico, data, junta({{"CODIGOPLA", 7}}, colunas));
    }
    QString arquivo(const QByteArray& bytes)
    {
        // The path is the same on each call, so a second file in one test would replace the first.
        // `f` is closed when the function returns, which puts the bytes on disk before the import
        // opens the path.
        const QString caminho = pasta.filePath("autorizador.txt");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return caminho;
    }
    // The presentation typed, then the file; `gravados` the count the closing box tells
    // (none: the import ends without it).
    void importa(const QString& caminho, std::optional<int> gravados, const QString& apresentacao = "032025")
    {
        // The path is captured by value because the frame keeps the function after importa has
        // returned.
        frame->EscolheArquivo = [caminho] { return caminho; };
        dialogs.expectInput("Mes/Ano", apresentacao);
        if (gravados)
            dialogs.expect(ui::Information, QStringLiteral("Importação Concluída\r%1 registros").arg(*gravados));
        frame->BtImportaAIHClick();
    }
    QVariant coluna(const QString& numero, const char* nome)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; the AIH
        // number is bound.
        return banco(QStringLiteral("SELECT %1 FROM CPSSUSAIH WHERE AIH_NUM_AIH = :N").arg(nome), {{"N", numero}});
    }
    QTemporaryDir pasta;
};

// The first line has no patient. Patient 100 of the second has an AIH on the later attendance, and
// the line stores nothing although the earlier attendance has none. Only the third line creates a
// row.
TEST_F(AIHImporta, aThreeLineFileWithASignatureStoresOneAndLeavesTheExistingAihAlone)
{
    const int mostrado = internacao();
    const int comAIH = internacaoDe(kPaciente, referencia().addDays(1));
    support::insertRow(db(), "CPSSUSAIH", {{"CODIGOCPS", comAIH}, {"AIH_NUM_AIH", "9999999999999"}, {"AIH_PAC_NOME", "ANTIGO"}});
    const int novo = internacaoDe(kOutroPaciente, referencia());
    (void)mostrado;
    const QString texto = linhaDe("", "3524100000001").texto + "\r\n" + linhaDe("100", "3524100000002").texto + "\r\n" +
                          linhaDe("200", "3524100000003").texto + "\r\n";
    // The three leading bytes are the UTF-8 signature, which makes the reader take the accents as
    // UTF-8.
    importa(arquivo("\xEF\xBB\xBF" + texto.toUtf8()), 1);

    // One row was there before the import and one was added.
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPSSUSAIH").toInt(), 2);
    EXPECT_EQ(coluna("9999999999999", "AIH_PAC_NOME").toString(), "ANTIGO");
    EXPECT_EQ(coluna("3524100000003", "CODIGOCPS").toInt(), novo);
    EXPECT_EQ(coluna("3524100000003", "AIH_PAC_NOME").toString(), "JOÃO CONCEIÇÃO");
    EXPECT_EQ(coluna("3524100000003", "AIH_APRES").toString(), "032025");
    EXPECT_EQ(coluna("3524100000003", "AIH_IDENT").toString(), "01");
}

TEST_F(AIHImporta, aWindowsFileGoesToTheLaterAttendanceWithItsOwnDefaults)
{
    internacao();   // the attendance shown is another patient's
    internacaoDe(kOutroPaciente, referencia().addDays(-5));
    // Of the patient's two attendances, five days apart, the line must go to the later one.
    const int posterior = internacaoDe(kOutroPaciente, referencia());
    // No signature here, so the bytes are read as Windows-1252 and the accents must still arrive
    // whole.
    importa(arquivo(util::toWindows1252(linhaDe("200", "3524100000003").texto + "\r\n")), 1);

    const QString n = "3524100000003";
    EXPECT_EQ(coluna(n, "CODIGOCPS").toInt(), posterior);
    EXPECT_EQ(coluna(n, "AIH_PAC_NOME").toString(), "JOÃO CONCEIÇÃO");
    EXPECT_EQ(coluna(n, "AIH_PAC_NOME_MAE").toString(), "MÃE DO JOÃO");
    EXPECT_EQ(coluna(n, "AIH_PAC_SEXO").toString(), "M");
    // Long fields are cut to what the column holds: "12345678901" keeps 7 characters, and the
    // complement keeps 15, ending at "APARTAMENTO 120".
    EXPECT_EQ(coluna(n, "AIH_PAC_NUMERO").toString(), "1234567");
    EXPECT_EQ(coluna(n, "AIH_PAC_COMPL").toString(), "APARTAMENTO 120");
    EXPECT_EQ(coluna(n, "AIH_PAC_CNS").toString(), kCns);
    EXPECT_EQ(coluna(n, "AIH_NOME_RESP").toString(), "RESPONSAVEL DO ARQUIVO");
    EXPECT_EQ(coluna(n, "AIH_DT_INT").toDateTime().date(), QDate(2025, 3, 10));
    EXPECT_EQ(coluna(n, "AIH_DT_EMISS").toDateTime().date(), QDate(2025, 3, 11));
    EXPECT_EQ(coluna(n, "AIH_CAR_INT").toString(), "02");
    EXPECT_EQ(coluna(n, "AIH_ORG_EMISSOR").toString(), "ORGAO12345");
    EXPECT_EQ(coluna(n, "AIH_DOC_MED_AUTORIZADOR").toString(), kCpfMedico);
    // What the file leaves empty comes from the line's own patient, never the one shown.
    EXPECT_EQ(coluna(n, "AIH_PRONT").toString(), "000000000000200");
    EXPECT_EQ(coluna(n, "AIH_PAC_UF").toString(), "SP");
    // Found through the patient's "Sao Paulo" and "SP", although the city table spells the name in
    // capitals.
    EXPECT_EQ(coluna(n, "AIH_PAC_MUNICIPIO").toString(), "355030");
    // 008 is the code for an avenue, taken from the patient's AVENIDA PAULISTA; the street in the
    // line begins with RUA.
    EXPECT_EQ(coluna(n, "AIH_PAC_COD_LOGR").toString(), "008");
    EXPECT_EQ(coluna(n, "AIH_PAC_NACIO").toString(), "010");

    // The frame is back on the attendance shown.
    EXPECT_EQ(aih().masterSource(), Dados->xCPS1);
    EXPECT_TRUE(frame->BtImportaAIH->isEnabled());
    EXPECT_EQ(frame->ProgressBar1->value(), 0);
}

TEST_F(AIHImporta, aBlankHouseNumberLeavesTheInsertionsAndAChildbirthLineSetsItsCountsWithoutABox)
{
    internacao();
    internacaoDe(kOutroPaciente, referencia());
    Linha l = linhaDe("200", "3524100000003");
    // Blanks the house number, makes both procedures a childbirth and changes the sex to 2, which
    // is stored as "F". No box is expected for the childbirth, whereas an insertion from the
    // button raises one.
    l.em(196, 11, "").em(366, 10, "0411010034").em(376, 10, "0411010034").em(87, 1, "2");
    // The patient shown gets 77 and the line's patient 55, so the stored number tells whose record
    // was used.
    paciente({{"NUMERO", "77"}});
    exec("UPDATE PACIENTE SET NUMERO = '55' WHERE CODIGOPAC = 200");
    // The only line has no line break at its end and must still be imported.
    importa(arquivo(util::toWindows1252(l.texto)), 1);
    const QString n = "3524100000003";
    EXPECT_EQ(coluna(n, "AIH_PAC_NUMERO").toString(), "55");
    EXPECT_EQ(coluna(n, "AIH_PAC_SEXO").toString(), "F");
    EXPECT_EQ(coluna(n, "AIH_N_VIVOS").toString(), "1");
    EXPECT_EQ(coluna(n, "AIH_QT_SAI_ALTA").toString(), "1");
    EXPECT_EQ(coluna(n, "AIH_MOT_COB").toString(), "61");
}

TEST_F(AIHImporta, anInvalidDateEndsTheImportKeepingTheEarlierRowsAndRestoringTheFrame)
{
    const int mostrado = internacao();
    internacaoDe(kOutroPaciente, referencia());
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 300}, {"A_NOME", "TERCEIRO"}, {"SEXO", "F"},
                                          {"ENDERECO", "RUA"}, {"CIDADE", "NATAL"}, {"UF", "RN"}});
    internacaoDe(300, referencia());
    // 2023 is not a leap year, so 29 February makes the second line fail after the first has been
    // stored.
    const QString conteudo = linhaDe("200", "3524100000003").texto + "\r\n" +
                          linhaDe("300", "3524100000004", "20230229").texto + "\r\n";
    // No closing box is expected, because the exception leaves the import before it.
    EXPECT_THROW(importa(arquivo(util::toWindows1252(conteudo)), std::nullopt), db::DataError);
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPSSUSAIH").toInt(), 1);
    EXPECT_FALSE(coluna("3524100000003", "CODIGOCPS").isNull());
    EXPECT_EQ(aih().masterSource(), Dados->xCPS1);
    // Browse shows that the failed line's insertion was not left open; otherwise the next
    // insertion would start on a half-filled record.
    EXPECT_EQ(aih().state(), db::State::Browse);
    EXPECT_TRUE(frame->BtImportaAIH->isEnabled());
    EXPECT_EQ(frame->ProgressBar1->value(), 0);

    // The frame works on the attendance shown again.
    frame->BotaoIncluirClick();
    EXPECT_EQ(campo("CODIGOCPS").asInteger(), mostrado);
    EXPECT_EQ(texto("AIH_PRONT"), "000000000000100");
}

TEST_F(AIHImporta, cancellingTheFileChangesNothing)
{
    internacao();
    frame->EscolheArquivo = [] { return QString(); };
    // The month is left unanswered as well as the file, and no closing box is registered.
    dialogs.expectInput("Mes/Ano", std::nullopt);
    frame->BtImportaAIHClick();
    EXPECT_EQ(banco("SELECT COUNT(*) FROM CPSSUSAIH").toInt(), 0);
    EXPECT_EQ(aih().masterSource(), Dados->xCPS1);
}

TEST(ArquivoAutorizador, readsTheLinesInTheirEncodingAndDatesStrictly)
{
    // A final line break must not add an empty line, and a last line without one must still count.
    EXPECT_EQ(aih::LinhasDoArquivo(util::toWindows1252("AÇÃO\r\nB\r\n")), (QStringList{"AÇÃO", "B"}));
    EXPECT_EQ(aih::LinhasDoArquivo(QByteArray("\xEF\xBB\xBF") + QString("AÇÃO\nB").toUtf8()), (QStringList{"AÇÃO", "B"}));
    EXPECT_EQ(aih::DataAAAAMMDD("20240229"), QDate(2024, 2, 29));
    EXPECT_FALSE(aih::DataAAAAMMDD("20230229"));
    EXPECT_FALSE(aih::DataAAAAMMDD("        "));
    // A line shorter than the layout is not an error: cns() returns the three characters there
    // are, and a field that starts past the end is empty.
    const aih::LinhaAutorizador curta{"123"};
    EXPECT_EQ(curta.cns(), "123");
    EXPECT_EQ(curta.paciente(), "");
    // The 86 blanks put the "2" at position 87, the sex field.
    EXPECT_EQ(aih::LinhaAutorizador{QString(86, ' ') + "2"}.sexo(), "F");
}
