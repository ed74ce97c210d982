// The print of the users' reports read back from the rendered document: the fitted
// columns, row numbers, totals, group headers from one report to the next, the group
// total and the company of the title.
#include <QRegularExpression>

#include "core/xRotinasTexto.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "tools/RelatorioSQLFixture.h"
#include "tools/xFormSQL.h"
#include "tools/xRelSQL.h"

namespace relsqltest {
namespace {

// Tests of what the preview receives. Each test stores a report and its definitions through the
// base class, then calls imprime, which presses the window's button and reads the texts back from
// the rendered document. The expected strings are compared whole, so the column widths and blanks
// in them are part of what is tested.
class RelSQL : public RelatorioSQLTest {
protected:
    void SetUp() override
    {
        RelatorioSQLTest::SetUp();
        // The click opens the preview as a modal form. Answering it with 0 lets BitBtn3Click
        // return, so that imprime can go on to read the document.
        modal.answer<report::PreviewWindow>([](report::PreviewWindow&) { return 0; });
    }
    // The printed texts of report `indice`, trailing blanks cut.
    QStringList imprime(int indice)
    {
        TFormSQL& f = janela(indice);
        f.BitBtn3Click();
        QStringList linhas;
        // With no report built the list is empty. A test that only looks for the absence of a text
        // would then pass, so each negative check here is paired with a text that must be present.
        if (!f.RelSQL)
            return linhas;
        // Only the first page is read, so the reports of these tests have to stay short enough to
        // fit on it.
        for (QString t : f.RelSQL->document().pages.front().texts()) {
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            linhas << t;
        }
        return linhas;
    }
    // Gives an expected text the same cut that imprime gives the printed ones, since the two are
    // compared for equality.
    static QString semFim(QString t)
    {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }
    // Three rows, in the order of the UNION ALL: two of SETOR CLINICA (10.5 and 2.25) and one of
    // UTI (4). The casts in the first SELECT fix the column types for the other two. EXTRA holds a
    // text that is easy to search for, as no test defines that column.
    static constexpr const char* kDuasLinhas =
        "SELECT CAST('ANA MARIA DA SILVA' AS VARCHAR(30)) AS NOME, 5 AS QTD, CAST(10.5 AS DOUBLE PRECISION) AS VALOR, "
        "CAST(NULL AS VARCHAR(10)) AS OBS, 'SEM DEFINICAO' AS EXTRA, 'CLINICA' AS SETOR FROM RDB$DATABASE UNION ALL "
        "SELECT 'BETO', 123456, 2.25, 'X', 'SEM DEFINICAO', 'CLINICA' FROM RDB$DATABASE UNION ALL "
        "SELECT 'CAIO', 1, 4, 'Y', 'SEM DEFINICAO', 'UTI' FROM RDB$DATABASE";
};

TEST_F(RelSQL, colunasAjustadasNumerosETotal)
{
    // ORDEM set to 1 asks for the row numbers under "Ord". The other reports leave it out, and
    // their rows print without a number.
    const int indice = relatorio(QString::fromLatin1(kDuasLinhas), {{QStringLiteral("ORDEM"), QStringLiteral("1")}});
    definicao(indice, 1, QStringLiteral("NOME"), {{QStringLiteral("TAMANHO"), 8}});
    // The width of 3 is narrower than 123456, and the alignment stays at the fixture's E. The
    // number still prints right aligned, "  5" in the first row, and is not cut in the second.
    definicao(indice, 2, QStringLiteral("QTD"), {{QStringLiteral("TAMANHO"), 3}});
    definicao(indice, 3, QStringLiteral("VALOR"),
              {{QStringLiteral("TAMANHO"), 10}, {QStringLiteral("MASCARA"), QStringLiteral("NUMERO")},
               {QStringLiteral("TOTALIZA"), QStringLiteral("S")}, {QStringLiteral("ALINHAMENTO"), QStringLiteral("D")}});
    definicao(indice, 4, QStringLiteral("OBS"), {{QStringLiteral("TAMANHO"), 4}});
    const QStringList linhas = imprime(indice);

    // Seven characters of row number, then each title fitted to its TAMANHO, with one blank
    // between columns.
    const QString titulo = QStringLiteral("  Ord  ") + CompletaDireita(QStringLiteral("NOME"), 8) + QLatin1Char(' ') +
                           QStringLiteral("QTD ") + AlinhaDireita(QStringLiteral("VALOR"), 10) + QStringLiteral(" OBS");
    EXPECT_TRUE(linhas.contains(titulo)) << linhas.join(QLatin1Char('\n')).toStdString();
    // A long text is cut in a left column and whole in a right one; null prints blanks;
    // the column without a definition is not printed.
    EXPECT_TRUE(linhas.contains(QStringLiteral("    1  ANA MARI   5      10,50")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("    2  BETO     123456       2,25 X")));
    EXPECT_FALSE(linhas.join(QLatin1Char('\n')).contains(QStringLiteral("SEM DEFINICAO")));
    // Only VALOR has TOTALIZA, so the total line is blank under the number, NOME (8) and QTD (3).
    // Its value is 10.5 + 2.25 + 4 = 16.75, aligned in the same 10 characters as the rows.
    EXPECT_TRUE(linhas.contains(semFim(QStringLiteral("       ") + QString(8, QLatin1Char(' ')) + QLatin1Char(' ') +
                                       QString(3, QLatin1Char(' ')) + QLatin1Char(' ') +
                                       AlinhaDireita(QStringLiteral("16,75"), 10))));
    EXPECT_TRUE(linhas.contains(QStringLiteral("RELATORIO %1").arg(indice)));
    EXPECT_TRUE(linhas.contains(QStringLiteral("HOSPITAL TESTE")));
}

TEST_F(RelSQL, gruposValemSoParaORelatorioQueOsPede)
{
    // Both reports are printed through the same window, the grouped one first, so a group left
    // over from the first print would show up in the second.
    const int comGrupo = relatorio(QString::fromLatin1(kDuasLinhas));
    definicao(comGrupo, 1, QStringLiteral("SETOR"),
              {{QStringLiteral("GRUPO"), QStringLiteral("2")}, {QStringLiteral("TITULO"), QStringLiteral("Setor")}});
    definicao(comGrupo, 2, QStringLiteral("NOME"));
    const int semGrupo = relatorio(QString::fromLatin1(kDuasLinhas));
    definicao(semGrupo, 1, QStringLiteral("NOME"));

    const QStringList primeiro = imprime(comGrupo);
    // The anchored pattern takes the header texts alone. CLINICA has two rows but one header,
    // because a header prints when the value changes.
    EXPECT_EQ(primeiro.filter(QRegularExpression(QStringLiteral("^Setor: "))),
              (QStringList{QStringLiteral("Setor: CLINICA"), QStringLiteral("Setor: UTI")}));
    // The group column prints in its header, not in the rows.
    EXPECT_TRUE(primeiro.contains(QStringLiteral("BETO")));
    const QStringList segundo = imprime(semGrupo);
    EXPECT_TRUE(segundo.filter(QStringLiteral("Setor:")).isEmpty());
    EXPECT_TRUE(segundo.contains(QStringLiteral("CAIO")));
}

TEST_F(RelSQL, totalDoGrupoDoPrimeiroNivel)
{
    const int indice = relatorio(QString::fromLatin1(kDuasLinhas));
    definicao(indice, 1, QStringLiteral("SETOR"), {{QStringLiteral("GRUPO"), QStringLiteral("1")}});
    definicao(indice, 2, QStringLiteral("VALOR"), {{QStringLiteral("TOTALGRUPO"), QStringLiteral("S")}});
    const QStringList linhas = imprime(indice);
    const int clinica = int(linhas.indexOf(QStringLiteral("SETOR: CLINICA")));
    const int uti = int(linhas.indexOf(QStringLiteral("SETOR: UTI")));
    // indexOf gives -1 for a missing header. These stop the test before mid is called with such
    // positions.
    ASSERT_GE(clinica, 0);
    ASSERT_GT(uti, clinica);
    // The slice runs from the CLINICA header up to the UTI header, so it holds that group's total,
    // 10.5 + 2.25 = 12.75, exactly once.
    EXPECT_EQ(linhas.mid(clinica, uti - clinica).filter(QStringLiteral("12,75")).size(), 1);
    // UTI starts again from zero and totals 4,00, not 16,75. The pattern is anchored at both ends
    // so that a longer number ending in 4,00 does not count.
    EXPECT_EQ(linhas.mid(uti).filter(QRegularExpression(QStringLiteral("^4,00$"))).size(), 1);
    EXPECT_GE(linhas.count(QStringLiteral("Total")), 2);
}

TEST_F(RelSQL, aEmpresaDoUsuarioNoTituloSemMoverORegistroCompartilhado)
{
    support::insertRow(db(), QStringLiteral("EMPRESAS"),
                       {{QStringLiteral("CODIGO"), 2}, {QStringLiteral("RAZAOSOCIAL"), QStringLiteral("CLINICA FILIAL")}});
    parametroUsuario(QStringLiteral("empresa"), QStringLiteral("2"));
    // Opened again so that the shared dataset includes the company just inserted; the position and
    // count below are taken after that.
    Dados->Empresas->close();
    Dados->Empresas->open();
    const int antes = Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger();
    const int linhas = Dados->Empresas->recordCount();
    const int indice = relatorio(QStringLiteral("SELECT 1 AS N FROM RDB$DATABASE"));
    definicao(indice, 1, QStringLiteral("N"));
    EXPECT_TRUE(imprime(indice).contains(QStringLiteral("CLINICA FILIAL")));
    // The title shows company 2, yet the shared dataset must still stand on the same record with
    // the same number of rows, since other code reads it too.
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), antes);
    EXPECT_EQ(Dados->Empresas->recordCount(), linhas);
}

}  // namespace
}  // namespace relsqltest
