// The APACHE research record: the prescription's rows and the rights of its program,
// the stamps of a confirmed row, the search by code and the blank protocol.
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>

#include "core/xMensagens.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/scales/prints/xQRApache.h"
#include "data/xAcessos.h"
#include "inpatient/scales/xCad_Apache.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/EntryForm.h"
#include "platform/ui/testing/ScriptedDialogs.h"

namespace apachetest {
namespace {

// Checks the APACHE record form against real rows in a fresh database. A test inserts rights and
// record rows, logs a user in, sets NumeroPrescricao and calls Abre, then drives the form through
// its buttons and reads back the data set or the table. The login has to come before Abre, because
// the buttons' state is checked right after it. Input boxes and warnings are scripted in dialogs
// before the click that raises them. The last test renders the blank protocol with no record at
// all.
class Apache : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        TraduzMensagens();
    }
    // PROGRAMA is fixed to "Prescrição", so the rights given here belong to the prescription
    // program; the form has no rights row under a name of its own. The three flags are "S" or "N".
    void direitos(int usuario, const char* incluir, const char* alterar, const char* excluir)
    {
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", usuario}, {"PROGRAMA", "Prescrição"}, {"INCLUIR", incluir},
                                              {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
    }
    void registro(int indice, int prescricao)
    {
        support::insertRow(db(), "APACHE", {{"INDICE", indice}, {"PRESCRICAO", prescricao}, {"ORIGEM", "UPC"}});
    }
    // The login's rights rows of the user, as the login opens them.
    void entraCom(int usuario, const QString& nome = QStringLiteral("MARIA OPERADORA"))
    {
        entra(usuario, nome);
        db::DataSet& a = *Dados->Acesso;
        a.close();
        // The filter is rewritten while the set is closed, and the parameter gets its value before
        // the set opens again. Without this step the rights row inserted by direitos would not be
        // read for this user.
        a.sql().setLine(1, "WHERE OPERADOR = :OPERADOR");
        a.param("OPERADOR").setValue(usuario);
        a.open();
    }
    ui::testing::ScriptedDialogs dialogs;
};

TEST_F(Apache, prescricaoSemLinhasComDireitoDeIncluir)
{
    direitos(7, "S", "N", "N");
    entraCom(7);
    TCad_Apache f;
    f.NumeroPrescricao = 55;
    f.Abre();
    EXPECT_TRUE(f.Apache->isEmpty());
    EXPECT_TRUE(f.Protocolo->Incluir->isEnabled());
    EXPECT_TRUE(f.Imprimir->isEnabled());
}

TEST_F(Apache, alterarSegueODireitoDoProgramaDaPrescricao)
{
    registro(3, 55);
    const struct {
        int usuario;
        // User 1 gets no rights row at all, so its "N" is never written, and Alterar is still
        // expected to be enabled. Users 7 and 8 follow their own row: "N" disables, "S" enables.
        const char* alterar;
        bool habilitado;
    } casos[] = {{7, "N", false}, {8, "S", true}, {1, "N", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.usuario);
        if (c.usuario != 1)
            direitos(c.usuario, "N", c.alterar, "N");
        entraCom(c.usuario, QStringLiteral("USUARIO %1").arg(c.usuario));
        TCad_Apache f;
        f.NumeroPrescricao = 55;
        f.Abre();
        ASSERT_EQ(f.Apache->recordCount(), 1);
        EXPECT_EQ(f.Protocolo->Alterar->isEnabled(), c.habilitado);
        // Another program's rights looked up later do not change the form's.
        VerificaAcesso(QStringLiteral("Pacientes"), 0, 0, 0, QStringLiteral("F"));
        // Moving the cursor makes the form work out its buttons again. They must still follow the
        // rights taken at opening, not the ones looked up just above.
        f.Apache->first();
        EXPECT_EQ(f.Protocolo->Alterar->isEnabled(), c.habilitado);
    }
}

TEST_F(Apache, buscaPorCodigoEVoltaAPrescricao)
{
    entra(1, QStringLiteral("MESTRE"));
    registro(3, 55);
    registro(4, 55);
    registro(9, 60);
    TCad_Apache f;
    f.NumeroPrescricao = 55;
    f.Abre();
    EXPECT_EQ(f.Apache->recordCount(), 2);
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("9"));
    f.Busca->click();
    // The search leaves the prescription behind: record 9 belongs to prescription 60, though the
    // form was opened for 55.
    ASSERT_EQ(f.Apache->recordCount(), 1);
    EXPECT_EQ(f.Apache->field("INDICE").asInteger(), 9);
    // Text that is not a plain number is refused with a warning before any search, so the form
    // stays on record 9 instead of listing every row.
    dialogs.expectInput(QStringLiteral("Código"), QStringLiteral("9 or 1=1"));
    dialogs.expect(ui::Warning, QStringLiteral("Código inválido!"));
    f.Busca->click();
    EXPECT_EQ(f.Apache->field("INDICE").asInteger(), 9);
    // Opening again goes back to NumeroPrescricao, which the search left at 55, so records 3 and 4
    // return.
    f.Abre();
    EXPECT_EQ(f.Apache->recordCount(), 2);
}

TEST_F(Apache, linhaConfirmadaGravadaECarimbada)
{
    entra(1, QStringLiteral("MESTRE"));
    TCad_Apache f;
    f.NumeroPrescricao = 55;
    f.Abre();
    f.Protocolo->Incluir->click();
    ASSERT_EQ(f.Apache->state(), db::State::Insert);
    static_cast<ui::DBCheckBox*>(f.Campos.value("SEDACAOENT"))->click();
    static_cast<ui::DBCheckBox*>(f.Campos.value("HAS"))->click();
    f.Apache->field("ORIGEM").setValue("UPC");
    f.Protocolo->Confirmar->click();
    ASSERT_EQ(f.Apache->state(), db::State::Browse);
    // Committed: another transaction sees it.
    db::Transaction outra(db());
    // The two clicked boxes store different texts, 'S' for HAS and 'SIM' for SEDACAOENT. The
    // untouched ones are stored as 'N' and 'NÃO' rather than null, and INDICE has been given a
    // positive key.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM APACHE WHERE PRESCRICAO = 55 AND USER1 = 1 AND HAS = 'S' AND "
                               "SEDACAOENT = 'SIM' AND DIABETES = 'N' AND READIMISSAO = 'NÃO' AND INDICE > 0",
                         {}, &outra)
                  .toInt(),
              1);
    entra(7);
    // This test inserts no rights row for user 7, so the rights are put straight on the protocol
    // to enable Alterar.
    f.Protocolo->setRights(true, true, true);
    f.Protocolo->Alterar->click();
    f.Apache->field("CID").setValue("I21");
    f.Protocolo->Confirmar->click();
    // A change stamps USER2 with the user who made it and leaves USER1 with the one who included
    // the row.
    EXPECT_EQ(support::countRows(db(), "APACHE", "USER1 = 1 AND USER2 = 7 AND CID = 'I21'"), 1);
}

TEST_F(Apache, protocoloEmBranco)
{
    entra(1, QStringLiteral("MESTRE"));
    TQRApache r;
    const report::Document& doc = r.render();
    ASSERT_EQ(doc.pageCount(), 1);
    for (const char* t : {"PROTOCOLO DE PESQUISA - UTI", "IDENTIFICAÇÃO", "ADMISSÃO", "APACHE ll ( primeiras 24horas)",
                          "PERMANÊNCIA NA UTI", "ALTA", "FOLLOW - UP", "(1) Masculino    (2) Feminino"})
        EXPECT_TRUE(doc.pages.at(0).contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace apachetest
