// The exam-request prints of the desks and of the prescription, rendered item by item
// against the renderings kept in data/: the heading, the patient box, the item rows, the
// justification or reason, the requesting professional's stamp and the page footer.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "data/xDados.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "printing/requests/xFicha_ExamesInt.h"
#include "printing/requests/xFicha_ExamesInt1.h"
#include "printing/requests/xFicha_ExamesInt2.h"

namespace solicitacoesguardadastest {
namespace {

// Renders the exam-request forms from rows stored under fixed keys and compares them with saved
// renderings. A test stores an attendance, then a request in EXAMES1 and EXAMES2 or a prescription
// in NOTAMED and NOTAMED3, gives the form the matching key and calls compara. Texts that depend on
// the moment of printing are replaced by marks first, so the saved files stay valid from day to
// day.
class SolicitacoesGuardadas : public dadostest::ProgramaTest {
protected:
    static constexpr int kPedido = 4321;
    static constexpr int kPrescricao = 8765;

    SolicitacoesGuardadas() : ProgramaTest(1) {}
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "BA"}, {"TIPOCONSELHO", "CRM"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"SEXO", "F"},
                                              {"NASC", dia(QDate(1980, 5, 17))}, {"TELEFONE", "7133334444"},
                                              {"MAE", "MARIA SILVA"}, {"SEGURADO", "JOSE SILVA"}});
        support::insertRow(db(), "MATCOLETA", {{"INDICE", 1}, {"NOME", "SANGUE"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "40304361"}, {"A_NOME", "HEMOGRAMA"},
                                              {"A_TIPO", "E"}, {"TIPOPROC", "E"}, {"GRUPOSUS", "02"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"A_CODAMB", "40805018"}, {"A_NOME", "RX TORAX"},
                                              {"A_TIPO", "R"}, {"TIPOPROC", "I"}});
    }
    int atendimento()
    {
        const int cps = insereAtendimento(100, 20, QDate(2026, 3, 12), {{"A_CID", "R51"}});
        db().defaultTransaction().commitRetaining();
        return cps;
    }
    void pedido(int cps, const char* tipoVisita)
    {
        // The header and both items share kPedido, so calling this twice without deleting the
        // first request would leave four items under the key.
        support::insertRow(db(), "EXAMES1", {{"A_NOTAMED", kPedido}, {"CODIGOCPS", cps}, {"A_MEDICOS", 20},
                                             {"DATAHORA", QDateTime(QDate(2026, 3, 12), QTime(10, 30))},
                                             {"TIPOVISITA", tipoVisita}, {"A_CID", "R51"}, {"CODIGO", 7},
                                             {"A_CODIGO1", 7}});
        // This item has a material and a scheduled time and the next has neither, so the form is
        // rendered with those columns both filled and blank.
        support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", kPedido}, {"CODIGOAMB", "40304361"}, {"CODIGOSERV", 1},
                                             {"QTD", 1}, {"MATERIAL", 1},
                                             {"PROGRAMADO", QDateTime(QDate(2026, 3, 13), QTime(7, 0))}},
                           "SEQUENCIA");
        support::insertRow(db(), "EXAMES2", {{"A_NOTAMED", kPedido}, {"CODIGOAMB", "40805018"}, {"CODIGOSERV", 2},
                                             {"QTD", 1}},
                           "SEQUENCIA");
        db().defaultTransaction().commitRetaining();
    }
    void prescricao(int cps)
    {
        support::insertRow(db(), "NOTAMED", {{"A_NOTAMED", kPrescricao}, {"CODIGOCPS", cps}, {"A_MEDICOS", 20},
                                             {"DATAHORA", QDateTime(QDate(2026, 3, 12), QTime(10, 30))}});
        support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", kPrescricao}, {"CODIGOSERV", 1}, {"CODIGOAMB", "40304361"},
                                              {"MATERIAL", 1}});
        support::insertRow(db(), "NOTAMED3", {{"A_NOTAMED", kPrescricao}, {"CODIGOSERV", 2}, {"CODIGOAMB", "40805018"}});
        db().defaultTransaction().commitRetaining();
    }
    // The footer's print date and time are today's (a time alone reads as "<hora>").
    static QString semHoraDaImpressao(const QString& t)
    {
        // A text that is wholly a time, such as 14:05, becomes the mark; a time inside a longer
        // text does not parse and goes on to the replacements below.
        if (QTime::fromString(t, QStringLiteral("hh:mm")).isValid())
            return QStringLiteral("<hora>");
        static const QRegularExpression agora(QStringLiteral("\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d(:\\d\\d)?"));
        QString r = t;
        // Date with time is replaced before the bare date. In the other order a print stamp would
        // first have its date turned into the mark for today, the pattern would no longer match,
        // and the changing time would stay in the text.
        r.replace(agora, QStringLiteral("<agora>"));
        // Just today's date is masked here, so the birth date and other fixed dates are still
        // compared.
        r.replace(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<hoje>"));
        return r;
    }
    static void compara(report::Report& r, const char* arquivo)
    {
        // WS_TEST_DATA_DIR must be a string literal, because it is joined to the slash at compile
        // time.
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(r.render(), semHoraDaImpressao),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(arquivo));
    }
};

TEST_F(SolicitacoesGuardadas, cadaSolicitacaoRenderizaComoGuardada)
{
    const struct {
        const char* tipoVisita;
        const char* arquivo;
    } casos[] = {{"E", "ficha_examesint_exames.txt"}, {"I", "ficha_examesint_interconsulta.txt"}};
    const int cps = atendimento();
    for (const auto& c : casos) {
        // Items go before their header, and both go before the next request because kPedido is
        // reused; otherwise the second round would find the first round's items too.
        db::exec(db(), "DELETE FROM EXAMES2");
        db::exec(db(), "DELETE FROM EXAMES1");
        pedido(cps, c.tipoVisita);
        TFicha_ExamesInt ficha(*Dados);
        ficha.pedido = kPedido;
        compara(ficha, c.arquivo);
    }
}

TEST_F(SolicitacoesGuardadas, aAvaliacaoDeEspecialistaRenderizaComoGuardada)
{
    pedido(atendimento(), "I");
    TFicha_ExamesInt2 ficha(*Dados);
    ficha.pedido = kPedido;
    compara(ficha, "ficha_examesint2.txt");
}

TEST_F(SolicitacoesGuardadas, aSolicitacaoDaPrescricaoRenderizaComoGuardada)
{
    prescricao(atendimento());
    TFicha_ExamesInt1 ficha(*Dados);
    // This form is keyed by the prescription, not by a request, so the test stores no EXAMES1 or
    // EXAMES2 rows.
    ficha.prescricao = kPrescricao;
    compara(ficha, "ficha_examesint1.txt");
}

}  // namespace
}  // namespace solicitacoesguardadastest
