/*
 * Fills the test database with the rows an SP/SADT guide is printed from, then prints one of two
 * guide layouts to PDF and hands back its text by page. Reference rows go in first, under fixed
 * key ranges that the storing helpers count on. A test then creates an attendance, attaches items,
 * requests and materials to its key, and asks for a guide. Those rows bypass the shared lists of
 * the data module, so both guide methods read the lists again before building the form.
 */
#include "GuiaSADTFixture.h"

#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xFichaTissSADT_03_00_01.h"
#include "billing/tiss_guides/xFicha_Tiss2.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/util/BrFormat.h"

namespace guiastest {

QString valorBR(double v)
{
    return util::formatFloat(QStringLiteral("#,##0.00"), v);
}

void GuiaSADTTest::ligaRegras()
{
    LigaRegrasItensConta(*Dados);
}

// The key ranges set limits for the other helpers: services 101 to 140 allow 40 procedure lines,
// 301 to 312 allow 12 requested procedures, and products 1 to 3 are the ones material() rotates
// through. Patient 100 and doctor 20 are the defaults of an attendance.
void GuiaSADTTest::preparaBanco()
{
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(1980, 2, 11))},
                                          {"CARTAO", "898000000000001"}});
    for (int m = 20; m <= 26; ++m)
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", m}, {"A_NOME", QStringLiteral("MEDICO %1").arg(m)},
                                             {"A_CPF", QStringLiteral("%1").arg(m, 11, 10, QLatin1Char('0'))},
                                             {"A_CREMEB", QStringLiteral("%1").arg(1000 + m)}, {"UFCREMEB", "BA"},
                                             {"TIPOCONSELHO", "CRM"}, {"CBOS", "225125"}, {"ATIVO", "S"}});
    // Procedures 101..140 (type E), and one service of each other type.
    for (int s = 101; s <= 140; ++s)
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", s}, {"A_CODAMB", QStringLiteral("403010%1").arg(s - 100, 2, 10, QLatin1Char('0'))},
                                              {"A_NOME", QStringLiteral("EXAME %1").arg(s - 100, 2, 10, QLatin1Char('0'))},
                                              {"A_TIPO", "E"}, {"TABELA", 1}, {"ATIVO", "S"}});
    const struct {
        int codigo;
        const char* tipo;
        const char* nome;
    } outros[] = {{201, "H", "HONORARIO"}, {202, "T", "TAXA SALA"}, {203, "A", "ALUGUEL APARELHO"}, {204, "G", "OXIGENIO"},
                  {205, "N", "NEBULIZACAO"}, {206, "D", "DIARIA ENFERMARIA"}, {207, "S", "FISIOTERAPIA"},
                  {208, "B", "CONSULTA"}};
    // The code is derived from the key, so service 201 gets 20100001. The consultation, 208, has
    // its derived code replaced right after the loop.
    for (const auto& o : outros)
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", o.codigo}, {"A_CODAMB", QStringLiteral("%1").arg(o.codigo * 100000 + 1)},
                                              {"A_NOME", o.nome}, {"A_TIPO", o.tipo}, {"TABELA", 1}, {"ATIVO", "S"}});
    db::exec(db(), QStringLiteral("UPDATE SERVICOS SET A_CODAMB = '10101012' WHERE CODIGOSERV = 208"));
    for (int s = 1; s <= 12; ++s)
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 300 + s}, {"A_CODAMB", QStringLiteral("405010%1").arg(s, 2, 10, QLatin1Char('0'))},
                                              {"A_NOME", QStringLiteral("PEDIDO %1").arg(s, 2, 10, QLatin1Char('0'))},
                                              {"A_TIPO", "E"}, {"TABELA", 1}, {"ATIVO", "S"}});
    for (int m = 1; m <= 3; ++m)
        support::insertRow(db(), "MATMED", {{"CODIGOMM", m}, {"A_NOME", QStringLiteral("PRODUTO %1").arg(m)}});
}

int GuiaSADTTest::atendimentoSADT(const QVariantMap& colunas)
{
    convenio({{"ANS", "123456"}, {"TABPROCTISS", "22"}});
    // The principal code 40301010 is that of service 110 in preparaBanco. Times are stored on
    // 30/12/1899, the zero day of the date-time type, so just the hour counts.
    const int cps = atendimento(junta({{"PRINCIPAL", "40301010"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))},
                                       {"A_GUIA", "555"}},
                                      colunas));
    return cps;
}

void GuiaSADTTest::item(int cps, int servico, double valor, int medico, const QVariantMap& colunas)
{
    // The line copies the code its service holds now, so the service must be stored before the
    // item.
    const QString codigo = db::scalar(db(), QStringLiteral("SELECT A_CODAMB FROM SERVICOS WHERE CODIGOSERV = :S"), {{"S", servico}})
                               .toString();
    QVariantMap c = junta({{"CODIGOCPS2", cps}, {"CODIGOSERV", servico}, {"CODIGOAMB", codigo}, {"VALOR", valor},
                           {"QUANTIDADE", 1}, {"DATA", dia(QDate(2025, 3, 12))},
                           {"HORA", QDateTime(QDate(1899, 12, 30), QTime(10, 0))},
                           {"HORASAIDA", QDateTime(QDate(1899, 12, 30), QTime(10, 30))}, {"COBRAR", "S"}},
                          colunas);
    // A positive doctor replaces any A_MEDICOS given in the extra columns; with zero the column is
    // left to those columns.
    if (medico > 0)
        c.insert(QStringLiteral("A_MEDICOS"), medico);
    support::insertRow(db(), "CPS2", c);
    db().defaultTransaction().commitRetaining();
}

void GuiaSADTTest::procedimentos(int cps, int n, double valor, int medico)
{
    for (int i = 0; i < n; ++i)
        item(cps, 101 + i, valor, medico);
}

void GuiaSADTTest::solicitados(int cps, int n)
{
    for (int i = 1; i <= n; ++i)
        support::insertRow(db(), "CPSAUTSOL", {{"CODIGOCPS", cps}, {"CODIGOSERV", 300 + i},
                                               {"CODIGOAMB", QStringLiteral("405010%1").arg(i, 2, 10, QLatin1Char('0'))},
                                               {"QUANTSOL", 1}, {"QUANTAUT", 1}, {"DATA", dia(QDate(2025, 3, 12))}});
    db().defaultTransaction().commitRetaining();
}

void GuiaSADTTest::material(int cps, const QString& codamb, double total)
{
    // The counter outlives a test, so the product a call picks depends on the calls made before it
    // in the same run: 1, 2, 3, then 1 again. The group is written on the product itself, so at
    // most three groups can stand side by side.
    static int produto = 0;
    produto = produto % 3 + 1;
    db::exec(db(), QStringLiteral("UPDATE MATMED SET A_CODAMB = :G WHERE CODIGOMM = :M"), {{"G", codamb}, {"M", produto}});
    support::insertRow(db(), "CPS3", {{"CODIGOCPS", cps}, {"CODIGOMM", produto}, {"QUANTIDADE", 1}, {"UNITARIO", total},
                                      {"COBRAR", "S"}});
    db().defaultTransaction().commitRetaining();
}

void GuiaSADTTest::reabreListas()
{
    // Pending rows are committed before the lists are read again. The plan list loses its place
    // when reopened and has to be put back on the fixture's plan.
    db().defaultTransaction().commitRetaining();
    Dados->CPS1->refresh();
    Dados->CPS2->close();
    Dados->CPS2->open();
    Dados->CPS3->close();
    Dados->CPS3->open();
    Dados->FixaPaciente(QStringLiteral("100"));
    Dados->Convenio->close();
    Dados->Convenio->open();
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
    Dados->MudaEmpresa(1);
}

QStringList GuiaSADTTest::imprime(report::Report& guia, report::Label* totalPaginas)
{
    // The pages must be counted before the export, because the caption with the total is printed
    // on them.
    totalPaginas->caption = QStringLiteral("/") + QString::number(guia.prepare());
    const QString pdf = pasta.filePath(QStringLiteral("guia.pdf"));
    guia.exportPdf(pdf);
    QStringList paginas = support::pdfText(pdf).split(QLatin1Char('\f'));
    // Trailing blank pages are dropped, such as the empty piece after a final form feed. A blank
    // page in the middle stays, so an index in the list still matches its page.
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

QStringList GuiaSADTTest::guia030001()
{
    reabreListas();
    TFichaTissSADT_03_00_01 ficha(*Dados);
    // The responsible doctor is set before imprime, whose prepare call already runs through the
    // form.
    ficha.w_MedResp = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    return imprime(ficha, ficha.TotalPaginas);
}

QStringList GuiaSADTTest::guiaAntiga()
{
    reabreListas();
    TFicha_Tiss2 ficha(*Dados);
    ficha.w_MedResp = Dados->CPS1->field(QStringLiteral("MEDRESP")).asInteger();
    return imprime(ficha, ficha.TotalPaginas);
}

}  // namespace guiastest
