/*
 * Extends the account page fixture to inpatient attendances, whose data sits in periods (INTER2),
 * procedures (INTER3) and mat/med items (INTER32). Call abreInternacao first, as the other inserts
 * take the attendance key from codigocps. Items join their period through the attendance and the
 * treatment number. After storing rows, call reabre so that the shared datasets show them.
 */
#include "PaginasInterFixture.h"

#include "billing/pricing/xRegrasInternacao.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"

namespace paginascontatest {

void PaginasInter::ligaRegras()
{
    // The base rules are attached first and the inpatient ones added to them.
    PaginasConta::ligaRegras();
    LigaRegrasInternacao(*Dados);
}

void PaginasInter::abreInternacao(const QVariantMap& colunas)
{
    QVariantMap c = colunas;
    // Inserted last, so type 3 wins even if the caller passes another type.
    c.insert(QStringLiteral("CODIGOPLA"), 3);
    abreRegistro(c);
}

// The instalment defaults to the treatment number, so periods of different treatments also differ
// in it.
int PaginasInter::periodo(int tratamento, const QVariantMap& colunas)
{
    const QVariantMap c = junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"CONVENIO", contatest::kConvenio},
                                 {"A_VIA", "0"}, {"A_DATA", dia(referencia())}, {"A_HORA", hora(10)},
                                 {"CODIGO", kUsuario}, {"TIPOGUIA", "1"}, {"FATURA", "1"}, {"PARCELA", tratamento},
                                 {"A_VALOR", 0.0}, {"A_VALOR1", 0.0}, {"FATURANO", 0}},
                                colunas);
    return support::insertRow(db(), "INTER2", c, "INTER2NO").toInt();
}

void PaginasInter::tratamento(int codigo, const QString& geraDiaria)
{
    support::insertRow(db(), "TRATAMENTO",
                       {{"TRATAMENTO", codigo}, {"NOME", QStringLiteral("TRAT %1").arg(codigo)}, {"GERARDIARIA", geraDiaria},
                        {"ATIVO", "S"}});
}

// Pass the treatment of an existing period. The default hour is 11, one hour after the period
// starts.
int PaginasInter::itemInter(int tratamento, const QVariantMap& colunas)
{
    const QVariantMap c = junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"A_DATA", dia(referencia())},
                                 {"A_HORA", hora(11)}, {"CODIGOAMB", "40301010"}, {"CODIGOSERV", 1},
                                 {"A_MEDICOS", contatest::kMedico}, {"QUANTIDADE", 1}, {"A_CODMOE", 1},
                                 {"CODIGO", kUsuario}, {"VALOR", 10.0}, {"COBRAR", "S"}},
                                colunas);
    return support::insertRow(db(), "INTER3", c, "INTER3NO").toInt();
}

int PaginasInter::itemMatMed(int tratamento, const QVariantMap& colunas)
{
    const QVariantMap c = junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", tratamento}, {"A_DATA", dia(referencia())},
                                 {"A_HORA", hora(11)}, {"CODIGOMM", 1}, {"QUANTIDADE", 1}, {"CODIGO", kUsuario},
                                 {"VALOR", 1.0}, {"COBRAR", "S"}},
                                colunas);
    // The key column is INTER3NO in this table too, despite the table's name.
    return support::insertRow(db(), "INTER32", c, "INTER3NO").toInt();
}

// Periods come first and stand on their first row before the item datasets open, so the items are
// read with that period current.
void PaginasInter::reabre()
{
    inter2().close();
    inter2().open();
    inter2().first();
    inter3().close();
    inter3().open();
    inter32().close();
    inter32().open();
}

}  // namespace paginascontatest
