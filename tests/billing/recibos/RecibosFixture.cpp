/*
 * Sets up and tears down one private attendance whose receipts are checked. SetUp replaces the
 * receipt output hook with a lambda that exports the report to a temporary PDF and keeps its text,
 * so nothing reaches a printer. A test first calls atendimentoParticular, which stores the
 * attendance and leaves its code in cps. controle and reciboGravado then work on that cps, while
 * ativos, totalAtivo and conferido read the outcome straight from the database for whichever code
 * they are given.
 */
#include "RecibosFixture.h"

#include <QLineEdit>

#include "billing/recibos/xSaidaRecibo.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/Statement.h"
#include "platform/report/Report.h"

namespace recibostest {

void RecibosTest::SetUp()
{
    ItensContaTest::SetUp();
    entraMestre();
    // The file number is the count of texts captured so far, so two prints give saida0.pdf and
    // saida1.pdf. The lambda reads imprime when a print happens, so a test can change the reported
    // outcome between prints.
    SaidaRecibo() = [this](report::Report& r, bool direto) {
        const QString caminho = pdfs_.filePath(QStringLiteral("saida%1.pdf").arg(textos.size()));
        r.exportPdf(caminho);
        textos << support::pdfText(caminho);
        diretos << direto;
        return imprime;
    };
}

void RecibosTest::TearDown()
{
    // The form goes first, while the hook and the base fixture's database are still there. The
    // hook captures this, so it must be cleared before the fixture dies.
    form.reset();
    SaidaRecibo() = nullptr;
    ItensContaTest::TearDown();
}

QVariantMap RecibosTest::colunasConvenio() const
{
    QVariantMap c = ItensContaTest::colunasConvenio();
    c.insert(QStringLiteral("PARTICULAR"), QStringLiteral("S"));
    c.insert(QStringLiteral("FROMCONVENIO"), 13);
    return c;
}

int RecibosTest::atendimentoParticular(double liquido, const QVariantMap& colunas, const QString& codigo)
{
    cps = atendimento(junta({{"VALORTOTAL", liquido}, {"CONFERIDO", "0"}}, colunas));
    support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", codigo}, {"VALOR", liquido},
                                      {"QUANTIDADE", 1}, {"A_CODMOE", contatest::kMoeda}, {"DATA", dia(referencia())}, {"HORA", hora(10)}, {"A_MEDICOS", contatest::kMedico}});
    db().defaultTransaction().commitRetaining();
    // Closing and reopening makes the dataset run its query again and pick up the item just
    // inserted behind its back.
    cps2().close();
    cps2().open();
    Dados->FixaPaciente(QString::number(contatest::kPaciente));
    return cps;
}

TControleRecibos& RecibosTest::controle()
{
    // A second call reuses the same form but runs the opening steps again on the current cps.
    if (!form)
        form = std::make_unique<TControleRecibos>();
    modal.answer<TControleRecibos>([](TControleRecibos&) { return int(QDialog::Accepted); });
    form->codigopac = contatest::kPaciente;
    form->NumeroCPS = cps;
    form->w_NomePaciente->setText(QStringLiteral("JOANA SILVA"));
    form->AbreRecibos(cps);
    form->FormActivate();
    return *form;
}

int RecibosTest::reciboGravado(double valor, const QString& forma, const QString& excluido)
{
    const int indice = support::insertRow(db(), "RECIBO", {{"CPS", cps}, {"CODIGOPAC", contatest::kPaciente},
                                                           {"VALOR", valor}, {"FORMAP", forma},
                                                           {"EXCLUIDO", excluido}, {"A_NOME", "JOANA SILVA"}},
                                          "INDICE")
                           .toInt();
    db().defaultTransaction().commitRetaining();
    return indice;
}

int RecibosTest::ativos(int codigocps)
{
    // In SQL a NULL compared with <> is not true, so a receipt with a NULL EXCLUIDO is not counted
    // here nor summed in totalAtivo.
    return support::countRows(db(), QStringLiteral("RECIBO"),
                              QStringLiteral("CPS = :C AND EXCLUIDO <> 'S' AND EXCLUIDO <> 'B'"), {{"C", codigocps}});
}

double RecibosTest::totalAtivo(int codigocps)
{
    // SUM over no rows is NULL; COALESCE turns it into 0.
    return db::scalar(db(),
                      QStringLiteral("SELECT COALESCE(SUM(VALOR), 0) FROM RECIBO WHERE CPS = :C "
                                     "AND EXCLUIDO <> 'S' AND EXCLUIDO <> 'B'"),
                      {{"C", codigocps}})
        .toDouble();
}

QString RecibosTest::conferido(int codigocps)
{
    return coluna(QStringLiteral("CPS1"), QStringLiteral("CONFERIDO"), QStringLiteral("CODIGOCPS"), codigocps).toString();
}

}  // namespace recibostest
