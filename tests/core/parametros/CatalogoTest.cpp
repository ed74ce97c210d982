/*
 * Runs the parameter catalogue against a real database table and checks which rows of
 * EMPRESACONFIG it creates, fills, rewrites or removes. A run goes through the declarations of the
 * current system code: a missing key is inserted, an empty value gets its default, and differing
 * texts are brought into line, while a value already set is kept. Most tests run the catalogue,
 * alter the table by SQL, commit, and run it again to see what the second pass does. The last test
 * covers a separate routine that applies a similar rule to a single key.
 */
#include <QSet>
#include <gtest/gtest.h>

#include "ParametrosFixture.h"
#include "platform/db/Transaction.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "core/catalogo/xCatalogoParametros.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "fixtures/Rows.h"

namespace parametrostest {
namespace {

class Catalogo : public ParametrosTest {
protected:
    int linhas(const QString& sistema)
    {
        // The column is folded to upper case but the argument is not, so callers must pass the
        // code in capitals.
        return support::countRows(db(), "EMPRESACONFIG", "UPPER(SISTEMA) = :S", {{"S", sistema}});
    }
    TCatalogoParametros::Resultado executa(TCatalogoParametros::Opcoes opcoes = TCatalogoParametros::Opcoes())
    {
        // A new catalogue for each run, so nothing held in the object can carry over from one run
        // to the next.
        TCatalogoParametros catalogo(std::move(opcoes));
        return catalogo.Executa();
    }
};

TEST_F(Catalogo, firstRunInsertsEveryKeyOfThisProgramOnceAndASecondRunNone)
{
    // The code declares 966 rows (105 common, 386 shared and 475 of its own), and 18 of them
    // repeat a key, which leaves 948 rows.
    EXPECT_EQ(executa().criados, 948);
    EXPECT_EQ(linhas("VORSTAL"), 948);
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG"), 948);   // no row of a sibling code
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(DISTINCT GRUPO) FROM EMPRESACONFIG").toInt(), 51);
    // The catalogue stores its keys in upper case.
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "PARAMETRO <> UPPER(PARAMETRO)"), 0);
    EXPECT_EQ(coluna("USER1", "VORSTAL", "EVOWEB").toInt(), 7);
    EXPECT_EQ(coluna("IP", "VORSTAL", "EVOWEB").toString(), "10.0.0.15");
    EXPECT_EQ(coluna("VERSAO", "VORSTAL", "EVOWEB").toString(), "Redoda-1.0.0.0");

    const TCatalogoParametros::Resultado segunda = executa();
    EXPECT_EQ(segunda.criados, 0);
    EXPECT_EQ(linhas("VORSTAL"), 948);
    // Texts already in line are not rewritten, groups longer than 20 characters included;
    // only the keys whose two declarations differ in their texts are, twice on every run.
    QStringList reescritas;
    db::Statement q(db());
    // DATAUSER2 is filled when a row is changed and stays NULL after a plain insert, so it singles
    // out the rewritten rows.
    q.setSql("SELECT PARAMETRO FROM EMPRESACONFIG WHERE DATAUSER2 IS NOT NULL ORDER BY PARAMETRO");
    q.execute();
    while (q.next())
        reescritas << q.value(0).toString();
    EXPECT_EQ(reescritas, (QStringList{"BOLETIMCIRURGIANOME", "MUDARCOREXTRA", "PREINTERNAMENTO"}));
    // The column holds 20 characters. The comparison has to use the cut text, or this row would be
    // rewritten on each run.
    EXPECT_EQ(coluna("GRUPO", "VORSTAL", "PapelReceita").toString(), QString("Relatórios e Impress"));
    EXPECT_EQ(TCatalogoParametros::MensagemResultado(segunda),
              QString("Parametros Gerados com sucesso!\r0 itens criados,\rInicio: %1 final: %2")
                  .arg(segunda.inicio.time().toString("hh:mm:ss"), segunda.fim.time().toString("hh:mm:ss")));
}

struct CasoChave {
    const char* chave;
    // A null pointer expects NULL in the column, which differs from a stored empty text.
    const char* valor;   // null: NULL
    const char* grupo;
    const char* descricao;
};

TEST_F(Catalogo, keysDeclaredTwiceKeepTheFirstValueAndTheLastTexts)
{
    executa();
    // For a key declared twice the first declaration inserts the row with its value; the second
    // finds the row and replaces just the texts.
    const CasoChave casos[] = {
        {"BoletimCirurgiaNome", "N", "Atendimento", "Boletim Cirurgico - permitir edição do campo nome da cirurgia"},
        {"MudarCorExtra", nullptr, "Atendimento Médico", "MudarCorExtra"},
        {"WEBSERVICEPD", "N", "Atendimento", "Endereço para Prontuário Digital (Assinatura Avançada)"},
        {"PreInternamento", nullptr, "Internamento", "Ativação do Pré-Internamento"},
        {"inicioprescricao", "10", "Prescrição Medica", "Inicio do Horario da Prescrição Médica Hospitalar"},
        {"MINUTOSINATIVIDADE", "60", "Atendimento", "Tempo Minuto para Inativade do sistema"},
        {"CodigoDiagnosticoEnfermagem", "3", "Evolução do Paciente", "Código do Protocolo de Diagnostico Enfermagem"},
        {"EVOWEB", nullptr, "Atendimento", "Evolução integrado com o web"},
        {"MargemtopK", nullptr, "Atendimento", "MargemtopK"},
    };
    for (const CasoChave& c : casos) {
        const QVariant valor = coluna("VALOR", "VORSTAL", c.chave);
        if (c.valor)
            EXPECT_EQ(valor.toString(), QString::fromUtf8(c.valor)) << c.chave;
        else
            EXPECT_TRUE(valor.isNull()) << c.chave;
        EXPECT_EQ(coluna("GRUPO", "VORSTAL", c.chave).toString(), QString::fromUtf8(c.grupo)) << c.chave;
        EXPECT_EQ(coluna("DESCRICAO", "VORSTAL", c.chave).toString(), QString::fromUtf8(c.descricao)) << c.chave;
    }
}

// The brand's key of the controlled receipts is this program's too: the company form's
// parameter page lists it, off until the installation sets it.
TEST_F(Catalogo, controlledReceiptsKeyIsOfferedOffUnderThisProgram)
{
    executa();
    EXPECT_EQ(coluna("VALOR", "VORSTAL", "ReciboControlado2").toString(), "N");
    EXPECT_EQ(coluna("GRUPO", "VORSTAL", "ReciboControlado2").toString(), "Atendimento");
    // Lookups read the copy in memory, so it is loaded after the run has written the rows.
    CarregaParametrosEmMemoria();
    QString valor;
    BuscaParametro("ReciboControlado2", valor);
    EXPECT_EQ(valor, "N");
}

TEST_F(Catalogo, setValueStaysClearedValueGetsItsDefaultAndKeyWithoutDefaultStaysInvisible)
{
    executa();
    // This SQL compares the key exactly, which works because the catalogue stored it in capitals.
    db::exec(db(), "UPDATE EMPRESACONFIG SET VALOR = :V WHERE PARAMETRO = :P", {{"V", "30"}, {"P", "MINUTOSINATIVIDADE"}});
    db::exec(db(), "UPDATE EMPRESACONFIG SET VALOR = NULL WHERE PARAMETRO = :P", {{"P", "LIMITECONSULTAPAC"}});
    db().defaultTransaction().commitRetaining();

    // Filling an empty value is a change and not a creation, so the count stays 0.
    EXPECT_EQ(executa().criados, 0);
    EXPECT_EQ(coluna("VALOR", "VORSTAL", "MINUTOSINATIVIDADE").toString(), "30");
    EXPECT_EQ(coluna("VALOR", "VORSTAL", "limiteconsultapac").toString(), "5");
    EXPECT_EQ(coluna("USER2", "VORSTAL", "limiteconsultapac").toInt(), 7);

    CarregaParametrosEmMemoria();
    // The N is the caller's own default. A key whose value is NULL must leave it alone, whereas
    // BuscaParametroSistema answers with an empty text.
    QString evoweb = "N";
    BuscaParametro("EVOWEB", evoweb);
    EXPECT_EQ(evoweb, "N");
    EXPECT_EQ(BuscaParametroSistema("VORSTAL", "EVOWEB"), "");
}

TEST_F(Catalogo, rowTypedInMixedCaseIsFoundAndNotDuplicated)
{
    parametro("Vorstal", "CustoMatMedSUS", "S");
    // One less than the 948 of an empty table, since the existing row is matched in any letter
    // case.
    EXPECT_EQ(executa().criados, 947);
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "UPPER(PARAMETRO) = 'CUSTOMATMEDSUS'"), 1);
    EXPECT_EQ(coluna("VALOR", "VORSTAL", "CustoMatMedSUS").toString(), "S");
    // The row also keeps the spelling it was typed with.
    EXPECT_EQ(coluna("PARAMETRO", "VORSTAL", "CustoMatMedSUS").toString(), "CustoMatMedSUS");
}

TEST_F(Catalogo, keyExistsOncePerSystemWhateverTheLetterCase)
{
    parametro("VORSTAL", "CustoMatMedSUS", "S");
    parametro("ESTOQUE", "CustoMatMedSUS", "S");   // another code has rows of its own
    try {
        // The same key with both system and name in another case: the database itself must refuse
        // it.
        parametro("vorstal", "CUSTOMATMEDSUS", "N");
        FAIL() << "a second row of the same key was stored";
    } catch (const db::EngineError& e) {
        // The engine reports a duplicate under one code for a constraint and another for a unique
        // index, and either proves the rule.
        EXPECT_TRUE(e.hasCode(db::gds::unique_key_violation) || e.hasCode(db::gds::no_dup)) << e.text().toStdString();
    }
}

TEST_F(Catalogo, descriptionLongerThanTheColumnIsRewrittenOnEveryRun)
{
    TCatalogoParametros catalogo;
    // 169 characters against a column of 150: the stored text is cut and so differs from the
    // declared one each time.
    const QString longa = QString(169, QChar('d'));
    EXPECT_TRUE(catalogo.IncParametro(longa, "MensagemLonga", "N", "Grupo"));
    EXPECT_EQ(coluna("DESCRICAO", "VORSTAL", "MensagemLonga").toString(), longa.left(150));
    EXPECT_TRUE(coluna("DATAUSER2", "VORSTAL", "MensagemLonga").isNull());
    // False means that no row was created; the row was still rewritten, as DATAUSER2 shows next.
    EXPECT_FALSE(catalogo.IncParametro(longa, "MensagemLonga", "N", "Grupo"));
    EXPECT_FALSE(coluna("DATAUSER2", "VORSTAL", "MensagemLonga").isNull());
}

TEST_F(Catalogo, withoutTheRightToChangeTheFirstUpdateStopsTheRunAndKeepsWhatWasWritten)
{
    executa();
    // Changes all texts, so that any existing row the run reaches needs an update.
    db::exec(db(), "UPDATE EMPRESACONFIG SET DESCRICAO = 'mudada'");
    // Leaves one key to be inserted, so the run has both kinds of work ahead.
    db::exec(db(), "DELETE FROM EMPRESACONFIG WHERE PARAMETRO = 'BOLETIMCIRURGIANOME'");
    db().defaultTransaction().commitRetaining();

    TCatalogoParametros::Opcoes opcoes;
    opcoes.podeAlterar = [] { return false; };
    dialogs.expect(ui::Warning, "Usuário não tem acesso para editar.");
    EXPECT_THROW(executa(opcoes), db::Abort);
    // Inserts need no right; the run stopped at the first row to be changed.
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "DESCRICAO = 'mudada'"), 947);
}

TEST_F(Catalogo, stockCodeRemovesItsMarkedKeyOnlyAndCountsTheRemoval)
{
    // The same key under two codes, to show that the removal keeps to the code being run.
    parametro("ESTOQUE", "checaValorTransEntrada", "S");
    parametro("VORSTAL", "checaValorTransEntrada", "S");
    NomeSistema = "Estoque";
    const int criados = executa().criados;
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "UPPER(SISTEMA) = 'ESTOQUE' AND PARAMETRO = 'CHECAVALORTRANSENTRADA'"), 0);
    EXPECT_EQ(support::countRows(db(), "EMPRESACONFIG", "SISTEMA = 'VORSTAL'"), 1);
    // The returned count includes the removal: 302 rows remain and the run reports 303.
    EXPECT_EQ(criados, linhas("ESTOQUE") + 1);
    EXPECT_EQ(linhas("ESTOQUE"), 302);   // the common list and the stock list, keys shared once
}

TEST_F(Catalogo, accountingCodeTakesTheCompanysStateAsDefault)
{
    NomeSistema = "Contabil";
    TCatalogoParametros::Opcoes opcoes;
    // The state is not part of the catalogue's fixed texts; it arrives through the options and
    // becomes the default of ufcontador.
    opcoes.ufEmpresa = "BA";
    executa(opcoes);
    EXPECT_EQ(coluna("VALOR", "CONTABIL", "ufcontador").toString(), "BA");
    EXPECT_EQ(coluna("VALOR", "CONTABIL", "SistemaFolha").toString(), "QUARELSOFT");
    // 105 common declarations and 44 accounting ones, with no key in both lists.
    EXPECT_EQ(linhas("CONTABIL"), 149);
    EXPECT_EQ(linhas("VORSTAL"), 0);

    // Emptied first, because a value already set would be kept and BA would hide the missing
    // default.
    db::exec(db(), "DELETE FROM EMPRESACONFIG");
    db().defaultTransaction().commitRetaining();
    executa();
    EXPECT_TRUE(coluna("VALOR", "CONTABIL", "ufcontador").isNull());
}

TEST_F(Catalogo, everyListHoldsTheDeclarationsOfItsCode)
{
    struct Lista {
        std::span<const DeclaracaoParametro> secao;
        int declaracoes;
        // Distinct keys, which are fewer than the declarations where a list repeats one: the
        // shared list has 386 declarations for 384 keys.
        int chaves;
    };
    const Lista listas[] = {
        {SecaoComum(), 105, 105},       {SecaoCompartilhada(), 386, 384}, {SecaoVorstal(), 475, 473},
        {SecaoQuarelsoft(), 157, 157},  {SecaoContabil(), 44, 44},        {SecaoAlmoxarifado(), 198, 198},
        {SecaoFinanceiro(), 158, 157},  {SecaoLaudos(), 76, 75},          {SecaoFolha(), 1, 1},
    };
    for (const Lista& l : listas) {
        QSet<QString> chaves;
        for (const DeclaracaoParametro& d : l.secao)
            chaves.insert(QString::fromUtf8(d.parametro).toUpper());
        EXPECT_EQ(int(l.secao.size()), l.declaracoes);
        EXPECT_EQ(chaves.size(), l.chaves);
    }
}

// ------------------------------------------------------------------ the editor frame's rule

TEST_F(Catalogo, frameRuleInsertsOnceAndFillsOnlyAMissingValue)
{
    IncParametroDoSistema("convenio12", "Tipo da guia", "TipoGuia", "1", "TISS");
    // This routine folds the system code to upper case but keeps the key as typed, unlike the
    // catalogue, which stores keys in capitals.
    EXPECT_EQ(coluna("PARAMETRO", "CONVENIO12", "TipoGuia").toString(), "TipoGuia");
    EXPECT_EQ(coluna("SISTEMA", "CONVENIO12", "TipoGuia").toString(), "CONVENIO12");
    // Nor does it stamp the creation date.
    EXPECT_TRUE(coluna("DATAUSER1", "CONVENIO12", "TipoGuia").isNull());

    // No WHERE is needed: the table holds this one row.
    db::exec(db(), "UPDATE EMPRESACONFIG SET VALOR = '2'");
    db().defaultTransaction().commitRetaining();
    IncParametroDoSistema("CONVENIO12", "Tipo da guia (nova)", "TipoGuia", "1", "TISS");
    // The value set by the installation survives, while the description follows the new
    // declaration.
    EXPECT_EQ(coluna("VALOR", "CONVENIO12", "TipoGuia").toString(), "2");
    EXPECT_EQ(coluna("DESCRICAO", "CONVENIO12", "TipoGuia").toString(), "Tipo da guia (nova)");

    db::exec(db(), "UPDATE EMPRESACONFIG SET VALOR = NULL");
    db().defaultTransaction().commitRetaining();
    IncParametroDoSistema("CONVENIO12", "Tipo da guia (nova)", "TipoGuia", "1", "TISS");
    // A NULL value counts as missing and gets the default again.
    EXPECT_EQ(coluna("VALOR", "CONVENIO12", "TipoGuia").toString(), "1");
    EXPECT_EQ(linhas("CONVENIO12"), 1);
}

}  // namespace
}  // namespace parametrostest
