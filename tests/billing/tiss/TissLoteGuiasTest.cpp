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

// One guide of every kind in one batch, as a caller may call the families one after the
// other. Every schema version lets a batch hold guides of one kind only, so the checker
// stops at the second kind; each kind alone is valid (its own tests), and the file is
// hashed whole.
TEST_F(LoteGuias, oneGuideOfEachKind)
{
    tiss.XMLConfig.versionXSD = v3_04_00;
    escreveLote([this] { escreveTodas(); });
    confere(tiss.XMLConfig.fileName, QStringLiteral("lote-todas-v3_04_00.xml"));
    for (const VersaoLote& v : kVersoesLote) {
        SCOPED_TRACE(v.pontos);
        tiss.XMLConfig.versionXSD = v.valor;
        escreveLote([this] { escreveTodas(); });
        const QString erros = ValidaMensagemTISS(tiss.XMLConfig.fileName, QLatin1String(v.pontos));
        EXPECT_EQ(erros.count(QLatin1Char('\n')), 0) << erros.toStdString();
        EXPECT_TRUE(erros.contains(QStringLiteral("guiaConsulta': This element is not expected"))) << erros.toStdString();
        const QByteArray texto = conteudo(tiss.XMLConfig.fileName);
        EXPECT_TRUE(texto.contains("<ans:hash>" + hashMD5(textoTISS(texto, false)).toLatin1() + "</ans:hash>"));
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
