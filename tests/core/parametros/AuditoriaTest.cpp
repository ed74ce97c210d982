/*
 * Checks the message box that tells who created and who last changed a record. User codes are
 * looked up in the database for name and department, and the text is put together from the parts
 * that are available. The scripted dialogs compare the exact text, line breaks included.
 */
#include <gtest/gtest.h>

#include "ParametrosFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/EngineError.h"
#include "core/xMostraAuditoria.h"
#include "fixtures/Rows.h"

namespace parametrostest {
namespace {

class Auditoria : public ParametrosTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the rows below go into its database.
        ParametrosTest::SetUp();
        support::insertRow(db(), "DEPTO", {{"DEPTO", 3}, {"NOME", "ENFERMAGEM"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 7}, {"A_NOME", "MARIA"}, {"DEPTO", 3}});
        // No department on purpose: the box then shows the department label with nothing after it.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 9}, {"A_NOME", "JOAO"}});
    }
};

// One call and the box it must produce; the two dates are the same for all cases and are passed in
// the loop.
struct CasoAuditoria {
    const char* inclusao;
    const char* alteracao;
    const char* ipInclusao;
    const char* versaoInclusao;
    const char* ipAlteracao;
    const char* versaoAlteracao;
    const char* texto;
};

TEST_F(Auditoria, textByWhoCreatedAndWhoChanged)
{
    // Lines for an empty address or version are left out, and the heading changes when both users
    // are known. Code 55 has no row in USUARIOS, so its whole section is missing, dates included.
    const CasoAuditoria casos[] = {
        {"7", "", "10.0.0.1", "v1", "", "",
         "Responsável pela inclusão: 7 - MARIA\rDepartamento do Usuário: ENFERMAGEM\rData da inclusão: 01/02/2024 08:00\r"
         "Ip da máquina da inclusao:10.0.0.1\rVersão na inclusao:v1"},
        {"7", "", "", "", "", "",
         "Responsável pela inclusão: 7 - MARIA\rDepartamento do Usuário: ENFERMAGEM\rData da inclusão: 01/02/2024 08:00"},
        {"7", "9", "10.0.0.1", "", "10.0.0.2", "v2",
         "Responsável pela inclusão/Geração: 7 - MARIA\rDepartamento do Usuário: ENFERMAGEM\r"
         "Data da inclusão: 01/02/2024 08:00\rIp da máquina de inclusao:10.0.0.1\r\r"
         "Responsável pela ultima alteração: 9 - JOAO\rDepartamento do Usuário: \rData da alteração: 03/04/2024 09:30\r"
         "Ip da máquina da alteração:10.0.0.2\rVersão na alteração:v2"},
        {"55", "9", "", "", "", "",
         "Responsável pela ultima alteração: 9 - JOAO\rDepartamento do Usuário: \rData da alteração: 03/04/2024 09:30"},
        {"0", "", "", "", "", "", "Nenhuma Informação Disponível sobre autoria da informação"},
    };
    for (const CasoAuditoria& c : casos) {
        const QString esperado = QString::fromUtf8(c.texto);
        dialogs.expect(ui::Information, esperado);
        MostraAuditoria(c.inclusao, c.alteracao, "01/02/2024 08:00", "03/04/2024 09:30", c.ipInclusao,
                        c.versaoInclusao, c.ipAlteracao, c.versaoAlteracao);
        // Verified inside the loop so that a missing box is charged to its own case.
        dialogs.verify();
    }
}

TEST_F(Auditoria, noUsersAtAllStopsTheCallerAfterTheBox)
{
    dialogs.expect(ui::Information, "Sem dados da auditoria do Registro!");
    // Empty codes raise db::Abort after the box, whereas code 0 above shows a text and returns.
    EXPECT_THROW(MostraAuditoria("", "", "", "", "", "", "", ""), db::Abort);
}

}  // namespace
}  // namespace parametrostest
