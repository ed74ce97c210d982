// The charge of a note: the physician's visit on the inpatient account, the
// consultations of an attendance of type 7, once per professional, code and day of the
// note.
#include <QPushButton>
#include <QTabWidget>

#include "CartaFixture.h"
#include "billing/pricing/xRegrasInternacao.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

using cartatest::CartaTest;

// A charge is provoked the way a user does it: escreve() picks the page, starts a note and
// confirms it, and the tests then count the rows that appeared. Visits land in INTER3, the
// inpatient account, and consultations in CPS2, the attendance's items. The admission is left to
// each test, since its plan type and its period decide what is charged.
class CartaCobranca : public CartaTest {
protected:
    // Ten-digit parameters are split when charged: "0310101012" becomes group 03 and code
    // 10101012, "0380200010" becomes 03 and 80200010. The services are therefore registered under
    // the last eight digits. The eight-digit VisitaHospitalar is used whole.
    void SetUp() override
    {
        CartaTest::SetUp();
        parametroSistema(QStringLiteral("CONVENIO10"), QStringLiteral("VisitaHospitalar"), QStringLiteral("10101012"));
        parametroSistema(QStringLiteral("CONVENIO10"), QStringLiteral("ConsultaMedico"), QStringLiteral("0310101012"));
        parametroSistema(QStringLiteral("CONVENIO10"), QStringLiteral("DiariaUTI"), QStringLiteral("0380200010"));
        parametroSistema(QStringLiteral("CONVENIO10"), QStringLiteral("ConsultaSS"), QStringLiteral("0301010072"));
        servico(QStringLiteral("10101012"));
        servico(QStringLiteral("80200010"));
        servico(QStringLiteral("01010072"));
    }
    // Opens treatment 1 from the day of admission. Extra columns let a test close the period or
    // fill in what pricing reads.
    void periodo(const QVariantMap& colunas = {})
    {
        support::insertRow(db(), "INTER2", junta({{"CODIGOINT", codigocps}, {"TRATAMENTO", 1}, {"CONVENIO", kConvenio},
                                                  {"A_DATA", dia(admissao())}},
                                                 colunas));
    }
    // A note written on the tab, dated `quando` when given.
    void escreve(QWidget* (TCad_Enfermagem::*topo)() const, QWidget* (TCad_Enfermagem::*medica)() const = nullptr,
                 const QDateTime& quando = {})
    {
        // The pages come as member pointers because they must be asked of whichever chart is open
        // at the time. The explicit dereference is needed since the smart pointer offers no ->*
        // operator.
        carta->PageControl1()->setCurrentWidget(((*carta).*topo)());
        if (medica)
            carta->PageControl2()->setCurrentWidget(((*carta).*medica)());
        carta->PageControl1Change();
        // The note is started after the pages are set, because the page in front decides its kind
        // and so what is charged.
        carta->IncluirClick();
        if (quando.isValid())
            carta->Evolucao->field("DATAHORA").setValue(quando);
        carta->Evolucao->field("CONTEUDO").setValue(QStringLiteral("nota"));
        carta->ConfirmarClick();
        // A fatal assertion leaves this helper but not the test calling it, which is also why the
        // helper returns void.
        ASSERT_EQ(carta->Evolucao->state(), db::State::Browse);
    }
    int visitas(int medico = kMedico)
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND A_MEDICOS = :M "
                                               "AND CODIGOAMB = '10101012'"),
                          {{"C", codigocps}, {"M", medico}})
            .toInt();
    }
    int itens(const char* codigo)
    {
        return db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB = :A"),
                          {{"C", codigocps}, {"A", QString::fromLatin1(codigo)}})
            .toInt();
    }
    using T = TCad_Enfermagem;
};

TEST_F(CartaCobranca, umaVisitaPorMedicoEDia)
{
    internacao();
    periodo();
    criaCarta();
    escreve(&T::TabMedica, &T::TabMedico);
    // Second note of the same physician on the same day: it is stored, but finds the visit already
    // there.
    escreve(&T::TabMedica, &T::TabMedico);
    EXPECT_EQ(visitas(), 1);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND TRATAMENTO = 1 AND HORAFINAL IS NOT NULL "
                     "AND CAST(A_DATA AS DATE) = CURRENT_DATE"),
              1);
    // A second physician gets a visit of their own.
    entraComo(kColega);
    escreve(&T::TabMedica, &T::TabMedico);
    EXPECT_EQ(visitas(kOutroMedico), 1);
    EXPECT_EQ(visitas(), 1);
    // The diarist's tab charges no visit on the inpatient account.
    entraComo(kUsuario);
    escreve(&T::TabMedica, &T::TabDiarista);
    // Two in all, one for each physician; the diarist's note added none.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C"), 2);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"), 0);
}

// With the inpatient account's rules attached the visit is priced like any item.
TEST_F(CartaCobranca, visitaComAsRegrasDaContaLevaSeuValor)
{
    LigaRegrasInternacao(*Dados);
    // Without the rules attached the visit row is still created; attaching them is what fills
    // VALOR, here 50.0 from a CH of 100.
    db::exec(db(), "UPDATE SERVICOS SET CH = 100, DHE = 'N' WHERE A_CODAMB = '10101012'");
    internacao();
    // The date part is day zero of Delphi and OLE date values, so A_HORA amounts to the bare time
    // 08:00.
    periodo({{"A_VIA", "0"}, {"TIPOGUIA", "1"}, {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))}});
    criaCarta();
    escreve(&T::TabMedica, &T::TabMedico);
    ASSERT_EQ(visitas(), 1);
    EXPECT_DOUBLE_EQ(db::scalar(db(), QStringLiteral("SELECT VALOR FROM INTER3 WHERE CODIGOINT = :C"), {{"C", codigocps}})
                         .toDouble(),
                     50.0);
}

TEST_F(CartaCobranca, periodoFechadoOuEnviadoNaoCobra)
{
    for (const char* coluna : {"A_DATAFIM", "A_ENVIO", "A_DATADIA"}) {
        SCOPED_TRACE(coluna);
        internacao();
        // Every pass has its own admission and a period with a single one of the three columns
        // filled, showing that each is enough alone to stop the charge.
        periodo({{coluna, dia(QDate::currentDate())}});
        criaCarta();
        escreve(&T::TabMedica, &T::TabMedico);
        EXPECT_EQ(visitas(), 0);
        carta.reset();
    }
}

TEST_F(CartaCobranca, diaristaEmTipo7LancaConsultaEDiaria)
{
    internacao({{"CODIGOPLA", 7}});
    periodo();
    criaCarta();
    escreve(&T::TabMedica, &T::TabDiarista);
    // One diarist note gives two items, from ConsultaMedico and DiariaUTI. INTER3 stays empty
    // although a period is open.
    EXPECT_EQ(itens("10101012"), 1);
    EXPECT_EQ(itens("80200010"), 1);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND A_MEDICOS = 5 AND GRUPOSUS IN ('03')"), 2);
    EXPECT_EQ(visitas(), 0);
    escreve(&T::TabMedica, &T::TabDiarista);   // the same day: nothing more
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"), 2);
}

TEST_F(CartaCobranca, servicoSocialSoEmTipo7)
{
    internacao();
    criaCarta();
    escreve(&T::TabSSocial);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"), 0);
    // The first admission is of another type and charges nothing; the chart is closed before the
    // attendance changes under it.
    carta.reset();
    internacao({{"CODIGOPLA", 7}});
    criaCarta();
    escreve(&T::TabSSocial);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C AND GRUPOSUS = '03' AND CODIGOAMB = '01010072'"),
              1);
    escreve(&T::TabFisio);   // physiotherapy charges nothing here
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"), 1);
}

TEST_F(CartaCobranca, notaRetroativaEditadaDepoisNaoCobraDeNovo)
{
    internacao();
    periodo();
    criaCarta();
    const QDateTime ontem(QDate::currentDate().addDays(-1), QTime(9, 30));
    // The charge takes the note's own day, yesterday, not the day it was typed.
    escreve(&T::TabMedica, &T::TabMedico, ontem);
    EXPECT_EQ(visitas(), 1);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C AND CAST(A_DATA AS DATE) = CURRENT_DATE - 1"), 1);
    // The correction is confirmed today. Looking for an existing visit by today's date would miss
    // yesterday's and charge a second one.
    carta->AlterarClick();
    carta->Evolucao->field("CONTEUDO").setValue(QStringLiteral("corrigida"));
    carta->ConfirmarClick();
    EXPECT_EQ(visitas(), 1);
    // Today's note still gets its own visit.
    escreve(&T::TabMedica, &T::TabMedico);
    EXPECT_EQ(visitas(), 2);
}

TEST_F(CartaCobranca, codigoRecusadoAvisa)
{
    parametroSistema(QStringLiteral("CONVENIO11"), QStringLiteral("VisitaHospitalar"), QStringLiteral("123456789012"));
    convenio({{"FROMCONVENIO", 3}}, 11);
    internacao({{"CONVENIO", 11}});
    // Inserted directly because periodo() puts in kConvenio, and this admission belongs to
    // agreement 11, whose parameters sit under CONVENIO11.
    support::insertRow(db(), "INTER2", {{"CODIGOINT", codigocps}, {"TRATAMENTO", 1}, {"CONVENIO", 11},
                                        {"A_DATA", dia(admissao())}});
    criaCarta();
    // The twelve-digit code is refused while the note is being confirmed. The failure costs the
    // charge but not the note: escreve() still ends in Browse and the row is in EVOLUCAOENF.
    dialogs.expect(ui::Error, QStringLiteral("Erro na Cobrança do Profissional Médico - Parametro VisitaHospitalar"));
    escreve(&T::TabMedica, &T::TabMedico);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM INTER3 WHERE CODIGOINT = :C"), 0);
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
}

}  // namespace
