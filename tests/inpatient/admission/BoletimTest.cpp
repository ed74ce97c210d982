// The admission bulletin and the responsibility term of the shared attendance: the
// professional's lines, the archive numbers, the card label, the age, the term's three
// texts and the openers' refusals.
#include <QDateTime>

#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "ParametrosNoTeste.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xFicha_BoletimInterna.h"
#include "inpatient/admission/xFicha_BoletimInterna2.h"
#include "inpatient/admission/xLigaAdmissao.h"
#include "inpatient/admission/xRegrasBoletim.h"
#include "inpatient/beds/xSinteseTransf.h"
#include "platform/db/EngineError.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace boletimtest {
namespace {

// Each case fills the fields of one source, some with a lower source as well, so the result shows
// which source wins when several are present.
TEST(RegrasBoletim, linhasDoProfissionalPorPrecedencia)
{
    // The case name appears only in failure messages; the two texts are the lines expected on the
    // paper.
    struct Caso {
        const char* nome;
        ProfissionalBoletim p;
        const char* linhaNome;
        const char* conselho;
    };
    // Also carries a found professional, "DR RESP", which must lose to the transfer doctor's own
    // name and number.
    ProfissionalBoletim transf;
    transf.nomemedico = "DR TRANSF";
    transf.crmmedico = "999";
    transf.ufcrmmedico = "SE";
    transf.achou = true;
    transf.nome = "DR RESP";
    // The requester's number is printed as "555/BA", without the spaces around the slash that the
    // transfer and attending doctors get. The difference is part of the expected layout.
    ProfissionalBoletim sol;
    sol.temSolicitante = true;
    sol.solcremeb = "555";
    sol.ufcremebsol = "BA";
    sol.achou = true;
    sol.nome = "DR SOLICITANTE";
    sol.cremeb = "555";
    sol.ufcremeb = "BA";
    ProfissionalBoletim resp;
    resp.achou = true;
    resp.nome = "DR RESP";
    resp.cremeb = "123";
    resp.ufcremeb = "BA";
    // Copied after transf is filled, so it still has the transfer doctor's data. That shows the
    // remove flag beats even the first source and leaves a blank signature line.
    ProfissionalBoletim removido = transf;
    removido.remove = true;
    // An empty professional still gets the "Cremeb/UF" heading, with no name above it.
    const Caso casos[] = {
        {"nomemedico", transf, "DR TRANSF", "CRM: 999 / SE"},
        {"SOLCREMEB", sol, "DR SOLICITANTE", "CRM: 555/BA"},
        {"MEDRESP", resp, "DR RESP", "CRM: 123 / BA"},
        {"nenhum", ProfissionalBoletim{}, "", "Cremeb/UF"},
        {"removemedicoBoletimInt", removido, "Assinatura do Médico", "CRM:"},
    };
    for (const Caso& c : casos) {
        const LinhasProfissional l = LinhasProfissionalBoletim(c.p);
        EXPECT_EQ(l.nome, QString::fromUtf8(c.linhaNome)) << c.nome;
        EXPECT_EQ(l.conselho, QString::fromUtf8(c.conselho)) << c.nome;
    }
}

// Checks the small code tables behind the term and the bulletin, including what an unknown or
// empty code gives in some of them.
TEST(RegrasBoletim, corTituloEAcomodacao)
{
    // Digits and letters are both accepted and may differ in wording: "3" gives PARDA but "P"
    // gives PARDO. Unlisted codes such as "9" and "X" give an empty text.
    const char* const cores[][2] = {{"1", "BRANCA"}, {"2", "PRETA"}, {"3", "PARDA"}, {"4", "AMARELA"}, {"5", "INDIGENA"},
                                    {"P", "PARDO"},  {"B", "BRANCO"}, {"N", "PRETA"}, {"9", ""},      {"", ""}, {"X", ""}};
    for (const auto& c : cores)
        EXPECT_EQ(RacaCorTermo(c[0]), QString::fromLatin1(c[1])) << c[0];
    EXPECT_EQ(TituloTermo("2"), QString::fromUtf8("TERMO DE RESPONSABILIDADE DA EMERGÊNCIA"));
    EXPECT_EQ(TituloTermo("1"), "TERMO DE RESPONSABILIDADE DE INTERNAMENTO");
    EXPECT_EQ(AcomodacaoTermo("2"), "Apartamento");
    EXPECT_EQ(AcomodacaoTermo("3"), "U.T.I.");
    // Accommodation has a default where the colours have none: an empty code still prints
    // "Enfermaria".
    EXPECT_EQ(AcomodacaoTermo(""), "Enfermaria");
    EXPECT_EQ(TipoInternamentoBoletim("8"), "Obsetetrico");
    // The admission type has no default, so code "1" prints nothing.
    EXPECT_EQ(TipoInternamentoBoletim("1"), "");
}

// Builds one attendance whose responsible person and patient have different documents and
// addresses, so a text that takes a field from the wrong table is noticed.
class Boletim : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE) VALUES (1, 'HOSPITAL SAO LUCAS', "
                       "'ARACAJU') MATCHING (CODIGO)");
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "UNIMED"}, {"FROMCONVENIO", 1}});
        // Several values are edge cases on purpose: GAVETA 1 prints no archive number, COR "9" has
        // no colour name, and NASC is left out so the age has nothing to count from.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}, {"SEXO", "F"},
                                              {"IDENTIDADE", "1234567"}, {"A_CPF", "11122233344"}, {"GAVETA", 1},
                                              {"ENDERECO", "RUA A "}, {"NUMERO", "10"}, {"BAIRRO", "CENTRO"},
                                              {"CIDADE", "ARACAJU"}, {"UF", "SE"}, {"COR", "9"}});
        // IDENTIDADE, A_CPF and the address columns exist here and in PACIENTE. These belong to
        // the responsible person: 7654321 here against the patient's 1234567.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"A_CID", "I10"},
                                          {"ESPECIALIDADE", "01"}, {"A_DATAFAT", QDateTime(QDate(2025, 3, 12), QTime())},
                                          {"A_DATA", QDateTime(QDate(2025, 3, 12), QTime())},
                                          {"RESPONSAVEL", "JOSE SOUZA"}, {"IDENTIDADE", "7654321"},
                                          {"A_CPF", "99988877766"}, {"ENDERECO", "RUA B"}, {"BAIRRO", "SIQUEIRA"},
                                          {"CIDADE", "ARACAJU"}, {"UF", "SE"}, {"TELEFONE", "7999990000"},
                                          {"CODIGOPLA", 1}});
        Dados->Empresas->close();
        Dados->Empresas->open();
    }
    // A failed ASSERT_TRUE leaves only this helper; the calling test is marked as failed but runs
    // on.
    void posiciona(int codigocps = 800) { ASSERT_TRUE(impint::posicionaAtendimento(codigocps)); }
    // The marker separates a label that doesn't exist from one whose caption is empty, which many
    // checks here expect.
    static QString valor(const report::Label* l) { return l ? l->caption : QStringLiteral("<nenhum>"); }
};

// Prepares the bulletin twice, first with hardly any patient data and then with archive numbers, a
// birth date and another plan.
TEST_F(Boletim, arquivoRotuloDoCartaoEIdadeSemNascimento)
{
    posiciona();
    TFicha_BoletimInterna& f = BoletimInternacao();
    // Restaura precedes the first preparation; the second one below goes without it, since only
    // database rows change in between.
    f.Restaura();
    f.Prepara();
    EXPECT_EQ(valor(f.Valor("PRONTAMB")), "");   // GAVETA "1"
    EXPECT_EQ(valor(f.Valor("PRONTINTER")), "");   // empty
    // The card label depends on the plan: "CNS:" for plan 1, whose FROMCONVENIO is 10, and
    // "Matricula:" once the attendance moves to plan 2.
    EXPECT_EQ(valor(f.Valor("MATRICULA_ROTULO")), "CNS:");
    EXPECT_EQ(valor(f.Valor("IDADE")), "0");
    EXPECT_EQ(valor(f.Valor("CONSELHO")), "Cremeb/UF");

    // From 13 March 1990 to the admission on 12 March 2025 is 34 full years; subtracting the years
    // alone would give 35.
    db::exec(db(), "UPDATE PACIENTE SET GAVETA = 35, GAVETA1 = 36, NASC = '1990-03-13'");
    db::exec(db(), "UPDATE CPS1 SET CONVENIO = 2");
    // The plan was changed with direct SQL, so the dataset is closed to make the next positioning
    // load the new value.
    Dados->CPS1->close();
    posiciona();
    f.Prepara();
    EXPECT_EQ(valor(f.Valor("PRONTAMB")), "Pront. Amb: 35");
    EXPECT_EQ(valor(f.Valor("PRONTINTER")), "Pront. Inter: 36");
    EXPECT_EQ(valor(f.Valor("MATRICULA_ROTULO")), "Matricula:");
    EXPECT_EQ(valor(f.Valor("IDADE")), "34");   // the day before the birthday
}

// A missing specialty stops the opener with a message and an exception, before anything is
// printed.
TEST_F(Boletim, semEspecialidadeOAberturaPara)
{
    db::exec(db(), "UPDATE CPS1 SET ESPECIALIDADE = NULL");
    ui::testing::ScriptedDialogs dialogs;
    // Registered before the call that raises it. The message is given in full, with its single
    // carriage return between the two sentences, so a change of wording in the program has to be
    // repeated here.
    dialogs.expect(ui::Error, QString::fromUtf8("Não é possivel a Impressão sem a Especialidade\r"
                                                "Favor Preencher o Campo Especialidade"));
    // The opener reports the refusal by throwing after the message, so callers must let db::Abort
    // pass or handle it; there is no return value to check.
    EXPECT_THROW(ImprimeBoletimInternacao(800), db::Abort);
}

// Compares the complete standard term, so each field merged into the text is checked in its place.
TEST_F(Boletim, termoPadraoInteiro)
{
    posiciona();
    TFicha_BoletimInterna2& f = TermoResponsabilidade();
    // Prepara takes bed and ward from these captions, so they must be set first. They come out in
    // the text as "ocupando o leito LEITO 5, tipo ENFERMARIA".
    f.w_Leito->caption = "LEITO 5";
    f.w_Ala->caption = "ENFERMARIA";
    f.Prepara();
    // Spacing counts: the double blanks, the gaps left for the employer's name and phone, and the
    // number joined to "C.P.F." are all part of the comparison. Tidying this text without changing
    // the program breaks the test.
    const QString esperado = QString::fromUtf8(
        "Eu, infra assinado JOSE SOUZA,  titular e portador(a) do R.G. n. 7654321 e CPF n. 99988877766, residente e "
        "domiciliado(a) a RUA B, bairro SIQUEIRA em ARACAJU/SE fone: 7999990000, com endereço profissional a Firma"
        "                    , Fone:         DECLARO, para todos os efeitos, que assumo plena e  total "
        "responsabilidade, na  condição de pagador solidário e ou principal dos depósitos prévios exigidos e "
        "despesas  de  internação e tratamento médicos hospitalares, inclusive serviços e medicamentos prestados por "
        "terceiros e necessários ao tratamento do(a) paciente LUCIA SOUZA internado(a) por ordem médica no HOSPITAL "
        "SAO LUCAS, na data 12/03/2025 portador do R.G. n. 1234567 e C.P.F.11122233344, e/ou recem-nascido,(em caso "
        "de parturiente). Eu, JOSE SOUZA responsabilizo-me pelo internamento em categoria PARTICULAR, caso não "
        "providencie ou não revalide no prazo de 01 (um)dia útil,  a AUTORIZACAO DE INTERNACAO, através do "
        "convenio: SUS ou por qualquer motivo não cobertas, ocupando o leito LEITO 5, tipo ENFERMARIA Ciente das "
        "despesas não cobertas pelo  convenio supramencionado, efetuarei o deposito ou pagamento a elas relativo,"
        "quando elas me forem  apresentadas  pelo HOSPITAL SAO LUCAS, a favor do qual assino o presente termo.\n\n"
        "Declaro ainda que:\n\n"
        "I- Assumo responsabilidade,independentemente de novo termo,por todas as despesas a que der causa o "
        "Paciente acima, ainda que resultantes das internações, ou em caso de moléstias diferentes,desde que sejam "
        "efetuadas durante o presente internamento.\n"
        "II-Responsabilizo-me por possíveis danos causados a pecas e aparelhos  do hospital, instalados no "
        "apartamento onde estiver internado o paciente, cuja recuperação ou indenização deverão ser efetuados "
        "quando do pagamento da conta das despesas aqui garantidas por Termo. \n"
        "III - As despesas não pagas na ocasião da ALTA HOSPITALAR,ou  da  apresentação da conta pelo Hospital,será "
        "acrescidas de juros de mora e correção  monetária, ocorrida no período, obedecidos os indicadores "
        "oficiais.\n"
        "IV - Concordo em que seja atribuída competência exclusiva ao foro da cidade de ARACAJU, para decidir "
        "qualquer demanda que tenha como objeto o presente Termo e seu conteúdo, ainda que o pagamento seja "
        "efetuado com cheque emitido para compensação em outra praça.\n"
        "V - O Hospital não se responsabiliza por exames externos trazidos pelo paciente. No caso de alta o "
        "paciente deverá levar seus exames, caso os mesmos fiquem no Hospital, o responsável legal e/ou paciente "
        "poderá resgatá-lo em até 5 (cinco) dias úteis, sendo que, ultrapassando esse prazo o Hospital não se "
        "responsabiliza pela guarda do mesmo.");
    // The memo's lines are joined with line breaks, so the division into paragraphs is compared
    // along with the words.
    EXPECT_EQ(f.Memo1->lines.join('\n'), esperado);
    EXPECT_EQ(valor(f.Valor("IDADE")), "0");   // no birth date: 0, not the years since 1899
    EXPECT_EQ(valor(f.Valor("RACACOR")), "");   // "9"
    EXPECT_EQ(valor(f.w_Titulo), "TERMO DE RESPONSABILIDADE DE INTERNAMENTO");
    EXPECT_EQ(valor(f.Valor("LOCALDATA")), "ARACAJU, 12/03/2025");
    // The short term switches these labels off on the same form, so Prepara has to switch them on
    // again for the standard term, whichever was printed before.
    for (const report::Label* l : f.Testemunhas)
        EXPECT_TRUE(l->enabled);
}

// Takes one form through the short term, the ZEV consent and the emergency title in turn, so each
// preparation must undo what the one before it changed.
TEST_F(Boletim, termoCurtoEscondeTestemunhasEZevTemOConsentimento)
{
    posiciona();
    TFicha_BoletimInterna2& f = TermoResponsabilidade();
    {
        // Both settings are given at once to fix their precedence: the short term wins over the
        // ZEV text.
        const admissaotest::ParametrosNoTeste p({{"InstTermoFinanceiroCurto", "S"}, {"TermodaEmpresa", "ZEV"}});
        f.Prepara();
        // The short text goes from "Eu" straight to "declaro", leaving out the identification of
        // the responsible person that opens the standard term.
        EXPECT_TRUE(f.Memo1->lines.join('\n').startsWith(QString::fromUtf8(
            "Eu declaro, para todos os efeitos, que assumo plena e  total responsabilidade, na  condição de pagador "
            "solidário e ou principal dos depósitos prévios exigidos e despesas  de  internação e tratamento médicos "
            "hospitalares, inclusive serviços e medicamentos prestados por terceiros e necessários ao tratamento do(a) "
            "paciente LUCIA SOUZA internado(a) por ordem médica no HOSPITAL SAO LUCAS, na data 12/03/2025 portador")));
        // Fixes the number of labels before the loop, which would pass without checking anything
        // on an empty list.
        ASSERT_EQ(f.Testemunhas.size(), 6u);
        for (const report::Label* l : f.Testemunhas)
            EXPECT_FALSE(l->enabled);
    }
    {
        // The previous block has ended and its settings with it, so now only the ZEV setting
        // applies and the consent text appears.
        const admissaotest::ParametrosNoTeste p({{"TermodaEmpresa", "ZEV"}});
        f.Prepara();
        // Indexes up to 9 are read below, so a shorter text must stop the test here.
        ASSERT_EQ(f.Memo1->lines.size(), 10);
        // The first line holds one blank and is not empty; comparing it with an empty string would
        // fail.
        EXPECT_EQ(f.Memo1->lines[0], " ");
        EXPECT_TRUE(f.Memo1->lines[2].startsWith(QString::fromUtf8("Declaro consentir em ser submetido(a)a quaisquer")));
        EXPECT_EQ(f.Memo1->lines[6], QString::fromUtf8("RESPONSÁVEL PELO PACIENTE"));
        EXPECT_TRUE(f.Memo1->lines[9].endsWith("Sendo-me oportunamente avisado."));
        EXPECT_TRUE(f.Valor("RACACOR")->enabled);
    }
    // CODIGOPLA 2 makes this an emergency attendance: the title changes and the colour field,
    // enabled just above, is switched off.
    db::exec(db(), "UPDATE CPS1 SET CODIGOPLA = 2");
    Dados->CPS1->close();
    posiciona();
    f.Prepara();
    EXPECT_EQ(valor(f.w_Titulo), QString::fromUtf8("TERMO DE RESPONSABILIDADE DA EMERGÊNCIA"));
    EXPECT_FALSE(f.Valor("RACACOR")->enabled);
}

// Runs the openers from start to finish, with scripted answers for messages and previews, and
// keeps what each preview showed.
class AberturaBoletim : public Boletim {
protected:
    void SetUp() override
    {
        Boletim::SetUp();
        // The company switch reads the user's settings through the connections module.
        TSGBD::Opcoes opcoes;
        // Points the connections module at the test's own folder, so the user's settings are
        // looked for there and not in a real installation.
        opcoes.pastaPrograma = dir().path();
        opcoes.instalaControleDeErro = false;
        conexoes_ = std::make_unique<TSGBD>(opcoes);
        // The global is a plain pointer; the object behind it belongs to conexoes_ and is
        // destroyed in TearDown.
        SGBD = conexoes_.get();
        // The module is lent the fixture's database and transaction and doesn't open its own, so
        // the openers see the rows inserted here.
        SGBD->Fatura = &db();
        SGBD->TransFatura = &db().defaultTransaction();
        // Plan 1 belongs to company 2 while company 1 is the current one, so an opener has to
        // switch for the print and switch back afterwards.
        db::exec(db(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE) VALUES (2, 'CLINICA DO GRUPO', 'ESTANCIA')");
        db::exec(db(), "UPDATE CONVENIO SET EMPRESA = 2 WHERE CONVENIO = 1");
        support::insertRow(db(), "ALAS", {{"A_ALA", 3}, {"A_NOME", "CLINICA MEDICA"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 12}, {"A_GRUPO", 3}, {"A_NOME", "LEITO 12"}});
        support::insertRow(db(), "ALAS", {{"A_ALA", 4}, {"A_NOME", "UTI"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", 40}, {"A_GRUPO", 4}, {"A_NOME", "UTI 40"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"},
                                             {"UFCREMEB", "SE"}});
        // Ward 3 and bed 12 sit on the attendance itself, with no INTER4 row. PRINCIPAL and the
        // CID are filled so the ordinary prints aren't refused; tests clear the CID when they want
        // a refusal.
        db::exec(db(), "UPDATE CPS1 SET A_ALA = 3, A_LEITO = 12, PRINCIPAL = '03030600'");
        Dados->Empresas->close();
        Dados->Empresas->open();
        // One handler serves all previews of a test. The company is read inside it because, by the
        // time the opener returns, the earlier company is back.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previstos.push_back(w.document().texts().join('\n'));
            empresaNaPrevia = Dados->Empresas->field("CODIGO").asInteger();
            w.close();
        });
    }
    // Reverses SetUp: the lent database and transaction are detached first, then the module is
    // destroyed, and the base class finishes last, because the database comes from it.
    void TearDown() override
    {
        SGBD->Fatura = nullptr;
        SGBD->TransFatura = nullptr;
        conexoes_.reset();
        Boletim::TearDown();
    }
    std::unique_ptr<TSGBD> conexoes_;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    // One entry per preview in the order printed, so its size also tells how many windows were
    // opened.
    QStringList previstos;
    // Stays 0, which is neither of the two company codes, until a preview has been shown.
    int empresaNaPrevia = 0;
};

// Prints twice in a row to check two things that must not linger: the company of the plan and the
// answer given about the authorization.
TEST_F(AberturaBoletim, semTermoEFichaDeInternacaoNaEmpresaDoPlanoEDepoisAVolta)
{
    // Answering No changes the paper: it is headed "Ficha de Internação" and leaves out the
    // authorization text.
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Termo de Autorização"), ui::Button::No);
    ImprimeBoletimInternacao(800);
    ASSERT_EQ(previstos.size(), 1);
    EXPECT_TRUE(previstos[0].contains(QString::fromUtf8("Ficha de Internação")));
    EXPECT_FALSE(previstos[0].contains(QString::fromUtf8("Autorização para Internação e Tratamento")));
    EXPECT_TRUE(previstos[0].contains("CLINICA DO GRUPO"));
    EXPECT_TRUE(previstos[0].contains("LEITO 12"));
    // The pair of checks covers the whole switch: company 2 during the preview, company 1 again
    // once the opener has returned.
    EXPECT_EQ(empresaNaPrevia, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);

    // The SUS menu's bulletin no longer inherits the previous print's parts.
    ImprimeBoletimInternacaoSUS(800);
    ASSERT_EQ(previstos.size(), 2);
    EXPECT_TRUE(previstos[1].contains(QString::fromUtf8("Boletim de Internação")));
    // The No given for the first print must not carry over, so the authorization is back, and no
    // answer is scripted for this opener.
    EXPECT_TRUE(previstos[1].contains(QString::fromUtf8("Autorização para Internação e Tratamento")));
}

// Printed for a stay while the main window stands on another patient's attendance: the
// bulletin is the stay's own.
TEST_F(AberturaBoletim, imprimeOAtendimentoPedidoComAJanelaPrincipalEmOutroPaciente)
{
    // The second patient differs in name, plan and dates, so any value taken from the current
    // record instead of the requested one would show in the text.
    support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 72}, {"A_NOME", "PEDRO ALVES"}, {"SEXO", "M"}});
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 801}, {"CODIGOPAC", 72}, {"CONVENIO", 2}, {"A_CID", "J18"},
                                      {"ESPECIALIDADE", "01"}, {"CODIGOPLA", 1},
                                      {"A_DATAFAT", QDateTime(QDate(2025, 3, 14), QTime())}});
    // Leaves the shared dataset on 801 on purpose; the opener receives 800 and must print by that
    // number.
    Dados->PosicionaNaChave(*Dados->CPS1, 801);
    dialogs.expect(ui::Confirmation, QString::fromUtf8("Imprimir Termo de Autorização"), ui::Button::No);
    ImprimeBoletimInternacao(800);
    ASSERT_EQ(previstos.size(), 1);
    EXPECT_TRUE(previstos[0].contains("LUCIA SOUZA"));
    EXPECT_TRUE(previstos[0].contains("CLINICA DO GRUPO"));   // the company of the stay's plan
    EXPECT_FALSE(previstos[0].contains("PEDRO ALVES"));
}

TEST_F(AberturaBoletim, linhaDaTransferenciaSoParaEssaImpressao)
{
    // Every value differs from the attendance, which has bed 12, ward 3 and admission on 12 March.
    // Finding "UTI 40" or "14/03/2025" therefore proves the transfer row was used.
    support::insertRow(db(), "INTER4", {{"INTER4NO", 5}, {"CODIGOINT", 800}, {"A_ALA", 4}, {"LEITO", 40},
                                        {"A_MEDICOS", 30}, {"DATA", QDateTime(QDate(2025, 3, 14), QTime())},
                                        {"HORA", QDateTime(QDate(1899, 12, 30), QTime(15, 20))}});
    ImprimeBoletimTransferencia(800, 5);
    ASSERT_EQ(previstos.size(), 1);
    EXPECT_TRUE(previstos[0].contains("UTI 40"));
    EXPECT_TRUE(previstos[0].contains("14/03/2025"));
    EXPECT_TRUE(previstos[0].contains("15:20"));
    EXPECT_TRUE(previstos[0].contains("DRA ANA"));
    EXPECT_TRUE(previstos[0].contains("CRM: 1234 / SE"));
    // The bulletin form is kept between prints. Were the transfer doctor's name left in it, the
    // next bulletin would show it, since that name takes precedence over the other sources.
    EXPECT_TRUE(BoletimInternacao().nomemedico.isEmpty());

    db::exec(db(), "UPDATE CPS1 SET A_CID = NULL");
    Dados->CPS1->close();
    // The wording is close to the term's message but not the same: here "impossível" has a small
    // first letter and an accent. The two can't be exchanged.
    dialogs.expect(ui::Error, QString::fromUtf8("Falta Preencher CID. impossível Imprimir!"));
    EXPECT_THROW(ImprimeBoletimTransferencia(800, 5), db::Abort);
}

TEST_F(AberturaBoletim, historicoDeTransferenciasImprimePeloInstalador)
{
    // Installs the function that the bed transfer history calls to print, so that module reaches
    // the bulletin through a hook.
    LigaAdmissao();
    ASSERT_TRUE(Ganchos_SinteseTransf().BoletimInternacao);
    // The movement passed below is given no attendance number, so the current record decides whose
    // bulletin is printed.
    ASSERT_TRUE(impint::posicionaAtendimento(800));
    // Filled by hand with no INTER4 row behind it, so the printed values can come only from this
    // structure.
    ImpressoMovimento m;
    m.data = QDate(2025, 3, 15);
    m.hora = QTime(7, 45);
    m.ala = "UTI";
    m.leito = "UTI 40";
    m.nomeMedico = "DR PLANTAO";
    m.crmMedico = "777";
    m.ufCrmMedico = "SE";
    Ganchos_SinteseTransf().BoletimInternacao(m);
    // The hook is shared by the whole program. It is cleared before the next assertion, which
    // could leave the test early and let the hook reach other tests.
    Ganchos_SinteseTransf().BoletimInternacao = {};
    ASSERT_EQ(previstos.size(), 1);
    for (const char* t : {"15/03/2025", "07:45", "UTI 40", "DR PLANTAO", "CRM: 777 / SE"})
        EXPECT_TRUE(previstos[0].contains(QString::fromLatin1(t))) << t;
}

// The CID is required for plan 2 but not for plan 1: the same attendance is refused first and
// printed after the plan alone has changed.
TEST_F(AberturaBoletim, termoDeOutroPlanoExigeCid)
{
    db::exec(db(), "UPDATE CPS1 SET A_CID = NULL, CONVENIO = 2");
    Dados->CPS1->close();
    dialogs.expect(ui::Error, QString::fromUtf8("Falta Preencher CID. Impossivel Imprimir!"));
    EXPECT_THROW(ImprimeTermoResponsabilidade(800), db::Abort);
    // Changes only the plan; A_CID stays null, so the print that follows succeeds because of the
    // plan.
    db::exec(db(), "UPDATE CPS1 SET CONVENIO = 1");
    Dados->CPS1->close();
    ImprimeTermoResponsabilidade(800);
    ASSERT_EQ(previstos.size(), 1);
    // No caption is set by hand here: the opener itself turns bed 12 and ward 3 of the attendance
    // into their names before the term is built.
    EXPECT_TRUE(previstos[0].contains("ocupando o leito LEITO 12, tipo CLINICA MEDICA"));
}

}  // namespace
}  // namespace boletimtest
