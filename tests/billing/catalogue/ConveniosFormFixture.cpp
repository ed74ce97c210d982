/*
 * Builds, positions and tears down the plan form for the registry tests. The hook that opens
 * addresses is static and outlives a form, so set-up and tear-down both clear it. Lookup tests
 * destroy the form first, then the lookup lists, then run the base tear-down, whose own reset
 * finds nothing left. Opening a form activates it, positions it and only then shows the record.
 */
#include "ConveniosFormFixture.h"

#include "data/consulta/xConsulta.h"
#include "data/consulta/xConsultaProc.h"
#include "fixtures/Rows.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace conveniosformtest {

void ConveniosFormTest::SetUp()
{
    ProgramaTest::SetUp();
    TCad_Convenios::AbridorEnderecos() = nullptr;
}

void ConveniosFormTest::TearDown()
{
    form.reset();
    TCad_Convenios::AbridorEnderecos() = nullptr;
    ProgramaTest::TearDown();
}

void ConveniosBuscasTest::TearDown()
{
    form.reset();
    DestroiConsulta();
    DestroiConsultaProc();
    ConveniosFormTest::TearDown();
}

void ConveniosFormTest::novosPlanosDepoisDoFixture()
{
    // New plans get keys from 100 up, clear of the codes 10 to 40 that the tests store by hand.
    db::exec(db(), QStringLiteral("ALTER SEQUENCE GEN_CONVENIO RESTART WITH 100"));
    db().defaultTransaction().commitRetaining();
}

void ConveniosFormTest::direitos(const char* incluir, const char* alterar, const char* excluir)
{
    support::insertRow(db(), "ACESSOSM", {{"OPERADOR", Dados->UsuarioLogado()}, {"PROGRAMA", TCad_Convenios::Programa()},
                                          {"INCLUIR", incluir}, {"ALTERAR", alterar}, {"EXCLUIR", excluir}});
}

TCad_Convenios& ConveniosFormTest::abre(int codigo)
{
    form = std::make_unique<TCad_Convenios>();
    form->FormActivate();
    // With zero the form stays on the plan its activation chose.
    if (codigo > 0)
        form->PosicionaNoCodigo(codigo);
    form->RegistroMostrado();
    return *form;
}

}  // namespace conveniosformtest
