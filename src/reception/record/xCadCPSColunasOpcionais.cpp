// The optional columns of the account grids, switched by the entries of their menus: the
// pre-password, terminal and disallowance columns and the business units.
#include <QAction>
#include <QMenu>

#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/record/xCadCPSComponentes.h"

namespace {
namespace WS_UNIDADE {

// The grid's column of a field, -1 when it has none.
int colunaDoCampo(const ui::DBGrid& grade, const QString& campo)
{
    // The position returned doubles as the view's column number in mostraColuna and colunaVisivel.
    // Case is ignored, and the first match wins if two columns share a field.
    const auto& colunas = grade.columns();
    for (int i = 0; i < int(colunas.size()); ++i)
        if (colunas[i]->fieldName.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A missing grid or a field without a column is passed over quietly, so the handlers call this
// without checking either.
void mostraColuna(ui::DBGrid* grade, const char* campo, bool visivel)
{
    if (!grade)
        return;
    const int i = colunaDoCampo(*grade, QString::fromLatin1(campo));
    if (i < 0)
        return;
    // Both marks are set together: the column's own flag and the view's hidden state, which
    // colunaVisivel reads back.
    grade->columns()[i]->visible = visivel;
    grade->setColumnHidden(i, !visivel);
}

bool colunaVisivel(ui::DBGrid* grade, const char* campo)
{
    // A missing grid gives -1, so the test below stops before it dereferences the null pointer.
    const int i = grade ? colunaDoCampo(*grade, QString::fromLatin1(campo)) : -1;
    return i >= 0 && !grade->isColumnHidden(i);
}

QAction* marcavel(QMenu* menu, const char* nome, const QString& texto)
{
    // Qt flips a checkable entry before it emits triggered, so isChecked() in a handler already
    // gives the new state.
    QAction* a = cadcps::nomeado(menu->addAction(texto), nome);
    a->setCheckable(true);
    return a;
}

}  // namespace WS_UNIDADE
}  // namespace

// Menu1 and PopMatMedAmb must exist before this runs, since the entries are added straight to
// them.
void TCad_CPS::criaColunasOpcionais()
{
    namespace u = WS_UNIDADE;
    // The entries tick themselves when chosen; their handlers read the tick.
    priv->PreSenha1 = u::marcavel(Menu1, "PreSenha1", QStringLiteral("&Pre-Senha"));
    priv->erminal1 = u::marcavel(Menu1, "erminal1", QStringLiteral("&Terminal"));
    priv->GlosaDesconto1 = u::marcavel(Menu1, "GlosaDesconto1", QStringLiteral("Glosa / Desconto"));
    priv->UnidadedeNegocio1 = u::marcavel(Menu1, "UnidadedeNegocio1", QStringLiteral("Unidade de Negocio"));
    // Not checkable, unlike the four above: its handler works out the new state from the grid
    // itself.
    priv->ExibirColunaUnidadedeNgocio1 = cadcps::nomeado(
        PopMatMedAmb->addAction(QStringLiteral("&Exibir Coluna Unidade de Négocio")), "ExibirColunaUnidadedeNgocio1");
    const std::pair<QAction*, void (TCad_CPS::*)()> entradas[] = {
        {priv->PreSenha1, &TCad_CPS::PreSenha1Click},
        {priv->erminal1, &TCad_CPS::erminal1Click},
        {priv->GlosaDesconto1, &TCad_CPS::GlosaDesconto1Click},
        {priv->UnidadedeNegocio1, &TCad_CPS::UnidadedeNegocio1Click},
        {priv->ExibirColunaUnidadedeNgocio1, &TCad_CPS::ExibirColunaUnidadedeNgocio1Click}};
    // The handler pointer is captured by value because the table is local and gone by the time an
    // entry is chosen.
    for (const auto& [a, acao] : entradas)
        ui::connect(a, &QAction::triggered, this, [this, acao] { (this->*acao)(); });
}

void TCad_CPS::PreSenha1Click()
{
    // The grid is looked up at each click; without an account side the result is null and only the
    // tick changes.
    WS_UNIDADE::mostraColuna(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "PRESENHA", priv->PreSenha1->isChecked());
}

void TCad_CPS::erminal1Click()
{
    WS_UNIDADE::mostraColuna(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "TERMINAL", priv->erminal1->isChecked());
}

void TCad_CPS::GlosaDesconto1Click()
{
    WS_UNIDADE::mostraColuna(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "GLOSA",
                             priv->GlosaDesconto1->isChecked());
}

void TCad_CPS::UnidadedeNegocio1Click()
{
    WS_UNIDADE::mostraColuna(cadcps::daConta<ui::DBGrid>(*this, "GridProcedimento"), "UNIDADENEGOCIO",
                             priv->UnidadedeNegocio1->isChecked());
}

void TCad_CPS::ExibirColunaUnidadedeNgocio1Click()
{
    // Toggles the current state: a hidden column is shown and a visible one hidden. Without the
    // grid or the column, nothing happens.
    auto* grade = cadcps::daConta<ui::DBGrid>(*this, "GridMatMed");
    WS_UNIDADE::mostraColuna(grade, "UNIDADENEGOCIO", !WS_UNIDADE::colunaVisivel(grade, "UNIDADENEGOCIO"));
}
