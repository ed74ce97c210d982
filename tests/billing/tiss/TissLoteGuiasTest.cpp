#include "TissLoteFixture.h"

#include "billing/tiss/xTissRotinas.h"

namespace tisstest {
namespace {
namespace WS_UNIDADE {

class LoteGuias : public TissLote {};

// Each kind alone in a batch, with two procedures (or teeth), two team members and one
// other expense, on both sides of the 3.04 gate.
TEST_F(LoteGuias, eachKindInBothSidesOfTheNewerSchemas)
{
    const struct {
        const char* nome;
        std::function<void()> escreve;
    } tipos[] = {{"sadt", [this] { escreveSADT(); }},
                 {"consulta", [this] { escreveConsulta(); }},
                 {"internacao", [this] { escreveInternacao(); }},
                 {"odonto", [this] { escreveOdonto(); }},
                 {"honorarios", [this] { escreveHonorarios(); }}};
    for (const auto& t : tipos) {
        for (const VersaoLote& v : kVersoesLote) {
            SCOPED_TRACE(std::string(t.nome) + " " + v.pontos);
            tiss.XMLConfig.versionXSD = v.valor;
            escreveLote(t.escreve);
            confere(tiss.XMLConfig.fileName, QStringLiteral("lote-%1-%2.xml").arg(QLatin1String(t.nome), QLatin1String(v.sufixo)));
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        }
    }
}

// A batch of each kind in every version, against that version's schema: the codes are
// written in the form each version knows (the council "6" before 3.03, "06" after).
TEST_F(LoteGuias, eachKindIsValidInEveryVersion)
{
    const std::pair<const char*, std::function<void()>> tipos[] = {{"sadt", [this] { escreveSADT(); }},
                                                                   {"consulta", [this] { escreveConsulta(); }},
                                                                   {"internacao", [this] { escreveInternacao(); }},
                                                                   {"odonto", [this] { escreveOdonto(); }},
                                                                   {"honorarios", [this] { escreveHonorarios(); }}};
    for (const auto& [nome, escreve] : tipos)
        for (const VersaoTISS& v : kTodasVersoes) {
            SCOPED_TRACE(std::string(nome) + " " + v.pontos);
            tiss.XMLConfig.versionXSD = v.valor;
            escreveLote(escreve);
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        }
    sadt().dadosSolicitante.profissionalSolicitante.conselhoProfissional = QStringLiteral("6");
    tiss.XMLConfig.versionXSD = v3_05_00;
    escreveLote([this] { escreveSADT(); });
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("<ans:conselhoProfissional>06</ans:conselhoProfissional>"));
    tiss.XMLConfig.versionXSD = v3_02_02;
    escreveLote([this] { escreveSADT(); });
    EXPECT_TRUE(conteudo(tiss.XMLConfig.fileName).contains("<ans:conselhoProfissional>6</ans:conselhoProfissional>"));
}

// One guide of every kind in one batch, as a caller may call the families one after the
// other. Every schema version lets a batch hold guides of one kind only: the first kind
// stays, every other guide is left out and named in the error list, and what is written
// follows the schema of every version; but a batch that left guides out is no valid
// message: it is set aside and the clerk told.
TEST_F(LoteGuias, guidesOfAnotherKindAreRefusedAndTheBatchIsNotValid)
{
    sadt().cabecalhoGuia.numeroGuiaPrestador = QStringLiteral("101");
    consulta().cabecalhoConsulta.numeroGuiaPrestador = QStringLiteral("102");
    internacao().cabecalhoGuia.numeroGuiaPrestador = QStringLiteral("103");
    odonto().numeroGuiaPrestador = QStringLiteral("104");
    honorarios().cabecalhoGuia.numeroGuiaPrestador = QStringLiteral("105");
    for (const VersaoLote& v : kVersoesLote) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        RegistraCaixas caixas;
        escreveLote([this] { escreveTodas(); });
        EXPECT_EQ(tiss.getMensagemErro(),
                  QStringList({QStringLiteral("O lote 77 contém guias de SP/SADT; a guia 102 é de outro tipo."),
                               QStringLiteral("O lote 77 contém guias de SP/SADT; a guia 103 é de outro tipo."),
                               QStringLiteral("O lote 77 contém guias de SP/SADT; a guia 104 é de outro tipo."),
                               QStringLiteral("O lote 77 contém guias de SP/SADT; a guia 105 é de outro tipo.")}));
        EXPECT_FALSE(tiss.XMLisValid());
        EXPECT_TRUE(tiss.XMLConfig.fileName.endsWith(QStringLiteral(".recusado")));
        ASSERT_EQ(caixas.textos.size(), 1u);
        EXPECT_TRUE(caixas.textos.front().contains(QStringLiteral("a guia 105 é de outro tipo")));
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
        EXPECT_EQ(texto.count("<ans:guiaSP-SADT>"), 1);
        EXPECT_FALSE(texto.contains("guiaConsulta") || texto.contains("guiaResumoInternacao") ||
                     texto.contains("guiaOdonto") || texto.contains("guiaHonorarios"));
        EXPECT_TRUE(texto.contains("<ans:hash>" + hashMD5(textoTISS(texto, false)).toLatin1() + "</ans:hash>"));
    }
    // The kind is the batch's own: the next batch may be of another.
    escreveLote([this] { escreveConsulta(); });
    EXPECT_TRUE(tiss.getMensagemErro().isEmpty());
    EXPECT_TRUE(tiss.XMLisValid());
}

// The schema's hundred guides per batch: the hundred and first is refused and the batch is
// not valid; the writer's split puts a month's guides into batches of a hundred, each valid.
TEST_F(LoteGuias, aHundredGuidesPerBatch)
{
    tiss.XMLConfig.versionXSD = v3_05_00;
    {
        RegistraCaixas caixas;
        escreveLote([this] {
            for (int i = 1; i <= 101; ++i) {
                consulta().cabecalhoConsulta.numeroGuiaPrestador = QString::number(i);
                escreveConsulta();
            }
        });
        EXPECT_EQ(tiss.getMensagemErro(),
                  QStringList{QStringLiteral("O lote 77 já contém 100 guias; a guia 101 deve ir em outro lote.")});
        EXPECT_FALSE(tiss.XMLisValid());
        EXPECT_EQ(caixas.textos.size(), 1u);
        EXPECT_EQ(conteudo(tiss.XMLConfig.fileName).count("<ans:guiaConsulta>"), 100);
        EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QStringLiteral("3.05.00")), "");
    }

    using Lotes = std::vector<std::pair<int, int>>;
    EXPECT_EQ(DEzuvUDU::lotesDeGuias(0), Lotes{});
    EXPECT_EQ(DEzuvUDU::lotesDeGuias(100), (Lotes{{0, 100}}));
    EXPECT_EQ(DEzuvUDU::lotesDeGuias(101), (Lotes{{0, 100}, {100, 1}}));
    const Lotes lotes = DEzuvUDU::lotesDeGuias(250);
    EXPECT_EQ(lotes, (Lotes{{0, 100}, {100, 100}, {200, 50}}));
    int escritas = 0;
    for (const auto& [inicio, quantas] : lotes) {
        SCOPED_TRACE(inicio);
        escreveLote([&] {
            for (int i = inicio; i < inicio + quantas; ++i) {
                consulta().cabecalhoConsulta.numeroGuiaPrestador = QString::number(i + 1);
                escreveConsulta();
            }
        });
        EXPECT_TRUE(tiss.XMLisValid()) << tiss.getMensagemErro().join(u'|').toStdString();
        escritas += int(conteudo(tiss.XMLConfig.fileName).count("<ans:guiaConsulta>"));
    }
    EXPECT_EQ(escritas, 250);
}

// The stored empty date (30/12/1899) is no date: an optional date element holding it is
// left out, never written empty for the schema to refuse.
TEST_F(LoteGuias, optionalDatesAtTheZeroDateAreLeftOut)
{
    const QDate zero(1899, 12, 30);
    const struct {
        const char* elemento;
        std::function<void()> zera;
        std::function<void()> escreve;
    } casos[] = {
        {"dataValidadeSenha", [&] { sadt().dadosAutorizacao.dataValidadeSenha = zero; }, [this] { escreveSADT(); }},
        {"dataSolicitacao", [&] { sadt().dadosSolicitacao.dataSolicitacao = zero; }, [this] { escreveSADT(); }},
        {"dataAutorizacao", [&] { odonto().dataAutorizacao = zero; }, [this] { escreveOdonto(); }},
        {"validadeSenha", [&] { odonto().validadeSenha = zero; }, [this] { escreveOdonto(); }},
        {"dataTerminoTrat", [&] { odonto().dataTerminoTrat = zero; }, [this] { escreveOdonto(); }},
    };
    for (const VersaoLote& v : kVersoesLote)
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.elemento) + " " + v.pontos);
            preencheSADT();
            preencheOdonto();
            tiss.XMLConfig.versionXSD = v.valor;
            c.zera();
            escreveLote(c.escreve);
            EXPECT_TRUE(tiss.XMLisValid()) << tiss.getErrosLegiveis().join(u'|').toStdString();
            EXPECT_FALSE(conteudo(tiss.XMLConfig.fileName).contains(QByteArray("<ans:") + c.elemento + ">"));
            EXPECT_EQ(ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos)), "");
        }
}

TEST_F(LoteGuias, frameAroundTheGuides)
{
    tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral(" lote nº 7 ");
    EXPECT_EQ(escrito([this] {
                  tiss.abreLoteGuias();
                  tiss.fechaLoteGuias();
              }),
              "  <ans:prestadorParaOperadora>\r\n"
              "    <ans:loteGuias>\r\n"
              "      <ans:numeroLote>lote no 7</ans:numeroLote>\r\n"
              "      <ans:guiasTISS>\r\n"
              "      </ans:guiasTISS>\r\n"
              "    </ans:loteGuias>\r\n"
              "  </ans:prestadorParaOperadora>\r\n");
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisstest
