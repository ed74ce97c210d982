// The committee's prints rendered item by item against the renderings kept in data/: the
// two layouts of the antimicrobial request, the dispensed-items list and the control list,
// each with its footer of time, date, page and user.
#include "CCIHFixture.h"
#include "data/xDados.h"
#include "fixtures/RenderizacaoGuardada.h"
#include "fixtures/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "support/ccih/xFicha_CCIH.h"
#include "support/ccih/xFicha_CCIH2.h"
#include "support/ccih/xListaCCIH.h"
#include "support/ccih/xRel_CCIH.h"

namespace {

using ccihtest::CCIHTest;

QDateTime diaDeMarco(int dia, int hora)
{
    return QDateTime(QDate(2025, 3, dia), QTime(hora, 0));
}

class ImpressosGuardadosCCIH : public CCIHTest {
protected:
    // A request of fixed days with two antimicrobials and no clearance (its age would
    // follow today's date).
    int pedidoFixo()
    {
        return pedido({{"DATA", diaDeMarco(12, 10)},
                       {"DATAINICIO", diaDeMarco(12, 11)},
                       {"DATAFINAL", diaDeMarco(19, 11)},
                       {"ANTIMICROBIANO1", "VANCOMICINA 500MG"},
                       {"DOSEDIARIA1", "2G"},
                       {"VIA1", "I.V."},
                       {"PARECER2", "LIBERADO"}});
    }
    static void compara(const report::Document& doc, const char* arquivo)
    {
        support::ComparaComRenderizacaoGuardada(support::ItensRenderizados(doc, support::SemDatasEHoras),
                                                QStringLiteral(WS_TEST_DATA_DIR "/") + QString::fromLatin1(arquivo));
    }
};

TEST_F(ImpressosGuardadosCCIH, cadaLayoutDaSolicitacaoRenderizaComoGuardado)
{
    const int indice = pedidoFixo();
    TFicha_CCIH padrao(*Dados);
    TFicha_CCIH2 convenio2(*Dados);
    const struct {
        TFichaCCIHBase* ficha;
        const char* arquivo;
    } casos[] = {{&padrao, "ficha_ccih.txt"}, {&convenio2, "ficha_ccih2.txt"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        c.ficha->INDICE = indice;
        c.ficha->varcps = QString::number(cps);
        ASSERT_TRUE(c.ficha->Prepara());
        compara(c.ficha->render(), c.arquivo);
    }
}

TEST_F(ImpressosGuardadosCCIH, asListasRenderizamComoGuardadas)
{
    db::Database& estoque = stockDb();
    support::insertRow(estoque, "PRODUTOS", {{"NUMERO", 911}, {"A_NOME", "MEROPENEM"}, {"CCIH", "S"}});
    support::insertRow(estoque, "SAIDA1", {{"CODSAIDA", 1}, {"DATA", diaDeMarco(10, 8)}, {"PRESCRICAO", prescricao}});
    support::insertRow(estoque, "SAIDA2",
                       {{"CODSAIDA", 1}, {"CODIGOMM", 911}, {"QUANTIDADE", 2}, {"DATA", diaDeMarco(10, 9)}});
    estoque.defaultTransaction().commitRetaining();
    TListaCCIH lista(*Dados);
    lista.Abre(diaDeMarco(10, 0), diaDeMarco(11, 0));
    compara(lista.render(), "lista_ccih.txt");

    pedidoFixo();
    TRel_CCIH controle(*Dados);
    FiltroCCIH filtro;
    filtro.inicial = QDate(2025, 3, 10);
    filtro.final = QDate(2025, 3, 20);
    controle.Abre(filtro);
    compara(controle.render(), "rel_ccih.txt");
}

}  // namespace
