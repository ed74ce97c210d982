// The dental treatment guide of a fixture attendance, exported to PDF and read back: the
// plan's name only with the principal procedure charged, one page either way.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/tiss_guides/xFicha_TISSODONTO.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/Transaction.h"

namespace {

// Prints a dental guide for two attendances that differ only in a charged item row and checks the
// text read back. The test writes plan and attendances; paginas then commits them, builds the form
// on the shared Dados, selects the attendance and returns the text page by page. Both prints use
// the same PDF name, so each one is read before the next overwrites it.
class FichaTISSODONTO : public guiastest::GuiasTest {
protected:
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "81000065"}, {"A_NOME", "RESTAURACAO"}});
    }
    QStringList paginas(int cps)
    {
        db().defaultTransaction().commitRetaining();
        TFicha_TISSODONTO ficha(*Dados);
        ficha.SelecionaAtendimento(cps);
        const QString pdf = pasta.filePath(QStringLiteral("odonto.pdf"));
        ficha.exportPdf(pdf);
        QStringList p = support::pdfText(pdf).split(QLatin1Char('\f'));
        // A form feed after the last page leaves an empty piece at the end of the split: "page\f"
        // would count as two pages without this. A blank page between printed ones still counts.
        while (!p.isEmpty() && p.last().trimmed().isEmpty())
            p.removeLast();
        return p;
    }
    QTemporaryDir pasta;
};

TEST_F(FichaTISSODONTO, nomeDoPlanoComOProcedimentoPrincipal)
{
    plano(9, {}, {{"A_NOME", "PLANO DENTAL"}});
    const int com = atendimento({{"PRINCIPAL", "81000065"}});
    // Only this attendance gets an item with the principal's code; the next has the same PRINCIPAL
    // and no CPS2 row.
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", com}, {"CODIGOAMB", "81000065"}, {"CODIGOSERV", 1}, {"QUANTIDADE", 1}});
    const int sem = atendimento({{"PRINCIPAL", "81000065"}});
    {
        const QStringList p = paginas(com);
        ASSERT_EQ(p.size(), 1);
        EXPECT_TRUE(p[0].contains(QStringLiteral("PLANO DENTAL")));
        EXPECT_TRUE(p[0].contains(QStringLiteral("Guia de Tratamento Odontológico")));
    }
    const QStringList p = paginas(sem);
    ASSERT_EQ(p.size(), 1);
    EXPECT_FALSE(p[0].contains(QStringLiteral("PLANO DENTAL")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("Guia de Tratamento Odontológico")));
    EXPECT_TRUE(p[0].contains(QStringLiteral("51 - Data, Local e Carimbo da Empresautante")));
}

}  // namespace
