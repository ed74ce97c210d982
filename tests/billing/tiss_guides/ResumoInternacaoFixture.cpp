/*
 * Builds an inpatient stay row by row in the test database, prints its summary guide through the
 * real form and hands back the PDF text. The stay comes first: its number is kept in `cps`, and
 * the periods, items, materials and the print all read it from there. Each new period is also
 * added to the window's choices, which the form receives when it is created. The form outlives the
 * print, so a test can read its labels as well as the text.
 */
#include "ResumoInternacaoFixture.h"

#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace guiastest {

void ResumoInternacaoTest::ligaRegras()
{
    LigaRegrasItensConta(*Dados);
}

void ResumoInternacaoTest::preparaBanco()
{
    // Patient 100 is the one `imprime` fixes before printing. Treatment 1 is the default of `item`
    // and `material`, and specialty 0001 the default of `medico`, so these rows have to match
    // those defaults.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(1980, 2, 11))}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 1}, {"NOME", "ENFERMARIA"}});
    support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 2}, {"NOME", "UTI"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "0001"}, {"NOME", "CLINICA MEDICA"}, {"CBO", "225125"}});
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "0002"}, {"NOME", "CARDIOLOGIA"}, {"CBO", "225120"}});
}

void ResumoInternacaoTest::TearDown()
{
    // Left to the member's destructor, the form would live past this call, because gtest destroys
    // the fixture only after TearDown.
    ficha.reset();
    GuiasTest::TearDown();
}

int ResumoInternacaoTest::internacao(const QVariantMap& colunas)
{
    cps = atendimento(junta({{"CODIGOPLA", 3}}, colunas));
    escolhas.codigocps = cps;
    return cps;
}

int ResumoInternacaoTest::novoPeriodo(int tratamento, const QDate& inicio, const QDate& fim, const QVariantMap& colunas)
{
    // PARCELA comes from the number of periods already ticked: the first gets 1, the second 2. A
    // test that clears `escolhas.periodos` starts the numbering again.
    QVariantMap c = junta({{"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CONVENIO", kConvenio}, {"A_DATA", dia(inicio)},
                           {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                           {"PARCELA", int(escolhas.periodos.size()) + 1}},   // an admission numbers each once
                          colunas);
    // An invalid `fim` leaves A_DATAFIM out of the insert, and an end date given in `colunas` wins
    // over `fim`.
    if (fim.isValid() && !c.contains(QStringLiteral("A_DATAFIM")))
        c.insert(QStringLiteral("A_DATAFIM"), dia(fim));
    const int n = support::insertRow(db(), "INTER2", c, "INTER2NO").toInt();
    db().defaultTransaction().commitRetaining();
    escolhas.periodos << n;
    tratamentos << tratamento;
    return n;
}

int ResumoInternacaoTest::servico(const QString& codigo, const QString& tipo, const QVariantMap& colunas)
{
    return support::insertRow(db(), "SERVICOS",
                              junta({{"A_NOME", QStringLiteral("SERVICO ") + codigo}, {"A_CODAMB", codigo}, {"A_TIPO", tipo},
                                     {"TABPADRAOTISS", "22"}, {"ORDEM", 1}},
                                    colunas),
                              "CODIGOSERV")
        .toInt();
}

void ResumoInternacaoTest::medico(int codigo, const QString& nome, const QVariantMap& colunas)
{
    // The CPF ends in the code's last two digits, so 31 gives 11122233331 and council number 1031.
    // Codes that differ by a hundred would share a CPF.
    support::insertRow(db(), "MEDICOS",
                       junta({{"A_MEDICOS", codigo}, {"A_NOME", nome}, {"A_CPF", QStringLiteral("111222333%1").arg(codigo % 100, 2, 10, QLatin1Char('0'))},
                              {"TIPOCONSELHO", "CRM"}, {"A_CREMEB", QString::number(1000 + codigo)}, {"UFCREMEB", "BA"},
                              {"ESPECIAL", "0001"}},
                             colunas));
}

void ResumoInternacaoTest::item(int codigoserv, const QVariantMap& colunas)
{
    // The item repeats the service's own code, so the service must be stored before its items.
    const QString codigo = db::scalar(db(), QStringLiteral("SELECT A_CODAMB FROM SERVICOS WHERE CODIGOSERV = :S"),
                                      {{"S", codigoserv}})
                               .toString();
    support::insertRow(db(), "INTER3",
                       junta({{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOSERV", codigoserv}, {"CODIGOAMB", codigo},
                              {"A_DATA", dia(QDate(2025, 3, 12))}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))},
                              {"QUANTIDADE", 1}, {"VALOR", 10}, {"COBRAR", "S"}, {"PACOTE1", QVariant()}},
                             colunas));
    db().defaultTransaction().commitRetaining();
}

QString ResumoInternacaoTest::material(const QString& codamb, double valor, const QVariantMap& colunas)
{
    // The counter runs on through the whole test process, starting at PRODUTO 501. While the
    // numbers have three digits, no name is part of another, which the tests' `contains` checks
    // rely on.
    static int produto = 500;
    ++produto;
    const QString nome = QStringLiteral("PRODUTO %1").arg(produto);
    support::insertRow(db(), "MATMED", {{"CODIGOMM", produto}, {"A_NOME", nome},
                                        {"A_CODAMB", codamb}});
    support::insertRow(db(), "INTER32",
                       junta({{"CODIGOINT", cps}, {"TRATAMENTO", 1}, {"CODIGOMM", produto}, {"QUANTIDADE", 1},
                              {"VALOR", valor}, {"COBRAR", "S"}, {"A_DATA", dia(QDate(2025, 3, 12))},
                              {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}},
                             colunas));
    db().defaultTransaction().commitRetaining();
    return nome;
}

QString ResumoInternacaoTest::imprime(LayoutResumo layout)
{
    Dados->PosicionaNaChave(*Dados->CPS1, cps);
    Dados->FixaPaciente(QStringLiteral("100"));
    // Reopening reads the plan row again, since tests change the plan between two prints.
    Dados->Convenio->close();
    Dados->Convenio->open();
    Dados->Convenio->locate(QStringLiteral("CONVENIO"), kConvenio);
    Dados->MudaEmpresa(1);
    // The new form is built before the assignment destroys the previous one. Pointers a test took
    // from the earlier form are dead after this line.
    ficha = CriaResumoInternacao(layout, *Dados, escolhas);
    const QString pdf = pasta.filePath(QStringLiteral("resumo.pdf"));
    ficha->exportPdf(pdf);
    paginas = ficha->document().pageCount();
    return support::pdfText(pdf);
}

}  // namespace guiastest
