// The procedure and plan registers and the price lookup in the desk area of a 1366x768
// screen: they ask for no more room than the area on any page, their commands are in sight
// without scrolling, and their captions read on their backgrounds.
#include <QTabWidget>

#include "CatalogoFixture.h"
#include "ConsultaPrecosFixture.h"
#include "ConveniosFormFixture.h"
#include "billing/catalogue/prices/xOrcamento.h"
#include "platform/ui/testing/ConfereJanela.h"

namespace catalogotest {
namespace {

using uitest::kAlturaDaAreaDasMesas;
using uitest::kLarguraDaAreaDasMesas;

// Every page at the area's size, with the commands it shows.
void confereCadaPagina(QWidget& janela, QTabWidget& paginas, const QList<const QWidget*>& comandos)
{
    janela.resize(kLarguraDaAreaDasMesas, kAlturaDaAreaDasMesas);
    janela.show();
    for (int i = 0; i < paginas.count(); ++i) {
        paginas.setCurrentIndex(i);
        SCOPED_TRACE(paginas.tabText(i).toStdString());
        EXPECT_EQ(uitest::confereJanela(janela, comandos), QStringList());
    }
    paginas.setCurrentIndex(0);
}

class ServicosNaTela : public CatalogoTest {};

TEST_F(ServicosNaTela, aListaEOsComandosCabemNaAreaDasMesas)
{
    servico("10000001");
    TCad_Servicos& f = abre();
    confereCadaPagina(f, *f.PageControl1, {f.Incluir, f.Alterar, f.Confirmar, f.NaoConfirmar});
}

class ConsultaPrecosNaTela : public ConsultaPrecosTest {};

// The estimate's commands wrap beside the plans' column instead of widening every page.
TEST_F(ConsultaPrecosNaTela, cadaPaginaEOsComandosDoOrcamentoCabemNaAreaDasMesas)
{
    plano();
    TConsultaPrecos& f = abreConsulta();
    const TOrcamento& o = *f.Orcamento1;
    confereCadaPagina(f, *f.PageControl2, {o.Incluir, o.Alterar, o.Excluir, o.Confirmar, o.Cancelar, o.w_Imprimir});
}

}  // namespace
}  // namespace catalogotest

namespace conveniostest {
namespace {

class ConveniosNaTela : public conveniosformtest::ConveniosFormTest {};

TEST_F(ConveniosNaTela, oCadastroEOsComandosCabemNaAreaDasMesas)
{
    TCad_Convenios& f = abre();
    catalogotest::confereCadaPagina(f, *f.PageControl1, {f.Incluir, f.Alterar, f.Confirmar, f.NaoConfirmar});
}

}  // namespace
}  // namespace conveniostest
