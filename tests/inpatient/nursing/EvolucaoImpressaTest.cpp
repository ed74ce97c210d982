// The printed evolution notes: the texts each row computes, the four layouts read back
// from their rendered pages, the chart's "Impressão" with its printed mark and signing
// folder, and the period dialogs.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QUrl>
#include <QPushButton>
#include <QTemporaryDir>

#include "CartaFixture.h"
#include "fixtures/CodigosDaPagina.h"
#include "consultation/xGanchosImpressoesAtendimento.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "inpatient/nursing/prints/xFicha_Evolucao.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoOutInf.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoR2.h"
#include "inpatient/nursing/prints/xFicha_EvolucaoRetrato.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucao.h"
#include "inpatient/nursing/prints/xFiltroLancEvolucaoServ.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "inpatient/nursing/prints/xLinhaEvolucaoImpressa.h"
#include "inpatient/prescription/xGanchosNotaMed.h"
#include "inpatient/prescription/xImpressaoNotaMed.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/Database.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Document.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

using cartatest::CartaTest;

// Filled values are joined with a comma and a blank, with none after the last. Numbers use a
// decimal comma, and flags print their words on "S" and nothing on "N". The switch drops an
// intravenous volume of zero, which otherwise prints as "IV:0".
TEST(LinhaSinaisEvolucao, comoATabelaDaNota)
{
    const struct {
        QVariantMap linha;
        bool omiteIVZero;
        const char* esperado;
    } casos[] = {
        {{}, false, ""},
        {{{"SO2", 95}}, false, "SO2:95%"},
        {{{"IV", 0}}, true, ""},
        {{{"IV", 0}}, false, "IV:0"},
        {{{"TEMPERATURA", 36.5}, {"FC", 80}, {"DOR", 3}}, true, "Temperatura:36,5, FC:80, escala de dor:3"},
        {{{"PAS", 120}, {"PAD", 80}, {"DISPNEIA", "S"}, {"COMA", "N"}}, false, "PAS:120, PAD:80, dispnéia"},
        {{{"SONOLENCIA", "S"}, {"NECESSITAO2", "S"}}, false, "sonolencia, necessita de o2"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(LinhaSinaisEvolucao(c.linha, c.omiteIVZero), QString::fromUtf8(c.esperado)) << c.esperado;
}

// The note type decides which number is printed. Types 1 and 7 take the user's registration under
// COREN whatever the council says; 2 and O take the professional's record under CRM and CRO. Type
// 5 uses the given council, except that CRM becomes CRAS. An unknown type, or the type 4 case with
// no record, gives an empty text.
TEST(RegistroEvolucao, peloTipoDaNota)
{
    const struct {
        const char *tipo, *registro, *matricula, *conselho, *esperado;
    } casos[] = {
        {"5", "123", "77", "CRESS", "CRESS: 123"},
        {"5", "123", "77", "CRM", "CRAS: 123"},
        {"1", "123", "77", "COREN", "COREN: 77"},
        {"7", "123", "77", "CRM", "COREN: 77"},
        {"2", "4567", "77", "CRM", "CRM: 4567"},
        {"O", "89", "", "", "CRO: 89"},
        {"4", "", "77", "", ""},
        {"X", "12", "77", "", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(RegistroEvolucao(QString::fromLatin1(c.tipo), QString::fromLatin1(c.registro),
                                   QString::fromLatin1(c.matricula), QString::fromLatin1(c.conselho)),
                  QString::fromLatin1(c.esperado))
            << c.tipo << " " << c.conselho;
}

// The expected names are compared letter by letter, so "Sabado" stands without an accent while
// "Terça-feira" has its cedilla.
TEST(DiaSemanaEvolucao, nomesDosDias)
{
    EXPECT_EQ(DiaSemanaEvolucao(QDate(2026, 12, 13)), QStringLiteral("Domingo"));
    EXPECT_EQ(DiaSemanaEvolucao(QDate(2026, 12, 15)), QStringLiteral("Terça-feira"));
    EXPECT_EQ(DiaSemanaEvolucao(QDate(2026, 12, 19)), QStringLiteral("Sabado"));
}

// Gives patient, professional and user the data the layouts print, and replaces the output step by
// one that renders the report and keeps its pages. Tests either render a layout directly through
// imprime() or act on the chart and read what arrived in `documentos` and `diretos`.
class EvolucaoImpressa : public CartaTest {
protected:
    void SetUp() override
    {
        CartaTest::SetUp();
        // The address on signed notes carries this number, so the QR code test depends on it.
        db::exec(db(), QStringLiteral("UPDATE PACIENTE SET A_CPF = '52998224725' WHERE CODIGOPAC = :P"),
                 {{"P", kPaciente}});
        // The professional's council number and state, which the landscape and R2 layouts print;
        // the portrait layout takes the user's registration set below instead.
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CREMEB = '4567', UFCREMEB = 'BA', TIPOCONSELHO = 'COREN' "
                                      "WHERE A_MEDICOS = :M"),
                 {{"M", kMedico}});
        db::exec(db(), QStringLiteral("UPDATE USUARIOS SET MATRICULA = 321, FUNCAO = 'ENFERMEIRA' WHERE CODIGO = :U"),
                 {{"U", kUsuario}});
        // Commits the updates and keeps the transaction usable for the rows inserted next.
        db().defaultTransaction().commitRetaining();
        internacao();
        // The report belongs to the caller, so it is rendered during the call and the resulting
        // document is stored. The lambda captures this fixture, which is why TearDown() has to
        // remove it.
        SaidaEvolucaoImpressa() = [this](FichaEvolucaoImpressa& f, bool direto) {
            documentos.push_back(f.render());
            diretos.push_back(direto);
        };
    }
    void TearDown() override
    {
        // Left in place, the hook would point to a destroyed fixture when a later test prints.
        SaidaEvolucaoImpressa() = nullptr;
        // Every hook the chart's installer assigns, which some tests call, so that no
        // later test finds one set.
        Ganchos_ProntuarioAtendimento() = {};
        Ganchos_ImpressoesAtendimento().FichaEvolucaoR2 = {};
        ImpressaoAssinaturaEnf() = {};
        ImpressaoEvolucaoUCI() = {};
        Ganchos_NotaMed().ImprimeEvolucoes = {};
        CartaTest::TearDown();
    }
    // Selects one note in a fresh layout and returns its pages. It does not pass through the
    // output hook, so `documentos` stays untouched.
    template <class Ficha>
    report::Document imprime(int evolucao)
    {
        Ficha f;
        f.SelecionaEvolucao(evolucao);
        return f.render();
    }
    // Text items are joined by line feeds, so a search for a phrase succeeds where the phrase lies
    // within one item, not where it is spread over two.
    static QString texto(const report::Document& d)
    {
        return d.texts().join('\n');
    }
    // Looks on every page for an item by its name, which also finds items without text such as the
    // QR code.
    static bool temItem(const report::Document& d, const char* nome)
    {
        for (const report::Page& p : d.pages)
            if (!p.itemsNamed(QString::fromLatin1(nome)).empty())
                return true;
        return false;
    }
    // Reads the printed mark from the table, so a test sees what was stored and not what the
    // chart's dataset holds.
    QString impresso(int evolucao)
    {
        return db::scalar(db(), QStringLiteral("SELECT IMPRESSO FROM EVOLUCAOENF WHERE EVOLUCAO = :E"), {{"E", evolucao}})
            .toString();
    }
    // Records that the patient took a bed at a given moment. The ward is inserted on the first
    // call and reused, so a test can call this again for a second bed. Date and time go into
    // separate columns, the time carried on the date 30/12/1899.
    void leito(int leito, const char* nome, const QDate& d, const QTime& h)
    {
        if (db::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM ALAS WHERE A_ALA = 1")).toInt() == 0)
            support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "UTI ADULTO"}});
        support::insertRow(db(), "LEITOS", {{"LEITO", leito}, {"A_GRUPO", 1}, {"A_NOME", nome}});
        support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", dia(d)},
                                            {"HORA", QDateTime(QDate(1899, 12, 30), h)}, {"LEITO", leito}, {"A_ALA", 1}});
    }

    std::vector<report::Document> documentos;
    // Grows together with `documentos`: the entry at one index tells whether the document at that
    // index was sent directly, without preview.
    std::vector<bool> diretos;
    // The physician notes the chart lists when it opens.
    const QVariantMap diarista{{"TIPOMED", "1"}};
};

TEST_F(EvolucaoImpressa, linhaDosSinaisSoComValores)
{
    const QDateTime quando(QDate::currentDate(), QTime(9, 0));
    const int semSinais = nota(kUsuario, quando, "2");
    const int so2 = nota(kUsuario, quando, "2", {{"SO2", 95}});
    // The zero volume separates the layouts: R2 drops it, while the landscape one prints "IV:0"
    // after the heart rate.
    const int iv = nota(kUsuario, quando, "2", {{"IV", 0}, {"FC", 70}});
    EXPECT_FALSE(texto(imprime<TFicha_EvolucaoR2>(semSinais)).contains("Temperatura:"));
    const QString t = texto(imprime<TFicha_EvolucaoR2>(so2));
    EXPECT_TRUE(t.contains("SO2:95%")) << t.toStdString();
    // The saturation is the last value on the line, so no comma may follow it.
    EXPECT_FALSE(t.contains("SO2:95%,"));
    EXPECT_FALSE(texto(imprime<TFicha_EvolucaoR2>(iv)).contains("IV:0"));
    EXPECT_TRUE(texto(imprime<TFicha_Evolucao>(iv)).contains("FC:70, IV:0"));
}

TEST_F(EvolucaoImpressa, layoutPeloRodape)
{
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "1");
    // An absent parameter and "S" both give the electronic layout, and "N" the one signed by hand.
    // The portrait footer with the layout's name goes by another rule: it disappears on "S" alone.
    const struct {
        const char* valor;   // null: the parameter is absent
        bool eletronico;
        bool rodapeRetrato;
    } casos[] = {{nullptr, true, true}, {"N", false, true}, {"S", true, false}};
    for (const auto& c : casos) {
        // Parameters outlive a pass of the loop, so they are cleared; otherwise the value of one
        // case would leak into the next.
        limpaParametros();
        if (c.valor)
            parametro(QStringLiteral("NaoExibirRodapeEvol"), QString::fromLatin1(c.valor));
        const report::Document r2 = imprime<TFicha_EvolucaoR2>(ev);
        // Hand layout: the author's block in the row, under the "Assinatura" caption.
        EXPECT_EQ(temItem(r2, "Rubrica") || texto(r2).contains("Assinatura"), !c.eletronico) << (c.valor ? c.valor : "-");
        EXPECT_EQ(temItem(r2, "NomeB"), c.eletronico) << (c.valor ? c.valor : "-");
        EXPECT_TRUE(texto(r2).contains("Ficha_EvolucaoR2"));
        // Built here rather than through imprime(), because eletronico() is asked of the same
        // object after it has rendered.
        TFicha_EvolucaoRetrato retrato;
        retrato.SelecionaEvolucao(ev);
        const report::Document rt = retrato.render();
        EXPECT_EQ(retrato.eletronico(), c.eletronico) << (c.valor ? c.valor : "-");
        EXPECT_EQ(texto(rt).contains("Ficha_EvolucaoRetrato"), c.rodapeRetrato) << (c.valor ? c.valor : "-");
    }
}

TEST_F(EvolucaoImpressa, autorPeloTipoNoRetrato)
{
    // "N" selects the hand layout, in which the author's block is printed with the note.
    parametro(QStringLiteral("NaoExibirRodapeEvol"), QStringLiteral("N"));
    const int enf = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "1");
    const QString t = texto(imprime<TFicha_EvolucaoRetrato>(enf));
    // The note has type 1, so the number comes from the user's MATRICULA, 321, and not from the
    // professional's 4567.
    EXPECT_TRUE(t.contains("COREN: 321")) << t.toStdString();
    EXPECT_TRUE(t.contains("Função: ENFERMEIRA"));
    EXPECT_TRUE(t.contains("MARIA ENFERMEIRA"));
    // The landscape model prints the professional's council block.
    const QString p = texto(imprime<TFicha_Evolucao>(enf));
    EXPECT_TRUE(p.contains("nº 4567")) << p.toStdString();
    EXPECT_TRUE(p.contains("DR CARLOS"));
    // R2 adds the state to the council number, which the landscape check above does not ask for.
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoR2>(enf)).contains("nº 4567/BA"));
}

TEST_F(EvolucaoImpressa, notaAssinadaTemHashEQRCode)
{
    parametro(QStringLiteral("WEBSERVICEPD"), QStringLiteral("https://custodia.example.org"));
    // Four characters repeated 16 times make a hash of 64. A note with a hash counts as signed.
    const QString hash = QStringLiteral("ab12").repeated(16);
    const int assinada = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2", {{"HASH", hash}});
    const int aberta = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(10, 0)), "2");
    // The code must hold the configured service address followed by the patient's number and the
    // full hash; a change in any of these parts breaks the comparison.
    const QString endereco =
        QStringLiteral("https://custodia.example.org/confia_consulta?cpf=52998224725&codigo=") + hash;
    for (const bool paisagem : {true, false}) {
        const report::Document d =
            paisagem ? imprime<TFicha_Evolucao>(assinada) : imprime<TFicha_EvolucaoRetrato>(assinada);
        EXPECT_TRUE(texto(d).contains(hash));
        EXPECT_TRUE(texto(d).contains("Consulte pela chave de acesso em:"));
        ASSERT_TRUE(temItem(d, "QRCode"));
        // Decoding needs a reader on the machine. Without one the test still proves that the QR
        // code item and the texts are there, but not what the code contains.
        if (support::temLeitorDeCodigos()) {
            QTemporaryDir pasta;
            EXPECT_EQ(support::codigosDaPagina(d.pages.front(), pasta.path()), QStringList{endereco}) << paisagem;
        }
        // The same layout for an unsigned note must leave out the code, its caption and the
        // address text.
        const report::Document s =
            paisagem ? imprime<TFicha_Evolucao>(aberta) : imprime<TFicha_EvolucaoRetrato>(aberta);
        EXPECT_FALSE(temItem(s, "QRCode"));
        EXPECT_FALSE(temItem(s, "Consulte"));
        EXPECT_FALSE(texto(s).contains("Consulte pela chave"));
    }
}

TEST_F(EvolucaoImpressa, leitoNoMomentoDaNota)
{
    const QDate d = QDate::currentDate().addDays(-1);
    const int ev = nota(kUsuario, QDateTime(d, QTime(10, 0)), "2");
    // Before a bed is recorded, the note falls back to the observation text.
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoR2>(ev)).contains("Ala/Leito: Leito de Observação"));
    // The note is from 10:00, so the bed taken at 08:00 is the one that applies; the move at 15:00
    // comes after it.
    leito(10, "LEITO 01", d, QTime(8, 0));
    // A move later that day is not where the note was written.
    leito(11, "LEITO 02", d, QTime(15, 0));
    const QString t = texto(imprime<TFicha_Evolucao>(ev));
    EXPECT_TRUE(t.contains("Ala/Leito: UTI ADULTO,LEITO 01")) << t.toStdString();
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoRetrato>(ev)).contains("Ala/Leito: UTI ADULTO,LEITO 01"));
    // With this CODIGOPLA the portrait layout prints "Emergência" in place of the bed, while R2
    // goes on printing ward and bed for the same note.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 2 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    db().defaultTransaction().commitRetaining();
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoRetrato>(ev)).contains("Ala/Leito: Emergência"));
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoR2>(ev)).contains("Ala/Leito: UTI ADULTO,LEITO 01"));
}

TEST_F(EvolucaoImpressa, retratoConverteTextoWeb)
{
    parametro(QStringLiteral("EVOWEB"), QStringLiteral("S"));
    // With EVOWEB on, the portrait layout takes its text from the markup in CONTEUDO, dropping
    // tags and resolving the entity to "á". The older plain copy in CONTEUDO2 must not be printed.
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "1",
                        {{"CONTEUDO", "<p>Paciente est&aacute;vel</p>"}, {"CONTEUDO2", "texto antigo"}});
    const QString t = texto(imprime<TFicha_EvolucaoRetrato>(ev));
    EXPECT_TRUE(t.contains("Paciente estável")) << t.toStdString();
    EXPECT_FALSE(t.contains("texto antigo"));
}

TEST_F(EvolucaoImpressa, intensivoComHistoricoERegistros)
{
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", codigocps}, {"HISTORICO", "QUEDA DA PROPRIA ALTURA"}});
    support::insertRow(db(), "VENTILACAO", {{"CODIGOCPS", codigocps}, {"TIPOVENT", "VM"}, {"MODO", "PCV"}});
    // Two medical notes an hour apart: the layout is given the admission, not a note, and has to
    // pick the later one by itself.
    nota(kUsuario, QDateTime(QDate::currentDate(), QTime(8, 0)), "2", {{"CONTEUDO", "primeira"}});
    nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2", {{"CONTEUDO", "ultima"}});
    TFicha_EvolucaoOutInf f;
    f.SelecionaUltimaMedica(codigocps);
    QString t = texto(f.render());
    EXPECT_TRUE(t.contains("ultima")) << t.toStdString();
    EXPECT_FALSE(t.contains("primeira"));
    EXPECT_TRUE(t.contains("QUEDA DA PROPRIA ALTURA"));
    EXPECT_TRUE(t.contains("Modo: PCV"));
    EXPECT_TRUE(t.contains("Médico Responsável - CRM"));
    // Read anew at each render, so the same object can print again without the admission history.
    f.MostraAdmissao = false;
    EXPECT_FALSE(texto(f.render()).contains("QUEDA DA PROPRIA ALTURA"));
}

TEST_F(EvolucaoImpressa, impressaoMarcaSoANotaPropriaNaoAssinada)
{
    servico(QStringLiteral("10101012"));
    // The notes are dated on the admission day, one minute apart, and differ in what decides the
    // mark: own, a colleague's, and own but signed.
    const QDateTime antiga(admissao(), QTime(9, 0));
    const int propria = nota(kUsuario, antiga, "2", diarista);
    const int alheia = nota(kColega, antiga.addSecs(60), "2", diarista);
    const int assinada = nota(kUsuario, antiga.addSecs(120), "2", {{"TIPOMED", "1"}, {"HASH", QString(64, 'f')}});
    criaCarta();
    // Counted after the chart has opened, so charges made before this point do not disturb the
    // comparison after printing.
    const int itens = linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C");
    for (const int ev : {propria, alheia, assinada}) {
        // Printing works on the dataset's current row, so a note that is not found must stop the
        // test before something else is printed.
        ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), ev));
        carta->ImpressaoClick();
    }
    ASSERT_EQ(documentos.size(), 3u);
    EXPECT_FALSE(diretos.front());
    // All three were printed, but the mark is stored for the user's own unsigned note; the others
    // keep "N".
    EXPECT_EQ(impresso(propria), QStringLiteral("S"));
    EXPECT_EQ(impresso(alheia), QStringLiteral("N"));
    EXPECT_EQ(impresso(assinada), QStringLiteral("N"));
    // Printing charges no visit again, even for a note dated past the lock.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"), itens);
    // The loop ended on the signed note, so the cursor goes back to the marked one before its
    // displayed column is read.
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), propria));
    EXPECT_EQ(carta->Evolucao->field(QStringLiteral("IMPRESSO1")).asString(), QStringLiteral("Sim"));
    EXPECT_TRUE(texto(documentos.front()).contains("Evolução Médica"));
}

TEST_F(EvolucaoImpressa, assinarSemPastaNaoEscreveArquivo)
{
    QTemporaryDir assinados;
    // Just the folder for signed documents is configured. The one for documents still to be signed
    // is missing, and the message has to name that parameter.
    parametro(QStringLiteral("pasta_prontuario_assinado"), assinados.path());
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2", diarista);
    criaCarta();
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), ev));
    carta->cbAssinar()->setChecked(true);
    dialogs.expect(ui::Information, QStringLiteral("Configuração de pasta para armazenamento arquivos digitais não "
                                                   "definido\rParametro de Configuração: pasta_prontuario"));
    carta->ImpressaoClick();
    EXPECT_TRUE(documentos.empty());
    // Hidden directory entries aside, the folder must be empty: the refusal comes before a file or
    // an admission subfolder is created.
    EXPECT_TRUE(QDir(assinados.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(EvolucaoImpressa, assinarExportaEAbreAPaginaLocal)
{
    QTemporaryDir pasta, assinados;
    parametro(QStringLiteral("pasta_prontuario"), pasta.path());
    parametro(QStringLiteral("pasta_prontuario_assinado"), assinados.path());
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2", diarista);
    QList<QUrl> abertas;
    // Collects the addresses in place of opening a browser. The list is a local captured by
    // reference, so the hook is cleared before the test ends; TearDown() does not do it.
    AbrePaginaAssinador() = [&abertas](const QUrl& u) { abertas << u; };
    criaCarta();
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), ev));
    carta->cbAssinar()->setChecked(true);
    carta->ImpressaoClick();
    AbrePaginaAssinador() = nullptr;
    // Both folders get a subfolder per admission: the exported PDF goes into the first, and the
    // second is prepared for the signed result.
    const QString sub = QStringLiteral("prontuario_") + QString::number(codigocps);
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta.path()).filePath(sub + "/evolucaoR2_" + QString::number(ev) + ".pdf")));
    EXPECT_TRUE(QDir(QDir(assinados.path()).filePath(sub)).exists());
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas.front().host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(abertas.front().path(), QStringLiteral("/assinador-digital/assinador.php"));
    // The query is fully decoded first, so the path matches even if its slash was percent-encoded
    // in the address.
    EXPECT_TRUE(abertas.front().query(QUrl::FullyDecoded).contains(sub + "/evolucaoR2_" + QString::number(ev)));
}

TEST_F(EvolucaoImpressa, modeloPelaOrientacaoEExportacaoDaAssinaturaAvancada)
{
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2", diarista);
    criaCarta();
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), ev));
    // With the box unticked the landscape model is printed; the other printing tests leave it as
    // it is and get R2.
    carta->CheckBox6()->setChecked(false);
    carta->ImpressaoClick();
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(documentos.back().pages.front().orientation, report::Orientation::Landscape);
    EXPECT_TRUE(texto(documentos.back()).contains("Ficha_Evolucao"));

    // The advanced signature's click exports the landscape PDF and prints nothing.
    QTemporaryDir pasta;
    parametro(QStringLiteral("pasta_prontuario"), pasta.path());
    // The click handler reads this property to know that the advanced signature called it. It is
    // set back to 0 right after, or the later prints of this chart would be exports too.
    carta->BitBtn1()->setProperty("Tag", 7);
    carta->ImpressaoClick();
    carta->BitBtn1()->setProperty("Tag", 0);
    EXPECT_EQ(documentos.size(), 1u);
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("prontuario_") + QString::number(codigocps) +
                                                        "/evolucao_" + QString::number(ev) + ".pdf");
    EXPECT_TRUE(QFileInfo::exists(arquivo));
    // The caller finds the exported document through this property, so it must hold the full path.
    EXPECT_EQ(carta->property("Caminhopdf").toString(), arquivo);

    // "RETRATO" hides the choice: the portrait model whatever was ticked.
    carta.reset();
    // Set while no chart exists, so the new chart is created with the fixed orientation already in
    // force.
    parametro(QStringLiteral("ImpressoEvoluçãoOrientação"), QStringLiteral("RETRATO"));
    criaCarta();
    ASSERT_TRUE(carta->Evolucao->locate(QStringLiteral("EVOLUCAO"), ev));
    carta->ImpressaoClick();
    ASSERT_EQ(documentos.size(), 2u);
    EXPECT_EQ(documentos.back().pages.front().orientation, report::Orientation::Portrait);
    EXPECT_TRUE(texto(documentos.back()).contains("Ficha_EvolucaoR2"));
}

TEST_F(EvolucaoImpressa, omitirEvolucaoTiraUsuarioEHoraDoRodape)
{
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2");
    EXPECT_TRUE(texto(imprime<TFicha_Evolucao>(ev)).contains("Impressão:MARIA ENFERMEIRA"));
    // The parameter removes the user and the time from the footer, but the layout's name stays.
    parametro(QStringLiteral("OmitirEvolucao"), QStringLiteral("S"));
    const QString t = texto(imprime<TFicha_Evolucao>(ev));
    EXPECT_FALSE(t.contains("Impressão:")) << t.toStdString();
    EXPECT_FALSE(t.contains("Horário:"));
    EXPECT_TRUE(t.contains("Ficha_Evolucao"));
}

class EvolucaoTituloEstacao : public EvolucaoImpressa {
protected:
    // Supplies the workstation's settings with a title of its own for the printed notes.
    QString userIni() const override { return QStringLiteral("[Evolucao]\nTitulo=EVOLUCAO MULTIPROFISSIONAL\n"); }
};

TEST_F(EvolucaoTituloEstacao, tituloDoUserIniSubstitui)
{
    const int ev = nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "2");
    EXPECT_TRUE(texto(imprime<TFicha_EvolucaoR2>(ev)).contains("EVOLUCAO MULTIPROFISSIONAL"));
    // Checks the other side as well: in the portrait layout the usual title of a medical note must
    // be gone, not printed beside the new one.
    EXPECT_FALSE(texto(imprime<TFicha_EvolucaoRetrato>(ev)).contains("Evolução Médica"));
}

// Adds nothing to the fixture; it groups the tests of the period dialogs under a name of their
// own.
class FiltroEvolucoes : public EvolucaoImpressa {};

TEST_F(FiltroEvolucoes, hojeIncluiFimDoDiaESemSinaisVitais)
{
    const QDate hoje = QDate::currentDate();
    // Thirty seconds before midnight: a period that ended at 23:59:00 would lose this note.
    const int tarde = nota(kUsuario, QDateTime(hoje, QTime(23, 59, 30)), "1", {{"CONTEUDO", "nota da noite"}});
    // Type 7 is the vital-signs note, which falls within today yet has to be left out of the
    // selection.
    nota(kUsuario, QDateTime(hoje, QTime(10, 0)), "7", {{"CONTEUDO", "SINAIS VITAIS"}});
    nota(kUsuario, QDateTime(hoje.addDays(-1), QTime(23, 0)), "1", {{"CONTEUDO", "nota de ontem"}});
    criaCarta();
    // The dialog is obtained from the chart and returned by reference. The admission must be given
    // to it before Executa(), which reads the period and the other choices from its controls.
    TFiltroLancEvolucao& f = TFiltroLancEvolucao::Da(*carta);
    f.pcodigocps = QString::number(codigocps);
    f.Executa(true);
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_EQ(f.Selecionadas(), QList<int>{tarde});
    const QString t = texto(documentos.front());
    EXPECT_TRUE(t.contains("nota da noite"));
    EXPECT_FALSE(t.contains("SINAIS VITAIS"));
    EXPECT_FALSE(t.contains("nota de ontem"));
}

TEST_F(FiltroEvolucoes, usuarioMarcadoSemEscolhaRecusa)
{
    criaCarta();
    TFiltroLancEvolucao& f = TFiltroLancEvolucao::Da(*carta);
    f.pcodigocps = QString::number(codigocps);
    f.CheckUsuario->setChecked(true);
    // A ticked user filter with no user chosen is refused. Nothing is printed, rather than the
    // notes of every user.
    f.Usuarios->setCurrentIndex(-1);
    dialogs.expect(ui::Information, QStringLiteral("Favor Seleciona um usuário"));
    f.Executa(true);
    EXPECT_TRUE(documentos.empty());
}

TEST_F(FiltroEvolucoes, servicoMarcaSoAsPropriasECopiaTextoWeb)
{
    parametro(QStringLiteral("EVOWEB"), QStringLiteral("S"));
    const QDateTime hoje(QDate::currentDate(), QTime(9, 0));
    // Three notes of today: own, a colleague's and own but signed. They are printed together in
    // one document, yet marked one by one.
    const int propria = nota(kUsuario, hoje, "2", {{"TIPOMED", "1"}, {"CONTEUDO", "<p>est&aacute;vel</p>"}});
    const int alheia = nota(kColega, hoje.addSecs(60), "2", diarista);
    const int assinada = nota(kUsuario, hoje.addSecs(120), "2", {{"CONTEUDO", "<p>assinada</p>"}, {"HASH", QString(64, 'e')}});
    criaCarta();
    TFiltroLancEvolucaoServ& f = TFiltroLancEvolucaoServ::Da(*carta);
    f.pcodigocps = QString::number(codigocps);
    f.Executa(true);
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_FALSE(diretos.front());
    EXPECT_TRUE(texto(documentos.front()).contains("Evolução Médica"));
    EXPECT_EQ(impresso(propria), QStringLiteral("S"));
    EXPECT_EQ(impresso(alheia), QStringLiteral("N"));
    EXPECT_EQ(impresso(assinada), QStringLiteral("N"));
    // Returns the raw value, so that a null copy can be told from an empty one.
    const auto copia = [this](int ev) {
        return db::scalar(db(), QStringLiteral("SELECT CONTEUDO2 FROM EVOLUCAOENF WHERE EVOLUCAO = :E"), {{"E", ev}});
    };
    // The stored copy is plain text in UTF-8: the entity is resolved and the end of the paragraph
    // becomes a line break.
    EXPECT_EQ(QString::fromUtf8(copia(propria).toByteArray()), QStringLiteral("estável\r\n"));
    // A signed note is printed from its markup, but its row is left as it was when signed, so no
    // copy is stored.
    EXPECT_TRUE(copia(assinada).isNull());
    // Ticking the box on the chart switches the next run from preview to direct printing.
    carta->CheckBox1()->setChecked(true);
    f.Executa(true);
    ASSERT_EQ(diretos.size(), 2u);
    EXPECT_TRUE(diretos.back());
}

TEST_F(FiltroEvolucoes, servicoMaximizaACartaEVoltaAPaginaDoBotao)
{
    nota(kUsuario, QDateTime(QDate::currentDate(), QTime(9, 0)), "3", {{"CONTEUDO", "dieta branda"}});
    criaCarta();
    QMdiArea area;
    // The window takes the chart as a child while the fixture's unique_ptr still owns it, so two
    // owners could delete it.
    QMdiSubWindow* janela = area.addSubWindow(carta.get());
    // The chart goes before the area that holds it.
    struct Solta {
        std::unique_ptr<TCad_Enfermagem>& c;
        // Declared after the area and therefore destroyed before it, even when an ASSERT leaves
        // the test early. Deleting the chart here removes it from its window, so the area does not
        // delete it a second time.
        ~Solta() { c.reset(); }
    } solta{carta};
    area.show();
    janela->showNormal();
    ASSERT_NE(carta->TabNutricao(), nullptr);
    carta->PageControl1()->setCurrentWidget(carta->TabNutricao());
    bool maximizadaAntes = false;
    // Replaces the fixture's output step for this test and captures locals by reference. It runs
    // in the middle of Executa(), which lets the test disturb the window and the page before the
    // dialog restores them.
    SaidaEvolucaoImpressa() = [&](FichaEvolucaoImpressa& f, bool) {
        // Sampled before the window is changed below, to prove that it was maximized ahead of the
        // printing and not just afterwards.
        maximizadaAntes = janela->isMaximized();
        documentos.push_back(f.render());
        // Meanwhile the user restored the chart and moved to another page.
        janela->showNormal();
        carta->PageControl1()->setCurrentWidget(carta->TabMedica());
    };
    TFiltroLancEvolucaoServ& f = TFiltroLancEvolucaoServ::Da(*carta);
    f.pcodigocps = QString::number(codigocps);
    f.Executa(true);
    EXPECT_TRUE(maximizadaAntes);
    EXPECT_TRUE(janela->isMaximized());
    // The dialog remembers the page from which it was started and returns to it, whatever page was
    // shown in the meantime.
    EXPECT_EQ(carta->PageControl1()->currentWidget(), carta->TabNutricao());
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_TRUE(texto(documentos.front()).contains("Evolução de Nutrição"));
}

TEST_F(FiltroEvolucoes, todasJuntasSemGravarAbreOFiltro)
{
    criaCarta();
    // Opens a new note and leaves it unsaved, which is what brings up the question below.
    carta->IncluirClick();
    dialogs.expect(ui::Confirmation, QStringLiteral("Atenção. Evolucão atual sem gravar\rDeseja Gravar?"), ui::Button::No);
    bool aberto = false;
    // The filter is modal, so the answer is prepared before the click. Its title is noted, and it
    // is then closed as if cancelled.
    modal.answer<TFiltroLancEvolucao>([&aberto](TFiltroLancEvolucao& f) {
        aberto = f.windowTitle() == QStringLiteral("Todos");
        return int(QDialog::Rejected);
    });
    carta->TodasEvolucoesClick(false);
    EXPECT_TRUE(aberto);
    // Answering No must not save the pending note on the way to the filter.
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 0);
}

// The attendance record's "Evoluções", through the hook the chart's installer assigns.
class EvolucoesDoProntuario : public EvolucaoImpressa {
protected:
    // Turns a null copy into a visible marker, so a failed comparison shows whether the column was
    // null or merely empty.
    QString copia(int evolucao)
    {
        const QVariant v =
            db::scalar(db(), QStringLiteral("SELECT CONTEUDO2 FROM EVOLUCAOENF WHERE EVOLUCAO = :E"), {{"E", evolucao}});
        return v.isNull() ? QStringLiteral("<null>") : QString::fromUtf8(v.toByteArray());
    }
};

TEST_F(EvolucoesDoProntuario, todasAsNotasMenosOsSinaisVitaisPorMomentoETipo)
{
    parametro(QStringLiteral("EVOWEB"), QStringLiteral("S"));
    const QDateTime manha(QDate::currentDate().addDays(-1), QTime(8, 0));
    // Inserted before the nursing note although an hour later in time, so printing in order of
    // insertion would fail the order check below.
    const int medica = nota(kUsuario, manha.addSecs(3600), "2", {{"TIPOMED", "1"}, {"CONTEUDO", "<p>conduta mantida</p>"}});
    const int enfermagem = nota(kColega, manha, "1", {{"CONTEUDO", "<p>paciente calmo</p>"}});
    nota(kUsuario, manha.addSecs(1800), "7", {{"CONTEUDO", "SINAIS VITAIS"}});
    const int assinada =
        nota(kUsuario, manha.addSecs(7200), "3", {{"CONTEUDO", "<p>dieta branda</p>"}, {"HASH", QString(64, 'e')}});
    // Holds only while no earlier test leaves the hook assigned, which is why TearDown() resets
    // it.
    EXPECT_FALSE(Ganchos_ProntuarioAtendimento().EvolucoesRetrato);
    LigaImpressaoEvolucao();
    ASSERT_TRUE(Ganchos_ProntuarioAtendimento().EvolucoesRetrato);
    // With neither a combined report nor a file name, the notes go to the ordinary output as a
    // preview.
    EXPECT_TRUE(Ganchos_ProntuarioAtendimento().EvolucoesRetrato(codigocps, nullptr, {}));
    ASSERT_EQ(documentos.size(), 1u);
    EXPECT_FALSE(diretos.front());
    const QString t = texto(documentos.front());
    EXPECT_FALSE(t.contains("SINAIS VITAIS"));
    const qsizetype calmo = t.indexOf("paciente calmo"), conduta = t.indexOf("conduta mantida"), dieta = t.indexOf("dieta branda");
    // A missing text has index -1, which would pass the "less than" checks; with the first index
    // proved valid, the two others must be valid too.
    ASSERT_GE(calmo, 0) << t.toStdString();
    EXPECT_LT(calmo, conduta);
    EXPECT_LT(conduta, dieta);
    // The plain copies stored, a signed note frozen as it was signed.
    EXPECT_EQ(copia(enfermagem), QStringLiteral("paciente calmo\r\n"));
    EXPECT_EQ(copia(medica), QStringLiteral("conduta mantida\r\n"));
    EXPECT_EQ(copia(assinada), QStringLiteral("<null>"));
}

TEST_F(EvolucoesDoProntuario, paraORelatorioCombinadoOuOArquivoSemPrevia)
{
    nota(kUsuario, QDateTime::currentDateTime().addSecs(-600), "1", {{"CONTEUDO", "nota da tarde"}});
    LigaImpressaoEvolucao();
    const auto& imprime = Ganchos_ProntuarioAtendimento().EvolucoesRetrato;
    report::CompositeReport combinado;
    // Given a combined report, the hook adds the notes to it. The report is rendered after the
    // call has returned, so what was added must still be usable then.
    EXPECT_TRUE(imprime(codigocps, &combinado, {}));
    ASSERT_EQ(combinado.reports().size(), 1u);
    EXPECT_TRUE(combinado.render().texts().join('\n').contains("nota da tarde"));
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("prescricao.pdf"));
    // Given a file name, it writes the PDF itself. In neither case is the output step reached, so
    // `documentos` stays empty.
    EXPECT_TRUE(imprime(codigocps, nullptr, arquivo));
    EXPECT_GT(QFileInfo(arquivo).size(), 0);
    EXPECT_TRUE(documentos.empty());
}

}  // namespace

TEST_F(EvolucaoImpressa, botaoUciImprimeANotaComAdmissaoPeloInstalador)
{
    support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", codigocps}, {"HISTORICO", "QUEDA DA PROPRIA ALTURA"}});
    // The button gets no note from the test: it has to find the admission's medical note and print
    // it with the history recorded above.
    nota(kUsuario, QDateTime::currentDateTime().addSecs(-3600), "2", {{"TIPOMED", "1"}, {"CONTEUDO", "nota do plantao"}});
    // The installer assigns the hook behind the button, so it runs before the chart is created and
    // the button is checked.
    LigaImpressaoEvolucao();
    criaCarta();
    // This box asks for direct printing, which the last check reads from the flag handed to the
    // output step.
    carta->DiretoUCI()->setChecked(true);
    ASSERT_TRUE(carta->btUci()->isEnabled());
    carta->btUci()->click();
    ASSERT_EQ(documentos.size(), 1u);
    const QString t = texto(documentos[0]);
    EXPECT_TRUE(t.contains("nota do plantao")) << t.toStdString();
    EXPECT_TRUE(t.contains("QUEDA DA PROPRIA ALTURA"));
    EXPECT_TRUE(diretos[0]);
}
