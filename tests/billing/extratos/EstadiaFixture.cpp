/*
 * Stores the records that statement tests start from: a small treatment and product catalogue, one
 * stay with two treatment periods, and items written straight into their tables. The catalogue
 * goes in during set-up, estadia then creates the stay and keeps its key in cps, and the item
 * helpers return the INTER3NO of the new row, by which the column readers find it again. Reports
 * are exported to a PDF in the test's temporary folder and read back as text.
 */
#include "EstadiaFixture.h"

#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/report/Report.h"
#include "platform/db/Statement.h"

namespace extratostest {

void Estadia::SetUp()
{
    InternacaoTest::SetUp();
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "ENFERMARIA"}, {"TIPO", "1"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 2}, {"NOME", "UTI"}, {"TIPO", "3"}});
    support::insertRow(db(), "MATMED", {{"CODIGOMM", 500}, {"A_NOME", "DIPIRONA"}, {"A_CODAMB", "72140011"}});
}

int Estadia::estadia(const QVariantMap& periodo1, const QVariantMap& periodo2)
{
    // The first period is created along with the stay, so just the second is added here. The key
    // must be in cps first, because both following calls take it.
    cps = internacao(periodo1);
    periodo(cps, 2, periodo2);
    abreInternacao(cps);
    return cps;
}

int Estadia::matMed(int codigocps, int tratamento, const QDate& data, const QTime& hora, const QVariantMap& colunas)
{
    // A value in colunas takes the place of the default of the same name, so a test names just the
    // columns it cares about; without any, the item is worth 1 x 2.50.
    return support::insertRow(db(), "INTER32",
                              junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"CODIGOMM", 500},
                                     {"A_DATA", dia(data)}, {"A_HORA", aHora(hora)}, {"QUANTIDADE", 1},
                                     {"VALOR", 2.5}, {"COBRAR", "S"}},
                                    colunas),
                              "INTER3NO")
        .toInt();
}

int Estadia::procedimento(int codigocps, int tratamento, const QDate& data, const QTime& hora,
                          const QVariantMap& colunas)
{
    return support::insertRow(db(), "INTER3",
                              junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"A_DATA", dia(data)},
                                     {"A_HORA", aHora(hora)}, {"CODIGOAMB", "10101012"}, {"A_MEDICOS", kMedico},
                                     {"QUANTIDADE", 1}, {"VALOR", 10.0}, {"COBRAR", "S"}, {"DHE", "N"}},
                                    colunas),
                              "INTER3NO")
        .toInt();
}

QVariant Estadia::coluna(const char* tabela, int inter3no, const char* nome)
{
    db::Statement q(db());
    // Table and column names cannot be bound as parameters, so they are put into the SQL text; the
    // key is bound.
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE INTER3NO = :K").arg(QLatin1String(nome), QLatin1String(tabela)));
    q.param(QStringLiteral("K")).setValue(inter3no);
    return q.scalar();
}

int Estadia::tratamentoDe(const char* tabela, int inter3no)
{
    return coluna(tabela, inter3no, "TRATAMENTO").toInt();
}

QString Estadia::textoImpresso(report::Report& relatorio)
{
    // The file name is fixed, so a second print in the same test reuses it; keep the returned
    // text, not the path.
    const QString caminho = pasta.filePath(QStringLiteral("impresso.pdf"));
    relatorio.exportPdf(caminho);
    return support::pdfText(caminho);
}

}  // namespace extratostest
